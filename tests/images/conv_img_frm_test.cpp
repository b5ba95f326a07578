// The image converter end to end: sources made here from known pixels go
// through each of the six directions and the files written are checked byte
// for byte or decoded back.
#include "app/MDIFrm.h"
#include "common/handover.h"
#include "common/settings.h"
#include "core/images/grob.h"
#include "core/images/pelzo.h"
#include "file_size_limit.h"
#include "images/EditTextConvImgFrm.h"
#include "images/picture_view.h"
#include "platform/picture_box.h"
#include "platform/seams.h"
#include "platform/shared_dialogs.h"
#include "platform/ui.h"
#include "platform/up_down.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>

using namespace vorn::platform;
using vorn::test::pixelRows;
using vorn::test::readFile;
using vorn::test::writeFile;

namespace {

// Puts the single byte 0x9E in front of the hex digits. Every cell built in these tests has six
// digits.
QByteArray cell(const char* digits) {
    return QByteArray(1, '\x9E') + digits;
}

// A picture from rows of "#" (black) and "." (white).
QImage picture(const QStringList& rows) {
    // Width comes from the first row and height from the row count, so every row must be as long
    // as the first. Any character other than '#' gives a white pixel.
    QImage image(int(rows[0].size()), int(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, rows[y][x] == '#' ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return image;
}

// An 8 x 6 pattern: exactly two cells wide and one band tall.
const QStringList kPattern = {"#.......", ".#......", "..#.....",
                              "...#...#", "####..##", "........"};
// Each digit is one row of a four-pixel column group, with the leftmost pixel as the low bit. Rows
// 0 to 5 of columns 0 to 3 give 1, 2, 4, 8, F, 0, and rows 0 to 5 of columns 4 to 7 give 0, 0, 0,
// 8, C, 0.
const QByteArray kPatternCells = cell("1248F0") + cell("0008C0");

// Fixture with one converter window per test. Option[d - 1] picks direction d. The tests use 1 for
// PC picture to PELZO, 2 for PELZO to PC, 3 for PC to GROB, 4 for GROB to PC, 5 for GROB to PELZO
// and 6 for PELZO to GROB.
class ConvImgTest : public vorn::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The converter's folder global points at the test folder, and both direction globals
        // start at 0 so no earlier test's choice carries over.
        gDfDirCnv = dir_.path() + "/";
        gConvDirection = 0;
        gConvPrevDirection = 0;
        // The main window exists before the converter loads, so the converter has a window to
        // disable and later enable again.
        MDIFrm::instance();
        MostrarEditTextConvImgFrm();
        conv = EditTextConvImgFrm::loaded();
    }
    void TearDown() override {
        // The hook is cleared before unloading so the close runs no leftover hook. The deferred
        // deletes are then flushed so loaded() is null for the next test.
        setDoEventsHook(nullptr);
        if (auto* c = EditTextConvImgFrm::loaded()) c->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        UiTest::TearDown();
    }
    // Writes the bytes under the test folder and returns the full path, for use as the open
    // dialog's answer.
    QString file(const QString& name, const QByteArray& bytes) {
        writeFile(path(name), bytes);
        return path(name);
    }
    // A failed save fails the test, but the path is still returned.
    QString bmp(const QString& name, const QImage& image) {
        EXPECT_TRUE(image.save(path(name), "BMP"));
        return path(name);
    }
    // Chooses direction d and opens the source f.
    // The message the open is expected to give, if any.
    void source(int d, const QString& f, const QString& message = {}) {
        // The option must be checked before Command2 so the open applies to direction d. The
        // scripted answers are queued in the order the dialogs appear: the file first, then any
        // message.
        conv->Option[d - 1]->setChecked(true);
        ui_->expect(UiAnswer::openFile(f));
        if (!message.isEmpty()) ui_->expect(UiAnswer::msgBox(vbOK, message));
        conv->Command2_Click();
    }
    EditTextConvImgFrm* conv = nullptr;
};

} // namespace

