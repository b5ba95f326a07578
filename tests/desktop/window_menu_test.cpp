// Minimize All and Restore All under a window manager: the documents come
// back as they were, and a loaded window the user does not see stays unseen.
#include "desktop_support.h"

#include "app/MDIFrm.h"
#include "charset/CaracterToolbarFrm.h"
#include "common/settings.h"
#include "text/EditTextFrm.h"

#include <QMdiSubWindow>
#include <QPointer>

using namespace vorn::test::desktop;

namespace {

class WindowMenuTest : public DesktopTest {};

TEST_F(WindowMenuTest, RestoreAllGivesTheDocumentBackAndLeavesAHiddenToolWindowUnseen) {
    ResetDefaultSettings();
    ASSERT_TRUE(openDocument(1));
    EditTextFrm* doc = EditTextFrm::loaded();
    ASSERT_TRUE(doc);
    auto* frame = qobject_cast<QMdiSubWindow*>(doc->parentWidget());
    ASSERT_TRUE(frame);
    ASSERT_TRUE(frame->isMaximized());
    // The floating quick bar is loaded, hidden, beside the docked one; its
    // window once showed, so the X server knows it.
    QPointer<CaracterToolbarFrm> bar = CaracterToolbarFrm::loaded();
    ASSERT_TRUE(bar);
    bar->show();
    ASSERT_TRUE(waitFor([&] { return xViewable(*bar); }));
    bar->hide();
    ASSERT_TRUE(waitFor([&] { return !xViewable(*bar); }));

    for (const char* row : {"Minimize All", "Restore All "}) {
        AccessibleMenu window(*MDIFrm::instance().currentMenuBar(), "Window");
        ASSERT_TRUE(window.isOpen());
        window.press(row);
    }
    EXPECT_TRUE(waitFor([&] { return frame->isMaximized() && !frame->isMinimized(); }))
        << "document " << frame->width() << "x" << frame->height();
    // Given time to map, were it mapped.
    waitFor([&] { return bar && xViewable(*bar); }, 1000);
    ASSERT_TRUE(bar);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(xViewable(*bar)) << "a window Qt takes for hidden is on the screen, unpainted";
    closeDocument();
}

} // namespace
