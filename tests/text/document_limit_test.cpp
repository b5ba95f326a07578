// The open limits hold both ways: Replace all does not grow a document past
// them, and saving a document past them asks first. The limits are lowered
// through their seam so that the documents stay small.

#include "app/MDIFrm.h"
#include "common/handover.h"
#include "core/base/document_limits.h"
#include "core/base/limits.h"
#include "core/rtf/rtf_reader.h"
#include "core/text/text_document_file.h"
#include "edition/EditTextFindFrm.h"
#include "graphic/EditGraphFrm.h"
#include "platform/rich_text_box.h"
#include "platform/shared_dialogs.h"
#include "platform/text_box.h"
#include "platform/ui.h"
#include "test_bytes.h"
#include "text/edit_text_fixture.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>

using namespace vorn::platform;
using vorn::DocumentKind;

namespace {

class DocumentLimitTest : public vorn::test::EditTextWindowTest {
protected:
    void SetUp() override {
        EditTextWindowTest::SetUp();
        // No document name left over from an earlier test's open.
        resetDocumentState();
        vorn::setDocumentOpenLimitForTest(DocumentKind::Text, 20);
        vorn::setDocumentOpenLimitForTest(DocumentKind::RichText, 18);
        gSavedCaretPos = 0;
    }
    void TearDown() override {
        if (EditTextFindFrm* f = EditTextFindFrm::loaded()) f->unloadNow();
        if (EditGraphFrm* g = EditGraphFrm::loaded()) {
            gSuppressSavePrompt = 1;
            g->unload();
            gSuppressSavePrompt = 0;
        }
        vorn::setDocumentOpenLimitForTest(DocumentKind::Text, 0);
        vorn::setDocumentOpenLimitForTest(DocumentKind::RichText, 0);
        vorn::setTextDocumentLineLimitForTest(0);
        EditTextWindowTest::TearDown();
    }
    QString& docPath() { return DialogFrm::instance().Dialog1.FileName; }
};

} // namespace

TEST_F(DocumentLimitTest, ReplaceAllThatWouldPassTheLimitChangesNothing) {
    for (DocumentKind kind : {DocumentKind::Text, DocumentKind::RichText}) {
        const bool rich = kind == DocumentKind::RichText;
        TextBox* plain = nullptr;
        RichTextBox* box = nullptr;
        if (rich) {
            box = EditGraphFrm::showWindow().box();
            box->setText("a-a-a-a-a");
        } else {
            plain = EditTextFrm::showWindow().boxInUse();
            plain->setText("a-a-a-a-a");
        }
        auto text = [&] { return rich ? box->Text() : plain->Text(); };
        vorn::showFindWindow();
        EditTextFindFrm& f = EditTextFindFrm::instance();
        f.Text1->setText("a");
        // 9 bytes would become 19: past the 18 of a text file (its file adds
        // CR LF) and of the rich text (its file, the RTF, is longer still).
        f.Text2->setText("aaa");
        ui_->expect(UiAnswer::msgBox(vbOK, vorn::replaceTooLargeMessage(kind)));
        f.Command5_Click();
        EXPECT_EQ(text(), "a-a-a-a-a") << rich;
        // 17 bytes fit.
        f.Text2->setText("aa");
        f.Command5_Click();
        EXPECT_EQ(text(), "aa-aa-aa-aa-aa") << rich;
        f.unloadNow();
        if (rich) {
            gSuppressSavePrompt = 1;
            EditGraphFrm::instance().unload();
            gSuppressSavePrompt = 0;
        } else {
            EditTextFrm::instance().unloadNow();
        }
    }
}

TEST_F(DocumentLimitTest, SavingPastTheLimitAsksFirst) {
    EditTextFrm& w = EditTextFrm::showWindow();
    // 19 bytes of text make a file of 21, which would not open again.
    w.boxInUse()->setText("0123456789012345678");
    const QString file = path("big.vnt");
    const QString question = vorn::saveTooLargeQuestion(21, DocumentKind::Text);
    ui_->expect(UiAnswer::saveFile(file)).expect(UiAnswer::msgBox(vbNo, question));
    w.FicheiroGuardarComo();
    EXPECT_EQ(gSaveAsCancelled, 1);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(docPath().isEmpty());

    ui_->expect(UiAnswer::saveFile(file)).expect(UiAnswer::msgBox(vbYes, question));
    w.FicheiroGuardarComo();
    EXPECT_EQ(gSaveAsCancelled, 0);
    EXPECT_EQ(vorn::test::readFile(file).size(), 21);
    // The file is indeed one the program refuses.
    EXPECT_FALSE(vorn::TextDocumentFile::read(file).ok);

    // A plain save asks as well; within the limit nothing is asked.
    ui_->expect(UiAnswer::msgBox(vbNo, question));
    w.FicheiroGuardar();
    w.boxInUse()->setText("012345678901234567");
    w.FicheiroGuardar();
    EXPECT_EQ(vorn::test::readFile(file).size(), 20);
    EXPECT_TRUE(vorn::TextDocumentFile::read(file).ok);
    w.unloadNow();

    // The graphical edition holds its file, the RTF, to its own limit.
    vorn::setDocumentOpenLimitForTest(DocumentKind::RichText, 1 << 20);
    EditGraphFrm& g = EditGraphFrm::showWindow();
    g.box()->setText("small");
    const QString rich = path("doc.vng");
    ui_->expect(UiAnswer::saveFile(rich));
    g.FicheiroGuardarComo();
    const qint64 size = vorn::test::readFile(rich).size();
    ASSERT_GT(size, 20);
    vorn::setDocumentOpenLimitForTest(DocumentKind::RichText, size - 1);
    ui_->expect(UiAnswer::msgBox(vbNo, vorn::saveTooLargeQuestion(size, DocumentKind::RichText)));
    g.box()->setText("small!");
    g.FicheiroGuardar();
    EXPECT_EQ(vorn::test::readFile(rich).size(), size);
}

