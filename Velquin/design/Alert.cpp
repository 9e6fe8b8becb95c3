#include "design/Alert.h"

#include "AppInfo.h"

#include <QLabel>

namespace velquin::alert {

QMessageBox* make(const QString& text, const QString& informativeText, QMessageBox::Icon icon,
                  Qt::TextFormat format) {
    auto* box = new QMessageBox;
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowTitle(QString::fromLatin1(appInfo::name));
    // A title and a close button, nothing to maximize: where Qt draws the frame itself (Wayland
    // desktops that leave it to the client) it shows the buttons the flags allow.
    box->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    box->setIcon(icon);
    box->setTextFormat(format);
    box->setText(text);
    box->setInformativeText(informativeText);
    // The informative text has a label of its own, which guesses its format unless told.
    if (auto* informative = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
        informative->setTextFormat(format);
    return box;
}

void showInFront(QWidget* box) {
    box->show();
    box->raise();
    box->activateWindow();
}

} // namespace velquin::alert
