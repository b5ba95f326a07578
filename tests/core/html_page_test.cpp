// The HTML page of a textual document.
#include "core/export/html_page.h"

#include <gtest/gtest.h>

using namespace vorn;

// Only a one-character text or a CR LF pair gets "<br>\r\n"; a two-character text, a lone CR and a
// lone LF get none.
TEST(HtmlPage, ShortTextsLineEndsAndMarkupCharacters) {
    struct Case {
        const char* name;
        QByteArray text;
        QByteArray body; // between the opening line and the closing tags
    };
    const Case cases[] = {
        {"one character gets a line end", "X", "X<br>\r\n"},
        {"two characters get none", "XY", "XY"},
        {"final line end", "a\r\n", "a<br>\r\n"},
        {"lone CR and lone LF get no break", "a\rb\nc", "a\rb\nc"},
        {"markup characters escaped", "a<b & c>d \"q\"", "a&lt;b &amp; c&gt;d \"q\""},
        {"calculator bytes, marks and cells kept",
         "\x0b"
         "B\x80\xFF\x9E"
         "0F0F0F",
         "\x0b"
         "B\x80\xFF\x9E"
         "0F0F0F"},
    };
    // With a default look, the page declares windows-1252, black text on white, face VORN and size
    // 3.
    const QByteArray head = "<html>\r\n<head><meta charset=\"windows-1252\"></head>\r\n<body "
                            "text=\"#000000\" bgcolor=\"#FFFFFF\">\r\n"
                            "<p><font face=\"VORN\" size=\"3\">\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(htmlPage(c.text, {}), head + c.body + "</font></p>\r\n</body>\r\n</html>");
    }
}

// Point sizes go through screenPointSize first; the results shown are multiples of 0.75 (8 gives
// 8.25 = 11 × 0.75), and htmlFontSize maps them to sizes 1 to 7.
TEST(HtmlPage, SizesColoursAndStyles) {
    struct SizeCase {
        double points;
        int size;
    };
    for (auto [points, size] : {SizeCase{8, 1},
                                {9, 2},
                                {10, 2},
                                {11, 3},
                                {12, 3},
                                {14, 4},
                                {16, 5},
                                {18, 5},
                                {20, 6},
                                {24, 6},
                                {26, 7},
                                {72, 7}})
        EXPECT_EQ(htmlFontSize(screenPointSize(points)), size) << points;
    EXPECT_DOUBLE_EQ(screenPointSize(8), 8.25);
    EXPECT_DOUBLE_EQ(screenPointSize(10), 9.75);
    EXPECT_DOUBLE_EQ(screenPointSize(14), 14.25);

    // Colours are written as upper-case, zero-padded hex: (1, 0xAB, 0x0C) gives #01AB0C.
    EXPECT_EQ(htmlColour(qRgb(255, 0, 0)), "#FF0000");
    EXPECT_EQ(htmlColour(qRgb(0, 0, 255)), "#0000FF");
    EXPECT_EQ(htmlColour(qRgb(1, 0xAB, 0x0C)), "#01AB0C");

    HtmlLook look;
    look.bold = look.underline = true;
    // Quotes and ampersands in the face attribute are escaped, though quotes in body text are left
    // as they are.
    look.fontName = "A \"B\" & C";
    look.text = qRgb(255, 0, 0);
    look.background = qRgb(0, 0, 255);
    // Underline wraps bold, and both close inside the font tag.
    EXPECT_EQ(htmlPage("hi", look),
              QByteArray("<html>\r\n<head><meta charset=\"windows-1252\"></head>\r\n<body "
                         "text=\"#FF0000\" bgcolor=\"#0000FF\">\r\n"
                         "<p><font face=\"A &quot;B&quot; &amp; C\" size=\"3\"><u><b>\r\n"
                         "hi</b></u></font></p>\r\n</body>\r\n</html>"));
    // With the look reset, strike wraps italic in the same way.
    look = {};
    look.strikeout = look.italic = true;
    const QByteArray page = htmlPage("hi", look);
    EXPECT_TRUE(page.contains("<strike><i>\r\nhi</i></strike></font>"));
}
