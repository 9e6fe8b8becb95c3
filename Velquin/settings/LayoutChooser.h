#pragma once

#include "xkb/XkbLayoutName.h"

#include <QAbstractListModel>
#include <QDialog>
#include <QSortFilterProxyModel>
#include <optional>

class QListView;

namespace velquin {

class GlassSearchField;
class GlossyButton;
class XkbLayoutRegistry;

/// The keyboard layouts to choose from, by their names in the interface language, in the
/// interface language's alphabetical order; first, where offered, this computer's own.
class LayoutListModel : public QAbstractListModel {
    Q_OBJECT
public:
    /// The layout of a row; none for this computer's.
    static constexpr int layoutRole = Qt::UserRole + 1;
    /// The XKB name shown beside the layout's ("fr", "de(nodeadkeys)").
    static constexpr int codeRole = Qt::UserRole + 2;

    LayoutListModel(const XkbLayoutRegistry& registry, const QString& language,
                    bool withThisComputers, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    /// The row of `layout` (none: this computer's), or -1.
    int rowOf(const std::optional<XkbLayoutName>& layout) const;
    std::optional<XkbLayoutName> layoutAt(int row) const;

private:
    struct Row {
        /// Empty for this computer's layout.
        XkbLayoutName layout;
        QString name;
        QString code;
    };
    QList<Row> rows_;
};

/// The rows whose name or XKB name holds the searched words, letter case and accents aside.
class LayoutFilter : public QSortFilterProxyModel {
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void setSearch(const QString& search);
    /// A text as it is compared: lower case, without accents.
    static QString folded(const QString& text);

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override;

private:
    QStringList words_;
};

/// A window to choose a keyboard layout in: a search field over the list of layouts, and Choose
/// or Cancel. Enter in the field or a double click chooses the layout marked; Escape cancels.
class LayoutChooser : public QDialog {
    Q_OBJECT
public:
    /// `title` says what the layout is for; `current` is marked at first.
    LayoutChooser(const QString& title, const QString& prompt, bool withThisComputers,
                  const std::optional<XkbLayoutName>& current, QWidget* parent = nullptr);

    GlassSearchField* search() const { return search_; }
    QListView* list() const { return list_; }
    GlossyButton* chooseButton() const { return choose_; }
    /// The layout marked now; none for this computer's, or nothing marked.
    std::optional<std::optional<XkbLayoutName>> marked() const;

signals:
    /// The user chose `layout` (none: this computer's).
    void chosen(const std::optional<XkbLayoutName>& layout);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void accept() override;
    void markFirstIfNone();

    LayoutListModel* model_;
    LayoutFilter* filter_;
    GlassSearchField* search_;
    QListView* list_;
    GlossyButton* choose_;
};

} // namespace velquin
