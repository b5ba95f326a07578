#pragma once
// What a text preview's compile hands over to the other windows: the heading
// list (common/preview_headings.h) and the last cell block (common/handover.h).

#include "core/preview/preview_compiler.h"

#include <vector>

namespace vorn::preview {

// Empties the heading list.
void clearHeadings();
// The headings found replace the list and set the count; with none the count
// is 0 and the list keeps what it held.
void storeHeadings(const std::vector<PreviewHeading>& headings);
// Heading k's title (1 to gHeadingCount) as the heading lists show it, and
// as a screen reader gets it.
QString headingTitleShown(int k);
QString headingTitleRead(int k);
// The compile's last cell block, when it drew one, into the cell values.
void storeLastCellBlock(const CompiledPreview& preview);

} // namespace vorn::preview
