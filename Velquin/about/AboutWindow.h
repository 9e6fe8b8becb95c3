#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace velquin {

class AboutView;
class UrlOpener;

/// Opens the About window, one at a time: a second request brings the open one to the front; a
/// request after it was closed builds a new one, whose entrance plays again.
class AboutWindow : public QObject {
    Q_OBJECT
public:
    explicit AboutWindow(UrlOpener& opener, QObject* parent = nullptr);
    ~AboutWindow() override;

    void show();
    /// The open window, or none.
    QWidget* window() const { return window_; }
    AboutView* view() const;

signals:
    /// Ctrl+Q in the window: quit Velquin.
    void quitRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    UrlOpener& opener_;
    QPointer<QWidget> window_;
};

} // namespace velquin
