// Every box, list and label that shows a document's characters gives a
// screen reader the calculator's characters (codes 127-159) as the document
// boxes read them, the previews' pictures of graphic cells included.
#include "app_fixture.h"

#include "charset/CaracterTableFrm.h"
#include "charset/CaracterToolbarFrm.h"
#include "charset/SymbolFrm.h"
#include "charset/quick_bar_buttons.h"
#include "export/EditTextGuardarHPFrm.h"
#include "export/integrity_test.h"
#include "platform/rich_text_box.h"
#include "platform/text_box.h"
#include "preview/EditTextPreviewFrm.h"
#include "preview/EditTextPreviewNormalFrm.h"
#include "preview/EditTextPreviewNormalMenuFrm.h"
#include "preview/preview_launchers.h"
#include "text/EditTextFrm.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QPushButton>
#include <functional>

namespace {

class ReadCharactersTest : public vorn::test::WindowsTest {};

QByteArray codes(int from, int to) {
    QByteArray out;
    for (int c = from; c <= to; ++c)
        out += char(c);
    return out;
}

QString textRead(QWidget* box) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
    QAccessibleTextInterface* text = iface ? iface->textInterface() : nullptr;
    return text ? text->text(0, text->characterCount()) : QStringLiteral("(no text)");
}

// What a document box gives a reader for these bytes.
QString documentBoxRead(const QByteArray& bytes) {
    vorn::platform::TextBox box;
    box.setText(bytes);
    return textRead(&box);
}

QString itemRead(QAbstractItemView* view, int row, int column = 0) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(view);
    QAccessibleTableInterface* table = iface ? iface->tableInterface() : nullptr;
    QAccessibleInterface* cell = table ? table->cellAt(row, column) : nullptr;
    return cell ? cell->text(QAccessible::Name) : QStringLiteral("(no cell)");
}

const QChar kPi(0x03C0);

