// The graphical document window: load, status, the save question and the
// *.vng file commands, answered through the scripted dialogs.
#include "file_size_limit.h"
#include "test_support.h"

#include "app/MDIFrm.h"
#include "common/handover.h"
#include "common/settings.h"
#include "core/base/limits.h"
#include "core/rtf/rtf_picture.h"
#include "core/rtf/rtf_reader.h"
#include "graphic/EditGraphFrm.h"
#include "platform/rich_text_box.h"
#include "platform/seams.h"
#include "platform/shared_dialogs.h"
#include "platform/status_bar.h"
#include "platform/ui.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMdiSubWindow>
#include <QToolBar>
#include <functional>
#include <sys/stat.h>

using namespace vorn::platform;
using vorn::test::FileSizeLimit;
using vorn::test::readFile;
using vorn::test::writeFile;

namespace {

class EditGraphFrmTest : public vorn::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        resetDocumentState();
        gDefltDir.clear();
        gSaveAsCancelled = 0;
        gEditionType = 0;
        setEndHook([this] { ++ends_; });
        MDIFrm::instance();
    }
    void TearDown() override {
        if (EditGraphFrm* w = EditGraphFrm::loaded()) {
            gSuppressSavePrompt = 1;
            w->unload();
            gSuppressSavePrompt = 0;
        }
        UiTest::TearDown();
    }
    EditGraphFrm& open() { return EditGraphFrm::showWindow(); }
    QString& docPath() { return DialogFrm::instance().Dialog1.FileName; }
    // A small document written by the box itself.
    QByteArray typed(EditGraphFrm& w, const QByteArray& text) {
        w.box()->setText(text);
        return w.box()->TextRTF();
    }
    int ends_ = 0;
};

TEST_F(EditGraphFrmTest, LoadPreparesBothBoxesAndTheMainWindow) {
    gTFntSize = 14;
    EditGraphFrm& w = open();
    EXPECT_EQ(w.Caption(), "Document1");
    EXPECT_EQ(gEditionType, 2);
    EXPECT_EQ(gSavedText, w.box()->TextRTF()); // its blank is no change
    for (RichTextBox* b : {w.Text1, w.Text2}) {
        EXPECT_EQ(b->Text(), QByteArray(" "));
        b->setSelStart(0);
        b->setSelLength(1);
        EXPECT_EQ(b->SelFontSize(), 14);
        EXPECT_EQ(b->SelFontName(), "VORN");
    }
    EXPECT_FALSE(w.Text1->isHidden());
    EXPECT_TRUE(w.Text2->isHidden());
    EXPECT_TRUE(w.MnuEditarTranslinearpalavras->isChecked());
    EXPECT_TRUE(w.Text3->isHidden());
    EXPECT_TRUE(w.Text4->isHidden());
    MDIFrm& m = MDIFrm::instance();
    EXPECT_TRUE(m.Toolbar1->isHidden());
    EXPECT_FALSE(m.Toolbar4->isHidden());
    EXPECT_FALSE(m.Toolbar5->isHidden());
    EXPECT_EQ(m.Combo3->currentText(), "14");
}

TEST_F(EditGraphFrmTest, NoWrapBoxInUse) {
    gTxtWWrap = 2;
    EditGraphFrm& w = open();
    EXPECT_TRUE(w.Text1->isHidden());
    EXPECT_FALSE(w.Text2->isHidden());
    EXPECT_FALSE(w.MnuEditarTranslinearpalavras->isChecked());
    EXPECT_EQ(w.box(), w.Text2);
}

