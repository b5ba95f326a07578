#pragma once
// Draws one block of graphic cells for the preview compiler: measures it,
// then draws its hex digits as calculator pixels. Both steps yield through
// platform::doEvents() at every character and read no stop flag.

#include "preview/preview_compiler.h"

namespace vorn::preview {

CellPicture drawCellPicture(const QByteArray& cells, QRgb background, QRgb ink,
                            const std::function<void(qint64 value, qint64 maximum)>& progress);

} // namespace vorn::preview
