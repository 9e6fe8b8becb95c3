#include "KeyboardTyper.h"

#include "platform/KeyMonitor.h"
#include "typing/KeycodeMapper.h"
#include "typing/TypedText.h"

#include <QPointer>
#include <QSet>
#include <algorithm>
#include <sys/prctl.h>

namespace velquin {

using TypedText::isLineBreak;
using TypedText::isNamedKey;
using TypedText::isSkipped;

namespace {

/// How far ahead the typer tells the injector which characters it will need, and how often.
constexpr int lookaheadClusters = 256;
constexpr int lookaheadEvery = 64;

} // namespace

KeyboardTyper::KeyboardTyper(KeycodeMapper& mapper, KeyInjector& injector,
                             KeyMonitor& escapeMonitor, Clock& clock, QObject* parent)
    : QObject(parent), mapper_(mapper), injector_(injector), escapeMonitor_(escapeMonitor),
      clock_(clock) {}

KeyboardTyper::~KeyboardTyper() {
    markCancelled();
    stopping_.interrupt();
    injector_.interrupt();
    if (monitoring_)
        escapeMonitor_.stop();
}

bool KeyboardTyper::isTyping() const {
    std::lock_guard guard(lock_);
    return isTyping_;
}

void KeyboardTyper::stop() {
    std::lock_guard guard(lock_);
    if (isTyping_)
        cancelled_ = true;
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
    return type(text, speed, waitSeconds, {},
                [completion = std::move(completion)](Outcome outcome, const Refusal&) {
                    if (completion)
                        completion(outcome);
                });
}

bool KeyboardTyper::type(const QString& text, TypingSpeed speed, double waitSeconds,
                         TargetChoice target, Completion completion) {
    {
        std::lock_guard guard(lock_);
        if (isTyping_)
            return false;
        isTyping_ = true;
        cancelled_ = false;
    }

    // Called on the monitor's own thread, never once the monitor is stopped (which the typer
    // does before it goes).
    escapeMonitor_.start([this] { stop(); });
    monitoring_ = true;

    emit typingChanged(true);
    const double interval = typingSpeed::characterInterval(speed);
    queue_.submit([this, text, interval, waitSeconds, target = std::move(target),
                   completion = std::move(completion)] {
        Refusal refusal;
        const Outcome outcome = run(text, interval, waitSeconds, target, refusal);
        QMetaObject::invokeMethod(
            this,
            [this, outcome, refusal, completion] {
                escapeMonitor_.stop();
                monitoring_ = false;
                {
                    std::lock_guard guard(lock_);
                    isTyping_ = false;
                }
                emit typingChanged(false);
                if (completion)
                    completion(outcome, refusal);
            },
            Qt::QueuedConnection);
    });
    return true;
}

KeyboardTyper::Outcome KeyboardTyper::run(const QString& text, double interval, double waitSeconds,
                                          const TargetChoice& choose, Refusal& refusal) {
    // The pauses between characters are a few milliseconds: let the kernel wake this thread on
    // time rather than up to its default 50 µs late, which adds up over a long text.
    prctl(PR_SET_TIMERSLACK, 1UL);
    // One wait that Escape does not shorten (it is seen at the first character); only the typer
    // going away does.
    clock_.sleep(waitSeconds, &stopping_);
    // Half a text typed into a guest's console is worse than none: a layout without keys for all
    // of it refuses the run before its first key.
    const std::shared_ptr<const TargetKeys> target = choose ? choose() : nullptr;
    if (target) {
        refusal.lacking = target->lacking(text);
        if (!refusal.lacking.isEmpty()) {
            refusal.layout = target->layout;
            return Outcome::lacksKeys;
        }
    }
    if (!injector_.begin())
        return Outcome::notStarted;
    if (target && !target->keymap.isEmpty() && !injector_.useKeymap(target->keymap)) {
        injector_.end();
        return Outcome::notStarted;
    }

    const Outcome outcome = typeText(text, interval, target.get());
    injector_.end();
    return outcome;
}

KeyboardTyper::Handover KeyboardTyper::deliver(const std::function<KeyInjector::Delivery()>& post) {
    // Keys held down now (the shortcut that started the run, or any other) would change what the
    // character types: the injector sends nothing then, and the run tries again until they are
    // let go, within a bound.
    std::optional<double> deadline;
    for (;;) {
        switch (post()) {
        case KeyInjector::Delivery::sent:
            return Handover::delivered;
        case KeyInjector::Delivery::failed:
            return Handover::displayLost;
        case KeyInjector::Delivery::held:
            break;
        }
        const double now = clock_.now();
        if (!deadline)
            deadline = now + heldKeysTimeout;
        if (isCancelled())
            return Handover::cancelled;
        if (now >= *deadline)
            return Handover::keysHeld;
        clock_.sleep(heldKeysPollInterval, &stopping_);
    }
}

bool KeyboardTyper::escapeStops() const {
    return escapeMonitor_.watches();
}

QString KeyboardTyper::lacking(const QString& text) const {
    const QString refused = injector_.lacking(text);
    if (!refused.isEmpty() || !injector_.typesAnyCharacter())
        return refused.isEmpty() ? offLayout(text) : refused;
    return {};
}

QString KeyboardTyper::offLayout(const QString& text) const {
    QString lacking;
    QSet<char32_t> seen;
    TypedText::Clusters clusters(text);
    for (QStringView cluster = clusters.next(); !cluster.isEmpty(); cluster = clusters.next()) {
        if (isSkipped(cluster) || isNamedKey(cluster) || mapper_.exactStroke(cluster))
            continue;
        for (const char32_t c : cluster.toUcs4()) {
            if (!seen.contains(c)) {
                seen.insert(c);
                lacking += QString::fromUcs4(&c, 1);
            }
        }
    }
    return lacking;
}

KeyboardTyper::Outcome KeyboardTyper::typeText(const QString& original, double interval,
                                               const TargetKeys* target) {
    QString text = original;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));

    TypedText::Clusters clusters(text);
    TypedText::Clusters ahead(text);
    double due = clock_.now();
    int typed = 0;
    int lookedAhead = 0;

    for (QStringView cluster = clusters.next(); !cluster.isEmpty(); cluster = clusters.next()) {
        if (isCancelled())
            return Outcome::cancelled;
        if (!injector_.alive())
            return Outcome::lost;

        // Tell the injector, a stretch at a time, which characters will need text events.
        if (!target && typed % lookaheadEvery == 0) {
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
        Handover handover = Handover::delivered;
        if (target && isNamedKey(cluster)) {
            const std::uint16_t key = isLineBreak(cluster) ? target->returnKey : target->tabKey;
            if (key)
                handover = postStroke({key, {}}, target);
        } else if (target) {
            // A dead key and what follows it make one character: paced as one.
            const auto strokes = target->strokesFor(cluster);
            for (const KeyStroke& stroke : strokes.value_or(QList<KeyStroke>())) {
                handover = postStroke(stroke, target);
                if (handover != Handover::delivered)
                    break;
            }
        } else if (isLineBreak(cluster)) {
            if (const auto key = injector_.keyCode(KeyInjector::NamedKey::returnKey))
                handover = postStroke({*key, {}});
        } else if (cluster == u"\t") {
            if (const auto key = injector_.keyCode(KeyInjector::NamedKey::tab))
                handover = postStroke({*key, {}});
        } else if (const auto stroke = mapper_.exactStroke(cluster)) {
            handover = postStroke(*stroke);
        } else {
            const QString character = cluster.toString();
            int progress = 0;
            handover = deliver([&] { return injector_.postText(character, progress); });
        }
        if (handover == Handover::cancelled)
            return Outcome::cancelled;
        if (handover == Handover::keysHeld)
            return Outcome::keysHeld;
        if (handover == Handover::displayLost)
            return Outcome::lost;
        // The pace counts from when the character was due, not from when it was sent: a desktop
        // that takes a few milliseconds per key would otherwise slow every speed down. A character
        // that took a little longer than the interval (a shifted one, four round trips through a
        // portal) is made up for by shorter pauses after it, by up to half an interval; a longer
        // delay is not caught up on in a burst.
        due += interval;
        const double now = clock_.now();
        if (due > now)
            clock_.sleep(due - now, &stopping_);
        else
            due = std::max(due, now - interval / 2);
    }
    return Outcome::completed;
}

