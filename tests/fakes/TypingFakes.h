#pragma once

// In-memory stand-ins for the keyboard, the clock and the clipboard.

#include "platform/Clock.h"
#include "platform/FocusedWindow.h"
#include "platform/HotkeyService.h"
#include "platform/KeyInjector.h"

#include "platform/Clipboard.h"
#include "platform/KeyMonitor.h"
#include "platform/KeyboardLayout.h"
#include <cmath>

#include <QHash>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <atomic>
#include <mutex>

namespace velquin::fakes {

/// A layout given as a table: (key code, modifiers) -> what the key types.
struct FakeLayoutSource : KeyboardLayoutSource {
    QList<std::uint16_t> codes;
    QSet<std::uint16_t> keypad;
    QMap<QPair<std::uint16_t, int>, Translation> keys;

    /// `key` types `text` in modifier state `state`; a text starting with "dead:" is a dead key.
    FakeLayoutSource& set(std::uint16_t key, ModifierState state, const QString& text) {
        if (!codes.contains(key)) {
            codes << key;
            std::sort(codes.begin(), codes.end());
        }
        keys.insert({key, int(state)}, text.startsWith("dead:") ? Translation{true, true, {}}
                                                                : Translation{true, false, text});
        return *this;
    }
    QList<std::uint16_t> keyCodes() const override { return codes; }
    bool isKeypadKey(std::uint16_t keyCode) const override { return keypad.contains(keyCode); }
    Translation translate(std::uint16_t keyCode, ModifierState state) const override {
        return keys.value({keyCode, int(state)});
    }
};

struct FakeKeyboardLayout : KeyboardLayout {
    std::shared_ptr<const KeyboardLayoutSource> source;
    std::shared_ptr<const KeyboardLayoutSource> current() override { return source; }
    void switchTo(std::shared_ptr<const KeyboardLayoutSource> next) {
        source = std::move(next);
        emit changed();
    }
};

/// Time that passes only when the code under test sleeps.
struct FakeClock : Clock {
    std::mutex mutex;
    double time = 0;
    QList<double> sleeps;
    /// Runs after each sleep, with the total time slept so far.
    std::function<void(double)> afterSleep;
    double now() override {
        std::lock_guard guard(mutex);
        return time;
    }
    void sleep(double seconds, Interruption* = nullptr) override {
        double total;
        {
            std::lock_guard guard(mutex);
            time += seconds;
            // To the microsecond: a pause computed as a difference of times carries rounding.
            sleeps << std::round(seconds * 1e6) / 1e6;
            total = time;
        }
        if (afterSleep)
            afterSleep(total);
    }
};

/// Records every event as a line: "down 38", "down 38 +shift+altgr", "up 50", "text é".
struct FakeKeyInjector : KeyInjector {
    std::mutex mutex;
    QStringList events;
    QList<QStringList> prepared;
    bool canBegin = true;
    std::atomic<bool> isAlive{true};
    /// How many more sends answer that a key is held (and send nothing).
    std::atomic<int> heldSends{0};
    std::atomic<bool> interrupted{false};
    int begins = 0;
    int ends = 0;
    QHash<NamedKey, std::uint16_t> named{{NamedKey::returnKey, 36},
                                         {NamedKey::tab, 23},
                                         {NamedKey::shift, 50},
                                         {NamedKey::levelThree, 92}};
    /// Runs after each recorded event, with the number of events so far.
    std::function<void(int)> afterEvent;
    /// The characters no run could type (the layout of a desktop that types through it).
    QString missing;

    static QString describe(const KeyEvent& event) {
        QString line = QStringLiteral("%1 %2").arg(event.press ? "down" : "up").arg(event.keyCode);
        if (event.modifiers)
            line += ' ';
        if (event.modifiers & Modifier::shift)
            line += "+shift";
        if (event.modifiers & Modifier::levelThree)
            line += "+altgr";
        if (event.modifiers & Modifier::levelFive)
            line += "+level5";
        return line;
    }

