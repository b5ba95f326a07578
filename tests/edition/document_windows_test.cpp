// What both document windows do alike in the main window: the Window menu's
// minimise, restore and cascade, and the menus' keys typed into their boxes.
#include "editions_fixture.h"

#include "platform/ui.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QWidget>

using namespace vorn::platform;
using vorn::test::kEditions;

namespace {

using DocumentWindowsTest = vorn::test::EditionsTest;

// The menu bar on show is the window's own: its Window menu is in it.
bool showsMenusOf(const EditionWindow& w) {
    const QMenuBar* bar = MDIFrm::instance().currentMenuBar();
    return bar && bar->actions().contains(w.MnuJanela->menuAction());
}

bool hasSelection(const QWidget* box) {
    if (auto* rich = qobject_cast<const QTextEdit*>(box)) return rich->textCursor().hasSelection();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(box))
        return plain->textCursor().hasSelection();
    return false;
}

// A minimised document is still open: its menus, toolbars and Restore All
// stay, and only its unload gives the main window's own bar back.
TEST_F(DocumentWindowsTest, MinimisedDocumentKeepsItsMenusAndToolbars) {
    MDIFrm& main = MDIFrm::instance();
    for (const auto& edition : kEditions) {
        SCOPED_TRACE(edition.name);
        EditionWindow& w = edition.open();
        QWidget* frame = w.parentWidget();
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(frame->isMaximized());
        for (int round = 0; round < 2; ++round) {
            w.MnuJanelaMinimizartodas->trigger();
            ASSERT_TRUE(frame->isMinimized());
            EXPECT_TRUE(showsMenusOf(w));
            EXPECT_TRUE(w.MnuJanelaRestaurartodas->isEnabled());
            EXPECT_TRUE(w.standardToolbar()->isVisibleTo(&main));
            EXPECT_TRUE(w.formattingToolbar()->isVisibleTo(&main));
            EXPECT_FALSE(main.Toolbar1->isVisibleTo(&main));
            if (round == 0) {
                w.MnuJanelaRestaurartodas->trigger();
                EXPECT_FALSE(frame->isMinimized());
                EXPECT_TRUE(showsMenusOf(w));
                // Back as it was: a document opens maximised, not a bare title bar.
                EXPECT_TRUE(frame->isMaximized());
            }
        }
        // Closed while minimised: the no-document bar at once.
        gSuppressSavePrompt = 1;
        ASSERT_TRUE(w.unload());
        gSuppressSavePrompt = 0;
        EXPECT_EQ(main.currentMenuBar(), main.frameMenuBar);
        closeDocuments();
    }
}

// Cascade gives every document a usable size, each a step below and right
// of the one behind it, inside the work area, the active one in front.
TEST_F(DocumentWindowsTest, CascadeLeavesEveryDocumentAUsableSize) {
    MDIFrm& main = MDIFrm::instance();
    auto usable = [&main](const QMdiSubWindow* sub) {
        const QRect area = main.mdiArea->viewport()->rect(); // once the main window shows
        return sub->width() >= area.width() / 2 && sub->height() >= area.height() / 2 &&
               area.contains(sub->geometry()) && !sub->isMaximized();
    };
    for (const auto& edition : kEditions) {
        SCOPED_TRACE(edition.name);
        EditionWindow& w = edition.open();
        auto* sub = qobject_cast<QMdiSubWindow*>(w.parentWidget());
        ASSERT_NE(sub, nullptr);
        w.MnuJaneladisporemcascata->trigger();
        EXPECT_TRUE(usable(sub)) << sub->width() << "x" << sub->height();
        EXPECT_GT(w.height(), sub->height() / 2); // the document, not only a title bar
        closeDocuments();
    }

    EditionWindow& text = kEditions[0].open();
    EditionWindow& graph = kEditions[1].open();
    main.mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(text.parentWidget()));
    graph.MnuJaneladisporemcascata->trigger();
    QList<QMdiSubWindow*> stack; // the closed ones go later
    for (QMdiSubWindow* sub : main.mdiArea->subWindowList(QMdiArea::StackingOrder))
        if (!sub->isHidden()) stack << sub;
    ASSERT_EQ(stack.size(), 2);
    EXPECT_EQ(stack.back()->widget(), &text);
    const QPoint step = stack[1]->pos() - stack[0]->pos();
    EXPECT_GT(step.x(), 0);
    EXPECT_GT(step.y(), 0);
    for (QMdiSubWindow* sub : stack)
        EXPECT_TRUE(usable(sub)) << sub->width() << "x" << sub->height();
}

// The restore key of a maximised document's frame gives it a size to work
// in, not a bare title bar: a document opens maximised, so its normal size is
// the one it was made with.
TEST_F(DocumentWindowsTest, RestoringAMaximisedDocumentGivesItAUsableSize) {
    for (const auto& edition : kEditions) {
        SCOPED_TRACE(edition.name);
        EditionWindow& w = edition.open();
        auto* sub = qobject_cast<QMdiSubWindow*>(w.parentWidget());
        ASSERT_NE(sub, nullptr);
        ASSERT_TRUE(sub->isMaximized());
        sub->showNormal();
        EXPECT_GE(sub->width(), 300) << sub->width() << "x" << sub->height();
        EXPECT_GE(w.height(), 200) << sub->width() << "x" << sub->height();
        closeDocuments();
    }
}

// A menu key typed into either box runs the menu's item: the box's own use
// of it (Ctrl+A selects all) does not take it first.
TEST_F(DocumentWindowsTest, MenuKeysTypedIntoTheBoxesRunTheMenus) {
    const struct {
        Qt::Key key;
        UiAnswer answer;
    } keys[] = {
        {Qt::Key_A, UiAnswer::cancelled(UiKind::OpenFile)},
        {Qt::Key_O, UiAnswer::msgBox(vbCancel, "Exit document ?")},
        {Qt::Key_G, UiAnswer::cancelled(UiKind::SaveFile)},
        {Qt::Key_P, UiAnswer::cancelled(UiKind::Printer)},
    };
    for (const auto& edition : kEditions) {
        SCOPED_TRACE(edition.name);
        for (int wrap : {1, 2}) {
            SCOPED_TRACE(wrap);
            gTxtWWrap = wrap; // the wrapping box, then the other
            EditionWindow& w = edition.open();
            QWidget* box = w.boxWidget();
            ASSERT_NE(box, nullptr);
            ASSERT_TRUE(box->isVisibleTo(&w));
            QApplication::setActiveWindow(&MDIFrm::instance());
            box->setFocus();
            QTest::keyClicks(box, "kept");
            for (const auto& k : keys) {
                SCOPED_TRACE(QKeySequence(Qt::CTRL | k.key).toString().toStdString());
                const qsizetype asked = ui_->texts().size();
                ui_->expect(k.answer);
                QTest::keyClick(box, k.key, Qt::ControlModifier);
                EXPECT_EQ(ui_->texts().size(), asked + 1);
            }
            EXPECT_FALSE(hasSelection(box));
            EXPECT_TRUE(w.documentBytes().contains("kept"));
            closeDocuments();
        }
    }
}

} // namespace
