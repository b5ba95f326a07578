// Moving documents between the editions, and the graphical full screen.
#include "test_support.h"

#include "app/MDIFrm.h"
#include "common/handover.h"
#include "common/settings.h"
#include "graphic/EditGraphFrm.h"
#include "graphic/EditGraphFullscreenFrm.h"
#include "graphic/edition_transfers.h"
#include "platform/rich_text_box.h"
#include "platform/shared_dialogs.h"
#include "platform/text_box.h"
#include "platform/ui.h"
#include "text/EditTextFrm.h"

#include <QCoreApplication>
#include <QTest>
#include <QWindow>

using namespace vorn::platform;

namespace {

class TransfersTest : public vorn::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        resetDocumentState();
        // The main frame is built at set-up, so its Enabled state can be read while full screen is
        // shown and after it ends.
        MDIFrm::instance();
    }
    void TearDown() override {
        // This loop runs its body at most once, because leave is cleared after the first pass. The
        // leave window goes first, then full screen, then the document windows with the prompt
        // held off.
        for (auto* leave = EditGraphFullscreenLeaveFrm::loaded(); leave; leave = nullptr)
            leave->unload();
        if (auto* full = EditGraphFullscreenFrm::loaded()) full->unload();
        gSuppressSavePrompt = 1;
        if (EditGraphFrm* w = EditGraphFrm::loaded()) w->unload();
        if (EditTextFrm* w = EditTextFrm::loaded()) w->unload();
        gSuppressSavePrompt = 0;
        // Pending events are processed so that windows closed during tear-down finish closing
        // before the base tear-down.
        QCoreApplication::processEvents();
        UiTest::TearDown();
    }
    // A textual document already saved, so that no question comes.
    EditTextFrm& textDocument(const QByteArray& text) {
        EditTextFrm& w = EditTextFrm::showWindow();
        w.boxInUse()->setText(text);
        // The saved-text baseline equals the box text, so the window counts as unchanged. The
        // "notes.txt" caption is what the moved document must carry.
        gSavedText = text;
        w.setCaption("notes.txt");
        return w;
    }
    EditGraphFrm& graphDocument(const QByteArray& rtf) {
        EditGraphFrm& w = EditGraphFrm::showWindow();
        w.box()->setTextRTF(rtf);
        // The baseline is read back from the box rather than taken from the input, so it matches
        // the bytes the box itself writes.
        gSavedText = w.box()->TextRTF();
        w.setCaption("pictures.vng");
        return w;
    }
    // Rich text with a bold "VORNBold" run, made by the box.
    static QByteArray styledRtf() {
        // The string is split after each \x1F because a hex escape keeps taking hex digits, and
        // "B" is one. The text is 14 characters long, and offsets 6 to 12 (from the first \x1F to
        // the second) become Bold and red, leaving the final "B" plain.
        RichTextBox b;
        b.setText("plain \x1F"
                  "Bbold\x1F"
                  "B");
        b.setSelStart(6);
        b.setSelLength(7);
        b.setSelFontName("VORNBold");
        b.setSelColor(Qt::red);
        return b.TextRTF();
    }
};

TEST_F(TransfersTest, TextToGraphicalKeepsTextAndFontAndMakesMarksProvisional) {
    for (int wrap : {1, 2}) {
        gTxtWWrap = wrap;
        // Both \x0B bytes followed by "B" must arrive as \x1F, while the \x0B before "X" stays as
        // it is.
        EditTextFrm& text = textDocument("a\x0B"
                                         "Babc\x0B"
                                         "B\r\n\x0BXz");
        // Every font attribute and the colour are set on the text box. Each must then read back
        // across the whole graphical box after the move.
        QFont font("DejaVu Sans", 14);
        font.setBold(true);
        font.setItalic(true);
        font.setStrikeOut(true);
        font.setUnderline(true);
        text.boxInUse()->setFont(font);
        text.boxInUse()->setForeColor(QColor(0, 0, 255));
        DialogFrm::instance().Dialog1.FileName = path("notes.txt");

        // The checks run only after pending events are processed, by which time the text window
        // has gone and the graphical one is loaded.
        vorn::SendTextToGraphicalEdition();
        QCoreApplication::processEvents();
        EXPECT_FALSE(EditTextFrm::isLoaded());
        EditGraphFrm* graph = EditGraphFrm::loaded();
        ASSERT_TRUE(graph);
        EXPECT_EQ(graph->Caption(), "notes.txt");
        RichTextBox* b = graph->box();
        // The graphical box must be the one that matches the wrap setting, just as in the textual
        // edition.
        ASSERT_EQ(b, wrap == 1 ? graph->Text1 : graph->Text2);
        EXPECT_EQ(b->Text(), QByteArray("a\x1F"
                                        "Babc\x1F"
                                        "B\r\n\x0BXz"));
        b->setSelStart(0);
        b->setSelLength(b->textLength());
        EXPECT_EQ(b->SelFontName(), "DejaVu Sans");
        EXPECT_EQ(b->SelFontSize(), 14);
        EXPECT_EQ(b->SelBold(), true);
        EXPECT_EQ(b->SelItalic(), true);
        EXPECT_EQ(b->SelStrikeThru(), true);
        EXPECT_EQ(b->SelUnderline(), true);
        EXPECT_EQ(b->SelColor(), QColor(0, 0, 255));
        // No file of the other format to overwrite; unchanged before the
        // move, unchanged after it: closing asks nothing.
        EXPECT_TRUE(DialogFrm::instance().Dialog1.FileName.isEmpty());
        // No answer is queued, so unload() returning true shows it closed without asking.
        EXPECT_TRUE(graph->unload());
        QCoreApplication::processEvents();
    }
}

