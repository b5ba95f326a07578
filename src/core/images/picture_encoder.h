#pragma once
// Turns the picture shown in a picture box into graphic-cell text: bands from
// the top, cells from the left, pixel rows from the top. A pixel is set
// exactly when it shows pure black; there is no threshold and no dithering.
//
// A host window passes a stop check that yields to the event loop and reads
// its stop flag, and copies the cell counts where its callers expect them.

#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <functional>

namespace vorn {

struct EncodedPicture {
    QByteArray text;       // the cell text, or what was built when stopped
    int32_t cellCols = 0;  // cells per band
    int32_t cellRows = 0;  // bands
    bool stopped = false;  // the stop check ended the scan
    bool tooLarge = false; // the text would pass kMaxTextDocumentBytes: empty
};

// Called once per 4-pixel row; true stops the scan.
using StopCheck = std::function<bool()>;

// Progress of a host's bar: value is the band being read (1-based) while
// scanning and 0 when the encoder returns; the bar's range is 0..maximum.
using EncoderProgress = std::function<void(int32_t value, int32_t maximum)>;

// Encodes the width x height picture at the top-left of canvas, one canvas
// pixel per picture pixel, or scale x scale canvas pixels per picture pixel
// (the colour at the top-left corner of each square counts). Points outside
// the canvas or beyond width x height are clear, and so is a transparent one.
//
// The scan calls shouldStop once per 4-pixel row, before reading it, and
// stops when it returns true; the text is then the part built so far (it
// starts with a lead byte, so a stop at the first step leaves that byte
// alone). The canvas is copied before the first check, so a host closed
// meanwhile does not matter here; the host must not touch its closed window
// with the result. A width or height of 0 or less encodes to the empty text
// without a check.
EncodedPicture encodePicture(const QImage& canvas, int32_t width, int32_t height,
                             const StopCheck& shouldStop = {}, const EncoderProgress& progress = {},
                             int scale = 1);

} // namespace vorn
