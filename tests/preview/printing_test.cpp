/*
 * Drives the print commands of the textual, graphical and normal-preview windows from start to
 * finish. Each printer dialog is answered through answers queued on the test UI with ui_->expect,
 * giving a PDF path and sometimes an orientation, and the written PDF is read back for its page
 * count, orientation, text or pixels. The fixture pins the page-setup globals, word wrap and the
 * shared printer's page size and orientation before each test, and restores the globals
 * afterwards. Text checks run only when pdfText returns something, because it returns empty
 * without pdftotext.
 */
#include "app/MDIFrm.h"
#include "common/handover.h"
#include "common/preview_headings.h"
#include "common/settings_record.h"
#include "graphic/EditGraphFrm.h"
#include "platform/rich_text_box.h"
#include "platform/shared_dialogs.h"
#include "platform/text_box.h"
#include "platform/ui.h"
#include "preview/EditPageSetupFrm.h"
#include "preview/EditTextPreviewNormalFrm.h"
#include "preview/preview_launchers.h"
#include "preview/rich_text_printing.h"
#include "text/EditTextFrm.h"

#include "ink_column.h"
#include "test_pdf.h"
#include "test_support.h"
#include <QCoreApplication>
#include <QFile>
#include <QPrinter>

#include <functional>

#include <gtest/gtest.h>

using vorn::platform::UiAnswer;
using vorn::platform::UiKind;
using vorn::test::pdfOrientation;
using vorn::test::pdfPageCount;
using vorn::test::pdfText;

namespace {

QByteArray numberedLines(int count) {
    QByteArray text;
    for (int i = 1; i <= count; ++i)
        text += "Line " + QByteArray::number(i) + (i < count ? "\r\n" : "");
    return text;
}

class PrintingTest : public vorn::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The order here must match the indices TearDown restores from; a new global needs an
        // entry in both places and a larger array.
        saved_ = {gPgStpTop, gPgStpBot, gPgStpLft, gPgStpRgt, gPgStpOrn, gTxtWWrap};
        gPgStpTop = gPgStpBot = 1440;
        gPgStpLft = gPgStpRgt = 1728;
        gPgStpOrn = 1;
        gTxtWWrap = 1;
        // This printer belongs to the single dialog holder and keeps its state between tests, so
        // resetting it keeps page counts independent of which test ran first.
        QPrinter& printer = DialogFrm::instance().Dialog1.printer();
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
    }
    void TearDown() override {
        // Raised around the unloads so that edited windows close without a save prompt, which
        // would otherwise need a queued answer.
        gSuppressSavePrompt = 1;
        if (auto* w = EditTextFrm::loaded()) w->unload();
        if (auto* w = EditGraphFrm::loaded()) w->unload();
        gSuppressSavePrompt = 0;
        // Flushes deferred deletes so the windows unloaded above are really destroyed before the
        // next test opens fresh ones.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gPgStpTop = saved_[0];
        gPgStpBot = saved_[1];
        gPgStpLft = saved_[2];
        gPgStpRgt = saved_[3];
        gPgStpOrn = saved_[4];
        gTxtWWrap = saved_[5];
        UiTest::TearDown();
    }
    std::array<int, 6> saved_{};
};

} // namespace

