// The text edition's GROB and PELZO insert dialogs end to end: files made
// here from known pixels are opened, drawn and inserted at the caret.
#include "app/MDIFrm.h"
#include "common/handover.h"
#include "common/settings.h"
#include "images/EditTextInsertGrobFrm.h"
#include "images/EditTextInsertPelzoFrm.h"
#include "platform/picture_box.h"
#include "platform/seams.h"
#include "platform/text_box.h"
#include "platform/ui.h"
#include "text/EditTextFrm.h"
#include "text/edit_text_fixture.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QToolBar>
#include <optional>

using namespace vorn::platform;

namespace {

// The same single 0x9E byte in front of one cell's six digits.
QByteArray cell(const char* digits) {
    return QByteArray(1, '\x9E') + digits;
}

// Fixture whose editor holds "[sel]" with "sel" selected, so an insert replaces it and lands
// between the brackets. Both insert folder globals point at the test folder.
class InsertDialogsTest : public vorn::test::EditTextWindowTest {
protected:
    void SetUp() override {
        EditTextWindowTest::SetUp();
        gDfDirIGr = dir_.path() + "/";
        gDfDirIVn = dir_.path() + "/";
        editor = &EditTextFrm::showWindow();
        editor->Text1->setText("[sel]");
        editor->Text1->setSelStart(1);
        editor->Text1->setSelLength(3);
    }
    void TearDown() override {
        setDoEventsHook(nullptr);
        if (auto* d = EditTextInsertGrobFrm::loaded()) d->unload();
        if (auto* d = EditTextInsertPelzoFrm::loaded()) d->unload();
        EditTextWindowTest::TearDown();
    }
    QString file(const QString& name, const QByteArray& bytes) {
        vorn::test::writeFile(path(name), bytes);
        return path(name);
    }
    EditTextInsertGrobFrm& openGrob(const QString& f) {
        ui_->expect(UiAnswer::openFile(f));
        MostrarEditTextInsertGrobFrm();
        return *EditTextInsertGrobFrm::loaded();
    }
    EditTextInsertPelzoFrm& openPelzo(const QString& f) {
        ui_->expect(UiAnswer::openFile(f));
        MostrarEditTextInsertPelzoFrm();
        return *EditTextInsertPelzoFrm::loaded();
    }
    // True only while both toolbars, the Insert menu and the pop-up menu are all disabled, the
    // lock each insert dialog holds while open.
    bool editorLocked() const {
        MDIFrm& main = MDIFrm::instance();
        return !main.Toolbar2->isEnabled() && !main.Toolbar3->isEnabled() &&
               !editor->MnuInserir->menuAction()->isEnabled() && !editor->MnuPopUp->isEnabled();
    }
    EditTextFrm* editor = nullptr;
};

// The whole calculator screen: a 131 x 64 GROB whose first row starts with
// pixels 0 and 6 black.
QByteArray screenGrob() {
    // The header is 14 characters. In "14", the first digit covers pixels 0 to 3 and the second
    // covers pixels 4 to 7, each with the leftmost as its low bit, so 1 sets pixel 0 and 4 sets
    // pixel 6. Every other digit of the 34 per row is zero.
    QByteArray t = "  GROB 131 64 ";
    t += "14" + QByteArray(32, '0');
    for (int i = 1; i < 64; ++i)
        t += QByteArray(34, '0');
    return t + "\r\n";
}

} // namespace