// After loading, the main window is disabled and the boxes show 132 by 65, with the preview at 30
// twips per unit (132 * 30 = 3960, 65 * 30 = 1950). Command1 unloads the converter and enables the
// main window again.
TEST_F(ConvImgTest, LoadsWithTheMainWindowHeldAndReleasesIt) {
    EXPECT_EQ(conv->Caption(), "Image format conversion");
    EXPECT_FALSE(MDIFrm::instance().Enabled());
    EXPECT_TRUE(conv->Option[0]->isChecked());
    EXPECT_FALSE(conv->Picture6->isVisibleTo(conv));
    EXPECT_EQ(conv->Picture1->widthTwips(), 3960);
    EXPECT_EQ(conv->Picture1->heightTwips(), 1950);
    EXPECT_EQ(conv->Text2->text(), "132");
    EXPECT_EQ(conv->Text3->text(), "65");
    conv->Command1_Click();
    EXPECT_FALSE(EditTextConvImgFrm::isLoaded());
    EXPECT_TRUE(MDIFrm::instance().Enabled());
}

// The 9 x 7 picture with the boxes at 9 and 7 writes an 8 x 6 GROB. The boxes hold one more than
// the written size, just as the defaults 132 x 65 give 131 x 64 in the next test.
TEST_F(ConvImgTest, PcPictureToGrob) {
    source(3, bmp("pic.bmp", picture({"#........", ".#.......", "..#......", "...#....#",
                                      "####..###", "........#", "#########"})));
    EXPECT_EQ(gConvDirection, 3);
    EXPECT_EQ(conv->Text4->text(), path("pic.bmp"));
    EXPECT_TRUE(conv->Picture6->isVisibleTo(conv));
    conv->Text2->setText("9");
    conv->Text3->setText("7");
    ui_->expect(UiAnswer::saveFile(path("out.grb")));
    conv->Command6_Click();
    // The last row and column are not written: the header says 8 x 6.
    EXPECT_EQ(readFile(path("out.grb")), "  GROB 8 6 10204080FC00\r\n");
    // Dialog3 is the save dialog the converter used. The folder global stays the test folder after
    // the save.
    const CommonDialog& dlg = DialogFrm::instance().Dialog3;
    EXPECT_EQ(dlg.Flags, cdlOFNOverwritePrompt); // a new name is accepted
    EXPECT_EQ(dlg.DialogTitle, "Save");
    EXPECT_EQ(gDfDirCnv, dir_.path() + "/");
}

TEST_F(ConvImgTest, DefaultPictureGivesTheCalculatorScreen) {
    QImage white(10, 10, QImage::Format_RGB32);
    white.fill(Qt::white);
    source(3, bmp("white.bmp", white));
    ui_->expect(UiAnswer::saveFile(path("screen.grb")));
    conv->Command6_Click();
    const QByteArray text = readFile(path("screen.grb"));
    // White leaves the boxes at their defaults, so the header says 131 x 64. The size is the
    // 14-character header, plus 64 rows of 34 hex digits (131 pixels round up to 17 bytes), plus
    // the closing CR LF.
    EXPECT_TRUE(text.startsWith("  GROB 131 64 "));
    EXPECT_EQ(text.size(), 14 + 64 * 34 + 2);
}

TEST_F(ConvImgTest, PcPictureToPelzoAndItsPreview) {
    source(1, bmp("pic.bmp", picture(kPattern)));
    conv->Text2->setText("8");
    conv->Text3->setText("6");
    // Command7 builds the PELZO text into Text1 and draws it into Picture5. Reading that preview
    // back to pixels must give the pattern, and the saved file is the same text plus CR LF.
    conv->Command7_Click();
    EXPECT_EQ(conv->Text1, kPatternCells);
    EXPECT_EQ(pixelRows(vorn::calculatorPixels(*conv->Picture5)), kPattern);
    ui_->expect(UiAnswer::saveFile(path("out.vni")));
    conv->Command6_Click();
    EXPECT_EQ(readFile(path("out.vni")), kPatternCells + "\r\n");
}

