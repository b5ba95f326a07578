// What one edition window does otherwise than the other, side by side: each
// case runs on both and expects each edition's own outcome.
#include "editions_fixture.h"

#include "app/MDIFrm.h"
#include "common/handover.h"
#include "common/settings.h"
#include "graphic/EditGraphFrm.h"
#include "images/EditGraphInsertGrobFrm.h"
#include "images/EditGraphInsertImageFrm.h"
#include "images/EditGraphInsertPelzoFrm.h"
#include "images/EditTextInsertGrobFrm.h"
#include "images/EditTextInsertImageFrm.h"
#include "images/EditTextInsertPelzoFrm.h"
#include "platform/common_dialog.h"
#include "platform/rich_text_box.h"
#include "platform/seams.h"
#include "platform/shared_dialogs.h"
#include "platform/text_box.h"
#include "platform/ui.h"
#include "text/EditTextFrm.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QToolBar>
#include <functional>

using namespace vorn::platform;

namespace {

using vorn::test::kEditions;
using EditionDifferencesTest = vorn::test::EditionsTest;

// Exit closes the main window; the graphical window ends the program even
// when the main window stays.
TEST_F(EditionDifferencesTest, ExitWhileTheMainWindowRefusesToClose) {
    const int expectedEnds[] = {0, 1};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(kEditions[i].name);
        EditionWindow& w = kEditions[i].open();
        ends_ = 0;
        MDIFrm::instance().setEnabledFrame(false);
        w.AbandonarPrograma();
        EXPECT_EQ(ends_, expectedEnds[i]);
        closeDocuments();
    }
}

// With no box in use (gTxtWWrap neither 1 nor 2) the textual window asks
// nothing and does nothing: it closes leaving its toolbars, and Exit does not
// end. The graphical window closes and exits as with an unchanged document.
TEST_F(EditionDifferencesTest, NoBoxInUse) {
    const bool leaves[] = {false, true};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(kEditions[i].name);
        EditionWindow& w = kEditions[i].open();
        QToolBar* standard = w.standardToolbar();
        QToolBar* formatting = w.formattingToolbar();
        gTxtWWrap = 0;
        EXPECT_TRUE(w.unload());
        EXPECT_EQ(standard->isHidden(), leaves[i]);
        MDIFrm::instance().leaveEdition(standard, formatting);

        EditionWindow& again = kEditions[i].open();
        gTxtWWrap = 0;
        ends_ = 0;
        again.AbandonarPrograma(); // the graphical exit closes the main window too
        EXPECT_EQ(ends_ > 0, leaves[i]);
        closeDocuments();
    }
}

// The textual Edit menu sets its Word Wrap mark from the wrapping box as it
// opens; the graphical one keeps the mark its command set.
TEST_F(EditionDifferencesTest, WordWrapMarkAsTheEditMenuOpens) {
    const bool follows[] = {true, false};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(kEditions[i].name);
        EditionWindow& w = kEditions[i].open();
        ASSERT_TRUE(w.MnuEditarTranslinearpalavras->isChecked());
        w.MnuEditarTranslinearpalavras->setChecked(false);
        emit w.MnuEditar->aboutToShow();
        EXPECT_EQ(w.MnuEditarTranslinearpalavras->isChecked(), follows[i]);
        closeDocuments();
    }
}

// The textual window holds its menu shortcuts itself, so they work from
// either box; the graphical ones work through its menu bar.
TEST_F(EditionDifferencesTest, WindowWideShortcuts) {
    const bool held[] = {true, false};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(kEditions[i].name);
        EditionWindow& w = kEditions[i].open();
        for (QAction* item : {w.MnuFicheiroNovo, w.MnuFicheiroAbrir, w.MnuFicheiroGuardar,
                              w.MnuFicheiroImprimir, w.MnuAjudadovorn})
            EXPECT_EQ(w.actions().contains(item), held[i]) << item->text().toStdString();
        closeDocuments();
    }
}

