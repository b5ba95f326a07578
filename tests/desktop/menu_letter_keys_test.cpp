// Menu letters pressed on the keyboard, through the X server: a letter that
// items of a menu share moves the highlight among them and opens no
// submenu on the way; Return or Right acts on the item reached.
#include "desktop_support.h"

#include "edition/EditTextOptionsFrm.h"
#include "text/EditTextFrm.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <vector>

using namespace vorn::test::desktop;

namespace {

class MenuLetterKeysTest : public DesktopTest {
protected:
    void TearDown() override {
        closePopups();
        if (auto* options = EditTextOptionsFrm::loaded()) options->unload();
        closeDocument();
        DesktopTest::TearDown();
    }

    // Waits for the highlight of `menu` on `item`, then a little longer for
    // a submenu that would open; true when it got there with none open.
    static bool highlightedShut(QMenu& menu, QAction* item) {
        if (!waitFor([&] { return menu.activeAction() == item; })) return false;
        QMenu* opened = nullptr;
        waitFor(
            [&] {
                for (QAction* a : menu.actions())
                    if (a->menu() && a->menu()->isVisible()) opened = a->menu();
                return opened != nullptr;
            },
            300);
        return !opened;
    }

    // A screen reader is told of the highlighted item: its row is focused.
    static bool toldOf(QMenu& menu, QAction* item) {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&menu);
        QAccessibleInterface* row = node ? node->child(int(menu.actions().indexOf(item))) : nullptr;
        return row && row->state().focused;
    }
};

// Alt+T, O: the optimisation submenu highlighted and shut; O again: Options,
// which Return opens. The document is untouched.
TEST_F(MenuLetterKeysTest, TheOOfTheTextualToolsMenuPassesTheOptimisationSubmenu) {
    QWidget* box = openDocument(1, "\"abc\"");
    ASSERT_TRUE(box);
    EditTextFrm* w = EditTextFrm::loaded();
    QMenu& tools = *w->MnuFerramentas;
    pressKey(Qt::Key_T, Qt::AltModifier);
    ASSERT_TRUE(waitFor([&] { return tools.isVisible(); })) << keyboardReport();
    typeLetters("o");
    QAction* optimize = w->MnuFerramentasOptimizarimagens->menuAction();
    EXPECT_TRUE(highlightedShut(tools, optimize));
    EXPECT_TRUE(toldOf(tools, optimize));
    typeLetters("o");
    EXPECT_TRUE(highlightedShut(tools, w->MnuFerramentasOpções));
    EXPECT_TRUE(toldOf(tools, w->MnuFerramentasOpções));
    EXPECT_FALSE(EditTextOptionsFrm::isLoaded());
    pressKey(Qt::Key_Return);
    EXPECT_TRUE(waitFor([] { return EditTextOptionsFrm::isLoaded(); }));
    EXPECT_EQ(textOf(box), "\"abc\"");
}

// The pop-up menu's S: Preview selection, then Style, round again; Right
// opens the submenu reached. The menu runs its own event loop while shown:
// the keys go to it from a timer.
TEST_F(MenuLetterKeysTest, TheSOfThePopUpMenuGoesRoundItsTwoSubmenus) {
    ASSERT_TRUE(openDocument(1, "\"abc\""));
    EditTextFrm* w = EditTextFrm::loaded();
    QMenu& popUp = *w->MnuPopUp;
    QAction* preview = w->MnuPopUpPrévisualizarseleccao->menuAction();
    QAction* style = w->MnuPopUpEstilo->menuAction();
    std::vector<bool> reached;
    bool opened = false;
    bool done = false;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (done || !popUp.isVisible()) return;
        done = true;
        for (QAction* next : {preview, style, preview}) {
            typeLetters("s");
            reached.push_back(highlightedShut(popUp, next));
        }
        pressKey(Qt::Key_Right);
        opened = waitFor([&] { return w->MnuPopUpPrévisualizarseleccao->isVisible(); });
        closePopups();
    });
    probe.start(20);
    pressKey(Qt::Key_Menu);
    EXPECT_TRUE(waitFor([&] { return done && !popUp.isVisible(); })) << keyboardReport();
    probe.stop();
    EXPECT_EQ(reached, (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(opened);
}

} // namespace