TEST_F(ConvImgTest, PelzoToGrobTwiceGivesTheSameFile) {
    // A full screen of cells, each with its top-left pixel black.
    QByteArray cells;
    // 11 bands of 33 cells make 132 x 66 pixels, with one band per CR LF-separated line.
    for (int b = 0; b < 11; ++b) {
        if (b) cells += "\r\n";
        for (int c = 0; c < 33; ++c)
            cells += cell("100000");
    }
    source(6, file("screen.vni", cells + "\r\n"));
    EXPECT_FALSE(conv->Picture6->isVisibleTo(conv));
    // The source is 66 pixels tall, so the preview is 66 * 30 = 1980 twips, 30 more than the
    // 65-row view, and the scroll bar shows.
    EXPECT_EQ(conv->Picture1->heightTwips(), 1980);
    EXPECT_TRUE(conv->VScroll1->isVisibleTo(conv));
    ui_->expect(UiAnswer::saveFile(path("a.grb")));
    conv->Command6_Click();
    // Saving twice must give equal files, so the second run must start from the same state as the
    // first.
    ui_->expect(UiAnswer::saveFile(path("b.grb")));
    conv->Command6_Click();
    const QByteArray a = readFile(path("a.grb"));
    EXPECT_EQ(a, readFile(path("b.grb")));
    const vorn::GrobPicture g = vorn::readGrob(a);
    ASSERT_EQ(g.status, vorn::GrobStatus::Ok);
    // 132 x 66 becomes 131 x 64. Only pixels whose x is a multiple of 4 and whose y is a multiple
    // of 6 are black: the top-left pixel of each cell.
    EXPECT_EQ(vorn::grobSizeText(g), "( 131 x  64 ) ");
    EXPECT_EQ(a.size(), 14 + 64 * 34 + 2);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 131; ++x)
            ASSERT_EQ(g.image.pixel(x, y) == qRgb(0, 0, 0), x % 4 == 0 && y % 6 == 0)
                << x << ',' << y;
}

TEST_F(ConvImgTest, GrobToPelzo) {
    // The line before the GROB header is skipped. Row 0 "1F" and row 1 "80" become a first cell
    // with 1 and 8 (columns 0 to 3) and a second cell with F and 0 (columns 4 to 7), and the other
    // four rows of each cell are empty.
    source(5, file("pic.grb", "%%HP: T(3);\r\nGROB 8 2 1F80\r\n"));
    EXPECT_EQ(conv->Frame2->title(), "Preview - ( 8 x  2 ) ");
    conv->Command7_Click(); // the calculator-source preview is the same picture
    EXPECT_EQ(conv->Picture5->image(), conv->Picture1->image());
    ui_->expect(UiAnswer::saveFile(path("out.vni")));
    conv->Command6_Click();
    EXPECT_EQ(readFile(path("out.vni")), cell("180000") + cell("F00000") + "\r\n");
}

TEST_F(ConvImgTest, CalculatorPicturesToEveryPcFormat) {
    source(4, file("pic.grb", "GROB 10 2 1F8001234567"));
    // The 10-pixel width reads into a picture 16 pixels wide. Each PC file written is checked
    // against this decoded picture rather than a hand-drawn one.
    const QStringList expected = pixelRows(vorn::readGrob("GROB 10 2 1F8001234567").image);
    ASSERT_EQ(expected[0].size(), 16); // the box is the stride wide
    // Filters 1 to 5 in the save dialog choose the written format, and each file must decode back
    // to the same pixel rows.
    for (int filter = 1; filter <= 5; ++filter) {
        const QString out = path(QString("out%1.img").arg(filter));
        ui_->expect(UiAnswer::saveFile(out, filter));
        conv->Command6_Click();
        QImage back;
        ASSERT_TRUE(back.loadFromData(readFile(out))) << filter;
        EXPECT_EQ(pixelRows(back.convertToFormat(QImage::Format_RGB32)), expected) << filter;
    }
    EXPECT_TRUE(readFile(path("out5.img")).startsWith("GIF87a"));
    // The filter 1 file is 70 bytes: a 62-byte start, then two rows of four bytes. This fits a
    // one-bit BMP whose 16-pixel rows pad to four bytes.
    EXPECT_EQ(readFile(path("out1.img")).size(), 62 + 2 * 4);

    // A PELZO source the same way.
    source(2, file("pic.vni", kPatternCells));
    // A PELZO source saved with filter 1 must read back as the pattern it was made from.
    ui_->expect(UiAnswer::saveFile(path("pelzo.bmp"), 1));
    conv->Command6_Click();
    EXPECT_EQ(pixelRows(QImage(path("pelzo.bmp")).convertToFormat(QImage::Format_RGB32)), kPattern);
}

