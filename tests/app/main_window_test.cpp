/*
 * Tests for the main frame, MDIFrm, in its state with no document open: the two character strips,
 * the font boxes, the menus and toolbars with their pictures, the enabling of keys, help and the
 * about box, a document's menu bar taking the frame's place, and the closing that writes the
 * settings. Most tests reach the one frame through MDIFrm::instance() on the AppTest fixture.
 * Shell requests are caught by a ShellRecorder or shell_, and message boxes by ui_, which is given
 * each expected answer in advance. Program ends are counted through setEndHook. holdMainWindow and
 * releaseMainWindow must come in pairs, and a release gives back the key states held before it.
 */
#include "app_fixture.h"

#include "app/AboutFrm.h"
#include "app/font_names.h"
#include "app/toolbar_buttons.h"
#include "common/handover.h"
#include "common/quick_bar_codes.h"
#include "common/settings.h"
#include "platform/form.h"
#include "platform/seams.h"
#include "platform/shell.h"
#include "platform/toolbar_icons.h"
#include "platform/ui.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFrame>
#include <QImage>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

using namespace vorn::test;

namespace {

using MainWindowTest = AppTest;

// Index j is a button on the horizontal strip and 78 + j is the same character's button on the
// vertical strip, so both strips are checked for all 72 codes: text, tooltip, the VORN family and
// 9.75 points.
TEST_F(MainWindowTest, StripButtonsShowTheQuickBarCharacters) {
    MDIFrm& f = MDIFrm::instance();
    for (int j = 0; j < 72; ++j) {
        SCOPED_TRACE(j);
        const unsigned char code = vorn::kQuickBarCodes[j];
        for (int index : {j, 78 + j}) {
            EXPECT_EQ(f.Command1[index]->text(), QString(vorn::byteDisplayChar(code)));
            EXPECT_EQ(f.Command1[index]->toolTip(), vorn::quickBarTooltip(code));
            EXPECT_EQ(f.Command1[index]->font().family(), "VORN");
            EXPECT_DOUBLE_EQ(f.Command1[index]->font().pointSizeF(), 9.75);
        }
    }
    // The spot checks pair each text with the tooltip of its vertical copy (66 with 144, 65 with
    // 143), so a single value ties the two strips together. The tooltips show two forms, with and
    // without a leading zero.
    EXPECT_EQ(f.Command1[66]->text(), "[");
    EXPECT_EQ(f.Command1[144]->toolTip(), "Alt+91");
    EXPECT_EQ(f.Command1[65]->text(), "{");
    EXPECT_EQ(f.Command1[143]->toolTip(), "Alt+0123");
    EXPECT_EQ(f.Command1[0]->text(), QString(QChar(0xF08C))); // code 140
    EXPECT_EQ(f.Command1[0]->toolTip(), "Alt+0140");
    EXPECT_EQ(f.Command1[71]->toolTip(), "Alt+0187");
    EXPECT_EQ(f.Command1[40]->text(), "|");
    EXPECT_EQ(f.Command1[13]->text(), QString(QChar(0xF8))); // code 248 as itself
}

// Twips become pixels at 15 to 1: 360 twips is 24 px, and rows at 120, 480 and 840 twips are y 8,
// 32 and 56. Index 25 is row 1, column 1, so it sits at (24, 32), and 71 is the last of row 2 at
// column 23.
TEST_F(MainWindowTest, StripButtonsSitAtTheirTwipsPositions) {
    MDIFrm& f = MDIFrm::instance();
    // Horizontal: 24 columns 360 twips apart, rows at 120, 480 and 840 twips.
    EXPECT_EQ(f.Command1[0]->geometry(), QRect(0, 8, 25, 25));
    EXPECT_EQ(f.Command1[25]->geometry(), QRect(24, 32, 25, 25));
    EXPECT_EQ(f.Command1[71]->geometry(), QRect(23 * 24, 56, 25, 25));
    // Indices 72 to 74 are 33 px wide and stand in a column at x 584, right of the 24 character
    // columns. Rows 0 and 2 are shown.
    EXPECT_EQ(f.Command1[72]->geometry(), QRect(584, 8, 33, 25));
    EXPECT_EQ(f.Command1[74]->geometry(), QRect(584, 56, 33, 25));
    // Vertical: down 4 columns of 18, 360 twips apart; layout buttons below.
    EXPECT_EQ(f.Command1[78]->geometry(), QRect(0, 0, 25, 25));
    EXPECT_EQ(f.Command1[78 + 5]->geometry(), QRect(0, 5 * 24, 25, 25));
    EXPECT_EQ(f.Command1[78 + 18]->geometry(), QRect(24, 0, 25, 25));
    EXPECT_EQ(f.Command1[149]->geometry(), QRect(72, 17 * 24, 25, 25));
    // The layout buttons 75 and 77 sit below the vertical columns at y 440.
    EXPECT_EQ(f.Command1[75]->geometry(), QRect(64, 440, 33, 25));
    EXPECT_EQ(f.Command1[77]->geometry(), QRect(0, 440, 33, 25));
    // Buttons 0 to 74 belong to Picture1 and 75 to 149 belong to Picture2, so the three layout
    // buttons 75 to 77 sit with the vertical strip.
    for (int i = 0; i < 75; ++i)
        EXPECT_EQ(f.Command1[i]->parentWidget(), f.Picture1) << i;
    for (int i = 75; i < 150; ++i)
        EXPECT_EQ(f.Command1[i]->parentWidget(), f.Picture2) << i;
    // Picture3 and Picture4 hold the strips and both start hidden. Command2 and Command3 are their
    // close buttons, which a later test checks.
    EXPECT_EQ(f.Picture3->height(), 79);
    EXPECT_EQ(f.Picture4->width(), 102);
    EXPECT_EQ(f.Command2->text(), "x");
    EXPECT_EQ(f.Command3->size(), QSize(16, 15));
    EXPECT_TRUE(f.Picture3->isHidden());
    EXPECT_TRUE(f.Picture4->isHidden());
}

// A family that several foundries supply is listed once, by its plain name.
TEST(FontNames, EachFamilyOnceByItsPlainName) {
    // A bracketed tag is dropped only at the end of a name, so "Odd [name] here" stays whole. The
    // two C059 and the two Nimbus Sans entries each become one, and the result comes out sorted
    // even though the input is not.
    EXPECT_EQ(vorn::plainFontFamilies({"Nimbus Sans [UKWN]", "C059 [UKWN]", "C059 [URW]",
                                       "DejaVu Sans", "Nimbus Sans [URW]", "Odd [name] here"}),
              QStringList({"C059", "DejaVu Sans", "Nimbus Sans", "Odd [name] here"}));
}

// Both size boxes must hold exactly the sixteen sizes in this order. Combo1 must hold families
// sorted without regard to case, none ending in a foundry bracket.
TEST_F(MainWindowTest, FontBoxesHoldTheFamiliesAndTheSixteenSizes) {
    MDIFrm& f = MDIFrm::instance();
    const QStringList sizes = {"8",  "9",  "10", "11", "12", "14", "16", "18",
                               "20", "22", "24", "26", "28", "36", "48", "72"};
    for (QComboBox* c : {f.Combo2, f.Combo3}) {
        QStringList items;
        for (int i = 0; i < c->count(); ++i)
            items << c->itemText(i);
        EXPECT_EQ(items, sizes);
    }
    ASSERT_GT(f.Combo1->count(), 0);
    for (int i = 1; i < f.Combo1->count(); ++i)
        EXPECT_LE(
            QString::compare(f.Combo1->itemText(i - 1), f.Combo1->itemText(i), Qt::CaseInsensitive),
            0);
    EXPECT_GE(f.Combo1->findText("DejaVu Sans"), 0);
    for (int i = 0; i < f.Combo1->count(); ++i) {
        EXPECT_FALSE(f.Combo1->itemText(i).endsWith(']')) << f.Combo1->itemText(i).toStdString();
        // findText returns the first match, so it equals i only when no earlier item has the same
        // text.
        EXPECT_EQ(f.Combo1->findText(f.Combo1->itemText(i)), i); // each once
    }
    // At start no box has a selection, which is index -1.
    for (QComboBox* c : {f.Combo1, f.Combo2, f.Combo3})
        EXPECT_EQ(c->currentIndex(), -1);
    // Document windows set texts that are not in the lists.
    f.Combo2->setCurrentText("13");
    EXPECT_EQ(f.Combo2->currentText(), "13");
    f.Combo1->setCurrentText("VORN");
    EXPECT_EQ(f.Combo1->currentText(), "VORN");
    EXPECT_EQ(f.Combo1->toolTip(), "Font name");
    EXPECT_EQ(f.Combo3->toolTip(), "Font size");
}

// QComboBox emits activated only on user interaction, so the test emits it itself after
// setCurrentIndex to act as a user's choice. Combo2 sets gTFntSize only, while Combo3 sets both
// gChosenFontSize and gTFntSize.
TEST_F(MainWindowTest, ChoosingAFontStoresIt) {
    MDIFrm& f = MDIFrm::instance();
    f.Combo2->setCurrentIndex(f.Combo2->findText("14"));
    emit f.Combo2->activated(f.Combo2->currentIndex());
    EXPECT_EQ(gTFntSize, 14);
    f.Combo3->setCurrentIndex(f.Combo3->findText("36"));
    emit f.Combo3->activated(f.Combo3->currentIndex());
    EXPECT_EQ(gChosenFontSize, 36);
    EXPECT_EQ(gTFntSize, 36); // the textual edition loads this size next time
    f.Combo1->setCurrentIndex(f.Combo1->findText("DejaVu Sans"));
    emit f.Combo1->activated(f.Combo1->currentIndex());
    EXPECT_EQ(gTFntName, "DejaVu Sans");
}

// With no document, the frame shows its own menu bar with exactly the four top menus.
TEST_F(MainWindowTest, MenusOfTheNoDocumentState) {
    MDIFrm& f = MDIFrm::instance();
    EXPECT_EQ(f.windowTitle(), "VORN");
    EXPECT_EQ(f.currentMenuBar(), f.frameMenuBar);
    QStringList titles;
    for (QAction* a : f.frameMenuBar->actions())
        titles << a->text();
    EXPECT_EQ(titles, QStringList({"&File", "&View", "&Window", "&Help"}));

    QMap<QString, QString> shortcuts;
    QStringList enabled;
    // Separators are skipped. Only actions that have a shortcut enter the map, and only enabled
    // ones enter the list.
    for (QMenu* m : {f.MnuFicheiro, f.MnuVer, f.MnuJanela, f.MnuAjuda})
        for (QAction* a : m->actions()) {
            if (a->isSeparator()) continue;
            if (!a->shortcut().isEmpty()) shortcuts[a->text()] = a->shortcut().toString();
            if (a->isEnabled()) enabled << a->text();
        }
    const QMap<QString, QString> expected = {{"&New...", "Ctrl+O"},
                                             {"&Open...", "Ctrl+A"},
                                             {"&Save", "Ctrl+G"},
                                             {"&Print...", "Ctrl+P"},
                                             {"Help", "F1"}};
    // The map must match exactly, so a shortcut added to any of the four menus fails this check.
    EXPECT_EQ(shortcuts, expected);
    // Only five items are enabled. Open, Save and Print stay disabled in this state.
    EXPECT_EQ(enabled, QStringList({"&New...", "E&xit", "&Toolbar", "Help", "&About VORN"}));
    QStringList window;
    for (QAction* a : f.MnuJanela->actions())
        window << a->text();
    // A separator reads as an empty text. "&Restore All " keeps its trailing space.
    EXPECT_EQ(window, QStringList({"Tile Vertically", "Tile &Horizontally", "&Cascade", "",
                                   "&Minimize All", "&Restore All ", "Close &All"}));
    EXPECT_TRUE(f.MnuVerBarradeferramentas->isChecked());
}

// Only Toolbar1 starts visible. Actions carrying data are the buttons, and each one's data is its
// key. The keys and tooltips must follow the Button entries of toolbarButtons(n) in the same
// order.
TEST_F(MainWindowTest, ToolbarsCarryTheirKeysInOrder) {
    MDIFrm& f = MDIFrm::instance();
    QToolBar* bars[] = {f.Toolbar1, f.Toolbar2, f.Toolbar3, f.Toolbar4, f.Toolbar5};
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(bars[n - 1]->isHidden(), n != 1);
        QStringList keys, expected;
        QStringList tooltips, expectedTooltips;
        for (QAction* a : bars[n - 1]->actions())
            if (a->data().isValid()) {
                keys << a->data().toString();
                tooltips << a->toolTip();
                EXPECT_FALSE(a->icon().isNull());
                EXPECT_FALSE(a->toolTip().isEmpty());
                // Screen readers name each button by its tooltip.
                QWidget* button = bars[n - 1]->widgetForAction(a);
                ASSERT_NE(button, nullptr);
                QAccessibleInterface* access = QAccessible::queryAccessibleInterface(button);
                ASSERT_NE(access, nullptr);
                EXPECT_EQ(access->text(QAccessible::Name), a->toolTip())
                    << a->data().toString().toStdString();
            }
        for (const vorn::ToolbarButton& b : vorn::toolbarButtons(n))
            if (b.kind == vorn::ToolbarButton::Button) {
                expected << b.key;
                expectedTooltips << b.tooltip;
            }
        EXPECT_EQ(keys, expected);
        EXPECT_EQ(tooltips, expectedTooltips);
    }
    // toolbarButton finds a button by toolbar number and key, and a Portuguese key carries an
    // English tooltip.
    EXPECT_EQ(f.toolbarButton(3, QString::fromUtf8("Itálico à esquerda"))->toolTip(),
              "Left italic");
    EXPECT_EQ(f.toolbarButton(2, "Pdf")->toolTip(),
              "Export to Adobe Portable Document Format (PDF)");
    // Each combo box sits in a container inside its toolbar, hence the two parentWidget steps.
    EXPECT_EQ(f.Combo1->parentWidget()->parentWidget(), f.Toolbar3);
    EXPECT_EQ(f.Combo3->parentWidget()->parentWidget(), f.Toolbar5);
}

