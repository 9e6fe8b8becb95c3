#include "history/ClipboardTransfer.h"

#include "platform/Logging.h"

#include <QStringDecoder>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace velquin {

const QByteArrayList& ClipboardTransfer::textTypes() {
    static const QByteArrayList types = {"text/plain;charset=utf-8", "UTF8_STRING", "text/plain",
                                         "TEXT", "STRING"};
    return types;
}

std::optional<QByteArray> ClipboardTransfer::readAll(int fd, qsizetype limit,
                                                     const QDeadlineTimer& deadline, int wake,
                                                     bool* overLimit) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    QByteArray bytes;
    bool ended = false;
    char buffer[65536];
    while (!ended) {
        pollfd waits[2] = {{fd, POLLIN, 0}, {wake, POLLIN, 0}};
        const qint64 left = deadline.remainingTime();
        if (left == 0 || poll(waits, wake >= 0 ? 2 : 1, int(left)) <= 0) {
            qCDebug(logClipboard) << "the clipboard's owner did not write its data in time";
            break;
        }
        if (wake >= 0 && waits[1].revents)
            break;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            ended = true;
        else if (n > 0)
            bytes.append(buffer, n);
        else if (errno != EAGAIN && errno != EINTR)
            break;
        if (bytes.size() > limit) {
            if (overLimit)
                *overLimit = true;
            break;
        }
    }
    ::close(fd);
    if (!ended)
        return std::nullopt;
    return bytes;
}

std::optional<ClipboardContent> ClipboardTransfer::readOffer(const QStringList& types,
                                                             const QStringList& dataTypes,
                                                             qsizetype maximumTextLength,
                                                             const QDeadlineTimer& deadline,
                                                             const Receive& receive) {
    ClipboardContent content;
    content.types = types;
    for (const QString& type : dataTypes) {
        if (!types.contains(type))
            continue;
        const std::optional<QByteArray> bytes = receive(type, dataLimit, nullptr);
        if (!bytes)
            return std::nullopt;
        content.data.insert(type, *bytes);
    }
    if (!readText(types, textTypes(), maximumTextLength, deadline, receive, content))
        return std::nullopt;
    return content;
}

QString ClipboardTransfer::decodeText(const QByteArray& type, const QByteArray& bytes) {
    if (type == "STRING")
        return QString::fromLatin1(bytes);
    if (type == "UTF8_STRING" || type.toLower().contains("charset=utf-8"))
        return QString::fromUtf8(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

bool ClipboardTransfer::readText(const QStringList& offered, const QByteArrayList& order,
                                 qsizetype maximumTextLength, const QDeadlineTimer& deadline,
                                 const Receive& receive, ClipboardContent& into) {
    // At most three bytes of UTF-8 for each UTF-16 unit: a longer text is not read to its end.
    const qsizetype limit = std::min<qsizetype>(maximumTextLength, (1LL << 40)) * 3;
    for (const QByteArray& type : order) {
        if (!offered.contains(QString::fromLatin1(type)))
            continue;
        bool overLimit = false;
        const std::optional<QByteArray> bytes =
            receive(QString::fromLatin1(type), limit, &overLimit);
        if (bytes) {
            const QString text = decodeText(type, *bytes);
            if (text.size() <= maximumTextLength)
                into.text = text;
            else
                into.textTooLong = true;
            return true;
        }
        if (overLimit) {
            into.textTooLong = true; // as long in every other format
            return true;
        }
        if (deadline.hasExpired())
            return false;
    }
    return true;
}

ClipboardContent ClipboardTransfer::ownCopy(const QString& text, qsizetype maximumTextLength) {
    ClipboardContent content;
    content.types = {QString::fromLatin1(textTypes().first())};
    if (text.size() <= maximumTextLength)
        content.text = text;
    else
        content.textTooLong = true;
    return content;
}

bool ClipboardTransfer::writeAll(int fd, const QByteArray& bytes, const QDeadlineTimer& deadline) {
    // A reader that goes before the end (it had enough, or it quit) must not end Velquin with
    // SIGPIPE: the signal is held back on this thread while it writes, and dropped after.
    sigset_t pipeSignal;
    sigset_t previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            break;
        pollfd wait{fd, POLLOUT, 0};
        const qint64 left = deadline.remainingTime();
        if (left == 0 || poll(&wait, 1, int(left)) <= 0)
            break;
    }
    ::close(fd);
    const timespec now = {0, 0};
    while (sigtimedwait(&pipeSignal, nullptr, &now) == SIGPIPE) {
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return done == bytes.size();
}

} // namespace velquin
