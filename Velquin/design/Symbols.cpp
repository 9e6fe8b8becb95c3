/*
 * Turns icon names into glyphs of an icon font and paints them centred on a point. paint() looks
 * the name up in a static table, sizes the font and places the glyph by its measured ink. The
 * table and the font family are set up on first use and kept for the process, while the screen's
 * resolution is read on each call. uiFont() shares that conversion from pixels to points for
 * ordinary text.
 */
#include "Symbols.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QScreen>

namespace velquin {

namespace {

// The Material Icons glyphs the interface draws, by their names in the icon font.
const QHash<QString, char16_t>& table() {
    static const QHash<QString, char16_t> glyphs{
        {QStringLiteral("abc"), 0xEB94},
        {QStringLiteral("add_circle"), 0xE147},
        {QStringLiteral("arrow_circle_down"), 0xF181},
        {QStringLiteral("bolt"), 0xEA0B},
        {QStringLiteral("call_to_action"), 0xE06C},
        {QStringLiteral("cancel"), 0xE5C9},
        {QStringLiteral("check"), 0xE5CA},
        {QStringLiteral("content_paste"), 0xE14F},
        {QStringLiteral("delete"), 0xE872},
        {QStringLiteral("description"), 0xE873},
        {QStringLiteral("directions_run"), 0xE566},
        {QStringLiteral("directions_walk"), 0xE536},
        {QStringLiteral("document_scanner"), 0xE5FA},
        {QStringLiteral("elderly"), 0xF21A},
        {QStringLiteral("exit_to_app"), 0xE879},
        {QStringLiteral("front_hand"), 0xE769},
        {QStringLiteral("highlight_alt"), 0xEF52},
        {QStringLiteral("history"), 0xE889},
        {QStringLiteral("info"), 0xE88E},
        {QStringLiteral("keyboard"), 0xE312},
        {QStringLiteral("keyboard_command_key"), 0xEAE7},
        {QStringLiteral("language"), 0xE894},
        {QStringLiteral("lock"), 0xE897},
        {QStringLiteral("manage_search"), 0xF02F},
        {QStringLiteral("north_east"), 0xF1E1},
        {QStringLiteral("power_settings_new"), 0xE8AC},
        {QStringLiteral("restart_alt"), 0xF053},
        {QStringLiteral("search"), 0xE8B6},
        {QStringLiteral("security"), 0xE32A},
        {QStringLiteral("settings"), 0xE8B8},
        {QStringLiteral("speed"), 0xE9E4},
        {QStringLiteral("sync"), 0xE627},
        {QStringLiteral("timer"), 0xE425},
        {QStringLiteral("translate"), 0xE8E2},
        {QStringLiteral("unfold_more"), 0xE5D7},
        {QStringLiteral("update"), 0xE923},
        {QStringLiteral("verified"), 0xEF76},
        {QStringLiteral("warning"), 0xE002},
    };
    return glyphs;
}

// The lambda runs once, on the first call, so the font is registered a single time. That call
// needs a running QGuiApplication.
QString family() {
    static const QString name = [] {
        const int id = QFontDatabase::addApplicationFont(
            QStringLiteral(":/velquin/fonts/MaterialIcons-Regular.ttf"));
        // Registration returns -1 on failure; the name used then matches an installed font of that
        // family, if there is one.
        const QStringList families =
            id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        return families.isEmpty() ? QStringLiteral("Material Icons") : families.first();
    }();
    return name;
}

double logicalDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen, 96 makes one point equal 4/3 pixels.
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

} // namespace

std::optional<char16_t> Symbols::glyph(const QString& name) {
    // Searching, rather than taking a default value, keeps an unknown name apart from a real code.
    const auto it = table().constFind(name);
    if (it == table().cend())
        return std::nullopt;
    return *it;
}

QStringList Symbols::names() {
    QStringList names = table().keys();
    // A hash yields its keys in no fixed order, so sorting makes the list the same on each call.
    names.sort();
    return names;
}

// `size` is in logical pixels: 16 at 96 dpi becomes 16 * 1.25 * 72 / 96 = 15 points, an em of 20
// pixels.
QFont Symbols::font(double size) {
    QFont font(family());
    font.setStyleStrategy(QFont::PreferAntialias);
    // Material glyphs keep a margin inside their square: a quarter larger, they stand as tall
    // as the interface's symbols are meant to.
    font.setPointSizeF(size * 1.25 * 72.0 / logicalDpi());
    return font;
}

bool Symbols::paint(QPainter& painter, const QString& name, const QPointF& center, double size,
                    const QColor& color) {
    const std::optional<char16_t> code = glyph(name);
    // Leaves the painter untouched and reports false, so a caller can tell that nothing was drawn.
    // A size of zero or less would not make a valid font.
    if (!code || size <= 0)
        return false;
    const QFont symbolFont = font(size);
    const QString text = QString(QChar(*code));
    const QFontMetricsF metrics(symbolFont);
    // The ink's box relative to the baseline origin, not the glyph's advance, so uneven side
    // margins do not shift the icon.
    const QRectF box = metrics.tightBoundingRect(text);
    painter.save();
    painter.setFont(symbolFont);
    painter.setPen(color);
    // Text is placed by its baseline origin. An ink box centred at (10, -10) and a target of (50,
    // 50) put that origin at (40, 60).
    painter.drawText(center - box.center(), text);
    // Gives the caller its own font and pen back.
    painter.restore();
    return true;
}

// Starts from the system's interface font and changes only size and weight; a size of 12 at 96 dpi
// is 9 points.
QFont uiFont(double size, QFont::Weight weight) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(size * 72.0 / logicalDpi());
    font.setWeight(weight);
    return font;
}

} // namespace velquin