// The example shows the icon name derived from a key: accents dropped, lower case, spaces turned
// into hyphens.
TEST_F(MainWindowTest, EveryToolbarKeyShowsAPictureOfItsOwn) {
    EXPECT_EQ(vorn::toolbarIconName(QString::fromUtf8("Pré-visualizar código fonte da selecção")),
              "pre-visualizar-codigo-fonte-da-seleccao");
    // Drawn from the SVG files, offscreen as on screen.
    auto drawn = [](const QIcon& icon, QSize size = {16, 16}) {
        return icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    // Counts the pixels with any ink, that is, with alpha above zero.
    auto inked = [](const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += qAlpha(image.pixel(x, y)) > 0;
        return n;
    };
    // The "New" picture is the reference. Every other key's picture must differ from it, except
    // "Novo", which may share it.
    const QImage blank = drawn(vorn::toolbarIcon("New"));
    EXPECT_GT(inked(blank), 40);
    for (int n = 1; n <= 5; ++n)
        for (const vorn::ToolbarButton& b : vorn::toolbarButtons(n)) {
            if (b.kind != vorn::ToolbarButton::Button) continue;
            SCOPED_TRACE(b.key.toStdString());
            // Each button key needs its own SVG in the resources under :/icons/, and its picture
            // must draw more than 20 inked pixels.
            EXPECT_TRUE(QFile::exists(":/icons/" + vorn::toolbarIconName(b.key) + ".svg"));
            const QImage image = drawn(vorn::toolbarIcon(b.key));
            EXPECT_GT(inked(image), 20);
            if (b.key != "New" && b.key != "Novo") {
                EXPECT_NE(image, blank);
            }
        }
    // The four strip layout pictures are drawn at 24×16, and the program icon at 64×64 must ink
    // over 1000 pixels.
    for (auto layout : {vorn::QuickBarLayout::FloatVertical, vorn::QuickBarLayout::FloatHorizontal,
                        vorn::QuickBarLayout::DockRight, vorn::QuickBarLayout::DockTop})
        EXPECT_GT(inked(drawn(vorn::quickBarLayoutIcon(layout), {24, 16})), 40);
    EXPECT_GT(inked(drawn(vorn::programIcon(), {64, 64})), 1000);
}

// built[n - 1] lists, in toolbar order, the only keys of toolbar n that may be enabled.
TEST_F(MainWindowTest, OnlyKeysWhoseCommandIsBuiltAreEnabled) {
    MDIFrm& f = MDIFrm::instance();
    const std::vector<QStringList> built = {
        {"New", "Help"},
        {"Novo",
         "Abrir",
         "Guardar",
         "Imprimir",
         "Localizar e substituir",
         "Translinear palavras",
         "Cortar",
         "Copiar",
         "Colar",
         "Anular Introdução",
         "Refazer Introdução",
         "Barra de caracteres",
         "Tabela de caracteres",
         "Pré-visualizar normal",
         "Pré-visualizar com quebras de linha",
         "Pré-visualizar HP48",
         "Ecrã inteiro",
         "Pré-visualizar a página Web",
         "Nova página Web",
         "Pdf",
         "Enviar para edição gráfica",
         "Teste de integridade",
         "Ajuda"},
        {"Bold", "Itálico à direita", "Underline", "Normal", "Inverso", "Itálico à esquerda",
         "Dupla largura", "Superior à linha", "Inferior à linha", "Cor do texto", "Cor de fundo",
         "Inserir imagem BMP", "Inserir imagem GROB", "Inserir imagem PELZO", "Lista de símbolos",
         "Criar novo símbolo", "Converter formatos de imagem", "Optimizar imagens parcial",
         "Optimizar imagens total"},
        {"Novo", "Abrir", "Guardar", "Guardar como ficheiro HP", "Imprimir",
         "Localizar e substituir", "Translinear palavras", "Cortar", "Copiar", "Colar",
         "Anular Introdução", "Refazer Introdução", "Barra de caracteres", "Tabela de caracteres",
         "Pré-visualizar código fonte da selecção", "Ecrã inteiro", "Enviar para edição textual",
         "Enviar para edição textual código fonte", "Ajuda"},
        {"Bold", "Itálico à direita", "Underline", "Normal", "Inverso", "Itálico à esquerda",
         "Dupla largura", "Superior à linha", "Inferior à linha", "Cor do texto", "Cor de fundo",
         "Inserir imagem BMP", "Inserir imagem GROB", "Inserir imagem PELZO",
         "Converter formatos de imagem"},
    };
    // Collects the enabled Button keys of toolbar n, in order.
    auto enabledKeys = [&f](int n) {
        QStringList keys;
        for (const vorn::ToolbarButton& b : vorn::toolbarButtons(n))
            if (b.kind == vorn::ToolbarButton::Button && f.toolbarButton(n, b.key)->isEnabled())
                keys << b.key;
        return keys;
    };
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(enabledKeys(n), built[n - 1]) << n;
    // Holding and releasing the frame gives back the same keys.
    vorn::holdMainWindow();
    for (int n = 1; n <= 5; ++n)
        EXPECT_TRUE(enabledKeys(n).isEmpty()) << n;
    vorn::releaseMainWindow();
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(enabledKeys(n), built[n - 1]) << n;
}

// Without VORN.html in the fixture's folder, Help makes no shell request. After the file is
// written, the toolbar Help and the Help menu item make one request each.
TEST_F(MainWindowTest, HelpButtonOpensTheHelpFileWhenThereIsOne) {
    MDIFrm& f = MDIFrm::instance();
    vorn::platform::ShellRecorder shell;
    f.toolbarButton(1, "Help")->trigger();
    EXPECT_TRUE(shell.requests().empty()); // no help file: nothing, no message
    writeFile(path("VORN.html"), "<html></html>");
    f.toolbarButton(1, "Help")->trigger();
    f.MnuAjudadovorn->trigger();
    ASSERT_EQ(shell.requests().size(), 2u);
    EXPECT_EQ(shell.requests()[0].action, vorn::platform::ShellAction::ShowHelp);
    // Open, Save and Print of the no-document toolbar do nothing.
    for (const char* key : {"Open", "Save", "Print"})
        f.toolbarButton(1, key)->trigger();
    EXPECT_EQ(shell.requests().size(), 2u);
}

// The build puts the user guide beside the program, and F1 opens it.
TEST_F(MainWindowTest, F1OpensTheUserGuideBesideTheProgram) {
    // VORN_HELP_FILE is given by the build. The guide must be a file that holds each listed topic
    // string.
    const QFileInfo guide(QStringLiteral(VORN_HELP_FILE));
    ASSERT_TRUE(guide.isFile()) << VORN_HELP_FILE;
    const QByteArray page = readFile(guide.absoluteFilePath());
    for (const char* topic :
         {"<title>VORN user guide</title>", "Textual edition", "Graphical edition", ".vnt", ".vng",
          "F1", "HP48 preview", "VORN.ini"})
        EXPECT_TRUE(page.contains(topic)) << topic;

    MDIFrm& f = MDIFrm::instance();
    f.Show();
    // The frame is made the active window so that the F1 key press reaches its shortcut.
    QApplication::setActiveWindow(&f);
    vorn::platform::ShellRecorder shell;
    // F1 looks for the guide in the program folder, so the folder is pointed at the guide's folder
    // only for the key press.
    vorn::platform::setProgramFolder(guide.absolutePath());
    QTest::keyClick(&f, Qt::Key_F1);
    vorn::platform::setProgramFolder(dir_.path()); // the close writes its settings there
    ASSERT_EQ(shell.requests().size(), 1u);
    EXPECT_EQ(shell.requests()[0].action, vorn::platform::ShellAction::ShowHelp);
    EXPECT_EQ(shell.requests()[0].target, guide.absoluteFilePath());
}

// The About item must be enabled in the no-document state and must show AboutFrm. The box is
// unloaded here.
TEST_F(MainWindowTest, AboutShowsTheAboutBox) {
    MDIFrm& f = MDIFrm::instance();
    ASSERT_TRUE(f.MnuAjudaAcercadoVORN->isEnabled());
    f.MnuAjudaAcercadoVORN->trigger();
    ASSERT_TRUE(AboutFrm::isLoaded());
    EXPECT_TRUE(AboutFrm::loaded()->isVisible());
    AboutFrm::loaded()->unload();
}

TEST_F(MainWindowTest, ViewToolbarFollowsItsCheckMark) {
    MDIFrm& f = MDIFrm::instance();
    // From the checked start, a click unchecks the item and hides Toolbar1.
    f.MnuVerBarradeferramentas_Click();
    EXPECT_FALSE(f.MnuVerBarradeferramentas->isChecked());
    EXPECT_TRUE(f.Toolbar1->isHidden());
    // A document window's exit shows the toolbar again, unchecked: the next
    // click checks the item and leaves it shown; only the second hides it.
    f.Toolbar1->setVisible(true);
    f.MnuVerBarradeferramentas_Click();
    EXPECT_TRUE(f.MnuVerBarradeferramentas->isChecked());
    EXPECT_FALSE(f.Toolbar1->isHidden());
    f.MnuVerBarradeferramentas_Click();
    EXPECT_TRUE(f.Toolbar1->isHidden());
}

// gCharTool holds the number of the shown strip, 3 or 4. Each close button hides its strip and
// sets gCharTool back to 0.
TEST_F(MainWindowTest, StripCloseButtonsHideTheirStrip) {
    MDIFrm& f = MDIFrm::instance();
    f.Picture3->setVisible(true);
    gCharTool = 3;
    f.Command2->click();
    EXPECT_TRUE(f.Picture3->isHidden());
    EXPECT_EQ(gCharTool, 0);
    f.Picture4->setVisible(true);
    gCharTool = 4;
    f.Command3->click();
    EXPECT_TRUE(f.Picture4->isHidden());
    EXPECT_EQ(gCharTool, 0);
}

// A document window as the editions build theirs.
class DocFrm : public vorn::platform::SingleForm<DocFrm> {
public:
    // The document's own menu bar, handed to the frame by setDocumentMenuBar.
    QMenuBar* bar = new QMenuBar;
    // Copied into cancel on each unload. A nonzero value stops the unload.
    int refuse = 0;
    // Counts Form_Unload calls, including refused ones.
    int unloads = 0;
    // An accepted unload sets gCharTool to 2. The closing test later finds that value in the
    // settings file, which shows the documents unload before the settings are written.
    void Form_Unload(int& cancel) override {
        ++unloads;
        cancel = refuse;
        if (!refuse) gCharTool = 2; // stored before the settings are written
    }
};

// setDocumentMenuBar only records the bar. The frame shows it once the document is shown, takes it
// away when the document unloads, and still shows its own after the deferred deletes run.
TEST_F(MainWindowTest, DocumentMenuBarReplacesTheFramesWhileOpen) {
    MDIFrm& f = MDIFrm::instance();
    DocFrm& doc = DocFrm::instance();
    doc.bar->addMenu("&Edit");
    f.setDocumentMenuBar(&doc, doc.bar);
    EXPECT_EQ(f.currentMenuBar(), f.frameMenuBar); // not shown yet
    f.showDocumentWindow(&doc);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.currentMenuBar(), doc.bar);
    ASSERT_TRUE(doc.unload());
    EXPECT_EQ(f.currentMenuBar(), f.frameMenuBar);
    flushDeletes();
    EXPECT_EQ(f.currentMenuBar(), f.frameMenuBar);
}

