// The clipboard adapter and the history against the real X server, with other clients owning the
// clipboard.

#include "x11/X11Pasteboard.h"
#include "WaitFor.h"
#include "history/ClipboardHistory.h"
#include "x11/Xcb.h"

#include <QByteArrayList>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <functional>
#include <thread>

using namespace velquin;

namespace {

/// A clipboard owner on a connection of its own, answering conversions on a thread of its own:
/// windows that each offer formats with their data, like the applications a user copies from.
/// Data larger than `incrementThreshold` goes over in increments, as toolkits send large texts.
class ClipboardOwners {
public:
    using Formats = QList<QPair<QByteArray, QByteArray>>;
    static constexpr qsizetype incrementThreshold = 64 * 1024;

    ClipboardOwners() : connection_(xcb::connect()) {
        xcb_connection_t* c = connection_.get();
        root_ = xcb::screen(c)->root;
        clipboard_ = atom("CLIPBOARD");
        targets_ = atom("TARGETS");
        incr_ = atom("INCR");
        thread_ = std::thread([this] { serve(); });
    }
    ~ClipboardOwners() {
        stopping_ = true;
        // Wakes the thread up with an event of its own.
        xcb_client_message_event_t wake{};
        wake.response_type = XCB_CLIENT_MESSAGE;
        wake.format = 32;
        wake.window = window(0);
        xcb_send_event(connection_.get(), 0, wake.window, 0, reinterpret_cast<const char*>(&wake));
        xcb_flush(connection_.get());
        thread_.join();
    }

