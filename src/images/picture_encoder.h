#pragma once
// Turns the picture shown in a picture box into graphic-cell text: bands from
// the top, cells from the left, pixel rows from the top. A pixel is set
// exactly when it shows pure black; there is no threshold and no dithering.
//
// A host window's LerFigura is a thin caller:
//
//   void LerFigura() {
//       QPointer<EditTextInsertImageFrm> self(this);
//       const auto e = vorn::encodePicture(Picture1->image(), gPicWidth, gPicHeight,
//                                          [&](int32_t v, int32_t max) {
//                                              if (self) { ProgressBar1->setRange(0, max);
//                                                          ProgressBar1->setValue(v); } });
//       if (self) Text1->setText(e.text);
//   }

#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <functional>

namespace vorn {

struct EncodedPicture {
    QByteArray text;      // the cell text, or what was built when stopped
    int32_t cellCols = 0; // cells per band
    int32_t cellRows = 0; // bands
    bool stopped = false; // gStopConversion ended the scan
};

// Progress of a host's bar: value is the band being read (1-based) while
// scanning and 0 when the encoder returns; the bar's range is 0..maximum.
using EncoderProgress = std::function<void(int32_t value, int32_t maximum)>;

// Encodes the width x height picture at the top-left of canvas, one canvas
// pixel per picture pixel, or scale x scale canvas pixels per picture pixel
// (the colour at the top-left corner of each square counts). Points outside
// the canvas or beyond width x height are clear, and so is a transparent one.
//
// The scan yields through platform::doEvents() once per 4-pixel row and
// stops when gStopConversion is set right after a yield; the text is then the
// part built so far (it starts with a lead byte, so a stop at the first step
// leaves that byte alone). The canvas is copied before the first yield, so
// a host closed meanwhile does not matter here; the host must not touch its
// closed window with the result. A width or height of 0 or less encodes to the
// empty text. Also stores cellCols and cellRows in gPicCellCols and
// gPicCellRows; reads nothing else but gStopConversion.
EncodedPicture encodePicture(const QImage& canvas, int32_t width, int32_t height,
                             const EncoderProgress& progress = {}, int scale = 1);

} // namespace vorn
