// The graphic document compiler window end to end: the options panel, the
// three modes' ends, Cancel, and the textual edition receiving what the
// compiler made, answered through the scripted dialogs.
#include "test_support.h"

#include "app/MDIFrm.h"
#include "common/handover.h"
#include "common/settings.h"
#include "core/preview/preview_compiler.h"
#include "core/rtf/rtf_picture.h"
#include "graphic/EditGraphFrm.h"
#include "graphic/EditGraphPreviewFrm.h"
#include "graphic/clsStyle.h"
#include "images/EditTextInsertImageFrm.h"
#include "platform/rich_text_box.h"
#include "platform/seams.h"
#include "platform/shared_dialogs.h"
#include "platform/text_box.h"
#include "platform/ui.h"
#include "text/EditTextFrm.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>

#include <functional>
#include <vector>

using namespace vorn::platform;
using vorn::test::readFile;

namespace {

class GraphCompilerWindowTest : public vorn::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        resetDocumentState();
        gDefltDir = dir_.path() + "/";
        gSaveAsCancelled = 0;
        gPreviewCancel = 0;
        gStopConversion = 0;
        gTransferText.clear();
        MDIFrm::instance();
    }
    void TearDown() override {
        setDoEventsHook(nullptr);
        // Through its own unload, which gives the main window back.
        if (auto* c = EditGraphPreviewFrm::loaded()) c->unload();
        if (auto* d = EditTextInsertImageFrm::loaded()) d->unloadNow();
        gSuppressSavePrompt = 1;
        if (auto* g = EditGraphFrm::loaded()) g->unload();
        if (auto* t = EditTextFrm::loaded()) t->unload();
        gSuppressSavePrompt = 0;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gStopConversion = 0;
        UiTest::TearDown();
    }
    // A graphical document of "x abc y" with abc in the bold face.
    EditGraphFrm& styledDocument() {
        EditGraphFrm& w = EditGraphFrm::showWindow();
        RichTextBox* b = w.box();
        b->setText("x abc y");
        b->setSelStart(2);
        b->setSelLength(3);
        b->setSelFontName("VORNBold");
        return w;
    }
    // What a compiler command hands over, then the window with its level.
    EditGraphPreviewFrm& compiler(int mode, const QByteArray& source) {
        gGraphPreviewOptimize = 1;
        gGraphPreviewMode = mode;
        gGraphPreviewSource = source;
        MostrarEditGraphPreviewFrm();
        return *EditGraphPreviewFrm::loaded();
    }
};

} // namespace

TEST_F(GraphCompilerWindowTest, ClosingTheOptionsUnloadsAndStartsAfreshNextTime) {
    EditGraphPreviewFrm& w = compiler(0, "{\\rtf1 a}");
    EXPECT_FALSE(MDIFrm::instance().Enabled());
    EXPECT_EQ(w.Caption(), "Format");
    EXPECT_TRUE(w.Option1->isChecked());
    // Its controls draw in the program's font, as every other dialog's do.
    for (const QWidget* c : {static_cast<QWidget*>(w.Option1), static_cast<QWidget*>(w.Command1)})
        EXPECT_EQ(c->font(), w.font());
    w.Option3->setChecked(true);
    w.close();
    EXPECT_FALSE(EditGraphPreviewFrm::isLoaded());
    EXPECT_TRUE(MDIFrm::instance().Enabled());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EditGraphPreviewFrm& again = compiler(0, "{\\rtf1 a}");
    EXPECT_TRUE(again.Option1->isChecked());
    EXPECT_FALSE(again.Option3->isChecked());
    EXPECT_TRUE(again.Text3->Text().isEmpty());
    again.Command3_Click(); // Cancel before OK only sets the flag
    EXPECT_EQ(gPreviewCancel, 1);
    EXPECT_TRUE(EditGraphPreviewFrm::isLoaded());
}

// Closed on its options panel by the close box, the window gives the typing
// back to the document's box.
TEST_F(GraphCompilerWindowTest, ClosingTheOptionsGivesTheDocumentBoxTheFocus) {
    EditGraphFrm& doc = styledDocument();
    MDIFrm::instance().activateWindow();
    doc.box()->setFocus();
    EditGraphPreviewFrm& w = compiler(0, doc.box()->TextRTF());
    QApplication::processEvents();
    w.close();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), doc.box());
}

