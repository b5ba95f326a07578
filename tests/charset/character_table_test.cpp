// The character table: its cells and codes, its remembered font, and its
// place kept from one document window to the next.
#include "charset_fixture.h"

#include "charset/character_insertion.h"
#include "charset/quick_bar.h"
#include "platform/text_box.h"
#include "platform/twips.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QComboBox>
#include <QFontDatabase>
#include <QMouseEvent>
#include <QTableWidget>
#include <QTest>

using namespace vorn::platform;

namespace {

// The helpers turn a code into its grid cell. The grid starts at code 32 and has 14 columns, so
// code c sits at row (c-32)/14 and column (c-32)%14. For example, 65 gives row 2, column 5, and
// 255 gives 223/14 = 15 and 223%14 = 13.
class CharacterTableTest : public vorn::test::CharsetTest {
protected:
    // A font installed here other than the first of the list.
    static QString installedFont(const CaracterTableFrm& t) {
        // Takes the first named family found at an index above 0. A not-installed font falls back
        // to index 0, so index 0 could not be told apart from that fallback.
        for (const char* name : {"DejaVu Sans Mono", "DejaVu Serif", "DejaVu Sans"}) {
            const int at = t.Combo1->findText(name);
            if (at > 0) return name;
        }
        // Otherwise falls back to the list's second entry, and gives an empty string when the list
        // has fewer than two entries.
        return t.Combo1->count() > 1 ? t.Combo1->itemText(1) : QString();
    }
    // The grid's cell of a code, as a screen reader reaches it.
    static QAccessibleInterface* accessibleCell(const CaracterTableFrm& t, int code) {
        // Gives nullptr when the grid has no accessible interface or that interface is not a
        // table.
        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(t.Grid1);
        if (!grid || !grid->tableInterface()) return nullptr;
        return grid->tableInterface()->cellAt((code - 32) / 14, (code - 32) % 14);
    }
    static void putCurrent(CaracterTableFrm& t, int code) {
        // Sets the current cell without clicking it, so the next key press acts on that cell and
        // nothing is inserted yet.
        t.Grid1->setCurrentCell((code - 32) / 14, (code - 32) % 14);
    }
};

TEST_F(CharacterTableTest, CellsRunFrom32To255WithTheirCodesAsTooltips) {
    EditTextFrm::showWindow().VerTabeladecaracteres();
    CaracterTableFrm& t = CaracterTableFrm::instance();
    // 16 rows of 14 columns make 224 cells, exactly the codes 32 to 255.
    ASSERT_EQ(t.Grid1->rowCount(), 16);
    ASSERT_EQ(t.Grid1->columnCount(), 14);
    struct Case {
        int row, col;
        const char* tooltip;
    };
    // Each tooltip is Alt+ followed by row*14+col+32. For example, row 6, column 11 gives 84+11+32
    // = 127, and row 12, column 0 gives 200.
    for (const Case& c : {Case{0, 0, "Alt+32"}, Case{2, 5, "Alt+65"}, Case{6, 11, "Alt+127"},
                          Case{12, 0, "Alt+200"}, Case{15, 13, "Alt+255"}}) {
        // Calls the handler directly; the real mouse path is checked below.
        t.Grid1_MouseMove(c.row, c.col);
        EXPECT_EQ(t.Grid1->toolTip(), c.tooltip);
    }
    EXPECT_EQ(t.Grid1->item(0, 0)->text(), " ");
    // The mouse over a cell sets its tooltip.
    const QRect cell = t.Grid1->visualRect(t.Grid1->model()->index(1, 0));
    QTest::mouseMove(t.Grid1->viewport(), cell.center());
    // Row 1, column 0 is code 46. The move is sent straight to the viewport so the tooltip comes
    // from a real mouse event, not a direct handler call.
    QMouseEvent move(QEvent::MouseMove, QPointF(cell.center()),
                     QPointF(t.Grid1->viewport()->mapToGlobal(cell.center())), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(t.Grid1->viewport(), &move);
    EXPECT_EQ(t.Grid1->toolTip(), "Alt+46");
}

TEST_F(CharacterTableTest, TheRememberedFontIsChosenAndAFontNotInstalledGivesTheFirstOfTheList) {
    // A family missing from the list, so loading must fall back to item 0 and write that name back
    // into gChrTbFnt.
    gChrTbFnt = "No Such Font Here";
    CaracterTableFrm& t = CaracterTableFrm::instance();
    ASSERT_GT(t.Combo1->count(), 1);
    EXPECT_EQ(t.Combo1->currentIndex(), 0);
    EXPECT_EQ(gChrTbFnt, t.Combo1->itemText(0));
    EXPECT_EQ(gChrTbExi, 1);
    // The list is sorted, each family once.
    QStringList names;
    for (int i = 0; i < t.Combo1->count(); ++i)
        names << t.Combo1->itemText(i);
    // removeDuplicates returns how many entries it dropped, so 0 means each family appears once.
    EXPECT_EQ(names.removeDuplicates(), 0);
    for (const QString& name : names)
        EXPECT_FALSE(name.endsWith(']')) << name.toStdString(); // no foundry tags
    for (int i = 1; i < names.size(); ++i)
        EXPECT_LE(QString::compare(names[i - 1], names[i], Qt::CaseInsensitive), 0);
    const QString other = installedFont(t);
    // Unloads at once so the next instance() builds the window afresh and reads gChrTbFnt again.
    t.unloadNow();

    gChrTbFnt = other;
    CaracterTableFrm& again = CaracterTableFrm::instance();
    EXPECT_EQ(again.Combo1->currentText(), other);
    EXPECT_EQ(again.Grid1->font().family(), other);
    // The grid keeps 9.75 points whatever family is chosen.
    EXPECT_EQ(again.Grid1->font().pointSizeF(), 9.75);
    EXPECT_EQ(gChrTbFnt, other);
}

TEST_F(CharacterTableTest, AFontChoiceSizesTheWindowByItsRowsAndIsStored) {
    CaracterTableFrm& t = CaracterTableFrm::instance();
    const int width = t.Width();
    const QString other = installedFont(t);
    t.Combo1->setCurrentText(other);
    EXPECT_EQ(gChrTbFnt, other);
    const int rowTwips = pixelsToTwips(t.Grid1->rowHeight(1));
    // The height is 16 rows plus 850 twips, rounded through pixels as the window is. For example,
    // a 300-twip row gives 4800+850 = 5650 twips, then pixels, then twips again.
    EXPECT_EQ(t.Height(), pixelsToTwips(twipsToPixels(16 * rowTwips + 850)));
    EXPECT_EQ(t.Width(), width);
    // The picture behind the grid must keep the grid's size after a resize.
    EXPECT_EQ(t.Picture1->size(), t.Grid1->size());
    EXPECT_EQ(t.Grid1->font().pointSizeF(), 9.75);
}

TEST_F(CharacterTableTest, TheTableComesBackWhereAndAsItWasWhenTheLastDocumentClosed) {
    // The stored place, in twips, set before the table first opens.
    gChrTbPoX = 1500;
    gChrTbPoY = 1200;
    EditTextFrm::showWindow().MnuVerTabeladecaracteres->trigger();
    CaracterTableFrm* t = &CaracterTableFrm::instance();
    EXPECT_FALSE(t->isHidden());
    EXPECT_EQ(t->Left(), 1500);
    EXPECT_EQ(t->Top(), 1200);
    EXPECT_EQ(gChrTbExi, 1);
    const QString other = installedFont(*t);
    t->Combo1->setCurrentText(other);
    // Moving the window alone stores nothing. Reopening from the menu goes back to the stored
    // place, and only closing the document records the current one.
    t->setLeft(3000);
    t->setTop(2250);

    // View > Character table again goes back to the stored place.
    EditTextFrm::instance().VerTabeladecaracteres();
    EXPECT_EQ(t->Left(), 1500);
    EXPECT_EQ(t->Top(), 1200);
    t->setLeft(3000);
    t->setTop(2250);

    // Closing the document hides the table but keeps it marked open (gChrTbExi 1), and records
    // where it stood.
    closeDocument();
    EXPECT_TRUE(t->isHidden());
    EXPECT_EQ(gChrTbExi, 1);
    EXPECT_EQ(gChrTbPoX, 3000);
    EXPECT_EQ(gChrTbPoY, 2250);

    // Through the settings file, as at the end of a run.
    ASSERT_TRUE(SaveSettings());
    ResetDefaultSettings();
    LoadSettings();
    EXPECT_EQ(gChrTbExi, 1);
    EXPECT_EQ(gChrTbPoX, 3000);
    EXPECT_EQ(gChrTbFnt, other);

    // The same window, not filled again, at the same place with its font.
    EditGraphFrm::showWindow();
    // Compares pointers: the graph window reuses the loaded table rather than building a new one.
    EXPECT_EQ(CaracterTableFrm::loaded(), t);
    EXPECT_FALSE(t->isHidden());
    EXPECT_EQ(t->Left(), 3000);
    EXPECT_EQ(t->Top(), 2250);
    EXPECT_EQ(t->Combo1->currentText(), other);

    // Closed with its close box: the next document window does not reopen it.
    ASSERT_TRUE(t->close());
    closeDocument();
    EXPECT_EQ(gChrTbExi, 0);
    EditTextFrm::showWindow();
    EXPECT_TRUE(CaracterTableFrm::instance().isHidden());
}

TEST_F(CharacterTableTest, TheToolbarKeysOpenTheTableInBothEditions) {
    for (int toolbar : {2, 4}) {
        SCOPED_TRACE(toolbar);
        // Toolbar 2 belongs to the text window and toolbar 4 to the graph window.
        if (toolbar == 2)
            EditTextFrm::showWindow();
        else
            EditGraphFrm::showWindow();
        frame().toolbarButton(toolbar, "Tabela de caracteres")->trigger();
        EXPECT_FALSE(CaracterTableFrm::instance().isHidden());
        closeDocument();
        EXPECT_TRUE(CaracterTableFrm::instance().isHidden());
        // Clears the open flag so the next round starts with the table closed.
        gChrTbExi = 0;
    }
}

TEST_F(CharacterTableTest, ReturnEnterSpaceAndTheCellsActionInsertTheCellAsAClickDoes) {
    gTxtWWrap = 1;
    EditTextFrm& w = EditTextFrm::showWindow();
    // An empty text, so each insertion can be checked against the bytes collected in expected.
    w.Text1->setText("");
    w.VerTabeladecaracteres();
    CaracterTableFrm& t = CaracterTableFrm::instance();
    struct Case {
        int code;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    QByteArray expected;
    for (const Case& c :
         {Case{65, Qt::Key_Return, Qt::NoModifier}, Case{140, Qt::Key_Space, Qt::NoModifier},
          Case{128, Qt::Key_Enter, Qt::KeypadModifier}}) {
        SCOPED_TRACE(c.code);
        putCurrent(t, c.code);
        QTest::keyClick(t.Grid1, c.key, c.modifiers);
        // Each key appends one byte equal to the cell's code; for example, 140 appends char(140).
        expected += char(c.code);
        EXPECT_EQ(w.Text1->Text(), expected);
    }
    // The action of a cell, current or not, twice on the same cell: each
    // time the cell goes in and becomes the current one.
    for (int code : {140, 140, 65}) {
        SCOPED_TRACE(code);
        QAccessibleInterface* cell = accessibleCell(t, code);
        ASSERT_TRUE(cell && cell->actionInterface());
        const QStringList actions = cell->actionInterface()->actionNames();
        ASSERT_TRUE(actions.contains(QAccessibleActionInterface::toggleAction()))
            << actions.join(',').toStdString();
        cell->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        expected += char(code);
        EXPECT_EQ(w.Text1->Text(), expected);
        const QTableWidgetItem* current = t.Grid1->currentItem();
        ASSERT_TRUE(current);
        // characterByte maps the cell's text back to its code, which shows the acted-on cell
        // became current.
        EXPECT_EQ(vorn::characterByte(current->text()), code);
    }
}

TEST_F(CharacterTableTest, TheTableOpensWithTheKeyboardInTheGridSoArrowsLeaveTheFontAlone) {
    EditTextFrm::showWindow();
    CaracterTableFrm& t = CaracterTableFrm::instance();
    const QString font = installedFont(t);
    // Reloads so the table opens fresh with this font stored.
    t.unloadNow();
    gChrTbFnt = font;
    EditTextFrm::instance().VerTabeladecaracteres();
    CaracterTableFrm& table = CaracterTableFrm::instance();
    // The keyboard must start in the grid, on the first cell, code 32.
    ASSERT_EQ(table.focusWidget(), table.Grid1);
    ASSERT_TRUE(table.Grid1->currentItem());
    EXPECT_EQ(table.Grid1->currentItem()->text(), " ");
    // Down then Right moves from (0,0) to (1,1). If the font list had the focus, these keys would
    // change the font instead.
    QTest::keyClick(table.focusWidget(), Qt::Key_Down);
    QTest::keyClick(table.focusWidget(), Qt::Key_Right);
    EXPECT_EQ(table.Grid1->currentRow(), 1);
    EXPECT_EQ(table.Grid1->currentColumn(), 1);
    EXPECT_EQ(table.Combo1->currentText(), font);
    EXPECT_EQ(gChrTbFnt, font);
    // Tab goes from the grid to the font list.
    QTest::keyClick(table.Grid1, Qt::Key_Tab);
    EXPECT_EQ(table.focusWidget(), table.Combo1);
}

TEST_F(CharacterTableTest, EscapeClosesTheTableAsItsCloseBoxDoes) {
    for (bool fromFontList : {false, true}) {
        SCOPED_TRACE(fromFontList ? "font list" : "grid");
        EditTextFrm::showWindow().VerTabeladecaracteres();
        CaracterTableFrm& t = CaracterTableFrm::instance();
        QTest::keyClick(fromFontList ? static_cast<QWidget*>(t.Combo1) : t.Grid1, Qt::Key_Escape);
        // Escape unloads the window rather than hiding it.
        EXPECT_FALSE(CaracterTableFrm::isLoaded());
        // As after the close box, the next document window leaves it closed.
        closeDocument();
        // The table stays closed for the next document, just as after the close box.
        EXPECT_EQ(gChrTbExi, 0);
    }
}

// Each cell says the character that the VORN face draws for its code.
TEST_F(CharacterTableTest, CellsAreNamedAfterTheCharacterTheFaceDraws) {
    CaracterTableFrm& t = CaracterTableFrm::instance();
    struct Case {
        int code;
        const char* name;
    };
    // The cases cover ASCII; codes 127 to 159, named by a character and a word; 129, which has no
    // character; 160 and 173, given in words; and Latin-1 letters, which are named by themselves.
    for (const Case& c : {Case{32, "space"}, Case{65, "A"}, Case{127, "\u2592 shade"},
                          Case{128, "\u2221 angle"}, Case{129, "x bar"}, Case{140, "\u03B1 alpha"},
                          Case{159, "\u221E infinity"}, Case{160, "non-breaking space"},
                          Case{173, "soft hyphen"}, Case{233, "\u00E9"}, Case{255, "\u00FF"}}) {
        SCOPED_TRACE(c.code);
        QAccessibleInterface* cell = accessibleCell(t, c.code);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->text(QAccessible::Name).toStdString(), c.name);
    }
    // No cell is silent or named by a private-use character.
    for (int code = 32; code <= 255; ++code) {
        const QString name = accessibleCell(t, code)->text(QAccessible::Name);
        EXPECT_FALSE(name.trimmed().isEmpty()) << code;
        // No private-use character, such as one in the face's 0xF000 range, may reach a screen
        // reader.
        for (QChar ch : name)
            EXPECT_FALSE(ch.category() == QChar::Other_PrivateUse) << code;
    }
}

} // namespace