// Holding clears the frame's own Enabled() flag but leaves QWidget::isEnabled true, so the owned
// tool window still takes input. Instead, the menu bar, MDI area, keys, combo boxes and strip
// buttons are each disabled.
TEST_F(MainWindowTest, DisabledFrameTakesNoInputButItsOwnedWindowsDo) {
    MDIFrm& f = MDIFrm::instance();
    f.Show();
    QWidget owned(&f, Qt::Tool);
    owned.show();
    f.Toolbar2->setEnabled(false); // an insert dialog's own lock

    vorn::holdMainWindow();
    EXPECT_FALSE(f.Enabled());
    EXPECT_TRUE(f.isEnabled());
    EXPECT_TRUE(owned.isEnabled());
    EXPECT_FALSE(f.currentMenuBar()->isEnabled());
    EXPECT_FALSE(f.mdiArea->isEnabled());
    EXPECT_FALSE(f.toolbarButton(1, "New")->isEnabled());
    EXPECT_FALSE(f.Combo1->isEnabled());
    EXPECT_FALSE(f.Command1[0]->isEnabled());
    EXPECT_FALSE(f.close()); // a disabled window cannot be closed

    vorn::releaseMainWindow();
    EXPECT_TRUE(f.Enabled());
    EXPECT_TRUE(f.currentMenuBar()->isEnabled());
    EXPECT_TRUE(f.toolbarButton(1, "New")->isEnabled());
    EXPECT_TRUE(f.Combo1->isEnabled());
    // Toolbar2 was disabled before the hold and stays disabled after the release, because the
    // release restores earlier states rather than enabling everything.
    EXPECT_FALSE(f.Toolbar2->isEnabled()); // still its user's to enable
}