TEST_F(EditGraphFrmTest, ExitOperationsGiveTheMainWindowItsNoDocumentState) {
    gCharTool = 4;
    open();
    EXPECT_FALSE(MDIFrm::instance().Picture4->isHidden());
    EXPECT_TRUE(MDIFrm::instance().Picture3->isHidden());
    MDIFrm::instance().Picture4->setVisible(false); // the user closes the right strip
    MDIFrm::instance().Picture3->setVisible(true);  // and docks it at the top
    gSuppressSavePrompt = 1;
    ASSERT_TRUE(EditGraphFrm::instance().unload());
    gSuppressSavePrompt = 0;
    MDIFrm& m = MDIFrm::instance();
    EXPECT_FALSE(m.Toolbar1->isHidden());
    EXPECT_TRUE(m.Toolbar4->isHidden());
    EXPECT_TRUE(m.Toolbar5->isHidden());
    EXPECT_TRUE(m.MnuVerBarradeferramentas->isChecked());
    EXPECT_TRUE(m.Picture3->isHidden());
    EXPECT_TRUE(m.Picture4->isHidden());
    EXPECT_EQ(gCharTool, 3);
}

TEST_F(EditGraphFrmTest, CaretStatusRaisesBeyondColumn33) {
    gTxtWWrap = 2; // lines as typed, not as wrapped
    EditGraphFrm& w = open();
    EXPECT_EQ(w.StatusBar1->panelText(2), "(1, 0)");
    EXPECT_EQ(w.StatusBar1->panelBevel(2), StatusBar::Bevel::Inset);
    // Panel 3, never written here, shows no empty bevel beside it.
    EXPECT_TRUE(w.StatusBar1->panelLabel(3)->isHidden());
    w.box()->setText(QByteArray(40, 'a') + "\r\nxy");
    struct Case {
        int caret;
        QString text;
        StatusBar::Bevel bevel;
    } cases[] = {{33, "(1, 33)", StatusBar::Bevel::Inset},
                 {34, "(1, 34)", StatusBar::Bevel::Raised},
                 {42, "(2, 0)", StatusBar::Bevel::Inset},
                 {44, "(2, 2)", StatusBar::Bevel::Inset}};
    for (const Case& c : cases) {
        w.box()->setSelStart(c.caret);
        w.Text_Change(2);
        EXPECT_EQ(w.StatusBar1->panelText(2), c.text) << c.caret;
        EXPECT_EQ(w.StatusBar1->panelBevel(2), c.bevel) << c.caret;
    }
}

TEST_F(EditGraphFrmTest, ResizingToNothingKeepsTheLastSize) {
    EditGraphFrm& w = open();
    w.resize(400, 300);
    w.Form_Resize();
    const QSize before = w.Text1->size();
    w.resize(2, 2);
    w.Form_Resize();
    EXPECT_EQ(w.Text1->size(), before);
}

// A document's height is bounded as it is read for the narrowest its text
// wraps: however small the user makes the window, the text keeps that width.
TEST_F(EditGraphFrmTest, TheWindowKeepsTheTextWidthTheHeightBoundAssumes) {
    EditGraphFrm& w = open();
    auto* frame = qobject_cast<QMdiSubWindow*>(w.parentWidget());
    ASSERT_NE(frame, nullptr);
    frame->showNormal();
    for (const QSize asked : {QSize(1, 1), QSize(200, 300)}) {
        frame->resize(asked);
        QCoreApplication::processEvents();
        w.Form_Resize();
        const int text =
            w.Text1->viewport()->width() - 2 * int(w.Text1->document()->documentMargin());
        EXPECT_GE(text, vorn::kNarrowestTextWrapPixels) << asked.width();
    }
}

// The save question when the window closes: a new window, blank and all,
// asks nothing until it is edited.
TEST_F(EditGraphFrmTest, SaveQuestionOnClose) {
    EXPECT_TRUE(open().unload());
    {
        typed(open(), "draft");
        ui_->expect(UiAnswer::msgBox(vbCancel, "Save changes to Document1?"));
        EXPECT_FALSE(EditGraphFrm::instance().unload());
        EXPECT_TRUE(EditGraphFrm::isLoaded());
    }
    {
        docPath() = path("old.vng");
        ui_->expect(UiAnswer::msgBox(vbNo, "Save changes to Document1?"));
        EXPECT_TRUE(EditGraphFrm::instance().unload());
        EXPECT_TRUE(docPath().isEmpty());
        EXPECT_FALSE(QFile::exists(path("old.vng")));
    }
    {
        typed(open(), "draft");
        ui_->expect(UiAnswer::msgBox(vbYes)).expect(UiAnswer::cancelled(UiKind::SaveFile));
        EXPECT_FALSE(EditGraphFrm::instance().unload());
        EXPECT_EQ(gSaveAsCancelled, 1);
    }
    {
        const QByteArray rtf = typed(EditGraphFrm::instance(), "hello");
        ui_->expect(UiAnswer::msgBox(vbYes)).expect(UiAnswer::saveFile(path("kept")));
        EXPECT_TRUE(EditGraphFrm::instance().unload());
        EXPECT_EQ(readFile(path("kept")), rtf);
        EXPECT_TRUE(docPath().isEmpty());
    }
}

