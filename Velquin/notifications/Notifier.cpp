#include "notifications/Notifier.h"

#include "design/Alert.h"
#include "i18n/Localization.h"
#include "platform/NotificationCenter.h"

#include <QMessageBox>
#include <QPushButton>

namespace velquin {

Notifier::Notifier(NotificationCenter& center, QObject* parent) : QObject(parent), center_(center) {
    connect(&center_, &NotificationCenter::authorizationChanged, this, &Notifier::setAuthorized);
}

void Notifier::post(const QString& title, const QString& body) {
    if (!authorized_)
        return;
    center_.deliver(title, body);
}

void Notifier::post(const QString& title, const QString& body, std::function<void()> onActivated) {
    if (!authorized_)
        return;
    center_.deliver(title, body, std::move(onActivated));
}

void Notifier::setAuthorized(bool granted) {
    if (granted == authorized_)
        return;
    authorized_ = granted;
    emit authorizationChanged(granted);
}

void Notifier::alert(const QString& title, const QString& message,
                     std::function<void()> onOpenSettings) {
    // Always later, even on the main thread: the caller finishes what it was doing first.
    QMetaObject::invokeMethod(
        this,
        [this, title, message, action = std::move(onOpenSettings)] {
            showAlert(title, message, action);
        },
        Qt::QueuedConnection);
}

void Notifier::showAlert(const QString& title, const QString& message,
                         const std::function<void()>& onOpenSettings) {
    QMessageBox* box = alert::make(title, message, QMessageBox::Warning);
    QPushButton* openSettings = nullptr;
    if (onOpenSettings) {
        openSettings = box->addButton(text("alert.openSettings"), QMessageBox::AcceptRole);
        QPushButton* cancel = box->addButton(text("alert.cancel"), QMessageBox::RejectRole);
        box->setDefaultButton(openSettings);
        box->setEscapeButton(cancel);
    } else {
        QPushButton* ok = box->addButton(text("alert.ok"), QMessageBox::AcceptRole);
        box->setDefaultButton(ok);
        box->setEscapeButton(ok);
    }
    // In front of whatever application is active.
    alert::showInFront(box);
    box->exec();
    // The box goes once the event loop is back: its answer can still be read.
    if (openSettings && box->clickedButton() == openSettings)
        onOpenSettings();
}

} // namespace velquin
