/*
 * Looks for the sibling application soon after the start and again after each of its launches, and
 * asks the user at most once whether to quit it. Both timers end in `check`, which passes a yes on
 * to `quitSibling`; that sends the request and counts instances again after a delay. `alerted_`
 * keeps the question single.
 */
#include "coexistence/Coexistence.h"

#include "design/Alert.h"
#include "design/Artwork.h"
#include "i18n/Localization.h"
#include "notifications/Notifier.h"
#include "platform/RunningApplications.h"

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace velquin {

Coexistence::Coexistence(RunningApplications& applications, Notifier& notifier, Ask ask,
                         Delays delays, QObject* parent)
    : QObject(parent), applications_(applications), notifier_(notifier), ask_(std::move(ask)),
      delays_(delays) {}

void Coexistence::start() {
    // A second call would register another launch watcher and schedule another first look.
    if (started_)
        return;
    started_ = true;
    QPointer<Coexistence> self(this);
    applications_.watchLaunches(QString::fromLatin1(siblingId), [self] {
        if (self)
            self->appLaunched();
    });
    QTimer::singleShot(delays_.atStart, this, &Coexistence::check);
}

void Coexistence::appLaunched() {
    QTimer::singleShot(delays_.afterLaunch, this, &Coexistence::check);
}

void Coexistence::check() {
    // A later launch can still lead to the warning while none was shown.
    if (!alerted_ && applications_.instances(QString::fromLatin1(siblingId)) > 0) {
        // Set before asking: the modal box of `showAlert` runs its own event loop, in which
        // another timer can reach `check` and would open a second box.
        alerted_ = true;
        QPointer<Coexistence> self(this);
        ask_([self](bool quit) {
            if (quit && self)
                self->quitSibling();
        });
    }
    emit looked();
}

void Coexistence::quitSibling() {
    const QString id = QString::fromLatin1(siblingId);
    applications_.requestQuit(id);
    // The quit is only a request, so its outcome is judged by counting again, 5000 ms later by
    // default.
    QTimer::singleShot(delays_.verification, this, [this, id] {
        const bool stillRunning = applications_.instances(id) > 0;
        if (stillRunning)
            notifier_.alert(text("coexist.failed.title"), text("coexist.failed.message"));
        emit verified(stillRunning);
    });
}

void Coexistence::showAlert(std::function<void(bool quit)> answer) {
    QMessageBox* box = alert::make(text("coexist.title"), text("coexist.message"));
    box->setIconPixmap(appIcon().pixmap(64, 64));
    QPushButton* quit = box->addButton(text("coexist.quit"), QMessageBox::AcceptRole);
    QPushButton* keep = box->addButton(text("coexist.continue"), QMessageBox::RejectRole);
    box->setDefaultButton(quit);
    // Escape counts as `keep`, so dismissing the box answers false.
    box->setEscapeButton(keep);
    alert::showInFront(box);
    box->exec();
    answer(box->clickedButton() == quit);
}

} // namespace velquin
