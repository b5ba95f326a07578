// The graphical edition's insert dialogs: each picture lands on the 131 x 64
// canvas in its own rectangle and goes into the box in use by the clipboard.
#include "test_support.h"

#include "app/MDIFrm.h"
#include "common/handover.h"
#include "common/settings.h"
#include "graphic/EditGraphFrm.h"
#include "images/EditGraphInsertGrobFrm.h"
#include "images/EditGraphInsertImageFrm.h"
#include "images/EditGraphInsertPelzoFrm.h"
#include "platform/clipboard.h"
#include "platform/keystrokes.h"
#include "platform/rich_text_box.h"
#include "platform/ui.h"

#include <QCoreApplication>
#include <QPushButton>

using namespace vorn::platform;

namespace {

// Fixture with the graphical window shown. Each insert dialog asks for a file when it opens from
// closed, so each such Mostrar call needs a scripted answer.
class GraphInsertDialogsTest : public vorn::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        resetDocumentState();
        MDIFrm::instance();
        graph_ = &EditGraphFrm::showWindow();
    }
    void TearDown() override {
        if (auto* d = EditGraphInsertImageFrm::loaded()) d->unload();
        if (auto* d = EditGraphInsertGrobFrm::loaded()) d->unload();
        if (auto* d = EditGraphInsertPelzoFrm::loaded()) d->unload();
        // The save prompt is suppressed only around the graphical window's unload, so no
        // unanswered question is raised in teardown.
        gSuppressSavePrompt = 1;
        if (EditGraphFrm* w = EditGraphFrm::loaded()) w->unload();
        gSuppressSavePrompt = 0;
        // processEvents carries out the deferred unloads before the base teardown runs.
        QCoreApplication::processEvents();
        UiTest::TearDown();
    }
    // The bounding box of the canvas's black pixels.
    static QRect black(const QImage& canvas) {
        // A null QRect grows by union with each black pixel, so an all-white canvas gives an empty
        // rectangle.
        QRect area;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                if (canvas.pixel(x, y) == qRgb(0, 0, 0)) area |= QRect(x, y, 1, 1);
        return area;
    }
    // An all-black picture, so its whole placed rectangle shows up in black().
    QString blackBmp(const QString& name, int w, int h) {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::black);
        const QString file = path(name);
        EXPECT_TRUE(image.save(file, "BMP"));
        return file;
    }
    EditGraphFrm* graph_ = nullptr;
};

TEST_F(GraphInsertDialogsTest, EachSourceTakesItsRectangleOfTheCanvas) {
    // A PC picture of any shape: 130 x 62.
    for (QSize size : {QSize(10, 300), QSize(1000, 20)}) {
        ui_->expect(UiAnswer::openFile(blackBmp("strip.bmp", size.width(), size.height())));
        MostrarEditGraphInsertImageFrm();
        EditGraphInsertImageFrm* d = EditGraphInsertImageFrm::loaded();
        ASSERT_TRUE(d);
        EXPECT_EQ(d->canvas().size(), QSize(131, 64));
        EXPECT_EQ(black(d->canvas()), QRect(0, 0, 130, 62));
        EXPECT_EQ(d->Caption(), "Insert image - strip.bmp");
        // A successful open records its folder in gDfDirCnv, the same global the converter uses.
        EXPECT_EQ(gDfDirCnv, dir_.path() + "/");
        d->Command3_Click();
    }
    // A full-screen GROB (every bit set): 132 x 63, so row 63 stays white.
    QByteArray grob = "GROB 131 64 ";
    // 34 hex digits cover a 131-pixel row rounded up to 17 bytes, and F sets every bit.
    for (int row = 0; row < 64; ++row)
        grob += QByteArray(34, 'F');
    vorn::test::writeFile(path("screen.grb"), grob);
    ui_->expect(UiAnswer::openFile(path("screen.grb")));
    MostrarEditGraphInsertGrobFrm();
    ASSERT_TRUE(EditGraphInsertGrobFrm::loaded());
    EXPECT_EQ(black(EditGraphInsertGrobFrm::loaded()->canvas()), QRect(0, 0, 131, 63));
    EXPECT_EQ(EditGraphInsertGrobFrm::loaded()->Caption(), "Insert GROB - screen.grb");
    // The same screen as cells (33 x 11 of them, 132 x 66 pixels): the whole canvas.
    QByteArray cells;
    // Eleven bands of 33 cells are 132 x 66 pixels, more than the canvas, so the black box is the
    // whole 131 x 64.
    for (int band = 0; band < 11; ++band) {
        if (band) cells += "\r\n";
        for (int cell = 0; cell < 33; ++cell)
            cells += "\x9E"
                     "FFFFFF";
    }
    vorn::test::writeFile(path("screen.vni"), cells + "\r\n");
    ui_->expect(UiAnswer::openFile(path("screen.vni")));
    MostrarEditGraphInsertPelzoFrm();
    ASSERT_TRUE(EditGraphInsertPelzoFrm::loaded());
    EXPECT_EQ(black(EditGraphInsertPelzoFrm::loaded()->canvas()), QRect(0, 0, 131, 64));
    EXPECT_EQ(EditGraphInsertPelzoFrm::loaded()->Caption(), "Insert VORN image - screen.vni");
}