TEST_F(ConvImgTest, FailedWriteIsSaidAndKeepsTheOldFile) {
    source(4, file("pic.grb", "GROB 8 1 FF"));
    const QByteArray old(5000, 'x');
    writeFile(path("old.bmp"), old);
    {
        // Inside the block a FileSizeLimit of 100 is in force, and the filter 3 save must end in
        // the "could not be written" message. The 5000 bytes already in old.bmp must survive it.
        vorn::test::FileSizeLimit limit(100);
        ui_->expect(UiAnswer::saveFile(path("old.bmp"), 3)); // 8-bit: over 1 KB
        ui_->expect(UiAnswer::msgBox(vbOK, "could not be written"));
        conv->Command6_Click();
    }
    EXPECT_EQ(readFile(path("old.bmp")), old);
    conv->Option[5]->setChecked(true); // another option alone changes nothing
    // Setting the global is what switches the save to the GROB-to-PELZO direction. Only the cancel
    // is scripted, so no message may follow it.
    gConvDirection = 5;
    ui_->expect(UiAnswer::cancelled(UiKind::SaveFile));
    conv->Command6_Click(); // PELZO save cancelled: nothing written
    gConvDirection = 4;
    // A folder that does not exist makes the GROB-to-PC save fail with the same message.
    ui_->expect(UiAnswer::saveFile(path("no/such/folder/x.bmp")));
    ui_->expect(UiAnswer::msgBox(vbOK, "could not be written"));
    conv->Command6_Click();
}

