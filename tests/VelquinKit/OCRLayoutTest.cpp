/*
 * Checks how recognized pieces of text are put back into reading order: rows from top to bottom,
 * pieces from left to right within a row, a space between pieces and a newline between rows. The
 * data function lists the pieces with the text expected, and one test body runs once per entry.
 * Coordinates are fractions with y growing upward, so a higher y is read earlier.
 */
#include "capture/OCRLayout.h"

#include <QtTest>

using namespace velquin;

namespace {

/// A piece spanning `bottom` to `top` vertically, from `left`, 0.2 wide.
RecognizedLine piece(const QString& text, double left, double bottom, double top) {
    // The rectangle's y is the bottom edge, so QRectF's own top() and bottom() read the other way
    // round here.
    return {text, QRectF(left, bottom, 0.2, top - bottom)};
}

} // namespace

class OCRLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void reassemble_data() {
        QTest::addColumn<QList<RecognizedLine>>("lines");
        QTest::addColumn<QString>("text");

        const RecognizedLine hello{"Hello", QRectF(0.10, 0.80, 0.20, 0.05)};
        const RecognizedLine world{"world", QRectF(0.35, 0.79, 0.20, 0.05)};
        const RecognizedLine second{"Second", QRectF(0.10, 0.70, 0.25, 0.05)};

        QTest::newRow("nothing") << QList<RecognizedLine>{} << "";
        QTest::newRow("one piece, untouched") << QList{piece(" a b ", 0.1, 0.5, 0.6)} << " a b ";
        QTest::newRow("worked example") << QList{hello, world, second} << "Hello world\nSecond";
        QTest::newRow("worked example, shuffled")
            << QList{second, world, hello} << "Hello world\nSecond";
        // The boxes share 0.50 to 0.56, which is 0.06 of a height of 0.10 and more than the half
        // needed.
        QTest::newRow("ratio 0.6 shares a row")
            << QList{piece("a", 0.1, 0.50, 0.60), piece("b", 0.4, 0.46, 0.56)} << "a b";
        QTest::newRow("ratio 0.4 starts a row")
            << QList{piece("a", 0.1, 0.50, 0.60), piece("b", 0.4, 0.44, 0.54)} << "a\nb";
        // These values are exact in binary, so 0.25 shared of 0.50 is exactly the limit; tenths
        // could round to either side.
        QTest::newRow("ratio exactly 0.5 starts a row")
            << QList{piece("a", 0.1, 0.50, 1.00), piece("b", 0.4, 0.25, 0.75)} << "a\nb";
        QTest::newRow("touching boxes are two rows")
            << QList{piece("a", 0.1, 0.50, 0.75), piece("b", 0.4, 0.25, 0.50)} << "a\nb";
        QTest::newRow("zero height stays alone")
            << QList{piece("a", 0.1, 0.50, 0.60), piece("flat", 0.4, 0.55, 0.55),
                     piece("b", 0.6, 0.50, 0.60)}
            << "a\nflat\nb"; // nothing joins the flat piece's row either
        QTest::newRow("tall box covering a short one, tall anchor")
            << QList{piece("tall", 0.1, 0.40, 0.80), piece("short", 0.4, 0.70, 0.75)}
            << "tall short";
        // Sharing 0.10 of the short box's 0.25 gives 0.4, too little; in the case before, the
        // short box lies wholly inside the tall one.
        QTest::newRow("tall box covering a short one, short anchor")
            << QList{piece("tall", 0.4, 0.40, 0.80), piece("short", 0.1, 0.70, 0.95)}
            << "short\ntall";
        // c shares 0.07 with b but only 0.04 with a, which opened the row, so rows cannot drift
        // down a slanted line.
        QTest::newRow("only the anchor counts")
            << QList{piece("a", 0.1, 0.50, 0.60), piece("b", 0.4, 0.47, 0.57),
                     piece("c", 0.7, 0.44, 0.54)}
            << "a b\nc";
        QTest::newRow("right to left comes out left to right")
            << QList{piece("3", 0.7, 0.5, 0.6), piece("2", 0.4, 0.5, 0.6),
                     piece("1", 0.1, 0.5, 0.6)}
            << "1 2 3";
        // Both share a row, and high has the higher middle, 0.55 against 0.54, so it leads despite
        // coming second in the input.
        QTest::newRow("equal left edges keep top to bottom order")
            << QList{piece("low", 0.1, 0.49, 0.59), piece("high", 0.1, 0.50, 0.60)} << "high low";
        QTest::newRow("equal middles keep the recognizer's order")
            << QList{piece("first", 0.5, 0.5, 0.6), piece("second", 0.5, 0.5, 0.6)}
            << "first second";
        QTest::newRow("an empty piece still brings its space")
            << QList{piece("a", 0.1, 0.5, 0.6), piece("", 0.4, 0.5, 0.6)} << "a ";
        // Normalized, b spans 0.4 to 0.6 across and 0.5 to 0.6 upward, level with a.
        QTest::newRow("negative sizes are normalized")
            << QList<RecognizedLine>{{"b", QRectF(0.6, 0.6, -0.2, -0.1)}, piece("a", 0.1, 0.5, 0.6)}
            << "a b";
    }
    void reassemble() {
        QFETCH(QList<RecognizedLine>, lines);
        QFETCH(QString, text);
        const QList<RecognizedLine> before = lines;
        QCOMPARE(OCRLayout::reassemble(lines), text);
        QCOMPARE(lines, before);
    }
};

QTEST_GUILESS_MAIN(OCRLayoutTest)
#include "OCRLayoutTest.moc"
