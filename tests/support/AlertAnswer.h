#pragma once

// Answers the next modal alert with one of its buttons, reporting what it showed.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace velquin::fakes {

struct ShownAlert {
    QString title;
    QString message;
    QStringList buttons;
};

/// Clicks the button at `index` of the next alert, in the order the buttons were added.
inline void answerNextAlert(int index, ShownAlert* shown) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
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