    /// Window `index` takes the clipboard, offering `formats`.
    void own(int index, const Formats& formats) {
        xcb_connection_t* c = connection_.get();
        const xcb_window_t w = window(index);
        {
            std::lock_guard guard(mutex_);
            offered_[w] = formats;
        }
        xcb_set_selection_owner(c, w, clipboard_, XCB_CURRENT_TIME);
        xcb::sync(c);
    }
    /// Runs once, when the owner answers its next request for the list of formats.
    void afterNextTargets(std::function<void()> action) {
        std::lock_guard guard(mutex_);
        afterTargets_ = std::move(action);
    }

private:
    xcb_atom_t atom(const char* name) {
        xcb::Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
            connection_.get(),
            xcb_intern_atom(connection_.get(), 0, std::uint16_t(strlen(name)), name), nullptr));
        return reply->atom;
    }
    xcb_window_t window(int index) {
        std::lock_guard guard(mutex_);
        while (windows_.size() <= index) {
            const xcb_window_t w = xcb_generate_id(connection_.get());
            xcb_create_window(connection_.get(), XCB_COPY_FROM_PARENT, w, root_, 0, 0, 1, 1, 0,
                              XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
            windows_ << w;
        }
        return windows_[index];
    }
    void serve() {
        xcb_connection_t* c = connection_.get();
        while (!stopping_) {
            xcb::Reply<xcb_generic_event_t> event(xcb_wait_for_event(c));
            if (!event)
                return;
            if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY) {
                sendNextIncrement(
                    reinterpret_cast<const xcb_property_notify_event_t*>(event.get()));
                continue;
            }
            if ((event->response_type & 0x7F) != XCB_SELECTION_REQUEST)
                continue;
            const auto* request =
                reinterpret_cast<const xcb_selection_request_event_t*>(event.get());
            std::function<void()> after;
            Formats formats;
            {
                std::lock_guard guard(mutex_);
                formats = offered_.value(request->owner);
                if (request->target == targets_)
                    after = std::exchange(afterTargets_, nullptr);
            }
            xcb_atom_t property = request->property;
            if (request->target == targets_) {
                QList<xcb_atom_t> atoms{targets_};
                for (const auto& [name, data] : std::as_const(formats))
                    atoms << atom(name.constData());
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, request->requestor, property,
                                    XCB_ATOM_ATOM, 32, std::uint32_t(atoms.size()),
                                    atoms.constData());
            } else {
                property = XCB_NONE;
                for (const auto& [name, data] : std::as_const(formats)) {
                    if (atom(name.constData()) != request->target)
                        continue;
                    property = request->property;
                    if (data.size() > incrementThreshold) {
                        // Announced with a lower bound of the size; the pieces follow as the
                        // requestor deletes each.
                        const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
                        xcb_change_window_attributes(c, request->requestor, XCB_CW_EVENT_MASK,
                                                     &mask);
                        const std::uint32_t size = std::uint32_t(data.size());
                        xcb_change_property(c, XCB_PROP_MODE_REPLACE, request->requestor, property,
                                            incr_, 32, 1, &size);
                        transfer_ = {request->requestor, property, request->target, data, 0};
                    } else {
                        xcb_change_property(c, XCB_PROP_MODE_REPLACE, request->requestor, property,
                                            request->target, 8, std::uint32_t(data.size()),
                                            data.constData());
                    }
                }
            }
            xcb_selection_notify_event_t notify{};
            notify.response_type = XCB_SELECTION_NOTIFY;
            notify.time = request->time;
            notify.requestor = request->requestor;
            notify.selection = request->selection;
            notify.target = request->target;
            notify.property = property;
            // The answer goes out after what the test wanted done first.
            if (after)
                after();
            xcb_send_event(c, 0, request->requestor, 0, reinterpret_cast<const char*>(&notify));
            xcb_flush(c);
        }
    }

    void sendNextIncrement(const xcb_property_notify_event_t* notify) {
        if (notify->state != XCB_PROPERTY_DELETE || notify->window != transfer_.requestor ||
            notify->atom != transfer_.property || transfer_.offset < 0)
            return;
        const QByteArray piece = transfer_.data.mid(transfer_.offset, 16 * 1024);
        xcb_change_property(connection_.get(), XCB_PROP_MODE_REPLACE, transfer_.requestor,
                            transfer_.property, transfer_.target, 8, std::uint32_t(piece.size()),
                            piece.constData());
        xcb_flush(connection_.get());
        // The empty piece that ends the transfer is the last one.
        transfer_.offset = piece.isEmpty() ? -1 : transfer_.offset + piece.size();
    }

    struct Transfer {
        xcb_window_t requestor = 0;
        xcb_atom_t property = 0;
        xcb_atom_t target = 0;
        QByteArray data;
        qsizetype offset = -1;
    };

    xcb::Connection connection_;
    xcb_window_t root_ = 0;
    xcb_atom_t clipboard_ = 0;
    xcb_atom_t targets_ = 0;
    xcb_atom_t incr_ = 0;
    Transfer transfer_;
    std::mutex mutex_;
    QList<xcb_window_t> windows_;
    QHash<xcb_window_t, Formats> offered_;
    std::function<void()> afterTargets_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

} // namespace

class X11PasteboardTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    /// Another application that copies `text` and keeps owning the clipboard.
    std::unique_ptr<QProcess> copier(const QString& text, bool concealed) {
        const QString file = dir_.filePath("copied.txt");
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly))
            return nullptr;
        out.write(text.toUtf8());
        out.close();
        auto process = std::make_unique<QProcess>();
        QStringList args{"--out", dir_.filePath("typed.txt"), "--clipboard", file};
        if (concealed)
            args << "--concealed";
        process->start(VELQUIN_RECEIVER, args);
        return process;
    }

