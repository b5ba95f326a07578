// The window-style object: its properties follow the client's own flags.
#include "graphic/clsStyle.h"

#include <QWidget>
#include <gtest/gtest.h>

TEST(ClsStyleTest, PropertiesSetAndReadTheClientsFrame) {
    QWidget w(nullptr, Qt::Dialog);
    clsStyle s;
    EXPECT_FALSE(s.ControlBox()); // no client: nothing to read
    s.setClient(&w);
    EXPECT_EQ(s.Client(), &w);
    w.show();

    s.setControlBox(false);
    EXPECT_FALSE(s.ControlBox());
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(w.isVisible()); // the new frame is shown at once
    s.setControlBox(true);
    EXPECT_TRUE(s.ControlBox());

    s.setToolWindow(true);
    EXPECT_TRUE(s.ToolWindow());
    s.setToolWindow(false);
    EXPECT_FALSE(s.ToolWindow());

    s.setTopMost(true);
    EXPECT_TRUE(s.TopMost());
    // A change made elsewhere shows in the next read.
    w.setWindowFlags(w.windowFlags() & ~Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(s.TopMost());

    for (auto [set, get] : {std::pair{&clsStyle::setMaxButton, &clsStyle::MaxButton},
                            std::pair{&clsStyle::setMinButton, &clsStyle::MinButton},
                            std::pair{&clsStyle::setWhatsThisButton, &clsStyle::WhatsThisButton}}) {
        (s.*set)(true);
        EXPECT_TRUE((s.*get)());
        (s.*set)(false);
        EXPECT_FALSE((s.*get)());
    }
    // Without buttons the title bar can go too.
    s.setControlBox(false);
    s.setTitlebar(false);
    EXPECT_FALSE(s.Titlebar());
    s.setTitlebar(true);
    EXPECT_TRUE(s.Titlebar());
}

TEST(ClsStyleTest, AFixedWindowKeepsItsSizeUntilCodeChangesIt) {
    QWidget w;
    w.resize(200, 100);
    clsStyle s;
    s.setClient(&w);
    s.setSizable(false);
    EXPECT_FALSE(s.Sizable());
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    s.resizeClient(QSize(300, 150));
    EXPECT_EQ(w.size(), QSize(300, 150));
    EXPECT_EQ(w.maximumSize(), QSize(300, 150));
    s.setSizable(true);
    EXPECT_TRUE(s.Sizable());
    EXPECT_NE(w.minimumSize(), w.maximumSize());
    s.setClient(nullptr);
    EXPECT_EQ(s.hWnd(), 0u);
}
