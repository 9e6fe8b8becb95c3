#pragma once

#include "freedesktop/PortalRequests.h"
#include "platform/Clock.h"
#include "platform/KeyInjector.h"
#include "platform/SessionAccess.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace velquin {

/// Types through the desktop portal's RemoteDesktop keyboard (GNOME, KDE Plasma and any desktop
/// whose portal offers it): one keyboard session, opened on the first run and kept for the next
/// ones, reopened when the desktop closed it. The desktop asks the user's consent when it opens;
/// its restore token is kept (through `saveToken`) and sent back each time, with the portal's
/// "persist until revoked" mode, so that the desktop asks once.
///
/// Characters whose key Velquin knows (the layout's keys the typer maps) go as that key's code
/// with Shift or AltGr pressed around it, as a keyboard would type them: some desktops look
/// keysyms up on a layout of their own, not the user's. The others go as keysyms, the legacy
/// ones where there is one (compositors look keys up by them, and find no Unicode keysym); the
/// compositor finds the key on the layout in use, and drops what the layout lacks. Each event
/// waits for the portal's answer: events sent without waiting are lost. Lives on the main
/// thread, which opens the session; the typer's thread types.
///
/// Where the portal also offers the clipboard, the session asks for it too, so that the one
/// consent covers both (see PortalClipboard).
class PortalKeyboard final : public QObject, public KeyInjector {
    Q_OBJECT
public:
    /// The wait after the first key of a new session (a Shift): GNOME loses key events sent
    /// before its virtual keyboard is in place.
    static constexpr int settleMilliseconds = 100;

    /// What Velquin knows of the desktop's keyboard layout.
    struct LayoutKeys {
        /// The characters of a text the layout has no key for.
        std::function<QString(const QString&)> lacking;
        /// The key that gives the third level (AltGr), if known. Called on the typer's thread.
        std::function<std::optional<std::uint16_t>()> levelThree;
    };

    /// A run waits for the session to open as long as the portal's requests may take, the
    /// user's answer included (`deadlines`): a request never answered ends as a refusal.
    PortalKeyboard(QDBusConnection bus, QString restoreToken,
                   std::function<void(const QString&)> saveToken, LayoutKeys layout = {},
                   PortalRequests::Deadlines deadlines = {}, QObject* parent = nullptr);
    ~PortalKeyboard() override;

    /// The RemoteDesktop interface's version on `bus`, 0 when the portal offers none.
    static uint offeredVersion(const QDBusConnection& bus);

    bool begin() override;
    void end() override;
    bool alive() override;
    std::optional<std::uint16_t> keyCode(NamedKey key) override;
    Delivery postKeys(const QList<KeyEvent>& events) override;
    Delivery postText(const QString& character, int& progress) override;
    QString lacking(const QString& text) override;
    void interrupt() override;

    /// The keysym sent for `character`.
    static std::uint32_t keysym(char32_t character);

    /// What the user answered the desktop: asked on the main thread.
    SessionAccess::Consent consent() const { return consent_; }
    /// Opens the session now, the desktop asking the user if it must; a no-op while it is open
    /// or opening. On the main thread.
    void askConsent();

    /// Asks the desktop for its clipboard with the keyboard, from the next session on.
    void requestClipboard() { clipboardRequested_ = true; }
    /// Whether a kept consent lets the session open without asking the user.
    bool consentKept() const { return !restoreToken_.isEmpty(); }
    /// The open session, where the desktop gave its clipboard with it; empty otherwise. On the
    /// main thread.
    QString clipboardSession() const { return clipboardEnabled_ ? openSession_ : QString(); }

signals:
    /// The session is open, or the desktop refused or closed it.
    void sessionChanged(bool open);

private slots:
    void handleClosed(const QDBusMessage& message);

private:
    enum class Step { idle, creating, selecting, starting, open };

    void start();
    /// The desktop closed `session`, or stopped taking its keys.
    void forget(const QString& session);

    void open();
    void request(const QString& method, const QVariantList& arguments, Step next);
    void handleResponse(uint response, const QVariantMap& results);
    void fail();
    /// The portal went away: its sessions with it.
    void portalGone();
    /// Stops listening for the end of `session`, and closes it where the portal still has it.
    void letGo(const QString& session, bool close);
    bool notify(const char* method, int code, bool pressed);

    QDBusConnection bus_;
    QString restoreToken_;
    std::function<void(const QString&)> saveToken_;
    LayoutKeys layout_;
    PortalRequests::Deadlines deadlines_;
    uint version_ = 0;
    Step step_ = Step::idle;
    SessionAccess::Consent consent_;
    /// The session while it is being opened.
    QString pendingSession_;
    /// The session once open, on the main thread.
    QString openSession_;
    bool clipboardRequested_ = false;
    bool clipboardEnabled_ = false;
    PortalRequests requests_;

    // Shared with the typer's thread.
    std::mutex lock_;
    std::condition_variable settled_;
    QString session_;
    bool opening_ = false;
    bool interrupted_ = false;
    bool fresh_ = false;
    Interruption stopping_;
};

} // namespace velquin
