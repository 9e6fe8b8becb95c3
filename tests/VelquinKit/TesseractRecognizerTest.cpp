/*
 * Runs the Tesseract recognizer on images painted here, on two stored screenshots, on temporary
 * data directories and through the command-line program. Reading tests mostly go through
 * TextCapturer::recognize, which joins the recognized pieces into one string; others ask the
 * recognizer itself for boxes, language names or the number of engine loads. Each test that needs
 * a recognizer builds its own, so load counts start at zero. The reading tests need the English,
 * French and Spanish data installed, and the painted ones depend on the fonts they name.
 */
#include "tesseract/TesseractRecognizer.h"
#include "capture/TextCapturer.h"

#include "WaitFor.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

using namespace velquin;

namespace {

// Text as a screen shows it: small, in the given colours.
QImage screenText(const QStringList& lines, QColor text, QColor background, int pixelSize = 14) {
    // The size is set in pixels, not points, so the height of the text does not change with the
    // screen's resolution.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    // Lines are two font sizes apart. Two lines at 14 pixels give an image 2 * 28 + 16 = 72 pixels
    // high, with baselines at 27.6 and 55.6. The width is fixed at 420, so a longer text would be
    // cut off.
    const int lineHeight = pixelSize * 2;
    QImage image(420, lineHeight * int(lines.size()) + 16, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it is filled before anything is drawn on it.
    image.fill(background);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(text);
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(QPointF(10, 8 + lineHeight * (i + 0.7)), lines[i]);
    return image;
}

} // namespace

// Qt Test runs the private slots one after the other. A slot with a twin ending in _data runs once
// per row of that twin, and the names and types given to QFETCH must match the columns added
// there.
class TesseractRecognizerTest : public QObject {
    Q_OBJECT
private slots:
    void languageNames_data() {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("traineddata");
        QTest::newRow("French") << "fr-FR"
                                << "fra";
        QTest::newRow("English") << "en-US"
                                 << "eng";
        QTest::newRow("German") << "de-DE"
                                << "deu";
        QTest::newRow("Spanish") << "es-ES"
                                 << "spa";
        QTest::newRow("Italian") << "it-IT"
                                 << "ita";
        QTest::newRow("simplified Chinese") << "zh-Hans"
                                            << "chi_sim";
        QTest::newRow("traditional Chinese") << "zh-Hant"
                                             << "chi_tra";
    }
    void languageNames() {
        QFETCH(QString, identifier);
        QFETCH(QString, traineddata);
        // Each pair is checked in both directions, so a name added to one direction alone would
        // fail.
        QCOMPARE(TesseractRecognizer::traineddataName(identifier), traineddata);
        QCOMPARE(TesseractRecognizer::languageIdentifier(traineddata), identifier);
    }

    void namesThatAreNoLanguage() {
        // The mapping is not one to one: en-GB uses the same data as en-US, while "eng" leads back
        // to en-US. An identifier without a match gives an empty string.
        QCOMPARE(TesseractRecognizer::traineddataName("en-GB"), QString("eng"));
        QCOMPARE(TesseractRecognizer::traineddataName("xx-YY"), QString());
        QCOMPARE(TesseractRecognizer::traineddataName(""), QString());
        // A data directory can hold files that stand for no offered language, such as osd for
        // orientation and script detection. They must map to nothing, or they would turn up in the
        // language list.
        for (const char* name : {"osd", "equ", "deu_latf", "script/Latin", "zzz"})
            QCOMPARE(TesseractRecognizer::languageIdentifier(name), QString());
    }

