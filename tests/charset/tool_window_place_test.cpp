// The quick bar and the character table: owned by the main window and above
// it whatever the main window's own place in the stacking order, and back at
// the same place and size at every run.
#include "charset_fixture.h"

#include "platform/twips.h"

#include <QEventLoop>
#include <QTableWidget>
#include <QTimer>
#include <QWindow>
#include <functional>

using vorn::platform::pixelsToTwips;
using vorn::platform::twipsToPixels;

namespace {

using ToolWindowTest = vorn::test::CharsetTest;

// A window that is re-created is hidden and gets a new native id on the way.
class RecreationProbe : public QObject {
public:
    int events = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::WinIdChange || event->type() == QEvent::Hide) ++events;
        return false;
    }
};

TEST_F(ToolWindowTest, AlwaysOnTopKeepsTheMainWindowAndTheWindowsItOwns) {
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

// Lets the windows settle into their frames.
void settle() {
    QEventLoop loop;
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    loop.exec();
}

// A twips value as a window of whole pixels shows it.
int onScreen(int twips) {
    return pixelsToTwips(twipsToPixels(twips));
}

TEST_F(ToolWindowTest, WindowsLeftAloneComeBackWhereAndAsTheyWereAtEveryRun) {
    frame().Show();
    gChrTbExi = 1;
    gChrTbPoX = 3000;
    gChrTbPoY = 2700;
    gChrToolX = 9000;
    gChrToolY = 1500;
    for (const int form : {1, 2, 1}) {
        SCOPED_TRACE(form);
        gCharTool = form;
        EditTextFrm::showWindow();
        settle();
        CaracterToolbarFrm& bar = CaracterToolbarFrm::instance();
        CaracterTableFrm& table = CaracterTableFrm::instance();
        ASSERT_TRUE(bar.isVisible());
        ASSERT_TRUE(table.isVisible());
        // The whole windows, frames included, at their places and sizes.
        EXPECT_EQ(bar.frameGeometry().topLeft(), QPoint(twipsToPixels(9000), twipsToPixels(1500)));
        EXPECT_EQ(bar.frameGeometry().size(),
                  form == 1 ? QSize(twipsToPixels(1565), twipsToPixels(7300))
                            : QSize(twipsToPixels(7100), twipsToPixels(1800)));
        EXPECT_EQ(bar.Width(), onScreen(form == 1 ? 1565 : 7100));
        EXPECT_EQ(table.frameGeometry().topLeft(),
                  QPoint(twipsToPixels(3000), twipsToPixels(2700)));
        const int rowTwips = pixelsToTwips(table.Grid1->rowHeight(1));
        EXPECT_EQ(table.Height(), onScreen(16 * rowTwips + 850));
        EXPECT_EQ(table.frameGeometry().height(), twipsToPixels(16 * rowTwips + 850));
        const int columnTwips = pixelsToTwips(table.Grid1->columnWidth(1));
        EXPECT_EQ(table.Width(), onScreen(14 * columnTwips + 330));

        // The close box keeps the bar's place; the document's exit the table's.
        ASSERT_TRUE(bar.close());
        closeDocument();
        EXPECT_EQ(gChrToolX, 9000);
        EXPECT_EQ(gChrToolY, 1500);
        EXPECT_EQ(gChrTbPoX, 3000);
        EXPECT_EQ(gChrTbPoY, 2700);
        EXPECT_EQ(gChrTbExi, 1);
    }
    frame().hide();
}

} // namespace
