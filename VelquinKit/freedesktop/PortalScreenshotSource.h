#pragma once

#include "platform/ScreenSource.h"

#include <QByteArray>
#include <QDBusConnection>

namespace velquin {

/// The screen read through the desktop portal's screenshots (GNOME, KDE Plasma): one picture of
/// every output together, taken without the portal's own dialog once the user has allowed it.
/// The portal writes the picture into a file, which is read and removed at once, whatever
/// follows. Outputs are placed through the compositor's description of its layout. Safe from any
/// thread: each call waits for the portal's answer in a loop of its own, for a bounded time.
class PortalScreenshotSource final : public ScreenSource {
public:
    /// How long the portal may take: the first time, the user answers the desktop's question.
    static constexpr int answerDeadlineMilliseconds = 60000;
    /// How long a late answer is still listened for, to remove the file it names.
    static constexpr int lateAnswerMilliseconds = 600000;

    /// On `bus`, with outputs from the compositor on `socket` (WAYLAND_DISPLAY's when empty).
    explicit PortalScreenshotSource(QDBusConnection bus, const QByteArray& socket = {},
                                    int answerDeadline = answerDeadlineMilliseconds);

    /// Whether the portal on `bus` takes screenshots.
    static bool offeredBy(const QDBusConnection& bus);
    /// Whether the user refused the desktop's screenshots to applications outside a sandbox (a
    /// refusal the desktop keeps in the portal's permission store).
    static bool refused(const QDBusConnection& bus);
    /// Forgets that refusal, so that the desktop asks again at the next capture.
    static void askAgain(const QDBusConnection& bus);

    std::optional<QList<QRect>> displays() override;
    std::optional<QImage> capture(const QRect& pixels) override;
    std::optional<QImage> captureOn(const QRect& display, const QRect& pixels) override;
    std::variant<QList<QImage>, ScreenFailure>
    captureDisplays(const QList<QRect>& displays) override;

private:
    /// The portal's picture of the whole layout, or why there is none.
    std::variant<QImage, ScreenFailure> screenshot();

    QDBusConnection bus_;
    QByteArray socket_;
    int answerDeadline_;
};

} // namespace velquin
