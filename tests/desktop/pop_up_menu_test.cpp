// The documents' pop-up menus are readable by a screen reader: while one is
// shown after a right press, it is found below the application's accessible
// root through nodes that show, as an accessibility client walks the tree.
#include "desktop_support.h"

#include "graphic/EditGraphFrm.h"
#include "text/EditTextFrm.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTimer>

using namespace vorn::test::desktop;

namespace {

class PopUpMenuTest : public DesktopTest {};

TEST_F(PopUpMenuTest, ARightPressShowsAMenuThatAScreenReaderReaches) {
    for (int edition : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "edition " << edition);
        QWidget* box = openDocument(edition);
        ASSERT_TRUE(box);
        QMenu* expected =
            edition == 1 ? EditTextFrm::loaded()->MnuPopUp : EditGraphFrm::loaded()->MnuPopUp;

        // The textual edition's menu runs its own event loop while shown:
        // look at it from a timer, then close it.
        QPointer<QMenu> seen;
        bool reachable = false;
        int rows = 0;
        QTimer probe;
        QObject::connect(&probe, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (seen || !menu) return;
            seen = menu;
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(menu);
            reachable = reachableFromApplication(node);
            rows = node ? node->childCount() : 0;
            menu->close();
        });
        probe.start(20);
        // Not where the last press was: a second press there would be a double click.
        ASSERT_TRUE(click(*box, box->rect().center() + QPoint(40 * edition, 0), 3));
        ASSERT_TRUE(waitFor([&] { return seen && !seen->isVisible(); }));
        probe.stop();

        EXPECT_EQ(seen, expected);
        EXPECT_TRUE(reachable);
        EXPECT_EQ(rows, expected->actions().size());
        closeDocument();
    }
}

} // namespace
