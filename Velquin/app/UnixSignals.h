#pragma once

#include <QObject>

class QSocketNotifier;

namespace velquin {

/// Turns SIGTERM, SIGINT and SIGHUP into an orderly quit of the event loop, so that Velquin
/// leaves the desktop as it found it (grabs released, keyboard mapping restored).
class UnixSignals : public QObject {
    Q_OBJECT
public:
    explicit UnixSignals(QObject* parent = nullptr);
    ~UnixSignals() override;

signals:
    void terminationRequested();

private:
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace velquin
