#pragma once

#include "PaintCache.h"

#include <QAbstractButton>
#include <QColor>
#include <QList>
#include <QVariant>
#include <QWidget>

namespace velquin {

class SpringAnimation;

/// A row of segments on a glass capsule, one of which is selected; the selected one sits on a
/// highlight in the tint's tone gradient that glides to the segment chosen next. Each segment is
/// a button of its own, reachable with Tab and the arrow keys and checked when selected. Where
/// the labels do not fit side by side, the segments stand one above the other.
class GlassSegmented : public QWidget {
    Q_OBJECT
public:
    struct Option {
        QVariant value;
        QString label;
        /// A symbol before the label, or none.
        QString icon;
    };

    GlassSegmented(QList<Option> options, QColor tint, QWidget* parent = nullptr);

    QVariant selection() const;
    /// Selects the option of `value` (none selected when no option has it), without animation.
    void setSelection(const QVariant& value);
    /// The segment buttons, in order.
    QList<QAbstractButton*> segments() const { return segments_; }
    /// Where the highlight is drawn now.
    QRectF highlightRect() const { return highlight_; }

    QSize sizeHint() const override;
    /// As narrow as the widest label, the segments stacked.
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    /// Whether the segments stand one above the other at the present width.
    bool isStacked() const { return stackedAt(width()); }

signals:
    /// The user chose an option (also when it was selected already).
    void chosen(const QVariant& value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRectF segmentRect(int index) const;
    double widestLabel() const;
    bool stackedAt(int width) const;
    void choose(int index);
    void placeHighlight(bool animated);
    void draw(QPainter& painter);

    QList<Option> options_;
    QList<QAbstractButton*> segments_;
    QColor tint_;
    int selected_ = -1;
    QRectF highlight_;
    SpringAnimation* spring_;
    PaintCache cache_;
};

} // namespace velquin