    void supportedLanguagesAreTheInstalledOnes() {
        QTemporaryDir dir;
        TesseractRecognizer empty(dir.path());
        // Without any data the recognizer answers nullopt, not an empty list. TextCapturer turns
        // that into the default languages, as the next line shows.
        QCOMPARE(empty.supportedLanguages(), std::nullopt);
        QCOMPARE(TextCapturer::supportedLanguages(empty), (QStringList{"fr-FR", "en-US"}));
        // The files stay empty, which is enough here: the list is drawn from file names, not from
        // what the files contain.
        for (const char* file : {"spa.traineddata", "osd.traineddata", "eng.traineddata",
                                 "deu.traineddata", "notes.txt"}) {
            QFile f(dir.filePath(file));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        TesseractRecognizer some(dir.path());
        // The result is sorted, not in the order of creation. The osd data and the text file are
        // left out.
        QCOMPARE(some.supportedLanguages(), (QStringList{"de-DE", "en-US", "es-ES"}));
    }

    void missingLanguagesAreLeftOut() {
        QTemporaryDir dir;
        for (const char* file : {"eng.traineddata", "deu.traineddata"}) {
            QFile f(dir.filePath(file));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        TesseractRecognizer recognizer(dir.path());
        // The order of the request is kept and a data name appears once: it-IT is not installed,
        // de-DE gives "deu", de-AT adds no second "deu", and en-US gives "eng".
        QCOMPARE(recognizer.engineLanguages({"it-IT", "de-DE", "de-AT", "en-US"}),
                 QString("deu+eng"));
        // None installed: the defaults that are ("fra" is not here).
        QCOMPARE(recognizer.engineLanguages({"it-IT", "ja-JP"}), QString("eng"));
        // An empty request takes the same path as one with nothing installed: of the defaults
        // fr-FR and en-US, English is the one present.
        QCOMPARE(recognizer.engineLanguages({}), QString("eng"));
        // Unavailable identifiers come back as they were given and in their order, the empty one
        // included, so a caller can name them to the user.
        QCOMPARE(recognizer.unavailableLanguages({"de-DE", "it-IT", "xx-XX", "", "en-US", "zz"}),
                 (QStringList{"it-IT", "xx-XX", "", "zz"}));
        QTemporaryDir none;
        // Here the defaults are missing too, so the engine string is empty.
        QCOMPARE(TesseractRecognizer(none.path()).engineLanguages({"fr-FR"}), QString());
        // Nothing to recognize with: no pieces rather than a failure.
        QVERIFY(TesseractRecognizer(none.path())
                    .recognize(screenText({"Hello"}, Qt::black, Qt::white), {"fr-FR"}, true)
                    .isEmpty());
    }

    void readsScreenText_data() {
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<bool>("correction");
        QTest::newRow("dark on light") << QColor(Qt::black) << QColor(Qt::white) << true;
        QTest::newRow("light on dark") << QColor(230, 230, 230) << QColor(30, 30, 36) << true;
        QTest::newRow("without correction") << QColor(Qt::black) << QColor(Qt::white) << false;
    }
    void readsScreenText() {
        QFETCH(QColor, text);
        QFETCH(QColor, background);
        QFETCH(bool, correction);
        TesseractRecognizer recognizer;
        const QImage image = screenText({"Save changes before closing?", "Your work will be lost."},
                                        text, background);
        // The recognizer is called directly because the boxes are lost once TextCapturer has
        // joined the pieces into text.
        const QList<RecognizedLine> lines = recognizer.recognize(image, {"en-US"}, correction);
        // The count is compared first because the checks below index both lines; a failed
        // comparison leaves the test before they are reached.
        QCOMPARE(lines.size(), 2);
        // Normalized, origin at the bottom-left: the first line is the higher one.
        QVERIFY(lines[0].box.y() > lines[1].box.y());
        for (const RecognizedLine& line : lines) {
            QVERIFY(line.box.left() >= 0 && line.box.right() <= 1);
            QVERIFY(line.box.top() >= 0 && line.box.bottom() <= 1);
        }
        // The joined text runs from top to bottom with a line break between the lines, although
        // the boxes count upwards.
        QCOMPARE(TextCapturer::recognize(recognizer, image, {"en-US"}, correction),
                 QString("Save changes before closing?\nYour work will be lost."));
    }

    // One row holds both polarities, black on a light page and white on a blue face. Reading the
    // image with a single idea of which side is the ink would lose one of them. The button's label
    // must also join the sentence on the same line, after a space.
    void lightTextOnAColouredButtonIsRead() {
        QImage image(460, 70, QImage::Format_RGB32);
        image.fill(QColor(246, 246, 246));
        QPainter painter(&image);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(14);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(12, 40), QStringLiteral("Keep these changes?"));
        painter.setRenderHint(QPainter::Antialiasing);
        // The face is filled without an outline. The pen has to be set again before the label,
        // since drawText draws nothing with NoPen.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(26, 115, 232));
        painter.drawRoundedRect(QRectF(300, 18, 130, 34), 6, 6);
        painter.setPen(Qt::white);
        painter.drawText(QRectF(300, 18, 130, 34), Qt::AlignCenter, QStringLiteral("Apply"));
        // The painter would otherwise stay active on the image until the end of the test, while
        // the recognizer is already working on it.
        painter.end();
        TesseractRecognizer recognizer;
        QCOMPARE(TextCapturer::recognize(recognizer, image, {"en-US"}, true),
                 QString("Keep these changes? Apply"));
    }

    // A row of buttons as dialogs show them: a filled one, an outlined one and a flat one. Each
    // label is read, in its place in the row, in any theme.
    void everyButtonOfARowIsRead_data() {
        QTest::addColumn<QColor>("page");
        QTest::addColumn<QColor>("face");
        QTest::addColumn<QColor>("label");
        QTest::addColumn<QColor>("outline");
        QTest::addColumn<QColor>("text");
        QTest::newRow("light") << QColor(239, 239, 239) << QColor(53, 132, 228) << QColor(Qt::white)
                               << QColor(180, 180, 180) << QColor(30, 30, 30);
        QTest::newRow("dark") << QColor(48, 48, 48) << QColor(53, 132, 228) << QColor(Qt::white)
                              << QColor(90, 90, 90) << QColor(230, 230, 230);
        // The contrast is reversed within the row: a black label on a grey face, beside white text
        // on the black page.
        QTest::newRow("high contrast")
            << QColor(Qt::black) << QColor(128, 128, 128) << QColor(Qt::black) << QColor(Qt::white)
            << QColor(Qt::white);
    }
    void everyButtonOfARowIsRead() {
        QFETCH(QColor, page);
        QFETCH(QColor, face);
        QFETCH(QColor, label);
        QFETCH(QColor, outline);
        QFETCH(QColor, text);
        QImage image(440, 64, QImage::Format_RGB32);
        image.fill(page);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QFont font(QStringLiteral("Noto Sans"));
        font.setPixelSize(14);
        painter.setFont(font);
        // The buttons stand 10 pixels apart (116 to 126, 226 to 236), while the centred labels are
        // further from each other. That wider gap must still give one line and no separate blocks.
        const QRectF primary(16, 16, 100, 32), secondary(126, 16, 100, 32), flat(236, 16, 120, 32);
        painter.setPen(Qt::NoPen);
        painter.setBrush(face);
        painter.drawRoundedRect(primary, 4, 4);
        painter.setPen(label);
        painter.drawText(primary, Qt::AlignCenter, QStringLiteral("Install"));
        painter.setPen(QPen(outline, 1));
        painter.setBrush(Qt::NoBrush);
        // The half-pixel inset puts the one-pixel pen on pixel centres: the left edge at 126.5
        // covers column 126 exactly. At 126 antialiasing would spread it over two columns and make
        // it paler.
        painter.drawRoundedRect(secondary.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        painter.setPen(text);
        painter.drawText(secondary, Qt::AlignCenter, QStringLiteral("Not Now"));
        // The flat button has neither face nor outline, so nothing but its text marks its place.
        painter.drawText(flat, Qt::AlignCenter, QStringLiteral("Learn More"));
        painter.end();
        TesseractRecognizer recognizer;
        QCOMPARE(TextCapturer::recognize(recognizer, image, {"en-US"}, true),
                 QString("Install Not Now Learn More"));
    }

    // Middle dots between the fields of a status bar are neither hyphens nor colons; the
    // hyphen of a word and a colon stay what they are.
    void middleDotsAreReadAsSuch_data() {
        // The size and height of a middle dot differ from font to font, so a rule fitted to one
        // family could miss the dot of another.
        QTest::addColumn<QString>("family");
        QTest::newRow("DejaVu Sans") << "DejaVu Sans";
        QTest::newRow("Liberation Sans") << "Liberation Sans";
        QTest::newRow("Noto Sans") << "Noto Sans";
    }
    void middleDotsAreReadAsSuch() {
        QFETCH(QString, family);
        const QString line = QStringLiteral("Line 128, Column 17 \u00B7 UTF-8 \u00B7 Mode: LF");
        QImage image(420, 44, QImage::Format_RGB32);
        image.fill(QColor(239, 239, 239));
        QPainter painter(&image);
        QFont font(family);
        font.setPixelSize(13);
        painter.setFont(font);
        painter.setPen(QColor(30, 30, 30));
        painter.drawText(QPointF(10, 27), line);
        painter.end();
        TesseractRecognizer recognizer;
        // The string that was drawn is also the one expected. It holds two middle dots, the hyphen
        // of UTF-8 and the colon after Mode, so turning every small mark into a dot would fail as
        // surely as turning none.
        QCOMPARE(TextCapturer::recognize(recognizer, image, {"en-US"}, true), line);
    }

    // A French menu as Qt draws it in a high-contrast theme at twice the size: ellipsis glyphs,
    // shortcuts at the right, a submenu's arrow. The entries read as they show, the arrow not
    // at all.
    void menuEntriesReadAsShown() {
        // VELQUIN_SOURCE_DIR is a string literal that the compiler joins to the path, so the image
        // is found whatever the working directory is.
        const QImage image(QStringLiteral(VELQUIN_SOURCE_DIR "/tests/data/menu-fr-contrast.png"));
        QVERIFY(!image.isNull());
        TesseractRecognizer recognizer;
        const QStringList lines =
            TextCapturer::recognize(recognizer, image, {"fr-FR"}, true).split('\n');
        // Besides guarding the indexes below, the count catches an arrow or a shortcut that was
        // read as a line of its own.
        QCOMPARE(lines.size(), 7);
        // The single ellipsis character is expected, not three full stops, and one space stands
        // for the wide gap before the shortcut.
        QCOMPARE(lines[1], QStringLiteral("Ouvrir un fichier\u2026 Ctrl+O"));
        QCOMPARE(lines[2], QStringLiteral("R\u00E9cemment ouverts"));
        QCOMPARE(lines[3], QStringLiteral("Enregistrer Ctrl+S"));
        QCOMPARE(lines[4], QStringLiteral("Enregistrer sous\u2026 Maj+Ctrl+S"));
    }

    // A Spanish form as Qt draws it in a light theme: the fields' frames have dark sides and
    // faint tops and bottoms. The sides are not read as bars before the values.
    void formFieldsReadWithoutTheirFrames() {
        const QImage image(QStringLiteral(VELQUIN_SOURCE_DIR "/tests/data/form-es-light.png"));
        QVERIFY(!image.isNull());
        TesseractRecognizer recognizer;
        const QStringList lines =
            TextCapturer::recognize(recognizer, image, {"es-ES"}, true).split('\n');
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], QStringLiteral("Nombre: Bego\u00F1a"));
        // The comparison covers the label and the start of the value, and leaves the rest of the
        // address open. An extra bar read from the field's frame would come before the value and
        // fail here.
        QVERIFY2(lines[1].startsWith(QStringLiteral("Correo electr\u00F3nico: begona")),
                 qPrintable(lines[1]));
        QCOMPARE(lines[2], QStringLiteral("Tel\u00E9fono: 912 345 678"));
    }

