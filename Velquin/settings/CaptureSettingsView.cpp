#include "CaptureSettingsView.h"

#include "CaptureLanguages.h"
#include "design/Appearance.h"
#include "design/DesignLabel.h"
#include "design/GlassSearchField.h"
#include "design/GlassSurface.h"
#include "design/GlossySwitch.h"
#include "design/HintText.h"
#include "design/LanguageCheckRow.h"
#include "design/Palette.h"
#include "design/PreferenceGroup.h"
#include "design/PreferenceToggle.h"
#include "design/RowDivider.h"
#include "design/SlimScrollBar.h"
#include "design/Symbols.h"
#include "i18n/Localization.h"
#include "preferences/Settings.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace velquin {

namespace {

/// The list box's ground: a faint rounded rectangle.
class ListBox : public QScrollArea {
public:
    explicit ListBox(QWidget* parent) : QScrollArea(parent) {
        setFrameShape(QFrame::NoFrame);
        setFixedHeight(168);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The scroll area takes ownership of the bar it is given.
        setVerticalScrollBar(new SlimScrollBar(Qt::Vertical));
        // Without a fill of its own, the viewport leaves the page visible around the rounded
        // corners painted below.
        viewport()->setAutoFillBackground(false);
        setAutoFillBackground(false);
        connect(&Appearance::shared(), &Appearance::changed, this,
                [this] { viewport()->update(); });
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        {
            // A scroll area receives this event for its viewport, so the painter must open on the
            // viewport and not on the widget itself. The inner scope ends this painter before the
            // base class does its own painting.
            QPainter painter(viewport());
            painter.setRenderHint(QPainter::Antialiasing);
            painter.fillPath(roundedRect(QRectF(viewport()->rect()), 10),
                             Appearance::shared().primary(0.04));
        }
        QScrollArea::paintEvent(event);
    }
};

/// A small symbol in a colour.
class Symbol : public QWidget {
public:
    Symbol(QString name, QColor color, double size, QWidget* parent)
        : QWidget(parent), name_(std::move(name)), color_(std::move(color)), size_(size) {
        // Leaves two pixels around the symbol: a size of 11 makes a square of 15.
        setFixedSize(int(size + 4), int(size + 4));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        Symbols::paint(painter, name_, QRectF(rect()).center(), size_, color_);
    }

private:
    QString name_;
    QColor color_;
    double size_;
};

} // namespace

CaptureSettingsView::CaptureSettingsView(Settings& settings, QStringList available, QWidget* parent)
    : QWidget(parent), settings_(settings), available_(std::move(available)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    auto* languages =
        new PreferenceGroup(text("settings.capture.languages"), "translate", Palette::teal());
    auto* box = new QWidget(languages);
    auto* stack = new QVBoxLayout(box);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(8);
    search_ = new GlassSearchField(text("settings.capture.search"), box);
    stack->addWidget(search_);
    auto* listBox = new ListBox(box);
    // Made without a parent: setWidget() hands it to the scroll area, which then owns it.
    auto* inside = new QWidget;
    inside->setAutoFillBackground(false);
    list_ = new QVBoxLayout(inside);
    list_->setContentsMargins(4, 4, 4, 4);
    list_->setSpacing(1);
    // The stretch keeps a short list at the top. reload() inserts rows from index 0 upward, so it
    // stays behind them.
    list_->addStretch(1);
    listBox->setWidget(inside);
    // Repeated because QScrollArea::setWidget() turns the widget's background fill on.
    inside->setAutoFillBackground(false);
    stack->addWidget(listBox);
    // One row per offered language, made once; an update only orders and shows them.
    for (const QString& identifier : std::as_const(available_)) {
        // A repeated identifier would make a second row that the hash, with one entry per
        // identifier, could not hold.
        if (rows_.contains(identifier))
            continue;
        auto* row = new LanguageCheckRow(identifier, nameOf(identifier), inside);
        // The clicked signal is not emitted by setChecked(), so reload() can set the check marks
        // without writing the settings again. The new list starts from the stored languages and
        // not from the rows shown, so a search that hides some chosen rows does not drop them.
        connect(row, &QAbstractButton::clicked, this, [this, identifier](bool on) {
            settings_.setOcrLanguages(
                CaptureLanguages::toggled(settings_.ocrLanguages(), identifier, on));
        });
        rows_.insert(identifier, row);
        row->hide();
    }
    auto* countLine = new QWidget(box);
    auto* countRow = new QHBoxLayout(countLine);
    countRow->setContentsMargins(0, 0, 0, 0);
    countRow->setSpacing(6);
    countRow->addWidget(new Symbol("verified", Palette::teal(), 11, countLine));
    count_ = new DesignLabel(QString(), 11.5, QFont::Medium, DesignLabel::Tone::secondary);
    countRow->addWidget(count_, 1);
    stack->addWidget(countLine);
    languages->addIndented(box, 38);
    column->addWidget(languages);

    auto* recognition =
        new PreferenceGroup(text("settings.capture.recognition"), "manage_search", Palette::blue());
    correction_ = recognition->add(
        new PreferenceToggle(text("settings.capture.correction"), "abc", Palette::teal()));
    connect(correction_->toggle(), &QAbstractButton::clicked, this,
            [this](bool on) { settings_.setOcrLanguageCorrection(on); });
    recognition->add(
        new HintText(text("settings.capture.correction.hint"), "warning", Palette::orange(), 32));
    recognition->add(new RowDivider);
    recognition->add(new HintText(text("settings.capture.hint"), "info", Palette::blue(), 32));
    column->addWidget(recognition);

    connect(search_, &GlassSearchField::textChanged, this, &CaptureSettingsView::reload);
    connect(&settings_, &Settings::changed, this, &CaptureSettingsView::reload);
    // The signals report later changes only; this call orders the rows, which are all hidden until
    // now, and fills the counter and the switch.
    reload();
}

