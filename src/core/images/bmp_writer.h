#pragma once
// Uncompressed BMP files of a picture: indexed with 1, 4 or 8 bits per pixel
// and a colour table, or 24-bit. Rows are stored bottom-up, each padded to a
// whole number of 4-byte words; headers are the 14-byte file header and the
// 40-byte information header, with resolution and colour counts 0.

#include "core/base/save_file.h"

#include <QByteArray>
#include <QImage>
#include <array>
#include <cstdint>

namespace vorn {

// Bits per pixel of a colour count: 1 or 2 -> 1, 4 or 16 -> 4, 8 or 256 -> 8,
// anything else -> 1.
int indexedBitmapDepth(int colourCount);

// The colour tables, as (red, green, blue):
// 1 bit: black, white.
// 4 bits: the sixteen standard colours: black, maroon, green, olive, navy,
//   purple, teal, silver, grey, red, lime, yellow, blue, fuchsia, aqua, white.
// 8 bits: the same 125-colour cube as the GIF writer (index 25b + 5g + r of
//   the levels 0, 64, 128, 192, 255), entries 125 to 255 black.
// A pixel takes the nearest entry, by table, never by a search per pixel:
// 1 bit: white when red + green + blue is 383 or more (the nearer of the two);
// 4 bits: each channel is first taken to the middle of its 8-value step
//   (c & 0xF8 | 4), then the entry at the least squared distance, the lower
//   index on a tie (a 32768-entry table built once);
// 8 bits: the nearest level per channel, as the GIF writer does.
std::array<QRgb, 256> indexedBitmapPalette(int depth);

// The BMP file of picture at the depth of colourCount.
QByteArray indexedBitmapBytes(const QImage& picture, int colourCount);

// The 24-bit BMP file of picture.
QByteArray bitmap24Bytes(const QImage& picture);

// The same files handed to sink in pieces of about a megabyte, for
// saveFileStreamed: a large picture's file is never whole in
// memory. False when sink refused a piece.
bool writeIndexedBitmap(const QImage& picture, int colourCount, const PieceSink& sink);
bool writeBitmap24(const QImage& picture, const PieceSink& sink);

} // namespace vorn