TEST_F(ReadCharactersTest, CalculatorCharactersReadAsInTheDocumentBoxes) {
    // Two lines of the calculator's characters, short of the preview's 33
    // columns; the cell mark (158) draws the six characters after it, up to
    // the last line's "end", as one picture of a graphic cell.
    const QByteArray text = "Radius" + codes(127, 150) + "\r\n" + codes(151, 159) + "\r\nend";
    const QByteArray heading = "*" + codes(127, 157); // a title keeps 33 characters
    const QByteArray title = "Radius" + codes(127, 159);
    const QByteArray quoted = "\"Radius" + codes(127, 157) + "\"";
    // A cell mark without its six digits ends the text: its picture stops
    // short of the line end the compiler adds.
    const QByteArray leadAtEnd = "pi \x87 \x9e\x9f";
    const QByteArray shortCellAtEnd = "pi \x87 \x9e"
                                      "FFFFF";
    const QByteArray cellHeading = "*Sec \x9e"
                                   "FFFFFF \x87 \x9e\x9f";
    auto hp48Text = [](const QByteArray& bytes) {
        return [bytes] {
            gPreviewText = bytes;
            ShowHp48PreviewWithWait();
            return textRead(EditTextPreviewFrm::loaded()->Text4);
        };
    };
    auto normalText = [](const QByteArray& bytes) {
        return [bytes] {
            gPreviewText = bytes;
            gPreviewLineBreaks = 0;
            ShowNormalPreviewWithWait();
            return textRead(EditTextPreviewNormalFrm::loaded()->Text4);
        };
    };
    auto hp48Heading = [](const QByteArray& heading) {
        return [heading] {
            gPreviewText = "line\r\n" + heading;
            ShowHp48PreviewWithWait();
            return itemRead(EditTextPreviewFrm::loaded()->Grid1, 0);
        };
    };
    auto normalHeading = [](const QByteArray& heading) {
        return [heading] {
            gPreviewText = "line\r\n" + heading;
            gPreviewLineBreaks = 0;
            ShowNormalPreviewWithWait();
            showHeadingNavigator();
            return itemRead(EditTextPreviewNormalMenuFrm::loaded()->List1, 0);
        };
    };
    struct Place {
        const char* name;
        std::function<QString()> read; // opens the window, then reads the place
        QString expected;
    };
    const Place places[] = {
        // The compiled text ends with its own line end.
        {"HP48 preview's text", hp48Text(text), documentBoxRead(text) + u'\n'},
        {"normal preview's text", normalText(text), documentBoxRead(text) + u'\n'},
        {"HP48 preview's text ending in a cell mark", hp48Text(leadAtEnd),
         documentBoxRead(leadAtEnd) + u'\n'},
        {"normal preview's text ending in a cell mark", normalText(leadAtEnd),
         documentBoxRead(leadAtEnd) + u'\n'},
        {"HP48 preview's text ending in a cell short of a digit", hp48Text(shortCellAtEnd),
         documentBoxRead(shortCellAtEnd) + u'\n'},
        {"normal preview's text ending in a cell short of a digit", normalText(shortCellAtEnd),
         documentBoxRead(shortCellAtEnd) + u'\n'},
        {"HP48 preview's headings", hp48Heading(heading), documentBoxRead(heading)},
        {"normal preview's headings", normalHeading(heading), documentBoxRead(heading)},
        {"HP48 preview's heading with cells", hp48Heading(cellHeading),
         documentBoxRead(cellHeading)},
        {"normal preview's heading with cells", normalHeading(cellHeading),
         documentBoxRead(cellHeading)},
        {"normal preview's heading ending in a cell short of a digit",
         normalHeading("*" + shortCellAtEnd), documentBoxRead("*" + shortCellAtEnd)},
        {"symbol list's titles",
         [&] {
             EditTextFrm::showWindow();
             gDefltSmb = path("Default.vns");
             vorn::test::writeFile(gDefltSmb, " 1 \r\n" + title +
                                                  "\r\n\x9e"
                                                  "0F0F0F\r\n");
             MostrarSymbolFrm();
             return itemRead(SymbolFrm::loaded()->List1, 0);
         },
         documentBoxRead(title)},
        {"integrity test's corrected document",
         [&] {
             EditTextFrm::showWindow().Text1->setText(quoted);
             VerifyHpString();
             return textRead(EditTextGuardarHPFrm::loaded()->Text1);
         },
         documentBoxRead(quoted)},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        ASSERT_TRUE(p.expected.contains(kPi));
        EXPECT_EQ(p.read().toStdU16String(), p.expected.toStdU16String());
        closeEveryWindow();
    }
}

// The character table's cells and the quick bar's keys are named by their
// characters first, each as a document box reads it.
TEST_F(ReadCharactersTest, CharacterKeysAndCellsStartWithTheCharacterRead) {
    const QString read = documentBoxRead(codes(127, 159));
    ASSERT_EQ(read.size(), 33);
    EditTextFrm::showWindow();
    MostrarCaracterTableFrm();
    QTableWidget* grid = CaracterTableFrm::loaded()->Grid1;
    for (int code = 127; code <= 159; ++code) {
        SCOPED_TRACE(code);
        const int cell = code - 32;
        EXPECT_TRUE(itemRead(grid, cell / grid->columnCount(), cell % grid->columnCount())
                        .startsWith(read[code - 127]));
    }
    MostrarCaracterToolbar();
    int calculatorKeys = 0;
    for (QPushButton* key : CaracterToolbarFrm::loaded()->Command1) {
        const int code = key ? vorn::quickBarButtonCode(*key) : -1;
        if (code < 127 || code > 159) continue;
        SCOPED_TRACE(code);
        ++calculatorKeys;
        EXPECT_TRUE(QAccessible::queryAccessibleInterface(key)
                        ->text(QAccessible::Name)
                        .startsWith(read[code - 127]));
    }
    EXPECT_GT(calculatorKeys, 0);
}

} // namespace