private slots:
    void anotherApplicationsTextIsRecordedUnlessConcealed() {
        X11Pasteboard pasteboard;
        ClipboardHistory history(pasteboard, 10);
        history.start(0.05);

        auto plain = copier("copied elsewhere", false);
        WAIT_COMPARE(history.items(), QStringList({"copied elsewhere"}), 20000);
        QCOMPARE(pasteboard.string(), QString("copied elsewhere"));
        plain->terminate();
        plain->waitForFinished();

        // A password manager's copy: seen, read, and left out.
        const qint64 before = pasteboard.changeCount();
        auto concealed = copier("hunter2", true);
        const auto readAfterChange = [&] {
            if (pasteboard.changeCount() == before)
                return std::optional<PasteboardContent>();
            return pasteboard.read({ClipboardHistory::passwordManagerHint}, 100);
        };
        std::optional<PasteboardContent> content;
        WAIT_VERIFY((content = readAfterChange()) && content->text == QString("hunter2"), 20000);
        QCOMPARE(content->data.value(ClipboardHistory::passwordManagerHint), QByteArray("secret"));
        history.poll();
        QCOMPARE(history.items(), QStringList({"copied elsewhere"}));
        concealed->terminate();
        concealed->waitForFinished();
    }

    void aPasswordThatTakesOverDuringTheReadIsNotRecorded() {
        X11Pasteboard pasteboard;
        ClipboardHistory history(pasteboard, 10);
        ClipboardOwners owners;
        // An editor offers plain text; while Velquin asks it for its formats, a password manager
        // takes the clipboard: the text Velquin asks for next is the password, and the formats it
        // holds do not say so.
        owners.afterNextTargets([&owners] {
            owners.own(1, {{"UTF8_STRING", "hunter2"}, {"x-kde-passwordManagerHint", "secret"}});
        });
        const qint64 before = pasteboard.changeCount();
        owners.own(0, {{"UTF8_STRING", "an ordinary text"}});
        WAIT_VERIFY(pasteboard.changeCount() != before, 10000);
        history.poll();
        QCOMPARE(history.items(), QStringList());
        // The password manager's content, read whole on the next look, is left out as well.
        history.poll();
        QCOMPARE(history.items(), QStringList());
        // Once things are quiet, a plain copy is recorded as usual.
        const qint64 quiet = pasteboard.changeCount();
        owners.own(0, {{"UTF8_STRING", "an ordinary text"}});
        WAIT_VERIFY(pasteboard.changeCount() != quiet, 10000);
        history.poll();
        QCOMPARE(history.items(), QStringList({"an ordinary text"}));
    }

    void aTextTooLongIsNotReadToItsEnd() {
        X11Pasteboard pasteboard;
        ClipboardOwners owners;
        const QByteArray large(300 * 1024, 'x');
        const qint64 before = pasteboard.changeCount();
        owners.own(0, {{"UTF8_STRING", large}});
        WAIT_VERIFY(pasteboard.changeCount() != before, 10000);
        const std::optional<PasteboardContent> small = pasteboard.read({}, 1000);
        QVERIFY(small);
        QVERIFY(small->types.contains("UTF8_STRING"));
        QCOMPARE(small->text, std::nullopt);
        const std::optional<PasteboardContent> whole = pasteboard.read({}, large.size());
        QVERIFY(whole);
        QCOMPARE(whole->text, QString::fromLatin1(large));
    }

    void largeTextsAreReadWholeUpToTheBound_data() {
        QTest::addColumn<bool>("inIncrements");
        QTest::newRow("one property of several pieces (Qt)") << false;
        QTest::newRow("in increments (GTK and others)") << true;
    }
    void largeTextsAreReadWholeUpToTheBound() {
        QFETCH(bool, inIncrements);
        X11Pasteboard pasteboard;
        const QString large = QString("0123456789abcdef").repeated(128 * 1024); // 2 MiB
        const qint64 before = pasteboard.changeCount();
        ClipboardOwners owners;
        std::unique_ptr<QProcess> qtOwner;
        if (inIncrements)
            owners.own(0, {{"UTF8_STRING", large.toUtf8()}});
        else
            qtOwner = copier(large, false);
        std::optional<PasteboardContent> content;
        WAIT_VERIFY(pasteboard.changeCount() != before &&
                        (content = pasteboard.read({}, large.size())) && content->text,
                    20000);
        QCOMPARE(content->text->size(), large.size());
        QVERIFY(*content->text == large);
        // Larger than the bound: not read to its end, no text.
        const auto bounded = pasteboard.read({}, large.size() / 4);
        QVERIFY(bounded);
        QCOMPARE(bounded->text, std::nullopt);
        if (qtOwner) {
            qtOwner->terminate();
            qtOwner->waitForFinished();
        }
    }
};

QTEST_MAIN(X11PasteboardTest)
#include "X11PasteboardTest.moc"
