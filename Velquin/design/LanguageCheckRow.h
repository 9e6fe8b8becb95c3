#pragma once

#include <QAbstractButton>

namespace velquin {

class SpringAnimation;

/// A language of the recognition list: a check box (a teal check chip when checked) and its name;
/// the whole row is the click target. A check box for the keyboard and assistive technologies.
class LanguageCheckRow : public QAbstractButton {
    Q_OBJECT
public:
    LanguageCheckRow(QString identifier, const QString& name, QWidget* parent = nullptr);

    QString identifier() const { return identifier_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void checkStateSet() override;
    void nextCheckState() override;

private:
    QString identifier_;
    bool hovering_ = false;
    double checkScale_ = 0;
    SpringAnimation* spring_;
};

} // namespace velquin
