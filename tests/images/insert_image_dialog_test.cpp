// The insert-image dialog end to end: a picture made here from known pixels
// is opened, scaled, encoded and inserted into the text window.
#include "app/MDIFrm.h"
#include "common/handover.h"
#include "common/settings.h"
#include "images/EditTextInsertImageFrm.h"
#include "platform/picture_box.h"
#include "platform/seams.h"
#include "platform/text_box.h"
#include "platform/ui.h"
#include "platform/up_down.h"
#include "text/EditTextFrm.h"
#include "text/edit_text_fixture.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QToolBar>

using namespace vorn::platform;

namespace {

class InsertImageDialogTest : public vorn::test::EditTextWindowTest {
protected:
    void SetUp() override {
        EditTextWindowTest::SetUp();
        gDfDirIPC = dir_.path() + "/";
        gSavedText.clear();
        editor = &EditTextFrm::showWindow();
        editor->Text1->setText("[]");
        editor->Text1->setSelStart(1);
    }
    void TearDown() override {
        setDoEventsHook(nullptr);
        if (auto* d = EditTextInsertImageFrm::loaded()) d->unloadNow();
        EditTextWindowTest::TearDown();
    }
    // An 8 x 6 picture: black where the pattern has "#", white elsewhere.
    QString picture(const QString& name, const char* const rows[6]) {
        QImage image(8, 6, QImage::Format_RGB32);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x)
                image.setPixel(x, y, rows[y][x] == '#' ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        const QString file = path(name);
        EXPECT_TRUE(image.save(file, "BMP"));
        return file;
    }
    EditTextInsertImageFrm& openDialog(const QString& file) {
        ui_->expect(UiAnswer::openFile(file));
        MostrarEditTextInsertImageFrm();
        return *EditTextInsertImageFrm::loaded();
    }
    bool editorLocked() const {
        MDIFrm& main = MDIFrm::instance();
        return !main.Toolbar2->isEnabled() && !main.Toolbar3->isEnabled() &&
               !editor->MnuEditar->menuAction()->isEnabled() && !editor->MnuPopUp->isEnabled();
    }
    EditTextFrm* editor = nullptr;
};

const char* const kPattern[6] = {"#.......", ".#......", "..#.....",
                                 "...#...#", "####..##", "........"};
// Bit 0 of each digit is the leftmost pixel of its cell.
const QByteArray kPatternCells = "\x9E"
                                 "1248F0"
                                 "\x9E"
                                 "0008C0";

} // namespace

TEST_F(InsertImageDialogTest, OpensScalesAndInsertsTheCellsAtTheCaret) {
    EditTextInsertImageFrm& d = openDialog(picture("pic.bmp", kPattern));
    EXPECT_EQ(d.Caption(), "Insert image - pic.bmp");
    EXPECT_EQ(gDfDirIPC, dir_.path() + "/");
    EXPECT_TRUE(editorLocked());

    d.Text2->setText("8"); // taken by the up-down, which rebuilds the work picture
    d.Text3->setText("6");
    EXPECT_EQ(d.UpDown1->Value(), 8);
    EXPECT_EQ(gPicWidth, 8);
    EXPECT_EQ(gPicHeight, 6);
    EXPECT_EQ(d.Picture1->width(), 16); // 2 x 2 screen pixels per calculator pixel

    d.Command2_Click();
    EXPECT_EQ(editor->Text1->Text(), "[" + kPatternCells + "]");
    EXPECT_EQ(editor->Text1->SelStart(), 1 + 14);
    // The dialog stays for another insert.
    ASSERT_TRUE(EditTextInsertImageFrm::isLoaded());

    // Preview draws the cells back.
    d.Command1_Click();
    EXPECT_TRUE(d.Frame3->isVisibleTo(&d));
    EXPECT_EQ(d.Text1, kPatternCells);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(QColor(d.Picture5->image().pixel(2 * x, 2 * y)),
                      kPattern[y][x] == '#' ? QColor(Qt::black) : QColor(Qt::white))
                << x << "," << y;

    d.Command3_Click();
    EXPECT_FALSE(EditTextInsertImageFrm::isLoaded());
    EXPECT_FALSE(editorLocked());
    EXPECT_TRUE(editor->MnuFicheiro->menuAction()->isEnabled());
}

