/*
 * Stacks the title over a note in a column that takes the spare width, with the key caps after it.
 * The note label exists from the start but stays hidden until setNote() gives it text.
 */
#include "design/ShortcutRow.h"

#include "design/DesignLabel.h"
#include "design/KeyCap.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velquin {

ShortcutRow::ShortcutRow(const QString& title, const QString& icon, const QColor& color,
                         const QStringList& keys, QWidget* parent)
    : ChipRow(icon, color, 22, 10, parent) {
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    texts->addWidget(new DesignLabel(title, 13, QFont::Medium));
    note_ = new DesignLabel(QString(), 11.5, QFont::Normal, DesignLabel::Tone::secondary);
    note_->setWordWrap(true);
    note_->hide();
    texts->addWidget(note_);
    row()->addLayout(texts, 1);
    row()->addSpacing(12);
    row()->addWidget(new KeyCap(keys, 4, this));
}

void ShortcutRow::setNote(const QString& note) {
    note_->setText(note);
    // A hidden label takes no room in the layout, so a row without a note keeps only its title's
    // height.
    note_->setVisible(!note.isEmpty());
}

QString ShortcutRow::note() const {
    return note_->text();
}

} // namespace velquin
