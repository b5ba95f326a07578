// The graphical window's menu bar and pop-up menu, one table each. Items
// whose command is not in the program yet have no handler and stay disabled.
#include "graphic/EditGraphFrm.h"

#include "app/MDIFrm.h"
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
    const MenuRow rows[] = {
        {0, "&File", MnuFicheiro},
        {1, "&New...", MnuFicheiroNovo, on(&F::MnuFicheiroNovo_Click), ctrl(Qt::Key_O)},
        {1, "&Open...", MnuFicheiroAbrir, on(&F::MnuFicheiroAbrir_Click), ctrl(Qt::Key_A)},
        {1, "&Close", MnuFicheiroFechar, on(&F::MnuFicheiroFechar_Click)},
        {1, "-"},
        {1, "&Save", MnuFicheiroGuardar, on(&F::MnuFicheiroGuardar_Click), ctrl(Qt::Key_G)},
        {1, "Save &As", MnuFicheiroGuardarcomo, on(&F::MnuFicheiroGuardarcomo_Click)},
        {1, "Save As &HP File", MnuFicheiroGuardaremformatoHP},
        {1, "-"},
        {1, "Page Set&up", MnuFicheiroConfigurarpágina, on(&F::MnuFicheiroConfigurarpágina_Click)},
        {1, "&Print...", MnuFicheiroImprimir, on(&F::MnuFicheiroImprimir_Click), ctrl(Qt::Key_P)},
        {1, "-"},
        {1, "&Send to", MnuFicheiroEnviarpara},
        {2, "Textual edition", MnuFicheiroEnviarparaEdicaotextual,
         on(&F::MnuFicheiroEnviarparaEdicaotextual_Click)},
        {2, "Textual edition (source-code)", MnuFicheiroEnviarparaEdicaotextualCF},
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
        {1, "Preview source-code", MnuVerPrévisualizar},
        {1, "Preview selected (source-code)", MnuVerPrévisualizarSelecçao},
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

        // Below the items, the open document windows.
        {.depth = 0,
         .caption = "&Window",
         .slot = MnuJanela,
         .aboutToShow = [](QMenu* menu) { MDIFrm::instance().listDocumentWindows(menu); }},
        {1, "Tile Vertically", MnuJanelaDispornavertical, on(&F::MnuJanelaDispornavertical_Click)},
        {1, "Tile &Horizontally", MnuJanelaDispornahorizontal,
         on(&F::MnuJanelaDispornahorizontal_Click)},
        {1, "&Cascade", MnuJaneladisporemcascata, on(&F::MnuJaneladisporemcascata_Click)},
        {1, "-"},
        {1, "&Minimize All", MnuJanelaMinimizartodas, on(&F::MnuJanelaMinimizartodas_Click)},
        {1, "&Restore All ", MnuJanelaRestaurartodas, on(&F::MnuJanelaRestaurartodas_Click)},
        {1, "Close &All", MnuJanelaFechartodas, on(&F::MnuJanelaFechartodas_Click)},

        {0, "&Help", MnuAjuda},
        {1, "Help", MnuAjudadovorn, on(&F::MnuAjudadovorn_Click), QKeySequence(Qt::Key_F1)},
        {1, "-"},
        {1, "&About VORN", MnuAcercadovorn, on(&F::MnuAcercadovorn_Click)},
    };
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
        {0, "Preview selected (source-code)", MnuPopUpPrévisualizar},
    };
    vorn::platform::buildPopupMenu(MnuPopUp, popUp, this);
}