TEST_F(InsertDialogsTest, GrobIsDrawnInPureBlackAndInsertedAsCells) {
    EditTextInsertGrobFrm& d = openGrob(file("screen.grb", screenGrob()));
    EXPECT_EQ(d.Caption(), "Insert GROB - screen.grb");
    EXPECT_EQ(d.Label1->text(), "( 131 x  64 ) ");
    EXPECT_EQ(gDfDirIGr, dir_.path() + "/");
    EXPECT_TRUE(editorLocked());
    // 30 twips per calculator pixel gives 132 * 30 = 3960 wide and 64 * 30 = 1920 tall, so there
    // is no scroll bar.
    EXPECT_EQ(d.Picture1->widthTwips(), 3960);
    EXPECT_EQ(d.Picture1->heightTwips(), 1920);
    EXPECT_FALSE(d.VScroll1->isVisibleTo(&d));
    // Each calculator pixel is 2 x 2 screen pixels: pixel 6 of row 0 covers (12, 0) to (13, 1),
    // and pixel 1 starts at (2, 0).
    EXPECT_EQ(d.Picture1->image().pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(d.Picture1->image().pixel(12, 1), qRgb(0, 0, 0));
    EXPECT_EQ(d.Picture1->image().pixel(2, 0), qRgb(255, 255, 255));

    d.Command2_Click();
    const QByteArray text = editor->Text1->Text();
    // The screen goes in as 11 bands of 33 cells, with CR LF only between bands. The first two
    // cells carry pixel 0 as 1 and pixel 6 as 4.
    EXPECT_EQ(text.count('\x9E'), 11 * 33);
    EXPECT_EQ(text.count("\r\n"), 10);
    EXPECT_TRUE(text.startsWith("[" + cell("100000") + cell("400000")));
    EXPECT_TRUE(text.endsWith("]"));
    // The dialog stays for another insert.
    ASSERT_TRUE(EditTextInsertGrobFrm::isLoaded());
    d.Command3_Click();
    EXPECT_FALSE(EditTextInsertGrobFrm::isLoaded());
    EXPECT_FALSE(editorLocked());
}

TEST_F(InsertDialogsTest, GrobHeaderProblemsAreSaidAndInsertDoesNothing) {
    // A width of 132 is reported but still inserted. The other header errors and an empty file
    // leave the selection in place.
    const struct {
        QByteArray bytes;
        const char* message; // nullptr: none
        bool inserts;
    } cases[] = {
        {"GROB 8 2 1F80", nullptr, true},
        {"GROB 132 1 " + QByteArray(34, 'F'), "The maximum allowable width is 131", true},
        {"grob 8 2 1F80", "not an ASCII GROB", false},
        {"GROB 8 2\r\n1F80", "not an ASCII GROB", false},
        {"GROB 8 5000 FF", "too tall", false},
        {"", nullptr, false},
    };
    for (const auto& c : cases) {
        const QString f = file("pic.grb", c.bytes);
        ui_->expect(UiAnswer::openFile(f));
        if (c.message) ui_->expect(UiAnswer::msgBox(vbOK, c.message));
        MostrarEditTextInsertGrobFrm();
        EditTextInsertGrobFrm& d = *EditTextInsertGrobFrm::loaded();
        d.Command2_Click();
        // The text is unchanged from "[sel]" exactly when nothing was inserted.
        EXPECT_EQ(editor->Text1->Text() == "[sel]", !c.inserts) << c.bytes.constData();
        d.Command3_Click();
        // Text and selection are reset so each case starts like the first.
        editor->Text1->setText("[sel]");
        editor->Text1->setSelStart(1);
        editor->Text1->setSelLength(3);
    }
    // A cancelled open: the design state, and Insert keeps the selection.
    ui_->expect(UiAnswer::cancelled(UiKind::OpenFile));
    MostrarEditTextInsertGrobFrm();
    EditTextInsertGrobFrm& d = *EditTextInsertGrobFrm::loaded();
    // The caption and "Label1" are the design-time texts, left as they are when no file is read.
    EXPECT_EQ(d.Caption(), "Insert HP Grob");
    EXPECT_EQ(d.Label1->text(), "Label1");
    d.Command2_Click();
    EXPECT_EQ(editor->Text1->Text(), "[sel]");
}

TEST_F(InsertDialogsTest, TallGrobScrollsAndWidensTheDialog) {
    // 8 x 66 is two digits per row. 66 rows make 1980 twips, 30 over the view, so the bar's
    // maximum is 30, and moving to it lifts the picture 2 screen pixels.
    QByteArray t = "GROB 8 66 " + QByteArray(132, '0');
    EditTextInsertGrobFrm& d = openGrob(file("tall.grb", t));
    EXPECT_EQ(d.Picture1->heightTwips(), 1980);
    EXPECT_TRUE(d.VScroll1->isVisibleTo(&d));
    EXPECT_EQ(d.VScroll1->maximum(), 30);
    const int top = d.Picture1->y();
    d.VScroll1->setValue(30);
    EXPECT_EQ(d.Picture1->y(), top - 2);
}

// A larger user font grows the dialog, never the picture: a calculator pixel
// stays 2 x 2 screen pixels, scrolling moves it by whole screen pixels, and
// the text inserted is the same.
TEST_F(InsertDialogsTest, CalculatorPixelsKeepTheirScreenPixelsAtALargerFont) {
    QByteArray t = "GROB 8 66 ";
    for (int row = 0; row < 66; ++row)
        t += row % 3 ? "0F" : "A5";
    QString inserted[2];
    for (const int i : {0, 1}) {
        SCOPED_TRACE(i ? "at 11 pt" : "at the default font");
        // The font lives in an optional so it is set only in the second pass, and its lifetime
        // ends with that pass.
        std::optional<vorn::test::AppFont> font;
        if (i) font.emplace(QStringLiteral("DejaVu Sans"), 11);
        editor->Text1->setText("[sel]");
        editor->Text1->setSelStart(1);
        editor->Text1->setSelLength(3);
        EditTextInsertGrobFrm& d = openGrob(file("tall.grb", t));
        // 16 x 132 is 8 x 66 at 2 screen pixels each, whichever font is in force.
        EXPECT_EQ(d.Picture1->size(), QSize(16, 132));
        EXPECT_EQ(d.Picture1->heightTwips(), 1980);
        EXPECT_EQ(d.VScroll1->maximum(), 30);
        const int top = d.Picture1->y();
        d.VScroll1->setValue(30);
        EXPECT_EQ(d.Picture1->y(), top - 2);
        d.Command2_Click();
        inserted[i] = editor->Text1->Text();
        if (auto* g = EditTextInsertGrobFrm::loaded()) g->unload();
    }
    EXPECT_NE(inserted[0], "[sel]");
    EXPECT_EQ(inserted[0].toStdString(), inserted[1].toStdString());
}

// Close while Insert encodes: the encoding stops at its next step, nothing
// is inserted and the closed dialog is not touched again.
TEST_F(InsertDialogsTest, ClosingTheGrobDialogWhileEncodingStopsAtOnce) {
    EditTextInsertGrobFrm& d = openGrob(file("screen.grb", screenGrob()));
    // closedAt shows the hook closed the dialog at step 5, and the count shows no later step ran.
    long closedAt = 0;
    setDoEventsHook([&](long step) {
        if (step == 5 && EditTextInsertGrobFrm::isLoaded()) {
            EditTextInsertGrobFrm::loaded()->Command3_Click();
            closedAt = step;
        }
    });
    d.Command2_Click();
    EXPECT_EQ(closedAt, 5);
    EXPECT_EQ(doEventsCount(), 5);
    EXPECT_EQ(editor->Text1->Text(), "[sel]");
    EXPECT_FALSE(EditTextInsertGrobFrm::isLoaded());
    EXPECT_FALSE(editorLocked());
}

TEST_F(InsertDialogsTest, PelzoTextIsInsertedAsItStands) {
    // Two bands: two cells, then one. The preview is 2 cells * 4 * 30 = 240 twips wide and 2 bands
    // * 6 * 30 = 360 tall.
    const QByteArray cells = cell("1248F0") + cell("0008C0") + "\r\n" + cell("F00000");
    EditTextInsertPelzoFrm& d = openPelzo(file("pic.vni", cells + "\r\n"));
    EXPECT_EQ(d.Caption(), "Insert VORN image - pic.vni");
    EXPECT_EQ(gDfDirIVn, dir_.path() + "/");
    EXPECT_TRUE(editorLocked());
    EXPECT_EQ(d.Picture1->widthTwips(), 2 * 120);
    EXPECT_EQ(d.Picture1->heightTwips(), 2 * 180);
    EXPECT_EQ(d.Picture1->image().pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(d.Picture1->image().pixel(2, 0), qRgb(255, 255, 255));
    EXPECT_EQ(d.Picture1->image().pixel(0, 13), qRgb(0, 0, 0)); // second band, top row

    d.Command2_Click();
    // The file's closing CR LF is not inserted, and the text before it goes in unchanged.
    EXPECT_EQ(editor->Text1->Text(), "[" + cells + "]");
    d.Command2_Click(); // twice: the picture twice
    EXPECT_EQ(editor->Text1->Text(), "[" + cells + cells + "]");

    // Word wrap off: the text goes into Text2.
    d.Command3_Click();
    EXPECT_FALSE(editorLocked());
}

TEST_F(InsertDialogsTest, PelzoNothingReadKeepsTheSelection) {
    // An empty file reads nothing and keeps the bare caption. A lone CR LF names the file but
    // still inserts nothing.
    for (const QByteArray& bytes : {QByteArray(), QByteArray("\r\n")}) {
        EditTextInsertPelzoFrm& d = openPelzo(file("empty.vni", bytes));
        EXPECT_EQ(d.Caption(),
                  bytes.isEmpty() ? "Insert VORN image" : "Insert VORN image - empty.vni");
        d.Command2_Click();
        EXPECT_EQ(editor->Text1->Text(), "[sel]");
        d.Command3_Click();
    }
    ui_->expect(UiAnswer::cancelled(UiKind::OpenFile));
    MostrarEditTextInsertPelzoFrm();
    EditTextInsertPelzoFrm::loaded()->Command2_Click();
    EXPECT_EQ(editor->Text1->Text(), "[sel]");
}

TEST_F(InsertDialogsTest, PelzoScrollBarAndTooLargePictures) {
    QByteArray bands;
    // Eleven one-cell bands are 66 pixels, 1980 twips, so the bar shows and the dialog is 4800
    // twips wide: 320 screen pixels at 15 twips each.
    for (int i = 0; i < 11; ++i)
        bands += (i ? "\r\n" : "") + cell("000000");
    EditTextInsertPelzoFrm& d = openPelzo(file("tall.vni", bands));
    EXPECT_EQ(d.Picture1->heightTwips(), 1980);
    EXPECT_TRUE(d.VScroll1->isVisibleTo(&d));
    EXPECT_EQ(d.width(), 4800 / 15);
    d.Command3_Click();

    // Ten bands: no bar, no widening.
    EditTextInsertPelzoFrm& ten = openPelzo(file("ten.vni", bands.left(bands.lastIndexOf("\r\n"))));
    EXPECT_EQ(ten.Picture1->heightTwips(), 1800);
    EXPECT_FALSE(ten.VScroll1->isVisibleTo(&ten));
    EXPECT_EQ(ten.width(), 4560 / 15);
    ten.Command3_Click();

    // Too wide to show: no preview, but Insert works.
    QByteArray wide;
    // 274 cells in one band: the preview keeps its 3960 twips, and Insert still puts in every
    // cell.
    for (int i = 0; i < 274; ++i)
        wide += cell("000000");
    EditTextInsertPelzoFrm& big = openPelzo(file("wide.vni", wide));
    EXPECT_EQ(big.Picture1->widthTwips(), 3960);
    big.Command2_Click();
    EXPECT_EQ(editor->Text1->Text(), "[" + wide + "]");
}

TEST_F(InsertDialogsTest, PelzoWithWordWrapOffGoesToText2) {
    // gTxtWWrap 2 selects Text2. With the caret after "<", the cell lands before ">".
    gTxtWWrap = 2;
    editor->Text2->setText("<>");
    editor->Text2->setSelStart(1);
    EditTextInsertPelzoFrm& d = openPelzo(file("pic.vni", cell("F00000")));
    d.Command2_Click();
    EXPECT_EQ(editor->Text2->Text(), "<" + cell("F00000") + ">");
}

// The text window closing while the viewer draws: the drawing stops and the
// closed dialog is not touched.
TEST_F(InsertDialogsTest, PelzoDialogClosedWhileDrawing) {
    QByteArray cells;
    for (int i = 0; i < 20; ++i)
        cells += cell("FFFFFF");
    // The hook is set before the dialog opens, since the drawing runs inside
    // MostrarEditTextInsertPelzoFrm itself.
    setDoEventsHook([&](long step) {
        if (step == 10 && EditTextInsertPelzoFrm::isLoaded())
            EditTextInsertPelzoFrm::loaded()->Command3_Click();
    });
    ui_->expect(UiAnswer::openFile(file("pic.vni", cells)));
    MostrarEditTextInsertPelzoFrm();
    EXPECT_EQ(doEventsCount(), 10);
    EXPECT_FALSE(EditTextInsertPelzoFrm::isLoaded());
    EXPECT_FALSE(editorLocked());
}

TEST_F(InsertDialogsTest, TimerClosesBothDialogsWhenTheTextWindowIsGone) {
    EditTextInsertGrobFrm& g = openGrob(file("a.grb", "GROB 8 1 FF"));
    // Timer1 leaves the GROB dialog open while the editor is visible and unloads it once the
    // editor is hidden.
    g.Timer1_Timer();
    ASSERT_TRUE(EditTextInsertGrobFrm::isLoaded());
    editor->hide();
    g.Timer1_Timer();
    EXPECT_FALSE(EditTextInsertGrobFrm::isLoaded());
    editor->show();
    EditTextInsertPelzoFrm& p = openPelzo(file("a.vni", cell("F00000")));
    // The PELZO dialog closes when the editor is unloaded, and Toolbar3 is enabled again. editor
    // is nulled so nothing later uses the unloaded window.
    editor->Text1->setText(QByteArray());
    editor->unload();
    editor = nullptr;
    p.Timer1_Timer();
    EXPECT_FALSE(EditTextInsertPelzoFrm::isLoaded());
    EXPECT_TRUE(MDIFrm::instance().Toolbar3->isEnabled());
}
