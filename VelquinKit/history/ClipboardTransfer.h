#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QDeadlineTimer>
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

/// Reads `fd` to its end, then closes it. None when more than `limit` bytes come, when the
/// deadline passes first, on an error, or as soon as `wake` (an event file descriptor, or -1)
/// becomes readable.
std::optional<QByteArray> readAll(int fd, qsizetype limit, const QDeadlineTimer& deadline,
                                  int wake = -1);

/// Writes all of `bytes` to `fd` within the deadline, then closes it; false when not all went
/// (the reader went first, or took too long).
bool writeAll(int fd, const QByteArray& bytes, const QDeadlineTimer& deadline);

} // namespace ClipboardTransfer

} // namespace velquin
