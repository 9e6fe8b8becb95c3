#include "KeyboardTyper.h"

#include "platform/Clock.h"
#include "platform/KeyInjector.h"
#include "platform/KeyMonitor.h"
#include "typing/KeycodeMapper.h"

#include <QPointer>
#include <QTextBoundaryFinder>
#include <sys/prctl.h>

namespace velquin {

namespace {

/// How far ahead the typer tells the injector which characters it will need, and how often.
constexpr int lookaheadClusters = 256;
constexpr int lookaheadEvery = 64;

/// Characters never typed: C0 controls other than tab, line feed and carriage return, DEL, C1
/// controls, and halves of surrogate pairs standing alone (invalid UTF-16).
bool isSkipped(QStringView cluster) {
    if (cluster.size() != 1)
        return false;
    const char16_t unit = cluster.front().unicode();
    if (unit == u'\t' || unit == u'\n' || unit == u'\r')
        return false;
    return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F) || QChar::isSurrogate(unit);
}

bool isLineBreak(QStringView cluster) {
    return cluster == u"\n" || cluster == u"\r";
}

/// Typed with a key of its own (Return, Tab), whatever the layout.
bool isNamedKey(QStringView cluster) {
    return isLineBreak(cluster) || cluster == u"\t";
}

/// Walks a text by user-perceived characters (extended grapheme clusters).
class Clusters {
public:
    explicit Clusters(const QString& text)
        : text_(text), finder_(QTextBoundaryFinder::Grapheme, text) {}
    /// The next cluster, or an empty view at the end.
    QStringView next() {
        const qsizetype start = finder_.position();
        const qsizetype end = finder_.toNextBoundary();
        if (end < 0 || end <= start)
            return {};
        return QStringView(text_).sliced(start, end - start);
    }

private:
    const QString& text_;
    QTextBoundaryFinder finder_;
};

} // namespace

KeyboardTyper::KeyboardTyper(KeycodeMapper& mapper, KeyInjector& injector,
                             KeyMonitor& escapeMonitor, Clock& clock, QObject* parent)
    : QObject(parent), mapper_(mapper), injector_(injector), escapeMonitor_(escapeMonitor),
      clock_(clock) {}

KeyboardTyper::~KeyboardTyper() {
    markCancelled();
    if (monitoring_)
        escapeMonitor_.stop();
}

bool KeyboardTyper::isTyping() const {
    std::lock_guard guard(lock_);
    return isTyping_;
}

bool KeyboardTyper::isCancelled() const {
    std::lock_guard guard(lock_);
    return cancelled_;
}

void KeyboardTyper::markCancelled() {
    std::lock_guard guard(lock_);
    cancelled_ = true;
}

bool KeyboardTyper::type(const QString& text, TypingSpeed speed, double waitSeconds,
                         std::function<void(Outcome)> completion) {
    {
        std::lock_guard guard(lock_);
        if (isTyping_)
            return false;
        isTyping_ = true;
        cancelled_ = false;
    }

    QPointer<KeyboardTyper> self(this);
    escapeMonitor_.start([self] {
        if (self) {
            std::lock_guard guard(self->lock_);
            if (self->isTyping_)
                self->cancelled_ = true;
        }
    });
    monitoring_ = true;

    const double interval = typingSpeed::characterInterval(speed);
    queue_.submit([this, text, interval, waitSeconds, completion = std::move(completion)] {
        const Outcome outcome = run(text, interval, waitSeconds);
        QMetaObject::invokeMethod(
            this,
            [this, outcome, completion] {
                escapeMonitor_.stop();
                monitoring_ = false;
                {
                    std::lock_guard guard(lock_);
                    isTyping_ = false;
                }
                if (completion)
                    completion(outcome);
            },
            Qt::QueuedConnection);
    });
    return true;
}

KeyboardTyper::Outcome KeyboardTyper::run(const QString& text, double interval,
                                          double waitSeconds) {
    // The pauses between characters are a few milliseconds: let the kernel wake this thread on
    // time rather than up to its default 50 µs late, which adds up over a long text.
    prctl(PR_SET_TIMERSLACK, 1UL);
    // One uninterrupted wait: Escape pressed now is seen at the first character.
    clock_.sleep(waitSeconds);
    if (!injector_.begin())
        return Outcome::completed;

    const Outcome outcome = typeText(text, interval);
    injector_.end();
    return outcome;
}

bool KeyboardTyper::waitForModifierRelease() {
    if (!injector_.modifiersHeld())
        return true;
    const double deadline = clock_.now() + modifierReleaseTimeout;
    do {
        if (isCancelled() || !injector_.alive() || clock_.now() >= deadline)
            return false;
        clock_.sleep(modifierPollInterval);
    } while (injector_.modifiersHeld());
    return true;
}

KeyboardTyper::Outcome KeyboardTyper::typeText(const QString& original, double interval) {
    QString text = original;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));

    Clusters clusters(text);
    Clusters ahead(text);
    int typed = 0;
    int lookedAhead = 0;

    for (QStringView cluster = clusters.next(); !cluster.isEmpty(); cluster = clusters.next()) {
        if (isCancelled())
            return Outcome::cancelled;
        if (!injector_.alive())
            return Outcome::completed;
        // Keys held down now (the shortcut that started the run, or any other) would change
        // what the next key types: wait, within a bound, until they are let go.
        if (!waitForModifierRelease())
            return injector_.alive() ? Outcome::cancelled : Outcome::completed;

        // Tell the injector, a stretch at a time, which characters will need text events.
        if (typed % lookaheadEvery == 0) {
            QStringList upcoming;
            for (; lookedAhead < typed + lookaheadClusters; ++lookedAhead) {
                const QStringView next = ahead.next();
                if (next.isEmpty())
                    break;
                if (isSkipped(next) || isNamedKey(next) || mapper_.exactStroke(next))
                    continue;
                upcoming << next.toString();
            }
            if (!upcoming.isEmpty())
                injector_.prepareText(upcoming);
        }
        ++typed;

        if (isSkipped(cluster))
            continue;
        if (isLineBreak(cluster)) {
            if (const auto key = injector_.keyCode(KeyInjector::NamedKey::returnKey))
                postStroke({*key, 0});
        } else if (cluster == u"\t") {
            if (const auto key = injector_.keyCode(KeyInjector::NamedKey::tab))
                postStroke({*key, 0});
        } else if (const auto stroke = mapper_.exactStroke(cluster)) {
            postStroke(*stroke);
        } else {
            injector_.postText(cluster.toString());
        }
        clock_.sleep(interval);
    }
    return Outcome::completed;
}

void KeyboardTyper::postStroke(const KeyStroke& stroke) {
    QList<std::uint16_t> modifiers;
    if (stroke.flags & KeyStroke::shiftFlag) {
        if (const auto shift = injector_.keyCode(KeyInjector::NamedKey::shift))
            modifiers << *shift;
    }
    if (stroke.flags & KeyStroke::optionFlag) {
        if (const auto levelThree = injector_.keyCode(KeyInjector::NamedKey::levelThree))
            modifiers << *levelThree;
    }
    for (std::uint16_t modifier : modifiers)
        injector_.postKey(modifier, true, stroke.flags);
    injector_.postKey(stroke.keyCode, true, stroke.flags);
    injector_.postKey(stroke.keyCode, false, stroke.flags);
    for (auto it = modifiers.crbegin(); it != modifiers.crend(); ++it)
        injector_.postKey(*it, false, 0);
}

} // namespace velquin
