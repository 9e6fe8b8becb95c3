#include "freedesktop/AtspiSelectedText.h"

#include "capture/TextCapturer.h"

#include <QAtomicInt>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <memory>

namespace velquin {

namespace {

// An accessible object: the bus name of its application and its object path.
struct Accessible {
    QString service;
    QDBusObjectPath path;
};

} // namespace
} // namespace velquin

Q_DECLARE_METATYPE(velquin::Accessible)

namespace velquin {

namespace {

QDBusArgument& operator<<(QDBusArgument& argument, const Accessible& accessible) {
    argument.beginStructure();
    argument << accessible.service << accessible.path;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, Accessible& accessible) {
    argument.beginStructure();
    argument >> accessible.service >> accessible.path;
    argument.endStructure();
    return argument;
}

// Bits of the state set.
constexpr int stateActive = 1;
constexpr int stateFocused = 12;
constexpr int stateShowing = 25;

// Large applications have big trees; the search stops after this many elements.
constexpr int elementsMax = 3000;

const QString accessibleInterface = QStringLiteral("org.a11y.atspi.Accessible");
const QString textInterface = QStringLiteral("org.a11y.atspi.Text");

class Reader {
public:
    Reader(QDBusConnection bus, QDeadlineTimer deadline) : bus_(bus), deadline_(deadline) {}

    std::optional<QString> selectedText() {
        const std::optional<Accessible> focused = focusedElement();
        if (!focused)
            return std::nullopt;
        const QList<QVariant> count =
            call(*focused, textInterface, QStringLiteral("GetNSelections"));
        if (count.isEmpty() || count.first().toInt() < 1)
            return std::nullopt;
        const QList<QVariant> range =
            call(*focused, textInterface, QStringLiteral("GetSelection"), {0});
        if (range.size() < 2)
            return std::nullopt;
        const QList<QVariant> text = call(*focused, textInterface, QStringLiteral("GetText"),
                                          {range[0].toInt(), range[1].toInt()});
        if (text.isEmpty() || text.first().typeId() != QMetaType::QString)
            return std::nullopt;
        return TextCapturer::trimmedSelection(text.first().toString());
    }

private:
    std::optional<Accessible> focusedElement() {
        const Accessible desktop{
            QStringLiteral("org.a11y.atspi.Registry"),
            QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"))};
        for (const Accessible& application : children(desktop)) {
            for (const Accessible& window : children(application)) {
                if (!hasState(window, stateActive))
                    continue;
                if (std::optional<Accessible> found = searchFocused(window))
                    return found;
            }
        }
        return std::nullopt;
    }

    std::optional<Accessible> searchFocused(const Accessible& root) {
        QList<Accessible> pending{root};
        while (!pending.isEmpty() && visited_ < elementsMax && !deadline_.hasExpired()) {
            const Accessible element = pending.takeFirst();
            ++visited_;
            const quint64 state = states(element);
            if (state & (quint64(1) << stateFocused))
                return element;
            if (element.path != root.path && !(state & (quint64(1) << stateShowing)))
                continue;
            pending.append(children(element));
        }
        return std::nullopt;
    }

    bool hasState(const Accessible& element, int bit) {
        return states(element) & (quint64(1) << bit);
    }

    quint64 states(const Accessible& element) {
        const QList<QVariant> reply =
            call(element, accessibleInterface, QStringLiteral("GetState"));
        if (reply.isEmpty())
            return 0;
        QList<quint32> words;
        reply.first().value<QDBusArgument>() >> words;
        quint64 bits = 0;
        for (qsizetype i = 0; i < words.size() && i < 2; ++i)
            bits |= quint64(words[i]) << (32 * i);
        return bits;
    }

    QList<Accessible> children(const Accessible& element) {
        const QList<QVariant> reply =
            call(element, accessibleInterface, QStringLiteral("GetChildren"));
        QList<Accessible> result;
        if (!reply.isEmpty())
            reply.first().value<QDBusArgument>() >> result;
        return result;
    }

    QList<QVariant> call(const Accessible& element, const QString& interface, const QString& method,
                         const QList<QVariant>& arguments = {}) {
        const qint64 remaining = deadline_.remainingTime();
        if (remaining == 0 || element.service.isEmpty())
            return {};
        QDBusMessage message =
            QDBusMessage::createMethodCall(element.service, element.path.path(), interface, method);
        message.setArguments(arguments);
        const QDBusMessage reply =
            bus_.call(message, QDBus::Block, int(std::max<qint64>(1, remaining)));
        if (reply.type() != QDBusMessage::ReplyMessage)
            return {};
        return reply.arguments();
    }

    QDBusConnection bus_;
    QDeadlineTimer deadline_;
    int visited_ = 0;
};

// What the reading thread hands back; the caller may have stopped waiting by then.
struct Outcome {
    QMutex mutex;
    QWaitCondition done;
    bool finished = false;
    std::optional<QString> text;
};

std::optional<QString> readOn(QString address, QDeadlineTimer deadline) {
    if (address.isEmpty()) {
        QDBusMessage message = QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
            QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
        const QDBusConnection session = QDBusConnection::sessionBus();
        if (!session.isConnected())
            return std::nullopt;
        const QDBusMessage reply =
            session.call(message, QDBus::Block, int(std::max<qint64>(1, deadline.remainingTime())));
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return std::nullopt;
        address = reply.arguments().first().toString();
        if (address.isEmpty())
            return std::nullopt;
    }
    static QAtomicInt counter;
    const QString name =
        QStringLiteral("velquin-accessibility-%1").arg(counter.fetchAndAddRelaxed(1));
    std::optional<QString> text;
    {
        const QDBusConnection bus = QDBusConnection::connectToBus(address, name);
        if (bus.isConnected())
            text = Reader(bus, deadline).selectedText();
    }
    QDBusConnection::disconnectFromBus(name);
    return text;
}

} // namespace

std::optional<QString> AtspiSelectedText::read() {
    return read(QString(), deadlineMilliseconds);
}

std::optional<QString> AtspiSelectedText::read(const QString& address, int deadlineMilliseconds) {
    qDBusRegisterMetaType<Accessible>();
    qDBusRegisterMetaType<QList<Accessible>>();
    const QDeadlineTimer deadline(deadlineMilliseconds);
    // Connecting to a bus blocks until it answers: the reading runs on its own thread and is
    // left to finish by itself when the deadline passes.
    auto outcome = std::make_shared<Outcome>();
    QThread* thread = QThread::create([outcome, address, deadline] {
        std::optional<QString> text = readOn(address, deadline);
        QMutexLocker locker(&outcome->mutex);
        outcome->text = std::move(text);
        outcome->finished = true;
        outcome->done.wakeAll();
    });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
    QMutexLocker locker(&outcome->mutex);
    while (!outcome->finished) {
        if (!outcome->done.wait(&outcome->mutex, deadline))
            return std::nullopt;
    }
    return outcome->text;
}

} // namespace velquin
