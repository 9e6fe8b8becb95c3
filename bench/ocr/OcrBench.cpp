// Recognizes every image of a corpus folder through Velquin's recognizer and line layout, the
// code a capture and "velquin --recognize" run, and writes one NAME.txt per image.
//
//   velquin-ocr-bench CORPUS_DIR OUT_DIR [--scale X] [--psm N] [--no-invert]
//                     [--no-patches] [--patch-confidence N] [--no-correction] [--no-erase]
//
// CORPUS_DIR holds manifest.tsv (image, split, langs, ...). Each image is recognized twice with
// its engine loaded: the first run is a warm-up, the second is timed. Prints "NAME<TAB>ms" per
// image on standard output.

#include "capture/TextCapturer.h"
#include "tesseract/TesseractRecognizer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTextStream>

#include <cstdio>
#include <map>
#include <vector>

using namespace velquin;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    TesseractRecognizer::Tuning tuning;
    bool correction = true;
    QStringList positional;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const auto next = [&] { return i + 1 < arguments.size() ? arguments[++i] : QString(); };
        if (argument == QLatin1String("--scale"))
            tuning.scale = next().toDouble();
        else if (argument == QLatin1String("--no-patches"))
            tuning.patches = false;
        else if (argument == QLatin1String("--patch-confidence"))
            tuning.patchConfidence = next().toInt();
        else if (argument == QLatin1String("--psm"))
            tuning.pageSegmentation = next().toInt();
        else if (argument == QLatin1String("--no-invert"))
            tuning.invertDark = false;
        else if (argument == QLatin1String("--no-erase"))
            tuning.eraseControls = false;
        else if (argument == QLatin1String("--no-correction"))
            correction = false;
        else
            positional.append(argument);
    }
    if (positional.size() != 2) {
        std::fprintf(stderr, "usage: velquin-ocr-bench CORPUS_DIR OUT_DIR [options]\n");
        return 2;
    }
    const QDir corpus(positional[0]);
    QDir().mkpath(positional[1]);
    const QDir out(positional[1]);

    QFile manifest(corpus.filePath(QStringLiteral("manifest.tsv")));
    if (!manifest.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(manifest.fileName()));
        return 1;
    }
    // Images grouped by language set, so that each set's engine is loaded once.
    std::map<QString, std::vector<QString>> bySet;
    QTextStream lines(&manifest);
    lines.readLine();
    while (!lines.atEnd()) {
        const QStringList fields = lines.readLine().split(QLatin1Char('\t'));
        if (fields.size() >= 3)
            bySet[fields[2]].push_back(fields[0]);
    }

    TesseractRecognizer recognizer({}, tuning);
    for (const auto& [set, images] : bySet) {
        QStringList languages;
        for (const QString& name : set.split(QLatin1Char('+')))
            languages.append(TesseractRecognizer::languageIdentifier(name));
        for (const QString& image : images) {
            const QImage picture(corpus.filePath(image));
            if (picture.isNull()) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(image));
                return 1;
            }
            TextCapturer::recognize(recognizer, picture, languages, correction);
            QElapsedTimer timer;
            timer.start();
            const QString text =
                TextCapturer::recognize(recognizer, picture, languages, correction);
            const double ms = double(timer.nsecsElapsed()) / 1e6;
            QFile result(out.filePath(
                QString(image).replace(QStringLiteral(".png"), QStringLiteral(".txt"))));
            if (!result.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return 1;
            result.write(text.toUtf8());
            std::printf("%s\t%.1f\n", qPrintable(image), ms);
            std::fflush(stdout);
        }
    }
    return 0;
}