// What a save writes opens again, or the user is asked first: a line longer
// or more lines than Open takes, and rich text too tall for the box to lay
// out. No keeps the old file byte for byte and the document unsaved; Yes
// writes it all the same. The most lines is lowered to 3: two million empty
// lines would cost the box seconds; the core tests hold the real figure.
TEST_F(DocumentLimitTest, SavingWhatOpenWouldRefuseAsksFirst) {
    vorn::setDocumentOpenLimitForTest(DocumentKind::Text, 0);
    vorn::setTextDocumentLineLimitForTest(3);
    // The box without word wrap takes a long line at once.
    gTxtWWrap = 2;
    const QByteArray line(vorn::kMaxTextLineBytes, 'x');
    const struct {
        const char* name;
        QByteArray text;
        QString question; // empty: saved without a word
    } cases[] = {
        {"within every limit", "a\r\n" + line + "\r\nb", {}},
        {"a line of 200,000 characters", QByteArray(100000, 'x').repeated(2),
         "The document has a line of 200000 characters; the longest this program opens is "
         "196608, so it will not open this file again.\nSave it anyway?"},
        {"a line one past, after a short one", "a\r\n" + line + "b",
         "The document has a line of 196609 characters; the longest this program opens is "
         "196608, so it will not open this file again.\nSave it anyway?"},
        {"one line more than the most", "\r\n\r\n\r\n",
         "The document has 4 lines; the most this program opens is 3, so it will not open this "
         "file again.\nSave it anyway?"},
    };
    EditTextFrm& w = EditTextFrm::showWindow();
    const QString file = path("doc.vnt");
    const QByteArray old = vorn::TextDocumentFile::encode("the old text");
    for (const auto& c : cases) {
        vorn::test::writeFile(file, old);
        docPath() = file;
        w.boxInUse()->setText("the old text");
        w.keepAsSavedCopy();
        w.boxInUse()->setText(c.text);
        if (!c.question.isEmpty()) {
            ui_->expect(UiAnswer::msgBox(vbNo, c.question));
            w.FicheiroGuardar();
            EXPECT_EQ(vorn::test::readFile(file), old) << c.name;
            EXPECT_EQ(gSavedText, "the old text") << c.name;
            ui_->expect(UiAnswer::msgBox(vbYes, c.question));
        }
        w.FicheiroGuardar();
        EXPECT_EQ(vorn::test::readFile(file), vorn::TextDocumentFile::encode(c.text)) << c.name;
        EXPECT_EQ(gSavedText, c.text) << c.name;
        // Asked exactly when the open command refuses what was written.
        EXPECT_EQ(vorn::TextDocumentFile::read(file).ok, c.question.isEmpty()) << c.name;
    }
    w.unloadNow();
}

TEST_F(DocumentLimitTest, SavingRichTextTooTallToOpenAsksFirst) {
    vorn::setDocumentOpenLimitForTest(DocumentKind::RichText, 0);
    EditGraphFrm& g = EditGraphFrm::showWindow();
    // 400 paragraphs of 1,000 characters stand 2,800 lines at 12 points in
    // the narrowest window (some 2.2 million pixels); at 72 points each wraps
    // into 158 lines of 115 pixels, 7.3 million pixels in all.
    g.box()->setText(QByteArray(1000, 'W').append("\r\n").repeated(400).chopped(2));
    const QString file = path("tall.vng");
    ui_->expect(UiAnswer::saveFile(file));
    g.FicheiroGuardarComo();
    const QByteArray old = vorn::test::readFile(file);
    ASSERT_FALSE(old.isEmpty());

    // 72 in the main window's size box, as the user chooses it: said at once.
    ui_->expect(UiAnswer::msgBox(vbOK, vorn::kTooTallAtThisSizeMessage));
    MDIFrm::instance().Combo3->setCurrentText("72");
    MDIFrm::instance().Combo3_Click();
    const QString question =
        "The document is too tall: wrapped in a narrow window, its lines and pictures would "
        "stand more than 6,000,000 pixels high, so this program will not open this file "
        "again.\nSave it anyway?";
    // Save, and Save As at the close question: No writes nothing and the
    // window stays open.
    ui_->expect(UiAnswer::msgBox(vbNo, question));
    g.FicheiroGuardar();
    EXPECT_EQ(vorn::test::readFile(file), old);
    EXPECT_NE(g.box()->TextRTF(), gSavedText);
    ui_->expect(UiAnswer::msgBox(vbYes, "Save changes to tall.vng?"))
        .expect(UiAnswer::saveFile(file))
        .expect(UiAnswer::msgBox(vbNo, question));
    int cancel = 0;
    g.Form_Unload(cancel);
    EXPECT_EQ(cancel, 1);
    EXPECT_EQ(vorn::test::readFile(file), old);

    ui_->expect(UiAnswer::msgBox(vbYes, question));
    g.FicheiroGuardar();
    const QByteArray saved = vorn::test::readFile(file);
    EXPECT_EQ(saved, g.box()->TextRTF());
    EXPECT_EQ(saved, gSavedText);
    RichTextBox reread;
    EXPECT_FALSE(reread.LoadFile(file));

    // Back at 12 points nothing is said, and the document saves without a word.
    MDIFrm::instance().Combo3->setCurrentText("12");
    MDIFrm::instance().Combo3_Click();
    g.FicheiroGuardar();
    EXPECT_TRUE(reread.LoadFile(file));
}
