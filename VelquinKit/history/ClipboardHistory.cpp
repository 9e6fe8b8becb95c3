#include "ClipboardHistory.h"

#include "platform/Pasteboard.h"

namespace velquin {

const QStringList ClipboardHistory::ignoredTypes{QStringLiteral("org.nspasteboard.ConcealedType"),
                                                 QStringLiteral("org.nspasteboard.TransientType")};
const QString ClipboardHistory::passwordManagerHint = QStringLiteral("x-kde-passwordManagerHint");

ClipboardHistory::ClipboardHistory(Pasteboard& pasteboard, int limit, QObject* parent)
    : QObject(parent), pasteboard_(pasteboard), limit_(std::max(limit, 0)),
      lastChangeCount_(pasteboard.changeCount()) {
    connect(&timer_, &QTimer::timeout, this, &ClipboardHistory::poll);
}

ClipboardHistory::~ClipboardHistory() {
    if (following_ && pasteboard_.tellsChanges())
        pasteboard_.onChange = nullptr;
}

void ClipboardHistory::start(double interval) {
    timer_.stop();
    timer_.setInterval(std::chrono::milliseconds(qint64(interval * 1000)));
    following_ = true;
    if (pasteboard_.tellsChanges()) {
        // Changes in quick succession are looked at once, at the end of the interval.
        timer_.setSingleShot(true);
        pasteboard_.onChange = [this] {
            if (!timer_.isActive())
                timer_.start();
        };
        if (pasteboard_.changeCount() != lastChangeCount_)
            timer_.start();
    } else {
        timer_.setSingleShot(false);
        timer_.start();
    }
}

void ClipboardHistory::poll() {
    const qint64 count = pasteboard_.changeCount();
    if (count == lastChangeCount_)
        return;
    // This change is looked at once, whatever follows.
    lastChangeCount_ = count;
    // The marks and the text come from one owner: a change while reading (a password manager
    // taking over) gives nothing now, and the new content is looked at on the next poll.
    const std::optional<PasteboardContent> content =
        pasteboard_.read({passwordManagerHint}, maximumTextLength);
    if (!content || isConcealed(*content) || !content->text)
        return;
    record(*content->text);
}

bool ClipboardHistory::isConcealed(const PasteboardContent& content) {
    for (const QString& type : content.types) {
        if (ignoredTypes.contains(type))
            return true;
        if (type == passwordManagerHint && content.data.value(type).trimmed() == "secret")
            return true;
    }
    return false;
}

bool ClipboardHistory::same(const QString& a, const QString& b) {
    return a == b ||
           a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

bool ClipboardHistory::record(const QString& text) {
    if (text.size() > maximumTextLength || text.trimmed().isEmpty())
        return false;
    if (!items_.isEmpty() && same(items_.first(), text))
        return false;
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
