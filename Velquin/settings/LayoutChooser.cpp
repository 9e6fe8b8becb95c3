/*
 * Lets the user search a list of keyboard layouts and pick one. LayoutListModel holds the sorted
 * rows, LayoutFilter hides those that don't match the search, and LayoutRowDelegate draws the
 * rest. LayoutChooser joins them in a dialog where the view's selection is the single record of
 * what is marked. The button, Enter and activation of a row all end in accept(), which emits
 * chosen() and closes the dialog. View indexes belong to the filter and must be mapped before they
 * are used as rows of the model.
 */
#include "settings/LayoutChooser.h"

#include "design/Appearance.h"
#include "design/AuroraBackground.h"
#include "design/DesignLabel.h"
#include "design/FocusRing.h"
#include "design/GlassSearchField.h"
#include "design/GlassSurface.h"
#include "design/GlossyButton.h"
#include "design/Palette.h"
#include "design/SlimScrollBar.h"
#include "design/Symbols.h"
#include "design/WindowPlacement.h"
#include "i18n/LayoutNames.h"
#include "i18n/Localization.h"
#include "xkb/XkbLayoutRegistry.h"

#include <QCollator>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <cmath>

namespace velquin {

namespace {

// Shared by the delegate's size hint and the list's minimum height, which is six rows: 6 × 30 =
// 180 pixels.
constexpr double rowHeight = 30;

QFont nameFont(bool marked) {
    return uiFont(12.5, marked ? QFont::DemiBold : QFont::Normal);
}

/// A row: the layout's name, its XKB name after it in the secondary tone; the marked row on a
/// tinted ground with a check.
class LayoutRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Measures the name in its heavier, marked font, so marking a row doesn't make it need more
    // width. A name of 100 and a code of 20 give 10 + 100 + 12 + 20 + 28 = 170: left margin, name,
    // gap, code, and room for the check.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
        const QFontMetricsF name(nameFont(true));
        const QFontMetricsF code(uiFont(11));
        const double width =
            10 + name.horizontalAdvance(index.data().toString()) + 12 +
            code.horizontalAdvance(index.data(LayoutListModel::codeRole).toString()) + 28;
        return QSize(int(std::ceil(width)), int(rowHeight));
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const Appearance& appearance = Appearance::shared();
        const QRectF area = QRectF(option.rect).adjusted(2, 1, -2, -1);
        const bool marked = option.state & QStyle::State_Selected;
        // The mark takes precedence over hovering. QColor::lighter() darkens for factors below
        // 100, so the ground is a darker blue in the dark appearance and plain blue in the light
        // one.
        if (marked)
            painter->fillPath(roundedRect(area, 7),
                              Palette::blue().lighter(appearance.isDark() ? 80 : 100));
        else if (option.state & QStyle::State_MouseOver)
            painter->fillPath(roundedRect(area, 7), appearance.primary(0.05));
        // The ring goes on the current row alone. The cast gives null when the option carries no
        // list view, and the ring is then left out.
        const auto* view = qobject_cast<const QListView*>(option.widget);
        if (view && view->currentIndex() == index)
            FocusRing::paint(*painter, view, area, 7);
        // White on the blue ground reads at 4.5:1; elsewhere the window's own text colours.
        const QColor text = marked ? QColor(Qt::white) : appearance.primary();
        const QColor second = marked ? QColor(255, 255, 255, 225) : appearance.secondary();
        const QString code = index.data(LayoutListModel::codeRole).toString();
        const QFontMetricsF codeMetrics(uiFont(11));
        // Includes the gap of 12 before the code; a row without a code reserves neither.
        const double codeWidth = code.isEmpty() ? 0 : codeMetrics.horizontalAdvance(code) + 12;
        // The 38 is the left margin of 10 plus 28 kept at the right for the check. In an area 416
        // wide with a code of 30, codeWidth is 42 and the name gets 336, from 10 to 346. The code
        // then runs from 358 to 388, and the check is centred at 402.
        const QRectF nameArea(area.left() + 10, area.top(), area.width() - 38 - codeWidth,
                              area.height());
        painter->setFont(nameFont(marked));
        painter->setPen(text);
        painter->drawText(
            nameArea, Qt::AlignVCenter | Qt::AlignLeft,
            QFontMetricsF(nameFont(marked))
                .elidedText(index.data().toString(), Qt::ElideRight, nameArea.width()));
        if (!code.isEmpty()) {
            painter->setFont(uiFont(11));
            painter->setPen(second);
            painter->drawText(QRectF(area.right() - 28 - codeWidth + 12, area.top(), codeWidth - 12,
                                     area.height()),
                              Qt::AlignVCenter | Qt::AlignRight, code);
        }
        if (marked)
            Symbols::paint(*painter, QStringLiteral("check"),
                           QPointF(area.right() - 14, area.center().y()), 15, text);
        painter->restore();
    }
};

} // namespace

