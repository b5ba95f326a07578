// The five toolbars hold their keys, tooltips, separators and combo slots in
// the defined order; the keys of the later windows reach them.
#include "app/MDIFrm.h"
#include "app/toolbar_buttons.h"
#include "charset/SymbolFrm.h"
#include "text/edit_text_fixture.h"

#include <QAction>
#include <QTabWidget>

namespace {

using Row = std::pair<QString, QString>; // key and tooltip; "sep" and "slot" for the others

// Turns toolbar n into comparable rows. Separators and placeholders keep only their position, not
// their key or tooltip.
std::vector<Row> rowsOf(int n) {
    std::vector<Row> rows;
    for (const vorn::ToolbarButton& b : vorn::toolbarButtons(n)) {
        if (b.kind == vorn::ToolbarButton::Separator)
            rows.push_back({"sep", {}});
        else if (b.kind == vorn::ToolbarButton::Placeholder)
            rows.push_back({"slot", {}});
        else
            rows.push_back({b.key, b.tooltip});
    }
    return rows;
}

const Row sep{"sep", {}};
const Row slot{"slot", {}};

// The editing block shared by toolbars 2 and 4, ending in a separator. Each call builds a fresh
// vector for join.
std::vector<Row> editing() {
    return {{"Localizar e substituir", "Find and replace"},
            {"Translinear palavras", "Word Wrap"},
            sep,
            {"Cortar", "Cut"},
            {"Copiar", "Copy"},
            {"Colar", "Paste"},
            sep,
            {"Anular Introdução", "Undo"},
            {"Refazer Introdução", "Redo"},
            sep,
            {"Barra de caracteres", "Quick Bar"},
            {"Tabela de caracteres", "Character table"},
            sep};
}

// The style, colour and picture block shared by toolbars 3 and 5.
std::vector<Row> stylesColoursPictures() {
    return {{"Bold", "Bold"},
            {"Itálico à direita", "Italic"},
            {"Underline", "Underline"},
            sep,
            {"Normal", "Normal (clean)"},
            {"Inverso", "Invert"},
            {"Itálico à esquerda", "Left italic"},
            {"Dupla largura", "Double size"},
            {"Superior à linha", "Exponent"},
            {"Inferior à linha", "Index"},
            sep,
            {"Cor do texto", "Foreground color"},
            {"Cor de fundo", "Background color"},
            sep,
            {"Inserir imagem BMP", "Insert BMP GIF JPG ..."},
            {"Inserir imagem GROB", "Insert GROB image"},
            {"Inserir imagem PELZO", "Insert VORN image"},
            sep};
}

// Concatenates the parts in argument order, so the expected rows read in toolbar order.
std::vector<Row> join(std::initializer_list<std::vector<Row>> parts) {
    std::vector<Row> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Rows compare as pairs, so both key and tooltip must match exactly. The dispatch tests show that
// a key differing in any way does nothing, so renaming a key here also changes what its button
// reaches.
TEST(ToolbarTables, EveryToolbarAsDefined) {
    // Toolbar 1 alone uses English keys.
    EXPECT_EQ(rowsOf(1), (std::vector<Row>{sep,
                                           {"New", "New"},
                                           {"Open", "Open"},
                                           {"Save", "Save"},
                                           sep,
                                           {"Print", "Print"},
                                           {"Help", "Help"}}));
    EXPECT_EQ(rowsOf(2), join({{sep,
                                {"Novo", "New"},
                                {"Abrir", "Open"},
                                {"Guardar", "Save"},
                                sep,
                                {"Imprimir", "Print"},
                                sep},
                               editing(),
                               {{"Pré-visualizar normal", "Preview normally"},
                                {"Pré-visualizar com quebras de linha", "Preview with Word Wrap"},
                                {"Pré-visualizar HP48", "Preview in HP48 style"},
                                sep,
                                {"Ecrã inteiro", "Full screen"},
                                sep,
                                {"Pré-visualizar a página Web", "Preview Web page"},
                                {"Nova página Web", "Save as Web page"},
                                {"Pdf", "Export to Adobe Portable Document Format (PDF)"},
                                sep,
                                {"Enviar para edição gráfica", "Send to Graphical Edition"},
                                sep,
                                {"Teste de integridade", "Integrity test"},
                                sep,
                                {"Ajuda", "Help"}}}));
    // Toolbars 3 and 5 open with a placeholder between two separators, at row index 1.
    EXPECT_EQ(rowsOf(3), join({{sep, slot, sep},
                               stylesColoursPictures(),
                               {{"Lista de símbolos", "Symbol list"},
                                {"Criar novo símbolo", "New symbol"},
                                sep,
                                {"Converter formatos de imagem", "Convert image formats"},
                                {"Optimizar imagens parcial", "Optimize selected images partially"},
                                {"Optimizar imagens total", "Optimize selected images totally"}}}));
    EXPECT_EQ(
        rowsOf(4),
        join({{sep,
               {"Novo", "New"},
               {"Abrir", "Open"},
               {"Guardar", "Save"},
               {"Guardar como ficheiro HP", "Save as HP file"},
               sep,
               {"Imprimir", "Print"},
               sep},
              editing(),
              {{"Pré-visualizar código fonte da selecção", "Preview selection source-code"},
               sep,
               {"Ecrã inteiro", "Full screen"},
               sep,
               {"Enviar para edição textual", "Send to Textual Edition"},
               {"Enviar para edição textual código fonte", "Send to Textual Edition (source-code)"},
               sep,
               {"Ajuda", "Help"}}}));
    // Same opening and style block as toolbar 3, but without the symbol and optimisation keys.
    EXPECT_EQ(rowsOf(5), join({{sep, slot, sep},
                               stylesColoursPictures(),
                               {{"Converter formatos de imagem", "Convert image formats"}}}));
}

// The symbol test opens SymbolFrm, so it is unloaded before the base fixture's own teardown.
class ToolbarWindowsTest : public vorn::test::EditTextWindowTest {
protected:
    void TearDown() override {
        if (SymbolFrm* s = SymbolFrm::loaded()) s->unloadNow();
        EditTextWindowTest::TearDown();
    }
};

// Both keys reach the same symbol window: the first opens it on tab 1, and the second, with the
// window already loaded, switches it to tab 0.
TEST_F(ToolbarWindowsTest, SymbolKeysOpenTheSymbolWindowOnTheirTab) {
    EditTextFrm::showWindow();
    // Points gDefltSmb at a file under the fixture's path before the window is opened.
    gDefltSmb = path("Default.vns");
    MDIFrm::instance().toolbarButton(3, "Criar novo símbolo")->trigger();
    ASSERT_TRUE(SymbolFrm::isLoaded());
    EXPECT_EQ(SymbolFrm::instance().SSTab1->currentIndex(), 1);
    MDIFrm::instance().toolbarButton(3, "Lista de símbolos")->trigger();
    EXPECT_EQ(SymbolFrm::instance().SSTab1->currentIndex(), 0);
}

} // namespace
