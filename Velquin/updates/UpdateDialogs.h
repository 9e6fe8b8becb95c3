#pragma once

#include "UpdateChecker.h"

#include <QObject>
#include <QPointer>
#include <functional>

class QMessageBox;
class QProgressDialog;

namespace velquin {

class UrlOpener;

/// The small windows of a check the user asked for: one while it runs (with Cancel), then one
/// with what it found: a newer version with its notes and a button to its page, "up to date", or
/// why the check failed.
class UpdateDialogs : public QObject {
    Q_OBJECT
public:
    explicit UpdateDialogs(UrlOpener& opener, QObject* parent = nullptr);
    ~UpdateDialogs() override;

    void showChecking(std::function<void()> onCancel);
    void showResult(const UpdateChecker::Result& result);

    /// The window shown now, or none.
    QWidget* current() const;

private:
    void closeAll();

    UrlOpener& opener_;
    QPointer<QProgressDialog> checking_;
    QPointer<QMessageBox> result_;
};

} // namespace velquin