TEST_F(TransfersTest, GraphicalToTextualKeepsOnlyThePlainText) {
    for (int wrap : {1, 2}) {
        gTxtWWrap = wrap;
        graphDocument(styledRtf());
        // Yes to this warning is what lets the move go on.
        ui_->expect(UiAnswer::msgBox(vbYes, "Sending this document to the textual edition, may\r\n"
                                            "cause the lost of some formatting elements.\r\n"
                                            "Do you wish to proceed?"));
        EditGraphFrm::loaded()->MnuFicheiroEnviarparaEdicaotextual_Click();
        QCoreApplication::processEvents();
        EXPECT_FALSE(EditGraphFrm::isLoaded());
        EditTextFrm* text = EditTextFrm::loaded();
        ASSERT_TRUE(text);
        EXPECT_EQ(text->Caption(), "pictures.vng");
        EXPECT_EQ(text->boxInUse(), wrap == 1 ? text->Text1 : text->Text2);
        // Provisional marks stay as they are.
        EXPECT_EQ(text->boxInUse()->Text(), QByteArray("plain \x1F"
                                                       "Bbold\x1F"
                                                       "B"));
        EXPECT_TRUE(text->unload()); // unchanged: nothing to ask
        QCoreApplication::processEvents();
    }
}

TEST_F(TransfersTest, NoOrCancelLeaveTheDocumentWhereItIs) {
    EditGraphFrm& graph = graphDocument(styledRtf());
    const QByteArray before = graph.box()->TextRTF();
    // No to the warning leaves the graphical window loaded, no textual one created, and the RTF
    // unchanged.
    ui_->expect(UiAnswer::msgBox(vbNo));
    graph.MnuFicheiroEnviarparaEdicaotextual_Click();
    EXPECT_TRUE(EditGraphFrm::isLoaded());
    EXPECT_FALSE(EditTextFrm::isLoaded());
    EXPECT_EQ(graph.box()->TextRTF(), before);

    // Unsaved changes are asked about first; Cancel stops the transfer.
    graph.box()->setText("changed");
    // Two answers are queued in order: Yes to the move warning, then Cancel to the save question
    // that follows it.
    ui_->expect(UiAnswer::msgBox(vbYes))
        .expect(UiAnswer::msgBox(vbCancel, "Save changes to pictures.vng?"));
    graph.MnuFicheiroEnviarparaEdicaotextual_Click();
    EXPECT_TRUE(EditGraphFrm::isLoaded());
    EXPECT_EQ(graph.box()->Text(), QByteArray("changed"));
}

