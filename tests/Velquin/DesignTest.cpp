// The design system: colour helpers, artwork, symbols and the controls, driven through real
// mouse events on the test run's X server.

#include "WaitFor.h"
#include "about/AboutView.h"
#include "about/AboutWindow.h"
#include "about/CreditsNorvale.h"
#include "about/VersionText.h"
#include "app/UnopenedAddress.h"
#include "design/Appearance.h"
#include "design/Artwork.h"
#include "design/ChoiceBox.h"
#include "design/FocusRing.h"
#include "design/GlassSearchField.h"
#include "design/GlassSegmented.h"
#include "design/GlossyButton.h"
#include "design/GlossySwitch.h"
#include "design/IconChip.h"
#include "design/LanguageCheckRow.h"
#include "design/Palette.h"
#include "design/StatusPill.h"
#include "design/Symbols.h"
#include "design/ValueBadge.h"
#include "i18n/Localization.h"
#include "platform/UrlOpener.h"
#include "settings/SidebarRow.h"
#include "tray/MenuHeaderView.h"
#include "tray/StatusIcon.h"

#include <QApplication>
#include <QClipboard>
#include <QDirIterator>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QtTest>

using namespace velquin;

Q_DECLARE_METATYPE(QColor)

namespace {

// Stands in for the real opener: it keeps the addresses in the order they were asked for and
// reports success, so a test can check what a link would open without starting a browser.
struct RecordingOpener : UrlOpener {
    QList<QUrl> opened;
    bool open(const QUrl& url) override {
        opened << url;
        return true;
    }
};

// Takes the widget's size in logical pixels and gives the image `scale` times as many. A widget of
// 100 by 40 at scale 2 fills 200 by 80 pixels, while the painting code goes on working in its own
// 100 by 40 coordinates.
QImage render(QWidget* widget, qreal scale = 1) {
    QImage image(widget->size() * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    // Empty flags leave out both the window background and the child widgets, which render() would
    // draw by default. What reaches the transparent image is the widget's own painting, so its
    // alpha can be measured.
    widget->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

QImage renderIcon(const QIcon& icon, int size) {
    // The device pixel ratio is fixed at 1, so a size of 16 means 16 real pixels whatever the
    // scaling of the screen the tests run on.
    return icon.pixmap(QSize(size, size), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
}

bool closeTo(const QColor& a, const QColor& b) {
    // One step of an 8-bit channel is 1/255, about 0.0039. The limit lies just above that, so a
    // colour that was rounded by one step still counts as equal.
    const auto near = [](float x, float y) { return std::abs(x - y) < 0.004f; };
    return near(a.redF(), b.redF()) && near(a.greenF(), b.greenF()) && near(a.blueF(), b.blueF()) &&
           near(a.alphaF(), b.alphaF());
}

/// A window holding one control, shown and exposed.
template <typename Control> struct Shown {
    // The window is held by value and owns the control, which becomes its child through the
    // layout. `control` is therefore valid for as long as this object lives and must not be
    // deleted by a test.
    QWidget window;
    Control* control;
    // The arguments go on unchanged to the control's constructor. A bare braced list cannot be
    // deduced here, so a caller with a list argument has to spell out its type.
    template <typename... Args> explicit Shown(Args&&... args) {
        control = new Control(std::forward<Args>(args)...);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(40, 40, 40, 40);
        layout->addWidget(control);
        window.show();
    }
    // show() returns before the X server has put the window up. Tests call this first and go on
    // only if it succeeds, because the geometry they read and the mouse events they send need a
    // window that is really there.
    bool exposed() { return QTest::qWaitForWindowExposed(&window); }
};

/// How many pixels of `image` are within a few steps of `color`.
int pixelsOf(const QImage& image, const QColor& color) {
    int count = 0;
    // Brings a colour given in another model, such as HSV, to RGB before its channels are read.
    const QColor target = color.toRgb();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Adds 1 for a match and 0 otherwise. All three channels have to be near: a target red
            // of 100 accepts 76 to 124. Alpha is not compared, so this suits pictures of opaque
            // windows.
            count += std::abs(pixel.red() - target.red()) <= 24 &&
                     std::abs(pixel.green() - target.green()) <= 24 &&
                     std::abs(pixel.blue() - target.blue()) <= 24;
        }
    return count;
}

/// The worst contrast of `color` laid over `layer` laid over each of the appearance's surfaces.
double worstContrast(const QColor& color, const QColor& layer, bool dark) {
    // 21 is the highest contrast there is, black against white, so the first surface can only
    // lower it or leave it. With no surfaces at all the result would stay 21.
    double worst = 21;
    for (const QColor& surface : designSurfaces(dark)) {
        // The order matters: the layer is blended onto the surface first, and the colour onto that
        // result, since a contrast ratio is defined between the colours finally seen. A
        // transparent layer leaves the surface as it is.
        const QColor background = over(layer, surface);
        worst = std::min(worst, contrastRatio(over(color, background), background));
    }
    return worst;
}

} // namespace

// QtTest runs the private slots in the order they are declared. A slot whose name ends in `_data`
// fills the table for the slot named before the suffix, which then runs once per row, so the two
// names have to change together.
class DesignTest : public QObject {
    Q_OBJECT
private slots:
    // Fixes the language before the first test, because several tests compare visible English text
    // such as "Version 1.2 (45)", which must not depend on the machine's locale.
    void initTestCase() { installInterfaceLanguage("en"); }
    // Runs after every test row, also after one that failed and returned early. An appearance
    // forced by one test therefore cannot leak into the next.
    void cleanup() { Appearance::shared().setForced(std::nullopt); }

    void mixing_data() {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("t");
        QTest::addColumn<QColor>("expected");
        const QColor red = QColor::fromRgbF(1, 0, 0);
        const QColor blue = QColor::fromRgbF(0, 0, 1, 0.5f);
        // Each channel is mixed by itself, without weighting by alpha: red goes from 1 to 0.5,
        // blue from 0 to 0.5 and alpha from 1 and 0.5 to 0.75. Weighted by alpha, red would come
        // out at about 0.67 instead.
        QTest::newRow("halfway, alpha too")
            << red << blue << 0.5 << QColor::fromRgbF(0.5f, 0, 0.5f, 0.75f);
        // This row and the next pin down that `t` is held within 0 to 1. Without that, -3 would
        // push the channels beyond the first colour and out of range.
        QTest::newRow("below 0 is the first") << red << blue << -3.0 << red;
        QTest::newRow("above 1 is the second") << red << blue << 7.0 << blue;
        QTest::newRow("a colour given in HSV is mixed in sRGB")
            << QColor::fromHsvF(0, 1, 1) << QColor(Qt::black) << 0.5
            << QColor::fromRgbF(0.5f, 0, 0);
        // With the invalid colour read as gray both ends are the same, so any `t` would have to
        // give this result.
        QTest::newRow("no colour counts as gray")
            << QColor() << QColor(Qt::gray) << 0.3 << QColor(Qt::gray);
    }
    void mixing() {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, t);
        QFETCH(QColor, expected);
        const QColor mixed = mix(a, b, t);
        QVERIFY2(closeTo(mixed, expected), qPrintable(mixed.name(QColor::HexArgb)));
    }

    void contrastRatios_data() {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("expected");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("either way round") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
        QTest::newRow("the same") << QColor(0x77, 0x33, 0x99) << QColor(0x77, 0x33, 0x99) << 1.0;
        // #777 has a relative luminance of about 0.184, which gives 1.05 / 0.234, or 4.48. The row
        // sits close to the 4.5 that text needs, where a slightly wrong formula would show.
        QTest::newRow("#777 on white, just short of 4.5")
            << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
        // Pure red has a luminance of 0.2126, so the ratio is 1.05 / 0.2626, about 3.998. That is
        // within the 0.01 the test allows around 4.
        QTest::newRow("pure red on white") << QColor(Qt::red) << QColor(Qt::white) << 4.0;
    }
    void contrastRatios() {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, expected);
        const double ratio = contrastRatio(a, b);
        QVERIFY2(std::abs(ratio - expected) < 0.01, qPrintable(QString::number(ratio)));
    }

