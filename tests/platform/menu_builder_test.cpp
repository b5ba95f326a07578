#include "platform/menu_builder.h"

#include "platform/rich_text_box.h"
#include "platform/text_box.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace vorn::platform;

namespace {

// A menu as text: "-" for a separator, "(off)" after a disabled item, "[x]"
// or "[ ]" after a check-mark item, a submenu's items in brackets.
QString menuText(const QMenu* menu) {
    QStringList items;
    for (QAction* a : menu->actions()) {
        QString item = a->isSeparator() ? "-" : a->text();
        if (a->menu()) item += "{" + menuText(a->menu()) + "}";
        if (!a->isSeparator() && !a->isEnabled()) item += "(off)";
        if (a->isCheckable()) item += a->isChecked() ? "[x]" : "[ ]";
        items << item;
    }
    return items.join(", ");
}

} // namespace

TEST(MenuBuilder, RowsBecomeMenusItemsAndSubmenusInOrder) {
    QWidget owner;
    QMenuBar bar;
    QMenu* file = nullptr;
    QMenu* sub = nullptr;
    QAction* open = nullptr;
    QAction* later = nullptr;
    QAction* mark = nullptr;
    QAction* separator = nullptr;
    QStringList ran;
    const MenuRow rows[] = {
        {0, "&File", file},
        {1, "&Open", open, [&] { ran << "open"; }, QKeySequence(Qt::CTRL | Qt::Key_A)},
        {1, "-", separator},
        {1, "&More", sub},
        {2, "Deep", {}, [&] { ran << "deep"; }},
        {2, "Later", later},
        {1, "Kept off", {}, [&] { ran << "off"; }, {}, Check::None, false},
        {1, "Mark", mark, [&] { ran << "mark"; }, {}, Check::On},
        {0, "&Help"},
        {1, "About"},
    };
    buildMenuBar(&bar, rows, &owner, &owner);

    ASSERT_EQ(bar.actions().size(), 2);
    EXPECT_EQ(bar.actions()[0]->menu(), file);
    EXPECT_EQ(bar.actions()[1]->text(), "&Help");
    EXPECT_EQ(menuText(file), "&Open, -, &More{Deep, Later(off)}, Kept off(off), Mark[x]");
    EXPECT_TRUE(separator->isSeparator());
    EXPECT_EQ(sub->title(), "&More");

    // A shortcut is window-wide: on the holder too.
    EXPECT_EQ(open->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
    EXPECT_EQ(open->shortcutContext(), Qt::WindowShortcut);
    EXPECT_TRUE(owner.actions().contains(open));
    EXPECT_FALSE(owner.actions().contains(mark));

    open->trigger();
    later->trigger(); // disabled: nothing
    sub->actions()[0]->trigger();
    EXPECT_EQ(ran, (QStringList{"open", "deep"}));

    // The handler sets a check mark: the click alone leaves it.
    mark->trigger();
    EXPECT_TRUE(mark->isChecked());
    EXPECT_EQ(ran.back(), "mark");
}

TEST(MenuBuilder, PopUpMenuSharesTheItemsItCopies) {
    QWidget owner;
    QMenuBar bar;
    QAction* cut = nullptr;
    QMenu* edit = nullptr;
    int cuts = 0, opened = 0;
    const MenuRow menus[] = {
        {.depth = 0, .caption = "&Edit", .slot = edit, .aboutToShow = [&](QMenu*) { ++opened; }},
        {1, "Cu&t", cut, [&] { ++cuts; }},
    };
    buildMenuBar(&bar, menus, &owner);
    EXPECT_TRUE(owner.actions().isEmpty()); // no holder: shortcuts stay with the bar

    QMenu popUp;
    QAction* popUpCut = nullptr;
    QMenu* own = nullptr;
    const MenuRow rows[] = {copyOf(0, cut, popUpCut), {0, "-"}, {0, "&Own", own}, {1, "Item"}};
    buildPopupMenu(&popUp, rows, &owner);
    EXPECT_EQ(menuText(&popUp), "Cu&t, -, &Own{Item(off)}");
    EXPECT_EQ(popUpCut, cut);
    popUpCut->trigger();
    EXPECT_EQ(cuts, 1);
    cut->setEnabled(false);
    EXPECT_FALSE(popUp.actions()[0]->isEnabled());

    emit edit->aboutToShow();
    EXPECT_EQ(opened, 1);
}

// Either edit box leaves the keys of the menus' items to them and keeps its
// own bindings of every other key.
TEST(MenuBuilder, EditBoxesLeaveTheMenusKeysToTheMenus) {
    QMenuBar bar;
    QMenu* file = nullptr;
    QAction* open = nullptr;
    const MenuRow rows[] = {{0, "&File", file},
                            {1, "&Open...", open, [] {}, QKeySequence(Qt::CTRL | Qt::Key_A)}};
    buildMenuBar(&bar, rows, &bar);
    TextBox text;
    RichTextBox rich;
    auto accepted = [](QWidget* box, Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent over(QEvent::ShortcutOverride, key, modifiers);
        QCoreApplication::sendEvent(box, &over);
        return over.isAccepted();
    };
    for (QWidget* box : {static_cast<QWidget*>(&text), static_cast<QWidget*>(&rich)}) {
        SCOPED_TRACE(box->metaObject()->className());
        EXPECT_TRUE(accepted(box, Qt::Key_A, Qt::ControlModifier)); // the box's select all
        leaveMenuShortcutsToMenus(box, &bar);
        EXPECT_FALSE(accepted(box, Qt::Key_A, Qt::ControlModifier));
        EXPECT_TRUE(accepted(box, Qt::Key_C, Qt::ControlModifier)); // still the box's copy
        EXPECT_TRUE(accepted(box, Qt::Key_Home, Qt::ControlModifier));
        // An item added later counts; one that loses its key no longer does.
        QAction* later = file->addAction("&Save");
        later->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Home));
        EXPECT_FALSE(accepted(box, Qt::Key_Home, Qt::ControlModifier));
        open->setShortcut({});
        EXPECT_TRUE(accepted(box, Qt::Key_A, Qt::ControlModifier));
        open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
        delete later;
    }
}