// A screen reader reads the size boxes and the four arrows by name; the
// dialog opens on the width, ready to retype; an arrow's press steps it.
TEST_F(InsertImageDialogTest, SizeBoxesAndArrowsAreNamedAndTheWidthHasTheFocus) {
    EditTextInsertImageFrm& d = openDialog(picture("pic.bmp", kPattern));
    QApplication::setActiveWindow(&d);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), d.Text2);
    EXPECT_EQ(d.Text2->selectedText(), d.Text2->text());

    auto name = [](QWidget* w) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        return a ? a->text(QAccessible::Name) : QString();
    };
    EXPECT_EQ(name(d.Text2), "Width");
    EXPECT_EQ(name(d.Text3), "Height");

    // The arrows as the accessibility tree shows them under each up-down.
    auto arrow = [](UpDown* upDown, const QString& wanted) -> QAccessibleInterface* {
        QAccessibleInterface* parent = QAccessible::queryAccessibleInterface(upDown);
        for (int i = 0; parent && i < parent->childCount(); ++i)
            if (QAccessibleInterface* c = parent->child(i);
                c && c->text(QAccessible::Name) == wanted)
                return c;
        return nullptr;
    };
    for (const char* n : {"Width up", "Width down"})
        EXPECT_TRUE(arrow(d.UpDown1, n)) << n;
    for (const char* n : {"Height up", "Height down"})
        EXPECT_TRUE(arrow(d.UpDown2, n)) << n;

    QAccessibleInterface* down = arrow(d.UpDown1, "Width down");
    ASSERT_TRUE(down && down->actionInterface());
    EXPECT_EQ(down->role(), QAccessible::Button);
    down->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(d.UpDown1->Value(), 131);
    EXPECT_EQ(d.Text2->text(), "131");
    arrow(d.UpDown2, "Height up")
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(d.Text3->text(), "66");
}

TEST_F(InsertImageDialogTest, DefaultSizeGivesElevenBandsOfThirtyThreeCells) {
    const char* const white[6] = {"........", "........", "........",
                                  "........", "........", "........"};
    EditTextInsertImageFrm& d = openDialog(picture("white.bmp", white));
    d.Command2_Click();
    const QByteArray text = editor->Text1->Text();
    EXPECT_EQ(text.size(), 2 + 2561);
    EXPECT_EQ(text.count("\r\n"), 10);
    EXPECT_EQ(text.count('\x9E'), 11 * 33);
    EXPECT_FALSE(text.endsWith("\r\n]")); // no line break after the last band
    EXPECT_EQ(gPicCellCols, 33);
    EXPECT_EQ(gPicCellRows, 11);
}

TEST_F(InsertImageDialogTest, SizeBoxesTakeOnlySizesThatCanBeBuilt) {
    EditTextInsertImageFrm& d = openDialog(picture("pic.bmp", kPattern));
    const struct {
        const char* typed;
        int upDown;
    } widths[] = {{"133", 132}, {"0", 132},   {"-5", 132},  {"word", 132},
                  {"", 132},    {"12.5", 12}, {"13.5", 14}, {" 40px", 40}};
    for (const auto& c : widths) {
        d.Text2->setText(c.typed);
        EXPECT_EQ(d.UpDown1->Value(), c.upDown) << c.typed;
    }
    EXPECT_EQ(d.Text2->text(), "40"); // an accepted value comes back whole

    // A size of 0 or less is refused with a message and never encoded.
    const QByteArray before = editor->Text1->Text();
    d.Text3->setText("0");
    EXPECT_EQ(d.UpDown2->Value(), 65);
    ui_->expect(UiAnswer::msgBox(vbOK, "Width and height must be"));
    d.Command2_Click();
    ui_->expect(UiAnswer::msgBox(vbOK, "Width and height must be"));
    d.Command1_Click();
    EXPECT_EQ(editor->Text1->Text(), before);

    // The up arrow reaches 1090, which typing cannot.
    d.Text3->setText("1089");
    d.UpDown2->stepUp();
    EXPECT_EQ(d.Text3->text(), "1090");
    EXPECT_EQ(d.Picture1->heightTwips(), 32700);
    EXPECT_TRUE(d.VScroll1->isVisibleTo(&d));
}

TEST_F(InsertImageDialogTest, UnreadablePictureIsReportedAndTheDialogStaysUsable) {
    EditTextInsertImageFrm& d = openDialog(picture("pic.bmp", kPattern));
    d.Text2->setText("8");
    d.Text3->setText("6");
    vorn::test::writeFile(path("bad.gif"), "GIF89a not really");
    ui_->expect(UiAnswer::openFile(path("bad.gif")));
    ui_->expect(UiAnswer::msgBox(vbOK, "Image format not recognized."));
    d.Command5_Click();
    EXPECT_EQ(d.Caption(), "Insert image - pic.bmp");
    d.Command2_Click();
    EXPECT_EQ(editor->Text1->Text(), "[" + kPatternCells + "]");

    // A cancelled open changes nothing either.
    ui_->expect(UiAnswer::cancelled(UiKind::OpenFile));
    d.Command5_Click();
    EXPECT_EQ(d.Caption(), "Insert image - pic.bmp");
}

