#pragma once
// Draws one block of graphic cells for the preview compiler: measures it,
// then draws its hex digits as calculator pixels. Both steps call the stop
// check at every character, but finish the picture: the caller stops after it.

#include "core/preview/preview_compiler.h"

namespace vorn::preview {

struct DrawnCells {
    CellPicture picture;
    DrawnCellBlock block;
    bool stopAsked = false;   // the stop check said so while drawing
    bool placeholder = false; // the block did not fit the budget
    qint64 bytes = 0;         // what the picture's image takes
};

// A picture that would take more than budgetBytes is not drawn: it becomes a
// framed placeholder of the block's size (a small image the document
// stretches), so the preview still opens.
DrawnCells drawCellPicture(const QByteArray& cells, QRgb background, QRgb ink,
                           const std::function<void(qint64 value, qint64 maximum)>& progress,
                           const std::function<bool()>& shouldStop,
                           qint64 budgetBytes = kMaxPreviewPicturesBytes);

// The framed placeholder's image.
QImage cellPlaceholderImage(QRgb background, QRgb ink);

} // namespace vorn::preview
