#pragma once
// The progress window's side of a preview compile, for both previews: the
// phase line and the bars change only when what they show does.

#include "core/preview/preview_compiler.h"

#include <QColor>

namespace vorn::preview {

// Hooks that show the compile in WaitFrm (while it is loaded), yield to the
// event loop and stop on gPreviewCancel; the cell pictures are drawn in
// `ink` on `background`.
CompileHooks waitWindowHooks(const QColor& background, const QColor& ink);

} // namespace vorn::preview
