#pragma once

// In-memory stand-ins for what a capture works with: the picker, the screen, the recognizer and
// the selected-text reader.

#include "platform/RegionPicking.h"
#include "platform/ScreenSource.h"
#include "platform/SelectedTextReader.h"
#include "platform/TextRecognizer.h"

#include <QColor>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <atomic>

namespace velquin::fakes {

/// Holds the open picker's completion until the test answers it; a newer picker ends the open
/// one with none, as the real one does.
struct FakeRegionPicking : RegionPicking {
    Completion open;
    std::optional<QString> hint;
    int opened = 0;
    void pickRegion(const std::optional<QString>& shownHint, Completion completion) override {
        ++opened;
        hint = shownHint;
        if (open)
            std::exchange(open, nullptr)({});
        open = std::move(completion);
    }
    /// The user drags a rectangle on an 800 x 600 screen; `shown`: the pixels the picker showed
    /// there, when it showed a picture of the screen.
    void pick(const QImage& shown = {}) {
        if (open)
            std::exchange(open, nullptr)(
                {RegionSelection{{10, 10, 50, 20}, {0, 0, 800, 600}, 1}, shown, std::nullopt});
    }
    void dismiss() {
        if (open)
            std::exchange(open, nullptr)({});
    }
    /// The picker could not show the screen.
    void fail(ScreenFailure failure) {
        if (open)
            std::exchange(open, nullptr)({std::nullopt, {}, failure});
    }
};

/// One 800 x 600 display, all white; reading it can be made to fail.
struct FakeScreenSource : ScreenSource {
    std::atomic<bool> readable{true};
    std::atomic<int> captures{0};
    std::optional<QList<QRect>> displays() override { return QList<QRect>{{0, 0, 800, 600}}; }
    std::optional<QImage> capture(const QRect& pixels) override {
        ++captures;
        if (!readable)
            return std::nullopt;
        QImage image(pixels.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        return image;
    }
};

/// Answers every image with the same lines, and remembers how it was asked.
struct FakeRecognizer : TextRecognizer {
    QMutex mutex;
    QList<RecognizedLine> lines;
    std::optional<QStringList> languages;
    QStringList askedLanguages;
    QSize askedSize;
    bool askedCorrection = true;
    Qt::HANDLE thread = nullptr;
    QStringList prepared;

    QList<RecognizedLine> recognize(const QImage& image, const QStringList& asked,
                                    bool languageCorrection) override {
        QMutexLocker locker(&mutex);
        askedSize = image.size();
        askedLanguages = asked;
        askedCorrection = languageCorrection;
        thread = QThread::currentThreadId();
        return lines;
    }
    void prepare(const QStringList& asked, bool) override {
        QMutexLocker locker(&mutex);
        prepared = asked;
    }
    std::optional<QStringList> supportedLanguages() override { return languages; }
};

struct FakeSelectedTextReader : SelectedTextReader {
    std::optional<QString> selection;
    int reads = 0;
    std::optional<QString> selectedText() override {
        ++reads;
        return selection;
    }
};

} // namespace velquin::fakes
