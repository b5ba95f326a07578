// The text window's own rows of its menu bar and pop-up menu, placed among
// the rows both editions share, and the wiring of the edit boxes' events.
#include "text/EditTextFrm.h"

#include "charset/SymbolFrm.h"
#include "edition/EditTextOptionsFrm.h"
#include "edition/FileAssFrm.h"
#include "platform/menu_builder.h"
#include "platform/text_box.h"

#include <QMenuBar>

using vorn::platform::copyOf;
using vorn::platform::MenuRow;
using vorn::platform::TextBox;

// Builds the text window's own menu bar and pop-up menu. Each OwnRows group is a list of rows that
// buildEditionMenus places at a fixed spot among the rows both editions share. The on helper binds
// one of this window's methods as a row's handler.
void EditTextFrm::buildMenus() {
    using F = EditTextFrm;
    // Wraps platform::on so each row can name just the method and does not repeat this.
    auto on = [this](void (F::*method)()) { return vorn::platform::on(this, method); };

    // The main window shows this bar in place of its own while the document
    // is active; the shortcuts live on the window so they work from either box.
    menuBar_ = new QMenuBar(nullptr);
    // In a row the first number is its depth: rows marked 2 nest under the row marked 1 before
    // them, and "-" makes a separator.
    OwnRows own;
    // These rows come after Save As in the File menu: a separator, then an Export submenu holding
    // the HTML, PDF and web-preview commands.
    own.afterSaveAs = {
        {1, "-", MnuFicheiroSeparador4},
        {1, "Expor&t", MnuFicheiroExportar},
        {2, "Web Page (HTML)", MnuFicheiroExportarHTML, on(&F::MnuFicheiroExportarHTML_Click)},
        {2, "Adobe Portable Document Format (PDF)", MnuFicheiroExportarPDF,
         on(&F::MnuFicheiroExportarPDF_Click)},
        {2, "Preview &Web Page", MnuFicheiroExportarPrevisualizarpaginaWeb,
         on(&F::MnuFicheiroExportarPrevisualizarpaginaWeb_Click)},
    };
    own.sendTo = {{2, "Graphical edition", MnuFicheiroEnviarparaEdicaografica,
                   on(&F::MnuFicheiroEnviarparaEdicaografica_Click)}};
    // Integrity Test runs MnuFicheiroGuardarcomoficheiroHP_Click, which calls VerifyHpString.
    own.beforeExit = {
        {1, "&Integrity Test", MnuFicheiroGuardarcomoficheiroHP,
         on(&F::MnuFicheiroGuardarcomoficheiroHP_Click)},
        {1, "-", MnuFicheiroSeparador3},
    };
    // The Word Wrap mark follows the box in use: set with the wrapping box.
    own.editShowing = [this](QMenu*) {
        // The mark is worked out again each time the Edit menu opens, so it matches the visible
        // box even though EditarTranslinearpalavras flips it on its own.
        MnuEditarTranslinearpalavras->setChecked(Text1->isVisibleTo(this));
    };
    // The preview-all rows go through the _Click handlers, while the preview-selection rows call
    // the Ver methods directly.
    own.preview = {
        {1, "Preview &all", MnuVerPrévisualizartudo},
        {2, "Normal", MnuVerPrévisualizartudoNormal, on(&F::MnuVerPrévisualizartudoNormal_Click)},
        {2, "With Word Wrap", MnuVerPrévisualizartudoComquebrasdelinha,
         on(&F::MnuVerPrévisualizartudoComquebrasdelinha_Click)},
        {2, "HP48 Style", MnuVerPrévisualizartudoEstiloHP48,
         on(&F::MnuVerPrévisualizartudoEstiloHP48_Click)},
        {1, "Preview selection", MnuVerPrévisualizarselecção},
        {2, "Normal", MnuVerPrévisualizarselecçãoNormal, on(&F::VerPrévisualizarselecçãoNormal)},
        {2, "With Word Wrap", MnuVerPrévisualizarselecçãoComquebrasdelinha,
         on(&F::VerPrévisualizarselecçãoComquebrasdelinha)},
        {2, "HP48 Style", MnuVerPrévisualizarselecçãoEstiloHP48,
         on(&F::VerPrévisualizarselecçãoEstiloHP48)},
    };
    // The same dialog opens with argument 0 for the symbol list and 1 for a new symbol.
    own.insert = {
        {1, "&Symbol", MnuInserirSímbolo},
        {2, "Symbol &list", MnuInserirListadesímbolos, [] { MostrarSymbolFrm(0); }},
        {2, "-"},
        {2, "&New symbol", MnuInserirCriarnovosímbolo, [] { MostrarSymbolFrm(1); }},
    };
    own.formatFirst = {{1, "&Font", MnuFormatarTipodeletra, on(&F::MnuFormatarTipodeletra_Click)}};
    // Four commands split into partial or total optimisation of the whole text or of the
    // selection.
    own.tools = {
        {1, "&Optimize  images", MnuFerramentasOptimizarimagens},
        {2, "&Partial optimization", MnuFerramentasOptimizarimagensParcial,
         on(&F::MnuFerramentasOptimizarimagensParcial_Click)},
        {2, "&Total optimization", MnuFerramentasOptimizarimagensTotal,
         on(&F::MnuFerramentasOptimizarimagensTotal_Click)},
        {2, "-"},
        {2, "Optimize &selection partially", MnuFerramentasOptimizarselecçãoparcialmente,
         on(&F::MnuFerramentasOptimizarselecçãoparcialmente_Click)},
        {2, "Optimize selection &totally", MnuFerramentasOptimizarselecçãototalmente,
         on(&F::MnuFerramentasOptimizarselecçãototalmente_Click)},
    };
    // The shared builder takes the own rows and the window, fills menuBar_ and creates the menus
    // that setTopMenusEnabled goes through.
    buildEditionMenus(menuBar_, own, this);

    // The pop-up menu copies the Edit menu's Undo and has a Symbol item and
    // the selection's previews.
    buildPopUpMenu(
        menuBar_,
        {
            .undo = {copyOf(0, MnuEditarAnularintrodução)},
            .insert = {{1, "&Symbol", MnuPopUpInserirSímbolo, [] { MostrarSymbolFrm(0); }}},
            .middle = {{0, "Preview &selection", MnuPopUpPrévisualizarseleccao},
                       copyOf(1, MnuVerPrévisualizarselecçãoNormal),
                       copyOf(1, MnuVerPrévisualizarselecçãoComquebrasdelinha),
                       copyOf(1, MnuVerPrévisualizarselecçãoEstiloHP48)},
            .last = {},
        });
}