// Insert > Image opens the edition's own dialogs, from the menu bar and
// from the pop-up menu.
TEST_F(EditionDifferencesTest, InsertImageItemsOpenTheEditionsOwnDialogs) {
    using Loaded = std::function<bool()>;
    const Loaded dialogs[2][3] = {
        {EditTextInsertImageFrm::isLoaded, EditTextInsertGrobFrm::isLoaded,
         EditTextInsertPelzoFrm::isLoaded},
        {EditGraphInsertImageFrm::isLoaded, EditGraphInsertGrobFrm::isLoaded,
         EditGraphInsertPelzoFrm::isLoaded},
    };
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(kEditions[i].name);
        EditionWindow& w = kEditions[i].open();
        QAction* const items[] = {w.MnuInserirImagemBmpgifjpg, w.MnuInserirImagemGrob,
                                  w.MnuInserirImagemFormatopelzo, w.MnuPopUpInserirImagemBmpgifjpg};
        for (int k = 0; k < 4; ++k) {
            ui_->expect(UiAnswer::cancelled(UiKind::OpenFile));
            items[k]->trigger();
            for (int d = 0; d < 3; ++d)
                EXPECT_EQ(dialogs[i][d](), d == k % 3) << k << " " << d;
            for (Form* f : Form::loadedForms())
                if (f != &w) f->unload();
        }
        closeDocuments();
    }
}

// A stored value that is no colour: the dialog starts from the one the
// wrapping box shows (the textual box's own colours, the graphical box's
// background and palette text colour).
TEST_F(EditionDifferencesTest, ColourDialogsStartFromTheBoxWithoutAStoredColour) {
    const QColor back(10, 20, 30), fore(40, 50, 60);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(kEditions[i].name);
        EditionWindow& w = kEditions[i].open();
        if (i == 0) {
            auto& text = static_cast<EditTextFrm&>(w);
            text.Text1->setBackColor(back);
            text.Text1->setForeColor(fore);
        } else {
            auto& graph = static_cast<EditGraphFrm&>(w);
            graph.Text1->setBackColor(back);
            QPalette palette = graph.Text1->palette();
            palette.setColor(QPalette::Text, fore);
            graph.Text1->setPalette(palette);
        }
        gTFntBckC = gTFntColr = "99999999999"; // past any colour value
        CommonDialog& dlg = DialogFrm::instance().Dialog9;
        ui_->expect(UiAnswer::cancelled(UiKind::Color));
        w.EscolherCorBackground();
        EXPECT_EQ(dlg.Color, back);
        ui_->expect(UiAnswer::cancelled(UiKind::Color));
        w.EscolherCorForeground();
        EXPECT_EQ(dlg.Color, fore);
        closeDocuments();
    }
}

// The graphical window's colour dialogs paint the edition in use: with the
// textual edition active, the textual boxes take the colours.
TEST_F(EditionDifferencesTest, GraphicalColourDialogsPaintTheTextualBoxesWhileThatEditionIsActive) {
    EditTextFrm& text = EditTextFrm::showWindow();
    EditGraphFrm& graph = EditGraphFrm::showWindow();
    const QColor graphBack = graph.Text1->BackColor();
    gEditionType = 1;
    ui_->expect(UiAnswer::colour(QColor(1, 2, 3)));
    graph.EscolherCorBackground();
    ui_->expect(UiAnswer::colour(QColor(4, 5, 6)));
    graph.EscolherCorForeground();
    for (TextBox* box : {text.Text1, text.Text2}) {
        EXPECT_EQ(box->backColor(), QColor(1, 2, 3));
        EXPECT_EQ(box->foreColor(), QColor(4, 5, 6));
    }
    EXPECT_EQ(graph.Text1->BackColor(), graphBack);
    EXPECT_EQ(gTFntBckC, "197121");
}

} // namespace
