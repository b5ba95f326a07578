// The quick bar and the character table: owned by the main window and above
// it whatever the main window's own place in the stacking order, back at the
// same place and size at every run, wholly on the screen, and not over each
// other at their default places.
#include "charset_fixture.h"

#include "charset/quick_bar.h"
#include "platform/twips.h"
#include "platform/window_frame.h"
#include "tool_window_places.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

using vorn::platform::pixelsToTwips;
using vorn::platform::placePixelsToTwips;
using vorn::platform::placeTwipsToPixels;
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
    gChrToolX = 4500;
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
        EXPECT_EQ(bar.frameGeometry().topLeft(),
                  QPoint(placeTwipsToPixels(4500), placeTwipsToPixels(1500)));
        EXPECT_EQ(bar.frameGeometry().size(),
                  form == 1 ? QSize(twipsToPixels(1565), twipsToPixels(7300))
                            : QSize(twipsToPixels(7100), twipsToPixels(1800)));
        EXPECT_EQ(bar.Width(), onScreen(form == 1 ? 1565 : 7100));
        EXPECT_EQ(table.frameGeometry().topLeft(),
                  QPoint(placeTwipsToPixels(3000), placeTwipsToPixels(2700)));
        const int rowTwips = pixelsToTwips(table.Grid1->rowHeight(1));
        EXPECT_EQ(table.Height(), onScreen(16 * rowTwips + 850));
        EXPECT_EQ(table.frameGeometry().height(), twipsToPixels(16 * rowTwips + 850));
        const int columnTwips = pixelsToTwips(table.Grid1->columnWidth(1));
        EXPECT_EQ(table.Width(), onScreen(14 * columnTwips + 330));

        // The close box keeps the bar's place; the document's exit the table's.
        ASSERT_TRUE(bar.close());
        closeDocument();
        EXPECT_EQ(gChrToolX, 4500);
        EXPECT_EQ(gChrToolY, 1500);
        EXPECT_EQ(gChrTbPoX, 3000);
        EXPECT_EQ(gChrTbPoY, 2700);
        EXPECT_EQ(gChrTbExi, 1);
    }
    frame().hide();
}

// The part of the screen left to windows.
QRect freeArea() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Unloaded, so that the next show loads the windows at the stored places.
void unloadToolWindows() {
    if (auto* t = CaracterTableFrm::loaded()) t->unloadNow();
    if (auto* b = CaracterToolbarFrm::loaded()) b->unloadNow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A place is a spot on the screen, whatever the user's font: a stored place
// opens there and is stored back unchanged; only the windows' sizes grow.
TEST_F(ToolWindowTest, StoredPlacesKeepTheirPixelsAtEveryFontSize) {
    struct Place {
        int twips, pixels;
    };
    const Place places[] = {{6000, 400}, {1500, 100}, {-3000, -200}, {0, 0}};
    QSize designSize;
    for (const double points : {9.0, 11.0, 14.0}) {
        SCOPED_TRACE(points);
        vorn::test::AppFont font(QStringLiteral("DejaVu Sans"), points);
        for (const Place& across : places) {
            const Place& down = places[(&across - places + 1) % std::size(places)];
            SCOPED_TRACE(across.twips);
            // Loaded at the stored places, not shown: nothing moves them onto the screen.
            gChrToolX = across.twips;
            gChrToolY = down.twips;
            CaracterToolbarFrm& bar = CaracterToolbarFrm::instance();
            EXPECT_EQ(bar.pos(), QPoint(across.pixels, down.pixels));
            EXPECT_EQ(bar.Left(), across.twips);
            EXPECT_EQ(bar.Top(), down.twips);
            // Its size is the one that grows.
            bar.showVertical();
            EXPECT_EQ(bar.Width(), onScreen(1565));
            EXPECT_EQ(bar.Height(), onScreen(7300));
            if (points > 9) {
                EXPECT_GT(bar.width(), designSize.width());
                EXPECT_GT(bar.height(), designSize.height());
            } else {
                designSize = bar.size();
            }
            EXPECT_TRUE(bar.unload());
            EXPECT_EQ(gChrToolX, across.twips);
            EXPECT_EQ(gChrToolY, down.twips);

            CaracterTableFrm& table = CaracterTableFrm::instance();
            table.setLeft(down.twips);
            table.setTop(across.twips);
            EXPECT_EQ(table.pos(), QPoint(down.pixels, across.pixels));
            EXPECT_EQ(table.Left(), down.twips);
            EXPECT_EQ(table.Top(), across.twips);
            unloadToolWindows();
        }
    }
}

TEST_F(ToolWindowTest, StoredPlacesOffTheScreenShowTheWholeWindowOnIt) {
    frame().Show();
    const QRect area = freeArea();
    for (const auto& c : vorn::test::storedToolWindowPlaces(area)) {
        SCOPED_TRACE(c.what);
        c.store();
        EditTextFrm::showWindow();
        settle();
        QWidget* window = c.table ? static_cast<QWidget*>(CaracterTableFrm::loaded())
                                  : CaracterToolbarFrm::loaded();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->isVisible());
        const QRect shown = window->frameGeometry();
        EXPECT_TRUE(area.contains(shown))
            << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
        EXPECT_EQ(shown.topLeft(), c.shownAt(area, shown.size()));
        closeDocument();
        unloadToolWindows();
    }
    frame().hide();
}