    // A check box drawn beside its label, as a light theme draws it at 1x: the box is not read,
    // the label is, whole.
    void controlsAreNotReadTheirLabelsAre_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("expected");
        QTest::newRow("check box") << "check box"
                                   << "Keep a backup copy";
        QTest::newRow("checked box") << "checked box"
                                     << "Keep a backup copy";
        QTest::newRow("radio button") << "radio button"
                                      << "Only this folder";
        QTest::newRow("chosen radio button") << "chosen radio button"
                                             << "Only this folder";
        QTest::newRow("faint checked box") << "faint checked box"
                                           << "Keep a backup copy";
        QTest::newRow("faint chosen radio button") << "faint chosen radio button"
                                                   << "Only this folder";
        QTest::newRow("switch off") << "switch off"
                                    << "Sync in the background";
        QTest::newRow("switch on") << "switch on"
                                   << "Sync in the background";
    }
    // The row's name decides what is drawn, through the prefix and suffix tests below. The steps
    // build on each other: face and outline first, then the shape, then its mark, and the label
    // last, each with the pen and brush it needs.
    void controlsAreNotReadTheirLabelsAre() {
        QFETCH(QString, control);
        QFETCH(QString, expected);
        QImage image(360, 60, QImage::Format_RGB32);
        image.fill(QColor(246, 245, 244));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(13);
        painter.setFont(font);
        {
            painter.setPen(QPen(QColor(150, 150, 150), 1));
            painter.setBrush(Qt::white);
            if (control.startsWith("faint")) {
                // A face a shade off the page and no outline, as dark themes draw them.
                painter.setPen(Qt::NoPen);
                painter.setBrush(QColor(222, 222, 222));
                // With the prefix gone, "faint checked box" goes on as "checked box" and gets its
                // tick from the exact comparison below. The paler face stays set in the brush.
                control.remove("faint ");
            }
            // The suffix matches the plain and the checked box alike, so both get the frame before
            // the tick is drawn over it.
            if (control.endsWith("box"))
                painter.drawRoundedRect(QRectF(12.5, 22.5, 14, 14), 2, 2);
            if (control == "checked box") {
                painter.setPen(QPen(QColor(40, 40, 40), 2));
                painter.drawPolyline(
                    QPolygonF({QPointF(16, 29.5), QPointF(18.5, 32), QPointF(23, 26.5)}));
            }
            if (control.endsWith("radio button"))
                painter.drawEllipse(QRectF(12.5, 22.5, 14, 14));
            if (control == "chosen radio button") {
                painter.setPen(Qt::NoPen);
                painter.setBrush(QColor(40, 40, 40));
                // The dot is centred in the ring: 16.5 + 3 and 12.5 + 7 both give 19.5 across, and
                // the same sums give 29.5 down.
                painter.drawEllipse(QRectF(16.5, 26.5, 6, 6));
            }
            if (control.startsWith("switch")) {
                // A track and its knob, at the left when off, at the right when on.
                painter.setPen(Qt::NoPen);
                painter.setBrush(control == "switch on" ? QColor(53, 132, 228)
                                                        : QColor(150, 150, 150));
                painter.drawRoundedRect(QRectF(12, 21, 32, 17), 8.5, 8.5);
                painter.setPen(QPen(QColor(120, 120, 120), 1));
                painter.setBrush(Qt::white);
                // The knob keeps 1.5 pixels to the end of its track, which runs from 12 to 44: off
                // it covers 13.5 to 27.5, on 28.5 to 42.5.
                painter.drawEllipse(QRectF(control == "switch on" ? 28.5 : 13.5, 22.5, 14, 14));
            }
            // The branches above leave different pens behind, NoPen among them, so the label sets
            // its own.
            painter.setPen(QColor(40, 40, 40));
            // The label starts about 8 pixels after the control: 34 follows a box ending at 26.5,
            // and 52 a track ending at 44. The box is therefore as close as a character would be
            // and could be taken for one.
            painter.drawText(QPointF(control.startsWith("switch") ? 52 : 34, 34), expected);
        }
        painter.end();
        TesseractRecognizer recognizer;
        QCOMPARE(TextCapturer::recognize(recognizer, image, {"en-US"}, true), expected);
    }

