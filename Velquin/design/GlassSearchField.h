#pragma once

#include <QWidget>

class QAbstractButton;
class QLineEdit;

namespace velquin {

/// A search field: a magnifier, a borderless text field, and a clear button that appears with
/// the first character.
class GlassSearchField : public QWidget {
    Q_OBJECT
public:
    explicit GlassSearchField(const QString& prompt, QWidget* parent = nullptr);

    QString text() const;
    QLineEdit* field() const { return field_; }
    QAbstractButton* clearButton() const { return clear_; }

signals:
    void textChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* field_;
    QAbstractButton* clear_;
};

} // namespace velquin