TEST_F(GraphInsertDialogsTest, InsertPastesOnceAndClosesInsertSeveralStays) {
    for (int wrap : {1, 2}) {
        gTxtWWrap = wrap;
        // gTxtWWrap 1 sends the paste to Text1, and 2 sends it to Text2.
        RichTextBox* box = wrap == 1 ? graph_->Text1 : graph_->Text2;
        KeystrokeRecorder keys;
        setClipboardBytes("old text");
        ui_->expect(UiAnswer::openFile(blackBmp("dot.bmp", 1, 1)));
        MostrarEditGraphInsertImageFrm();
        EditGraphInsertImageFrm* d = EditGraphInsertImageFrm::loaded();
        // Command2 pastes and keeps the dialog open, so two presses give two Paste keystrokes to
        // the box in use.
        d->Command2->click();
        d->Command2->click();
        ASSERT_EQ(keys.sent().size(), 2u);
        EXPECT_TRUE(EditGraphInsertImageFrm::isLoaded());
        for (const auto& k : keys.sent()) {
            EXPECT_EQ(k.key, Keystroke::Paste);
            EXPECT_EQ(k.target, box);
        }
        // The clipboard holds only the canvas, each pixel 2 x 2.
        EXPECT_EQ(clipboardImage().size(), QSize(262, 128));
        // The "old text" bytes are gone from the clipboard, so a paste can take only the image.
        EXPECT_FALSE(clipboardHasBytes());
        // Command1 pastes once more and closes, but the unload takes effect only once events are
        // processed.
        d->Command1->click();
        EXPECT_EQ(keys.sent().size(), 3u);
        QCoreApplication::processEvents();
        EXPECT_FALSE(EditGraphInsertImageFrm::isLoaded());
    }
}

TEST_F(GraphInsertDialogsTest, ThePasteArrivesAsAPictureOfTheDocument) {
    ui_->expect(UiAnswer::openFile(blackBmp("dot.bmp", 1, 1)));
    MostrarEditGraphInsertImageFrm();
    graph_->box()->setText("ab");
    // The caret sits between "a" and "b". The paste is handled from the event queue, so the RTF is
    // read only after processEvents.
    graph_->box()->setSelStart(1);
    EditGraphInsertImageFrm::loaded()->Command2_Click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(graph_->box()->TextRTF().contains("\\pict"));
}

TEST_F(GraphInsertDialogsTest, FailuresLeaveABlankCanvas) {
    // A file that is no picture: one message, and nothing read.
    vorn::test::writeFile(path("fake.bmp"), "not a picture");
    // Only one message is scripted, so a second would fail the test. The folder global must not
    // take the bad file's folder.
    ui_->expect(UiAnswer::openFile(path("fake.bmp")))
        .expect(UiAnswer::msgBox(vbOK, "Image format not recognized."));
    const QString folder = gDfDirCnv;
    MostrarEditGraphInsertImageFrm();
    ASSERT_TRUE(EditGraphInsertImageFrm::loaded());
    EXPECT_TRUE(black(EditGraphInsertImageFrm::loaded()->canvas()).isEmpty());
    EXPECT_EQ(EditGraphInsertImageFrm::loaded()->Caption(), "Insert BMP GIF JPG ...");
    EXPECT_EQ(gDfDirCnv, folder);
    // Cancelled dialogs open the dialog blank without a word.
    ui_->expect(UiAnswer::cancelled(UiKind::OpenFile));
    MostrarEditGraphInsertGrobFrm();
    ASSERT_TRUE(EditGraphInsertGrobFrm::loaded());
    EXPECT_EQ(EditGraphInsertGrobFrm::loaded()->Caption(), "Insert HP Grob");
    EXPECT_TRUE(black(EditGraphInsertGrobFrm::loaded()->canvas()).isEmpty());
    ui_->expect(UiAnswer::cancelled(UiKind::OpenFile));
    MostrarEditGraphInsertPelzoFrm();
    ASSERT_TRUE(EditGraphInsertPelzoFrm::loaded());
    EXPECT_EQ(EditGraphInsertPelzoFrm::loaded()->Caption(), "Insert VORN image");
    // Showing an open dialog again asks for no file.
    MostrarEditGraphInsertPelzoFrm();
}

TEST_F(GraphInsertDialogsTest, DialogsCloseOnceTheGraphicalWindowIsHidden) {
    ui_->expect(UiAnswer::cancelled(UiKind::OpenFile));
    MostrarEditGraphInsertGrobFrm();
    // Timer1 checks the graphical window: while it is shown the dialog stays, and once it is
    // hidden the dialog unloads, which is carried out when events run.
    EditGraphInsertGrobFrm::loaded()->Timer1_Timer();
    EXPECT_TRUE(EditGraphInsertGrobFrm::isLoaded());
    graph_->hide();
    EditGraphInsertGrobFrm::loaded()->Timer1_Timer();
    QCoreApplication::processEvents();
    EXPECT_FALSE(EditGraphInsertGrobFrm::isLoaded());
}

} // namespace