TEST_F(TransfersTest, UnsavedTextIsAskedAboutAndNoStillMovesIt) {
    EditTextFrm& text = textDocument("saved");
    text.boxInUse()->setText("typed since");
    // Cancel to the save question keeps the document in the textual edition, and no graphical
    // window is made.
    ui_->expect(UiAnswer::msgBox(vbCancel, "Save changes to notes.txt?"));
    text.MnuFicheiroEnviarparaEdicaografica_Click();
    EXPECT_TRUE(EditTextFrm::isLoaded());
    EXPECT_FALSE(EditGraphFrm::isLoaded());

    // No skips saving but still moves the typed text, with the caption kept.
    ui_->expect(UiAnswer::msgBox(vbNo, "Save changes to notes.txt?"));
    text.MnuFicheiroEnviarparaEdicaografica_Click();
    QCoreApplication::processEvents();
    ASSERT_TRUE(EditGraphFrm::isLoaded());
    EXPECT_EQ(EditGraphFrm::loaded()->box()->Text(), QByteArray("typed since"));
    EXPECT_EQ(EditGraphFrm::loaded()->Caption(), "notes.txt");
    // Moved unsaved, it is still unsaved.
    ui_->expect(UiAnswer::msgBox(vbCancel, "Save changes to notes.txt?"));
    // The moved text is not counted as saved, so closing asks again, and Cancel makes unload()
    // return false.
    EXPECT_FALSE(EditGraphFrm::loaded()->unload());

    // Yes saves first, then moves the document.
    gSuppressSavePrompt = 1;
    EditGraphFrm::loaded()->unload();
    gSuppressSavePrompt = 0;
    EditTextFrm& again = textDocument("x");
    again.boxInUse()->setText("keep me");
    // Yes opens the save dialog, answered with kept.txt. The file is written with a trailing
    // "\r\n", and the moved window takes the new file name as its caption.
    ui_->expect(UiAnswer::msgBox(vbYes)).expect(UiAnswer::saveFile(path("kept.txt")));
    again.MnuFicheiroEnviarparaEdicaografica_Click();
    QCoreApplication::processEvents();
    EXPECT_EQ(vorn::test::readFile(path("kept.txt")), QByteArray("keep me\r\n"));
    ASSERT_TRUE(EditGraphFrm::isLoaded());
    EXPECT_EQ(EditGraphFrm::loaded()->Caption(), "kept.txt");
    EXPECT_TRUE(EditGraphFrm::loaded()->unload()); // saved at the question
}

TEST_F(TransfersTest, PreviewToGraphicalSetsEveryFaceAndClosesBothWindows) {
    textDocument("the text");
    bool previewClosed = false;
    // The callback closes the preview. Checking inside it shows the text window still exists at
    // that moment.
    vorn::SendPreviewToGraphicalEdition(styledRtf(), [&] {
        // The preview goes first, while the text window is still there.
        EXPECT_TRUE(EditTextFrm::isLoaded());
        previewClosed = true;
    });
    QCoreApplication::processEvents();
    EXPECT_TRUE(previewClosed);
    EXPECT_FALSE(EditTextFrm::isLoaded());
    EditGraphFrm* graph = EditGraphFrm::loaded();
    ASSERT_TRUE(graph);
    EXPECT_EQ(graph->Caption(), "notes.txt");
    RichTextBox* b = graph->box();
    EXPECT_EQ(b->Text(), QByteArray("plain \x1F"
                                    "Bbold\x1F"
                                    "B"));
    // The preview arrives with no selection, the whole text in the plain face at size 10, and its
    // red run kept.
    EXPECT_EQ(b->SelLength(), 0);
    b->setSelStart(0);
    b->setSelLength(b->textLength());
    EXPECT_EQ(b->SelFontName(), "VORN");
    EXPECT_EQ(b->SelFontSize(), 10);
    // Colours come over with the rich text.
    b->setSelStart(6);
    b->setSelLength(1);
    EXPECT_EQ(b->SelColor(), QColor(Qt::red));
}

