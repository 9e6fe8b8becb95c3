/*
 * Builds a warning that ends with the address, gives it a copy and an OK button, shows it and
 * returns the box.
 */
#include "app/UnopenedAddress.h"

#include "design/Alert.h"
#include "i18n/Localization.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>

namespace velquin {

QMessageBox* tellUnopenedAddress(const QUrl& url) {
    const QString address = url.toDisplayString();
    QMessageBox* box =
        alert::make(text("alert.linkNotOpened.title"),
                    text("alert.linkNotOpened.message") + "\n\n" + address, QMessageBox::Warning);
    QPushButton* copy = box->addButton(text("alert.copyAddress"), QMessageBox::ActionRole);
    box->addButton(text("alert.ok"), QMessageBox::AcceptRole);
    // The lambda keeps its own copy of the address because a click can come after `url` is gone.
    QObject::connect(copy, &QPushButton::clicked, box,
                     [address] { QGuiApplication::clipboard()->setText(address); });
    alert::showInFront(box);
    return box;
}

} // namespace velquin