// Close while an encoding runs: it stops, no save dialog is shown, nothing
// is written and the closed window is not touched.
TEST_F(ConvImgTest, ClosingWhileEncodingWritesNothing) {
    // Directions 1 and 3 both encode a PC picture. After the first pass the window is gone, so the
    // second pass loads it again.
    for (int direction : {1, 3}) {
        if (!conv) {
            MostrarEditTextConvImgFrm();
            conv = EditTextConvImgFrm::loaded();
        }
        source(direction, bmp("pic.bmp", picture(kPattern)));
        // The count starts again at each new hook.
        setDoEventsHook([&](long step) {
            // At the third DoEvents step the Close button is pressed. The count staying at 3 shows
            // the encoding took no further step.
            if (step == 3 && EditTextConvImgFrm::isLoaded())
                EditTextConvImgFrm::loaded()->Command1_Click();
        });
        conv->Command6_Click(); // no save dialog is scripted: one would fail the test
        EXPECT_EQ(doEventsCount(), 3) << direction;
        EXPECT_FALSE(EditTextConvImgFrm::isLoaded());
        EXPECT_TRUE(MDIFrm::instance().Enabled());
        setDoEventsHook(nullptr);
        // conv points at the closed window, so it is dropped, and deferred deletes are flushed
        // before the next pass.
        conv = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The title bar's close stops a PELZO-to-GROB run while it measures.
TEST_F(ConvImgTest, ClosingByTheTitleBarStopsTheRunToo) {
    QByteArray cells;
    for (int i = 0; i < 30; ++i)
        cells += cell("F00000");
    source(6, file("pic.vni", cells));
    // Thirty cells in one band. The window is closed through close(), as the title bar does, at
    // step 7, and the count stays at 7.
    setDoEventsHook([&](long step) {
        if (step == 7 && EditTextConvImgFrm::isLoaded()) EditTextConvImgFrm::loaded()->close();
    });
    conv->Command6_Click();
    EXPECT_EQ(doEventsCount(), 7);
    EXPECT_FALSE(EditTextConvImgFrm::isLoaded());
    EXPECT_TRUE(MDIFrm::instance().Enabled());
}

TEST_F(ConvImgTest, ClosingDuringThePcPreviewStopsIt) {
    source(1, bmp("pic.bmp", picture(kPattern)));
    // Closing at step 100 of Command7 stops the preview build, and the count ends at exactly 100.
    setDoEventsHook([&](long step) {
        if (step == 100 && EditTextConvImgFrm::isLoaded())
            EditTextConvImgFrm::loaded()->Command1_Click();
    });
    conv->Command7_Click();
    EXPECT_EQ(doEventsCount(), 100);
    EXPECT_FALSE(EditTextConvImgFrm::isLoaded());
}

TEST_F(ConvImgTest, SizeBoxesNeverHandTheEncoderAnImpossibleSize) {
    source(1, bmp("pic.bmp", picture(kPattern)));
    const struct {
        const char* typed;
        int upDown;
    } widths[] = {{"13", 13}, {"133", 13},  {"0", 13},     {"word", 13},
                  {"0.4", 1}, {"132", 132}, {"132.6", 132}};
    // Whole numbers outside 1 to 132 and non-numbers leave the up-down at its last value, 13.
    // Fractions land in range: 0.4 gives 1 and 132.6 gives 132. The preview follows at 30 twips
    // per unit.
    for (const auto& c : widths) {
        conv->Text2->setText(c.typed);
        EXPECT_EQ(conv->UpDown1->Value(), c.upDown) << c.typed;
        EXPECT_EQ(conv->Picture1->widthTwips(), 30 * c.upDown) << c.typed;
    }
    // The height box takes at most 1089 when typed, yet one step of the arrow reaches 1090, which
    // is 1090 * 30 = 32700 twips.
    conv->Text3->setText("1089");
    EXPECT_EQ(conv->UpDown2->Value(), 1089);
    conv->Text3->setText("1090");
    EXPECT_EQ(conv->UpDown2->Value(), 1089);
    conv->UpDown2->stepUp();
    EXPECT_EQ(conv->Text3->text(), "1090");
    EXPECT_EQ(conv->Picture1->heightTwips(), 32700);
    // 66 rows need 30 twips more than the 65-row view, so the bar shows with maximum 30. It goes
    // away again at 65.
    conv->Text3->setText("66");
    EXPECT_TRUE(conv->VScroll1->isVisibleTo(conv));
    EXPECT_EQ(conv->VScroll1->maximum(), 30);
    conv->Text3->setText("65");
    EXPECT_FALSE(conv->VScroll1->isVisibleTo(conv));

    // Text left unaccepted in a box does not reach the next picture.
    conv->Text2->setText("500");
    source(1, bmp("pic.bmp", picture(kPattern)));
    EXPECT_EQ(conv->Picture1->widthTwips(), 30 * 132);
}

TEST_F(ConvImgTest, CancelledAndRejectedSources) {
    // The first press cancelled: back to no direction; Convert does nothing.
    ui_->expect(UiAnswer::cancelled(UiKind::OpenFile));
    conv->Command2_Click();
    EXPECT_EQ(gConvDirection, 0);
    // Only the cancel is scripted, so Command6 and Command7 must open no dialog with no direction
    // chosen.
    conv->Command6_Click();
    conv->Command7_Click();

    source(6, file("a.vni", kPatternCells));
    // Checking another option and then cancelling keeps direction 6 and its file.
    conv->Option[3]->setChecked(true);
    ui_->expect(UiAnswer::cancelled(UiKind::OpenFile));
    conv->Command2_Click();
    EXPECT_EQ(gConvDirection, 6);
    EXPECT_EQ(conv->Text4->text(), path("a.vni"));

    // A file that cannot be read still sets the direction and the path box, but Picture6 stays
    // hidden.
    source(3, file("bad.gif", "GIF89a not really"), "Image format not recognized.");
    EXPECT_EQ(gConvDirection, 3);
    EXPECT_EQ(conv->Text4->text(), path("bad.gif"));
    EXPECT_FALSE(conv->Picture6->isVisibleTo(conv));

    // An unreadable GROB header is said; a picture too large to size too.
    source(4, file("bad.grb", "GROB 8  2 FF"), "not an ASCII GROB");
    // 274 cells in one band, 1096 pixels wide, are refused as too large.
    QByteArray wide;
    for (int i = 0; i < 274; ++i)
        wide += cell("000000");
    source(2, file("wide.vni", wide), "too large");
}
