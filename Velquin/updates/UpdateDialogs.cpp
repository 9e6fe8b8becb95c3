/*
 * Builds the windows for a check the user asked for. showChecking drops what was open and puts up
 * a progress window whose cancellation runs the caller's callback; showResult takes that window
 * down and, unless the check was cancelled, replaces it with a message box for the outcome. Both
 * windows are held through QPointer, so a pointer turns null by itself once its window is deleted.
 */
#include "UpdateDialogs.h"

#include "AppInfo.h"
#include "design/Alert.h"
#include "i18n/Localization.h"
#include "platform/UrlOpener.h"

#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>

namespace velquin {

UpdateDialogs::UpdateDialogs(UrlOpener& opener, QObject* parent)
    : QObject(parent), opener_(opener) {}

UpdateDialogs::~UpdateDialogs() {
    closeAll();
}

QWidget* UpdateDialogs::current() const {
    if (result_)
        return result_;
    return checking_;
}

void UpdateDialogs::closeAll() {
    if (checking_) {
        checking_->disconnect(this);
        checking_->deleteLater();
    }
    if (result_)
        result_->deleteLater();
}

void UpdateDialogs::showChecking(std::function<void()> onCancel) {
    closeAll();
    // The range 0 to 0 gives a busy bar, since the length of a check is not known beforehand.
    auto* dialog = new QProgressDialog(text("updates.checking"), text("updates.cancel"), 0, 0);
    dialog->setWindowTitle(QString::fromLatin1(appInfo::name));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setMinimumDuration(0);
    connect(dialog, &QProgressDialog::canceled, this, [onCancel = std::move(onCancel)] {
        if (onCancel)
            onCancel();
    });
    checking_ = dialog;
    dialog->show();
    dialog->raise();
}

void UpdateDialogs::showResult(const UpdateChecker::Result& result) {
    if (checking_) {
        // Closing a QProgressDialog emits canceled, which would run onCancel for a check that has
        // already ended, so the connection is cut first. WA_DeleteOnClose then frees the window.
        checking_->disconnect(this);
        checking_->close();
    }
    if (result.kind == UpdateChecker::Result::Kind::cancelled)
        return;
    if (result_)
        result_->deleteLater();
    // The version, the notes and the reason come from the feed or its server: alerts show them
    // as plain text, never as formatting or links.
    const QString installed = QString::fromLatin1(appInfo::version);
    QMessageBox* box = nullptr;
    switch (result.kind) {
    case UpdateChecker::Result::Kind::newer: {
        box =
            alert::make(text("updates.available.title").arg(result.release.version),
                        text("updates.available.message").arg(installed), QMessageBox::Information);
        if (!result.release.notes.isEmpty())
            box->setDetailedText(result.release.notes);
        QPushButton* open = box->addButton(text("updates.available.open"), QMessageBox::AcceptRole);
        box->addButton(text("alert.ok"), QMessageBox::RejectRole);
        box->setDefaultButton(open);
        // Copied, because result is only a reference and the click comes after this method has
        // returned.
        const QUrl page = result.release.url;
        connect(open, &QPushButton::clicked, this, [this, page] {
            if (page.isValid())
                opener_.open(page);
        });
        // Without a valid page the button stays visible but cannot be pressed; the other one still
        // closes the box.
        open->setEnabled(page.isValid());
        break;
    }
    case UpdateChecker::Result::Kind::upToDate:
        box =
            alert::make(text("updates.upToDate.title"),
                        text("updates.upToDate.message").arg(installed), QMessageBox::Information);
        box->addButton(text("alert.ok"), QMessageBox::AcceptRole);
        break;
    // Only failed gets here, as cancelled has returned above.
    default:
        box = alert::make(text("updates.failed.title"), result.reason, QMessageBox::Warning);
        box->addButton(text("alert.ok"), QMessageBox::AcceptRole);
        break;
    }
    // Not modal: the rest of Velquin stays usable while it is open.
    result_ = box;
    alert::showInFront(box);
}

} // namespace velquin
