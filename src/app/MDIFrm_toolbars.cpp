// The main window's toolbar dispatch: each button is told apart only by its
// key, compared exactly (case, accents and blanks count); the first equal key
// runs its command and a key that matches none does nothing. The edition's
// toolbars show only while their document window is open; should it be gone
// all the same, its commands do nothing. Keys whose window or command is not
// in the program yet are not listed and so do nothing.
#include "app/MDIFrm.h"

#include "app/Main.h"
#include "app/shell_services.h"
#include "common/handover.h"
#include "graphic/EditGraphFrm.h"
#include "images/EditTextInsertImageFrm.h"
#include "text/EditTextFrm.h"

#include <functional>
#include <initializer_list>
#include <utility>

namespace {

using Command = std::function<void()>;
using KeyTable = std::initializer_list<std::pair<const char*, Command>>;

// Runs the command of the first row whose key equals `key`. A command that
// fails ends silently there: the toolbar reports nothing.
void dispatch(const QString& key, KeyTable table) {
    for (const auto& [rowKey, command] : table) {
        if (key != QString::fromUtf8(rowKey)) continue;
        try {
            command();
        } catch (...) {
        }
        return;
    }
}

// A procedure of the textual document window, when it is loaded.
Command text(void (EditTextFrm::*procedure)()) {
    return [procedure] {
        if (EditTextFrm* w = EditTextFrm::loaded()) (w->*procedure)();
    };
}

// The style letter, then the text window's AplicarEstilosDeLetra.
Command textStyle(const char* letter) {
    return [letter] {
        gStyleLetter = letter;
        if (EditTextFrm* w = EditTextFrm::loaded()) w->AplicarEstilosDeLetra();
    };
}

// The optimisation mode (1 partial, 2 total), then the selection's optimisation.
Command optimiseSelection(int mode) {
    return [mode] {
        gImageOptimizeMode = mode;
        if (EditTextFrm* w = EditTextFrm::loaded()) w->OptimizarImagensSelecção();
    };
}

// The style face, then the graphical window's AplicarEstilosDeLetra.
Command graphicStyle(const char* face) {
    return [face] {
        gChosenStyleFont = QString::fromUtf8(face);
        if (EditGraphFrm* w = EditGraphFrm::loaded()) w->AplicarEstilosDeLetra();
    };
}

Command graphic(void (EditGraphFrm::*procedure)()) {
    return [procedure] {
        if (EditGraphFrm* w = EditGraphFrm::loaded()) (w->*procedure)();
    };
}

} // namespace

void MDIFrm::Toolbar1_ButtonClick(const QString& key) {
    // "Open", "Save" and "Print" do nothing.
    dispatch(key, {{"New", offerStartDialog}, {"Help", ShowHelp}});
}

void MDIFrm::Toolbar2_ButtonClick(const QString& key) {
    using F = EditTextFrm;
    dispatch(key, {
                      {"Novo", text(&F::FicheiroNovo)},
                      {"Abrir", text(&F::FicheiroAbrir)},
                      {"Guardar", text(&F::FicheiroGuardar)},
                      {"Translinear palavras", text(&F::EditarTranslinearpalavras)},
                      {"Cortar", text(&F::EditarCortar)},
                      {"Copiar", text(&F::EditarCopiar)},
                      {"Colar", text(&F::EditarColar)},
                      {"Anular Introdução", text(&F::EditarAnularintrodução)},
                      // Redo runs the same undo command.
                      {"Refazer Introdução", text(&F::EditarAnularintrodução)},
                      {"Barra de caracteres", text(&F::VerBarradecaracteres)},
                      {"Tabela de caracteres", text(&F::VerTabeladecaracteres)},
                      {"Pré-visualizar normal", text(&F::VerPrévisualizarselecçãoNormal)},
                      {"Pré-visualizar com quebras de linha",
                       text(&F::VerPrévisualizarselecçãoComquebrasdelinha)},
                      {"Pré-visualizar HP48", text(&F::VerPrévisualizarselecçãoEstiloHP48)},
                      {"Teste de integridade", text(&F::MnuFicheiroGuardarcomoficheiroHP_Click)},
                      {"Pdf", text(&F::MnuFicheiroExportarPDF_Click)},
                      {"Nova página Web", text(&F::ExportarHTML)},
                      {"Pré-visualizar a página Web",
                       text(&F::FicheiroExportarPrevisualizarpaginaWeb)},
                      {"Ajuda", ShowHelp},
                  });
}

void MDIFrm::Toolbar3_ButtonClick(const QString& key) {
    dispatch(key, {
                      {"Bold", textStyle("B")},
                      {"Itálico à direita", textStyle("/")},
                      {"Underline", textStyle("U")},
                      {"Normal", text(&EditTextFrm::LimparEstilosDeLetra)},
                      {"Inverso", textStyle("V")},
                      {"Itálico à esquerda", textStyle("|")},
                      {"Dupla largura", textStyle("D")},
                      {"Superior à linha", textStyle("E")},
                      {"Inferior à linha", textStyle("I")},
                      {"Inserir imagem BMP", MostrarEditTextInsertImageFrm},
                      {"Optimizar imagens parcial", optimiseSelection(1)},
                      {"Optimizar imagens total", optimiseSelection(2)},
                  });
}

void MDIFrm::Toolbar4_ButtonClick(const QString& key) {
    using G = EditGraphFrm;
    dispatch(key, {
                      {"Novo", graphic(&G::FicheiroNovo)},
                      {"Abrir", graphic(&G::FicheiroAbrir)},
                      {"Guardar", graphic(&G::FicheiroGuardar)},
                      {"Barra de caracteres", graphic(&G::VerBarradecaracteres)},
                      {"Tabela de caracteres", graphic(&G::VerTabeladecaracteres)},
                      {"Ajuda", ShowHelp},
                  });
}

void MDIFrm::Toolbar5_ButtonClick(const QString& key) {
    // The colour keys come with their procedures.
    dispatch(key, {
                      {"Bold", graphicStyle("VORNBold")},
                      {"Itálico à direita", graphicStyle("VORNItalicRight")},
                      {"Underline", graphicStyle("VORNUnderline")},
                      {"Normal", graphicStyle("VORN")},
                      {"Inverso", graphicStyle("VORNInverse")},
                      {"Itálico à esquerda", graphicStyle("VORNItalicLeft")},
                      {"Dupla largura", graphicStyle("VORNDouble")},
                      {"Superior à linha", graphicStyle("VORNExponent")},
                      {"Inferior à linha", graphicStyle("VORNIndice")},
                  });
}
