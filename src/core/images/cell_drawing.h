#pragma once
// Measuring and drawing a block of graphic cells as a picture, as the
// previews show it: each calculator pixel is 30 twips, 2 x 2 screen pixels.
//
// A preview window's procedures are thin callers of these:
//
//   void DeterminarDimensõesDoDesenho() {
//       const auto m = vorn::measureCellBlock(gCellText, [] { vorn::platform::doEvents(); });
//       gCellLineCount = m.lineCount; gCellCount = m.cellCount; gMaxCellCount = m.maxCellCount;
//   }
//   void DesenhoDaFigura() {
//       bar->setRange(1, std::max<qsizetype>(1, gCellText.size()));
//       const auto d = vorn::drawCellBlock(gCellText, {gCellLineCount, gCellCount, gMaxCellCount},
//                                          background, foreground,
//                                          [&](qsizetype i) { bar->setValue(i);
//                                          vorn::platform::doEvents(); });
//       gPicWidth = d.picWidth; gPicHeight = d.picHeight;
//       bar->setValue(1);
//       Picture1->setImage(d.image);
//   }

#include "core/base/limits.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <cstdint>
#include <functional>

namespace vorn {

// Screen pixels per calculator pixel on each axis (30 twips at 15 per pixel).
inline constexpr int kScreenPixelsPerCellPixel = 2;
// The largest picture drawn is kMaxCellDrawingPixels (core/base/limits.h) on
// each axis. A taller or wider block is clipped to its top-left part, which
// keeps a preview's memory bounded whatever the document holds.

// The measured size of a block: lineCount bands (CR LF pairs + 1) and
// cellCount = maxCellCount cells (the most lead bytes on one band).
struct CellBlockSize {
    qint64 lineCount = 1;
    qint64 cellCount = 0;
    qint64 maxCellCount = 0;
};

// Measures a block; yield (if given) runs once per byte.
CellBlockSize measureCellBlock(const QByteArray& cellText, const std::function<void()>& yield = {});

struct CellDrawing {
    QImage image;         // Format_RGB32, picWidth x picHeight calculator pixels at 2 x 2
                          // screen pixels (clipped to kMaxCellDrawingPixels); null when
                          // the block has no cell
    qint64 picWidth = 0;  // size.cellCount x 4 (64-bit: never wraps)
    qint64 picHeight = 0; // size.lineCount x 6
};

// Draws a measured block: the image is filled with background and every set
// pixel becomes a 2 x 2 square of foreground, by the readers' rules
// (walkCellText). Digits beyond the measured size fall outside and do not
// show. step(i), if given, runs before each byte, i from 1 to the length.
CellDrawing drawCellBlock(const QByteArray& cellText, const CellBlockSize& size, QColor background,
                          QColor foreground, const std::function<void(qsizetype i)>& step = {});

} // namespace vorn
