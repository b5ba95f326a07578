// The edition's toolbars show only while their document window is open;
// should it be gone all the same, their commands do nothing.
#include "app/toolbar_buttons.h"

#include "app/Main.h"
#include "charset/SymbolFrm.h"
#include "common/handover.h"
#include "edition/EditTextFindFrm.h"
#include "edition/graphic_edition.h"
#include "edition/text_edition.h"
#include "graphic/EditGraphFrm.h"
#include "graphic/EditGraphFullscreenFrm.h"
#include "graphic/edition_transfers.h"
#include "images/EditGraphInsertGrobFrm.h"
#include "images/EditGraphInsertImageFrm.h"
#include "images/EditGraphInsertPelzoFrm.h"
#include "images/EditTextConvImgFrm.h"
#include "images/EditTextInsertGrobFrm.h"
#include "images/EditTextInsertImageFrm.h"
#include "images/EditTextInsertPelzoFrm.h"
#include "platform/shell_services.h"
#include "text/EditTextFrm.h"
#include "text/EditTextFullscreenFrm.h"

namespace vorn {

namespace {

using K = ToolbarButton;
using Command = std::function<void()>;

// A clickable key: its key text is what runToolbarKey looks for and the tooltip is what the user
// sees. The fourth field, which slot fills with twips, stays 0. Left without a command, the key
// does nothing when pressed.
ToolbarButton b(const char* key, const char* tooltip, Command command = {}) {
    return {K::Button, QString::fromUtf8(key), QString::fromUtf8(tooltip), 0, std::move(command)};
}
ToolbarButton sep() {
    return {K::Separator, {}, {}, 0, {}};
}
// A gap of the given width in twips: 3600 on the textual format bar and 1100 on the graphical one.
ToolbarButton slot(int twips) {
    return {K::Placeholder, {}, {}, twips, {}};
}

// A command of both editions, run by the edition window `loaded` gives
// (loadedTextEdition or loadedGraphicEdition) when it is loaded.
Command common(EditionWindow* (*loaded)(), void (EditionWindow::*procedure)()) {
    // The window is looked up at each press, not when the bar is built, so the bars built once
    // stay valid while windows open and close; with no window loaded the press does nothing.
    return [loaded, procedure] {
        if (EditionWindow* w = loaded()) (w->*procedure)();
    };
}
Command text(void (EditionWindow::*procedure)()) {
    return common(loadedTextEdition, procedure);
}
Command graphic(void (EditionWindow::*procedure)()) {
    return common(loadedGraphicEdition, procedure);
}

// A procedure of the textual window's own, when it is loaded.
Command textOnly(void (EditTextFrm::*procedure)()) {
    // Looks up the textual window's own class, for procedures that only EditTextFrm has.
    return [procedure] {
        if (EditTextFrm* w = EditTextFrm::loaded()) (w->*procedure)();
    };
}

// The style letter, then the text window's AplicarEstilosDeLetra.
Command textStyle(const char* letter) {
    // The letter is stored in gStyleLetter even when no textual window is loaded.
    return [letter] {
        gStyleLetter = letter;
        if (EditionWindow* w = loadedTextEdition()) w->AplicarEstilosDeLetra();
    };
}

// The optimisation mode (1 partial, 2 total), then the selection's optimisation.
Command optimiseSelection(int mode) {
    // The mode is stored even without a loaded textual window, which then optimises nothing.
    return [mode] {
        gImageOptimizeMode = mode;
        if (EditTextFrm* w = EditTextFrm::loaded()) w->OptimizarImagensSelecção();
    };
}

// A procedure of the graphical window's own, when it is loaded.
Command graphicOnly(void (EditGraphFrm::*procedure)()) {
    // Looks up the graphical window's own class, for procedures that only EditGraphFrm has.
    return [procedure] {
        if (EditGraphFrm* w = EditGraphFrm::loaded()) (w->*procedure)();
    };
}

void append(std::vector<ToolbarButton>& bar, const std::vector<ToolbarButton>& more) {
    bar.insert(bar.end(), more.begin(), more.end());
}

// Open, Save and Print have no command, so pressing them does nothing.
std::vector<ToolbarButton> noDocument() {
    return {sep(),
            b("New", "New", offerStartDialog),
            b("Open", "Open"),
            b("Save", "Save"),
            sep(),
            b("Print", "Print"),
            b("Help", "Help", ShowHelp)};
}

using Loaded = EditionWindow* (*)();

// New, open and save: the first keys of both standard toolbars.
std::vector<ToolbarButton> fileKeys(Loaded loaded) {
    using E = EditionWindow;
    // Each standard bar begins with a separator; `loaded` decides which edition's window runs New,
    // Open and Save.
    return {sep(), b("Novo", "New", common(loaded, &E::FicheiroNovo)),
            b("Abrir", "Open", common(loaded, &E::FicheiroAbrir)),
            b("Guardar", "Save", common(loaded, &E::FicheiroGuardar))};
}

// The find, edit, undo and character keys that both standard toolbars carry.
std::vector<ToolbarButton> editingKeys(Loaded loaded) {
    using E = EditionWindow;
    // Find and replace calls showFindWindow directly, with no check for a loaded window, unlike
    // the other keys here.
    return {b("Localizar e substituir", "Find and replace", showFindWindow),
            b("Translinear palavras", "Word Wrap", common(loaded, &E::EditarTranslinearpalavras)),
            sep(), b("Cortar", "Cut", common(loaded, &E::EditarCortar)),
            b("Copiar", "Copy", common(loaded, &E::EditarCopiar)),
            b("Colar", "Paste", common(loaded, &E::EditarColar)), sep(),
            b("Anular Introdução", "Undo", common(loaded, &E::EditarAnularintrodução)),
            // Redo runs the same undo command.
            b("Refazer Introdução", "Redo", common(loaded, &E::EditarAnularintrodução)), sep(),
            b("Barra de caracteres", "Quick Bar", common(loaded, &E::VerBarradecaracteres)),
            b("Tabela de caracteres", "Character table", common(loaded, &E::VerTabeladecaracteres)),
            sep()};
}

// In order: the file keys, Print, the shared editing keys, then the textual window's own preview,
// full-screen, export, send, integrity and help keys.
std::vector<ToolbarButton> textStandard() {
    using E = EditionWindow;
    using F = EditTextFrm;
    std::vector<ToolbarButton> bar = fileKeys(loadedTextEdition);
    append(bar, {sep(), b("Imprimir", "Print", text(&E::Imprimir)), sep()});
    append(bar, editingKeys(loadedTextEdition));
    append(bar, {b("Pré-visualizar normal", "Preview normally",
                   textOnly(&F::VerPrévisualizarselecçãoNormal)),
                 b("Pré-visualizar com quebras de linha", "Preview with Word Wrap",
                   textOnly(&F::VerPrévisualizarselecçãoComquebrasdelinha)),
                 b("Pré-visualizar HP48", "Preview in HP48 style",
                   textOnly(&F::VerPrévisualizarselecçãoEstiloHP48)),
                 sep(),
                 b("Ecrã inteiro", "Full screen",
                   [] {
                       // A free function, so the window's presence is checked with isLoaded
                       // instead of a loaded-window lookup.
                       if (EditTextFrm::isLoaded()) showTextFullScreen();
                   }),
                 sep(),
                 b("Pré-visualizar a página Web", "Preview Web page",
                   textOnly(&F::FicheiroExportarPrevisualizarpaginaWeb)),
                 b("Nova página Web", "Save as Web page", textOnly(&F::ExportarHTML)),
                 b("Pdf", "Export to Adobe Portable Document Format (PDF)",
                   textOnly(&F::MnuFicheiroExportarPDF_Click)),
                 sep(),
                 b("Enviar para edição gráfica", "Send to Graphical Edition",
                   [] {
                       if (EditTextFrm::isLoaded()) SendTextToGraphicalEdition();
                   }),
                 sep(),
                 b("Teste de integridade", "Integrity test",
                   textOnly(&F::MnuFicheiroGuardarcomoficheiroHP_Click)),
                 sep(), b("Ajuda", "Help", ShowHelp)});
    return bar;
}

// The style face, then the graphical window's AplicarEstilosDeLetra.
Command graphicStyle(const char* face) {
    // The face is stored in gChosenStyleFont even when no graphical window is loaded.
    return [face] {
        gChosenStyleFont = QString::fromUtf8(face);
        if (EditionWindow* w = loadedGraphicEdition()) w->AplicarEstilosDeLetra();
    };
}

// The style, colour and picture buttons that both format toolbars carry: the
// textual one sets style letters, the graphical one style faces.
std::vector<ToolbarButton> stylesColoursAndPictures(bool textual) {
    // Each style key carries both a textual letter and a graphical face, and only the one for this
    // bar is used: Bold gives letter "B" on the textual bar and face "VORNBold" on the graphical
    // one.
    auto style = [textual](const char* letter, const char* face) {
        return textual ? textStyle(letter) : graphicStyle(face);
    };
    // Normal differs between the bars: on the textual bar it clears the styles through the window,
    // on the graphical bar it picks the plain face "VORN".
    return {
        b("Bold", "Bold", style("B", "VORNBold")),
        b("Itálico à direita", "Italic", style("/", "VORNItalicRight")),
        b("Underline", "Underline", style("U", "VORNUnderline")),
        sep(),
        b("Normal", "Normal (clean)",
          textual ? textOnly(&EditTextFrm::LimparEstilosDeLetra) : graphicStyle("VORN")),
        b("Inverso", "Invert", style("V", "VORNInverse")),
        b("Itálico à esquerda", "Left italic", style("|", "VORNItalicLeft")),
        b("Dupla largura", "Double size", style("D", "VORNDouble")),
        b("Superior à linha", "Exponent", style("E", "VORNExponent")),
        b("Inferior à linha", "Index", style("I", "VORNIndice")),
        sep(),
        b("Cor do texto", "Foreground color",
          textual ? text(&EditionWindow::EscolherCorForeground)
                  : graphic(&EditionWindow::EscolherCorForeground)),
        b("Cor de fundo", "Background color",
          textual ? text(&EditionWindow::EscolherCorBackground)
                  : graphic(&EditionWindow::EscolherCorBackground)),
        sep(),
        b("Inserir imagem BMP", "Insert BMP GIF JPG ...",
          textual ? Command(MostrarEditTextInsertImageFrm)
                  : Command(MostrarEditGraphInsertImageFrm)),
        b("Inserir imagem GROB", "Insert GROB image",
          textual ? Command(MostrarEditTextInsertGrobFrm) : Command(MostrarEditGraphInsertGrobFrm)),
        b("Inserir imagem PELZO", "Insert VORN image",
          textual ? Command(MostrarEditTextInsertPelzoFrm)
                  : Command(MostrarEditGraphInsertPelzoFrm))};
}

std::vector<ToolbarButton> textFormat() {
    // A separator, a 3600-twip gap and a separator come first, then the shared style keys and the
    // textual bar's symbol, conversion and optimisation keys. MostrarSymbolFrm gets 0 for the list
    // and 1 for a new symbol.
    std::vector<ToolbarButton> bar = {sep(), slot(3600), sep()};
    append(bar, stylesColoursAndPictures(true));
    append(
        bar,
        {sep(), b("Lista de símbolos", "Symbol list", [] { MostrarSymbolFrm(0); }),
         b("Criar novo símbolo", "New symbol", [] { MostrarSymbolFrm(1); }), sep(),
         b("Converter formatos de imagem", "Convert image formats",
           Command(MostrarEditTextConvImgFrm)),
         b("Optimizar imagens parcial", "Optimize selected images partially", optimiseSelection(1)),
         b("Optimizar imagens total", "Optimize selected images totally", optimiseSelection(2))});
    return bar;
}

std::vector<ToolbarButton> graphStandard() {
    using E = EditionWindow;
    using G = EditGraphFrm;
    // Save as HP file comes straight after the file keys, before Print, on this bar only.
    std::vector<ToolbarButton> bar = fileKeys(loadedGraphicEdition);
    append(bar, {b("Guardar como ficheiro HP", "Save as HP file",
                   graphicOnly(&G::MnuFicheiroGuardaremformatoHP_Click)),
                 sep(), b("Imprimir", "Print", graphic(&E::Imprimir)), sep()});
    append(bar, editingKeys(loadedGraphicEdition));
    append(bar,
           {b("Pré-visualizar código fonte da selecção", "Preview selection source-code",
              graphicOnly(&G::MnuVerPrévisualizarSelecçao_Click)),
            sep(),
            b("Ecrã inteiro", "Full screen",
              [] {
                  if (EditGraphFrm::isLoaded()) showGraphicFullScreen();
              }),
            sep(),
            b("Enviar para edição textual", "Send to Textual Edition",
              [] {
                  if (EditGraphFrm::isLoaded()) confirmSendGraphicToTextualEdition();
              }),
            b("Enviar para edição textual código fonte", "Send to Textual Edition (source-code)",
              graphicOnly(&G::SendGraphicToTextualEditionAsSource)),
            sep(), b("Ajuda", "Help", ShowHelp)});
    return bar;
}

std::vector<ToolbarButton> graphFormat() {
    // A narrower 1100-twip gap; the only extra key opens the same image conversion dialog as on
    // the textual bar.
    std::vector<ToolbarButton> bar = {sep(), slot(1100), sep()};
    append(bar, stylesColoursAndPictures(false));
    append(bar, {sep(), b("Converter formatos de imagem", "Convert image formats",
                          Command(MostrarEditTextConvImgFrm))});
    return bar;
}

} // namespace

// The bars are built on the first call and kept for the whole run. n picks one of them: 1 no
// document, 2 textual standard, 3 textual format, 4 graphical standard, 5 graphical format; for
// example, n 4 gives bars[3].
const std::vector<ToolbarButton>& toolbarButtons(int n) {
    static const std::vector<ToolbarButton> bars[5] = {noDocument(), textStandard(), textFormat(),
                                                       graphStandard(), graphFormat()};
    static const std::vector<ToolbarButton> none;
    // Any other n, 0 included, gets an empty bar, so a key lookup in it finds nothing.
    return n >= 1 && n <= 5 ? bars[n - 1] : none;
}

void runToolbarKey(int n, const QString& key) {
    for (const ToolbarButton& button : toolbarButtons(n)) {
        // Separators and gaps never match, and the first button whose key equals the text wins, so
        // a later button with the same key is never run.
        if (button.kind != ToolbarButton::Button || button.key != key) continue;
        // A matching key without a command ends the search; nothing runs.
        if (!button.command) return;
        // An exception thrown by the command is caught and dropped here, so none leaves
        // runToolbarKey.
        try {
            button.command();
        } catch (...) {
        }
        return;
    }
}

} // namespace vorn
