#include "platform/status_bar.h"
#include "platform/text_box.h"
#include "text/caret_status.h"

#include <gtest/gtest.h>

using vorn::caretStatus;
using vorn::showCaretStatus;
using vorn::platform::StatusBar;
using vorn::platform::TextBox;
using Bevel = StatusBar::Bevel;

namespace {

struct Bar {
    StatusBar bar;
    Bar() {
        for (int i = 0; i < 3; ++i)
            bar.addPanel(StatusBar::Style::Text);
    }
    void show(const TextBox& box) { showCaretStatus(bar, caretStatus(box)); }
};

} // namespace

TEST(CaretStatus, EmptyBoxShowsFirstLineColumnZero) {
    TextBox box(nullptr, false);
    Bar b;
    b.show(box);
    EXPECT_EQ(b.bar.panelText(2), "(1, 0)");
    EXPECT_EQ(b.bar.panelText(3), "0");
    EXPECT_EQ(b.bar.panelBevel(2), Bevel::Inset);
}

// The panel stands out only while the caret is past an HP48 line.
TEST(CaretStatus, RaisedPastColumn33) {
    TextBox box(nullptr, false);
    Bar b;
    const struct {
        int columns;
        const char* text;
        Bevel bevel;
    } cases[] = {{0, "(2, 0)", Bevel::Inset},
                 {33, "(2, 33)", Bevel::Inset},
                 {34, "(2, 34)", Bevel::Raised},
                 {33, "(2, 33)", Bevel::Inset}}; // back again after deleting one
    for (const auto& c : cases) {
        box.setText("first\r\n" + QByteArray(c.columns, 'x') + "\r\nlast");
        box.setSelStart(7 + c.columns);
        b.show(box);
        EXPECT_EQ(b.bar.panelText(2), c.text);
        EXPECT_EQ(b.bar.panelBevel(2), c.bevel);
        EXPECT_EQ(b.bar.panelText(3), QString::number(7 + c.columns + 2 + 4));
    }
}

TEST(CaretStatus, SelectionShowsItsEndWhicheverWayItWasMade) {
    TextBox box(nullptr, false);
    box.setText("abc\r\ndefgh");
    // Made forwards from "b" to after "f".
    box.setSelStart(1);
    box.setSelLength(6);
    EXPECT_EQ(vorn::caretPanelText(caretStatus(box)), "(2, 2)");
    // Made backwards: the anchor is at the end, the caret at the start.
    QTextCursor c = box.textCursor();
    c.setPosition(6); // after "f" (positions count the break as one)
    c.setPosition(1, QTextCursor::KeepAnchor);
    box.setTextCursor(c);
    EXPECT_EQ(vorn::caretPanelText(caretStatus(box)), "(2, 2)");
}

// Positions do not wrap at 16 bits.
TEST(CaretStatus, RightPastThe16BitRange) {
    TextBox box(nullptr, false);
    QByteArray text;
    for (int i = 0; i < 2000; ++i)
        text += QByteArray(30, 'a') + "\r\n"; // 64,000 bytes
    text += QByteArray(40, 'b');
    box.setText(text);
    box.setSelStart(text.size());
    Bar b;
    b.show(box);
    EXPECT_EQ(b.bar.panelText(2), "(2001, 40)");
    EXPECT_EQ(b.bar.panelText(3), "64040");
    EXPECT_EQ(b.bar.panelBevel(2), Bevel::Raised);
    box.setSelStart(40000); // line 1251 (0-based 1250 starts at 40000)
    EXPECT_EQ(vorn::caretPanelText(caretStatus(box)), "(1251, 0)");
}
