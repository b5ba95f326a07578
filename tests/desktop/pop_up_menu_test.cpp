// The pop-up menus open from the keyboard as from the mouse, and are
// readable by a screen reader: while one is shown, it is found below the
// application's accessible root through nodes that show, as an
// accessibility client walks the tree.
#include "desktop_support.h"

#include "charset/SymbolFrm.h"
#include "common/handover.h"
#include "common/settings_record.h"
#include "graphic/EditGraphFrm.h"
#include "platform/pop_up_keys.h"
#include "preview/EditTextPreviewFrm.h"
#include "text/EditTextFrm.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

using namespace vorn::test::desktop;

namespace {

class PopUpMenuTest : public DesktopTest {
protected:
    void TearDown() override {
        if (auto* w = SymbolFrm::loaded()) w->unloadNow();
        if (auto* w = EditTextPreviewFrm::loaded()) w->unload();
        DesktopTest::TearDown();
    }

    // What a pop-up menu looked like while it showed.
    struct Shown {
        QPointer<QMenu> menu;
        QPoint place;
        bool reachable = false;
        // Its parent is its hidden item, as a client walking up finds it.
        bool itemIsParent = false;
        int rows = 0;
        int opened = 0;
        // The item highlighted once it showed.
        QAction* active = nullptr;
    };
    // Presses the key, looks at the menu that opens from a timer (a menu
    // may run its own event loop), then runs `leave` in it, which must
    // close it.
    static Shown showByKey(QMenu& expected, Qt::Key key, Qt::KeyboardModifiers modifiers,
                           const std::function<void()>& leave) {
        Shown shown;
        const QMetaObject::Connection counting =
            QObject::connect(&expected, &QMenu::aboutToShow, [&shown] { ++shown.opened; });
        QTimer probe;
        QObject::connect(&probe, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (shown.menu || !menu) return;
            shown.menu = menu;
            shown.place = menu->pos();
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(menu);
            shown.reachable = reachableFromApplication(node);
            shown.itemIsParent =
                node && node->parent() && node->parent()->object() == menu->menuAction();
            shown.rows = node ? node->childCount() : 0;
            shown.active = menu->activeAction();
            leave();
        });
        probe.start(20);
        pressKey(key, modifiers);
        EXPECT_TRUE(waitFor([&] { return shown.menu && !shown.menu->isVisible(); }))
            << "no menu opened and closed";
        probe.stop();
        // A second request for the same key would come by now.
        QCoreApplication::processEvents();
        QObject::disconnect(counting);
        return shown;
    }
};

QAction* firstEnabledItem(const QMenu& menu) {
    for (QAction* item : menu.actions())
        if (!item->isSeparator() && item->isVisible() && item->isEnabled()) return item;
    return nullptr;
}

const std::pair<Qt::Key, Qt::KeyboardModifiers> kPopUpKeys[] = {
    {Qt::Key_Menu, Qt::NoModifier},
    {Qt::Key_F10, Qt::ShiftModifier},
};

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

TEST_F(PopUpMenuTest, TheMenuKeyAndShiftF10OpenTheDocumentsMenuOnceBelowTheCaret) {
    for (int edition : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "edition " << edition);
        QWidget* box = openDocument(edition);
        ASSERT_TRUE(box);
        typeLetters("ab");
        ASSERT_TRUE(waitFor([&] { return textOf(box).contains("ab"); }));
        QMenu& expected =
            edition == 1 ? *EditTextFrm::loaded()->MnuPopUp : *EditGraphFrm::loaded()->MnuPopUp;
        for (const auto& [key, modifiers] : kPopUpKeys) {
            SCOPED_TRACE(testing::Message() << "key " << key);
            const QPoint caret = vorn::platform::popUpPlace(*box);
            const Shown shown =
                showByKey(expected, key, modifiers, [] { pressKey(Qt::Key_Escape); });
            EXPECT_EQ(shown.menu, &expected);
            EXPECT_EQ(shown.opened, 1);
            EXPECT_EQ(shown.place, caret);
            EXPECT_TRUE(shown.reachable);
            EXPECT_TRUE(shown.itemIsParent);
            // As a menu bar opens a menu by its letter: on its first enabled item.
            EXPECT_EQ(shown.active, firstEnabledItem(expected));
            EXPECT_TRUE(waitFor([&] { return keyboardIn(box); })) << keyboardReport();
        }
        typeLetters("z");
        EXPECT_TRUE(waitFor([&] { return textOf(box).contains("abz"); })) << textOf(box).data();
        closeDocument();
    }
}

