#pragma once
// The character formats of the preview's faces. The VORN faces are asked for
// by name; where they are not installed, a monospaced face sized so that 33
// columns fit the calculator's screen stands in, and each style is shown with
// the nearest plain attribute (bold, italic, underline, inverse colours,
// double width, raised or lowered).

#include "core/preview/preview_compiler.h"

#include <QColor>
#include <QFont>
#include <QTextCharFormat>

namespace vorn::preview {

// 9.75 points at the program's fixed 15 twips per pixel.
constexpr int kPreviewPixelSize = 13;
// Screen pixels per column: a calculator character is 4 pixels wide, shown at 2 x 2.
constexpr int kColumnPixels = 8;

class PreviewFaces {
public:
    // Looks the VORN family up once.
    static PreviewFaces detect();
    // For tests: behave as if the VORN faces were (not) installed.
    static PreviewFaces make(bool installed);

    bool installed() const { return installed_; }
    QFont baseFont() const;
    // The format of a face. `paper` and `ink` are the box's colours, which
    // the inverse style swaps.
    QTextCharFormat format(Face face, const QColor& paper, const QColor& ink) const;

private:
    bool installed_ = false;
    QString fallbackFamily_;
    int fallbackPixelSize_ = kPreviewPixelSize;
};

} // namespace vorn::preview
