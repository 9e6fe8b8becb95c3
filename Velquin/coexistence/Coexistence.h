#pragma once

#include <QObject>
#include <functional>

namespace velquin {

class Notifier;
class RunningApplications;

/// The waits of the coexistence guard, in milliseconds.
struct CoexistenceDelays {
    int atStart = 1500;      ///< from `start` to the first look
    int afterLaunch = 1000;  ///< from a launch of Brindle to the look
    int verification = 5000; ///< from the quit request to the check that it quit
};

/// Watches for Velquin's sibling application, Brindle: when both run, the user is warned once per
/// run and offered to quit Brindle. It never quits Velquin and never forces Brindle to quit.
class Coexistence : public QObject {
    Q_OBJECT
public:
    /// Brindle's application id: the name its running instance owns on the session bus.
    static constexpr const char* siblingId = "app.brindle.Brindle";

    using Delays = CoexistenceDelays;
    /// Asks the user whether to quit Brindle; `answer` gets true for "quit Brindle".
    using Ask = std::function<void(std::function<void(bool quit)> answer)>;

    Coexistence(RunningApplications& applications, Notifier& notifier, Ask ask = showAlert,
                Delays delays = {}, QObject* parent = nullptr);

    /// Starts watching, once.
    void start();
    /// Warns if Brindle runs and no warning was shown in this run.
    void check();
    /// Asks every running Brindle to quit, and says so if one still runs after the verification
    /// delay.
    void quitSibling();

    bool started() const { return started_; }
    bool alerted() const { return alerted_; }

    /// The warning: Velquin's icon, the two choices, modal.
    static void showAlert(std::function<void(bool quit)> answer);

signals:
    /// A look for Brindle ended (whether or not it warned).
    void looked();
    /// The verification after a quit request: whether Brindle still ran.
    void verified(bool stillRunning);

private:
    void appLaunched();

    RunningApplications& applications_;
    Notifier& notifier_;
    Ask ask_;
    Delays delays_;
    bool started_ = false;
    bool alerted_ = false;
};

} // namespace velquin