    void languageSetsAreLoadedOnceAndKeptTwoAtATime() {
        TesseractRecognizer recognizer;
        const QImage image = screenText({"Load once"}, Qt::black, Qt::white);
        // Returns the total number of loads since the recognizer was made, not the loads of this
        // call, so an unchanged number means that a kept engine was used.
        const auto loadsAfter = [&](const QStringList& languages, bool correction = true) {
            recognizer.recognize(image, languages, correction);
            return recognizer.engineLoads();
        };
        QCOMPARE(loadsAfter({"en-US"}), 1);
        QCOMPARE(loadsAfter({"en-US"}), 1);
        // Preparing and recognizing share the same engines: a set that has been read with needs no
        // further load.
        recognizer.prepare({"en-US"}, true);
        QCOMPARE(recognizer.engineLoads(), 1);
        QCOMPARE(loadsAfter({"fr-FR", "en-US"}), 2);
        // This use makes English the more recent of the two sets kept. The next load therefore
        // drops French with English, and English is still there two lines later. Without this line
        // English would be the one dropped, and the count there would be 4.
        QCOMPARE(loadsAfter({"en-US"}), 2);
        QCOMPARE(loadsAfter({"en-US"}, false), 3); // without dictionaries: another engine
        QCOMPARE(loadsAfter({"en-US"}), 3);
        QCOMPARE(loadsAfter({"fr-FR", "en-US"}), 4); // the least recently used was let go
    }

