#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace velquin {

class NotificationCenter;

/// Tells the user how a command ended: a notification for what needs no answer (only when the
/// desktop shows notifications), an alert for what the user must act on (always).
class Notifier : public QObject {
    Q_OBJECT
public:
    explicit Notifier(NotificationCenter& center, QObject* parent = nullptr);

    /// Posts one notification, or nothing while notifications are not authorized.
    void post(const QString& title, const QString& body);
    /// The same; clicking it runs `onActivated`.
    void post(const QString& title, const QString& body, std::function<void()> onActivated);
    void setAuthorized(bool granted);
    bool authorized() const { return authorized_; }

    /// Shows a modal warning later on the main thread and returns at once. With `onOpenSettings`
    /// the alert offers "open settings" and "cancel" and runs the action for the first only;
    /// without it, a single "OK".
    void alert(const QString& title, const QString& message,
               std::function<void()> onOpenSettings = {});

signals:
    /// When notifications start or stop being shown.
    void authorizationChanged(bool authorized);

private:
    void showAlert(const QString& title, const QString& message,
                   const std::function<void()>& onOpenSettings);

    NotificationCenter& center_;
    bool authorized_ = false;
};

} // namespace velquin
