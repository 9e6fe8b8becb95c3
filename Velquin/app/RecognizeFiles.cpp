#include "app/RecognizeFiles.h"

#include "AppInfo.h"
#include "app/Terminal.h"
#include "capture/TextCapturer.h"
#include "freedesktop/XdgAutostart.h"
#include "preferences/Settings.h"
#include "tesseract/TesseractRecognizer.h"
#include "x11/X11TaskbarPresence.h"

#include <QImageReader>

namespace velquin {

int recognizeFiles(const QStringList& files, const QStringList& givenLanguages) {
    QStringList languages = givenLanguages;
    bool correction = true;
    {
        XdgAutostart autostart(QString::fromLatin1(appInfo::id), QString::fromLatin1(appInfo::name),
                               {});
        X11TaskbarPresence presence;
        const Settings settings(Settings::openStandardStore(), autostart, presence);
        if (languages.isEmpty())
            languages = settings.ocrLanguages();
        correction = settings.ocrLanguageCorrection();
    }
    TesseractRecognizer recognizer;
    // Languages asked for by name are read with, or refused: never others in their place.
    if (const QStringList unavailable = recognizer.unavailableLanguages(givenLanguages);
        !unavailable.isEmpty()) {
        printLine(stderr,
                  QStringLiteral("velquin: no recognition language %1 (no Tesseract language data "
                                 "in %2 for it); give languages such as fr-FR,en-US.")
                      .arg(unavailable.join(QStringLiteral(", ")), recognizer.dataPath()));
        return 2;
    }
    if (recognizer.engineLanguages(languages).isEmpty()) {
        printLine(stderr, QStringLiteral("velquin: no Tesseract language data in %1 for %2.")
                              .arg(recognizer.dataPath(), languages.join(QLatin1Char(','))));
        return 1;
    }
    int status = 0;
    const bool headers = files.size() > 1;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString& file = files[i];
        QImageReader reader(file);
        reader.setAutoTransform(true);
        const QImage image = reader.read();
        if (image.isNull()) {
            printLine(stderr, QStringLiteral("velquin: cannot read the image %1: %2")
                                  .arg(file, reader.errorString()));
            status = 1;
            continue;
        }
        const QString text = TextCapturer::recognize(recognizer, image, languages, correction);
        if (headers)
            printLine(stdout, QStringLiteral("%1==> %2 <==").arg(i > 0 ? "\n" : "", file));
        if (!text.isEmpty())
            printLine(stdout, text);
    }
    return status;
}

} // namespace velquin