// Fills the rows once; nothing changes them afterwards. This computer's row is added before the
// sorted layouts, so it stays first whatever its name. Its empty layout name is what rowOf() and
// layoutAt() recognize it by.
LayoutListModel::LayoutListModel(const XkbLayoutRegistry& registry, const QString& language,
                                 bool withThisComputers, QObject* parent)
    : QAbstractListModel(parent) {
    if (withThisComputers)
        rows_.append({XkbLayoutName(), text("settings.typing.layout.thisComputer"), QString()});
    QList<Row> layouts;
    for (const XkbLayoutRegistry::Entry& entry : registry.entries()) {
        // A placeholder for a layout of the user's own making: no guest has it.
        if (entry.name.layout == QLatin1String("custom"))
            continue;
        layouts.append(
            {entry.name, registry.displayName(entry.name, language), entry.name.toString()});
    }
    // Compares by the rules of the interface language, where plain string order would go by
    // character codes. The sort is stable, so names that compare equal keep the registry's order.
    QCollator collator{QLocale(language)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(layouts.begin(), layouts.end(), [&collator](const Row& a, const Row& b) {
        return collator.compare(a.name, b.name) < 0;
    });
    rows_.append(layouts);
}

// A flat list: rows have no children, so a valid parent has none to count.
int LayoutListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant LayoutListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const Row& row = rows_[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return row.name;
    // Read out as one text, such as "French (fr)"; this computer's row has no code and gives its
    // name alone.
    case Qt::AccessibleTextRole:
        return row.code.isEmpty() ? row.name : QStringLiteral("%1 (%2)").arg(row.name, row.code);
    case codeRole:
        return row.code;
    case layoutRole:
        return row.layout.toString();
    default:
        return {};
    }
}

// No layout is looked up as the empty name, which finds this computer's row. If that row wasn't
// offered, no row matches and the result is -1.
int LayoutListModel::rowOf(const std::optional<XkbLayoutName>& layout) const {
    const XkbLayoutName wanted = layout.value_or(XkbLayoutName());
    for (qsizetype i = 0; i < rows_.size(); ++i)
        if (rows_[i].layout == wanted)
            return int(i);
    return -1;
}

// None stands both for a row out of range and for this computer's layout. A caller that must tell
// them apart has to check the row first, as marked() does through the selection.
std::optional<XkbLayoutName> LayoutListModel::layoutAt(int row) const {
    if (row < 0 || row >= rows_.size() || rows_[row].layout.layout.isEmpty())
        return std::nullopt;
    return rows_[row].layout;
}

