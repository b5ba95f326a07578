// The text window's menu bar and pop-up menu, one table each, and the wiring
// of the edit boxes' events. Items with nothing to do here have no handler
// and stay disabled.
#include "text/EditTextFrm.h"

#include "charset/SymbolFrm.h"
#include "edition/EditTextOptionsFrm.h"
#include "edition/FileAssFrm.h"
#include "platform/menu_builder.h"
#include "platform/text_box.h"
#include "text/DateTimeFrm.h"
#include "text/EditTextWordCountFrm.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

using vorn::platform::Check;
using vorn::platform::copyOf;
using vorn::platform::MenuRow;
using vorn::platform::TextBox;

void EditTextFrm::buildMenus() {
    using F = EditTextFrm;
    auto on = [this](void (F::*method)()) { return vorn::platform::on(this, method); };
    auto style = [this](const char* letter) {
        return [this, letter] { applyStyleLetter(letter); };
    };
    const auto ctrl = [](Qt::Key key) { return QKeySequence(Qt::CTRL | key); };

    // The main window shows this bar in place of its own while the document
    // is active; the shortcuts live on the window so they work from either box.
    menuBar_ = new QMenuBar(nullptr);
    std::vector<MenuRow> bar = {
        {0, "&File", MnuFicheiro},
        {1, "&New...", MnuFicheiroNovo, on(&F::MnuFicheiroNovo_Click), ctrl(Qt::Key_O)},
        {1, "&Open...", MnuFicheiroAbrir, on(&F::MnuFicheiroAbrir_Click), ctrl(Qt::Key_A)},
        {1, "&Close", MnuFicheiroFechar, on(&F::MnuFicheiroFechar_Click)},
        {1, "-", MnuFicheiroSeparador1},
        {1, "&Save", MnuFicheiroGuardar, on(&F::MnuFicheiroGuardar_Click), ctrl(Qt::Key_G)},
        {1, "Save &As", MnuFicheiroGuardarcomo, on(&F::MnuFicheiroGuardarcomo_Click)},
        {1, "-", MnuFicheiroSeparador4},
        {1, "Expor&t", MnuFicheiroExportar},
        {2, "Web Page (HTML)", MnuFicheiroExportarHTML, on(&F::MnuFicheiroExportarHTML_Click)},
        {2, "Adobe Portable Document Format (PDF)", MnuFicheiroExportarPDF,
         on(&F::MnuFicheiroExportarPDF_Click)},
        {2, "Preview &Web Page", MnuFicheiroExportarPrevisualizarpaginaWeb,
         on(&F::MnuFicheiroExportarPrevisualizarpaginaWeb_Click)},
        {1, "-", MnuFicheiroSeparador2},
        {1, "Page Set&up", MnuFicheiroConfigurarpágina, on(&F::MnuFicheiroConfigurarpágina_Click)},
        {1, "&Print...", MnuFicheiroImprimir, on(&F::MnuFicheiroImprimir_Click), ctrl(Qt::Key_P)},
        {1, "-", MnuFicheiroSeparador6},
        {1, "&Send to", MnuFicheiroEnviarpara},
        {2, "Graphical edition", MnuFicheiroEnviarparaEdicaografica,
         on(&F::MnuFicheiroEnviarparaEdicaografica_Click)},
        {2, "Microsoft Word", MnuFicheiroEnviarparaMicrosoftword},
        {1, "-", MnuFicheiroSeparador5},
        {1, "&Integrity Test", MnuFicheiroGuardarcomoficheiroHP,
         on(&F::MnuFicheiroGuardarcomoficheiroHP_Click)},
        {1, "-", MnuFicheiroSeparador3},
        {1, "E&xit", MnuFicheiroSair, on(&F::MnuFicheiroSair_Click)},

        // The Word Wrap mark follows the box in use: set with the wrapping box.
        {.depth = 0,
         .caption = "&Edit",
         .slot = MnuEditar,
         .aboutToShow =
             [this](QMenu*) {
                 MnuEditarTranslinearpalavras->setChecked(Text1->isVisibleTo(this));
             }},
        {1, "&Undo", MnuEditarAnularintrodução, on(&F::MnuEditarAnularintrodução_Click)},
        {1, "-"},
        {1, "Cu&t", MnuEditarCortar, on(&F::MnuEditarCortar_Click)},
        {1, "&Copy", MnuEditarCopiar, on(&F::MnuEditarCopiar_Click)},
        {1, "&Paste", MnuEditarColar, on(&F::MnuEditarColar_Click)},
        {1, "-"},
        {1, "Select &All", MnuEditarSeleccionartudo, on(&F::MnuEditarSeleccionartudo_Click)},
        {1, "-"},
        {1, "&Find and replace", MnuEditarLocalizar, on(&F::MnuEditarLocalizar_Click)},
        {1, "-"},
        {1,
         "&Word Wrap",
         MnuEditarTranslinearpalavras,
         on(&F::MnuEditarTranslinearpalavras_Click),
         {},
         Check::On},

        {0, "&View", MnuVer},
        {1, "&Status Bar", MnuVerBarradeestado, on(&F::MnuVerBarradeestado_Click), {}, Check::On},
        {1, "&Quick bar", MnuVerBarradecaracteres, on(&F::MnuVerBarradecaracteres_Click)},
        {1, "&Character table", MnuVerTabeladecaracteres, on(&F::MnuVerTabeladecaracteres_Click)},
        {1, "-"},
        {1, "&Toolbar", MnuVerBarrasdeferramentas},
        {2,
         "Default",
         MnuVerBarrasdeferramentasPadrão,
         on(&F::MnuVerBarrasdeferramentasPadrão_Click),
         {},
         Check::On},
        {2,
         "Format",
         MnuVerBarrasdeferramentasFormatação,
         on(&F::MnuVerBarrasdeferramentasFormatação_Click),
         {},
         Check::On},
        {1, "-"},
        {1, "Always on Top", MnuVerSemprenotopo, on(&F::MnuVerSemprenotopo_Click), {}, Check::Off},
        {1, "-"},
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
        {1, "-"},
        {1, "F&ull Screen", MnuVerEcrainteiro, on(&F::MnuVerEcrainteiro_Click)},

        {0, "&Insert", MnuInserir},
        {1, "&Date and time...", MnuInserirDataehora, MostrarDateTimeFrm},
        {1, "-"},
        {1, "&Symbol", MnuInserirSímbolo},
        {2, "Symbol &list", MnuInserirListadesímbolos, [] { MostrarSymbolFrm(0); }},
        {2, "-"},
        {2, "&New symbol", MnuInserirCriarnovosímbolo, [] { MostrarSymbolFrm(1); }},
        {1, "&Image", MnuInserirImagem},
        {2, "&BMP GIF JPG ...", MnuInserirImagemBmpgifjpg, on(&F::MnuInserirImagemBmpgifjpg_Click)},
        {2, "&HP GROB", MnuInserirImagemGrob, on(&F::MnuInserirImagemGrob_Click)},
        {2, "&VORN Image", MnuInserirImagemFormatopelzo,
         on(&F::MnuInserirImagemFormatopelzo_Click)},
        {2, "-"},
        {2, "&New drawing", MnuInserirImagemNovodesenho},
        {1, "-"},
        {1, "&Horizontal line", MnuInserirLinhahorizontal, on(&F::MnuInserirLinhahorizontal_Click)},

        {0, "F&ormat", MnuFormatar},
        {1, "&Font", MnuFormatarTipodeletra, on(&F::MnuFormatarTipodeletra_Click)},
        {1, "&Style", MnuFormatarEstilo},
        {2, "&Normal (clean)", MnuFormatarEstiloNormal, on(&F::MnuFormatarEstiloNormal_Click)},
        {2, "&Bold", MnuFormatarEstiloNegrito, style("B")},
        {2, "&Italic", MnuFormatarEstiloItálico, style("/")},
        {2, "&Underline", MnuFormatarEstiloSublinhado, style("U")},
        {2, "&Left italic", MnuFormatarEstiloItálicoàesquerda, style("|")},
        {2, "&Double size", MnuFormatarEstiloDuplalargura, style("D")},
        {2, "&Invert", MnuFormatarEstiloInverso, style("V")},
        {2, "&Exponent", MnuFormatarEstiloSuperioràlinha, style("E")},
        {2, "&Index", MnuFormatarEstiloInferioràlinha, style("I")},
        {1, "-"},
        {1, "&Capital/small letters...", MnuFormatarMaiusculasminusculas},
        {2, "&Capital", MnuFormatarMaiusculasminusculasMai,
         on(&F::MnuFormatarMaiusculasminusculasMai_Click)},
        {2, "&Small", MnuFormatarMaiusculasminusculasMin,
         on(&F::MnuFormatarMaiusculasminusculasMin_Click)},
        {2, "I&nvert", MnuFormatarMaiusculasminusculasInverter,
         on(&F::MnuFormatarMaiusculasminusculasInverter_Click)},
        {1, "Clean &accentuation", MnuFormatarMaiusculasminusculasRetAcent,
         on(&F::MnuFormatarMaiusculasminusculasRetAcent_Click)},
        {1, "-"},
        {1, "&Background color", MnuFormatarCordefundo, on(&F::MnuFormatarCordefundo_Click)},
        {1, "&Foreground color", MnuFormatarCordotexto, on(&F::MnuFormatarCordotexto_Click)},
        {1, "-"},
        {1, "&Default", MnuFormatarPadrão, on(&F::MnuFormatarPadrão_Click)},
        {1, "H&igh contrast", MnuFormatarAltocontraste, on(&F::MnuFormatarAltocontraste_Click)},
        {1, "&HP48", MnuFormatarHp48, on(&F::MnuFormatarHp48_Click)},

        {0, "&Tools", MnuFerramentas},
        {1, "&Convert image formats", MnuFerramentasConverterformatos,
         on(&F::MnuFerramentasConverterformatos_Click)},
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
        {1, "-"},
        {1, "&Count words", MnuFerramentasContarpalavras, MostrarEditTextWordCountFrm},
        {1, "-"},
        {1, "&Options", MnuFerramentasOpções, MostrarEditTextOptionsFrm},
        {1, "F&ile Associations", MnuOpçõesAssociaçõesdeficheiros, MostrarFileAssFrm},
    };
    appendWindowAndHelpRows(bar);
    vorn::platform::buildMenuBar(menuBar_, bar, this, this);

    // The pop-up menu: never in the bar, opened by a right-button press. Its
    // items are those of the menus it copies, but for its Insert menu.
    MnuPopUp = new QMenu(QStringLiteral("MnuPopUp"), this);
    const MenuRow popUp[] = {
        copyOf(0, MnuEditarAnularintrodução),
        {0, "-"},
        copyOf(0, MnuEditarCortar),
        copyOf(0, MnuEditarCopiar),
        copyOf(0, MnuEditarColar),
        {0, "-"},
        copyOf(0, MnuEditarSeleccionartudo),
        {0, "-"},
        {0, "&Insert", MnuPopUpInserir},
        {1, "&Image", MnuPopUpInserirImagem},
        {2, "&BMP GIF JPG ICO CUR", MnuPopUpInserirImagemBmpgifjpg,
         on(&F::MnuInserirImagemBmpgifjpg_Click)},
        copyOf(2, MnuInserirImagemGrob),
        copyOf(2, MnuInserirImagemFormatopelzo),
        {1, "&Symbol", MnuPopUpInserirSímbolo, [] { MostrarSymbolFrm(0); }},
        {1, "-"},
        copyOf(1, MnuInserirLinhahorizontal),
        {0, "Preview &selection", MnuPopUpPrévisualizarseleccao},
        copyOf(1, MnuVerPrévisualizarselecçãoNormal),
        copyOf(1, MnuVerPrévisualizarselecçãoComquebrasdelinha),
        copyOf(1, MnuVerPrévisualizarselecçãoEstiloHP48),
        {0, "&Style", MnuPopUpEstilo},
        copyOf(1, MnuFormatarEstiloNormal),
        copyOf(1, MnuFormatarEstiloNegrito),
        copyOf(1, MnuFormatarEstiloItálico),
        copyOf(1, MnuFormatarEstiloSublinhado),
        copyOf(1, MnuFormatarEstiloItálicoàesquerda),
        copyOf(1, MnuFormatarEstiloDuplalargura),
        copyOf(1, MnuFormatarEstiloInverso),
        copyOf(1, MnuFormatarEstiloSuperioràlinha),
        copyOf(1, MnuFormatarEstiloInferioràlinha),
    };
    vorn::platform::buildPopupMenu(MnuPopUp, popUp, this);
}

void EditTextFrm::connectBoxEvents() {
    const std::pair<int, TextBox*> boxes[] = {{1, Text1}, {2, Text2}};
    for (auto [index, box] : boxes) {
        box->setContextMenuPolicy(Qt::PreventContextMenu);
        connect(box, &QPlainTextEdit::textChanged, this,
                [this, index = index] { Text_Change(index); });
        connect(box, &TextBox::keyDown, this, [this, index = index] { Text_KeyDown(index); });
        connect(box, &TextBox::keyUp, this, [this, index = index] { Text_KeyUp(index); });
        connect(box, &TextBox::mouseDown, this,
                [this, index = index](Qt::MouseButton b, Qt::KeyboardModifiers, QPoint pos) {
                    Text_MouseDown(index, b, pos);
                });
        connect(box, &TextBox::mouseUp, this, [this, index = index] { Text_MouseUp(index); });
        connect(box, &TextBox::clicked, this, [this, index = index] { Text_Click(index); });
    }
}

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