TEST_F(EditGraphFrmTest, NoQuestionForEmptyTextSavedTextOrTransfer) {
    open().box()->setText(QByteArray());
    EXPECT_TRUE(EditGraphFrm::instance().unload()); // empty text

    open();
    typed(EditGraphFrm::instance(), "unsaved");
    gSuppressSavePrompt = 1;
    EXPECT_TRUE(EditGraphFrm::instance().unload()); // transfer
    gSuppressSavePrompt = 0;

    EditGraphFrm& w = open();
    typed(w, "saved");
    ui_->expect(UiAnswer::saveFile(path("a.vng")));
    w.FicheiroGuardarComo();
    EXPECT_TRUE(EditGraphFrm::instance().unload()); // just saved
}

TEST_F(EditGraphFrmTest, SaveAsWritesTheBoxAndRemembersTheFolder) {
    EditGraphFrm& w = open();
    const QByteArray rtf = typed(w, "abc\r\ndef");
    QDir(dir_.path()).mkdir("docs");
    ui_->expect(UiAnswer::saveFile(path("docs/note"))); // no extension added
    w.FicheiroGuardarComo();
    EXPECT_EQ(gSaveAsCancelled, 0);
    EXPECT_EQ(readFile(path("docs/note")), rtf);
    EXPECT_EQ(gSavedText, rtf);
    EXPECT_EQ(w.Caption(), "note");
    EXPECT_EQ(gDefltDir, path("docs/"));
    EXPECT_EQ(docPath(), path("docs/note"));
    const auto& req = UiScript::requests().back();
    EXPECT_TRUE(req.text.contains("Save As")) << req.text.toStdString();

    // A plain save writes to the same path; the caption is the bare name.
    const QByteArray rtf2 = typed(w, "changed");
    w.setCaption("something else");
    w.FicheiroGuardar();
    EXPECT_EQ(readFile(path("docs/note")), rtf2);
    EXPECT_EQ(gSavedText, rtf2);
    EXPECT_EQ(w.Caption(), "note");
}

TEST_F(EditGraphFrmTest, SaveWithoutPathAsksForOneAndCancelWritesNothing) {
    EditGraphFrm& w = open();
    const QByteArray blank = gSavedText;
    typed(w, "x");
    ui_->expect(UiAnswer::cancelled(UiKind::SaveFile));
    w.FicheiroGuardar();
    EXPECT_EQ(gSaveAsCancelled, 1);
    EXPECT_TRUE(docPath().isEmpty());
    EXPECT_EQ(gSavedText, blank);
    EXPECT_TRUE(QDir(dir_.path()).entryList(QDir::Files).isEmpty());
}

// A write that fails half way (the file-size limit stands in for a full
// disk) reports it and leaves the file on disk as it was.
TEST_F(EditGraphFrmTest, FailedSaveKeepsTheOldFile) {
    EditGraphFrm& w = open();
    const QByteArray blank = gSavedText;
    const QString file = path("doc.vng");
    const QByteArray old = "{\\rtf1 old}";
    writeFile(file, old);
    docPath() = file;
    w.setCaption("doc.vng");
    typed(w, QByteArray(20000, 'z'));

    {
        FileSizeLimit full(1000);
        ui_->expect(UiAnswer::msgBox(vbOK, "could not be written.\r\nFile too large"));
        w.FicheiroGuardar();
        ui_->expect(UiAnswer::saveFile(path("other.vng")))
            .expect(UiAnswer::msgBox(vbOK, "could not be written"));
        w.FicheiroGuardarComo();
    }

    EXPECT_EQ(readFile(file), old);
    EXPECT_EQ(gSavedText, blank);
    EXPECT_EQ(gSaveAsCancelled, 1);
    EXPECT_EQ(docPath(), file); // the document still lives where it was
    EXPECT_EQ(w.Caption(), "doc.vng");
    EXPECT_FALSE(QFile::exists(path("other.vng")) && readFile(path("other.vng")).size() > 0);
}