// Each box's events reach the window's handlers with the box's number, 1 for Text1 and 2 for
// Text2. The built-in context menu is turned off so a right press comes through mouseDown and
// opens MnuPopUp instead.
void EditTextFrm::connectBoxEvents() {
    const std::pair<int, TextBox*> boxes[] = {{1, Text1}, {2, Text2}};
    for (auto [index, box] : boxes) {
        box->setContextMenuPolicy(Qt::PreventContextMenu);
        connect(box, &QPlainTextEdit::textChanged, this,
                [this, index = index] { Text_Change(index); });
        connect(box, &TextBox::keyDown, this, [this, index = index] { Text_KeyDown(index); });
        connect(box, &TextBox::keyUp, this, [this, index = index] { Text_KeyUp(index); });
        // The keyboard modifiers of a mouse press are dropped; only the button and position go on.
        connect(box, &TextBox::mouseDown, this,
                [this, index = index](Qt::MouseButton b, Qt::KeyboardModifiers, QPoint pos) {
                    Text_MouseDown(index, b, pos);
                });
        connect(box, &TextBox::mouseUp, this, [this, index = index] { Text_MouseUp(index); });
        connect(box, &TextBox::clicked, this, [this, index = index] { Text_Click(index); });
    }
}

// A null menu is skipped. Disabling both the menu's action and the menu greys the bar entry and
// blocks the menu itself.
void EditTextFrm::setTopMenusEnabled(bool enabled) {
    for (QMenu* m : {MnuFicheiro, MnuEditar, MnuVer, MnuInserir, MnuFormatar, MnuFerramentas,
                     MnuJanela, MnuAjuda, MnuPopUp}) {
        if (!m) continue;
        m->menuAction()->setEnabled(enabled);
        m->setEnabled(enabled);
    }
    // The menus' shortcuts (File > New, Open, Save, Help) go with them.
    for (QAction* a : actions())
        a->setEnabled(enabled);
}