TEST_F(PrintingTest, TextualDocumentPrintsItsCharactersPageByPage) {
    EditTextFrm& w = EditTextFrm::showWindow();
    w.Text1->setText(numberedLines(150));
    QFont font("DejaVu Sans Mono");
    font.setPointSizeF(13.5);
    font.setBold(true);
    w.Text1->setFont(font);
    w.Text1->setForeColor(QColor(0, 0, 128));
    // Queues the answer the next printer dialog receives: print to this PDF file.
    ui_->expect(UiAnswer::printer(path("text.pdf")));
    w.Imprimir();
    // The document has text, so the dialog offers the selection.
    EXPECT_TRUE(ui_->texts().back().endsWith("flags 265"));
    const int pages = pdfPageCount(path("text.pdf"));
    // 150 bold 13.5-point lines on A4 with these margins need at least three pages; the count is
    // kept for the taller-margin comparison below.
    EXPECT_GE(pages, 3);
    // The print box holds the document in the edit box's font.
    EXPECT_EQ(w.Text3->Text(), numberedLines(150));
    EXPECT_EQ(w.Text3->SelFontName(), "DejaVu Sans Mono");
    EXPECT_EQ(w.Text3->SelFontSize(), 13.5);
    EXPECT_EQ(w.Text3->SelBold(), true);
    EXPECT_EQ(w.Text3->SelItalic(), false);
    EXPECT_EQ(w.Text3->SelColor(), QColor(0, 0, 128));
    EXPECT_EQ(gPgStpOrn, 1);
    const QString text = pdfText(path("text.pdf"));
    if (!text.isEmpty()) {
        EXPECT_EQ(text.count("Line 150"), 1);
        EXPECT_EQ(text.count("Line 1\n") + text.count("Line 1 "), 1);
    }

    // Wider top and bottom margins take more pages.
    gPgStpTop = gPgStpBot = 5760;
    // Only the top and bottom margins changed, so a higher page count comes from less room per
    // page.
    ui_->expect(UiAnswer::printer(path("narrow.pdf")));
    w.Imprimir();
    EXPECT_GT(pdfPageCount(path("narrow.pdf")), pages);
}

TEST_F(PrintingTest, EmptyAndOnePageDocuments) {
    EditTextFrm& w = EditTextFrm::showWindow();
    // An empty document: one blank page, and no selection to offer.
    ui_->expect(UiAnswer::printer(path("empty.pdf")));
    w.Imprimir();
    EXPECT_TRUE(ui_->texts().back().endsWith("flags 264"));
    EXPECT_EQ(pdfPageCount(path("empty.pdf")), 1);

    w.Text1->setText(numberedLines(10));
    ui_->expect(UiAnswer::printer(path("one.pdf")));
    w.Imprimir();
    EXPECT_EQ(pdfPageCount(path("one.pdf")), 1);
}

TEST_F(PrintingTest, TextThatLooksLikeRichTextPrintsAsTyped) {
    EditTextFrm& w = EditTextFrm::showWindow();
    // Text that starts like RTF must reach the print box as the same bytes and print literally
    // rather than as formatting.
    const QByteArray source = "{\\rtf1\\ansi {\\b bold}}\r\nsecond line";
    w.Text1->setText(source);
    ui_->expect(UiAnswer::printer(path("rtf.pdf")));
    w.Imprimir();
    EXPECT_EQ(w.Text3->Text(), source);
    const QString text = pdfText(path("rtf.pdf"));
    if (!text.isEmpty()) {
        EXPECT_TRUE(text.contains("{\\rtf1\\ansi {\\b bold}}")) << text.toStdString();
    }
}

TEST_F(PrintingTest, LandscapeIsStoredAndCancelChangesNothing) {
    EditTextFrm& w = EditTextFrm::showWindow();
    w.Text1->setText(numberedLines(150));
    ui_->expect(UiAnswer::printer(path("portrait.pdf")));
    w.Imprimir();
    // The second argument picks the orientation in the dialog; 2 is landscape, as gPgStpOrn and
    // the printer's layout confirm below.
    ui_->expect(UiAnswer::printer(path("landscape.pdf"), 2));
    w.Imprimir();
    EXPECT_EQ(gPgStpOrn, 2);
    // With the same margins, a landscape page holds fewer lines, so the same 150 lines take more
    // pages.
    EXPECT_GT(pdfPageCount(path("landscape.pdf")), pdfPageCount(path("portrait.pdf")));
    EXPECT_EQ(DialogFrm::instance().Dialog1.printer().pageLayout().orientation(),
              QPageLayout::Landscape);

    ui_->expect(UiAnswer::cancelled(UiKind::Printer));
    // Set to 1 before the cancelled print so that an unchanged 1 afterwards shows a cancel stores
    // no orientation.
    gPgStpOrn = 1;
    w.Imprimir();
    EXPECT_EQ(gPgStpOrn, 1);
    EXPECT_FALSE(QFile::exists(path("cancel.pdf")));
}

