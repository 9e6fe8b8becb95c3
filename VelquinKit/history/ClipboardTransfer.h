#pragma once

#include "platform/Clipboard.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QDeadlineTimer>
#include <functional>
#include <optional>

namespace velquin {

/// Clipboard content moving through a pipe between two programs, as Wayland's clipboards and the
/// desktop portal's move it: one side writes, the other reads to the end. Never blocks past its
/// deadline, whatever the other side does.
namespace ClipboardTransfer {

/// The formats of plain text, best first.
const QByteArrayList& textTypes();

/// What data of formats other than text is read at most.
constexpr qsizetype dataLimit = 1 << 20;

/// Reads `fd` to its end, then closes it. None when more than `limit` bytes come (then
/// `overLimit`, where given, is set), when the deadline passes first, on an error, or as soon as
/// `wake` (an event file descriptor, or -1) becomes readable.
std::optional<QByteArray> readAll(int fd, qsizetype limit, const QDeadlineTimer& deadline,
                                  int wake = -1, bool* overLimit = nullptr);

/// Reads the bytes of one format, up to a limit; none when it could not (the owner failed, was too
/// slow, or gave more than the limit: then `overLimit` is set).
using Receive =
    std::function<std::optional<QByteArray>(const QString& type, qsizetype limit, bool* overLimit)>;

/// A text in a clipboard format as its owner wrote it: UTF-8 in the formats that say so, Latin-1
/// in STRING (as ICCCM has it), and in the formats that name no encoding, UTF-8 where the bytes
/// are UTF-8 and Latin-1 otherwise.
QString decodeText(const QByteArray& type, const QByteArray& bytes);

/// The text of an owner, asked in each text format it offers in `order` (best first), until one
/// gives it: an owner that refuses one format may well give another. `into` gets the text, or
/// learns that it is too long; false when the deadline passed first.
bool readText(const QStringList& offered, const QByteArrayList& order, qsizetype maximumTextLength,
              const QDeadlineTimer& deadline, const Receive& receive, ClipboardContent& into);

/// What an owner offering `types` gives: the data of those of `dataTypes` it offers and its text
/// in the best text format, of at most `maximumTextLength` UTF-16 units (none when longer). None
/// when data could not be read, or the deadline passed.
std::optional<ClipboardContent> readOffer(const QStringList& types, const QStringList& dataTypes,
                                          qsizetype maximumTextLength,
                                          const QDeadlineTimer& deadline, const Receive& receive);

/// What Velquin's own copy of `text` reads as, answered without asking anyone.
ClipboardContent ownCopy(const QString& text, qsizetype maximumTextLength);

/// Writes all of `bytes` to `fd` within the deadline, then closes it; false when not all went
/// (the reader went first, or took too long).
bool writeAll(int fd, const QByteArray& bytes, const QDeadlineTimer& deadline);

} // namespace ClipboardTransfer

} // namespace velquin