TEST_F(InsertImageDialogTest, CancelledOpenAtLoadLeavesTheDesignState) {
    ui_->expect(UiAnswer::cancelled(UiKind::OpenFile));
    MostrarEditTextInsertImageFrm();
    ASSERT_TRUE(EditTextInsertImageFrm::isLoaded());
    EditTextInsertImageFrm& d = *EditTextInsertImageFrm::loaded();
    EXPECT_EQ(d.Caption(), "Insert BMP GIF JPG ...");
    EXPECT_TRUE(d.Picture2.isNull());
    EXPECT_TRUE(editorLocked());
}

// Close while the encoder runs: the encoding stops at its next step,
// nothing is inserted and the closed dialog is not touched again.
TEST_F(InsertImageDialogTest, ClosingWhileEncodingStopsAtOnce) {
    EditTextInsertImageFrm& d = openDialog(picture("pic.bmp", kPattern));
    long closedAt = 0;
    setDoEventsHook([&](long step) {
        if (step == 5 && EditTextInsertImageFrm::isLoaded()) {
            EditTextInsertImageFrm::loaded()->Command3_Click();
            closedAt = step;
        }
    });
    d.Command2_Click();
    EXPECT_EQ(closedAt, 5);
    EXPECT_EQ(doEventsCount(), 5); // no step after the close
    EXPECT_EQ(editor->Text1->Text(), "[]");
    EXPECT_FALSE(EditTextInsertImageFrm::isLoaded());
    EXPECT_FALSE(editorLocked());

    // Stop alone keeps the dialog; Insert then encodes from the start.
    setDoEventsHook(nullptr);
    EditTextInsertImageFrm& again = openDialog(picture("pic.bmp", kPattern));
    again.Text2->setText("8");
    again.Text3->setText("6");
    setDoEventsHook([&](long step) {
        if (step == 3) again.Command4_Click();
    });
    again.Command2_Click();
    EXPECT_EQ(editor->Text1->Text(), "[]");
    setDoEventsHook(nullptr);
    again.Command2_Click();
    EXPECT_EQ(editor->Text1->Text(), "[" + kPatternCells + "]");
}

TEST_F(InsertImageDialogTest, TimerClosesTheDialogWhenTheTextWindowIsGone) {
    EditTextInsertImageFrm& d = openDialog(picture("pic.bmp", kPattern));
    d.Timer1_Timer();
    ASSERT_TRUE(EditTextInsertImageFrm::isLoaded()); // the window is still there
    editor->Text1->setText(QByteArray());
    editor->unload();
    editor = nullptr;
    d.Timer1_Timer();
    EXPECT_FALSE(EditTextInsertImageFrm::isLoaded());
    MDIFrm& main = MDIFrm::instance();
    EXPECT_TRUE(main.Toolbar2->isEnabled());
    EXPECT_TRUE(main.Toolbar3->isEnabled());
}

// The pictures the open dialog offers load; a cursor is an icon file whose
// header says type 2, made here by patching that field of an icon Qt wrote.
TEST_F(InsertImageDialogTest, OpensEveryOfferedPictureKind) {
    EditTextInsertImageFrm& d = openDialog(picture("pic.bmp", kPattern));
    d.Text2->setText("8");
    d.Text3->setText("6");
    QImage image(QImage(path("pic.bmp")).convertToFormat(QImage::Format_ARGB32));
    ASSERT_TRUE(image.save(path("pic.ico"), "ICO"));
    ASSERT_TRUE(image.save(path("pic.jpg"), "JPEG"));
    QByteArray cursor = vorn::test::readFile(path("pic.ico"));
    ASSERT_GE(cursor.size(), 6);
    cursor[2] = 2;
    vorn::test::writeFile(path("pic.cur"), cursor);
    for (const char* name : {"pic.ico", "pic.cur", "pic.jpg"}) {
        ui_->expect(UiAnswer::openFile(path(name)));
        d.Command5_Click();
        EXPECT_EQ(d.Caption(), QStringLiteral("Insert image - ") + name);
    }
    // Lossless kinds keep the known pixels.
    for (const char* name : {"pic.ico", "pic.cur"}) {
        ui_->expect(UiAnswer::openFile(path(name)));
        d.Command5_Click();
        editor->Text1->setText("[]");
        editor->Text1->setSelStart(1);
        d.Command2_Click();
        EXPECT_EQ(editor->Text1->Text(), "[" + kPatternCells + "]") << name;
    }
}