TEST_F(PrintingTest, EveryPrintOpensInThePageSetupOrientationAndKeepsTheChoice) {
    gPreviewLineBreaks = 0;
    // The three print commands, each on a document of a few lines.
    const std::vector<std::pair<const char*, std::function<void()>>> prints = {
        {"textual",
         [] {
             EditTextFrm& w = EditTextFrm::showWindow();
             w.Text1->setText(numberedLines(5));
             w.Imprimir();
         }},
        {"graphical",
         [] {
             EditGraphFrm& w = EditGraphFrm::showWindow();
             w.box()->setText(numberedLines(5));
             w.Imprimir();
         }},
        {"preview",
         [] {
             gPreviewText = numberedLines(5);
             ShowNormalPreviewWithWait();
             EditTextPreviewNormalFrm::loaded()->Imprimir();
             EditTextPreviewNormalFrm::loaded()->unload();
         }},
    };
    // Each command prints twice. First it prints after Page Setup chose landscape, with no
    // orientation in the answer, so the dialog must open landscape by itself. Then it prints with
    // portrait chosen in the dialog, which must override Page Setup and be stored in gPgStpOrn.
    for (const auto& [name, print] : prints) {
        SCOPED_TRACE(name);
        // Page Setup > Landscape; the dialog opens so and OK prints landscape.
        MostrarEditPageSetupFrm();
        EditPageSetupFrm::loaded()->Picture2_Click();
        // Closes Page Setup; the expectation of gPgStpOrn 2 below shows the landscape choice was
        // kept.
        EditPageSetupFrm::loaded()->Command2_Click();
        const QString wide = path(QString(name) + "-wide.pdf");
        ui_->expect(UiAnswer::printer(wide));
        print();
        EXPECT_EQ(pdfOrientation(wide), QPageLayout::Landscape);
        EXPECT_EQ(gPgStpOrn, 2);
        // Portrait chosen in the dialog wins and is stored.
        const QString tall = path(QString(name) + "-tall.pdf");
        ui_->expect(UiAnswer::printer(tall, 1));
        print();
        ASSERT_TRUE(QFile::exists(tall));
        EXPECT_EQ(pdfOrientation(tall), QPageLayout::Portrait);
        EXPECT_EQ(gPgStpOrn, 1);
    }
}

TEST_F(PrintingTest, MarginsThatLeaveNoRoomAreRefusedAndNegativeOnesCountAsNone) {
    EditTextFrm& w = EditTextFrm::showWindow();
    w.Text1->setText(numberedLines(20));
    gPgStpTop = 9000;
    gPgStpBot = 9000; // together taller than A4
    ui_->expect(UiAnswer::printer(path("none.pdf")))
        .expect(UiAnswer::msgBox(vorn::platform::vbOK, "no room to print"));
    w.Imprimir();
    // pdfPageCount returns -1 for a missing or unreadable file, so at most zero covers both no
    // file and a file with no pages.
    EXPECT_LE(pdfPageCount(path("none.pdf")), 0);

    // Negative margins count as none, so 20 lines still fit on one page.
    gPgStpTop = gPgStpBot = gPgStpLft = gPgStpRgt = -576;
    ui_->expect(UiAnswer::printer(path("negative.pdf")));
    w.Imprimir();
    EXPECT_EQ(pdfPageCount(path("negative.pdf")), 1);
}

TEST_F(PrintingTest, GraphicalDocumentPrintsItsRichText) {
    EditGraphFrm& w = EditGraphFrm::showWindow();
    w.box()->setText(numberedLines(200));
    w.box()->setSelStart(0);
    // Selects the whole text so the size change applies to all of it; the print box must then
    // carry that size and end with everything selected.
    w.box()->setSelLength(w.box()->textLength());
    w.box()->setSelFontSize(20);
    ui_->expect(UiAnswer::printer(path("graph.pdf")));
    w.Imprimir();
    EXPECT_TRUE(ui_->texts().back().endsWith("flags 265"));
    EXPECT_EQ(w.Text3->SelFontSize(), 20);
    EXPECT_EQ(w.Text3->SelLength(), w.Text3->textLength());
    const int big = pdfPageCount(path("graph.pdf"));

    w.box()->setSelFontSize(10);
    ui_->expect(UiAnswer::printer(path("small.pdf")));
    w.Imprimir();
    const int small = pdfPageCount(path("small.pdf"));
    EXPECT_GE(small, 3);
    // The same 200 lines at size 10 need fewer pages than at 20.
    EXPECT_GT(big, small);
}

