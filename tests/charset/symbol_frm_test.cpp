#include "charset/SymbolFrm.h"
#include "common/handover.h"
#include "common/symbol_model.h"
#include "core/base/limits.h"
#include "palettes.h"
#include "platform/picture_box.h"
#include "platform/readable_colour.h"
#include "platform/text_box.h"
#include "platform/ui.h"
#include "platform/vb_color.h"
#include "symbol_window_fixture.h"
#include "text/edit_text_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using vorn::platform::UiAnswer;
using vorn::platform::UiKind;
using vorn::platform::vbOK;

namespace {

const QByteArray kMark(1, char(158));

QByteArray listFile(std::initializer_list<std::pair<const char*, const char*>> symbols) {
    QByteArray out = ' ' + QByteArray::number(int(symbols.size())) + " \r\n";
    for (const auto& [title, digits] : symbols)
        out += QByteArray(title) + "\r\n" + kMark + digits + "\r\n";
    return out;
}

class SymbolFrmTest : public vorn::test::SymbolWindowTest {
protected:
    SymbolFrm& open(const QByteArray& file) {
        vorn::test::writeFile(gDefltSmb, file);
        return SymbolFrm::instance();
    }
    static QStringList titles(const SymbolFrm& w) {
        QStringList out;
        for (int i = 0; i < w.List1->count(); ++i)
            out << w.List1->item(i)->text();
        return out;
    }
};

TEST_F(SymbolFrmTest, LoadShowsTheCurrentFileAndItsFirstSymbol) {
    SymbolFrm& w = open(listFile({{"Box", "F9999F"}, {"Arrow", "248F42"}}));
    EXPECT_EQ(titles(w), QStringList({"Box", "Arrow"}));
    EXPECT_EQ(w.List1->currentRow(), 0);
    EXPECT_EQ(w.Text1->Text(), kMark + "F9999F");
    EXPECT_EQ(w.Picture29->Point(1, 1), vorn::platform::vbColorValue(w.Picture29->ForeColor()));
    EXPECT_EQ(w.Label1->text(), "Default");
    EXPECT_EQ(w.Label2->text(), "Number of symbols:2");
    EXPECT_EQ(w.Text2->text(), "Symbol3");
    EXPECT_EQ(w.SSTab1->currentIndex(), 0);
}

TEST_F(SymbolFrmTest, AMissingDefaultFileIsCreatedEmpty) {
    SymbolFrm& w = SymbolFrm::instance();
    EXPECT_EQ(vorn::test::readFile(gDefltSmb), " 0 \r\n");
    EXPECT_EQ(w.List1->count(), 0);
    EXPECT_EQ(w.Label2->text(), "Number of symbols:0");
    EXPECT_EQ(w.Text2->text(), "Symbol1");
}

TEST_F(SymbolFrmTest, AListThatDoesNotReadIsSaidAndNeverWrittenOverByOk) {
    struct Case {
        const char* name;
        QByteArray file;
        const char* why;
    } cases[] = {
        {"ends early", " 3 \r\nA\r\n" + kMark + "100000\r\nB\r\n" + kMark + "200000\r\n",
         "ends after 2 of its 3 symbols"},
        {"random bytes", QByteArray("\x8f\x01\xfe#!\r\n\x00z", 9), "first line"},
        {"negative count", " -5 \r\n", "first line"},
        {"huge count", " 99999999999999999999 \r\n", "first line"},
        {"long title", " 1 \r\n" + QByteArray(vorn::kMaxSymbolTitleBytes + 1, 'T') + "\r\nc\r\n",
         "title of symbol 1 is longer"},
        {"long code", " 1 \r\nt\r\n" + QByteArray(vorn::kMaxSymbolCodeBytes + 1, '1') + "\r\n",
         "code of symbol 1 is longer"},
        {"too large", QByteArray(vorn::kMaxSymbolFileBytes + 1, ' '), "larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vorn::test::writeFile(gDefltSmb, c.file);
        ui_->expect(UiAnswer::msgBox(vbOK, c.why));
        SymbolFrm& w = SymbolFrm::instance();
        EXPECT_EQ(w.List1->count(), 0);
        EXPECT_EQ(gSymbolCount, 0);
        EXPECT_EQ(w.Label1->text(), ""); // the list is not that file's
        w.Command18_Click();             // OK on the empty list: closes, writes nothing
        EXPECT_FALSE(SymbolFrm::isLoaded());
        EXPECT_TRUE(vorn::test::readFile(gDefltSmb) == c.file);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(SymbolFrmTest, SymbolsAddedToAnUnreadListAreSavedWhereTheUserChooses) {
    const QByteArray broken = " 2 \r\nA\r\n";
    ui_->expect(UiAnswer::msgBox(vbOK, "could not be read.\r\nIt ends after 0 of its 2 symbols."));
    SymbolFrm& w = open(broken);
    w.Command11_Click();
    w.Command1_Click();
    // OK asks where to save; a cancel keeps the window and the file.
    ui_->expect(UiAnswer::cancelled(UiKind::SaveFile));
    w.Command18_Click();
    EXPECT_TRUE(SymbolFrm::isLoaded());
    EXPECT_EQ(vorn::test::readFile(gDefltSmb), broken);
    // Saving over the broken file is the user's explicit choice.
    ui_->expect(UiAnswer::saveFile(gDefltSmb));
    w.Command18_Click();
    EXPECT_FALSE(SymbolFrm::isLoaded());
    EXPECT_EQ(vorn::test::readFile(gDefltSmb), " 1 \r\nSymbol1\r\n" + kMark + "000000\r\n");
}

TEST_F(SymbolFrmTest, OpenAndImportSayWhyAListDoesNotReadAndChangeNothing) {
    SymbolFrm& w = open(listFile({{"A", "100000"}}));
    vorn::test::writeFile(path("bad.vns"), " 2 \r\nX\r\n");
    ui_->expect(UiAnswer::openFile(path("bad.vns")))
        .expect(UiAnswer::msgBox(vbOK, "ends after 0 of its 2 symbols"));
    w.Command12_Click();
    ui_->expect(UiAnswer::openFile(path("bad.vns")))
        .expect(UiAnswer::msgBox(vbOK, "ends after 0 of its 2 symbols"));
    w.Command17_Click();
    EXPECT_EQ(titles(w), QStringList({"A"}));
    EXPECT_EQ(gDefltSmb, path("Default.vns"));
    EXPECT_EQ(w.Label1->text(), "Default");
}

TEST_F(SymbolFrmTest, ATitleTheFileCannotHoldIsRefusedWhereItIsTyped) {
    SymbolFrm& w = open(listFile({{"A", "100000"}}));
    EXPECT_EQ(w.Text2->maxLength(), vorn::kMaxSymbolTitleBytes);
    w.selectListItem(0);
    w.Command8_Click();
    for (const char* bad : {"\"quoted\"", "a, \"b\""}) {
        w.Text2->setText(bad);
        for (void (SymbolFrm::*command)() :
             {&SymbolFrm::Command1_Click, &SymbolFrm::Command2_Click}) {
            ui_->expect(UiAnswer::msgBox(vbOK, "cannot begin with a double quote"));
            (w.*command)();
        }
    }
    EXPECT_EQ(gSymbolCount, 1);
    EXPECT_EQ(gSymbolTitles[1], "A");
    // A comma and blanks at the ends are kept: the file quotes them.
    w.Text2->setText(" a,b ");
    w.Command2_Click();
    EXPECT_EQ(titles(w), QStringList({" a,b "}));
    w.Command18_Click();
    EXPECT_EQ(vorn::test::readFile(gDefltSmb), " 1 \r\n\" a,b \"\r\n" + kMark + "100000\r\n");
}

// A list stored and opened again is the same list: OK without an edit gives
// back the very bytes of a file the window wrote, quoted titles included.
TEST_F(SymbolFrmTest, OkWithoutAnEditKeepsTheFileByteForByte) {
    const QByteArray file =
        " 4 \r\n\"Arrow, right\"\r\n" + kMark + "248F42\r\n\"two\r\nlines\"\r\n" + kMark +
        "F9999F\r\n\" padded \"\r\n" + kMark + "000000\r\nsay \"hi\"\r\n" + kMark + "100000\r\n";
    open(file);
    for (int round = 0; round < 2; ++round) {
        SymbolFrm& w = SymbolFrm::instance();
        ASSERT_EQ(w.List1->count(), 4);
        EXPECT_EQ(w.List1->item(0)->text(), "Arrow, right");
        EXPECT_EQ(gSymbolTitles[2], "two\r\nlines");
        EXPECT_EQ(gSymbolCodes[4], kMark + "100000");
        w.Command18_Click();
        EXPECT_FALSE(SymbolFrm::isLoaded());
        EXPECT_TRUE(vorn::test::readFile(gDefltSmb) == file) << round;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A list that reads but whose stored form would pass the reader's limit: the
// user hears it when the list opens, and OK refuses it, keeping the window
// and the file.
TEST_F(SymbolFrmTest, AListThatCannotBeStoredBackIsSaidAndTheFileKept) {
    // Commas between title and code read as two fields; written on lines of
    // their own, every symbol takes one byte more, past the limit.
    const QByteArray symbol =
        QByteArray(vorn::kMaxSymbolTitleBytes, 'T') + "," + QByteArray(254, 'C') + "\n";
    QByteArray file = " 32767 \n";
    for (int k = 0; k < vorn::kMaxSymbols; ++k)
        file += symbol;
    ASSERT_LE(file.size(), vorn::kMaxSymbolFileBytes);
    ui_->expect(UiAnswer::msgBox(vbOK, "The symbol list \"" + gDefltSmb +
                                           "\" cannot be stored again as it is: it would be "
                                           "larger than 16777216 bytes.\r\nIt is open, but "
                                           "OK and Save as do not store it until it is "
                                           "changed."));
    SymbolFrm& w = open(file);
    EXPECT_EQ(w.List1->count(), vorn::kMaxSymbols);
    ui_->expect(UiAnswer::msgBox(vbOK, "The file \"" + gDefltSmb +
                                           "\" could not be written.\r\nIt would be larger than "
                                           "16777216 bytes.\r\nThe file is kept as it is."));
    w.Command18_Click();
    EXPECT_TRUE(SymbolFrm::isLoaded());
    EXPECT_TRUE(vorn::test::readFile(gDefltSmb) == file);
    // Save as refuses it the same way, and writes no file.
    ui_->expect(UiAnswer::saveFile(path("copy.vns")))
        .expect(UiAnswer::msgBox(vbOK, "It would be larger than 16777216 bytes."));
    w.Command13_Click();
    EXPECT_EQ(gSaveAsCancelled, 1);
    EXPECT_FALSE(QFileInfo::exists(path("copy.vns")));
    EXPECT_EQ(gDefltSmb, path("Default.vns"));
    // Open says it as the load does.
    ui_->expect(UiAnswer::openFile(gDefltSmb))
        .expect(UiAnswer::msgBox(vbOK, "cannot be stored again as it is"));
    w.Command12_Click();
    EXPECT_EQ(w.List1->count(), vorn::kMaxSymbols);
}

TEST_F(SymbolFrmTest, DrawingGridSetsTheCode) {
    SymbolFrm& w = open(listFile({}));
    w.Command5_Click();
    EXPECT_EQ(w.Text3->Text(), kMark + "000000");
    struct Click {
        int cell;
        const char* digits;
    } clicks[] = {{1, "100000"}, {24, "000008"}, {6, "020000"}};
    for (const Click& c : clicks) {
        w.Command5_Click();
        w.Picture_MouseUp(c.cell);
        EXPECT_EQ(w.Text3->Text(), kMark + c.digits) << c.cell;
        EXPECT_EQ(w.Picture[c.cell - 1]->BackColor(), 0);
        w.Picture_MouseUp(c.cell); // a second click undoes it
        EXPECT_EQ(w.Text3->Text(), kMark + "000000");
        EXPECT_EQ(w.Picture[c.cell - 1]->BackColor(), vorn::platform::kVbWindowBackground);
    }
    w.Command6_Click();
    EXPECT_EQ(w.Text3->Text(), kMark + "FFFFFF");
    w.Command7_Click();
    EXPECT_EQ(w.Text3->Text(), kMark + "000000");
    for (SymbolCell* cell : w.Picture)
        EXPECT_EQ(cell->BackColor(), vorn::platform::kVbWindowBackground);
    // Any colour but the window's counts as set.
    w.Picture[2]->setBackColor(vorn::platform::rgb(1, 2, 3));
    w.Picture_MouseUp(3);
    EXPECT_EQ(w.Picture[2]->BackColor(), vorn::platform::kVbWindowBackground);
}

TEST_F(SymbolFrmTest, EditDrawsTheCodeAndReplaceStoresTheDrawing) {
    SymbolFrm& w = open(listFile({{"A", "100000"}, {"B", "200000"}, {"C", "1248F0"}}));
    w.selectListItem(2);
    w.Command8_Click();
    EXPECT_EQ(w.SSTab1->currentIndex(), 1);
    EXPECT_EQ(w.Text2->text(), "C");
    EXPECT_EQ(w.Text3->Text(), kMark + "1248F0");
    for (int n : {1, 6, 11, 16, 17, 18, 19, 20})
        EXPECT_EQ(w.Picture[n - 1]->BackColor(), 0) << n;
    w.Picture_MouseUp(24);
    w.Text2->setText("C2");
    w.Command2_Click();
    EXPECT_EQ(w.SSTab1->currentIndex(), 0);
    EXPECT_EQ(w.List1->currentRow(), 2);
    EXPECT_EQ(gSymbolTitles[3], "C2");
    EXPECT_EQ(gSymbolCodes[3], kMark + "1248F8");
}

TEST_F(SymbolFrmTest, ListCommandsKeepTitlesAndCodesTogether) {
    SymbolFrm& w = open(listFile(
        {{"A", "100000"}, {"B", "200000"}, {"C", "300000"}, {"D", "400000"}, {"E", "500000"}}));
    w.selectListItem(4);
    w.Command9_Click(); // the last: the new last is selected
    EXPECT_EQ(titles(w), QStringList({"A", "B", "C", "D"}));
    EXPECT_EQ(w.List1->currentRow(), 3);
    w.selectListItem(1);
    w.Command9_Click();
    EXPECT_EQ(titles(w), QStringList({"A", "C", "D"}));
    EXPECT_EQ(w.List1->currentRow(), 1);
    EXPECT_EQ(w.Text1->Text(), kMark + "300000");

    w.Command16_Click(); // double C
    EXPECT_EQ(titles(w), QStringList({"A", "C", "C", "D"}));
    EXPECT_EQ(w.List1->currentRow(), 1);
    w.Command10_Click(); // move up
    EXPECT_EQ(titles(w), QStringList({"C", "A", "C", "D"}));
    EXPECT_EQ(w.List1->currentRow(), 0);
    w.Command10_Click(); // the first stays
    EXPECT_EQ(w.List1->currentRow(), 0);
    w.selectListItem(3);
    w.Command15_Click(); // the last stays
    EXPECT_EQ(titles(w), QStringList({"C", "A", "C", "D"}));
    w.selectListItem(1);
    w.Command15_Click();
    EXPECT_EQ(titles(w), QStringList({"C", "C", "A", "D"}));
    EXPECT_EQ(w.List1->currentRow(), 2);
    EXPECT_EQ(gSymbolCodes[3], kMark + "100000");

    w.Command11_Click();
    EXPECT_EQ(w.Text2->text(), "Symbol5");
    w.Command1_Click();
    w.Command1_Click();
    EXPECT_EQ(w.List1->count(), 6);
    EXPECT_EQ(gSymbolCount, 6);
    EXPECT_EQ(gSymbolCodes[6], kMark + "000000");
    EXPECT_EQ(w.Label2->text(), "Number of symbols:6");

    ASSERT_EQ(gSymbolCount, 6);
    w.Command18_Click(); // OK stores and closes
    EXPECT_FALSE(SymbolFrm::isLoaded());
    EXPECT_EQ(vorn::test::readFile(gDefltSmb), " 6 \r\nC\r\n" + kMark + "300000\r\nC\r\n" + kMark +
                                                   "300000\r\nA\r\n" + kMark + "100000\r\nD\r\n" +
                                                   kMark + "400000\r\nSymbol5\r\n" + kMark +
                                                   "000000\r\nSymbol5\r\n" + kMark + "000000\r\n");
}

TEST_F(SymbolFrmTest, InsertPutsTheCodeIntoBothEditBoxes) {
    EditTextFrm& doc = EditTextFrm::showWindow();
    doc.Text1->setText("ab");
    doc.Text2->setText("xy");
    doc.Text1->setSelStart(1);
    doc.Text2->setSelStart(2);
    vorn::test::writeFile(gDefltSmb, listFile({{"A", "F00000"}}));
    MostrarSymbolFrm(0);
    SymbolFrm& w = SymbolFrm::instance();
    ASSERT_TRUE(w.isVisible());
    w.Command4_Click(); // list tab: the selected symbol
    EXPECT_EQ(doc.Text1->Text(), "a" + kMark + "F00000b");
    EXPECT_EQ(doc.Text2->Text(), "xy" + kMark + "F00000");
    w.SSTab1->setCurrentIndex(1);
    w.Command6_Click();
    w.Command4_Click(); // editor tab: the drawing
    EXPECT_TRUE(doc.Text1->Text().endsWith(kMark + "FFFFFFb"));
    // The text window's exit closes the symbol window.
    doc.OperaçõesDeSaída();
    EXPECT_FALSE(SymbolFrm::isLoaded());
}

TEST_F(SymbolFrmTest, FileCommands) {
    SymbolFrm& w = open(listFile({{"A", "100000"}}));
    const QString other = path("other.vns");
    vorn::test::writeFile(other, listFile({{"X", "F00000"}, {"Y", "0F0000"}}));

    // Import appends, says how many, and keeps the current file.
    ui_->expect(UiAnswer::openFile(other))
        .expect(UiAnswer::msgBox(vbOK, "Added 2 symbols to the list"));
    w.Command17_Click();
    EXPECT_EQ(titles(w), QStringList({"A", "X", "Y"}));
    EXPECT_EQ(gDefltSmb, path("Default.vns"));
    // Save as without an extension writes that very name.
    ui_->expect(UiAnswer::saveFile(path("mine")));
    w.Command13_Click();
    EXPECT_EQ(gSaveAsCancelled, 0);
    EXPECT_EQ(gDefltSmb, path("mine"));
    EXPECT_TRUE(vorn::test::readFile(path("mine")).startsWith(" 3 \r\nA\r\n"));
    ui_->expect(UiAnswer::cancelled(UiKind::SaveFile));
    w.Command13_Click();
    EXPECT_EQ(gSaveAsCancelled, 1);
    EXPECT_EQ(gDefltSmb, path("mine"));

    // Open replaces the list; a cancelled open changes nothing.
    ui_->expect(UiAnswer::openFile(other));
    w.Command12_Click();
    EXPECT_EQ(titles(w), QStringList({"X", "Y"}));
    EXPECT_EQ(w.Label1->text(), "other");
    ui_->expect(UiAnswer::cancelled(UiKind::OpenFile));
    w.Command12_Click();
    EXPECT_EQ(gDefltSmb, other);

    // Clean then OK stores the empty list.
    w.Command14_Click();
    EXPECT_EQ(w.Label2->text(), "Number of symbols:0");
    w.Command18_Click();
    EXPECT_EQ(vorn::test::readFile(other), " 0 \r\n");
}

TEST_F(SymbolFrmTest, AFailedStoreKeepsTheWindowAndTheOldFile) {
    SymbolFrm& w = open(listFile({{"A", "100000"}}));
    gDefltSmb = path("no folder/list.vns");
    ui_->expect(UiAnswer::msgBox(vbOK, "The file \"" + gDefltSmb + "\" could not be written.\r\n"));
    w.Command18_Click();
    EXPECT_TRUE(SymbolFrm::isLoaded());
}

TEST_F(SymbolFrmTest, ButtonsSitInsideTheirFramesAndApartFromEachOther) {
    SymbolFrm& w = open(listFile({}));
    for (QGroupBox* frame : {w.Frame5, w.Frame6, w.Frame7})
        for (QPushButton* b : frame->findChildren<QPushButton*>()) {
            SCOPED_TRACE(b->toolTip().toStdString());
            EXPECT_TRUE(frame->contentsRect().contains(b->geometry()));
            EXPECT_GE(b->height(), b->fontMetrics().height());
        }
    const std::vector<std::vector<QPushButton*>> rows = {{w.Command5, w.Command7, w.Command6},
                                                         {w.Command11, w.Command1, w.Command2},
                                                         {w.Command12, w.Command13, w.Command17},
                                                         {w.Command10, w.Command15}};
    for (const auto& row : rows)
        for (size_t i = 1; i < row.size(); ++i)
            EXPECT_FALSE(row[i - 1]->geometry().intersects(row[i]->geometry()))
                << row[i]->toolTip().toStdString();
}

TEST(SymbolFileLabel, ShowsTheNameWithoutItsExtension) {
    EXPECT_EQ(SymbolFrm::fileLabel("/a/b/Default.vns"), "Default");
    EXPECT_EQ(SymbolFrm::fileLabel("plain.vns"), "plain");
    EXPECT_EQ(SymbolFrm::fileLabel("/a/mine"), "");
    EXPECT_EQ(SymbolFrm::fileLabel("/a/minefile"), "mine");
}

} // namespace

// The Menu key and Shift+F10 open the list's pop-up below the current
// symbol, as a right press opens it at the pointer.
TEST_F(SymbolFrmTest, MenuKeysOpenThePopUpBelowTheCurrentSymbol) {
    SymbolFrm& w = open(listFile({{"Box", "F9999F"}, {"Arrow", "248F42"}}));
    w.selectListItem(1);
    const QRect item = w.List1->visualRect(w.List1->currentIndex());
    const QPoint below = w.List1->viewport()->mapToGlobal(QPoint(item.left(), item.bottom() + 1));
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_Menu, Qt::NoModifier},
                                                              {Qt::Key_F10, Qt::ShiftModifier}};
    for (const auto& [key, mods] : keys) {
        QTest::keyClick(w.List1, key, mods);
        ASSERT_TRUE(w.MnuPopUpSymbol->isVisible()) << key;
        EXPECT_EQ(w.MnuPopUpSymbol->pos(), below) << key;
        EXPECT_EQ(w.List1->currentRow(), 1);
        w.MnuPopUpSymbol->hide();
    }
    // F10 alone is no pop-up key.
    QTest::keyClick(w.List1, Qt::Key_F10);
    EXPECT_FALSE(w.MnuPopUpSymbol->isVisible());
}

// Return and keypad Enter on a symbol insert it as a double click does, and
// leave the keyboard on the list; without a symbol they insert nothing.
TEST_F(SymbolFrmTest, ReturnAndEnterOnASymbolInsertIt) {
    EditTextFrm& doc = EditTextFrm::showWindow();
    doc.Text1->setText("ab");
    doc.Text2->setText("xy");
    doc.Text1->setSelStart(1);
    doc.Text2->setSelStart(2);
    vorn::test::writeFile(gDefltSmb, listFile({{"A", "F00000"}, {"B", "0F0000"}}));
    MostrarSymbolFrm(0);
    SymbolFrm& w = SymbolFrm::instance();
    w.selectListItem(1);
    w.List1->setFocus();
    QTest::keyClick(w.List1, Qt::Key_Return);
    EXPECT_EQ(doc.Text1->Text(), "a" + kMark + "0F0000b");
    EXPECT_EQ(doc.Text2->Text(), "xy" + kMark + "0F0000");
    QTest::keyClick(w.List1, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(doc.Text1->Text(), "a" + kMark + "0F0000" + kMark + "0F0000b");
    EXPECT_TRUE(SymbolFrm::isLoaded());
    EXPECT_EQ(w.focusWidget(), w.List1);
    EXPECT_EQ(w.List1->currentRow(), 1);

    const QByteArray before = doc.Text1->Text();
    w.selectListItem(-1);
    QTest::keyClick(w.List1, Qt::Key_Return);
    EXPECT_EQ(doc.Text1->Text(), before);
    EXPECT_TRUE(SymbolFrm::isLoaded());
}

// A screen reader hears each drawing cell by its place, whether it is set,
// and sets or clears it with the press action, as a click does.
TEST_F(SymbolFrmTest, DrawingCellsAreNamedCheckBoxesAReaderSets) {
    SymbolFrm& w = open(listFile({}));
    w.Command5_Click();
    for (int n = 1; n <= 24; ++n) {
        QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(w.Picture[n - 1]);
        ASSERT_NE(cell, nullptr) << n;
        EXPECT_EQ(cell->role(), QAccessible::CheckBox) << n;
        EXPECT_EQ(cell->text(QAccessible::Name),
                  QStringLiteral("Row %1, column %2").arg((n - 1) / 4 + 1).arg((n - 1) % 4 + 1))
            << n;
        EXPECT_TRUE(cell->state().checkable) << n;
        EXPECT_FALSE(cell->state().checked) << n;
    }
    QAccessibleInterface* sixth = QAccessible::queryAccessibleInterface(w.Picture[5]);
    ASSERT_NE(sixth->actionInterface(), nullptr);
    sixth->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(sixth->state().checked);
    EXPECT_EQ(w.Text3->Text(), kMark + "020000");
    sixth->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_FALSE(sixth->state().checked);
    EXPECT_EQ(w.Text3->Text(), kMark + "000000");
    w.Command6_Click();
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(w.Picture[23])->state().checked);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(w.Picture25)->text(QAccessible::Name),
              "Drawing area");
}

// The editor opens with the keyboard on a cell; the arrows go from cell to
// cell, stopping at the edges, Space sets or clears the one with the focus,
// and the grid is one stop for Tab.
TEST_F(SymbolFrmTest, ArrowsMoveAmongTheCellsAndSpaceSetsOne) {
    vorn::test::writeFile(gDefltSmb, listFile({}));
    MostrarSymbolFrm(1);
    SymbolFrm& w = SymbolFrm::instance();
    w.Command5_Click();
    ASSERT_EQ(w.focusWidget(), w.Picture[0]);
    struct Step {
        Qt::Key key;
        int cell; // where the focus is after the key
    } steps[] = {{Qt::Key_Left, 1},  {Qt::Key_Up, 1},    {Qt::Key_Right, 2},
                 {Qt::Key_Down, 6},  {Qt::Key_Right, 7}, {Qt::Key_Right, 8},
                 {Qt::Key_Right, 8}, {Qt::Key_Down, 12}, {Qt::Key_Left, 11}};
    for (const Step& s : steps) {
        QTest::keyClick(w.focusWidget(), s.key);
        EXPECT_EQ(w.focusWidget(), w.Picture[s.cell - 1]) << s.key;
    }
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(w.focusWidget(), Qt::Key_Down);
    EXPECT_EQ(w.focusWidget(), w.Picture[22]); // row 6, column 3
    QTest::keyClick(w.focusWidget(), Qt::Key_Space);
    EXPECT_EQ(w.Text3->Text(), kMark + "000004");
    EXPECT_TRUE(w.Picture[22]->isSet());
    QTest::keyClick(w.focusWidget(), Qt::Key_Space);
    EXPECT_FALSE(w.Picture[22]->isSet());

    // Only the current cell is a Tab stop; Clean gives the focus back to it.
    int stops = 0;
    for (SymbolCell* cell : w.Picture)
        stops += (cell->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(w.Picture[22]->focusPolicy(), Qt::StrongFocus);
    w.Command5->setFocus();
    w.Command5_Click();
    EXPECT_EQ(w.focusWidget(), w.Picture[22]);
}

// Set and clear cells stand apart as ink on paper; the cell with the focus
// wears a ring that stands out from the cell it lies on and from the grid's
// line beside it, and the other cells wear none: under every palette.
class SymbolCellsPaletteTest : public vorn::test::PerPalette<SymbolFrmTest> {};

TEST_P(SymbolCellsPaletteTest, CellsAndTheFocusedCellsRingStandOut) {
    using vorn::platform::contrastRatio;
    const std::string& colours = GetParam().name;
    vorn::test::writeFile(gDefltSmb, listFile({}));
    MostrarSymbolFrm(1);
    SymbolFrm& w = SymbolFrm::instance();
    w.Command5_Click(); // every cell clear
    w.Picture_MouseUp(2);
    // Not qWaitForWindowActive: it counts a window as active while the
    // main window, which owns it, has the keyboard.
    QCoreApplication::processEvents();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &w; }));
    auto pixels = [&](int n) { return w.Picture[n - 1]->grab().toImage(); };
    const QImage clear = pixels(1), set = pixels(2);
    const QPoint ring(2, clear.height() / 2), line(0, clear.height() / 2);
    const QColor paper = clear.pixelColor(clear.rect().center());
    const QColor ink = set.pixelColor(set.rect().center());
    EXPECT_GE(contrastRatio(paper, ink), 3.0) << colours;
    for (int n : {1, 2}) {
        const std::string what = colours + (n == 1 ? ", clear cell" : ", set cell");
        w.Picture[n - 1]->setFocus();
        ASSERT_TRUE(w.Picture[n - 1]->hasFocus()) << what;
        const QImage focused = pixels(n), other = pixels(3 - n);
        const QColor cell = focused.pixelColor(focused.rect().center());
        const QColor mark = focused.pixelColor(ring);
        EXPECT_GE(contrastRatio(mark, cell), 3.0) << what;
        EXPECT_GE(contrastRatio(mark, focused.pixelColor(line)), 3.0) << what;
        EXPECT_EQ(other.pixelColor(ring), other.pixelColor(other.rect().center())) << what;
    }
    w.unloadNow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

INSTANTIATE_TEST_SUITE_P(Palettes, SymbolCellsPaletteTest,
                         ::testing::ValuesIn(vorn::test::allPalettes()), vorn::test::PaletteName());