TEST_F(GraphCompilerWindowTest, ShowSourceKeepsProvisionalMarks) {
    EditGraphFrm& doc = styledDocument();
    EditGraphPreviewFrm& w = compiler(0, doc.box()->TextRTF());
    w.Command1_Click();
    ASSERT_TRUE(EditGraphPreviewFrm::isLoaded());
    EXPECT_EQ(w.Caption(), "Source-code");
    EXPECT_EQ(gSourceViewShown, 1);
    EXPECT_EQ(w.Text3->Text(), "\"x \x1F"
                               "Babc\x1F"
                               "B y\"");
    EXPECT_TRUE(w.Text3->isVisible());
    EXPECT_EQ(w.Text3->SelFontName().value_or(""), "VORN");
    ASSERT_TRUE(gGraphPreviewStyle);
    EXPECT_TRUE(gGraphPreviewStyle->ControlBox());
    EXPECT_FALSE(gGraphPreviewStyle->TopMost());
    EXPECT_FALSE(MDIFrm::instance().Enabled());
    w.close();
    EXPECT_FALSE(EditGraphPreviewFrm::isLoaded());
    EXPECT_TRUE(MDIFrm::instance().Enabled());
}

TEST_F(GraphCompilerWindowTest, HpFileIsWrittenWithStyleMarksAndRemembersItsFolder) {
    EditGraphFrm& doc = styledDocument();
    QDir(dir_.path()).mkdir("out");
    const QString file = path("out/DOC");
    ui_->expect(UiAnswer::saveFile(file));
    compiler(1, doc.box()->TextRTF()).Command1_Click();
    EXPECT_FALSE(EditGraphPreviewFrm::isLoaded());
    EXPECT_EQ(readFile(file), "\"x \x0B"
                              "Babc\x0B"
                              "B y\"\r\n");
    EXPECT_EQ(gSaveAsCancelled, 0);
    EXPECT_EQ(gDefltDir, path("out/"));
    const CommonDialog& dlg = DialogFrm::instance().Dialog11;
    EXPECT_EQ(dlg.DialogTitle, "Save As HP file");
    EXPECT_EQ(dlg.Flags, 4098);
    EXPECT_TRUE(EditGraphFrm::isLoaded());

    // The next save starts in that folder; an empty document holds CR LF only.
    ui_->expect(UiAnswer::saveFile(path("out/EMPTY")));
    compiler(1, "").Command1_Click();
    EXPECT_EQ(dlg.InitDir, path("out/"));
    EXPECT_EQ(readFile(path("out/EMPTY")), "\r\n");
}

TEST_F(GraphCompilerWindowTest, HpFileCancelledOrUnwritableWritesNothing) {
    {
        ui_->expect(UiAnswer::cancelled(UiKind::SaveFile));
        compiler(1, "{\\rtf1 abc}").Command1_Click();
        EXPECT_FALSE(EditGraphPreviewFrm::isLoaded());
        EXPECT_EQ(gSaveAsCancelled, 1);
        EXPECT_TRUE(QDir(dir_.path()).entryList(QDir::Files).isEmpty());
    }
    {
        // A folder stands where the file should go: the failure is told.
        QDir(dir_.path()).mkdir("taken");
        gSaveAsCancelled = 0;
        ui_->expect(UiAnswer::saveFile(path("taken")))
            .expect(UiAnswer::msgBox(vbOK, "could not be written.\r\nIs a directory"));
        compiler(1, "{\\rtf1 abc}").Command1_Click();
        EXPECT_FALSE(EditGraphPreviewFrm::isLoaded());
        EXPECT_EQ(gSaveAsCancelled, 1);
        EXPECT_EQ(gDefltDir, dir_.path() + "/");
    }
}