TEST_F(PrintingTest, MenusAndToolbarsReachPageSetupPrintingAndTheNormalPreview) {
    EditTextFrm& text = EditTextFrm::showWindow();
    text.Text1->setText("first\r\n*Heading\r\nlast");
    // With text present, every listed page-setup, print and preview entry must be enabled.
    for (QAction* a :
         {text.MnuFicheiroConfigurarpágina, text.MnuFicheiroImprimir,
          text.MnuVerPrévisualizartudoNormal, text.MnuVerPrévisualizartudoComquebrasdelinha,
          text.MnuVerPrévisualizarselecçãoNormal,
          text.MnuPopUpPrevisualizarseleccaoComquebrasdelinha})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    EXPECT_EQ(text.MnuFicheiroImprimir->shortcut(), QKeySequence("Ctrl+P"));

    text.MnuFicheiroConfigurarpágina->trigger();
    ASSERT_TRUE(EditPageSetupFrm::isLoaded());
    EditPageSetupFrm::loaded()->Command2_Click();

    ui_->expect(UiAnswer::printer(path("menu.pdf")));
    text.MnuFicheiroImprimir->trigger();
    EXPECT_EQ(pdfPageCount(path("menu.pdf")), 1);
    ui_->expect(UiAnswer::printer(path("key.pdf")));
    MDIFrm::instance().Toolbar2_ButtonClick("Imprimir");
    EXPECT_EQ(pdfPageCount(path("key.pdf")), 1);

    // The "*Heading" line is the one heading the line-break preview counts.
    text.MnuVerPrévisualizartudoComquebrasdelinha->trigger();
    ASSERT_TRUE(EditTextPreviewNormalFrm::isLoaded());
    EXPECT_EQ(gPreviewLineBreaks, 1);
    EXPECT_EQ(gHeadingCount, 1);
    EditTextPreviewNormalFrm::loaded()->unload();
    // Selects "first"; the selection preview shows that line ending in a break and sets line
    // breaks off.
    text.Text1->setSelStart(0);
    text.Text1->setSelLength(5);
    MDIFrm::instance().Toolbar2_ButtonClick("Pré-visualizar normal");
    ASSERT_TRUE(EditTextPreviewNormalFrm::isLoaded());
    EXPECT_EQ(gPreviewLineBreaks, 0);
    EXPECT_EQ(EditTextPreviewNormalFrm::loaded()->Text4->Text(), "first\r\n");
    EditTextPreviewNormalFrm::loaded()->unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EditGraphFrm& graph = EditGraphFrm::showWindow();
    graph.box()->setText("graphical");
    graph.MnuFicheiroConfigurarpágina->trigger();
    ASSERT_TRUE(EditPageSetupFrm::isLoaded());
    EditPageSetupFrm::loaded()->Command2_Click();
    ui_->expect(UiAnswer::printer(path("graph-menu.pdf")));
    graph.MnuFicheiroImprimir->trigger();
    EXPECT_EQ(pdfPageCount(path("graph-menu.pdf")), 1);
    ui_->expect(UiAnswer::printer(path("graph-key.pdf")));
    MDIFrm::instance().Toolbar4_ButtonClick("Imprimir");
    EXPECT_EQ(pdfPageCount(path("graph-key.pdf")), 1);
}

