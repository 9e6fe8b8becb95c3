#include "Symbols.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QScreen>

namespace velquin {

namespace {

// Material Icons glyphs for the symbol names the interface uses, chosen for the same meaning.
const QHash<QString, char16_t>& table() {
    static const QHash<QString, char16_t> glyphs{
        {QStringLiteral("arrow.clockwise.circle.fill"), 0xF053},   // restart_alt
        {QStringLiteral("arrow.down.circle.fill"), 0xF181},        // arrow_circle_down
        {QStringLiteral("arrow.triangle.2.circlepath"), 0xE627},   // sync
        {QStringLiteral("arrow.up.right"), 0xF1E1},                // north_east
        {QStringLiteral("bolt.fill"), 0xEA0B},                     // bolt
        {QStringLiteral("character.bubble.fill"), 0xE8E2},         // translate
        {QStringLiteral("checkmark"), 0xE5CA},                     // check
        {QStringLiteral("checkmark.seal.fill"), 0xEF76},           // verified
        {QStringLiteral("chevron.up.chevron.down"), 0xE5D7},       // unfold_more
        {QStringLiteral("clock.arrow.2.circlepath"), 0xE923},      // update
        {QStringLiteral("clock.arrow.circlepath"), 0xE889},        // history
        {QStringLiteral("command"), 0xEAE7},                       // keyboard_command_key
        {QStringLiteral("doc.on.clipboard.fill"), 0xE14F},         // content_paste
        {QStringLiteral("doc.text.fill"), 0xE873},                 // description
        {QStringLiteral("dock.rectangle"), 0xE06C},                // call_to_action
        {QStringLiteral("escape"), 0xE879},                        // exit_to_app
        {QStringLiteral("exclamationmark.triangle.fill"), 0xE002}, // warning
        {QStringLiteral("figure.walk"), 0xE536},                   // directions_walk
        {QStringLiteral("gearshape.fill"), 0xE8B8},                // settings
        {QStringLiteral("globe"), 0xE894},                         // language
        {QStringLiteral("hand.raised.fill"), 0xE769},              // front_hand
        {QStringLiteral("hare.fill"), 0xE566},                     // directions_run
        {QStringLiteral("info"), 0xE88E},                          // info
        {QStringLiteral("info.circle.fill"), 0xE88E},              // info
        {QStringLiteral("keyboard.fill"), 0xE312},                 // keyboard
        {QStringLiteral("lock.fill"), 0xE897},                     // lock
        {QStringLiteral("lock.shield.fill"), 0xE32A},              // security
        {QStringLiteral("magnifyingglass"), 0xE8B6},               // search
        {QStringLiteral("power"), 0xE8AC},                         // power_settings_new
        {QStringLiteral("rectangle.dashed"), 0xEF52},              // highlight_alt
        {QStringLiteral("speedometer"), 0xE9E4},                   // speed
        {QStringLiteral("text.magnifyingglass"), 0xF02F},          // manage_search
        {QStringLiteral("text.viewfinder"), 0xE5FA},               // document_scanner
        {QStringLiteral("textformat.abc"), 0xEB94},                // abc
        {QStringLiteral("timer"), 0xE425},                         // timer
        {QStringLiteral("tortoise.fill"), 0xF21A},                 // elderly
        {QStringLiteral("trash.fill"), 0xE872},                    // delete
        {QStringLiteral("xmark.circle.fill"), 0xE5C9},             // cancel
    };
    return glyphs;
}

QString family() {
    static const QString name = [] {
        const int id = QFontDatabase::addApplicationFont(
            QStringLiteral(":/velquin/fonts/MaterialIcons-Regular.ttf"));
        const QStringList families =
            id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        return families.isEmpty() ? QStringLiteral("Material Icons") : families.first();
    }();
    return name;
}

double logicalDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

} // namespace

std::optional<char16_t> Symbols::glyph(const QString& name) {
    const auto it = table().constFind(name);
    if (it == table().cend())
        return std::nullopt;
    return *it;
}

QStringList Symbols::names() {
    QStringList names = table().keys();
    names.sort();
    return names;
}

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
    if (!code || size <= 0)
        return false;
    const QFont symbolFont = font(size);
    const QString text = QString(QChar(*code));
    const QFontMetricsF metrics(symbolFont);
    const QRectF box = metrics.tightBoundingRect(text);
    painter.save();
    painter.setFont(symbolFont);
    painter.setPen(color);
    painter.drawText(center - box.center(), text);
    painter.restore();
    return true;
}

QFont uiFont(double size, QFont::Weight weight) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(size * 72.0 / logicalDpi());
    font.setWeight(weight);
    return font;
}

} // namespace velquin
