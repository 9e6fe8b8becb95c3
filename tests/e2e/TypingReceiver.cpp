// A plain text window for end-to-end tests and benchmarks: it takes the keyboard focus, keeps
// what arrives, and writes it to a file whenever it changes.
//
//   velquin-typing-receiver --out FILE [--clipboard FILE] [--timing FILE] [--show TEXT [--select]]
//                           [--at X,Y]
//
// With --show it starts holding that text, large, for captures to read (selected, with --select).
// With --clipboard it also puts that file's text on the clipboard and keeps it there (marked as a
// password manager marks what it copies, with --concealed). With
// --timing it writes the times of the first and the last change of the text, in milliseconds
// since the epoch, one per line.

#include <QApplication>
#include <QClipboard>
#include <QCommandLineParser>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QTimer>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({"out", "Where the received text goes.", "file"});
    parser.addOption({"clipboard", "Text to put on the clipboard.", "file"});
    parser.addOption({"timing", "Where the times of the first and last change go.", "file"});
    parser.addOption({"concealed", "Mark the clipboard text as a password manager does."});
    parser.addOption({"show", "Text to show, large.", "text"});
    parser.addOption({"select", "Select the shown text."});
    parser.addOption({"at", "Where the window goes (default 0,0).", "x,y"});
    parser.process(app);

    QPlainTextEdit editor;
    editor.setWindowTitle("Velquin typing receiver");
    editor.resize(900, 600);
    editor.move(0, 0);

    const QString out = parser.value("out");
    const QString timing = parser.value("timing");
    qint64 firstChange = 0, lastChange = 0;
    QTimer writer;
    writer.setSingleShot(true);
    writer.setInterval(30);
    QObject::connect(&writer, &QTimer::timeout, [&] {
        QSaveFile file(out);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(editor.toPlainText().toUtf8());
            file.commit();
        }
        if (!timing.isEmpty()) {
            QSaveFile times(timing);
            if (times.open(QIODevice::WriteOnly)) {
                times.write(QByteArray::number(firstChange) + '\n' +
                            QByteArray::number(lastChange) + '\n');
                times.commit();
            }
        }
    });
    // Written at most every 30 ms while text keeps arriving, and once more after the last change.
    QObject::connect(&editor, &QPlainTextEdit::textChanged, &writer, [&] {
        lastChange = QDateTime::currentMSecsSinceEpoch();
        if (firstChange == 0)
            firstChange = lastChange;
        if (!writer.isActive())
            writer.start();
    });

    if (parser.isSet("at")) {
        const QStringList at = parser.value("at").split(',');
        editor.move(at.value(0).toInt(), at.value(1).toInt());
        editor.resize(560, 300);
    }
    if (parser.isSet("show")) {
        QFont font("DejaVu Sans");
        font.setPixelSize(28);
        editor.setFont(font);
        editor.document()->setDocumentMargin(24);
        editor.setPlainText(parser.value("show"));
        if (parser.isSet("select"))
            editor.selectAll();
    }

    editor.show();
    editor.raise();
    editor.activateWindow();
    editor.setFocus();
    // Ready once the window is up and has the keyboard focus (or, where the desktop gives it
    // none within 5 s, up): a desktop may give the focus some time after the window showed, and
    // keys sent before then go elsewhere.
    QElapsedTimer shown;
    shown.start();
    QTimer readiness;
    readiness.setInterval(50);
    QObject::connect(&readiness, &QTimer::timeout, [&] {
        if (!editor.isActiveWindow() && shown.elapsed() < 5000)
            return;
        readiness.stop();
        // Copied once the window has the focus: a Wayland desktop takes a copy only from the
        // window the user works in.
        if (parser.isSet("clipboard")) {
            QFile file(parser.value("clipboard"));
            if (file.open(QIODevice::ReadOnly)) {
                auto* data = new QMimeData;
                data->setText(QString::fromUtf8(file.readAll()));
                if (parser.isSet("concealed"))
                    data->setData("x-kde-passwordManagerHint", "secret");
                QApplication::clipboard()->setMimeData(data);
            }
        }
        QSaveFile file(out);
        if (file.open(QIODevice::WriteOnly))
            file.commit();
    });
    QTimer::singleShot(200, &readiness, [&] {
        editor.activateWindow();
        readiness.start();
    });
    return app.exec();
}