TEST_F(GraphCompilerWindowTest, SendToTextualEditionReplacesTheGraphicalWindow) {
    EditGraphFrm& doc = styledDocument();
    DialogFrm::instance().Dialog1.FileName = path("styled.vng");
    // The unsaved graphical document is asked about first; Cancel keeps it.
    ui_->expect(UiAnswer::msgBox(vbCancel, "Save changes to Document1?"));
    compiler(2, doc.box()->TextRTF()).Command1_Click();
    EXPECT_TRUE(EditGraphFrm::isLoaded());
    EXPECT_FALSE(EditTextFrm::isLoaded());
    if (auto* w = EditGraphPreviewFrm::loaded()) w->unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // No lets it go as it is, and its content moves on.
    ui_->expect(UiAnswer::msgBox(vbNo, "Save changes to Document1?"));
    compiler(2, doc.box()->TextRTF()).Command1_Click();
    EXPECT_FALSE(EditGraphPreviewFrm::isLoaded());
    EXPECT_FALSE(EditGraphFrm::isLoaded());
    // The compiled text has no file: a Save asks for a name.
    EXPECT_TRUE(DialogFrm::instance().Dialog1.FileName.isEmpty());
    ASSERT_TRUE(EditTextFrm::isLoaded());
    EXPECT_EQ(EditTextFrm::loaded()->Text1->Text(), "\"x \x0B"
                                                    "Babc\x0B"
                                                    "B y\"");
    EXPECT_EQ(gSuppressSavePrompt, 0);
    EXPECT_TRUE(MDIFrm::instance().Enabled());
}

TEST_F(GraphCompilerWindowTest, SendToTextualEditionAsksBeforeAnUnsavedTextGoes) {
    EditTextFrm& text = EditTextFrm::showWindow();
    text.Text1->setText("unsaved words");
    EditGraphFrm& doc = styledDocument();
    const QByteArray source = doc.box()->TextRTF();

    ui_->expect(UiAnswer::msgBox(vbCancel, "Save changes to"));
    compiler(2, source).Command1_Click();
    EXPECT_TRUE(EditGraphFrm::isLoaded());
    ASSERT_TRUE(EditTextFrm::isLoaded());
    EXPECT_EQ(EditTextFrm::loaded()->Text1->Text(), "unsaved words");

    ui_->expect(UiAnswer::msgBox(vbNo, "Save changes to"))
        .expect(UiAnswer::msgBox(vbNo, "Save changes to Document1?"));
    compiler(2, source).Command1_Click();
    EXPECT_FALSE(EditGraphFrm::isLoaded());
    ASSERT_TRUE(EditTextFrm::isLoaded());
    EXPECT_EQ(EditTextFrm::loaded()->Text1->Text().left(4), "\"x \x0B");
}

TEST_F(GraphCompilerWindowTest, CancelWhileWorkingUnloadsWithoutResult) {
    EditGraphFrm& doc = EditGraphFrm::showWindow();
    QTextCursor c(doc.box()->document());
    QImage black(40, 40, QImage::Format_RGB32);
    black.fill(Qt::black);
    c.insertImage(vorn::addPicture(*doc.box()->document(), black));
    EditGraphPreviewFrm& w = compiler(2, doc.box()->TextRTF());
    gStopConversion = 1; // a stale flag of another window does not stop the reader
    int steps = 0;
    setDoEventsHook([&](long) {
        ++steps;
        if (auto* open = EditGraphPreviewFrm::loaded()) {
            // The window cannot be closed while it works.
            if (open->working()) {
                EXPECT_FALSE(open->unload());
            }
            if (open->working() && steps == 300) open->Command3->click();
        }
    });
    w.Command1_Click();
    setDoEventsHook(nullptr);
    EXPECT_GE(steps, 300);
    EXPECT_EQ(gCompileImageCount, 1);
    EXPECT_FALSE(EditGraphPreviewFrm::isLoaded());
    EXPECT_TRUE(EditGraphFrm::isLoaded());
    EXPECT_FALSE(EditTextFrm::isLoaded());
    EXPECT_TRUE(gTransferText.isEmpty());
    EXPECT_TRUE(MDIFrm::instance().Enabled());
}

