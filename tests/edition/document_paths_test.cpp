// Both document windows open at once: each saves to the file it opened,
// whichever of them opened a file last.
#include "editions_fixture.h"
#include "graphic/edition_transfers.h"
#include "platform/rich_text_box.h"
#include "platform/shared_dialogs.h"
#include "platform/ui.h"
#include "test_bytes.h"

using namespace vorn::platform;
using vorn::test::kEditions;

namespace {

class DocumentPathsTest : public vorn::test::EditionsTest,
                          public ::testing::WithParamInterface<int> {
protected:
    // The edition's own file, written as that edition writes it.
    QString fileOf(int edition) const { return path(edition == 0 ? "a.vnt" : "b.vng"); }
    void writeDocument(int edition) {
        if (edition == 0) {
            vorn::test::writeFile(fileOf(0), "plain text\r\n");
            return;
        }
        RichTextBox scratch;
        scratch.setText("graphic text");
        ASSERT_TRUE(scratch.SaveFile(fileOf(1)));
    }
    EditionWindow& openIn(int edition) {
        EditionWindow& w = kEditions[edition].open();
        ui_->expect(UiAnswer::openFile(fileOf(edition)));
        w.FicheiroAbrir();
        return w;
    }
};

} // namespace

// The first window opens its file, the other edition's window opens another;
// back in the first, Save writes the first's file and leaves the other's.
TEST_P(DocumentPathsTest, SaveWritesTheWindowsOwnFile) {
    const int first = GetParam();
    const int second = 1 - first;
    writeDocument(first);
    writeDocument(second);
    const QByteArray othersBytes = vorn::test::readFile(fileOf(second));

    EditionWindow& w = openIn(first);
    EditionWindow& other = openIn(second);
    EXPECT_EQ(other.Caption(), QFileInfo(fileOf(second)).fileName());

    kEditions[first].open();
    EXPECT_EQ(DialogFrm::instance().Dialog1.FileName, fileOf(first));
    w.FicheiroGuardar();
    EXPECT_EQ(vorn::test::readFile(fileOf(second)), othersBytes);
    EXPECT_EQ(w.Caption(), QFileInfo(fileOf(first)).fileName());

    // The other still saves to its own, through its own command.
    other.FicheiroGuardar();
    EXPECT_EQ(DialogFrm::instance().Dialog1.FileName, fileOf(second));
    EXPECT_NE(vorn::test::readFile(fileOf(first)), othersBytes);
}

// A window already open with its own file that is given the other's
// document by a send keeps no file: Save asks for a name and leaves the file
// it had.
TEST_P(DocumentPathsTest, AWindowGivenTheOthersDocumentHasNoFile) {
    const int receiver = GetParam();
    const int sender = 1 - receiver;
    writeDocument(receiver);
    writeDocument(sender);
    const QByteArray receiversBytes = vorn::test::readFile(fileOf(receiver));
    EditionWindow& w = openIn(receiver);
    openIn(sender);
    if (sender == 0)
        vorn::SendTextToGraphicalEdition();
    else
        vorn::SendGraphicToTextualEdition();
    EXPECT_TRUE(DialogFrm::instance().Dialog1.FileName.isEmpty());
    ui_->expect(UiAnswer::cancelled(UiKind::SaveFile));
    w.FicheiroGuardar();
    EXPECT_EQ(vorn::test::readFile(fileOf(receiver)), receiversBytes);
}

INSTANTIATE_TEST_SUITE_P(BothOrders, DocumentPathsTest, ::testing::Values(0, 1),
                         [](const auto& info) {
                             return std::string(kEditions[info.param].name) + "First";
                         });