TEST_F(EditGraphFrmTest, OpenLoadsTheFileAsTheSavedCopy) {
    // The file is written by another window's box, so it is what we save.
    RichTextBox scratch;
    scratch.setText("from disk");
    ASSERT_TRUE(scratch.SaveFile(path("in.vng")));

    EditGraphFrm& w = open();
    ui_->expect(UiAnswer::openFile(path("in.vng")));
    w.FicheiroAbrir();
    EXPECT_EQ(w.box()->Text(), QByteArray("from disk"));
    EXPECT_EQ(w.Caption(), "in.vng");
    EXPECT_EQ(gDefltDir, dir_.path() + "/");
    EXPECT_EQ(docPath(), path("in.vng"));
    EXPECT_EQ(gSavedText, w.box()->TextRTF());
    EXPECT_TRUE(UiScript::requests().back().text.contains("Open"));

    // Word wrap moves the document to the other box, which is no edit.
    w.EditarTranslinearpalavras();
    EXPECT_EQ(w.box()->TextRTF(), gSavedText);
    // Only an edit brings the question; Cancel keeps the window.
    w.box()->setSelStart(4);
    w.box()->setSelText("!");
    ui_->expect(UiAnswer::msgBox(vbCancel, "Save changes to in.vng?"));
    EXPECT_FALSE(w.unload());
    EXPECT_EQ(w.box()->Text(), QByteArray("from! disk"));
}

// Pictures past the limits are shown smaller, as frames or not at all, and
// the user is told once; what is kept stays in its place.
TEST_F(EditGraphFrmTest, OpenWarnsOnceOfPicturesPastTheLimits) {
    QImage pixels(4, 4, QImage::Format_RGB32);
    pixels.fill(Qt::red);
    const QByteArray scaled = "{\\pict\\pngblip\\picw4\\pich4\\picwgoal31680\\pichgoal31680"
                              "\\picscalex1000\\picscaley1000 " +
                              vorn::encodePng(pixels).toHex() + "}";
    const QByteArray blank = "{\\pict\\picw1\\pich1 }";
    const struct {
        const char* name;
        QByteArray rtf;
        int pictures;
    } cases[] = {
        {"scaled", "{\\rtf1 a" + scaled.repeated(3) + "b}", 3},
        {"blanks", "{\\rtf1 a" + blank.repeated(vorn::kMaxDocumentPictures + 5) + "b}",
         int(vorn::kMaxDocumentPictures)},
    };
    EditGraphFrm& w = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path("in.vng"), c.rtf);
        ui_->expect(UiAnswer::openFile(path("in.vng")))
            .expect(UiAnswer::msgBox(vbOK, vorn::kPicturesReplacedMessage));
        w.FicheiroAbrir();
        const QByteArray text = w.box()->Text();
        EXPECT_EQ(text, "a" + QByteArray(c.pictures, ' ') + "b");
        EXPECT_EQ(w.Caption(), "in.vng");
    }
}