// Closing unloads the documents first. One refusal cancels the whole close: no end, no settings
// file. Exit then unloads the document again, for 2 calls in all, ends once, and writes CharTool=2
// from the document's unload instead of the 3 set here.
TEST_F(MainWindowTest, UnloadClosesDocumentsThenWritesTheSettingsAndEnds) {
    int ends = 0;
    vorn::platform::setEndHook([&] { ++ends; });
    MDIFrm& f = MDIFrm::instance();
    DocFrm& doc = DocFrm::instance();
    f.showDocumentWindow(&doc);
    gCharTool = 3;
    gTFntName = "Courier";
    QFile::remove(settingsFilePath());

    // The document refuses (its save question cancelled): nothing happens.
    doc.refuse = 1;
    EXPECT_FALSE(f.close());
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(DocFrm::isLoaded());
    EXPECT_FALSE(QFile::exists(settingsFilePath()));

    doc.refuse = 0;
    f.MnuFicheiroSair_Click();
    EXPECT_EQ(doc.unloads, 2);
    EXPECT_FALSE(DocFrm::isLoaded());
    EXPECT_EQ(ends, 1);
    const QByteArray ini = readFile(settingsFilePath());
    EXPECT_TRUE(ini.contains("CharTool=2\r\n")); // the document's unload came first
    EXPECT_TRUE(ini.contains("TFntName=Courier\r\n"));
    EXPECT_FALSE(MDIFrm::isLoaded());
}