    // Text at 4.5:1 at least, and the edges of controls and the focus ring at 3:1, against
    // every surface designed windows put them on, in both appearances.
    void thePaletteReads_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QColor>("layer"); // what the colour sits on, over the surface
        QTest::addColumn<double>("minimum");
        const QColor none(Qt::transparent);
        for (const bool dark : {false, true}) {
            Appearance& appearance = Appearance::shared();
            // Has to come before the rows are added: primary(), link() and the others answer for
            // the appearance in force at the moment of the call. The rows keep the resulting
            // colours, so the test itself need not force anything.
            appearance.setForced(dark);
            const char* scheme = dark ? "dark" : "light";
            // Returns a pointer because a lambda without a declared return type would drop the
            // reference newRow() gives and try to copy the row, which QtTest does not allow. The
            // tag is copied by newRow(), so the temporary string may go.
            const auto row = [&](const QString& name) {
                return &QTest::newRow(qPrintable(QString("%1, %2").arg(scheme, name)));
            };
            *row("text") << dark << appearance.primary() << none << 4.5;
            *row("secondary text") << dark << appearance.secondary() << none << 4.5;
            *row("version line") << dark << appearance.tertiary() << none << 4.5;
            *row("link") << dark << appearance.link() << none << 4.5;
            *row("segment label") << dark << appearance.primary(0.75) << none << 4.5;
            *row("status pill") << dark << appearance.primary(0.85) << none << 4.5;
            *row("edge of a control") << dark << appearance.boundary() << none << 3.0;
            *row("off switch track") << dark << appearance.boundary() << none << 3.0;
            *row("switch knob on its off track")
                << dark << QColor(Qt::white) << appearance.boundary() << 3.0;
            *row("focus ring") << dark << appearance.focusRing() << none << 3.0;
            for (const auto& [name, tint] :
                 {std::pair{"green", Palette::green()}, std::pair{"amber", Palette::amber()},
                  std::pair{"indigo", Palette::indigo()}}) {
                // A badge is the tint at 14 percent alpha over the glass fill. That pair is
                // blended into one layer here, and worstContrast() then lays it over each surface.
                QColor wash = tint;
                wash.setAlphaF(0.14f);
                *row(QString("badge text, ") + name) << dark << ValueBadge::textColor(tint, dark)
                                                     << over(wash, glassFill(dark)) << 4.5;
            }
            // cleanup() belongs to the rows of a test, not to the function that builds its table,
            // so the forcing is undone here as well.
            appearance.setForced(std::nullopt);
        }
        // Labels on filled controls: on the light end of the fill's gradient, whatever is
        // behind.
        for (const auto& [name, tint] :
             {std::pair{"violet", Palette::violet()}, std::pair{"indigo", Palette::indigo()},
              std::pair{"blue", Palette::blue()}, std::pair{"orange", Palette::orange()},
              std::pair{"teal", Palette::teal()}, std::pair{"purple", Palette::purple()},
              std::pair{"green", Palette::green()}, std::pair{"red", Palette::red()},
              std::pair{"amber", Palette::amber()}, std::pair{"slate", Palette::slate()}}) {
            // The same 0.14 towards white and towards black that toneGradient() uses for its two
            // ends. If the gradient's strength changes, these rows have to follow or they will
            // check colours that are no longer drawn.
            const FilledColors colors = filledColors(tint);
            QTest::newRow(qPrintable(QString("label on %1, light end").arg(name)))
                << false << colors.label << mix(colors.fill, Qt::white, 0.14) << 4.5;
            QTest::newRow(qPrintable(QString("label on %1, dark end").arg(name)))
                << false << colors.label << mix(colors.fill, Qt::black, 0.14) << 4.5;
        }
    }
    void thePaletteReads() {
        QFETCH(bool, dark);
        QFETCH(QColor, color);
        QFETCH(QColor, layer);
        QFETCH(double, minimum);
        const double worst = worstContrast(color, layer, dark);
        QVERIFY2(worst >= minimum, qPrintable(QString("%1 reads at %2:1 at worst")
                                                  .arg(color.name(QColor::HexArgb))
                                                  .arg(worst, 0, 'f', 2)));
    }

    // Filled controls keep their colour: a tint that white reads on is only deepened a little,
    // one too light for white keeps its colour under dark text.
    void filledControlsKeepTheirColour() {
        const FilledColors violet = filledColors(Palette::violet());
        QCOMPARE(violet.label, QColor(Qt::white));
        QVERIFY(violet.fill.hueF() - Palette::violet().hueF() < 0.02);
        const FilledColors orange = filledColors(Palette::orange());
        // toRgb() is needed because two QColors are equal only if they are stored in the same
        // colour model, even when they look the same. This check is exact: orange must come back
        // untouched, unlike violet, whose fill may be deepened.
        QCOMPARE(orange.fill, Palette::orange().toRgb());
        QVERIFY(orange.label.lightnessF() < 0.3);
    }

    // The ring shows where keyboard focus is: it comes with Tab, not with a click (a text field
    // shows its focus either way, as text fields do).
    void theFocusRingFollowsTheKeyboard_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("ringOnClick");
        // Eight kinds in two appearances make sixteen rows. The kind is passed as a string because
        // the widgets themselves can only be made inside the test; the test's last branch takes
        // any unknown kind for the search field.
        for (const bool dark : {false, true})
            for (const auto& [kind, ringOnClick] :
                 {std::pair{"switch", false}, std::pair{"segment", false},
                  std::pair{"button", false}, std::pair{"choice box", false},
                  std::pair{"check-box row", false}, std::pair{"link", false},
                  std::pair{"sidebar tab", false}, std::pair{"search field", true}})
                QTest::newRow(qPrintable(QString("%1, %2").arg(kind, dark ? "dark" : "light")))
                    << QString(kind) << dark << ringOnClick;
    }
    void theFocusRingFollowsTheKeyboard() {
        QFETCH(QString, kind);
        QFETCH(bool, dark);
        QFETCH(bool, ringOnClick);
        Appearance::shared().setForced(dark);
        QApplication::setCursorFlashTime(0); // a text cursor that does not blink
        RecordingOpener opener;
        QWidget window;
        // Gives the window one of the design's own surfaces as an opaque background, so the ring
        // is counted against a colour it is meant for and not against the desktop's palette.
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, designSurfaces(dark).first());
        window.setPalette(palette);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(30, 30, 30, 30);
        // Where the focus is before.
        auto* before = new QLineEdit(&window);
        layout->addWidget(before);
        QWidget* control = nullptr;
        if (kind == "switch") {
            control = new GlossySwitch(Palette::violet());
        } else if (kind == "segment") {
            auto* segmented =
                new GlassSegmented({{"a", "Fast", {}}, {"b", "Normal", {}}}, Palette::violet());
            segmented->setSelection("b");
            control = segmented;
        } else if (kind == "button") {
            control = new GlossyButton("Relaunch", Palette::orange());
        } else if (kind == "choice box") {
            control = new ChoiceBox("translate", Palette::blue());
        } else if (kind == "check-box row") {
            control = new LanguageCheckRow("fr-FR", "French");
        } else if (kind == "sidebar tab") {
            control = new SidebarRow(SettingsTab::typing);
        } else if (kind == "link") {
            control = new CreditsNorvale(opener);
        } else {
            control = new GlassSearchField("Search");
        }
        // Adding the control makes it a child of the window after `before`, and the focus chain
        // follows that order. Made the other way round, Tab from `before` would not lead into the
        // control next.
        layout->addWidget(control);
        window.show();
        window.activateWindow();
        // A widget gets keyboard focus only while its window is active, so hasFocus() would stay
        // false without this wait.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        before->setFocus(Qt::MouseFocusReason);
        // Walks on to the first widget that can take focus itself, passing plain containers and
        // those that hand focus to a proxy. The chain is a ring and `before` accepts focus, so the
        // loop ends there at the latest, and the next check then fails.
        QWidget* target = before->nextInFocusChain();
        while (target->focusPolicy() == Qt::NoFocus || target->focusProxy())
            target = target->nextInFocusChain();
        // isAncestorOf() also holds for the widget itself, so this covers a control that takes
        // focus directly as well as one whose child does.
        QVERIFY(control->isAncestorOf(target));
        const QRect area = control->geometry();
        // Pending events are handled first, so that a repaint caused by the focus change is in the
        // picture. Only the control's own area is grabbed, which keeps the focus look of the line
        // edit out of the count.
        const auto shot = [&] {
            QCoreApplication::processEvents();
            return window.grab(area).toImage();
        };
        const QColor ring = Appearance::shared().focusRing();
        // Counted without focus because a control may already contain pixels close to the ring's
        // colour, in its fill for instance. Later counts are judged against this one and not
        // against zero.
        const int plain = pixelsOf(shot(), ring);

        // Focus is set with the reason a click would give, but without a click, which would also
        // flip the switch or choose the segment and so change the pixels being counted.
        target->setFocus(Qt::MouseFocusReason);
        QVERIFY(target->hasFocus());
        const int clicked = pixelsOf(shot(), ring);
        // Focus goes back to the start so that a real Tab key press can bring it in again, this
        // time as keyboard focus.
        before->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(&window, Qt::Key_Tab);
        QVERIFY2(target->hasFocus(),
                 qPrintable(QApplication::focusWidget()->metaObject()->className()));
        const int tabbed = pixelsOf(shot(), ring);
        QVERIFY2(tabbed >= plain + 40,
                 qPrintable(QString("%1 pixels of the ring's colour, %2 without focus")
                                .arg(tabbed)
                                .arg(plain)));
        // After a click the count must be exactly the earlier one, with no tolerance. This works
        // only while nothing else in the control moves or blinks between two pictures.
        if (ringOnClick)
            QVERIFY2(clicked >= plain + 40, qPrintable(QString::number(clicked)));
        else
            QVERIFY2(
                clicked == plain,
                qPrintable(QString("%1 after a click, %2 without focus").arg(clicked).arg(plain)));
        // The search field is let off here, since its ring is judged by the pixel counts alone.
        QVERIFY(FocusRing::shows(target) || ringOnClick);
        // A click on the control while it shows the ring takes the ring away.
        if (!ringOnClick) {
            // A press without a release, so the control is not activated: no link opens and no
            // switch flips. The control already holds the focus, so no new focus event can hide
            // the ring; it has to react to the press itself.
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1),
                              target->mapToGlobal(QPointF(1, 1)), Qt::LeftButton, Qt::LeftButton,
                              {});
            QApplication::sendEvent(target, &press);
            QVERIFY(!FocusRing::shows(target));
        }
    }

    void toneGradientRunsFromLighterToDarker() {
        // The gradient runs from the top left corner to the bottom right one, between the colour
        // mixed 0.14 towards white and 0.14 towards black. White stays at 1 on the light end and
        // falls to 1 - 0.14 = 0.86 on the dark one.
        const QLinearGradient white = toneGradient(Qt::white, QRectF(0, 0, 20, 10));
        QCOMPARE(white.start(), QPointF(0, 0));
        QCOMPARE(white.finalStop(), QPointF(20, 10));
        QCOMPARE(white.stops().size(), 2);
        QVERIFY(closeTo(white.stops().first().second, Qt::white));
        // The dark end of white is a light gray.
        QVERIFY(closeTo(white.stops().last().second, QColor::fromRgbF(0.86f, 0.86f, 0.86f)));
        const QLinearGradient violet = toneGradient(Palette::violet(), QRectF(0, 0, 1, 1));
        QVERIFY(closeTo(violet.stops().first().second, mix(Palette::violet(), Qt::white, 0.14)));
        QVERIFY(closeTo(violet.stops().last().second, mix(Palette::violet(), Qt::black, 0.14)));
    }

    void chipMeasuresFollowTheSize_data() {
        QTest::addColumn<double>("size");
        for (double size : {17.0, 24.0, 46.0})
            QTest::addRow("%g", size) << size;
    }
    void chipMeasuresFollowTheSize() {
        QFETCH(double, size);
        // Both measures are plain fractions of the size: a chip of 24 gets a radius of 7.2 and a
        // symbol of 11.04.
        QCOMPARE(IconChip::cornerRadius(size), 0.3 * size);
        QCOMPARE(IconChip::symbolSize(size), 0.46 * size);
        // Drawn: the corner is cut round by that radius, and the symbol stands in the middle.
        QImage image(int(size) + 40, int(size) + 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        const QRectF chip(20, 20, size, size);
        IconChip::paint(painter, chip, "keyboard", Palette::violet());
        painter.end();
        // The chip's very corner lies outside the rounding and must be mostly transparent, with
        // some room for smoothing. The point one radius in from both edges is the centre of the
        // arc and must be fully opaque. At size 46 that is 13.8 pixels inwards.
        const double r = IconChip::cornerRadius(size);
        const QPoint corner = chip.topLeft().toPoint();
        const QPoint inside = (chip.topLeft() + QPointF(r, r)).toPoint();
        QVERIFY2(qAlpha(image.pixel(corner)) < 128,
                 qPrintable(QString::number(qAlpha(image.pixel(corner)))));
        QCOMPARE(qAlpha(image.pixel(inside)), 255);
        // The white symbol covers a good part of the square of its size in the middle.
        const double glyph = IconChip::symbolSize(size);
        const QRect middle =
            QRectF(chip.center() - QPointF(glyph / 2, glyph / 2), QSizeF(glyph, glyph)).toRect();
        // Counts nearly white pixels, which the violet chip itself does not have. More than a
        // fifth of the square is asked for, as a symbol is mostly strokes and gaps.
        int white = 0;
        for (int y = middle.top(); y <= middle.bottom(); ++y)
            for (int x = middle.left(); x <= middle.right(); ++x)
                white += QColor(image.pixel(x, y)).lightness() > 240;
        QVERIFY2(white > middle.width() * middle.height() / 5, qPrintable(QString::number(white)));
    }

    void theStatusIconsDifferInColourOnly() {
        for (const int size : {16, 22, 32, 64}) {
            const QImage ready = renderIcon(statusIcon(true), size);
            const QImage needsAccess = renderIcon(statusIcon(false), size);
            // An icon may hand back a smaller picture than asked for. The loops below read `size`
            // pixels each way, so the exact size is settled first.
            QCOMPARE(ready.size(), QSize(size, size));
            int colourDifferences = 0;
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    // The same alpha at every pixel means the same shape in both states.
                    QCOMPARE(qAlpha(ready.pixel(x, y)), qAlpha(needsAccess.pixel(x, y)));
                    // qRgb() rebuilds each pixel without its alpha, so this compares colour alone.
                    // More than a quarter of the pixels must differ, which at size 16 means over
                    // 64 of 256.
                    if (qRgb(qRed(ready.pixel(x, y)), qGreen(ready.pixel(x, y)),
                             qBlue(ready.pixel(x, y))) != qRgb(qRed(needsAccess.pixel(x, y)),
                                                               qGreen(needsAccess.pixel(x, y)),
                                                               qBlue(needsAccess.pixel(x, y))))
                        ++colourDifferences;
                }
            }
            QVERIFY2(colourDifferences > size * size / 4,
                     qPrintable(QString::number(colourDifferences)));
        }
    }

    void menuSymbolsFitTenAcrossAndAreNeverEnlarged_data() {
        QTest::addColumn<QSizeF>("glyph");
        QTest::addColumn<double>("scale");
        // The scale is 10 divided by the longer side, and never above 1. 20 by 8 gives 10 / 20 =
        // 0.5 and 6 by 12.5 gives 10 / 12.5 = 0.8, while 7 by 6 would give about 1.43 and is held
        // at 1.
        QTest::newRow("wider than tall: 10 wide") << QSizeF(20, 8) << 0.5;
        QTest::newRow("taller than wide: 10 high") << QSizeF(6, 12.5) << 0.8;
        QTest::newRow("small: kept") << QSizeF(7, 6) << 1.0;
        QTest::newRow("exactly 10") << QSizeF(10, 4) << 1.0;
    }
    void menuSymbolsFitTenAcrossAndAreNeverEnlarged() {
        QFETCH(QSizeF, glyph);
        QFETCH(double, scale);
        QCOMPARE(menuSymbolScale(glyph), scale);
    }

    void aSymbolWithoutGlyphGivesNoIcon() {
        QCOMPARE(Symbols::glyph("no.such.symbol"), std::nullopt);
        QVERIFY(!menuIcon("no.such.symbol", Palette::red()));
        QImage image(30, 30, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        QVERIFY(!Symbols::paint(painter, "no.such.symbol", QPointF(15, 15), 20, Qt::black));
        painter.end();
        // A failed paint() must report false and also leave every pixel as it was, which is why
        // the whole picture is compared with an untouched one.
        QCOMPARE(image, [] {
            QImage empty(30, 30, QImage::Format_ARGB32_Premultiplied);
            empty.fill(Qt::transparent);
            return empty;
        }());
        // The counterpart: a known name does give an icon, so the refusal above is not simply what
        // menuIcon() answers to everything.
        QVERIFY(menuIcon("settings", Palette::slate()));
    }

    void everySymbolTheCodeNamesDrawsAGlyph() {
        // The names the interface's code passes: every name in its sources given with the colour
        // it is drawn in, and every name of the table.
        const QStringList mapped = Symbols::names();
        QSet<QString> names(mapped.cbegin(), mapped.cend());
        // Matches a quoted name followed by a comma and a colour, as in `"keyboard",
        // Palette::violet()`. A closing bracket may stand after the quote, and the colour may be
        // on the next line. Names with dots, such as text keys, do not match. A symbol passed in
        // another form is checked only if the table has it.
        const QRegularExpression symbol(
            "\"([a-z][a-z0-9_]*)\"\\)?,\\s*(?:Palette::|QColor|accent|color)");
        int passed = 0;
        for (const char* folder : {"/Velquin", "/tools"}) {
            QDirIterator files(VELQUIN_SOURCE_DIR + QString(folder), {"*.cpp", "*.h"}, QDir::Files,
                               QDirIterator::Subdirectories);
            while (files.hasNext()) {
                QFile file(files.next());
                QVERIFY(file.open(QIODevice::ReadOnly));
                for (const auto& match : symbol.globalMatch(QString::fromUtf8(file.readAll()))) {
                    names.insert(match.captured(1));
                    ++passed;
                }
            }
        }
        // `passed` counts every match, repeats included. A folder that is not there yields no
        // files and no error, so without this limit a moved source tree or an outdated pattern
        // would let the test pass on the table's names alone.
        QVERIFY2(passed > 30, qPrintable(QString::number(passed)));
        QVERIFY(names.size() > 30);
        for (const QString& name : std::as_const(names)) {
            QVERIFY2(Symbols::glyph(name), qPrintable("no glyph for " + name));
            QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            QVERIFY(Symbols::paint(painter, name, QPointF(20, 20), 24, Qt::black));
            painter.end();
            // Having a glyph is not enough, since it could still paint as a blank. More than 10 of
            // the 1600 pixels have to be at least half covered.
            int inked = 0;
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 40; ++x)
                    inked += qAlpha(image.pixel(x, y)) > 128;
            QVERIFY2(inked > 10, qPrintable(name + " draws nothing"));
        }
    }

    void aSwitchFlipsItsValueAndSpringsItsKnob() {
        Shown<GlossySwitch> shown(Palette::violet());
        QVERIFY(shown.exposed());
        GlossySwitch* toggle = shown.control;
        QSignalSpy toggled(toggle, &QAbstractButton::toggled);
        QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->trackRect().center().toPoint());
        // The value changes within the click itself. Only the knob takes time, ending at 1 when
        // the switch is on.
        QVERIFY(toggle->isChecked());
        QCOMPARE(toggled.size(), 1);
        // Moving: somewhere between the ends, then at the other end and still.
        QVERIFY(toggle->knobPosition() < 1.0);
        WAIT_COMPARE(toggle->knobPosition(), 1.0, 5000);
        // A click outside the capsule does nothing; Space flips it back.
        QTest::mouseClick(toggle, Qt::LeftButton, {}, QPoint(1, 1));
        QVERIFY(toggle->isChecked());
        toggle->setFocus();
        QTest::keyClick(toggle, Qt::Key_Space);
        QVERIFY(!toggle->isChecked());
        // Set from outside: it jumps.
        toggle->setChecked(true);
        // The knob may still be on its way to the off end after the Space key, so setting the
        // value from code must also stop that movement, not just start from rest.
        QCOMPARE(toggle->knobPosition(), 1.0);
    }

    void aDisabledSwitchIgnoresClicksAndFades() {
        Shown<GlossySwitch> shown(Palette::violet());
        QVERIFY(shown.exposed());
        GlossySwitch* toggle = shown.control;
        toggle->setChecked(true);
        // A switch set from code has its knob at the right end at once, so no wait is needed. The
        // point 12 pixels in and 12 down from the track's top right corner falls on the knob.
        const QPoint knob = (toggle->trackRect().topRight() + QPointF(-12, 12)).toPoint();
        const int opaque = qAlpha(render(toggle).pixel(knob));
        toggle->setEnabled(false);
        QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->trackRect().center().toPoint());
        QVERIFY(toggle->isChecked());
        const int faded = qAlpha(render(toggle).pixel(knob));
        QCOMPARE(opaque, 255);
        // Half of 255 is 127.5, so a disabled switch is drawn at half opacity, give or take three
        // steps.
        QVERIFY2(std::abs(faded - 128) <= 3, qPrintable(QString::number(faded)));
    }

    void choosingTheSelectedSegmentKeepsTheHighlight() {
        Shown<GlassSegmented> shown(
            QList<GlassSegmented::Option>{{"fast", "Fast", "directions_run"},
                                          {"normal", "Normal", {}},
                                          {"slow", "Slow", "elderly"}},
            Palette::violet());
        QVERIFY(shown.exposed());
        GlassSegmented* control = shown.control;
        control->setSelection("normal");
        const QRectF before = control->highlightRect();
        QSignalSpy chosen(control, &GlassSegmented::chosen);
        QTest::mouseClick(control->segments()[1], Qt::LeftButton);
        // Choosing the segment that is already selected is still reported, exactly once, but
        // neither moves the highlight nor unchecks the segment.
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(control->highlightRect(), before);
        QVERIFY(control->segments()[1]->isChecked());
        // Another one: the highlight glides there.
        QTest::mouseClick(control->segments()[2], Qt::LeftButton);
        QCOMPARE(control->selection(), QVariant("slow"));
        QCOMPARE(control->highlightRect(), before); // it glides from there, it does not jump
        const QRectF target = control->segments()[2]->geometry();
        // The width is watched as well as the centre, because segments with different labels may
        // differ in width and the highlight has to take on that of its new place.
        WAIT_VERIFY(std::abs(control->highlightRect().center().x() - target.center().x()) < 0.5 &&
                        std::abs(control->highlightRect().width() - target.width()) < 1,
                    5000);
        QVERIFY(!control->segments()[1]->isChecked());
        // The arrow keys move between segments.
        control->segments()[2]->setFocus();
        // One key press both moves to the neighbour and selects it; no Space is needed afterwards.
        QTest::keyClick(control->segments()[2], Qt::Key_Left);
        QCOMPARE(control->selection(), QVariant("normal"));
    }

    void aPressedButtonShrinksEvenWhileHovered() {
        Shown<GlossyButton> shown("Relaunch", Palette::orange());
        QVERIFY(shown.exposed());
        GlossyButton* button = shown.control;
        int clicks = 0;
        connect(button, &QAbstractButton::clicked, this, [&] { ++clicks; });
        const QPoint center = button->rect().center();
        QTest::mouseMove(button, center);
        // The growth on hover has to be finished before the press, so that the next wait really
        // tests a press winning over a hover. After the release the scale goes back to 1.02 and
        // not to 1, since the pointer is still over the button.
        WAIT_VERIFY(std::abs(button->scale() - 1.02) < 0.001, 5000);
        QTest::mousePress(button, Qt::LeftButton, {}, center);
        WAIT_VERIFY(std::abs(button->scale() - 0.97) < 0.001, 5000);
        QTest::mouseRelease(button, Qt::LeftButton, {}, center);
        QCOMPARE(clicks, 1);
        WAIT_VERIFY(std::abs(button->scale() - 1.02) < 0.001, 5000);
    }

    void theHandCursorLeavesWithThePointer() {
        // Made on the heap because the test deletes it halfway through. The switches are placed by
        // hand, without a layout, which leaves the point (10, 10) free of controls.
        auto* window = new QWidget;
        window->resize(300, 200);
        auto* toggle = new GlossySwitch(Palette::violet(), window);
        toggle->move(100, 80);
        auto* disabled = new GlossySwitch(Palette::violet(), window);
        disabled->move(200, 80);
        disabled->setEnabled(false);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(toggle->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(disabled->cursor().shape(), Qt::ArrowCursor);
        QTest::mouseMove(toggle, toggle->rect().center());
        // The widget's own cursor() tells just what was set on it. The native window's cursor is
        // the one shown on screen, and it follows the pointer from widget to widget.
        WAIT_COMPARE(window->windowHandle()->cursor().shape(), Qt::PointingHandCursor, 5000);
        QTest::mouseMove(window, QPoint(10, 10));
        WAIT_COMPARE(window->windowHandle()->cursor().shape(), Qt::ArrowCursor, 5000);
        // Closed while the pointer is over it: nothing is left pushed.
        QTest::mouseMove(toggle, toggle->rect().center());
        // The pointer is not moved away first, so no later movement gets a chance to take back a
        // cursor set for the whole application.
        window->close();
        delete window;
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void thePillPulsesOncePerChangeOfText() {
        StatusPill pill("Ready", Palette::green());
        pill.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pill));
        QCOMPARE(pill.pulses(), 1); // on appearing
        // Neither a repaint nor setting the same status again counts as a change, so the count has
        // to stay at 1.
        pill.update();
        pill.setStatus("Ready", Palette::green());
        pill.repaint();
        QCOMPARE(pill.pulses(), 1);
        pill.setStatus("Needs X11", Palette::amber());
        QCOMPARE(pill.pulses(), 2);
        QVERIFY(pill.isPulsing());
        WAIT_VERIFY(!pill.isPulsing(), 5000); // once, not again
        QCOMPARE(pill.pulses(), 2);
        QCOMPARE(pill.accessibleName(), QString("Needs X11"));
        // Without a third argument the spoken name is the visible text; with one, that text is
        // spoken while the pill goes on showing "Ready".
        pill.setStatus("Ready", Palette::green(), "Velquin is ready");
        QCOMPARE(pill.accessibleName(), QString("Velquin is ready"));
    }

    void theVersionText_data() {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("build");
        QTest::addColumn<QString>("expected");
        QTest::newRow("with a build number") << "1.2"
                                             << "45"
                                             << "Version 1.2 (45)";
        // An empty build number becomes a question mark, so the brackets are never empty.
        QTest::newRow("without") << "1.2"
                                 << ""
                                 << "Version 1.2 (?)";
    }
    void theVersionText() {
        QFETCH(QString, version);
        QFETCH(QString, build);
        QFETCH(QString, expected);
        QCOMPARE(versionText(version, build), expected);
    }

    void theAboutWindowIsOneAtATimeAndEntersAnewWhenReopened() {
        RecordingOpener opener;
        AboutWindow about(opener);
        about.show();
        QWidget* first = about.window();
        QVERIFY(first);
        QVERIFY(QTest::qWaitForWindowExposed(first));
        QCOMPARE(first->windowTitle(), text("menu.about"));
        // The view's size, and room for the slim scroll bar a smaller screen needs.
        QCOMPARE(first->height(), AboutView::contentSize.height());
        QVERIFY2(first->width() >= AboutView::contentSize.width() &&
                     first->width() <= AboutView::contentSize.width() + 16,
                 qPrintable(QString::number(first->width())));
        QVERIFY(about.view()->appeared());
        QVERIFY(about.view()->animating());
        WAIT_VERIFY(!about.view()->animating(), 5000);
        // Showing it again while it is open must keep the same window and must not replay the
        // entrance.
        about.show();
        QCOMPARE(about.window(), first);
        QVERIFY(!about.view()->animating());
        first->close();
        // window() becomes null only after closing has been worked off by the event loop, hence a
        // wait and not a direct check. From here on `first` is not used again.
        WAIT_VERIFY(!about.window(), 5000);
        about.show();
        QVERIFY(about.window());
        QVERIFY(QTest::qWaitForWindowExposed(about.window()));
        QVERIFY(about.view()->animating()); // a new view, a new entrance
        // The maker's link opens its address.
        auto* link = about.window()->findChild<CreditsNorvale*>()->link();
        // The click reaches the recording opener given to AboutWindow at the start, which shows
        // that it is passed down to the link. Exactly one address may have been recorded by then.
        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(opener.opened, QList<QUrl>({CreditsNorvale::website()}));
        QCOMPARE(link->toolTip(), CreditsNorvale::website().host());
        QVERIFY(CreditsNorvale::website().host().endsWith(".example"));
        about.window()->close();
    }

    // A link nothing opened (no browser installed) is told, and its address can be copied.
    void anAddressNothingOpenedIsToldAndCanBeCopied() {
        const QUrl url("https://velquin.example/help#typing");
        // Returns with the box already visible, without waiting for an answer, so the test can go
        // on and press its buttons. The guarded pointer turns null when the box deletes itself,
        // which the last wait relies on.
        QPointer<QMessageBox> box = tellUnopenedAddress(url);
        QVERIFY(box && box->isVisible());
        QCOMPARE(box->text(), text("alert.linkNotOpened.title"));
        QVERIFY2(box->informativeText().endsWith(url.toDisplayString()),
                 qPrintable(box->informativeText()));
        QPushButton* copy = nullptr;
        // The button is found by its translated label, as a user would find it; if the label is
        // missing, `copy` stays null and the test stops before using it.
        for (QAbstractButton* button : box->buttons())
            if (button->text() == text("alert.copyAddress"))
                copy = qobject_cast<QPushButton*>(button);
        QVERIFY(copy);
        // Emptied first, so that the address found afterwards can only come from the button.
        // click() runs the connected code before it returns, so no wait is needed.
        QGuiApplication::clipboard()->clear();
        copy->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), url.toDisplayString());
        box->close();
        WAIT_VERIFY(!box, 5000); // it goes away once closed
    }

    void badInputIsDrawnWithoutHarm() {
        // Sizes from nothing to huge, texts from empty to very long, unknown symbols, the
        // appearance switching while things move.
        QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        // Nothing is compared afterwards: getting through a size of zero, a negative one and a
        // huge one, each with an unknown symbol and an invalid colour, is the whole check.
        for (const double size : {0.0, -5.0, 10000.0})
            IconChip::paint(painter, QRectF(0, 0, size, size), "no.such.symbol", QColor());
        painter.end();
        ValueBadge empty("", Palette::blue());
        ValueBadge huge(QString(10000, 'x'), Palette::blue());
        // Ten thousand letters would be far wider than any window, so a hint under 400 shows that
        // the badge limits its width and does not follow the text.
        QVERIFY(huge.sizeHint().width() < 400);
        render(&huge);
        render(&empty);
        RecordingOpener opener;
        AboutWindow about(opener);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(about.window()));
        // Switched twice right after the window appears, while its entrance is still running, so
        // that the change of colours meets views in motion.
        Appearance::shared().setForced(true);
        Appearance::shared().setForced(false);
        about.window()->close();
        WAIT_VERIFY(!about.window(), 5000);
    }
};

QTEST_MAIN(DesignTest)
#include "DesignTest.moc"
