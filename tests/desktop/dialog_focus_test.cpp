// A dialog whose one control is a label (the About box's link) has the
// keyboard there once the window manager activates it, and gives it back.
#include "desktop_support.h"

#include "app/AboutFrm.h"

#include <QLabel>

using namespace vorn::test::desktop;

namespace {

class DialogFocusTest : public DesktopTest {};

TEST_F(DialogFocusTest, TheAboutBoxOpensWithTheKeyboardOnItsLinkAndGivesItBack) {
    QWidget* box = openDocument(1);
    ASSERT_TRUE(box);
    MostrarAboutFrm();
    AboutFrm* about = AboutFrm::loaded();
    ASSERT_TRUE(about);
    EXPECT_TRUE(waitFor([&] { return keyboardIn(about->Label1); })) << keyboardReport();
    about->unload();
    EXPECT_TRUE(waitFor([&] { return keyboardIn(box); })) << keyboardReport();
}

} // namespace