// The settings are saved and loaded first so that the file and the values in memory agree. On
// close, only this instance's changed value, Question, is written, and TxtWWrap=2 written by the
// other instance survives although this instance still holds 1.
TEST_F(MainWindowTest, ClosingWritesOnlyThisInstancesChangesOverTheFileAsItIsNow) {
    ResetDefaultSettings();
    ASSERT_TRUE(SaveSettings());
    LoadSettings();
    MDIFrm& f = MDIFrm::instance();
    gQuestion = 2; // this instance chose the graphical edition
    // Meanwhile another instance turned word wrap off and closed.
    QByteArray other = readFile(settingsFilePath());
    ASSERT_TRUE(other.contains("TxtWWrap=1\r\n"));
    other.replace("TxtWWrap=1\r\n", "TxtWWrap=2\r\n");
    writeFile(settingsFilePath(), other);
    EXPECT_TRUE(f.close());
    const QByteArray ini = readFile(settingsFilePath());
    EXPECT_TRUE(ini.contains("\r\nTxtWWrap=2\r\n"));
    EXPECT_TRUE(ini.contains("\r\nQuestion=2\r\n"));
}

// A plain file used as a folder makes every folder below it fail with "Not a directory". The
// settings path then lies under XDG_CONFIG_HOME. The close still succeeds and ends once, with
// exactly one OK message.
TEST_F(MainWindowTest, SettingsThatCannotBeSavedAnywhereAreSaidOnceAtTheEnd) {
    // The program folder and the configuration folder below a plain file:
    // no one, root included, can write there.
    writeFile(path("plain"), "x");
    vorn::platform::setProgramFolder(path("plain/bin"));
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", path("plain/config").toUtf8());
    int ends = 0;
    vorn::platform::setEndHook([&] { ++ends; });
    MDIFrm& f = MDIFrm::instance();
    gQuestion = 2;
    const QString ini = settingsFilePath();
    EXPECT_TRUE(ini.startsWith(path("plain/config/")));
    ui_->expect(vorn::platform::UiAnswer::msgBox(
        vorn::platform::vbOK, "The settings could not be saved to \"" + ini +
                                  "\": Not a directory\r\nThe changes made in this session "
                                  "are lost."));
    EXPECT_TRUE(f.close());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(ui_->texts().size(), 1);
    // qgetenv gives a null array when the variable was unset, and then the variable is removed
    // again instead of being set to empty.
    qputenv("XDG_CONFIG_HOME", savedConfig);
    if (savedConfig.isNull()) qunsetenv("XDG_CONFIG_HOME");
}

} // namespace
