// The letters of the menus, as a keyboard user meets them: the letter of an
// item reaches it. Where items of one menu share a letter, each press moves
// to the next of them; but one that holds a submenu opens it, and the next
// press goes to that submenu, so the items after it are out of the letter's
// reach (Return then runs the submenu's first command instead).
#include "edition/EditTextOptionsFrm.h"
#include "editions_fixture.h"
#include "platform/text_box.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <map>
#include <vector>

namespace {

class MenuLettersTest : public vorn::test::EditionsTest {};

// Every menu under the bar's menus, by its path of captions.
void collectMenus(QMenu* menu, const QString& path, std::vector<std::pair<QString, QMenu*>>& out) {
    out.emplace_back(path, menu);
    for (QAction* a : menu->actions())
        if (a->menu()) collectMenus(a->menu(), path + " > " + a->text(), out);
}

std::vector<std::pair<QString, QMenu*>> menusOf(QMenuBar& bar, const QString& window) {
    std::vector<std::pair<QString, QMenu*>> menus;
    for (QAction* top : bar.actions())
        if (top->menu()) collectMenus(top->menu(), window + ": " + top->text(), menus);
    return menus;
}

// The items of `menu` whose letter is out of reach, named with the submenu
// that takes the letter first.
QStringList unreachable(const QMenu& menu) {
    std::map<int, std::vector<QAction*>> byLetter;
    for (QAction* a : menu.actions()) {
        if (a->isSeparator() || !a->isVisible()) continue;
        const QKeySequence letter = QKeySequence::mnemonic(a->text());
        if (!letter.isEmpty()) byLetter[letter[0].key()].push_back(a);
    }
    QStringList out;
    for (const auto& [letter, items] : byLetter) {
        for (size_t i = 0; i + 1 < items.size(); ++i) {
            if (!items[i]->menu()) continue;
            out << items[i + 1]->text() + " (behind " + items[i]->text() + ")";
            break;
        }
    }
    return out;
}

TEST_F(MenuLettersTest, EveryItemOfEveryMenuIsReachedByItsLetter) {
    std::vector<std::pair<QString, QMenu*>> menus =
        menusOf(*MDIFrm::instance().currentMenuBar(), "main window");
    EditTextFrm& text = EditTextFrm::showWindow();
    for (auto& m : menusOf(*text.menuBar(), "textual edition"))
        menus.push_back(m);
    EditGraphFrm& graphic = EditGraphFrm::showWindow();
    for (auto& m : menusOf(*graphic.MenuBar, "graphical edition"))
        menus.push_back(m);
    ASSERT_GT(menus.size(), 20u);
    for (const auto& [path, menu] : menus)
        EXPECT_EQ(unreachable(*menu).join(", ").toStdString(), "") << path.toStdString();
}

// Alt+T, the letter of Options: the options, not the optimisation submenu
// whose first command Return would run on the whole document.
TEST_F(MenuLettersTest, OptionsIsOneLetterAwayInTheTextualToolsMenu) {
    EditTextFrm& w = EditTextFrm::showWindow();
    w.Text1->setText("\"abc\"");
    // A user opens the menu in a window the system has made active: an
    // activation still on its way closes a menu opened before it.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QCoreApplication::processEvents();
    QMenu* tools = w.MnuFerramentas;
    tools->popup(QPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tools));
    QTest::keyClick(tools, Qt::Key_O);
    EXPECT_FALSE(w.MnuFerramentasOptimizarimagens->isVisible());
    EXPECT_TRUE(EditTextOptionsFrm::isLoaded());
    if (auto* options = EditTextOptionsFrm::loaded()) options->unload();
    tools->hide();
    EXPECT_EQ(w.Text1->Text(), "\"abc\"");
}

} // namespace
