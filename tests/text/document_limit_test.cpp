// The open limits hold both ways: Replace all does not grow a document past
// them, and saving a document past them asks first. The limits are lowered
// through their seam so that the documents stay small.

#include "common/handover.h"
#include "core/base/document_limits.h"
#include "core/text/text_document_file.h"
#include "edition/EditTextFindFrm.h"
#include "graphic/EditGraphFrm.h"
#include "platform/rich_text_box.h"
#include "platform/shared_dialogs.h"
#include "platform/text_box.h"
#include "platform/ui.h"
#include "test_bytes.h"
#include "text/edit_text_fixture.h"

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