TEST_F(PopUpMenuTest, TheSymbolListsMenuOpensByKeysWhereAScreenReaderReachesIt) {
    gDefltSmb = path("Default.vns");
    QFile file(gDefltSmb);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(" 2 \r\nBox\r\n\x9e"
               "F9999F\r\nArrow\r\n\x9e"
               "248F42\r\n");
    file.close();
    ASSERT_TRUE(openDocument(1));
    MostrarSymbolFrm(0);
    SymbolFrm* symbols = SymbolFrm::loaded();
    ASSERT_TRUE(symbols);
    ASSERT_TRUE(waitFor([&] { return keyboardIn(symbols->List1); })) << keyboardReport();
    ASSERT_EQ(symbols->List1->count(), 2);
    pressKey(Qt::Key_Down);
    ASSERT_TRUE(waitFor([&] { return symbols->List1->currentRow() == 1; }));

    for (const auto& [key, modifiers] : kPopUpKeys) {
        SCOPED_TRACE(testing::Message() << "key " << key);
        const QPoint item = vorn::platform::popUpPlace(*symbols->List1);
        const Shown shown =
            showByKey(*symbols->MnuPopUpSymbol, key, modifiers, [] { pressKey(Qt::Key_Escape); });
        EXPECT_EQ(shown.menu, symbols->MnuPopUpSymbol);
        EXPECT_EQ(shown.opened, 1);
        EXPECT_EQ(shown.place, item);
        EXPECT_TRUE(shown.reachable);
        EXPECT_TRUE(shown.itemIsParent);
        EXPECT_EQ(shown.rows, symbols->MnuPopUpSymbol->actions().size());
        EXPECT_TRUE(waitFor([&] { return keyboardIn(symbols->List1); })) << keyboardReport();
        EXPECT_EQ(symbols->List1->currentRow(), 1);
    }
}

// The preview's "Menu" pop-up is the only way to its headings: by keys, it
// opens, shows the headings with the keyboard in them, Return jumps, and
// Escape closes the preview with the keyboard back in the document.
TEST_F(PopUpMenuTest, TheHp48PreviewsMenuOpensByKeysWhereAScreenReaderReachesIt) {
    QWidget* box = nullptr;
    QPointer<EditTextPreviewFrm> preview =
        openPreview<EditTextPreviewFrm>(&EditTextFrm::MnuVerPrévisualizartudoEstiloHP48_Click, box);
    ASSERT_TRUE(preview);

    for (const auto& [key, modifiers] : kPopUpKeys) {
        SCOPED_TRACE(testing::Message() << "key " << key);
        const QPoint caret = vorn::platform::popUpPlace(*preview->Text4);
        const bool choose = key == Qt::Key_F10;
        const Shown shown = showByKey(*preview->MnuPopUp, key, modifiers, [choose] {
            if (choose) pressKey(Qt::Key_Down);
            pressKey(choose ? Qt::Key_Return : Qt::Key_Escape);
        });
        EXPECT_EQ(shown.menu, preview->MnuPopUp);
        EXPECT_EQ(shown.opened, 1);
        EXPECT_EQ(shown.place, caret);
        EXPECT_TRUE(shown.reachable);
        EXPECT_TRUE(shown.itemIsParent);
        EXPECT_EQ(shown.rows, 1);
        EXPECT_EQ(shown.active, preview->MnuPopUpMenu);
    }
    ASSERT_TRUE(waitFor([&] { return keyboardIn(preview->Grid1); })) << keyboardReport();
    pressKey(Qt::Key_Down);
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return !preview->Grid1->isVisible(); }));
    EXPECT_EQ(preview->Label1->text(), "4");
    EXPECT_TRUE(waitFor([&] { return keyboardIn(preview->Text4); })) << keyboardReport();

    pressKey(Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return !preview || !preview->isVisible(); }));
    EXPECT_TRUE(waitFor([&] { return keyboardIn(box); })) << keyboardReport();
    typeLetters("z");
    EXPECT_TRUE(waitFor([&] { return textOf(box).contains('z'); })) << textOf(box).data();
}

// Menu, Down, Return act in the menu, typed at once: in the symbol list they
// run the second item (Remover), in the HP48 preview its one item, which
// shows the headings untouched.
TEST_F(PopUpMenuTest, MenuDownReturnActInTheMenu) {
    gDefltSmb = path("Default.vns");
    vorn::test::writeFile(gDefltSmb, " 2 \r\nBox\r\n\x9e"
                                     "F9999F\r\nArrow\r\n\x9e"
                                     "248F42\r\n");
    QWidget* box = nullptr;
    QPointer<EditTextPreviewFrm> preview =
        openPreview<EditTextPreviewFrm>(&EditTextFrm::MnuVerPrévisualizartudoEstiloHP48_Click, box);
    ASSERT_TRUE(preview);
    pressKey(Qt::Key_Menu);
    pressKey(Qt::Key_Down);
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return keyboardIn(preview->Grid1); })) << keyboardReport();
    EXPECT_EQ(preview->Grid1->currentRow(), 0);
    EXPECT_TRUE(preview->Grid1->isVisible());
    preview->unload();

    MostrarSymbolFrm(0);
    SymbolFrm* symbols = SymbolFrm::loaded();
    ASSERT_TRUE(symbols);
    ASSERT_TRUE(waitFor([&] { return keyboardIn(symbols->List1); })) << keyboardReport();
    ASSERT_EQ(symbols->List1->count(), 2);
    pressKey(Qt::Key_Menu);
    pressKey(Qt::Key_Down);
    pressKey(Qt::Key_Return);
    EXPECT_TRUE(waitFor([&] { return symbols->List1->count() == 1; }));
    EXPECT_EQ(symbols->SSTab1->currentIndex(), 0);
    EXPECT_TRUE(waitFor([&] { return !QApplication::activePopupWidget(); }));
}

} // namespace
