#pragma once
// ASCII GROB: the calculator's graphics object as text. "GROB", a separator
// blank, the width, one blank, the height, one blank, then rows of upper-case
// hex digits from the top, 4 pixels per digit with bit 0 the leftmost, a set
// bit black. Every row holds the same number of pixels (the stride, see
// grobStride); pixels past the width are padding.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>

namespace vorn {

// The calculator's screen width; wider pictures are read with a warning.
inline constexpr int kGrobScreenWidth = 131;
// The stride of every width above 128.
inline constexpr int kGrobWideStride = 136;
// A drawn GROB shows at most this many columns (the default picture width).
inline constexpr int kGrobMaxBoxWidth = 132;
// The header's scans stop at this 1-based position of the whole text.
inline constexpr int kGrobHeaderScanEnd = 100;
// The tallest GROB drawn: a picture shown at 30 twips per pixel must fit
// 16-bit twips. A taller header is refused before anything is allocated.
inline constexpr int64_t kMaxGrobRows = 1092;

// Row stride in pixels: the width rounded up to a multiple of 8 up to 128,
// 136 for every width above (even those a 136-pixel row cannot hold).
int grobStride(int64_t width);

enum class GrobStatus {
    Ok,
    NoKeyword,  // no upper-case "GROB" in the text
    Unreadable, // the header's fields are not two whole numbers of 0 or more
    TooTall,    // the height is above kMaxGrobRows
};

struct GrobPicture {
    GrobStatus status = GrobStatus::NoKeyword;
    // The header fields as they stand, each with the blank in front of it
    // (" 131" and " 64"); set once the keyword was found.
    QByteArray widthText, heightText;
    int64_t width = 0, height = 0;
    int stride = 0;
    bool tooWide = false; // width above kGrobScreenWidth: warn, then read on
    // The drawn box, one pixel per calculator pixel: the stride wide (at most
    // kGrobMaxBoxWidth) and the height high, white with the set bits black.
    // Null unless status is Ok and the box has an area.
    QImage image;

    int boxWidth() const { return stride > kGrobMaxBoxWidth ? kGrobMaxBoxWidth : stride; }
};

// Reads a GROB text: the first "GROB" (upper case only) starts the header;
// text before it is ignored. Each header scan looks for the blank that ends
// its number up to position kGrobHeaderScanEnd of the whole text, so a
// header that ends later is cut there. In the pixel data every byte but the
// sixteen upper-case digits is passed over (blanks, line breaks, "a".."f");
// missing data leaves white and surplus data is ignored. Linear in the text.
GrobPicture readGrob(const QByteArray& text);

// The header's size as the dialogs show it: "(" + width + " x " + height + " ) ".
QString grobSizeText(const GrobPicture& picture);

// Called once per encoded row with the row done (1-based) and the row count;
// returning false stops the encoding.
using GrobProgress = std::function<bool(int row, int rows)>;

struct GrobEncoding {
    QByteArray text; // "  GROB w h " and the digits; empty when stopped
    bool stopped = false;
};

// Encodes the width x height picture at the top-left of canvas (scale x scale
// canvas pixels per picture pixel; the top-left one of each square counts,
// set when it is opaque pure black) as a GROB whose header and rows agree:
// the header holds width - 1 and height - 1, followed by height - 1 rows of
// the stride for width - 1, so that the 132 x 65 picture gives the
// calculator's full screen, "GROB 131 64" with 64 rows of 34 digits. Pixels
// in the last column and row, past the canvas or in the padding are clear.
// width and height must be at least 1.
GrobEncoding encodeGrob(const QImage& canvas, int width, int height, int scale = 1,
                        const GrobProgress& progress = {});

} // namespace vorn
