/*
 * Tests the free edit commands directly on TextBox: select all, inserting the horizontal line, and
 * carrying text and selection from one box to another. As the expected values show, positions and
 * lengths count CR LF as two.
 */
#include "platform/text_box.h"
#include "text/edit_commands.h"

#include <gtest/gtest.h>

using namespace vorn;
using vorn::platform::TextBox;

TEST(EditCommands, SelectAllCountsLineBreaksAsTwo) {
    const struct {
        QByteArray text;
        int length;
    } cases[] = {{"", 0}, {"abc", 3}, {"a\r\nb", 4}, {"\r\n\r\n", 4}, {"x\r\n", 3}};
    for (const auto& c : cases) {
        TextBox box(nullptr, true);
        box.setText(c.text);
        box.setSelStart(int(c.text.size()));
        selectAllText(box);
        EXPECT_EQ(box.SelStart(), 0);
        EXPECT_EQ(box.SelLength(), c.length);
        EXPECT_EQ(box.SelText(), c.text);
    }
}

TEST(EditCommands, HorizontalLineReplacesTheSelection) {
    EXPECT_EQ(kHorizontalLine, QByteArray("---------------------------------\r\n"));
    EXPECT_EQ(kHorizontalLine.size(), 35);
    TextBox box(nullptr, false);
    box.setText("ab\r\ncd");
    box.setSelStart(1);
    box.setSelLength(4); // "b\r\nc"
    insertHorizontalLine(box);
    EXPECT_EQ(box.Text(), "a" + kHorizontalLine + "d");
    // 36 is the kept "a" plus the 35 bytes of the line, so the caret sits just after the inserted
    // line.
    EXPECT_EQ(box.SelStart(), 36);
    EXPECT_EQ(box.SelLength(), 0);
}

TEST(EditCommands, CarryKeepsTextAndSelection) {
    TextBox wrap(nullptr, true), noWrap(nullptr, false);
    noWrap.setText("stale");
    wrap.setText("line one\r\nline two");
    wrap.setSelStart(5);
    wrap.setSelLength(8); // "one\r\nlin"
    carryTextAndSelection(wrap, noWrap);
    EXPECT_EQ(noWrap.Text(), wrap.Text());
    EXPECT_EQ(noWrap.SelStart(), 5);
    EXPECT_EQ(noWrap.SelLength(), 8);
    EXPECT_EQ(noWrap.SelText(), "one\r\nlin");
}
