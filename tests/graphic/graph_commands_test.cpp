// The graphical window's menu bar and pop-up menu: every item with its
// command reaches it, items whose command is elsewhere stay disabled, and
// the edit commands work on the box in use.
#include "test_support.h"

#include "app/AboutFrm.h"
#include "app/MDIFrm.h"
#include "common/handover.h"
#include "common/settings.h"
#include "edition/DateTimeFrm.h"
#include "edition/EditTextFindFrm.h"
#include "edition/EditTextOptionsFrm.h"
#include "edition/EditTextWordCountFrm.h"
#include "edition/FileAssFrm.h"
#include "graphic/EditGraphFrm.h"
#include "graphic/EditGraphFullscreenFrm.h"
#include "graphic/EditGraphPreviewFrm.h"
#include "images/EditGraphInsertGrobFrm.h"
#include "images/EditGraphInsertImageFrm.h"
#include "images/EditGraphInsertPelzoFrm.h"
#include "images/EditTextConvImgFrm.h"
#include "platform/keystrokes.h"
#include "platform/rich_text_box.h"
#include "platform/shell.h"
#include "platform/status_bar.h"
#include "platform/ui.h"
#include "text/EditTextFrm.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QToolBar>
#include <functional>

using namespace vorn::platform;

namespace {

// Each test starts from a fresh graphical window whose box holds "abc\r\ndef", with that text
// recorded in gSavedText as the saved state.
class GraphCommandsTest : public vorn::test::UiTest {
protected:
    // The document state is reset and the main window created before the graphical window is
    // shown, so the graphical window opens into a known frame.
    void SetUp() override {
        UiTest::SetUp();
        resetDocumentState();
        MDIFrm::instance();
        w_ = &EditGraphFrm::showWindow();
        // "abc\r\ndef" is eight characters (three letters, CR, LF, three letters), which is why
        // the select-all row expects a selection length of 8.
        w_->box()->setText("abc\r\ndef");
        gSavedText = w_->box()->TextRTF();
    }
    // gSuppressSavePrompt is 1 only while the forms unload, so closing the edited document asks no
    // save question; it is put back to 0 before the next test.
    void TearDown() override {
        gSuppressSavePrompt = 1;
        for (vorn::platform::Form* f : Form::loadedForms())
            f->unload();
        gSuppressSavePrompt = 0;
        // Pending events are handled here so that work the unloads left queued runs before the
        // base teardown.
        QCoreApplication::processEvents();
        UiTest::TearDown();
    }
    EditGraphFrm* w_ = nullptr;
};

// The returned check reads W::isLoaded() only when it is called, which is after the item has been
// triggered, not when the table is built.
template <class W> std::function<bool()> opens() {
    return [] { return W::isLoaded(); };
}

TEST_F(GraphCommandsTest, EveryItemReachesItsCommand) {
    KeystrokeRecorder keys;
    ShellRecorder shell;
    // sent(k) builds a check that passes only when the last recorded keystroke is k and it went to
    // Text1; an empty record fails rather than reading back() of nothing.
    auto sent = [&keys, this](Keystroke k) {
        return [&keys, k, this] {
            return !keys.sent().empty() && keys.sent().back().key == k &&
                   keys.sent().back().target == w_->Text1;
        };
    };
    // Each row pairs a menu action, reached through a pointer to member, with the check that
    // proves its command ran; answers, when set, runs just before the trigger to queue a scripted
    // dialog answer or create a file the command needs.
    const struct {
        const char* name;
        QAction* EditGraphFrm::*item;
        std::function<bool()> reached;
        std::function<void()> answers = {};
    } items[] = {
        {"undo", &EditGraphFrm::MnuEditarAnularintrodução, sent(Keystroke::Undo)},
        {"pop-up undo", &EditGraphFrm::MnuPopUpAnularintroducao, sent(Keystroke::Undo)},
        {"cut", &EditGraphFrm::MnuEditarCortar, sent(Keystroke::Cut)},
        {"copy", &EditGraphFrm::MnuEditarCopiar, sent(Keystroke::Copy)},
        {"paste", &EditGraphFrm::MnuEditarColar, sent(Keystroke::Paste)},
        {"select all", &EditGraphFrm::MnuEditarSeleccionartudo,
         [this] { return w_->Text1->SelLength() == 8; }},
        {"find", &EditGraphFrm::MnuEditarLocalizar, opens<EditTextFindFrm>()},
        {"status bar", &EditGraphFrm::MnuVerBarradeestado,
         [this] { return w_->StatusBar1->isHidden() && !w_->MnuVerBarradeestado->isChecked(); }},
        {"default toolbar", &EditGraphFrm::MnuVerBarrasdeferramentasPadrão,
         [] { return MDIFrm::instance().Toolbar4->isHidden(); }},
        {"format toolbar", &EditGraphFrm::MnuVerBarrasdeferramentasFormatação,
         [] { return MDIFrm::instance().Toolbar5->isHidden(); }},
        {"always on top", &EditGraphFrm::MnuVerSemprenotopo,
         [this] { return w_->MnuVerSemprenotopo->isChecked(); }},
        {"full screen", &EditGraphFrm::MnuVerEcrainteiro, opens<EditGraphFullscreenFrm>()},
        {"pop-up preview selected", &EditGraphFrm::MnuPopUpPrévisualizar,
         opens<EditGraphPreviewFrm>()},
        {"date and time", &EditGraphFrm::MnuInserirDataehora, opens<DateTimeFrm>()},
        {"PC picture", &EditGraphFrm::MnuInserirImagemBmpgifjpg, opens<EditGraphInsertImageFrm>(),
         [this] { ui_->expect(UiAnswer::cancelled(UiKind::OpenFile)); }},
        {"pop-up PC picture", &EditGraphFrm::MnuPopUpInserirImagemBmpgifjpg,
         opens<EditGraphInsertImageFrm>(),
         [this] { ui_->expect(UiAnswer::cancelled(UiKind::OpenFile)); }},
        {"GROB", &EditGraphFrm::MnuInserirImagemGrob, opens<EditGraphInsertGrobFrm>(),
         [this] { ui_->expect(UiAnswer::cancelled(UiKind::OpenFile)); }},
        {"PELZO", &EditGraphFrm::MnuInserirImagemFormatopelzo, opens<EditGraphInsertPelzoFrm>(),
         [this] { ui_->expect(UiAnswer::cancelled(UiKind::OpenFile)); }},
        {"horizontal line", &EditGraphFrm::MnuInserirLinhahorizontal,
         [this] { return w_->Text1->Text().contains(QByteArray(33, '-') + "\r\n"); }},
        {"converter", &EditGraphFrm::MnuFerramentasConverterformatos, opens<EditTextConvImgFrm>()},
        {"count words", &EditGraphFrm::MnuFerramentasContarpalavras, opens<EditTextWordCountFrm>()},
        {"options", &EditGraphFrm::MnuFerramentasOpções, opens<EditTextOptionsFrm>()},
        {"associations", &EditGraphFrm::MnuOpçõesAssociaçõesdeficheiros, opens<FileAssFrm>()},
        {"help", &EditGraphFrm::MnuAjudadovorn,
         [&shell] {
             // Help passes only if a ShowHelp request was recorded; the row's answers writes
             // VORN.html first, so the command has a help file to show.
             return !shell.requests().empty() &&
                    shell.requests().back().action == vorn::platform::ShellAction::ShowHelp;
         },
         [this] { vorn::test::writeFile(path("VORN.html"), "<html></html>"); }},
        {"about", &EditGraphFrm::MnuAcercadovorn, opens<AboutFrm>()},
        {"send to textual", &EditGraphFrm::MnuFicheiroEnviarparaEdicaotextual,
         [] { return true; }, // the question below is the proof
         [this] {
             // Answering No to this question keeps the graphical window and opens no textual
             // edition, which the check after the loop confirms.
             ui_->expect(UiAnswer::msgBox(vbNo,
                                          "Sending this document to the textual edition, may\r\n"
                                          "cause the lost of some formatting elements.\r\n"
                                          "Do you wish to proceed?"));
         }},
    };
    // Every row runs against the same window: after each trigger, every other loaded form is
    // unloaded and events are processed, and the graphical window must still be loaded before the
    // next row.
    for (const auto& c : items) {
        QAction* item = w_->*c.item;
        ASSERT_TRUE(item) << c.name;
        EXPECT_TRUE(item->isEnabled()) << c.name;
        if (c.answers) c.answers();
        item->trigger();
        EXPECT_TRUE(c.reached()) << c.name;
        // Close what the item opened, the document excepted.
        for (Form* f : Form::loadedForms())
            if (f != w_) f->unload();
        QCoreApplication::processEvents();
        ASSERT_TRUE(EditGraphFrm::isLoaded()) << c.name;
    }
    // No row, including the send-to-textual one answered No, may have opened the textual edition.
    EXPECT_FALSE(EditTextFrm::isLoaded());
}

TEST_F(GraphCommandsTest, ItemsOfCommandsBuiltElsewhereAreDisabled) {
    // These two items must be present but disabled.
    for (QAction* item : {w_->MnuFicheiroEnviarparaMicrosoftword, w_->MnuInserirImagemNovodesenho})
        EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
    // Every item of the pop-up menu is an item of the bar or one of its own.
    QStringList popUp;
    // Separators are skipped here, so the list compares only the eight named items.
    for (QAction* a : w_->MnuPopUp->actions())
        if (!a->isSeparator()) popUp << a->text();
    EXPECT_EQ(popUp, QStringList({"&Undo", "Cu&t", "&Copy", "&Paste", "Select &All", "&Insert",
                                  "&Style", "Preview selected (source-code)"}));
    // The style submenu's count is taken over all of its actions, separators included.
    EXPECT_EQ(w_->MnuPopUpEstilo->actions().size(), 9);
}

// Word wrap moves the document between Text1 and Text2, keeping the rich text and the selection.
// gTxtWWrap is 2 while wrapping is off and 1 while it is on, and the box left behind is emptied
// each time.
TEST_F(GraphCommandsTest, WordWrapCarriesRichTextAndSelectionBothWays) {
    RichTextBox* one = w_->Text1;
    one->setSelStart(1);
    one->setSelLength(2);
    // Setting the face on characters 1 and 2 gives the RTF a second font, so equal RTF after each
    // move shows the formatting travelled too.
    one->setSelFontName("VORNBold");
    const QByteArray rtf = one->TextRTF();
    w_->MnuEditarTranslinearpalavras->trigger();
    EXPECT_EQ(gTxtWWrap, 2);
    EXPECT_FALSE(w_->MnuEditarTranslinearpalavras->isChecked());
    EXPECT_TRUE(one->isHidden());
    EXPECT_FALSE(w_->Text2->isHidden());
    EXPECT_EQ(w_->Text2->TextRTF(), rtf);
    EXPECT_EQ(w_->Text2->SelStart(), 1);
    EXPECT_EQ(w_->Text2->SelLength(), 2);
    EXPECT_TRUE(one->Text().isEmpty()); // the document is held once
    // The selection is moved to 5 before switching back, so the check on Text1 proves the start is
    // carried from Text2 rather than kept from before.
    w_->Text2->setSelStart(5);
    w_->MnuEditarTranslinearpalavras->trigger();
    EXPECT_EQ(gTxtWWrap, 1);
    EXPECT_TRUE(w_->MnuEditarTranslinearpalavras->isChecked());
    EXPECT_EQ(one->SelStart(), 5);
    EXPECT_EQ(one->TextRTF(), rtf);
    EXPECT_TRUE(w_->Text2->Text().isEmpty());
}

TEST_F(GraphCommandsTest, HorizontalLineReplacesTheSelection) {
    RichTextBox* b = w_->box();
    b->setSelStart(1);
    // Removing positions 1 to 5 of "abc\r\ndef" leaves "a" and "ef"; the 33 dashes and CR LF go
    // between them.
    b->setSelLength(5); // "bc\r\nd" across the line break
    w_->MnuInserirLinhahorizontal_Click();
    EXPECT_EQ(b->Text(), "a" + QByteArray(33, '-') + "\r\nef");
}

TEST_F(GraphCommandsTest, FormatToolbarKeepsBothToolbarsInOrder) {
    MDIFrm& main = MDIFrm::instance();
    // After two clicks the format toolbar is visible and checked again, and the default toolbar is
    // still shown alongside it.
    w_->MnuVerBarrasdeferramentasFormatação_Click(); // hidden
    w_->MnuVerBarrasdeferramentasFormatação_Click(); // shown again: both visible
    EXPECT_FALSE(main.Toolbar4->isHidden());
    EXPECT_FALSE(main.Toolbar5->isHidden());
    EXPECT_TRUE(w_->MnuVerBarrasdeferramentasFormatação->isChecked());
}

} // namespace