TEST_F(GraphCompilerWindowTest, CompiledPictureMatchesTheTextualInsert) {
    // A drawing of known pixels on the graphical edition's canvas, 131 x 64
    // calculator pixels at 2 x 2 screen pixels each as that edition shows
    // it, inserted into the textual edition by its insert dialog at 131 x 64.
    // The drawing keeps a blank margin on the right and at the bottom: the
    // insert dialog's scaling reads the last pixels of a picture one off.
    QImage picture(262, 128, QImage::Format_RGB32);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 262; ++x) {
            const int cx = x / 2, cy = y / 2;
            const bool black = cx < 124 && cy < 58 && (cx * 5 + cy * 3) % 7 < 2;
            picture.setPixel(x, y, black ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
    const QString file = path("known.bmp");
    ASSERT_TRUE(picture.save(file, "BMP"));
    gDfDirIPC = dir_.path() + "/";
    QByteArray insertedCells;
    {
        EditTextFrm& text = EditTextFrm::showWindow();
        ui_->expect(UiAnswer::openFile(file));
        MostrarEditTextInsertImageFrm();
        EditTextInsertImageFrm& d = *EditTextInsertImageFrm::loaded();
        d.Text2->setText("131");
        d.Text3->setText("64");
        d.Command2_Click();
        insertedCells = text.Text1->Text();
        d.unloadNow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui_->expect(UiAnswer::msgBox(vbNo, "Save changes to"));
        ASSERT_TRUE(text.unload());
    }
    ASSERT_EQ(insertedCells.size(), 2561);

    // ...and the same picture in a graphical document, compiled and sent to
    // the textual edition.
    EditGraphFrm& doc = EditGraphFrm::showWindow();
    doc.box()->setText(QByteArray());
    QTextCursor c(doc.box()->document());
    c.insertImage(vorn::addPicture(*doc.box()->document(), picture));
    gSavedText = doc.box()->TextRTF(); // saved: no question
    compiler(2, doc.box()->TextRTF()).Command1_Click();
    ASSERT_TRUE(EditTextFrm::isLoaded());
    const QByteArray compiled = EditTextFrm::loaded()->Text1->Text();
    EXPECT_EQ(compiled, "\"\r\n" + insertedCells + "\"");

    // Previewed, both give the same picture.
    using namespace vorn::preview;
    const CompileOutcome a = compileTextPreview(compiled, false, {});
    const CompileOutcome b = compileTextPreview(insertedCells, false, {});
    ASSERT_EQ(a.preview.pictures.size(), 1u);
    ASSERT_EQ(b.preview.pictures.size(), 1u);
    EXPECT_EQ(a.preview.pictures[0].image, b.preview.pictures[0].image);
}

TEST_F(GraphCompilerWindowTest, MenuItemsAndToolbarKeysHandOverTheirWork) {
    EditGraphFrm& doc = styledDocument();
    RichTextBox* b = doc.box();
    b->setSelStart(2);
    b->setSelLength(3);
    struct Case {
        const char* name;
        std::function<void()> command;
        int mode;
        QByteArray source;
    };
    const std::vector<Case> cases{
        {"Save As HP File", [&] { doc.MnuFicheiroGuardaremformatoHP->trigger(); }, 1, b->TextRTF()},
        {"Preview source-code", [&] { doc.MnuVerPrévisualizar->trigger(); }, 0, b->TextRTF()},
        {"Preview selected", [&] { doc.MnuVerPrévisualizarSelecçao->trigger(); }, 0, b->SelRTF()},
        {"Send to textual edition (source-code)",
         [&] { doc.MnuFicheiroEnviarparaEdicaotextualCF->trigger(); }, 2, b->TextRTF()},
        {"key Guardar como ficheiro HP",
         [] { MDIFrm::instance().Toolbar4_ButtonClick("Guardar como ficheiro HP"); }, 1,
         b->TextRTF()},
        {"key Pré-visualizar código fonte da selecção",
         [] {
             MDIFrm::instance().Toolbar4_ButtonClick(
                 QString::fromUtf8("Pré-visualizar código fonte da selecção"));
         },
         0, b->SelRTF()},
        {"key Enviar para edição textual código fonte",
         [] {
             MDIFrm::instance().Toolbar4_ButtonClick(
                 QString::fromUtf8("Enviar para edição textual código fonte"));
         },
         2, b->TextRTF()},
    };
    for (const Case& c : cases) {
        gGraphPreviewOptimize = 0;
        gGraphPreviewMode = -1;
        gGraphPreviewSource.clear();
        c.command();
        EXPECT_EQ(gGraphPreviewOptimize, 1) << c.name;
        EXPECT_EQ(gGraphPreviewMode, c.mode) << c.name;
        EXPECT_EQ(gGraphPreviewSource, c.source) << c.name;
        ASSERT_TRUE(EditGraphPreviewFrm::isLoaded()) << c.name;
        EditGraphPreviewFrm::loaded()->close();
        EXPECT_FALSE(EditGraphPreviewFrm::isLoaded()) << c.name;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Send to > Microsoft Word does nothing.
    EXPECT_FALSE(doc.MnuFicheiroEnviarparaMicrosoftword->isEnabled());
}
