// The keyboard's mark: its colour stands out from any palette's window and
// button colours, its width grows with the user's font, and it shows on a
// control exactly while the control has the keyboard.
#include "focus_mark_check.h"
#include "platform/focus_mark.h"
#include "platform/readable_colour.h"
#include "test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>
#include <gtest/gtest.h>

using vorn::platform::contrastRatio;
using vorn::platform::focusMarkColour;

namespace {

TEST(FocusMarkTest, TheColourStandsOutFromEveryPalettesWindowAndButtons) {
    const struct {
        const char* name;
        QColor window, button, highlight, text;
        // A shade of the highlight (its hue kept); else the text colour.
        bool highlightHue;
    } palettes[] = {
        {"light", QColor(0xef, 0xef, 0xef), QColor(0xef, 0xef, 0xef), QColor(0x30, 0x8c, 0xc6),
         Qt::black, true},
        {"dark", QColor(0x35, 0x35, 0x35), QColor(0x35, 0x35, 0x35), QColor(0x2a, 0x82, 0xda),
         Qt::white, true},
        {"white window", Qt::white, Qt::white, QColor(0x99, 0xc9, 0xef), Qt::black, true},
        {"highlight as the window", QColor(0xef, 0xef, 0xef), QColor(0xef, 0xef, 0xef),
         QColor(0xef, 0xef, 0xef), Qt::black, true},
        {"light window, dark buttons", QColor(0x77, 0x77, 0x77), QColor(0x22, 0x22, 0x22),
         QColor(0x30, 0x8c, 0xc6), Qt::white, false},
    };
    for (const auto& p : palettes) {
        QPalette palette;
        palette.setColor(QPalette::Window, p.window);
        palette.setColor(QPalette::Button, p.button);
        palette.setColor(QPalette::Highlight, p.highlight);
        palette.setColor(QPalette::WindowText, p.text);
        const QColor mark = focusMarkColour(palette);
        if (p.highlightHue) {
            EXPECT_GE(contrastRatio(mark, p.window), 4.5) << p.name;
            EXPECT_GE(contrastRatio(mark, p.button), 4.5) << p.name;
            EXPECT_NEAR(mark.hsvHue(), p.highlight.hsvHue(), 3) << p.name;
        } else {
            EXPECT_EQ(mark, p.text) << p.name;
        }
    }
}

TEST(FocusMarkTest, TheRingGrowsWithTheUsersFont) {
    EXPECT_EQ(vorn::platform::focusMarkWidth(), 2);
    vorn::test::AppFont big(QApplication::font().family(), 14);
    EXPECT_EQ(vorn::platform::focusMarkWidth(), 3);
}

// A white picture as a control, beside a field: the mark shows while the
// picture has the keyboard and goes with it.
TEST(FocusMarkTest, ShowsExactlyWhileTheControlHasTheKeyboard) {
    QWidget window;
    window.resize(200, 100);
    auto* picture = new QLabel(&window);
    picture->setGeometry(10, 10, 49, 49);
    picture->setAutoFillBackground(true);
    QPalette white = picture->palette();
    white.setColor(QPalette::Window, Qt::white);
    picture->setPalette(white);
    picture->setFocusPolicy(Qt::StrongFocus);
    vorn::platform::showFocusMark(*picture, 3);
    auto* field = new QLineEdit(&window);
    field->setGeometry(80, 10, 100, 24);
    window.show();

    vorn::test::expectPlainFocusMark(*picture, *field, "picture");
    auto render = [&](QWidget& focus, Qt::FocusReason reason) {
        return vorn::test::renderAround(*picture, focus, reason);
    };
    const QImage before = render(*field, Qt::TabFocusReason);
    // A click gives the picture the keyboard too: the mark shows alike.
    const QImage clicked = render(*picture, Qt::MouseFocusReason);
    EXPECT_EQ(render(*field, Qt::TabFocusReason), before);
    const QImage tabbed = render(*picture, Qt::TabFocusReason);
    EXPECT_EQ(tabbed, clicked);
    EXPECT_NE(tabbed, before);
    // Outside the ring's inset and in its middle, the picture is as it was.
    const QPoint corner(vorn::test::kAround, vorn::test::kAround);
    for (QPoint p : {corner + QPoint(1, 24), corner + QPoint(24, 24)})
        EXPECT_EQ(tabbed.pixel(p), before.pixel(p)) << p.x() << "," << p.y();
}

} // namespace