// A picture that does not decode shows as a frame, and a save writes it
// back with its data.
TEST_F(EditGraphFrmTest, SaveKeepsPicturesThatDoNotDecode) {
    const QByteArray groups[] = {
        "{\\pict\\pngblip\\picw10\\pich10\\picwgoal150\\pichgoal150 89504e470d0a1a0a6a756e6b}",
        "{\\pict\\jpegblip\\picwgoal150\\pichgoal150 ffd8ffe06a756e6b}",
        "{\\pict\\wmetafile8\\picw2540\\pich2540\\picwgoal150\\pichgoal150 "
        "010009000003de0000000000ffffffff6a756e6b}",
    };
    writeFile(path("in.vng"), "{\\rtf1 a" + groups[0] + groups[1] + groups[2] + "b}");
    EditGraphFrm& w = open();
    ui_->expect(UiAnswer::openFile(path("in.vng")));
    w.FicheiroAbrir();
    EXPECT_EQ(w.box()->Text(), "a   b");
    w.FicheiroGuardar();
    const QByteArray saved = readFile(path("in.vng"));
    EXPECT_TRUE(saved.contains(groups[0] + groups[1] + groups[2])) << saved.toStdString();
}

// Closing unchanged asks nothing after an open whatever the way in, and
// the opened document's folder is absolute even for a name without one.
TEST_F(EditGraphFrmTest, UnchangedOpenedDocumentClosesWithoutAQuestion) {
    RichTextBox scratch;
    scratch.setText("on disk");
    QDir(dir_.path()).mkdir("g");
    ASSERT_TRUE(scratch.SaveFile(path("g/d.vng")));
    const QString before = QDir::currentPath();
    QDir::setCurrent(path("g"));
    for (const QString& name : {path("g/d.vng"), QString("d.vng")}) {
        gDefltDir.clear();
        EditGraphFrm& w = open();
        ui_->expect(UiAnswer::openFile(name));
        w.FicheiroAbrir();
        EXPECT_EQ(w.box()->Text(), QByteArray("on disk"));
        EXPECT_EQ(gDefltDir, path("g") + "/");
        w.FicheiroFechar();
        EXPECT_FALSE(EditGraphFrm::isLoaded());
    }
    QDir::setCurrent(before);
}

TEST_F(EditGraphFrmTest, CancelledOrFailedOpenKeepsTheDocument) {
    EditGraphFrm& w = open();
    const QByteArray rtf = typed(w, "mine");
    docPath() = path("mine.vng");
    w.setCaption("mine.vng");
    gDefltDir = "/somewhere/";

    ui_->expect(UiAnswer::cancelled(UiKind::OpenFile));
    w.FicheiroAbrir();
    EXPECT_EQ(w.box()->TextRTF(), rtf);

    writeFile(path("bad.vng"), "this is not rich text");
    // Taller than the box lays out in the narrowest window.
    const QByteArray tall = "{\\rtf1\\fs3276 " + QByteArray("W\\par ").repeated(2300) + "}";
    writeFile(path("tall.vng"), tall);
    // A FIFO would block the read for ever: refused, saying why.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.vng")).constData(), 0600), 0);
    const struct {
        QString path, reason;
    } cases[] = {
        {path("bad.vng"), "could not be read.\r\nThe file is not rich text (RTF)."},
        {path("missing.vng"), "could not be read.\r\nNo such file or directory"},
        {path("pipe.vng"), "could not be read.\r\nIt is not a regular file"},
        {path("tall.vng"), "could not be read.\r\n" + vorn::kDocumentTooTallMessage},
    };
    for (const auto& [bad, reason] : cases) {
        ui_->expect(UiAnswer::openFile(bad)).expect(UiAnswer::msgBox(vbOK, reason));
        w.FicheiroAbrir();
        EXPECT_EQ(w.box()->TextRTF(), rtf) << bad.toStdString();
        EXPECT_EQ(w.Caption(), "mine.vng");
        EXPECT_EQ(gDefltDir, "/somewhere/");
        EXPECT_EQ(docPath(), path("mine.vng"));
    }
    EXPECT_EQ(readFile(path("bad.vng")), QByteArray("this is not rich text"));
    EXPECT_EQ(readFile(path("tall.vng")), tall);
}