// Looks a name up once and keeps it for the life of the view. A search asks for the name of each
// listed language whenever the query changes, and the interface language stays the same during the
// run, so the names cannot go stale.
QString CaptureSettingsView::nameOf(const QString& identifier) {
    auto it = names_.find(identifier);
    if (it == names_.end())
        it = names_.insert(identifier,
                           CaptureLanguages::displayName(identifier, interfaceLanguage()));
    return *it;
}

QList<LanguageCheckRow*> CaptureSettingsView::visibleRows() const {
    QList<LanguageCheckRow*> rows;
    // The layout holds the display order, which the hash of rows does not have. The stretch has no
    // widget, so the cast gives null and it is skipped. isHidden() looks at the row's own state,
    // so the result is right even while the page is not on screen.
    for (int i = 0; i < list_->count(); ++i) {
        if (auto* row = qobject_cast<LanguageCheckRow*>(list_->itemAt(i)->widget());
            row && !row->isHidden())
            rows << row;
    }
    return rows;
}

QString CaptureSettingsView::countText() const {
    return count_->text();
}

void CaptureSettingsView::reload() {
    const QStringList selected = settings_.ocrLanguages();
    const QStringList visible = CaptureLanguages::visibleLanguages(
        selected, available_, search_->text(),
        [this](const QString& identifier) { return nameOf(identifier); });
    // The rows in their new order, the others hidden (at the end).
    for (LanguageCheckRow* row : std::as_const(rows_)) {
        // Taking a row out of the layout changes neither its parent nor its visibility; the last
        // loop must still hide the rows that are filtered out.
        list_->removeWidget(row);
        row->setChecked(selected.contains(row->identifier()));
    }
    for (qsizetype i = 0; i < visible.size(); ++i) {
        // The visible list draws only on available_, and each identifier there got a row in the
        // constructor, so the lookup finds one.
        LanguageCheckRow* row = rows_.value(visible[i]);
        list_->insertWidget(int(i), row);
        row->show();
    }
    for (auto it = rows_.cbegin(); it != rows_.cend(); ++it) {
        if (!visible.contains(it.key()))
            it.value()->hide();
    }
    // The label text is filled in first, then the number. It counts the stored choices, including
    // those hidden by the search or not offered by the recognizer: three chosen with one matching
    // row still shows 3.
    count_->setText(text("settings.capture.languages.countLine")
                        .arg(text("settings.capture.languages.count"))
                        .arg(selected.size()));
    correction_->toggle()->setChecked(settings_.ocrLanguageCorrection());
}

} // namespace velquin
