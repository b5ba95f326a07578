// The letters of the menus, as a keyboard user meets them, in every menu of
// the main window and both editions: pressing an item's letter, again while
// other items of its menu share it, highlights the item, and Return then
// acts on it; a letter of one item alone acts at once. No press runs a
// command the user did not reach, nor opens a submenu in passing.
#include "edition/EditTextOptionsFrm.h"
#include "editions_fixture.h"
#include "platform/text_box.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

namespace {

class MenuLettersTest : public vorn::test::EditionsTest {};

int letterOf(const QAction* item) {
    const QKeySequence letter = QKeySequence::mnemonic(item->text());
    return letter.isEmpty() ? 0 : letter[0].key();
}

bool reachable(const QAction* item) {
    return !item->isSeparator() && item->isVisible() && item->isEnabled() &&
           (!item->menu() || item->menu()->isEnabled());
}

void closeMenus() {
    for (int i = 0; i < 20 && QApplication::activePopupWidget(); ++i)
        QApplication::activePopupWidget()->close();
}

// Walks the menus of one bar, or one pop-up menu, by their letters. The
// items' commands do not run: what a key runs is read from the signals Qt
// sends the menus it came through, and, for an item of the pop-up menu
// itself, from the item highlighted as the pop-up closed.
class LetterWalk : public QObject {
public:
    LetterWalk(QMenuBar* bar, QMenu* popUp) : bar_(bar), popUp_(popUp) {
        if (bar_) watch(bar_);
        if (popUp_) {
            watch(popUp_);
            popUp_->installEventFilter(this);
        }
    }

    // Walks the menu that `open` opens fresh (every menu closed before),
    // then its submenus; `path` names it in failures.
    void walk(QMenu* menu, const std::function<void()>& open, const QString& path) {
        watch(menu);
        for (QAction* item : menu->actions()) {
            if (!reachable(item) || !letterOf(item)) continue;
            SCOPED_TRACE((path + " > " + item->text()).toStdString());
            closeMenus();
            open();
            ASSERT_TRUE(menu->isVisible());
            reachByLetter(menu, item);
            ++reached;
            if (item->menu()) {
                EXPECT_TRUE(item->menu()->isVisible()) << "the submenu did not open";
            } else {
                EXPECT_EQ(ranText(), item->text().toStdString());
            }
            closeMenus();
        }
        for (QAction* item : menu->actions()) {
            if (!reachable(item) || !item->menu()) continue;
            walk(
                item->menu(),
                [this, menu, item, open] {
                    open();
                    openByArrows(menu, item);
                },
                path + " > " + item->text());
        }
    }

    // How many items were reached by their letter.
    int reached = 0;

    // What the last key ran, by caption.
    std::string ranText() const {
        QStringList out;
        for (QAction* a : ran_)
            out << a->text();
        out.removeDuplicates();
        return out.join(", ").toStdString();
    }

private:
    // Presses the item's letter as often as the items sharing it allow;
    // then Return, unless the letter was the item's alone.
    void reachByLetter(QMenu* menu, QAction* item) {
        int holders = 0;
        for (QAction* a : menu->actions())
            if (reachable(a) && letterOf(a) == letterOf(item)) ++holders;
        const char letter = char(QChar(letterOf(item)).toLower().toLatin1());
        for (int press = 0; press < holders; ++press) {
            ran_.clear();
            QTest::keyClick(menu, letter);
            if (holders == 1) return;
            ASSERT_EQ(ranText(), "") << "a shared letter ran a command";
            ASSERT_TRUE(menu->isVisible());
            for (QAction* a : menu->actions())
                ASSERT_FALSE(a->menu() && a->menu()->isVisible())
                    << "a shared letter opened " << a->text().toStdString();
            if (menu->activeAction() == item) break;
        }
        ASSERT_EQ(menu->activeAction(), item) << "not reached by " << letter;
        ran_.clear();
        QTest::keyClick(menu, Qt::Key_Return);
    }

