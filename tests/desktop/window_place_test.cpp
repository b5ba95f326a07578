// Where windows open under a window manager, measured on the frames it gives
// them: the HP48 preview centred over the main window, the quick bar and the
// character table apart at their default places, and both wholly on the
// screen whatever place is stored or set for them.
#include "desktop_support.h"

#include "app/MDIFrm.h"
#include "charset/CaracterTableFrm.h"
#include "charset/CaracterToolbarFrm.h"
#include "common/handover.h"
#include "common/settings.h"
#include "platform/twips.h"
#include "platform/window_frame.h"
#include "preview/EditTextPreviewFrm.h"
#include "text/EditTextFrm.h"
#include "tool_window_places.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <cstdlib>

using namespace vorn::test::desktop;

namespace {

class WindowPlaceTest : public DesktopTest {
protected:
    void TearDown() override {
        if (auto* preview = EditTextPreviewFrm::loaded()) preview->unloadNow();
        closeDocument();
        MDIFrm& main = MDIFrm::instance();
        if (!main.isMaximized()) {
            main.showMaximized();
            EXPECT_TRUE(waitFor([&] { return placed(&main) && main.isMaximized(); }))
                << frames({&main});
        }
        DesktopTest::TearDown();
    }

    // The part of the screen left to windows.
    static QRect freeArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // Both windows settled, wholly on the free area, neither over the other.
    static bool apartOnScreen(const QWidget* a, const QWidget* b) {
        return settled(a) && settled(b) && freeArea().contains(a->frameGeometry()) &&
               freeArea().contains(b->frameGeometry()) &&
               !a->frameGeometry().intersects(b->frameGeometry());
    }
};

TEST_F(WindowPlaceTest, TheHp48PreviewOpensCentredOverTheMainWindowClearOfItsMenuBar) {
    MDIFrm& main = MDIFrm::instance();
    const struct {
        const char* what;
        QRect normal; // null: maximised, as the program shows it
    } cases[] = {
        {"maximised", QRect()},
        {"a smaller window left of the middle", QRect(20, 30, 900, 800)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.normal.isNull()) {
            main.showNormal();
            main.setGeometry(c.normal);
            ASSERT_TRUE(waitFor([&] {
                return settled(&main) && !main.isMaximized() && main.size() == c.normal.size();
            })) << frames({&main});
        }
        QWidget* box = openDocument(1);
        ASSERT_TRUE(box);
        typeLetters("calculator");
        ASSERT_TRUE(waitFor([&] { return textOf(box).contains("calculator"); }));

        EditTextFrm::loaded()->MnuVerPrévisualizartudoEstiloHP48->trigger();
        QPointer<EditTextPreviewFrm> preview = EditTextPreviewFrm::loaded();
        ASSERT_TRUE(preview);
        const QRect bar(main.currentMenuBar()->mapToGlobal(QPoint(0, 0)),
                        main.currentMenuBar()->size());
        const auto centred = [&] {
            const QPoint off = preview->frameGeometry().center() - main.frameGeometry().center();
            return settled(preview) && settled(&main) && std::abs(off.x()) <= 2 &&
                   std::abs(off.y()) <= 2;
        };
        EXPECT_TRUE(waitFor(centred)) << frames({&main, preview});
        EXPECT_FALSE(preview->frameGeometry().intersects(bar)) << "menu bar " << text(bar);
        EXPECT_TRUE(freeArea().contains(preview->frameGeometry())) << frames({preview});

        closeByWindowManager(*preview);
        ASSERT_TRUE(waitFor([&] { return !preview || !preview->isVisible(); }));
        closeDocument();
    }
}

TEST_F(WindowPlaceTest, AtTheDefaultPlacesTheFloatingBarAndTheTableOpenApartOnTheScreen) {
    for (const int form : {1, 2}) {
        SCOPED_TRACE(form == 1 ? "vertical bar" : "horizontal bar");
        ResetDefaultSettings();
        gCharTool = form;
        gChrTbExi = 1;
        EditTextFrm::showWindow();
        const CaracterToolbarFrm* bar = CaracterToolbarFrm::loaded();
        const CaracterTableFrm* table = CaracterTableFrm::loaded();
        ASSERT_TRUE(bar && table);
        EXPECT_TRUE(waitFor([&] { return apartOnScreen(bar, table); })) << frames({bar, table});
        closeDocument();
    }
}

// The default settings dock the bar at the top of the main window, across
// the table's default place. (At a larger font too in the offscreen tests:
// here a font changed while the main window shows lays it out again only
// in time.)
TEST_F(WindowPlaceTest, AtTheDefaultSettingsTheTableOpensClearOfTheDockedBar) {
    ResetDefaultSettings();
    ASSERT_TRUE(openDocument(1));
    EditTextFrm::loaded()->MnuVerTabeladecaracteres->trigger();
    const CaracterTableFrm* table = CaracterTableFrm::loaded();
    const QWidget* strip = MDIFrm::instance().quickBarStrip(3);
    ASSERT_TRUE(table && strip->isVisible());
    const auto stripArea = [strip] {
        return QRect(strip->mapToGlobal(QPoint(0, 0)), strip->size());
    };
    EXPECT_TRUE(waitFor([&] {
        return settled(table) && freeArea().contains(table->frameGeometry()) &&
               !table->frameGeometry().intersects(stripArea());
    })) << frames({table})
        << "; strip " << text(stripArea());
}

// Once the bar has settled into its frame, moving it is the user's doing:
// the table stays where it opened, and that place is stored.
TEST_F(WindowPlaceTest, ATableAtItsDefaultPlaceStaysPutWhenTheSettledBarMoves) {
    ResetDefaultSettings();
    gCharTool = 1;
    gChrTbExi = 1;
    EditTextFrm::showWindow();
    CaracterToolbarFrm* bar = CaracterToolbarFrm::loaded();
    const CaracterTableFrm* table = CaracterTableFrm::loaded();
    ASSERT_TRUE(bar && table);
    // Both settled into their frames, and what that left for the table to
    // do is done.
    ASSERT_TRUE(waitFor([&] {
        return apartOnScreen(bar, table) && !vorn::platform::frameSettling(*bar) &&
               !vorn::platform::frameSettling(*table);
    })) << frames({bar, table});
    QCoreApplication::processEvents();
    ASSERT_TRUE(waitFor([&] { return apartOnScreen(bar, table); })) << frames({bar, table});
    const QPoint opened = table->frameGeometry().topLeft();
    const QPoint moved = bar->frameGeometry().topLeft() + QPoint(200, 150);
    bar->move(moved);
    EXPECT_TRUE(waitFor([&] { return settled(bar) && bar->frameGeometry().topLeft() == moved; }))
        << frames({bar, table});
    // Long enough for a table that followed to have moved.
    EXPECT_FALSE(waitFor([&] { return table->frameGeometry().topLeft() != opened; }, 500))
        << frames({bar, table});
    // The document's own exit stores the table's place.
    gSuppressSavePrompt = 1;
    EditTextFrm::loaded()->unload();
    gSuppressSavePrompt = 0;
    EXPECT_EQ(gChrTbPoX, vorn::platform::placePixelsToTwips(opened.x()));
    EXPECT_EQ(gChrTbPoY, vorn::platform::placePixelsToTwips(opened.y()));
}

TEST_F(WindowPlaceTest, ABarFloatedOverTheTableAtItsDefaultPlaceLeavesTheTableUncovered) {
    // The table opens first, at its default place; then a layout button
    // floats the bar there, or turns the floating bar the other way.
    const struct {
        const char* what;
        int docked;     // the bar's form before: 3 at the top, 1 floating vertical
        bool ownButton; // pressed on the floating bar, else on the main window's strip
        int button;
    } cases[] = {
        {"docked, floated vertical", 3, false, 72},
        {"docked, floated horizontal", 3, false, 73},
        {"vertical, turned horizontal", 1, true, 77},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetDefaultSettings();
        gCharTool = c.docked;
        gChrTbExi = 1;
        EditTextFrm::showWindow();
        const CaracterTableFrm* table = CaracterTableFrm::loaded();
        ASSERT_TRUE(table);
        ASSERT_TRUE(waitFor([&] { return settled(table); })) << frames({table});
        if (c.ownButton) {
            CaracterToolbarFrm* floating = CaracterToolbarFrm::loaded();
            ASSERT_TRUE(floating);
            ASSERT_TRUE(waitFor([&] { return settled(floating); })) << frames({floating});
            floating->Command1[c.button]->click();
        } else {
            MDIFrm::instance().Command1[c.button]->click();
        }
        const CaracterToolbarFrm* bar = CaracterToolbarFrm::loaded();
        ASSERT_TRUE(bar);
        EXPECT_TRUE(waitFor([&] { return apartOnScreen(bar, table); })) << frames({bar, table});
        closeDocument();
    }
}

TEST_F(WindowPlaceTest, ViewQuickBarBringsAClosedFloatingBarBackWhollyAtTheRightEdge) {
    for (const int form : {1, 2}) {
        SCOPED_TRACE(form == 1 ? "vertical bar" : "horizontal bar");
        ResetDefaultSettings();
        gCharTool = form;
        ASSERT_TRUE(openDocument(1));
        QPointer<CaracterToolbarFrm> bar = CaracterToolbarFrm::loaded();
        ASSERT_TRUE(bar);
        ASSERT_TRUE(waitFor([&] { return settled(bar); })) << frames({bar});
        closeByWindowManager(*bar);
        ASSERT_TRUE(waitFor([&] { return !bar || !bar->isVisible(); }));
        {
            AccessibleMenu view(*MDIFrm::instance().currentMenuBar(), "View");
            ASSERT_TRUE(view.isOpen());
            view.press("Quick bar");
        }
        bar = CaracterToolbarFrm::loaded();
        ASSERT_TRUE(bar);
        const QRect area = freeArea();
        EXPECT_TRUE(waitFor([&] {
            return settled(bar) && area.contains(bar->frameGeometry()) &&
                   bar->frameGeometry().right() >= area.right() - 2;
        })) << frames({bar});
        closeDocument();
    }
}

// A stored place is a spot on the screen whatever the user's font: the bar
// opens there, framed by the window manager, and its close box stores the
// same place back.
TEST_F(WindowPlaceTest, AFloatingBarOpensAtItsStoredPlaceAtEveryFontSize) {
    for (const double points : {9.0, 11.0, 14.0}) {
        SCOPED_TRACE(points);
        vorn::test::AppFont font(QStringLiteral("DejaVu Sans"), points);
        ResetDefaultSettings();
        gCharTool = 1;
        gChrToolX = 6000;
        gChrToolY = 1500;
        ASSERT_TRUE(openDocument(1));
        QPointer<CaracterToolbarFrm> bar = CaracterToolbarFrm::loaded();
        ASSERT_TRUE(bar);
        EXPECT_TRUE(waitFor([&] {
            return settled(bar) && bar->frameGeometry().topLeft() == QPoint(400, 100);
        })) << frames({bar});
        closeByWindowManager(*bar);
        ASSERT_TRUE(waitFor([&] { return !bar || !bar->isVisible(); }));
        EXPECT_EQ(gChrToolX, 6000);
        EXPECT_EQ(gChrToolY, 1500);
        closeDocument();
    }
    // The main window laid out again at the desktop's font, and placed where
    // the window manager put it, before the next test.
    MDIFrm& main = MDIFrm::instance();
    EXPECT_TRUE(windowManagerCaughtUp() && waitFor([&] { return placed(&main); }))
        << frames({&main});
}

TEST_F(WindowPlaceTest, AToolWindowStoredOffTheScreenShowsWhollyOnIt) {
    const QRect area = freeArea();
    for (const auto& c : vorn::test::storedToolWindowPlaces(area)) {
        SCOPED_TRACE(c.what);
        c.store();
        EditTextFrm::showWindow();
        const QWidget* window = c.table ? static_cast<QWidget*>(CaracterTableFrm::loaded())
                                        : CaracterToolbarFrm::loaded();
        ASSERT_TRUE(window);
        EXPECT_TRUE(waitFor([&] {
            const QRect shown = window->frameGeometry();
            return settled(window) && area.contains(shown) &&
                   shown.topLeft() == c.shownAt(area, shown.size());
        })) << frames({window});
        closeDocument();
    }
}

} // namespace
