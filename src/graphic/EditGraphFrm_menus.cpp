// The graphical window's menu bar and pop-up menu, one table each. Items
// with nothing to do here have no handler and stay disabled.
#include "graphic/EditGraphFrm.h"

#include "platform/menu_builder.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

using vorn::platform::Check;
using vorn::platform::copyOf;
using vorn::platform::MenuRow;

void EditGraphFrm::buildMenus() {
    using F = EditGraphFrm;
    auto on = [this](void (F::*method)()) { return vorn::platform::on(this, method); };
    const auto ctrl = [](Qt::Key key) { return QKeySequence(Qt::CTRL | key); };

    // The document window hands its bar to the main window while it is
    // active; its shortcuts work while that bar is on show.
    MenuBar = new QMenuBar;
    std::vector<MenuRow> rows = {
        {0, "&File", MnuFicheiro},
        {1, "&New...", MnuFicheiroNovo, on(&F::MnuFicheiroNovo_Click), ctrl(Qt::Key_O)},
        {1, "&Open...", MnuFicheiroAbrir, on(&F::MnuFicheiroAbrir_Click), ctrl(Qt::Key_A)},
        {1, "&Close", MnuFicheiroFechar, on(&F::MnuFicheiroFechar_Click)},
        {1, "-"},
        {1, "&Save", MnuFicheiroGuardar, on(&F::MnuFicheiroGuardar_Click), ctrl(Qt::Key_G)},
        {1, "Save &As", MnuFicheiroGuardarcomo, on(&F::MnuFicheiroGuardarcomo_Click)},
        {1, "Save As &HP File", MnuFicheiroGuardaremformatoHP,
         on(&F::MnuFicheiroGuardaremformatoHP_Click)},
        {1, "-"},
        {1, "Page Set&up", MnuFicheiroConfigurarpágina, on(&F::MnuFicheiroConfigurarpágina_Click)},
        {1, "&Print...", MnuFicheiroImprimir, on(&F::MnuFicheiroImprimir_Click), ctrl(Qt::Key_P)},
        {1, "-"},
        {1, "&Send to", MnuFicheiroEnviarpara},
        {2, "Textual edition", MnuFicheiroEnviarparaEdicaotextual,
         on(&F::MnuFicheiroEnviarparaEdicaotextual_Click)},
        {2, "Textual edition (source-code)", MnuFicheiroEnviarparaEdicaotextualCF,
         on(&F::MnuFicheiroEnviarparaEdicaotextualCF_Click)},
        {2, "Microsoft Word", MnuFicheiroEnviarparaMicrosoftword},
        {1, "-"},
        {1, "E&xit", MnuFicheiroSair, on(&F::MnuFicheiroSair_Click)},

        {0, "&Edit", MnuEditar},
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
        {1, "Preview source-code", MnuVerPrévisualizar, on(&F::MnuVerPrévisualizar_Click)},
        {1, "Preview selected (source-code)", MnuVerPrévisualizarSelecçao,
         on(&F::MnuVerPrévisualizarSelecçao_Click)},
        {1, "-"},
        {1, "F&ull Screen", MnuVerEcrainteiro, on(&F::MnuVerEcrainteiro_Click)},

        {0, "&Insert", MnuInserir},
        {1, "&Date and time...", MnuInserirDataehora, on(&F::MnuInserirDataehora_Click)},
        {1, "-"},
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
        {1, "Text &Size", MnuFormatarTamanhodaletra},
        {2, "8", MnuFormatarTamanhodaletra8, on(&F::MnuFormatarTamanhodaletra8_Click)},
        {2, "9", MnuFormatarTamanhodaletra9, on(&F::MnuFormatarTamanhodaletra9_Click)},
        {2, "10", MnuFormatarTamanhodaletra10, on(&F::MnuFormatarTamanhodaletra10_Click)},
        {2, "11", MnuFormatarTamanhodaletra11, on(&F::MnuFormatarTamanhodaletra11_Click)},
        {2, "12", MnuFormatarTamanhodaletra12, on(&F::MnuFormatarTamanhodaletra12_Click)},
        {2, "14", MnuFormatarTamanhodaletra14, on(&F::MnuFormatarTamanhodaletra14_Click)},
        {2, "16", MnuFormatarTamanhodaletra16, on(&F::MnuFormatarTamanhodaletra16_Click)},
        {2, "18", MnuFormatarTamanhodaletra18, on(&F::MnuFormatarTamanhodaletra18_Click)},
        {2, "20", MnuFormatarTamanhodaletra20, on(&F::MnuFormatarTamanhodaletra20_Click)},
        {2, "22", MnuFormatarTamanhodaletra22, on(&F::MnuFormatarTamanhodaletra22_Click)},
        {2, "24", MnuFormatarTamanhodaletra24, on(&F::MnuFormatarTamanhodaletra24_Click)},
        {2, "26", MnuFormatarTamanhodaletra26, on(&F::MnuFormatarTamanhodaletra26_Click)},
        {2, "28", MnuFormatarTamanhodaletra28, on(&F::MnuFormatarTamanhodaletra28_Click)},
        {2, "36", MnuFormatarTamanhodaletra36, on(&F::MnuFormatarTamanhodaletra36_Click)},
        {2, "48", MnuFormatarTamanhodaletra48, on(&F::MnuFormatarTamanhodaletra48_Click)},
        {2, "72", MnuFormatarTamanhodaletra72, on(&F::MnuFormatarTamanhodaletra72_Click)},
        {1, "&Style", MnuFormatarEstilo},
        {2, "&Normal (clean)", MnuFormatarEstiloNormal, on(&F::MnuFormatarEstiloNormal_Click)},
        {2, "&Bold", MnuFormatarEstiloNegrito, on(&F::MnuFormatarEstiloNegrito_Click)},
        {2, "&Italic", MnuFormatarEstiloItálico, on(&F::MnuFormatarEstiloItálico_Click)},
        {2, "&Underline", MnuFormatarEstiloSublinhado, on(&F::MnuFormatarEstiloSublinhado_Click)},
        {2, "&Left italic", MnuFormatarEstiloItálicoàesquerda,
         on(&F::MnuFormatarEstiloItálicoàesquerda_Click)},
        {2, "&Double size", MnuFormatarEstiloDuplalargura,
         on(&F::MnuFormatarEstiloDuplalargura_Click)},
        {2, "&Invert", MnuFormatarEstiloInverso, on(&F::MnuFormatarEstiloInverso_Click)},
        {2, "&Exponent", MnuFormatarEstiloSuperioràlinha,
         on(&F::MnuFormatarEstiloSuperioràlinha_Click)},
        {2, "&Index", MnuFormatarEstiloInferioràlinha,
         on(&F::MnuFormatarEstiloInferioràlinha_Click)},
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
        {1, "-"},
        {1, "&Count words", MnuFerramentasContarpalavras,
         on(&F::MnuFerramentasContarpalavras_Click)},
        {1, "-"},
        {1, "&Options", MnuFerramentasOpções, on(&F::MnuFerramentasOpções_Click)},
        {1, "F&ile Associations", MnuOpçõesAssociaçõesdeficheiros,
         on(&F::MnuOpçõesAssociaçõesdeficheiros_Click)},
    };
    appendWindowAndHelpRows(rows);
    vorn::platform::buildMenuBar(MenuBar, rows, this);

    // The pop-up menu: never in the bar, opened by a right-button press. Its
    // items are those of the menus it copies, but for its own Undo and its
    // picture entry, whose captions differ.
    MnuPopUp = new QMenu(QStringLiteral("MnuPopUp"), this);
    const MenuRow popUp[] = {
        {0, "&Undo", MnuPopUpAnularintroducao, on(&F::MnuPopUpAnularintroducao_Click)},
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
        {1, "-"},
        copyOf(1, MnuInserirLinhahorizontal),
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
        {0, "Preview selected (source-code)", MnuPopUpPrévisualizar,
         on(&F::MnuVerPrévisualizarSelecçao_Click)},
    };
    vorn::platform::buildPopupMenu(MnuPopUp, popUp, this);
}
