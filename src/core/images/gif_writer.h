#pragma once
// GIF87a files of a picture, reduced to a fixed palette of 125 colours (each
// channel to the nearest of 0, 64, 128, 192, 255; entry 25b + 5g + r, the
// other 131 entries black) and coded with LZW in 9-bit codes only: a clear
// code starts every row, and again whenever the string table holds 253
// entries, so no code ever needs a tenth bit.

#include <QByteArray>
#include <QImage>
#include <array>
#include <functional>

namespace vorn {

// The level number 0..4 of a channel value; a value halfway between two
// levels takes the upper one.
int gifLevel(int channel);
// The palette entry of a colour.
int gifPaletteIndex(QRgb colour);
std::array<QRgb, 256> gifPalette();

// Called after every tenth row with the percentage done (rounded half to
// even); returning false stops the writer, which then returns nothing.
using GifProgress = std::function<bool(int percent)>;

// The GIF file of picture, or an empty array when stopped or when the picture
// is empty or larger than 65535 pixels on a side.
QByteArray gifBytes(const QImage& picture, const GifProgress& progress = {});

} // namespace vorn
