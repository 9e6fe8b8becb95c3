#pragma once

#include "platform/Clock.h"
#include "platform/KeyInjector.h"
#include "typing/KeyStroke.h"
#include "typing/SerialQueue.h"
#include "typing/TargetKeys.h"
#include "typing/TypingSpeed.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <mutex>

namespace velquin {

class KeycodeMapper;
class KeyMonitor;

/// Types a text into the focused window as key events, one user-perceived character after
/// another, at a chosen pace after a chosen wait. Escape stops it. One run at a time.
///
/// Characters the layout has a key for are typed with that key; the others go through the
/// injector's text events, as written: a letter followed by a combining mark stays two code
/// points, even where the layout has a key for the precomposed letter. Tab, line feed and carriage
/// return are typed as Tab and Return (CRLF as one Return); every other control character, and any
/// unpaired surrogate, is skipped: a terminal would act on it rather than show it.
///
/// A run for a receiving window whose layout differs from this computer's (a virtual machine, a
/// remote console) types every character with that layout's keys (TargetKeys) and never through
/// text events: such a window reads key codes with its own layout. It starts only when that
/// layout has keys for the whole text.
class KeyboardTyper : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        completed,
        cancelled,  ///< the user pressed Escape
        keysHeld,   ///< a key stayed held down past `heldKeysTimeout`: the run stopped there
        notStarted, ///< no key could be sent (the desktop refused or did not answer)
        lost,       ///< the desktop stopped taking keys during the run: the rest is untyped
        lacksKeys,  ///< the receiving window's layout cannot type the whole text: nothing typed
    };

    /// What a run refused for: the characters the receiving window's layout has no keys for,
    /// each once, in order, and that layout's name.
    struct Refusal {
        QStringList lacking;
        QString layout;
    };
    using Completion = std::function<void(Outcome, const Refusal&)>;
    /// Which layout the receiving window reads keys with, asked on the typer's thread once the
    /// wait is over (the window that has the focus then is the one that receives the keys); none
    /// for this computer's.
    using TargetChoice = std::function<std::shared_ptr<const TargetKeys>()>;

    /// How long a run waits for keys held down (those of the shortcut that started it, or any
    /// other) to be let go before a character; past it the run stops there.
    static constexpr double heldKeysTimeout = 3.0;
    /// How often the run tries again while it waits for them.
    static constexpr double heldKeysPollInterval = 0.01;

    KeyboardTyper(KeycodeMapper& mapper, KeyInjector& injector, KeyMonitor& escapeMonitor,
                  Clock& clock, QObject* parent = nullptr);
    /// Stops a run in progress at once, cutting its waits short, and waits for it to put the
    /// keyboard back.
    ~KeyboardTyper() override;

    /// Starts typing `text` after `waitSeconds`, unless a run is in progress (then false, and
    /// `completion` is never called). Called on the main thread; `completion` runs there exactly
    /// once, after the run.
    bool type(const QString& text, TypingSpeed speed, double waitSeconds,
              std::function<void(Outcome)> completion);
    /// The same, for the receiving window `target` chooses.
    bool type(const QString& text, TypingSpeed speed, double waitSeconds, TargetChoice target,
              Completion completion);

    /// The characters of `text` a run could not type, each once, in order: those the injector
    /// says it cannot, and where it can type no character the layout lacks, those.
    QString lacking(const QString& text) const;
    /// The characters of `text` no key of the layout in use gives, each once, in order.
    QString offLayout(const QString& text) const;

    bool isTyping() const;
    /// Stops the run in progress as Escape does (its outcome is `cancelled`); nothing when none
    /// runs. Where Escape cannot be watched, the user stops a run this way.
    void stop();
    /// Whether Escape stops a run here (else the typing shortcut pressed again does).
    bool escapeStops() const;

signals:
    /// A run started or ended.
    void typingChanged(bool typing);

private:
    /// How handing one character to the injector ended.
    enum class Handover { delivered, cancelled, keysHeld, displayLost };

    Outcome run(const QString& text, double interval, double waitSeconds,
                const TargetChoice& choose, Refusal& refusal);
    Outcome typeText(const QString& text, double interval, const TargetKeys* target);
    /// Sends a character with `post`, again and again while keys are held down, within
    /// `heldKeysTimeout`.
    Handover deliver(const std::function<KeyInjector::Delivery()>& post);
    /// Sends one stroke, its modifiers held with `target`'s keys where given, else with this
    /// computer's.
    Handover postStroke(const KeyStroke& stroke, const TargetKeys* target = nullptr);
    bool isCancelled() const;
    void markCancelled();

    KeycodeMapper& mapper_;
    KeyInjector& injector_;
    KeyMonitor& escapeMonitor_;
    Clock& clock_;

    mutable std::mutex lock_;
    bool isTyping_ = false;
    bool cancelled_ = false;
    bool monitoring_ = false;
    /// Cuts every sleep of the run short when the typer goes away.
    Interruption stopping_;

    // Last member: its destructor finishes the run in progress while everything above still
    // exists.
    SerialQueue queue_{"VelquinKit.typer"};
};

} // namespace velquin