    bool begin() override {
        ++begins;
        return canBegin;
    }
    void end() override { ++ends; }
    bool alive() override { return isAlive; }
    std::optional<std::uint16_t> keyCode(NamedKey key) override {
        if (!named.contains(key))
            return std::nullopt;
        return named.value(key);
    }
    Delivery postKeys(const QList<KeyEvent>& keys) override {
        if (const auto refused = refusal())
            return *refused;
        for (const KeyEvent& event : keys)
            record(describe(event));
        return Delivery::sent;
    }
    Delivery postText(const QString& character, int& progress) override {
        if (const auto refused = refusal())
            return *refused;
        record(QStringLiteral("text ") + character);
        progress = int(character.toUcs4().size());
        return Delivery::sent;
    }
    QString lacking(const QString& text) override {
        QString lacking;
        for (const QChar c : missing)
            if (text.contains(c))
                lacking += c;
        return lacking;
    }
    void prepareText(const QStringList& upcoming) override {
        std::lock_guard guard(mutex);
        prepared << upcoming;
    }
    void interrupt() override { interrupted = true; }
    QStringList recorded() {
        std::lock_guard guard(mutex);
        return events;
    }

private:
    std::optional<Delivery> refusal() {
        if (!isAlive)
            return Delivery::failed;
        if (heldSends > 0) {
            --heldSends;
            return Delivery::held;
        }
        return std::nullopt;
    }
    void record(const QString& line) {
        int count;
        {
            std::lock_guard guard(mutex);
            events << line;
            count = int(events.size());
        }
        if (afterEvent)
            afterEvent(count);
    }
};

struct FakeKeyMonitor : KeyMonitor {
    std::function<void()> onEscape;
    int starts = 0;
    int stops = 0;
    /// Whether Escape can be watched (not on GNOME and wlroots desktops).
    bool watchesEscape = true;
    bool watches() const override { return watchesEscape; }
    void start(std::function<void()> handler) override {
        ++starts;
        onEscape = std::move(handler);
    }
    void stop() override {
        ++stops;
        onEscape = nullptr;
    }
    void pressEscape() {
        if (onEscape)
            onEscape();
    }
};

struct FakeHotkeyService : HotkeyService {
    std::function<bool(HotkeyId)> handler;
    QMap<Registration, QPair<Hotkey, HotkeyId>> registered;
    QList<Hotkey> refused;
    Registration next = 1;
    void setHandler(std::function<bool(HotkeyId)> h) override { handler = std::move(h); }
    Registration registerHotkey(const Hotkey& hotkey, HotkeyId id) override {
        if (refused.contains(hotkey))
            return 0;
        registered.insert(next, {hotkey, id});
        return next++;
    }
    void unregisterHotkey(Registration registration) override { registered.remove(registration); }
    Binding bindingKind = Binding::application;
    Binding binding() const override { return bindingKind; }
    std::function<void(HotkeyId, bool)> boundHandler;
    void setBoundHandler(std::function<void(HotkeyId, bool)> bound) override {
        boundHandler = std::move(bound);
    }
    /// Whether it writes the user's bindings, and whether the desktop takes them.
    bool writesBindings = false;
    bool bindingsTaken = true;
    int bindingsWritten = 0;
    bool writesUserBindings() const override { return writesBindings; }
    bool writeUserBindings() override {
        ++bindingsWritten;
        if (bindingsTaken && boundHandler) {
            for (const auto& [hotkey, id] : std::as_const(registered))
                boundHandler(id, true);
        }
        return bindingsTaken;
    }
    /// A press of `hotkey` as the session would deliver it; true when consumed.
    bool press(const Hotkey& hotkey) {
        for (const auto& [key, id] : std::as_const(registered)) {
            if (key == hotkey)
                return handler && handler(id);
        }
        return false;
    }
};

/// A clipboard holding a text or nothing, with extra formats. Reads are answered on the next turn
/// of the event loop with what it holds then, or, while `answering` is off, wait in `pending`
/// until `answerPending`.
struct FakeClipboard : Clipboard {
    std::optional<QString> content;
    QMap<QString, QByteArray> extra;
    /// Formats offered whose data cannot be read (the owner refuses them).
    QStringList unreadable;
    /// How many reads were asked for.
    int reads = 0;
    bool answering = true;
    /// How many more reads find another owner taking over while they read.
    int tornReads = 0;
    /// How many more reads find an owner that never answers.
    int silentReads = 0;

    struct Pending {
        QStringList dataTypes;
        qsizetype maximumTextLength;
        Reading done;
    };
    QList<Pending> pending;

    QStringList types() const {
        QStringList types = extra.keys() + unreadable;
        if (content)
            types.prepend("text/plain");
        return types;
    }
    void read(const QStringList& dataTypes, qsizetype maximumTextLength, Reading done) override {
        ++reads;
        pending << Pending{dataTypes, maximumTextLength, std::move(done)};
        if (answering)
            QMetaObject::invokeMethod(this, &FakeClipboard::answerPending, Qt::QueuedConnection);
    }
    /// Answers every read asked for so far, in order.
    void answerPending() {
        for (Pending& read : std::exchange(pending, {}))
            read.done(contentFor(read.dataTypes, read.maximumTextLength));
    }
    void setString(const QString& text) override {
        content = text;
        extra.clear();
        unreadable.clear();
        emit changed();
    }
    /// What another application copies.
    void copy(std::optional<QString> text, QMap<QString, QByteArray> formats = {}) {
        content = std::move(text);
        extra = std::move(formats);
        unreadable.clear();
        emit changed();
    }

private:
    std::optional<ClipboardContent> contentFor(const QStringList& dataTypes,
                                               qsizetype maximumTextLength) {
        if (silentReads > 0) {
            --silentReads;
            return std::nullopt;
        }
        if (tornReads > 0) {
            --tornReads;
            emit changed();
            return std::nullopt;
        }
        ClipboardContent read{types(), {}, std::nullopt};
        for (const QString& type : dataTypes) {
            if (extra.contains(type))
                read.data.insert(type, extra.value(type));
        }
        if (content && content->size() <= maximumTextLength)
            read.text = content;
        read.textTooLong = content && content->size() > maximumTextLength;
        return read;
    }
};

/// The focused window's class, as the test sets it; read from the typer's thread.
struct FakeFocusedWindow : FocusedWindow {
    std::mutex mutex;
    QStringList classes;
    int asked = 0;
    void set(QStringList names) {
        std::lock_guard guard(mutex);
        classes = std::move(names);
    }
    QStringList windowClass() override {
        std::lock_guard guard(mutex);
        ++asked;
        return classes;
    }
    bool tells = true;
    bool offered() const override { return tells; }
};

} // namespace velquin::fakes