// Decomposition splits an accented letter into its base and a combining mark, and the marks are
// dropped: "É" becomes "E" plus an accent, then "e". Letters with no such decomposition, like "ø",
// keep their form.
QString LayoutFilter::folded(const QString& text) {
    QString plain;
    for (const QChar c : text.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            plain += c;
    return plain.toCaseFolded();
}

// The words are folded once here, and filterAcceptsRow() folds the row's text the same way; the
// two must agree for a match. An empty or blank search leaves no words, and every row then passes.
void LayoutFilter::setSearch(const QString& search) {
    words_ = folded(search).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    invalidateFilter();
}

bool LayoutFilter::filterAcceptsRow(int row, const QModelIndex& parent) const {
    const QModelIndex index = sourceModel()->index(row, 0, parent);
    // Each word must occur somewhere in the name or the code, in any order: "fr be" finds "Belgian
    // French" with the code "be". The joining space keeps a word from matching across the end of
    // the name and the start of the code, since no word contains a space.
    const QString haystack = folded(index.data().toString() + QLatin1Char(' ') +
                                    index.data(LayoutListModel::codeRole).toString());
    return std::all_of(words_.cbegin(), words_.cend(),
                       [&](const QString& word) { return haystack.contains(word); });
}

LayoutChooser::LayoutChooser(const QString& title, const QString& prompt, bool withThisComputers,
                             const std::optional<XkbLayoutName>& current, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(title);
    setModal(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 20, 18);
    column->setSpacing(10);
    auto* heading = new DesignLabel(prompt, 13, QFont::DemiBold);
    heading->setWordWrap(true);
    column->addWidget(heading);

    search_ = new GlassSearchField(text("settings.typing.layout.search"), this);
    column->addWidget(search_);

    model_ =
        new LayoutListModel(LayoutNames::registry(), interfaceLanguage(), withThisComputers, this);
    filter_ = new LayoutFilter(this);
    filter_->setSourceModel(model_);
    list_ = new QListView(this);
    list_->setModel(filter_);
    list_->setItemDelegate(new LayoutRowDelegate(list_));
    list_->setFrameShape(QFrame::NoFrame);
    // The view may take one row's size for all of them instead of measuring each; the delegate
    // gives every row the same height.
    list_->setUniformItemSizes(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setVerticalScrollBar(new SlimScrollBar(Qt::Vertical));
    list_->setMouseTracking(true);
    // Neither the list nor its viewport fills its ground, so the backdrop drawn in paintEvent()
    // shows behind the rows.
    list_->viewport()->setAutoFillBackground(false);
    list_->setAutoFillBackground(false);
    list_->setAccessibleName(title);
    list_->setMinimumHeight(int(rowHeight * 6));
    column->addWidget(list_, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch(1);
    auto* cancel = new GlossyButton(text("alert.cancel"), Palette::slate(), 30, 12.5, this);
    choose_ =
        new GlossyButton(text("settings.typing.layout.choose"), Palette::blue(), 30, 12.5, this);
    choose_->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(choose_);
    column->addLayout(buttons);

    connect(cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(choose_, &QAbstractButton::clicked, this, &LayoutChooser::accept);
    // Activating a row goes through the same accept() as the button, which reads the selection and
    // not the index the signal carries.
    connect(list_, &QAbstractItemView::activated, this, &LayoutChooser::accept);
    // The filter is updated first, so that a row marked here is one the new search still shows.
    connect(search_, &GlassSearchField::textChanged, this, [this](const QString& search) {
        filter_->setSearch(search);
        markFirstIfNone();
    });
    // Connected after setModel(), which gives the view a new selection model. has_value() asks
    // whether a row is marked at all, so this computer's row enables the button too.
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { choose_->setEnabled(marked().has_value()); });
    connect(&Appearance::shared(), &Appearance::changed, this, qOverload<>(&QWidget::update));
    search_->field()->installEventFilter(this);

    // Nothing has been searched yet, so the filter passes every row and the mapping finds the
    // current one. A layout that isn't in the list gives -1 and leaves nothing marked.
    if (const int row = model_->rowOf(current); row >= 0) {
        const QModelIndex index = filter_->mapFromSource(model_->index(row));
        list_->setCurrentIndex(index);
        list_->scrollTo(index, QAbstractItemView::PositionAtCenter);
    }
    // With nothing marked at first, no selection change has been signalled, so the button's state
    // has to be set once here.
    choose_->setEnabled(marked().has_value());
    search_->field()->setFocus();
    windowPlacement::placeAtPointer(this, QSize(460, 520), QSize(320, 360));
}

// Two levels of none: the outer one means no row is marked, the inner one that this computer's
// layout is. layoutAt()'s result is wrapped on return, so the outer level holds a value even when
// the layout is none.
std::optional<std::optional<XkbLayoutName>> LayoutChooser::marked() const {
    const QModelIndexList selected = list_->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return std::nullopt;
    return model_->layoutAt(filter_->mapToSource(selected.first()).row());
}

// Keeps a mark that survived the search. When no row matches there is nothing to mark, and Enter
// does nothing.
void LayoutChooser::markFirstIfNone() {
    if (!list_->selectionModel()->selectedIndexes().isEmpty() || filter_->rowCount() == 0)
        return;
    list_->setCurrentIndex(filter_->index(0, 0));
}

// Checks the mark itself, because Enter in the search field arrives here without passing through
// the button and its disabled state. chosen() is emitted before the dialog closes, so directly
// connected receivers run ahead of accepted() and finished().
void LayoutChooser::accept() {
    const auto layout = marked();
    if (!layout)
        return;
    emit chosen(*layout);
    QDialog::accept();
}

bool LayoutChooser::eventFilter(QObject* watched, QEvent* event) {
    // The arrows move through the list while the search field keeps the keyboard.
    if (watched == search_->field() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up ||
            key->key() == Qt::Key_PageDown || key->key() == Qt::Key_PageUp) {
            // Handed to the list without moving the focus, then withheld from the field. Other
            // keys, such as Left, Right and Home, stay with the field for editing.
            QCoreApplication::sendEvent(list_, event);
            return true;
        }
        // Consumed even when nothing is marked, so the key doesn't travel on to the dialog's
        // default button and choose a second time.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void LayoutChooser::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    AuroraBackground::paint(painter, QRectF(rect()), Appearance::shared().isDark());
}

} // namespace velquin