// Both file dialogs use the shared document dialog set up the same way but
// for the title and the overwrite confirmation of the save.
TEST_F(EditGraphFrmTest, FileDialogsSetUpTheDocumentDialog) {
    EditGraphFrm& w = open();
    typed(w, "d");
    gDefltDir = dir_.path() + "/";
    writeFile(path("in.vng"), w.box()->TextRTF());
    struct Case {
        const char* title;
        int flags;
        std::function<void()> run;
        UiAnswer answer;
    } cases[] = {
        {"Open", cdlOFNFileMustExist, [&] { w.FicheiroAbrir(); },
         UiAnswer::openFile(path("in.vng"))},
        {"Save As", cdlOFNFileMustExist | cdlOFNOverwritePrompt, [&] { w.FicheiroGuardarComo(); },
         UiAnswer::saveFile(path("out.vng"))},
    };
    for (const Case& c : cases) {
        ui_->expect(c.answer);
        c.run();
        const auto& dlg = DialogFrm::instance().Dialog1;
        EXPECT_EQ(dlg.DialogTitle, c.title);
        EXPECT_EQ(dlg.Flags, c.flags) << c.title;
        EXPECT_EQ(dlg.Filter, "All files (*.*)|*.*|") << c.title;
        EXPECT_EQ(dlg.InitDir, dir_.path() + "/") << c.title;
        EXPECT_TRUE(dlg.CancelError) << c.title;
    }
}

TEST_F(EditGraphFrmTest, NewAsksThenEmptiesTheDocument) {
    EditGraphFrm& w = open();
    const QByteArray rtf = typed(w, "keep me");
    docPath() = path("k.vng");
    w.setCaption("k.vng");

    ui_->expect(UiAnswer::msgBox(vbCancel, "Exit document ?"));
    w.FicheiroNovo();
    EXPECT_EQ(w.box()->TextRTF(), rtf);
    EXPECT_EQ(docPath(), path("k.vng"));

    ui_->expect(UiAnswer::msgBox(vbOK, "Exit document ?"));
    w.FicheiroNovo();
    EXPECT_TRUE(w.box()->Text().isEmpty());
    EXPECT_EQ(w.Caption(), "Document1");
    EXPECT_TRUE(docPath().isEmpty());
    EXPECT_TRUE(w.unload()); // the emptied box asks nothing
}

// As in the textual window: Close lets go of the file first, so after a
// close cancelled at the save question the next Save asks for a name.
TEST_F(EditGraphFrmTest, CloseForgetsThePathEvenWhenCancelled) {
    EditGraphFrm& w = open();
    typed(w, "text");
    docPath() = path("c.vng");
    ui_->expect(UiAnswer::msgBox(vbCancel, "Save changes"));
    w.FicheiroFechar();
    EXPECT_TRUE(EditGraphFrm::isLoaded());
    EXPECT_TRUE(docPath().isEmpty());
    ui_->expect(UiAnswer::saveFile(path("d.vng")));
    w.FicheiroGuardar();
    EXPECT_TRUE(readFile(path("d.vng")).startsWith("{\\rtf1"));
    EXPECT_FALSE(QFileInfo::exists(path("c.vng")));

    typed(w, " more");
    ui_->expect(UiAnswer::msgBox(vbNo, "Save changes"));
    w.FicheiroFechar();
    EXPECT_FALSE(EditGraphFrm::isLoaded());
    EXPECT_TRUE(docPath().isEmpty());
}

TEST_F(EditGraphFrmTest, ExitAsksAndEndsOnlyWhenAllowed) {
    EditGraphFrm& w = open();
    typed(w, "text");
    ui_->expect(UiAnswer::msgBox(vbCancel, "Save changes to Document1?"));
    w.AbandonarPrograma();
    EXPECT_EQ(ends_, 0);
    ui_->expect(UiAnswer::msgBox(vbYes)).expect(UiAnswer::cancelled(UiKind::SaveFile));
    w.AbandonarPrograma();
    EXPECT_EQ(ends_, 0);
    EXPECT_TRUE(EditGraphFrm::isLoaded());

    ui_->expect(UiAnswer::msgBox(vbNo));
    w.AbandonarPrograma();
    EXPECT_GE(ends_, 1);
    EXPECT_TRUE(docPath().isEmpty());
}

} // namespace
