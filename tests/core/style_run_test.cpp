// Where a style run of the graphical edition ends, and why one is refused.
#include "core/text/style_run.h"

#include <gtest/gtest.h>

using vorn::checkStyleRun;
using vorn::styleRunEndColumn;
using vorn::StyleRunFault;

TEST(StyleRun, EndColumnCountsFromTheNearestLineBreakBeforeTheSelection) {
    const QByteArray text = "abcdef\r\nghijkl\r\nmn";
    struct Case {
        int start, length, column;
    };
    for (const Case& c : {Case{0, 3, 3}, Case{2, 1, 3}, Case{8, 1, 1}, Case{9, 4, 5},
                          Case{16, 2, 2}, Case{0, 0, 0}}) {
        SCOPED_TRACE(c.start);
        EXPECT_EQ(styleRunEndColumn(text, c.start, c.length), c.column);
    }
}

TEST(StyleRun, ALineBreakIsReportedBeforeTheColumn) {
    const QByteArray line(40, 'x');
    const QByteArray text = line + "\r\n" + line;
    EXPECT_EQ(checkStyleRun(text, 30, 3, 33), StyleRunFault::None);
    EXPECT_EQ(checkStyleRun(text, 31, 3, 33), StyleRunFault::BeyondLastColumn);
    EXPECT_EQ(checkStyleRun(text, 0, 16, 16), StyleRunFault::None);
    EXPECT_EQ(checkStyleRun(text, 0, 17, 16), StyleRunFault::BeyondLastColumn);
    // Ends in column 40 of the next line, but holds the break.
    EXPECT_EQ(checkStyleRun(text, 39, 43, 33), StyleRunFault::LineBreak);
    // Only the CR of a break, as a selection at a line's end may hold.
    EXPECT_EQ(checkStyleRun(text, 38, 3, 33), StyleRunFault::BeyondLastColumn);
}
