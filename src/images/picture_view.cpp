/*
 * Helpers the picture dialogs share. They show calculator pictures in picture boxes at kScale
 * screen pixels per calculator pixel, read those pixels back, scroll a tall picture under a fixed
 * view, and read or save picture files while telling the user about failures. calculatorPixels
 * samples the top-left pixel of each kScale square that showCalculatorPicture draws, so it gives
 * back the calculator pixels that were drawn. The message helpers decide for their callers whether
 * to go on.
 */
#include "images/picture_view.h"

#include "core/base/save_file.h"
#include "core/images/pelzo.h"
#include "platform/file_failure.h"
#include "platform/paths.h"
#include "platform/picture_box.h"
#include "platform/twips.h"
#include "platform/ui.h"

#include <QPainter>
#include <QScrollBar>

using namespace vorn::platform;

namespace vorn {

namespace {
// Each step moves the scroll bar by 10 screen pixels, expressed in twips.
constexpr int kScrollStepTwips = 10 * kTwipsPerPixel;
constexpr int kScale = kTwipsPerCalculatorPixel / kTwipsPerPixel;

const QString kMsgTooWide = QStringLiteral(
    "The maximum allowable width is 131. The picture may not correspond to the original.");
const QString kMsgNotGrob = QStringLiteral("The file is not an ASCII GROB picture.");
const QString kMsgTooTall =
    QStringLiteral("The picture is too tall: at most 1092 rows can be shown.");
const QString kMsgTooLarge = QStringLiteral("The file is too large for a picture (over 4 MB).");
} // namespace

void showCalculatorPicture(PictureBox& box, const QImage& picture, int width, int height) {
    // Negative sizes are clamped to an empty box.
    box.setSizeTwips(kTwipsPerCalculatorPixel * std::max(0, width),
                     kTwipsPerCalculatorPixel * std::max(0, height));
    box.setPicture(QImage());
    // The scale is never set below 1 x 1, even for an empty size, and it makes one drawing unit
    // one calculator pixel.
    box.Scale(0, 0, std::max(1, width), std::max(1, height));
    if (box.image().isNull()) return; // a picture without cells has no area
    box.Cls();
    if (!picture.isNull()) {
        QPainter p(&box.image());
        p.drawImage(0, 0,
                    picture.scaled(picture.width() * kScale, picture.height() * kScale,
                                   Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
    box.update();
}

QImage calculatorPixels(const PictureBox& box) {
    const QImage& image = box.image();
    // Integer division drops any partial square at the right or bottom edge.
    const int w = image.width() / kScale, h = image.height() / kScale;
    QImage out(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y * kScale));
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = in[x * kScale];
    }
    return out;
}

void scalePictureCopy(PictureBox& box, const QImage& source, int width, int height) {
    // The box is cleared even for a null source, so that case leaves it blank.
    box.Cls();
    if (source.isNull()) return;
    // Half a pixel up and left and a hair short of the box, so that each
    // calculator pixel samples the middle of its part of the source.
    const double w = width, h = height;
    box.PaintPicture(source, -0.5, -0.5, w - w / 516, h - h / 248);
    box.update();
}

bool setUpPictureScrollBar(QScrollBar& bar, const PictureBox& box) {
    // The range is how far the picture overflows the view: a picture 500 twips taller than the
    // view scrolls from 0 to 500, which brings its bottom to the bottom of the view.
    const bool shown = box.heightTwips() > kPictureViewHeightTwips;
    bar.setRange(0, std::max(0, box.heightTwips() - kPictureViewHeightTwips));
    bar.setSingleStep(kScrollStepTwips);
    bar.setPageStep(kScrollStepTwips);
    bar.setVisible(shown);
    return shown;
}

void scrollPicture(const QScrollBar& bar, PictureBox& box, int& lastValue) {
    lastValue = bar.value();
    // The picture's top sits at the inset, lifted by the scrolled amount.
    box.move(box.x(), twipsToPixels(kPictureInsetTwips) - pictureTwipsToPixels(lastValue));
}

std::optional<QByteArray> readPictureFileOrSay(const QString& path) {
    const PictureTextFile f = readPictureTextFile(path);
    switch (f.status) {
    case PictureTextFile::Ok:
        return f.text;
    // An empty file is not reported; the caller just gets no text.
    case PictureTextFile::Empty:
        return std::nullopt;
    case PictureTextFile::TooLarge:
        msgBox(kMsgTooLarge, vbOKOnly | vbExclamation, kProgramTitle);
        return std::nullopt;
    case PictureTextFile::Unreadable:
        reportFileFailure(FileAccess::Read, path, f.error);
        return std::nullopt;
    }
    // Reached only for a status outside the listed ones.
    return std::nullopt;
}

// Returns true when the caller should give up. A too-wide picture only informs the user, and
// loading goes on.
bool sayGrobProblem(const GrobPicture& grob) {
    switch (grob.status) {
    case GrobStatus::Ok:
        if (grob.tooWide) msgBox(kMsgTooWide, vbOKOnly | vbInformation, kProgramTitle);
        return false;
    case GrobStatus::TooTall:
        msgBox(kMsgTooTall, vbOKOnly | vbExclamation, kProgramTitle);
        return true;
    case GrobStatus::NoKeyword:
    case GrobStatus::Unreadable:
        msgBox(kMsgNotGrob, vbOKOnly | vbExclamation, kProgramTitle);
        return true;
    }
    return true;
}

bool saveFileOrSay(const QString& path, const QByteArray& bytes) {
    // The whole byte array goes to the sink as a single piece.
    return saveFileOrSay(path, [&](const PieceSink& sink) { return sink(bytes); });
}

bool saveFileOrSay(const QString& path, const std::function<bool(const PieceSink&)>& produce) {
    QString error;
    if (saveFileStreamed(path, produce, &error)) return true;
    // The failure is reported with the path and the error text that saveFileStreamed filled in.
    reportFileFailure(FileAccess::Write, path, error);
    return false;
}

} // namespace vorn
