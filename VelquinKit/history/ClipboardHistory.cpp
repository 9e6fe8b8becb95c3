#include "ClipboardHistory.h"

#include "platform/Clipboard.h"

#include <QPointer>

namespace velquin {

const QStringList ClipboardHistory::ignoredTypes{QStringLiteral("org.nspasteboard.ConcealedType"),
                                                 QStringLiteral("org.nspasteboard.TransientType")};
const QString ClipboardHistory::passwordManagerHint = QStringLiteral("x-kde-passwordManagerHint");

ClipboardHistory::ClipboardHistory(Clipboard& clipboard, int limit, QObject* parent)
    : QObject(parent), clipboard_(clipboard), limit_(std::max(limit, 0)) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &ClipboardHistory::readClipboard);
}

ClipboardHistory::~ClipboardHistory() = default;

void ClipboardHistory::start(std::chrono::milliseconds minimumInterval) {
    interval_ = minimumInterval;
    if (following_)
        return;
    following_ = true;
    connect(&clipboard_, &Clipboard::changed, this, &ClipboardHistory::clipboardChanged);
}

void ClipboardHistory::clipboardChanged() {
    changePending_ = true;
    scheduleRead();
}

void ClipboardHistory::scheduleRead() {
    // One read at a time; a change during a read is read once it is over.
    if (reading_ || timer_.isActive() || !changePending_)
        return;
    qint64 wait = 0;
    // Counted from the start of the last read: with an interval of 500 ms and 120 ms gone, the
    // wait is 380 ms. The first read waits 0 ms, but still goes through the event loop.
    if (sinceLastRead_.isValid())
        wait = std::max<qint64>(0, interval_.count() - sinceLastRead_.elapsed());
    timer_.start(std::chrono::milliseconds(wait));
}

void ClipboardHistory::readClipboard() {
    // Whatever changes from now on is read next time.
    changePending_ = false;
    reading_ = true;
    sinceLastRead_.start();
    QPointer<ClipboardHistory> self(this);
    clipboard_.read({passwordManagerHint}, maximumTextLength,
                    [self](const std::optional<ClipboardContent>& content) {
                        if (self)
                            self->contentRead(content);
                    });
}

void ClipboardHistory::contentRead(const std::optional<ClipboardContent>& content) {
    reading_ = false;
    // No content: the owner did not answer in time, or another took over while it was read (a
    // password manager, say); that change is read next, whole.
    if (content && !isConcealed(*content) && content->text)
        record(*content->text);
    scheduleRead();
}

bool ClipboardHistory::isConcealed(const ClipboardContent& content) {
    for (const QString& type : content.types) {
        if (ignoredTypes.contains(type))
            return true;
        if (type == passwordManagerHint) {
            const auto hint = content.data.constFind(type);
            if (hint == content.data.cend() || hint->trimmed() == "secret")
                return true;
        }
    }
    return false;
}

bool ClipboardHistory::same(const QString& a, const QString& b) {
    // Normalizing makes an "é" stored as one character equal to an "e" with a combining accent;
    // the plain comparison first spares that work for identical texts.
    return a == b ||
           a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

bool ClipboardHistory::record(const QString& text) {
    if (text.size() > maximumTextLength || text.trimmed().isEmpty())
        return false;
    if (!items_.isEmpty() && same(items_.first(), text))
        return false;
    // An older copy is removed, so copying a text again moves it to the front in its newest form.
    items_.removeIf([&](const QString& item) { return same(item, text); });
    items_.prepend(text);
    while (items_.size() > limit_)
        items_.removeLast();
    emit changed();
    return true;
}

bool ClipboardHistory::clear() {
    if (items_.isEmpty())
        return false;
    items_.clear();
    emit changed();
    return true;
}

} // namespace velquin