TEST_F(ToolWindowTest, ALayoutChosenAtTheScreensEdgeKeepsTheBarOnTheScreen) {
    frame().Show();
    const QRect area = freeArea();
    // The vertical bar by the right edge, then wide.
    gCharTool = 1;
    gChrToolX = placePixelsToTwips(area.right() + 1 - 110);
    gChrToolY = placePixelsToTwips(area.top() + 50);
    EditTextFrm::showWindow();
    settle();
    CaracterToolbarFrm& bar = CaracterToolbarFrm::instance();
    ASSERT_EQ(bar.frameGeometry().left(), area.right() + 1 - 110);
    bar.Command1[77]->click();
    settle();
    EXPECT_EQ(gCharTool, 2);
    EXPECT_TRUE(area.contains(bar.frameGeometry()));
    EXPECT_EQ(bar.frameGeometry().right(), area.right());
    // The wide bar by the bottom edge, then tall.
    bar.setTop(placePixelsToTwips(area.bottom() + 1 - 130));
    bar.Command1[72]->click();
    settle();
    EXPECT_EQ(gCharTool, 1);
    EXPECT_TRUE(area.contains(bar.frameGeometry()));
    EXPECT_EQ(bar.frameGeometry().bottom(), area.bottom());
    frame().hide();
}

TEST_F(ToolWindowTest, AtTheDefaultPlacesTheTableOpensBesideTheFloatingBar) {
    frame().Show();
    const QRect area = freeArea();
    for (const int form : {1, 2}) {
        SCOPED_TRACE(form);
        ResetDefaultSettings();
        gCharTool = form;
        gChrTbExi = 1;
        EditTextFrm& w = EditTextFrm::showWindow();
        settle();
        CaracterToolbarFrm& bar = CaracterToolbarFrm::instance();
        CaracterTableFrm& table = CaracterTableFrm::instance();
        ASSERT_TRUE(bar.isVisible());
        ASSERT_TRUE(table.isVisible());
        const QRect b = bar.frameGeometry();
        EXPECT_EQ(b.topLeft(), QPoint(placeTwipsToPixels(1000), placeTwipsToPixels(1000)));
        // Right of the tall bar, under the wide one, touching it.
        const QPoint beside =
            form == 1 ? QPoint(b.right() + 1, b.top()) : QPoint(b.left(), b.bottom() + 1);
        EXPECT_EQ(table.frameGeometry().topLeft(), beside);
        EXPECT_FALSE(table.frameGeometry().intersects(b));
        EXPECT_TRUE(area.contains(table.frameGeometry()));
        // View > Character table puts it there again.
        table.move(area.topLeft());
        w.MnuVerTabeladecaracteres->trigger();
        settle();
        EXPECT_EQ(table.frameGeometry().topLeft(), beside);

        // Where it was is stored and kept, as any stored place is.
        closeDocument();
        EXPECT_EQ(gChrTbPoX, placePixelsToTwips(beside.x()));
        EXPECT_EQ(gChrTbPoY, placePixelsToTwips(beside.y()));
        unloadToolWindows();
    }

    // A place the user chose stays, even over the bar.
    gCharTool = 1;
    gChrTbPoX = 1500;
    gChrTbPoY = 1200;
    EditTextFrm::showWindow();
    settle();
    EXPECT_EQ(CaracterTableFrm::instance().frameGeometry().topLeft(),
              QPoint(placeTwipsToPixels(1500), placeTwipsToPixels(1200)));
    closeDocument();
    unloadToolWindows();

    frame().hide();
}

