#pragma once

// Answers the next modal alert with one of its buttons, reporting what it showed.

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>

namespace velquin::fakes {

struct ShownAlert {
    QString title;
    QString message;
    QStringList buttons;
    /// No alert came within the deadline.
    bool missed = false;
};

/// Clicks the button at `index` of the next alert, in the order the buttons were added. Gives up
/// (and sets `missed`) when none comes within `deadline` milliseconds.
inline void answerNextAlert(int index, ShownAlert* shown, int deadline = 10000) {
    auto* poll = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    QObject::connect(poll, &QObject::destroyed, [clock] { delete clock; });
    QObject::connect(poll, &QTimer::timeout, poll, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            if (clock->hasExpired(deadline)) {
                shown->missed = true;
                poll->deleteLater();
            }
            return;
        }
        poll->deleteLater();
        shown->title = box->text();
        shown->message = box->informativeText();
        QList<QAbstractButton*> buttons;
        for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
            if (box->buttonRole(button) != QMessageBox::InvalidRole)
                buttons << button;
        }
        for (QAbstractButton* button : buttons)
            shown->buttons << button->text();
        buttons.value(index)->click();
    });
    poll->start(20);
}

} // namespace velquin::fakes