    // Key names and combinations reach the engine through files of the recognizer's own, which
    // go with it.
    void theVocabularyFilesGoWithTheRecognizer() {
        QTemporaryDir temporary;
        // qgetenv gives a null array for a variable that is not set and an empty one for a
        // variable set to nothing. The restoring code needs that difference to choose between
        // unsetting and setting it again.
        const QByteArray saved = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(temporary.path()));
        // A failed check returns from the test at once, so the variable is put back by a guard and
        // not by a last line. Otherwise the tests that follow would inherit a temporary directory
        // that has been removed.
        const auto restore = qScopeGuard([&] {
            if (saved.isNull())
                qunsetenv("TMPDIR");
            else
                qputenv("TMPDIR", saved);
        });
        const QDir dir(temporary.path());
        {
            // The inner block ends the recognizer's life before the directory is looked at again,
            // since the files are expected to last as long as it does.
            TesseractRecognizer recognizer;
            recognizer.prepare({"en-US"}, true);
            const QStringList made = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
            // One directory is expected for this recognizer, and made[0] below relies on there
            // being one.
            QCOMPARE(made.size(), 1);
            QFile words(dir.filePath(made[0] + "/interface.user-words"));
            QVERIFY(words.open(QIODevice::ReadOnly));
            // Splitting into lines checks for a whole entry: "Ctrl" inside a longer word would not
            // count.
            QVERIFY(QString::fromUtf8(words.readAll()).split('\n').contains("Ctrl"));
            QFile patterns(dir.filePath(made[0] + "/interface.user-patterns"));
            QVERIFY(patterns.open(QIODevice::ReadOnly));
            // The doubled backslash is C++ spelling; the line in the file is Ctrl+\A. In
            // Tesseract's patterns \A stands for an upper-case letter, so the entry covers Ctrl+S
            // as well as Ctrl+O.
            QVERIFY(QString::fromUtf8(patterns.readAll()).split('\n').contains("Ctrl+\\A"));
        }
        QVERIFY2(dir.isEmpty(), qPrintable(dir.entryList().join(", ")));
    }

    void aLanguageSetLoadingHoldsNoOtherBackAndAFailedLoadIsNotKept() {
        // French data that takes as long as the test wants to arrive (a pipe), and English data
        // loaded already.
        QTemporaryDir dir;
        // A recognizer made without a path shows where the installed data is, so the links below
        // lead to real files.
        const QString system = TesseractRecognizer().dataPath();
        QVERIFY(QFile::link(system + "/eng.traineddata", dir.filePath("eng.traineddata")));
        const QByteArray french = QFile::encodeName(dir.filePath("fra.traineddata"));
        // Opening a pipe for reading waits until someone opens it for writing. The French load
        // thus stays in progress until the test opens the other end.
        QCOMPARE(::mkfifo(french.constData(), 0600), 0);
        TesseractRecognizer recognizer(dir.path());
        recognizer.prepare({"en-US"}, true);
        QCOMPARE(recognizer.engineLoads(), 1);

        auto loading = std::async(std::launch::async, [&] { recognizer.prepare({"fr-FR"}, true); });
        // The counter goes up when a load begins, not when it succeeds, so reaching 2 shows that
        // the French load is under way although no data has arrived.
        WAIT_COMPARE(recognizer.engineLoads(), 2, 10000);
        // Meanwhile a capture in English reads at once.
        auto reading = std::async(std::launch::async, [&] {
            return TextCapturer::recognize(recognizer,
                                           screenText({"Nothing waits here"}, Qt::black, Qt::white),
                                           {"en-US"}, true);
        });
        // The outcome is kept and checked after the pipe has been served. A failed check here
        // would leave the test, and the future from std::async would wait in its destructor for a
        // load still blocked on the pipe.
        const bool readInTime =
            reading.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
        // The French data ends without any content (as often as the engine tries): that load fails.
        QVERIFY(QTest::qWaitFor(
            [&] {
                // With O_NONBLOCK, opening for writing fails at once when no reader has the pipe
                // open, so the test goes on polling and does not hang. When it succeeds, closing
                // without writing gives the reader an end of file.
                const int pipe = ::open(french.constData(), O_WRONLY | O_NONBLOCK);
                if (pipe >= 0)
                    ::close(pipe);
                // Each round waits 10 ms for the load to end and serves the pipe again if it has
                // not, because the engine may open the file more than once.
                return loading.wait_for(std::chrono::milliseconds(10)) == std::future_status::ready;
            },
            20000));
        QVERIFY2(readInTime, "the English capture waited for the French data");
        QCOMPARE(reading.get(), QString("Nothing waits here"));

        // The data is there now: the next capture in French loads it again and reads.
        QVERIFY(QFile::remove(dir.filePath("fra.traineddata")));
        // The pipe had to be removed first, because a link is not made over an existing name.
        QVERIFY(QFile::link(system + "/fra.traineddata", dir.filePath("fra.traineddata")));
        QCOMPARE(TextCapturer::recognize(recognizer, screenText({"Bonjour"}, Qt::black, Qt::white),
                                         {"fr-FR"}, true),
                 QString("Bonjour"));
        // English was the first load, the failed French one the second, and this one the third.
        // Had the failed engine been kept, the count would still be 2 and nothing would have been
        // read.
        QCOMPARE(recognizer.engineLoads(), 3);
    }

    void imagesWithNothingToRead_data() {
        QTest::addColumn<QImage>("image");
        QImage blank(300, 80, QImage::Format_RGB32);
        blank.fill(Qt::white);
        // The image is 1 pixel wide and 10,000 high, a shape that leaves no room for a character
        // and tests the scaling with an extreme ratio.
        QImage line(1, 1'000'000 / 100, QImage::Format_RGB32);
        line.fill(Qt::black);
        QTest::newRow("null") << QImage();
        QTest::newRow("blank") << blank;
        QTest::newRow("one pixel wide") << line;
    }
    void imagesWithNothingToRead() {
        QFETCH(QImage, image);
        TesseractRecognizer recognizer;
        // The three images give an empty string, the null one included, so a caller need not check
        // the image first.
        QCOMPARE(TextCapturer::recognize(recognizer, image, {"en-US"}, true), QString());
    }

    void aHugeImageIsReducedNotRefused() {
        // 12 000 x 6 000 pixels: beyond what is enlarged, the text is still read.
        QImage image(12000, 6000, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QFont font(QStringLiteral("DejaVu Sans"));
        // The letters are large enough to survive the reduction: even at a tenth of the size they
        // would be set at 40 pixels.
        font.setPixelSize(400);
        painter.setFont(font);
        painter.drawText(QPointF(400, 3000), QStringLiteral("Large"));
        painter.end();
        TesseractRecognizer recognizer;
        QCOMPARE(TextCapturer::recognize(recognizer, image, {"en-US"}, true), QString("Large"));
    }

    void theCommandLinePrintsTheTextOfImages() {
        QTemporaryDir dir;
        const QString good = dir.filePath("good.png");
        QVERIFY(screenText({"Release notes"}, Qt::black, Qt::white).save(good));
        const QString corrupt = dir.filePath("corrupt.png");
        QFile f(corrupt);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file begins with the PNG signature but has no valid content after it, so it looks
        // like a PNG and fails when it is decoded.
        f.write("\x89PNG\r\n\x1a\n but not an image");
        f.close();

        QProcess velquin;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("DISPLAY"); // no display needed
        // The settings come from an empty place in the temporary directory, so those of the user
        // running the tests neither change the result nor get changed.
        environment.insert("XDG_CONFIG_HOME", dir.filePath("config"));
        velquin.setProcessEnvironment(environment);
        velquin.start(VELQUIN_BINARY, {"--recognize", "--languages", "en-US", good});
        // A false result means that the program did not finish within 30 seconds or could not be
        // started; the exit code means something only after this check.
        QVERIFY(velquin.waitForFinished(30000));
        QCOMPARE(velquin.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(velquin.readAllStandardOutput()), QString("Release notes\n"));

        // The unreadable image comes first on purpose: the good one after it must still be
        // printed, while the exit code of 1 and the message naming the file report the failure.
        velquin.start(VELQUIN_BINARY, {"--recognize", corrupt, good});
        QVERIFY(velquin.waitForFinished(30000));
        QCOMPARE(velquin.exitCode(), 1);
        const QString errors = QString::fromUtf8(velquin.readAllStandardError());
        QVERIFY2(errors.contains("cannot read the image " + corrupt), qPrintable(errors));
        QVERIFY(QString::fromUtf8(velquin.readAllStandardOutput()).contains("Release notes"));
    }
};

// Drawing text needs the font system of a QGuiApplication, so this test cannot use the main
// function without a GUI.
QTEST_MAIN(TesseractRecognizerTest)
#include "TesseractRecognizerTest.moc"
