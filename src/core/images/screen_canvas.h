#pragma once
// The calculator-screen canvas of the graphical edition's insert dialogs: a
// 131 x 64 pixel picture, white, with the source picture stretched onto a
// fixed rectangle at its top-left corner. Each kind of source has its own
// rectangle, so that the drawings of GROB and PELZO files (one pixel wider
// than the screen, and a row or two taller) land on the screen as the
// calculator shows them.

#include <QImage>
#include <QSize>

namespace vorn {

inline constexpr int kScreenCanvasWidth = 131;
inline constexpr int kScreenCanvasHeight = 64;
// The canvas shows a calculator pixel as 2 x 2 screen pixels (30 twips).
inline constexpr int kScreenCanvasScale = 2;

enum class ScreenSource { PcPicture, Grob, Pelzo };

// The rectangle the source is stretched to, in canvas pixels: 130 x 62 for a
// PC picture, 132 x 63 for a GROB drawing, 132 x 64 for a PELZO drawing. The
// part past the canvas's right edge is cut off.
QSize placedSize(ScreenSource source);

// The canvas, one pixel per calculator pixel, RGB32. Stretching is
// nearest-neighbour, x and y independently, whatever the source's size or
// proportions; a null source gives the blank canvas.
QImage composeScreenCanvas(const QImage& picture, ScreenSource source);

// The canvas as it goes on the clipboard: each pixel 2 x 2 (262 x 128).
QImage clipboardPicture(const QImage& canvas);

} // namespace vorn
