#pragma once
// Draws one block of graphic cells for the preview compiler: measures it,
// then draws its hex digits as calculator pixels. Both steps call the stop
// check at every character, but finish the picture: the caller stops after it.

#include "core/preview/preview_compiler.h"

namespace vorn::preview {

struct DrawnCells {
    CellPicture picture;
    DrawnCellBlock block;
    bool stopAsked = false; // the stop check said so while drawing
};

DrawnCells drawCellPicture(const QByteArray& cells, QRgb background, QRgb ink,
                           const std::function<void(qint64 value, qint64 maximum)>& progress,
                           const std::function<bool()>& shouldStop);

} // namespace vorn::preview