TEST_F(TransfersTest, FullScreenAndBackWithTheCaret) {
    for (int wrap : {1, 2}) {
        gTxtWWrap = wrap;
        EditGraphFrm& graph = graphDocument(styledRtf());
        RichTextBox* doc = graph.box();
        doc->setSelStart(3);
        doc->setSelLength(4);
        graph.MnuVerEcrainteiro_Click();
        EditGraphFullscreenFrm* full = EditGraphFullscreenFrm::loaded();
        ASSERT_TRUE(full);
        ASSERT_TRUE(EditGraphFullscreenLeaveFrm::isLoaded());
        // The main frame stays disabled for as long as full screen is shown.
        EXPECT_FALSE(MDIFrm::instance().Enabled());
        RichTextBox* b = full->boxInUse();
        EXPECT_EQ(b, wrap == 1 ? full->Text1 : full->Text2);
        EXPECT_TRUE(b->isVisibleTo(full));
        EXPECT_EQ(b->Text(), doc->Text());
        // Only the caret goes over, not the selection.
        EXPECT_EQ(b->SelStart(), 3);
        EXPECT_EQ(b->SelLength(), 0);
        EXPECT_EQ(b->size(), full->size());

        b->setSelStart(0);
        // "new " adds four characters. Offset 7, the "B" after the first \x1F, moves to 11, and it
        // keeps its Bold face and red colour on the way back.
        b->setSelText("new ");
        b->setSelStart(9);
        EditGraphFullscreenLeaveFrm::loaded()->Command1_Click();
        QCoreApplication::processEvents();
        EXPECT_FALSE(EditGraphFullscreenFrm::isLoaded());
        EXPECT_FALSE(EditGraphFullscreenLeaveFrm::isLoaded());
        EXPECT_TRUE(MDIFrm::instance().Enabled());
        EXPECT_EQ(doc->Text(), QByteArray("new plain \x1F"
                                          "Bbold\x1F"
                                          "B"));
        // The caret set in full screen at offset 9 comes back to the document box.
        EXPECT_EQ(doc->SelStart(), 9);
        doc->setSelStart(11);
        doc->setSelLength(1);
        EXPECT_EQ(doc->SelFontName(), "VORNBold");
        EXPECT_EQ(doc->SelColor(), QColor(Qt::red));
        gSuppressSavePrompt = 1;
        graph.unload();
        gSuppressSavePrompt = 0;
        QCoreApplication::processEvents();
    }
}

TEST_F(TransfersTest, FullScreenClosedByTheWindowManagerBringsTheEditsBack) {
    EditGraphFrm& graph = graphDocument(styledRtf());
    graph.MnuVerEcrainteiro_Click();
    EditGraphFullscreenFrm::loaded()->boxInUse()->setText("typed in full screen");
    // close() stands for the window manager closing the window. Edits still come back and both
    // full-screen windows go.
    EditGraphFullscreenFrm::loaded()->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(EditGraphFullscreenFrm::isLoaded());
    EXPECT_FALSE(EditGraphFullscreenLeaveFrm::isLoaded());
    EXPECT_TRUE(MDIFrm::instance().Enabled());
    EXPECT_EQ(graph.box()->Text(), QByteArray("typed in full screen"));
}

// The full-screen window carries the program's title, its leave window is
// owned by it, and Escape leaves as the leave button does.
TEST_F(TransfersTest, FullScreenLeavesOnEscape) {
    EditGraphFrm& graph = graphDocument(styledRtf());
    graph.MnuVerEcrainteiro_Click();
    EditGraphFullscreenFrm* full = EditGraphFullscreenFrm::loaded();
    ASSERT_TRUE(full && EditGraphFullscreenLeaveFrm::isLoaded());
    EXPECT_EQ(full->windowTitle(), "VORN");
    QWidget& leave = *EditGraphFullscreenLeaveFrm::loaded();
    EXPECT_TRUE(leave.isVisible());
    ASSERT_TRUE(leave.windowHandle() && full->windowHandle());
    // The leave window's platform window must be transient for the full-screen one. Both handles
    // are asserted to exist first.
    EXPECT_EQ(leave.windowHandle()->transientParent(), full->windowHandle());
    full->boxInUse()->setText("typed in full screen");
    // Escape is sent to the full-screen box and leaves the same way the leave button does, copying
    // the edits back.
    QTest::keyClick(full->boxInUse(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(EditGraphFullscreenFrm::isLoaded());
    EXPECT_FALSE(EditGraphFullscreenLeaveFrm::isLoaded());
    EXPECT_TRUE(MDIFrm::instance().Enabled());
    EXPECT_EQ(graph.box()->Text(), QByteArray("typed in full screen"));
}

TEST_F(TransfersTest, FullScreenClosesWithoutCopyingOnceTheDocumentWindowIsHidden) {
    EditGraphFrm& graph = graphDocument(styledRtf());
    const QByteArray before = graph.box()->Text();
    graph.MnuVerEcrainteiro_Click();
    EditGraphFullscreenFrm::loaded()->boxInUse()->setText("dropped");
    // The document window is hidden before the timer tick.
    graph.hide();
    // The timer tick is called directly. With the document window hidden, it closes full screen
    // and the edits are dropped.
    EditGraphFullscreenFrm::loaded()->Timer1_Timer();
    QCoreApplication::processEvents();
    EXPECT_FALSE(EditGraphFullscreenFrm::isLoaded());
    EXPECT_FALSE(EditGraphFullscreenLeaveFrm::isLoaded());
    EXPECT_TRUE(MDIFrm::instance().Enabled());
    EXPECT_EQ(graph.box()->Text(), before);
}

} // namespace
