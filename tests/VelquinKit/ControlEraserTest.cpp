/*
 * Draws buttons and text into grayscale images and checks that the eraser removes a button's
 * outline while leaving its label, and letters that resemble outlines, as they were. To measure
 * what the button search costs in memory, the program's operator new and delete are replaced: each
 * block carries its size in a header, and two counters follow the bytes held and their peak.
 * `peakAllocation` resets the peak, runs a piece of work and returns how far the peak rose above
 * the starting level.
 */
#include "tesseract/ControlEraser.h"

#include <QPainter>
#include <QTest>

#include <atomic>
#include <cstdlib>
#include <new>

using namespace velquin;

// Counts the bytes this program holds through operator new, and the most held at once since the
// last reset, to see what a piece of code costs in memory.
namespace {
// Initialised at compile time, so allocations made by static constructors before `main` can
// already count here.
std::atomic<qint64> heldBytes{0};
std::atomic<qint64> peakBytes{0};
// Room in front of each block for its size. A whole alignment step, where a bare size_t could be
// too small, keeps the address handed out as aligned as the one from malloc.
constexpr std::size_t header = alignof(std::max_align_t);
} // namespace

// With a header of 16, a request for 100 bytes takes 116 from malloc, stores 100 at the start and
// returns the address 16 further on. The deletes below rely on this layout, so the forms have to
// change together.
void* operator new(std::size_t size) {
    void* block = std::malloc(size + header);
    if (!block)
        throw std::bad_alloc();
    *static_cast<std::size_t*>(block) = size;
    const qint64 held = heldBytes += qint64(size);
    qint64 peak = peakBytes;
    // Another thread may raise the peak in between. A failed exchange reloads `peak`, and the loop
    // ends once the peak is at least `held`, so a higher value is not overwritten.
    while (held > peak && !peakBytes.compare_exchange_weak(peak, held)) {
    }
    return static_cast<char*>(block) + header;
}
void operator delete(void* pointer) noexcept {
    if (!pointer)
        return;
    // Back to the address malloc gave, where the size is stored; free accepts no other.
    void* block = static_cast<char*>(pointer) - header;
    heldBytes -= qint64(*static_cast<std::size_t*>(block));
    std::free(block);
}
// The size passed in is ignored: the header's is the one that was counted.
void operator delete(void* pointer, std::size_t) noexcept {
    operator delete(pointer);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return operator new(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* pointer, const std::nothrow_t&) noexcept {
    operator delete(pointer);
}

namespace {

/// The most bytes `work` held through operator new at once, beyond what was held before.
template <typename Work> qint64 peakAllocation(Work&& work) {
    const qint64 before = heldBytes;
    // Set to the current level, not to zero, so that an earlier peak does not show. If 1000 bytes
    // are held and the work takes 300, frees 200 and takes 150, the peak is 1300 and the result
    // 300. Allocations of other threads meanwhile count too.
    peakBytes = before;
    work();
    return peakBytes - before;
}

} // namespace

class ControlEraserTest : public QObject {
    Q_OBJECT
private slots:
    void aButtonOutlineGoesItsLabelStays() {
        QImage gray(400, 120, QImage::Format_Grayscale8);
        gray.fill(246);
        QPainter painter(&gray);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(160, 160, 160), 3));
        painter.drawRoundedRect(QRectF(20, 20, 250, 75), 12, 12);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(32);
        painter.setFont(font);
        painter.setPen(QColor(40, 40, 40));
        painter.drawText(QRectF(20, 20, 250, 75), Qt::AlignCenter, QStringLiteral("Not Now"));
        // The painter has to let go of the image before the eraser changes it.
        painter.end();
        QCOMPARE(ControlEraser::eraseControls(gray, 20, 150), 1);
        const auto darkest = [&](const QRect& area) {
            int value = 255;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    value = std::min<int>(value, gray.constScanLine(y)[x]);
            return value;
        };
        // The pen is 3 wide around y = 20, so the edge lies within rows 15 to 24 searched here.
        // The background is 246 and the outline 160: a remaining stroke would fall below 200.
        QVERIFY2(darkest(QRect(15, 15, 260, 10)) > 200, "the outline's top edge is still there");
        QVERIFY2(darkest(QRect(60, 40, 170, 35)) < 100, "the label went too");
    }

    // What looks like an outline inside text stays: square and round letters.
    void lettersAreNeverErased_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("text");
        QTest::newRow("monospaced o") << "DejaVu Sans Mono"
                                      << "src/export/pdf_writer.h";
        QTest::newRow("round letters") << "DejaVu Sans"
                                       << "O o 0 D Q";
        QTest::newRow("boxed glyphs in a word") << "DejaVu Sans"
                                                << "[a] [b] (c)";
        QTest::newRow("round letter leading its line") << "DejaVu Sans"
                                                       << "O Captain my Captain";
        QTest::newRow("tailed letter leading its line") << "Liberation Sans"
                                                        << "Q and A for all";
        QTest::newRow("symbol leading its line") << "DejaVu Sans"
                                                 << "@ home with Ada";
        QTest::newRow("strokes at one height") << "DejaVu Sans"
                                               << "| one |     | two |     l     l";
        QTest::newRow("wide bold letters") << "DejaVu Sans Bold"
                                           << "Download complete: mm www";
        QTest::newRow("bold capitals") << "DejaVu Sans Bold"
                                       << "MW HUM Download";
    }
    void lettersAreNeverErased() {
        QFETCH(QString, family);
        QFETCH(QString, text);
        QImage gray(900, 120, QImage::Format_Grayscale8);
        gray.fill(255);
        QPainter painter(&gray);
        // " Bold" in the data is no part of the family's name: "DejaVu Sans Bold" becomes the
        // family "DejaVu Sans" with the bold flag set.
        QFont font(QString(family).remove(" Bold"));
        font.setBold(family.endsWith(" Bold"));
        font.setPixelSize(48); // as large as a capture's text is once enlarged
        painter.setFont(font);
        painter.setPen(QColor(30, 30, 30));
        painter.drawText(QPointF(20, 80), text);
        painter.end();
        const QImage before = gray.copy();
        QCOMPARE(ControlEraser::eraseControls(gray, 20, 150), 0);
        // Returning 0 is not enough: not one pixel may differ.
        QCOMPARE(gray, before);
    }

    void theButtonSearchStaysSmallOnTheLargestImages() {
        // The largest image the engine is given: 40 million pixels, a dark button on it.
        QImage gray(8000, 5000, QImage::Format_Grayscale8);
        gray.fill(255);
        // The temporary painter ends with this statement, before the image is searched.
        QPainter(&gray).fillRect(QRect(1000, 1000, 400, 100), Qt::black);
        QList<QRect> found;
        const qint64 peak =
            peakAllocation([&] { found = ControlEraser::darkPatches(gray, 30, 150); });
        QCOMPARE(found, QList<QRect>({QRect(1000, 1000, 400, 100)}));
        // One byte per pixel would take 40,000,000 bytes, well over the 16,777,216 allowed. The
        // image was made outside the measured work and is not part of the figure.
        QVERIFY2(peak < 16 * 1024 * 1024, qPrintable(QString("%1 MiB").arg(peak >> 20)));
    }
};

QTEST_MAIN(ControlEraserTest)
#include "ControlEraserTest.moc"
