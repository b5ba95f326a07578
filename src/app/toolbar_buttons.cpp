#include "app/toolbar_buttons.h"

namespace vorn {

namespace {
using K = ToolbarButton;

ToolbarButton b(const char* key, const char* tooltip) {
    return {K::Button, QString::fromUtf8(key), QString::fromUtf8(tooltip), 0};
}
ToolbarButton sep() {
    return {K::Separator, {}, {}, 0};
}
ToolbarButton slot(int twips) {
    return {K::Placeholder, {}, {}, twips};
}

std::vector<ToolbarButton> noDocument() {
    return {sep(), b("New", "New"),     b("Open", "Open"), b("Save", "Save"),
            sep(), b("Print", "Print"), b("Help", "Help")};
}

std::vector<ToolbarButton> textStandard() {
    return {sep(),
            b("Novo", "New"),
            b("Abrir", "Open"),
            b("Guardar", "Save"),
            sep(),
            b("Imprimir", "Print"),
            sep(),
            b("Localizar e substituir", "Find and replace"),
            b("Translinear palavras", "Word Wrap"),
            sep(),
            b("Cortar", "Cut"),
            b("Copiar", "Copy"),
            b("Colar", "Paste"),
            sep(),
            b("Anular Introdução", "Undo"),
            b("Refazer Introdução", "Redo"),
            sep(),
            b("Barra de caracteres", "Quick Bar"),
            b("Tabela de caracteres", "Character table"),
            sep(),
            b("Pré-visualizar normal", "Preview normally"),
            b("Pré-visualizar com quebras de linha", "Preview with Word Wrap"),
            b("Pré-visualizar HP48", "Preview in HP48 style"),
            sep(),
            b("Ecrã inteiro", "Full screen"),
            sep(),
            b("Pré-visualizar a página Web", "Preview Web page"),
            b("Nova página Web", "Save as Web page"),
            b("Pdf", "Export to Adobe Portable Document Format (PDF)"),
            sep(),
            b("Enviar para edição gráfica", "Send to Graphical Edition"),
            sep(),
            b("Teste de integridade", "Integrity test"),
            sep(),
            b("Ajuda", "Help")};
}

// The style, colour and picture buttons that both format toolbars carry.
std::vector<ToolbarButton> stylesColoursAndPictures() {
    return {b("Bold", "Bold"),
            b("Itálico à direita", "Italic"),
            b("Underline", "Underline"),
            sep(),
            b("Normal", "Normal (clean)"),
            b("Inverso", "Invert"),
            b("Itálico à esquerda", "Left italic"),
            b("Dupla largura", "Double size"),
            b("Superior à linha", "Exponent"),
            b("Inferior à linha", "Index"),
            sep(),
            b("Cor do texto", "Foreground color"),
            b("Cor de fundo", "Background color"),
            sep(),
            b("Inserir imagem BMP", "Insert BMP GIF JPG ..."),
            b("Inserir imagem GROB", "Insert GROB image"),
            b("Inserir imagem PELZO", "Insert VORN image")};
}

void append(std::vector<ToolbarButton>& bar, const std::vector<ToolbarButton>& more) {
    bar.insert(bar.end(), more.begin(), more.end());
}

std::vector<ToolbarButton> textFormat() {
    std::vector<ToolbarButton> bar = {sep(), slot(3600), sep()};
    append(bar, stylesColoursAndPictures());
    append(bar,
           {sep(), b("Lista de símbolos", "Symbol list"), b("Criar novo símbolo", "New symbol"),
            sep(), b("Converter formatos de imagem", "Convert image formats"),
            b("Optimizar imagens parcial", "Optimize selected images partially"),
            b("Optimizar imagens total", "Optimize selected images totally")});
    return bar;
}

std::vector<ToolbarButton> graphStandard() {
    return {sep(),
            b("Novo", "New"),
            b("Abrir", "Open"),
            b("Guardar", "Save"),
            b("Guardar como ficheiro HP", "Save as HP file"),
            sep(),
            b("Imprimir", "Print"),
            sep(),
            b("Localizar e substituir", "Find and replace"),
            b("Translinear palavras", "Word Wrap"),
            sep(),
            b("Cortar", "Cut"),
            b("Copiar", "Copy"),
            b("Colar", "Paste"),
            sep(),
            b("Anular Introdução", "Undo"),
            b("Refazer Introdução", "Redo"),
            sep(),
            b("Barra de caracteres", "Quick Bar"),
            b("Tabela de caracteres", "Character table"),
            sep(),
            b("Pré-visualizar código fonte da selecção", "Preview selection source-code"),
            sep(),
            b("Ecrã inteiro", "Full screen"),
            sep(),
            b("Enviar para edição textual", "Send to Textual Edition"),
            b("Enviar para edição textual código fonte", "Send to Textual Edition (source-code)"),
            sep(),
            b("Ajuda", "Help")};
}

std::vector<ToolbarButton> graphFormat() {
    std::vector<ToolbarButton> bar = {sep(), slot(1100), sep()};
    append(bar, stylesColoursAndPictures());
    append(bar, {sep(), b("Converter formatos de imagem", "Convert image formats")});
    return bar;
}
} // namespace

const std::vector<ToolbarButton>& toolbarButtons(int n) {
    static const std::vector<ToolbarButton> bars[5] = {noDocument(), textStandard(), textFormat(),
                                                       graphStandard(), graphFormat()};
    static const std::vector<ToolbarButton> none;
    return n >= 1 && n <= 5 ? bars[n - 1] : none;
}

} // namespace vorn