// The default settings dock the bar at the top of the main window, across
// the table's default place.
TEST_F(ToolWindowTest, AtTheDefaultPlaceTheTableOpensClearOfTheDockedBar) {
    frame().Show();
    for (const double points : {9.0, 14.0}) {
        SCOPED_TRACE(points);
        vorn::test::AppFont font(QStringLiteral("DejaVu Sans"), points);
        // The program starts at its font: the windows take the new one
        // before the table opens.
        settle();
        for (const int docked : {3, 4}) {
            SCOPED_TRACE(docked);
            ResetDefaultSettings();
            gCharTool = docked;
            EditTextFrm& w = EditTextFrm::showWindow();
            w.MnuVerTabeladecaracteres->trigger();
            settle();
            const QWidget* strip = frame().quickBarStrip(docked);
            ASSERT_TRUE(strip->isVisible());
            const QRect bar(strip->mapToGlobal(QPoint(0, 0)), strip->size());
            const QRect table = CaracterTableFrm::instance().frameGeometry();
            EXPECT_FALSE(table.intersects(bar));
            EXPECT_TRUE(freeArea().contains(table));
            // Under the top strip; the right one leaves the place free.
            const QPoint stored(placeTwipsToPixels(1000), placeTwipsToPixels(1000));
            EXPECT_EQ(table.topLeft(), docked == 3 ? QPoint(stored.x(), bar.bottom() + 1) : stored);
            closeDocument();
            unloadToolWindows();
        }
    }
    // A place the user chose stays, even over the bar.
    gCharTool = 3;
    gChrTbExi = 1;
    gChrTbPoX = 1500;
    gChrTbPoY = 1200;
    EditTextFrm::showWindow();
    settle();
    EXPECT_EQ(CaracterTableFrm::instance().frameGeometry().topLeft(),
              QPoint(placeTwipsToPixels(1500), placeTwipsToPixels(1200)));
    frame().hide();
}

// A window manager slow to frame the bar (a busy machine): the bar is placed
// as if it had none, and the frame it then gets makes it larger than the
// table opened beside it took it to be, until the bar's size and place are
// applied to the frame. A move of the bar after that is the user's, and
// leaves the table where it is.
TEST_F(ToolWindowTest, ATableAtItsDefaultPlaceStaysClearOfTheBarOnlyAsTheBarSettles) {
    frame().Show();
    // The bar's frame, which Qt already draws here, is read as missing
    // until the test says it came.
    bool barFramed = false;
    struct Restore {
        ~Restore() {
            vorn::platform::setFrameReader({});
            vorn::platform::setFrameWatchTimes({});
        }
    } restore;
    vorn::platform::setFrameReader([&](const QWidget& w) -> std::optional<QMargins> {
        if (&w == CaracterToolbarFrm::loaded() && !barFramed) return std::nullopt;
        return w.windowHandle()->frameMargins();
    });
    vorn::platform::setFrameWatchTimes(
        {.waitMs = 60, .lookMs = 10, .firstLateLookMs = 10, .lateLooks = 1000000});
    for (const int form : {1, 2}) {
        SCOPED_TRACE(form);
        barFramed = false;
        ResetDefaultSettings();
        gCharTool = form;
        gChrTbExi = 1;
        EditTextFrm::showWindow();
        CaracterToolbarFrm& bar = CaracterToolbarFrm::instance();
        CaracterTableFrm& table = CaracterTableFrm::instance();
        ASSERT_TRUE(bar.isVisible() && table.isVisible());
        const QSize outer = form == 1 ? QSize(twipsToPixels(1565), twipsToPixels(7300))
                                      : QSize(twipsToPixels(7100), twipsToPixels(1800));
        const auto apart = [&] { return !table.frameGeometry().intersects(bar.frameGeometry()); };

        // Placed as if frameless, with Qt's frame around it: larger.
        EXPECT_TRUE(QTest::qWaitFor([&] { return bar.size() == outer && apart(); }))
            << bar.width() << "x" << bar.height();
        EXPECT_TRUE(vorn::platform::frameSettling(bar));
        barFramed = true;
        EXPECT_TRUE(QTest::qWaitFor([&] { return !vorn::platform::frameSettling(bar); }));
        settle();
        EXPECT_EQ(bar.frameGeometry(),
                  QRect(QPoint(placeTwipsToPixels(1000), placeTwipsToPixels(1000)), outer));
        EXPECT_TRUE(apart());

        // The user drags the bar, and it grows: the table stays, and its
        // place is what is stored.
        const QPoint opened = table.frameGeometry().topLeft();
        bar.move(bar.pos() + QPoint(150, 200));
        settle();
        bar.setFixedSize(bar.size() + QSize(40, 40));
        settle();
        EXPECT_EQ(table.frameGeometry().topLeft(), opened);
        closeDocument();
        EXPECT_EQ(gChrTbPoX, placePixelsToTwips(opened.x()));
        EXPECT_EQ(gChrTbPoY, placePixelsToTwips(opened.y()));
        unloadToolWindows();
    }
    frame().hide();
}

} // namespace
