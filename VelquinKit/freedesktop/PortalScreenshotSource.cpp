#include "freedesktop/PortalScreenshotSource.h"

#include "freedesktop/PortalRequests.h"
#include "platform/Logging.h"
#include "wayland/WaylandDisplay.h"
#include "wayland/WaylandOutputs.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMetaType>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <cmath>
#include <mutex>

namespace velquin {

namespace {

const QString screenshotInterface = QStringLiteral("org.freedesktop.portal.Screenshot");
const QString storeService = QStringLiteral("org.freedesktop.impl.portal.PermissionStore");
const QString storePath = QStringLiteral("/org/freedesktop/impl/portal/PermissionStore");
// The desktop keeps its answer for applications outside a sandbox under the empty name.
const QString storeTable = QStringLiteral("screenshot");
const QString storeId = QStringLiteral("screenshot");

/// Where an output lies, in logical pixels and as a frame of the screen sources.
struct Placed {
    QRect logical;
    QRect frame;
};

// Opens the compositor's socket anew each time, so the result follows outputs added, moved or
// rescaled since the last call.
QList<Placed> layout(const QByteArray& socket) {
    wl::Display display(socket);
    const wl::Outputs outputs(display);
    QList<Placed> placed;
    for (const wl::Output& output : outputs.all())
        placed << Placed{output.logical, output.frame()};
    return placed;
}

/// The part of `picture` (the whole layout) that `pixels` of the output at `placed` show, in that
/// output's device pixels.
QImage cut(const QImage& picture, const QList<Placed>& outputs, const Placed& placed,
           const QRect& pixels) {
    // The picture starts at the top left corner of this union, which need not be (0, 0) when an
    // output lies left of or above the origin.
    QRect bounds;
    for (const Placed& output : outputs)
        bounds = bounds.united(output.logical);
    // Pictures of the layout come at one density for all of it.
    const double density = double(picture.width()) / std::max(1, bounds.width());
    // Device pixels per logical pixel of this one output, which may differ from the picture's
    // density. Example: outputs of 1920 (scale 1) and 1280 (scale 2) logical pixels side by side
    // give bounds 3200 wide; a picture 6400 wide has density 2. A part of 200x100 at (100, 50) on
    // the first output is then read from (200, 100) at 400x200 and scaled down to 200x100.
    const double scale = double(placed.frame.width()) / std::max(1, placed.logical.width());
    // The first term is the output's corner in the picture; the second is the offset inside the
    // output, taken from device pixels to picture pixels.
    const QPointF from = QPointF(placed.logical.topLeft() - bounds.topLeft()) * density +
                         QPointF(pixels.topLeft() - placed.frame.topLeft()) * (density / scale);
    const QRect source(int(std::floor(from.x())), int(std::floor(from.y())),
                       int(std::lround(pixels.width() * density / scale)),
                       int(std::lround(pixels.height() * density / scale)));
    // QImage::copy() fills whatever lies outside the picture, so a part reaching past the edge
    // keeps its size. Where density and scale agree, the pixels are passed on without resampling.
    QImage part = picture.copy(source);
    if (part.size() != pixels.size())
        part = part.scaled(pixels.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return part;
}

/// The picture the portal wrote, read, and its file removed before anything else happens.
std::optional<QImage> takePicture(const QString& uri) {
    const QUrl url(uri);
    if (!url.isLocalFile())
        return std::nullopt;
    const QString path = url.toLocalFile();
    // Only a file of its own that the portal made: never what a link points at.
    const QFileInfo info(path);
    if (!info.isFile() || info.isSymLink())
        return std::nullopt;
    QFile file(path);
    // Reading comes before removal and decoding after it, so a file that cannot be decoded is
    // removed too. A file that cannot be opened gives empty bytes, and so no picture.
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    file.close();
    QFile::remove(path);
    QImage picture;
    if (bytes.isEmpty() || !picture.loadFromData(bytes))
        return std::nullopt;
    // RGB32 carries no alpha, so callers get one opaque format whatever the portal's file used.
    return picture.convertToFormat(QImage::Format_RGB32);
}

} // namespace

PortalScreenshotSource::PortalScreenshotSource(QDBusConnection bus, const QByteArray& socket,
                                               int answerDeadline)
    : bus_(std::move(bus)), socket_(socket), answerDeadline_(answerDeadline) {}

bool PortalScreenshotSource::offeredBy(const QDBusConnection& bus) {
    return PortalRequests::version(bus, screenshotInterface) > 0;
}

bool PortalScreenshotSource::refused(const QDBusConnection& bus) {
    QDBusMessage lookup = QDBusMessage::createMethodCall(storeService, storePath, storeService,
                                                         QStringLiteral("Lookup"));
    lookup << storeTable << storeId;
    const QDBusMessage reply = bus.call(lookup, QDBus::Block, 2000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        // NotFound: nothing stored yet; NoReply: the deadline ran out.
        qCDebug(logPortal) << "the permission store gave no screenshot permission:"
                           << reply.errorName();
        return false;
    }
    QMap<QString, QStringList> permissions;
    const QVariant first = reply.arguments().first();
    if (first.canConvert<QDBusArgument>())
        first.value<QDBusArgument>() >> permissions;
    return permissions.value(QString()).contains(QStringLiteral("no"));
}

void PortalScreenshotSource::askAgain(const QDBusConnection& bus) {
    QDBusMessage remove = QDBusMessage::createMethodCall(storeService, storePath, storeService,
                                                         QStringLiteral("DeletePermission"));
    remove << storeTable << storeId << QString();
    // Waits for the store, so that a capture made right after this finds the entry handled; the
    // reply itself is not looked at.
    bus.call(remove, QDBus::Block, 2000);
}

std::variant<QImage, ScreenFailure> PortalScreenshotSource::screenshot() {
    // One request at a time: GNOME left a second one, asked while the first was under way,
    // unanswered.
    static std::mutex oneAtATime;
    const std::lock_guard guard(oneAtATime);
    // What the caller waits for; the answer may come after it gave up.
    struct Wait {
        QEventLoop* loop = nullptr;
        bool answered = false;
        uint response = 0;
        std::optional<QImage> picture;
    };
    auto wait = std::make_shared<Wait>();
    auto* requests = new PortalRequests(bus_);
    const QVariantMap options{{QStringLiteral("interactive"), false},
                              {QStringLiteral("modal"), false}};
    requests->call(
        screenshotInterface, QStringLiteral("Screenshot"), {QString(), options},
        [wait, requests](uint response, const QVariantMap& results) {
            // The file goes at once, even when nobody waits for it any more.
            std::optional<QImage> picture =
                response == 0 ? takePicture(results.value(QStringLiteral("uri")).toString())
                              : std::nullopt;
            if (wait->loop) {
                wait->answered = true;
                wait->response = response;
                wait->picture = std::move(picture);
                wait->loop->quit();
            } else {
                requests->deleteLater();
            }
        },
        PortalRequests::Deadlines().interactive);
    QEventLoop loop;
    wait->loop = &loop;
    QTimer::singleShot(answerDeadline_, &loop, &QEventLoop::quit);
    loop.exec();
    wait->loop = nullptr;
    if (wait->answered) {
        delete requests;
        if (wait->picture)
            return *std::move(wait->picture);
        // The portal says "failed" for a refusal too, and keeps it in its permission store.
        if (wait->response != 0 && refused(bus_))
            return ScreenFailure::refused;
        return wait->response == 1 ? ScreenFailure::cancelled : ScreenFailure::unreadable;
    }
    // Unanswered in time: a late answer is still listened for on the main thread, for its file
    // to be removed, for ten minutes at most.
    QCoreApplication* application = QCoreApplication::instance();
    const auto keep = [requests, application] {
        requests->setParent(application);
        QTimer::singleShot(lateAnswerMilliseconds, requests, &QObject::deleteLater);
    };
    if (QThread::currentThread() == application->thread()) {
        keep();
    } else {
        requests->moveToThread(application->thread());
        QMetaObject::invokeMethod(application, keep, Qt::QueuedConnection);
    }
    return ScreenFailure::unanswered;
}

std::optional<QList<QRect>> PortalScreenshotSource::displays() {
    const QList<Placed> outputs = layout(socket_);
    if (outputs.isEmpty())
        return std::nullopt;
    QList<QRect> frames;
    for (const Placed& output : outputs)
        frames << output.frame;
    return frames;
}

// The output holding the top left corner is chosen; the rest of `pixels` may reach beyond it.
std::optional<QImage> PortalScreenshotSource::capture(const QRect& pixels) {
    for (const Placed& output : layout(socket_))
        if (output.frame.contains(pixels.topLeft()))
            return captureOn(output.frame, pixels);
    return std::nullopt;
}

std::optional<QImage> PortalScreenshotSource::captureOn(const QRect& display, const QRect& pixels) {
    const QList<Placed> outputs = layout(socket_);
    for (const Placed& output : outputs) {
        if (output.frame != display)
            continue;
        const std::variant<QImage, ScreenFailure> picture = screenshot();
        if (const QImage* whole = std::get_if<QImage>(&picture))
            return cut(*whole, outputs, output, pixels);
        return std::nullopt;
    }
    return std::nullopt;
}

std::variant<QList<QImage>, ScreenFailure>
PortalScreenshotSource::captureDisplays(const QList<QRect>& displays) {
    const QList<Placed> outputs = layout(socket_);
    const std::variant<QImage, ScreenFailure> shot = screenshot();
    if (const ScreenFailure* failure = std::get_if<ScreenFailure>(&shot))
        return *failure;
    const QImage& picture = std::get<QImage>(shot);
    QList<QImage> images;
    for (const QRect& display : displays) {
        const auto it = std::find_if(outputs.cbegin(), outputs.cend(),
                                     [&](const Placed& output) { return output.frame == display; });
        images << (it == outputs.cend() ? QImage() : cut(picture, outputs, *it, display));
    }
    return images;
}

} // namespace velquin