KeyboardTyper::Handover KeyboardTyper::postStroke(const KeyStroke& stroke,
                                                  const TargetKeys* target) {
    // The modifier keys are pressed first and let go last; every event carries the stroke's
    // modifiers but the releases of the modifier keys themselves.
    QList<std::uint16_t> modifierKeys;
    const auto keyFor = [&](Modifier modifier) -> std::optional<std::uint16_t> {
        if (target)
            return target->modifierKey(modifier);
        if (modifier == Modifier::shift)
            return injector_.keyCode(KeyInjector::NamedKey::shift);
        if (modifier == Modifier::levelThree)
            return injector_.keyCode(KeyInjector::NamedKey::levelThree);
        return std::nullopt; // this computer's layout gives no stroke a fifth level
    };
    for (const Modifier modifier : {Modifier::shift, Modifier::levelThree, Modifier::levelFive}) {
        if (!(stroke.modifiers & modifier))
            continue;
        if (const auto key = keyFor(modifier))
            modifierKeys << *key;
    }
    QList<KeyEvent> events;
    for (std::uint16_t modifier : modifierKeys)
        events << KeyEvent{modifier, true, stroke.modifiers};
    events << KeyEvent{stroke.keyCode, true, stroke.modifiers}
           << KeyEvent{stroke.keyCode, false, stroke.modifiers};
    for (auto it = modifierKeys.crbegin(); it != modifierKeys.crend(); ++it)
        events << KeyEvent{*it, false, {}};
    return deliver([&] { return injector_.postKeys(events); });
}

} // namespace velquin
