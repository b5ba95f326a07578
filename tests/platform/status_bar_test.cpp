/*
 * Checks that status bar panels, numbered from 1 in the order they are added, keep the text and
 * bevel given to them, show their bevel on the panel's label, and that Date and Time panels read
 * the clock set through the seams.
 */
#include "platform/seams.h"
#include "platform/status_bar.h"

#include <QLabel>
#include <QLocale>
#include <gtest/gtest.h>

using vorn::platform::StatusBar;

TEST(StatusBar, PanelsKeepTheirTextsBevelsAndTheClock) {
    const QDateTime fixed(QDate(2024, 2, 29), QTime(13, 5, 0));
    // Pins the clock so the Date and Time panels show a known moment; the last line of the test
    // puts the real clock back for later tests.
    vorn::platform::setClock([&] { return fixed; });
    StatusBar bar;
    // addPanel returns the new panel's number, so the first is 1 and the fifth, the Time panel, is
    // 5.
    EXPECT_EQ(bar.addPanel(StatusBar::Style::Text, StatusBar::Size::Spring), 1);
    bar.addPanel(StatusBar::Style::Text);
    bar.addPanel(StatusBar::Style::NumLock);
    bar.addPanel(StatusBar::Style::Date);
    EXPECT_EQ(bar.addPanel(StatusBar::Style::Time), 5);

    bar.setPanelText(1, "Opening file... 50%");
    EXPECT_EQ(bar.panelText(1), "Opening file... 50%");
    EXPECT_EQ(bar.panelBevel(2), StatusBar::Bevel::Inset);
    bar.setPanelBevel(2, StatusBar::Bevel::Raised);
    EXPECT_EQ(bar.panelBevel(2), StatusBar::Bevel::Raised);
    EXPECT_EQ(bar.panelLabel(2)->frameShadow(), QFrame::Raised);
    EXPECT_EQ(bar.panelText(3), "NUM");
    // The expected texts are formatted with the same default QLocale, so the test holds under any
    // locale.
    EXPECT_EQ(bar.panelText(4), QLocale().toString(fixed.date(), QLocale::ShortFormat));
    EXPECT_EQ(bar.panelText(5), QLocale().toString(fixed.time(), QLocale::ShortFormat));
    // Out-of-range panels are ignored.
    bar.setPanelText(9, "x");
    EXPECT_EQ(bar.panelText(9), "");
    vorn::platform::setClock(nullptr);
}