namespace {

// Presses keys as a user does in the open menus: each goes to the innermost
// menu open. "o" a letter, "\n" Return, ">" Right.
void pressInMenus(const QString& keys) {
    for (QChar c : keys) {
        QWidget* open = QApplication::activePopupWidget();
        ASSERT_TRUE(open) << "no menu open for " << QString(c).toStdString();
        if (c == '\n')
            QTest::keyClick(open, Qt::Key_Return);
        else if (c == '>')
            QTest::keyClick(open, Qt::Key_Right);
        else
            QTest::keyClick(open, c.toLatin1());
    }
}

// What the open menus show: each menu's highlighted item, outermost first.
QString highlights() {
    QStringList out;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* menu = qobject_cast<QMenu*>(w);
        if (menu && menu->isVisible())
            out << menu->title() + ":" + (menu->activeAction() ? menu->activeAction()->text() : "");
    }
    out.sort();
    return out.join(" ");
}

void closeMenus() {
    while (QWidget* open = QApplication::activePopupWidget())
        open->close();
}

} // namespace

// Items of one menu may share a letter: it moves the highlight among them,
// round again, and never opens a submenu, so each is reached by its letter;
// Return or Right acts on the one reached. A letter that one item has acts
// at once. In a bar's menus, their submenus, and pop-up menus alike.
TEST(MenuBuilder, ALetterItemsShareMovesAmongThemAndOneItemsLetterActs) {
    QWidget owner;
    QMenuBar bar;
    QMenu* tools = nullptr;
    QMenu* popUp = nullptr;
    QStringList ran;
    auto run = [&ran](const char* what) { return [&ran, what] { ran << what; }; };
    const MenuRow rows[] = {
        {0, "&Tools", tools},
        {1, "&Convert", {}, run("convert")},
        {1, "&Optimize"},
        {2, "&Partial", {}, run("partial")},
        {2, "&Selection", {}, run("selection")},
        {2, "&Save", {}, run("save")},
        {1, "-"},
        {1, "&Options", {}, run("options")},
        {1, "&Disabled"}, // no handler: off, holds no letter
        {1, "&Delete", {}, run("delete")},
        {1, "&Under"},
        {2, "&Item", {}, run("under item")},
    };
    buildMenuBar(&bar, rows, &owner);
    const MenuRow popUpRows[] = {
        {0, "&Cut", {}, run("cut")},       {0, "Preview &selection"},
        {1, "&Normal", {}, run("normal")}, {0, "&Style"},
        {1, "&Bold", {}, run("bold")},
    };
    popUp = new QMenu("PopUp", &owner);
    buildPopupMenu(popUp, popUpRows, &owner);
    // A submenu added later takes the letters too.
    QMenu* later = tools->addMenu("&Later");
    later->addAction("&First", run("first"));
    later->addAction("&Further", run("further"));

    struct Case {
        QMenu* menu;
        const char* keys;
        const char* highlights;
        const char* ran;
    };
    const Case cases[] = {
        {tools, "o", "&Tools:&Optimize", ""},
        {tools, "oo", "&Tools:&Options", ""},
        {tools, "ooo", "&Tools:&Optimize", ""},
        {tools, "oo\n", "", "options"},
        {tools, "o\n", "&Optimize:&Partial &Tools:&Optimize", ""},
        {tools, "o>", "&Optimize:&Partial &Tools:&Optimize", ""},
        {tools, "o\ns", "&Optimize:&Selection &Tools:&Optimize", ""},
        {tools, "o\nss\n", "", "save"},
        {tools, "o\np", "", "partial"},
        {tools, "c", "", "convert"},
        {tools, "d", "", "delete"},
        {tools, "u", "&Tools:&Under &Under:&Item", ""},
        {tools, "x", "&Tools:", ""},
        {tools, "lf\n", "", "further"},
        {popUp, "s", "PopUp:Preview &selection", ""},
        {popUp, "ss", "PopUp:&Style", ""},
        {popUp, "s\n", "PopUp:Preview &selection Preview &selection:&Normal", ""},
        {popUp, "ss\nb", "", "bold"},
        {popUp, "c", "", "cut"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.menu->title().toStdString() << " " << c.keys);
        ran.clear();
        c.menu->popup(QPoint(0, 0));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(c.menu));
        pressInMenus(c.keys);
        EXPECT_EQ(highlights().toStdString(), c.highlights);
        EXPECT_EQ(ran.join(" ").toStdString(), c.ran);
        closeMenus();
    }
}