    // Opens the item's submenu by the arrows and Return.
    static void openByArrows(QMenu* menu, QAction* item) {
        for (int i = 0; i <= menu->actions().size() && menu->activeAction() != item; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        ASSERT_EQ(menu->activeAction(), item);
        QTest::keyClick(menu, Qt::Key_Return);
        ASSERT_TRUE(item->menu()->isVisible());
    }

    // The item's own signals stay blocked, so its command never runs; Qt
    // tells the bar and the menus above the item of it all the same.
    void watch(QWidget* menus) {
        for (QAction* a : menus->actions())
            if (!a->menu() && !a->signalsBlocked())
                blockers_.push_back(std::make_unique<QSignalBlocker>(a));
        if (auto* bar = qobject_cast<QMenuBar*>(menus))
            connect(bar, &QMenuBar::triggered, this, [this](QAction* a) { ran_ << a; });
        if (auto* menu = qobject_cast<QMenu*>(menus))
            connect(menu, &QMenu::triggered, this, [this](QAction* a) { ran_ << a; });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Qt closes the pop-up before it runs an item, with the item
        // still highlighted.
        if (watched == popUp_ && event->type() == QEvent::Hide && popUp_->activeAction() &&
            !popUp_->activeAction()->menu())
            ran_ << popUp_->activeAction();
        return false;
    }

    QMenuBar* bar_;
    QMenu* popUp_;
    QList<QAction*> ran_;
    std::vector<std::unique_ptr<QSignalBlocker>> blockers_;
};

int walkBar(QMenuBar& bar, const QString& window) {
    LetterWalk walk(&bar, nullptr);
    for (QAction* top : bar.actions()) {
        if (!top->menu() || !top->isVisible() || !reachable(top)) continue;
        walk.walk(
            top->menu(), [&bar, top] { bar.setActiveAction(top); }, window + ": " + top->text());
    }
    closeMenus();
    return walk.reached;
}

int walkPopUp(QWidget& window, QMenu& popUp, const QString& name) {
    LetterWalk walk(nullptr, &popUp);
    walk.walk(
        &popUp, [&window, &popUp] { popUp.popup(window.mapToGlobal(QPoint(20, 20))); }, name);
    closeMenus();
    return walk.reached;
}

// A user opens menus in a window the system has made active: an activation
// still on its way closes a menu opened before it.
void activate(QWidget& w) {
    w.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.window()));
    QCoreApplication::processEvents();
}

TEST_F(MenuLettersTest, EveryItemOfEveryMenuIsReachedByItsLetter) {
    MDIFrm& main = MDIFrm::instance();
    main.Show();
    activate(main);
    // A walk that reached next to nothing would prove nothing.
    EXPECT_GT(walkBar(*main.currentMenuBar(), "main window"), 2);

    EditTextFrm& text = EditTextFrm::showWindow();
    text.Text1->setText("\"abc\"");
    activate(text);
    ASSERT_EQ(main.currentMenuBar(), text.menuBar());
    EXPECT_GT(walkBar(*text.menuBar(), "textual edition"), 50);
    EXPECT_GT(walkPopUp(text, *text.MnuPopUp, "textual pop-up"), 5);
    EXPECT_EQ(text.Text1->Text(), "\"abc\"");

    EditGraphFrm& graphic = EditGraphFrm::showWindow();
    activate(graphic);
    ASSERT_EQ(main.currentMenuBar(), graphic.MenuBar);
    EXPECT_GT(walkBar(*graphic.MenuBar, "graphical edition"), 50);
    EXPECT_GT(walkPopUp(graphic, *graphic.MnuPopUp, "graphical pop-up"), 5);
}

// Alt+T, O: the highlight on the optimisation submenu, which stays shut;
// a second O goes on to Options, which Return opens. Nothing touches the
// document on the way.
TEST_F(MenuLettersTest, TheOOfOptionsPassesTheOptimisationSubmenuWithoutOpeningIt) {
    EditTextFrm& w = EditTextFrm::showWindow();
    w.Text1->setText("\"abc\"");
    activate(w);
    QMenu* tools = w.MnuFerramentas;
    QTest::keyClick(w.Text1, Qt::Key_T, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tools));
    QTest::keyClick(tools, Qt::Key_O);
    EXPECT_EQ(tools->activeAction(), w.MnuFerramentasOptimizarimagens->menuAction());
    EXPECT_FALSE(w.MnuFerramentasOptimizarimagens->isVisible());
    EXPECT_FALSE(EditTextOptionsFrm::isLoaded());
    QTest::keyClick(tools, Qt::Key_O);
    EXPECT_EQ(tools->activeAction(), w.MnuFerramentasOpções);
    EXPECT_FALSE(EditTextOptionsFrm::isLoaded());
    QTest::keyClick(tools, Qt::Key_Return);
    EXPECT_TRUE(EditTextOptionsFrm::isLoaded());
    if (auto* options = EditTextOptionsFrm::loaded()) options->unload();
    closeMenus();
    EXPECT_EQ(w.Text1->Text(), "\"abc\"");
}

} // namespace

// Insert > Image, N: the letter of New drawing alone, which is disabled,
// leaves the highlight where it was, and Down goes on from there.
TEST_F(MenuLettersTest, ALetterOnlyADisabledItemHoldsLeavesTheHighlight) {
    EditTextFrm& w = EditTextFrm::showWindow();
    w.Text1->setText("\"abc\"");
    activate(w);
    QMenu* image = w.MnuInserirImagem;
    ASSERT_FALSE(w.MnuInserirImagemNovodesenho->isEnabled());
    image->popup(w.mapToGlobal(QPoint(20, 20)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(image));
    QTest::keyClick(image, Qt::Key_Down);
    QTest::keyClick(image, Qt::Key_Down);
    ASSERT_EQ(image->activeAction(), w.MnuInserirImagemGrob);
    QTest::keyClick(image, Qt::Key_N);
    EXPECT_TRUE(image->isVisible());
    EXPECT_EQ(image->activeAction(), w.MnuInserirImagemGrob);
    QTest::keyClick(image, Qt::Key_Down);
    EXPECT_EQ(image->activeAction(), w.MnuInserirImagemFormatopelzo);
    closeMenus();
    EXPECT_EQ(w.Text1->Text(), "\"abc\"");
}
