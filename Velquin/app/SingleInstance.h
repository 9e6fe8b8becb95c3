#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QSet>
#include <QVariantList>
#include <QVariantMap>
#include <functional>

namespace velquin {

/// One Velquin per session: the first instance owns the application id on the session bus and
/// serves org.freedesktop.Application; a later launch hands its request to it and leaves.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    /// Set by a relaunch: the new instance waits for the old one to leave instead of handing over.
    static constexpr const char* awaitPreviousVariable = "VELQUIN_AWAIT_PREVIOUS";

    enum class Role {
        primary,    ///< this process owns the name and serves requests
        secondary,  ///< another instance runs: forward the request to it
        standalone, ///< no session bus: nothing to coordinate with
    };

    SingleInstance(QDBusConnection bus, QString appId, QObject* parent = nullptr);
    ~SingleInstance() override;

    /// Whether an action takes the parameters it was given.
    using ParameterCheck =
        std::function<bool(const QString& action, const QStringList& parameters)>;
    /// Names the actions that ActivateAction accepts, and, where given, checks their parameters
    /// before anything runs: a caller whose request is not taken gets an error, never a success
    /// for a request that is then ignored.
    void setActions(const QStringList& actions, ParameterCheck takes = {});

    /// Takes the name, or finds it taken. With `awaitPrevious` it queues for the name and waits up
    /// to `timeoutMs` for the running instance to leave.
    Role claim(bool awaitPrevious = false, int timeoutMs = 10000);

    QString objectPath() const;

    enum class HandOver {
        nobodyRuns, ///< no instance (or no session bus): start normally
        handedOver, ///< the running instance took the request
        noAnswer,   ///< an instance owns the name but did not take the request
    };
    /// What a second launch does before it sets anything else up: if an instance already owns
    /// `appId`, asks it to activate (empty action) or to run `action` with `parameters`, blocking
    /// up to `timeoutMs` (a Velquin busy on a loaded machine may take seconds to answer, and a
    /// request it answers late is run all the same). Needs no QCoreApplication, so a launch that
    /// only hands over costs little.
    static HandOver handOver(const QString& appId, const QString& action,
                             const QStringList& parameters = {}, int timeoutMs = 20000);

signals:
    /// A plain launch of Velquin while this instance runs.
    void activateRequested();
    /// An action, with the texts given with it (another program may give anything).
    void actionRequested(const QString& action, const QStringList& parameters);

private:
    friend class ApplicationAdaptor;
    QDBusConnection& bus() { return bus_; }
    void handleActivate();
    /// The D-Bus error name for a request refused, or empty once it was taken.
    QString handleAction(const QString& action, const QStringList& parameters);

    QDBusConnection bus_;
    QString appId_;
    QSet<QString> actions_;
    ParameterCheck takes_;
    bool registered_ = false;
};

/// org.freedesktop.Application, served on the instance's object path.
class ApplicationAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")
public:
    explicit ApplicationAdaptor(SingleInstance* instance);

public slots:
    void Activate(const QVariantMap& platformData);
    void Open(const QStringList& uris, const QVariantMap& platformData);
    void ActivateAction(const QString& actionName, const QVariantList& parameter,
                        const QVariantMap& platformData, const QDBusMessage& message);

private:
    SingleInstance* instance_;
};

} // namespace velquin
