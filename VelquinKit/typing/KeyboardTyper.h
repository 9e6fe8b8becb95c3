#pragma once

#include "platform/Clock.h"
#include "platform/KeyInjector.h"
#include "typing/KeyStroke.h"
#include "typing/SerialQueue.h"
#include "typing/TypingSpeed.h"

#include <QObject>
#include <QString>
#include <functional>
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
class KeyboardTyper : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        completed,
        cancelled, ///< the user pressed Escape
        keysHeld,  ///< a key stayed held down past `heldKeysTimeout`: the run stopped there
        notStarted, ///< no key could be sent (the desktop refused or did not answer)
        lost,       ///< the desktop stopped taking keys during the run: the rest is untyped
    };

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

    /// The characters of `text` a run could not type (see KeyInjector::lacking).
    QString lacking(const QString& text) const { return injector_.lacking(text); }

    bool isTyping() const;
    /// Stops the run in progress as Escape does (its outcome is `cancelled`); nothing when none
    /// runs. Where Escape cannot be watched, the user stops a run this way.
    void stop();

signals:
    /// A run started or ended.
    void typingChanged(bool typing);

private:
    /// How handing one character to the injector ended.
    enum class Handover { delivered, cancelled, keysHeld, displayLost };

    Outcome run(const QString& text, double interval, double waitSeconds);
    Outcome typeText(const QString& text, double interval);
    /// Sends a character with `post`, again and again while keys are held down, within
    /// `heldKeysTimeout`.
    Handover deliver(const std::function<KeyInjector::Delivery()>& post);
    Handover postStroke(const KeyStroke& stroke);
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
