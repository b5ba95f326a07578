#include "preview/compile_handover.h"

#include "common/handover.h"
#include "common/preview_headings.h"

namespace vorn::preview {

void clearHeadings() {
    gHeadingCount = 0;
    gHeadingLines.assign(1, 0);
    gHeadingTitles.assign(1, QByteArray());
}

void storeHeadings(const std::vector<PreviewHeading>& headings) {
    const int count = int(headings.size());
    gHeadingCount = count;
    if (count == 0) return;
    gHeadingLines.assign(size_t(count) + 1, 0);
    gHeadingTitles.assign(size_t(count) + 1, QByteArray());
    for (int i = 0; i < count; ++i) {
        gHeadingLines[size_t(i) + 1] = headings[size_t(i)].line;
        gHeadingTitles[size_t(i) + 1] = headings[size_t(i)].title;
    }
}

void storeLastCellBlock(const CompiledPreview& preview) {
    const auto& block = preview.lastBlock;
    if (!block) return;
    gCellText = block->cells;
    gCellLineCount = block->lineCount;
    gCellCount = block->cellCount;
    gMaxCellCount = block->maxCellCount;
    gPicWidth = block->picWidth;
    gPicHeight = block->picHeight;
}

} // namespace vorn::preview