// The normal preview prints its underlines as it shows them: apart from an
// inverse box on the next line, as from another underline.
TEST_F(PrintingTest, NormalPreviewPrintsUnderlinesApartFromTheLinesAboveAndBelow) {
    // under and inverse are the runs the comment above describes. The text holds three pairs
    // separated by blank lines: underline over inverse box, inverse box over underline, and
    // underline over underline, which makes six runs.
    const QByteArray under = "\x0bU        \x0bU", inverse = "\x0bV        \x0bV";
    gPreviewText = under + "\r\n" + inverse + "\r\n\r\n" + inverse + "\r\n" + under + "\r\n\r\n" +
                   under + "\r\n" + under;
    gPreviewLineBreaks = 0;
    ShowNormalPreviewWithWait();
    ASSERT_TRUE(EditTextPreviewNormalFrm::isLoaded());
    ui_->expect(UiAnswer::printer(path("pairs.pdf"), 1));
    EditTextPreviewNormalFrm::loaded()->Toolbar1_ButtonClick("Print");
    EditTextPreviewNormalFrm::loaded()->unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    const QImage page = vorn::test::pdfPagePicture(path("pairs.pdf"), 1, 300, path("pairs"));
    // pdfPagePicture gives a null image when pdftoppm is missing, so the pixel checks cannot run.
    if (page.isNull()) GTEST_SKIP() << "pdftoppm is needed to read the printed page";
    const QColor paper(255, 255, 255);
    // The runs all start in the first column and are as long: the middle of
    // what is printed is the middle of a blank of each.
    const auto [first, last] = vorn::test::inkColumns(page, paper);
    ASSERT_GT(last, first);
    const std::vector<vorn::test::InkRun> marks =
        vorn::test::inkRuns(page, (first + last) / 2, 0, page.height(), paper);
    // Six runs must leave six separate marks; any two that touch are read as one, which gives a
    // smaller count.
    ASSERT_EQ(marks.size(), 6u) << "marks that touch merge";
    for (const vorn::test::InkRun& mark : marks)
        EXPECT_GE(vorn::test::plainestEdge(mark), 4.5) << "rows " << mark.top << "-" << mark.bottom;
}

// The print dialog shares its holder with the file dialogs of the document:
// it is titled as a print dialog whatever file dialog came last, from the
// menus and from the toolbar keys of both editions.
TEST_F(PrintingTest, PrintDialogIsTitledPrintAfterAFileDialog) {
    // The toolbar number selects which MDI toolbar holds each edition's Imprimir key: 2 for
    // textual, 4 for graphical.
    const struct {
        const char* name;
        std::function<EditionWindow&()> open;
        int toolbar;
    } editions[] = {
        {"textual", []() -> EditionWindow& { return EditTextFrm::showWindow(); }, 2},
        {"graphical", []() -> EditionWindow& { return EditGraphFrm::showWindow(); }, 4},
    };
    for (const auto& edition : editions) {
        SCOPED_TRACE(edition.name);
        EditionWindow& w = edition.open();
        const struct {
            QAction* item;
            UiKind kind;
        } fileDialogs[] = {{w.MnuFicheiroAbrir, UiKind::OpenFile},
                           {w.MnuFicheiroGuardarcomo, UiKind::SaveFile}};
        const std::function<void()> prints[] = {
            [&w] { w.MnuFicheiroImprimir->trigger(); },
            [&edition] {
                MDIFrm::instance().toolbarButton(edition.toolbar, "Imprimir")->trigger();
            },
        };
        // Each file dialog is paired with each print route. The file dialog is cancelled, then the
        // print dialog is cancelled, and the last recorded title must still read as a print
        // dialog.
        for (const auto& file : fileDialogs) {
            for (const auto& print : prints) {
                ui_->expect(UiAnswer::cancelled(file.kind));
                file.item->trigger();
                ui_->expect(UiAnswer::cancelled(UiKind::Printer));
                print();
                EXPECT_TRUE(ui_->texts().back().startsWith("Print | flags "))
                    << ui_->texts().back().toStdString();
            }
        }
        // Closes this edition without a save prompt before the next one opens.
        gSuppressSavePrompt = 1;
        w.unload();
        gSuppressSavePrompt = 0;
    }
}
