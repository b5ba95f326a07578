// The quick bar and the character table stay owned by the main window, and
// above it, whatever the main window's own place in the stacking order.
#include "charset_fixture.h"

#include <QWindow>
#include <functional>

namespace {

using ToolWindowOwnerTest = vorn::test::CharsetTest;

// A window that is re-created is hidden and gets a new native id on the way.
class RecreationProbe : public QObject {
public:
    int events = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::WinIdChange || event->type() == QEvent::Hide) ++events;
        return false;
    }
};

TEST_F(ToolWindowOwnerTest, AlwaysOnTopKeepsTheMainWindowAndTheWindowsItOwns) {
    gCharTool = 1;
    gChrTbExi = 1;
    frame().Show();
    const WId id = frame().winId();
    QWindow* native = frame().windowHandle();
    RecreationProbe probe;
    frame().installEventFilter(&probe);
    // Each edition's View > Always on Top, on and off again.
    const std::function<QAction*()> items[] = {
        [] { return EditTextFrm::showWindow().MnuVerSemprenotopo; },
        [] { return EditGraphFrm::showWindow().MnuVerSemprenotopo; },
    };
    for (const auto& item : items) {
        for (const bool on : {true, false}) {
            SCOPED_TRACE(on ? "on" : "off");
            item()->trigger();
            EXPECT_EQ(item()->isChecked(), on);
            EXPECT_EQ(frame().windowFlags().testFlag(Qt::WindowStaysOnTopHint), on);
            EXPECT_EQ(native->flags().testFlag(Qt::WindowStaysOnTopHint), on);
            // The same native window, on screen as it was.
            EXPECT_EQ(probe.events, 0);
            EXPECT_EQ(frame().winId(), id);
            EXPECT_EQ(frame().windowHandle(), native);
            EXPECT_TRUE(frame().isVisible());
            EXPECT_TRUE(frame().isMaximized());
            for (QWidget* tool : std::initializer_list<QWidget*>{CaracterToolbarFrm::loaded(),
                                                                 CaracterTableFrm::loaded()}) {
                ASSERT_NE(tool, nullptr);
                SCOPED_TRACE(tool->metaObject()->className());
                EXPECT_TRUE(tool->isVisible());
                EXPECT_EQ(tool->parentWidget(), &frame());
                ASSERT_NE(tool->windowHandle(), nullptr);
                EXPECT_EQ(tool->windowHandle()->transientParent(), native);
            }
        }
        closeDocument();
    }
    frame().removeEventFilter(&probe);
    frame().hide();
}

} // namespace
