/*
 * Each struct implements one platform port with plain public fields: some the test sets to choose
 * the answers, others fill up as the code under test calls in. Where a port has a hook, it runs
 * inside the overriding call, after the fields are updated, so it already sees the new state.
 * Nothing here takes a lock, so the calls and the test's checks belong on one thread.
 */
#pragma once

// In-memory stand-ins for the platform ports, recording what the code under test asked of them.

#include "platform/Autostart.h"
#include "platform/NotificationCenter.h"
#include "platform/RunningApplications.h"
#include "platform/SessionAccess.h"
#include "platform/TaskbarPresence.h"
#include "platform/UrlOpener.h"

#include <QList>
#include <QPair>
#include <QUrl>

namespace velquin::fakes {

struct FakeSessionAccess : SessionAccess {
    bool input = true;
    bool screen = true;
    int inputChecks = 0;
    int screenChecks = 0;
    bool inputInjectionAvailable() override {
        ++inputChecks;
        return input;
    }
    bool screenReadable() override {
        ++screenChecks;
        return screen;
    }
    TypingRoute route = TypingRoute::x11;
    Consent consent = Consent::notNeeded;
    int consentAsked = 0;
    TypingRoute typingRoute() override { return route; }
    Consent typingConsent() override { return consent; }
    // Asking only counts: `consent` stays as it was until the test changes it, so an answer can
    // come late or not at all.
    void askTypingConsent() override { ++consentAsked; }
    bool consentKept = true;
    bool typingConsentKept() override { return consentKept; }
    int screenConsentAsked = 0;
    void askScreenConsent() override { ++screenConsentAsked; }
};

struct FakeUrlOpener : UrlOpener {
    QList<QUrl> opened;
    bool open(const QUrl& url) override {
        opened << url;
        return true;
    }
};

struct FakeNotificationCenter : NotificationCenter {
    /// How many times authorization was asked for; the test answers with `answer`.
    int requests = 0;
    QList<QPair<QString, QString>> delivered;
    /// Runs when authorization is asked for.
    std::function<void()> whenAsked;
    void requestAuthorization() override {
        ++requests;
        if (whenAsked)
            whenAsked();
    }
    // No request is answered by itself; called from `whenAsked`, this answers before
    // `requestAuthorization` returns.
    void answer(bool granted) { emit authorizationChanged(granted); }
    // Not to be called from within `whenAsked`, as it would destroy the function while it runs.
    void clear() {
        requests = 0;
        delivered.clear();
        whenAsked = nullptr;
    }
    void deliver(const QString& title, const QString& body) override {
        delivered << qMakePair(title, body);
    }
};

struct FakeAutostart : Autostart {
    State current = State::off;
    // While set, both `enable` and `disable` return it and leave `current` alone, though the
    // attempt still lands in `calls`: from off, a failed `enable` leaves off and one "register".
    std::optional<AutostartError> failure;
    QStringList calls;
    State state() override { return current; }
    std::optional<AutostartError> enable() override {
        calls << QStringLiteral("register");
        if (!failure)
            current = State::on;
        return failure;
    }
    std::optional<AutostartError> disable() override {
        calls << QStringLiteral("unregister");
        if (!failure)
            current = State::off;
        return failure;
    }
};

struct FakeTaskbarPresence : TaskbarPresence {
    Presence current = Presence::hidden;
    // Repeats are kept: setting the same presence twice adds two entries.
    QList<Presence> presencesSet;
    int activations = 0;
    std::function<void()> whenSet;
    Presence presence() const override { return current; }
    void setPresence(Presence presence) override {
        current = presence;
        presencesSet << presence;
        if (whenSet)
            whenSet();
    }
    void activate() override { ++activations; }
};

/// The session's other applications as one that Velquin watches for sees them: how many of it
/// run, whether it quits when asked.
struct FakeRunningApplications : RunningApplications {
    // One count for every id: `instances` records the id but doesn't choose by it.
    int running = 0;
    bool quitsWhenAsked = true;
    int quitRequests = 0;
    /// The ids asked about, quit or watched, in order.
    QStringList ids;
    std::function<void()> onLaunch;
    /// Runs when launches start being watched.
    std::function<void()> whenWatched;

    int instances(const QString& appId) override {
        ids << appId;
        return running;
    }
    void requestQuit(const QString& appId) override {
        ids << appId;
        ++quitRequests;
        if (quitsWhenAsked)
            running = 0;
    }
    void watchLaunches(const QString& appId, std::function<void()> callback) override {
        ids << appId;
        // A later watch replaces the earlier callback, whatever its id. It is stored before
        // `whenWatched` runs, so that hook can call `launch` and reach it.
        onLaunch = std::move(callback);
        if (whenWatched)
            whenWatched();
    }
    void launch() {
        // Counted before the callback, which therefore finds the new instance already running;
        // with no watch yet, only the count changes.
        ++running;
        if (onLaunch)
            onLaunch();
    }
};

} // namespace velquin::fakes
