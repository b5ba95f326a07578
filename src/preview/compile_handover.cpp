/*
 * Fills the handover globals that the heading navigator and other windows read after a compile.
 * The heading arrays are 1-based: element 0 is a placeholder and each array holds count + 1
 * entries. headingTitleShown maps each title byte through displayCharOf. headingTitleRead prefers
 * the compiler's own reading and otherwise falls back to readerText of the shown title.
 */
#include "preview/compile_handover.h"

#include "common/handover.h"
#include "common/preview_headings.h"
#include "core/base/byte_text.h"
#include "core/text/calculator_characters.h"

namespace vorn::preview {

void clearHeadings() {
    gHeadingCount = 0;
    // One element keeps index 0 valid, and the k > 0 bounds checks then find nothing.
    gHeadingLines.assign(1, 0);
    gHeadingTitles.assign(1, QByteArray());
    gHeadingReadings.assign(1, QString());
}

void storeHeadings(const std::vector<PreviewHeading>& headings) {
    const int count = int(headings.size());
    gHeadingCount = count;
    // Readers stop at gHeadingCount, so whatever the arrays held before stays unread.
    if (count == 0) return;
    gHeadingLines.assign(size_t(count) + 1, 0);
    gHeadingTitles.assign(size_t(count) + 1, QByteArray());
    gHeadingReadings.assign(size_t(count) + 1, QString());
    for (int i = 0; i < count; ++i) {
        // Heading i lands in element i + 1: three headings fill elements 1 to 3 of a 4-element
        // array.
        gHeadingLines[size_t(i) + 1] = headings[size_t(i)].line;
        gHeadingTitles[size_t(i) + 1] = headings[size_t(i)].title;
        gHeadingReadings[size_t(i) + 1] = headings[size_t(i)].reading;
    }
}

QString headingTitleShown(int k) {
    QString title;
    // An out-of-range k gives an empty title, and headingTitleRead then passes that empty title to
    // readerText.
    if (k > 0 && k < int(gHeadingTitles.size()))
        for (char c : gHeadingTitles[size_t(k)])
            title.append(QChar(displayCharOf(uchar(c))));
    return title;
}

QString headingTitleRead(int k) {
    if (k > 0 && k < int(gHeadingReadings.size())) return gHeadingReadings[size_t(k)];
    return readerText(headingTitleShown(k));
}

void storeLastCellBlock(const CompiledPreview& preview) {
    const auto& block = preview.lastBlock;
    // With no block, the previous cell values stay as they were.
    if (!block) return;
    gCellText = block->cells;
    gCellLineCount = block->lineCount;
    gCellCount = block->cellCount;
    gMaxCellCount = block->maxCellCount;
    gPicWidth = block->picWidth;
    gPicHeight = block->picHeight;
}

} // namespace vorn::preview
