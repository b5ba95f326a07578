#include "platform/menu_builder.h"

#include "platform/rich_text_box.h"
#include "platform/text_box.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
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
