// The text window's menu bar beyond the file commands and help, its pop-up
// menu, and the wiring of the edit boxes' events. Items whose window is not
// in the program yet stay in the menus, disabled.
#include "text/EditTextFrm.h"

#include "app/MDIFrm.h"
#include "images/EditTextInsertImageFrm.h"
#include "platform/text_box.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

using vorn::platform::TextBox;

namespace {

// A separator item: caption "-", no action.
QAction* separator(QMenu* menu) {
    return menu->addSeparator();
}

// An item whose command comes with a window that is not in the program yet.
QAction* unwired(QMenu* menu, const QString& caption) {
    QAction* a = menu->addAction(caption);
    a->setEnabled(false);
    return a;
}

} // namespace

void EditTextFrm::buildCommandMenus() {
    using F = EditTextFrm;
    auto item = [this](QMenu* menu, const QString& caption, auto handler) {
        QAction* a = menu->addAction(caption);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    // A check-mark item: Qt flips a checkable item's mark before the click
    // arrives; the handler inverts the mark itself, so undo Qt's flip first.
    auto toggle = [this](QMenu* menu, const QString& caption, void (EditTextFrm::*handler)(),
                         bool checked) {
        QAction* a = menu->addAction(caption);
        a->setCheckable(true);
        a->setChecked(checked);
        connect(a, &QAction::triggered, this, [this, a, handler] {
            a->setChecked(!a->isChecked());
            (this->*handler)();
        });
        return a;
    };
    auto style = [this](QMenu* menu, const QString& caption, const char* letter) {
        QAction* a = menu->addAction(caption);
        connect(a, &QAction::triggered, this, [this, letter] { applyStyleLetter(letter); });
        return a;
    };
    QMenuBar* bar = menuBar();

    // File: the items after "Save &As", before the separator above "E&xit".
    {
        QMenu* file = MnuFicheiro;
        QList<QAction*> actions = file->actions();
        const qsizetype exitAt = actions.indexOf(MnuFicheiroSair);
        QAction* before = MnuFicheiroSair;
        if (exitAt > 0 && actions[exitAt - 1]->isSeparator()) {
            before = actions[exitAt - 1];
            MnuFicheiroSeparador3 = before;
        }
        QList<QAction*> added;
        auto sep = [&] {
            auto* a = new QAction(file);
            a->setSeparator(true);
            added << a;
            return a;
        };
        auto later = [&](const QString& caption) {
            auto* a = new QAction(caption, file);
            a->setEnabled(false);
            added << a;
            return a;
        };
        auto submenu = [&](const QString& caption) {
            auto* m = new QMenu(caption, file);
            added << m->menuAction();
            return m;
        };
        MnuFicheiroSeparador4 = sep();
        MnuFicheiroExportar = submenu(QStringLiteral("Expor&t"));
        MnuFicheiroExportarHTML = item(MnuFicheiroExportar, QStringLiteral("Web Page (HTML)"),
                                       &F::MnuFicheiroExportarHTML_Click);
        MnuFicheiroExportarPDF =
            item(MnuFicheiroExportar, QStringLiteral("Adobe Portable Document Format (PDF)"),
                 &F::MnuFicheiroExportarPDF_Click);
        MnuFicheiroExportarPrevisualizarpaginaWeb =
            item(MnuFicheiroExportar, QStringLiteral("Preview &Web Page"),
                 &F::MnuFicheiroExportarPrevisualizarpaginaWeb_Click);
        MnuFicheiroSeparador2 = sep();
        MnuFicheiroConfigurarpágina = later(QStringLiteral("Page Set&up"));
        MnuFicheiroImprimir = later(QStringLiteral("&Print..."));
        MnuFicheiroSeparador6 = sep();
        MnuFicheiroEnviarpara = submenu(QStringLiteral("&Send to"));
        MnuFicheiroEnviarparaEdicaografica =
            unwired(MnuFicheiroEnviarpara, QStringLiteral("Graphical edition"));
        MnuFicheiroEnviarparaMicrosoftword =
            unwired(MnuFicheiroEnviarpara, QStringLiteral("Microsoft Word"));
        MnuFicheiroSeparador5 = sep();
        MnuFicheiroGuardarcomoficheiroHP = new QAction(QStringLiteral("&Integrity Test"), file);
        added << MnuFicheiroGuardarcomoficheiroHP;
        connect(MnuFicheiroGuardarcomoficheiroHP, &QAction::triggered, this,
                &F::MnuFicheiroGuardarcomoficheiroHP_Click);
        file->insertActions(before, added);
        if (!MnuFicheiroSeparador3) MnuFicheiroSeparador3 = file->insertSeparator(before);
    }

    QAction* help = MnuAjuda->menuAction();
    auto topMenu = [&](const QString& caption) {
        auto* m = new QMenu(caption, bar);
        bar->insertMenu(help, m);
        return m;
    };

    MnuEditar = topMenu(QStringLiteral("&Edit"));
    MnuEditarAnularintrodução =
        item(MnuEditar, QStringLiteral("&Undo"), &F::MnuEditarAnularintrodução_Click);
    separator(MnuEditar);
    MnuEditarCortar = item(MnuEditar, QStringLiteral("Cu&t"), &F::MnuEditarCortar_Click);
    MnuEditarCopiar = item(MnuEditar, QStringLiteral("&Copy"), &F::MnuEditarCopiar_Click);
    MnuEditarColar = item(MnuEditar, QStringLiteral("&Paste"), &F::MnuEditarColar_Click);
    separator(MnuEditar);
    MnuEditarSeleccionartudo =
        item(MnuEditar, QStringLiteral("Select &All"), &F::MnuEditarSeleccionartudo_Click);
    separator(MnuEditar);
    MnuEditarLocalizar = unwired(MnuEditar, QStringLiteral("&Find and replace"));
    separator(MnuEditar);
    // The mark follows the box in use: set with the word-wrapping box.
    MnuEditarTranslinearpalavras = toggle(MnuEditar, QStringLiteral("&Word Wrap"),
                                          &F::MnuEditarTranslinearpalavras_Click, true);
    connect(MnuEditar, &QMenu::aboutToShow, this,
            [this] { MnuEditarTranslinearpalavras->setChecked(Text1->isVisibleTo(this)); });

    MnuVer = topMenu(QStringLiteral("&View"));
    MnuVerBarradeestado =
        toggle(MnuVer, QStringLiteral("&Status Bar"), &F::MnuVerBarradeestado_Click, true);
    MnuVerBarradecaracteres =
        item(MnuVer, QStringLiteral("&Quick bar"), &F::MnuVerBarradecaracteres_Click);
    MnuVerTabeladecaracteres =
        item(MnuVer, QStringLiteral("&Character table"), &F::MnuVerTabeladecaracteres_Click);
    separator(MnuVer);
    MnuVerBarrasdeferramentas = MnuVer->addMenu(QStringLiteral("&Toolbar"));
    MnuVerBarrasdeferramentasPadrão = toggle(MnuVerBarrasdeferramentas, QStringLiteral("Default"),
                                             &F::MnuVerBarrasdeferramentasPadrão_Click, true);
    MnuVerBarrasdeferramentasFormatação =
        toggle(MnuVerBarrasdeferramentas, QStringLiteral("Format"),
               &F::MnuVerBarrasdeferramentasFormatação_Click, true);
    separator(MnuVer);
    MnuVerSemprenotopo =
        toggle(MnuVer, QStringLiteral("Always on Top"), &F::MnuVerSemprenotopo_Click, false);
    separator(MnuVer);
    MnuVerPrévisualizartudo = MnuVer->addMenu(QStringLiteral("Preview &all"));
    MnuVerPrévisualizartudoNormal = item(MnuVerPrévisualizartudo, QStringLiteral("Normal"),
                                         &F::MnuVerPrévisualizartudoNormal_Click);
    MnuVerPrévisualizartudoComquebrasdelinha =
        item(MnuVerPrévisualizartudo, QStringLiteral("With Word Wrap"),
             &F::MnuVerPrévisualizartudoComquebrasdelinha_Click);
    MnuVerPrévisualizartudoEstiloHP48 = item(MnuVerPrévisualizartudo, QStringLiteral("HP48 Style"),
                                             &F::MnuVerPrévisualizartudoEstiloHP48_Click);
    MnuVerPrévisualizarselecção = MnuVer->addMenu(QStringLiteral("Preview selection"));
    MnuVerPrévisualizarselecçãoNormal = item(MnuVerPrévisualizarselecção, QStringLiteral("Normal"),
                                             &F::VerPrévisualizarselecçãoNormal);
    MnuVerPrévisualizarselecçãoComquebrasdelinha =
        item(MnuVerPrévisualizarselecção, QStringLiteral("With Word Wrap"),
             &F::VerPrévisualizarselecçãoComquebrasdelinha);
    MnuVerPrévisualizarselecçãoEstiloHP48 =
        item(MnuVerPrévisualizarselecção, QStringLiteral("HP48 Style"),
             &F::VerPrévisualizarselecçãoEstiloHP48);
    separator(MnuVer);
    MnuVerEcrainteiro = unwired(MnuVer, QStringLiteral("F&ull Screen"));
    MnuInserir = topMenu(QStringLiteral("&Insert"));
    MnuInserirDataehora = unwired(MnuInserir, QStringLiteral("&Date and time..."));
    separator(MnuInserir);
    MnuInserirSímbolo = MnuInserir->addMenu(QStringLiteral("&Symbol"));
    MnuInserirListadesímbolos = unwired(MnuInserirSímbolo, QStringLiteral("Symbol &list"));
    separator(MnuInserirSímbolo);
    MnuInserirCriarnovosímbolo = unwired(MnuInserirSímbolo, QStringLiteral("&New symbol"));
    MnuInserirImagem = MnuInserir->addMenu(QStringLiteral("&Image"));
    MnuInserirImagemBmpgifjpg = item(MnuInserirImagem, QStringLiteral("&BMP GIF JPG ..."),
                                     &F::MnuInserirImagemBmpgifjpg_Click);
    MnuInserirImagemGrob = unwired(MnuInserirImagem, QStringLiteral("&HP GROB"));
    MnuInserirImagemFormatopelzo = unwired(MnuInserirImagem, QStringLiteral("&VORN Image"));
    separator(MnuInserirImagem);
    MnuInserirImagemNovodesenho = unwired(MnuInserirImagem, QStringLiteral("&New drawing"));
    separator(MnuInserir);
    MnuInserirLinhahorizontal =
        item(MnuInserir, QStringLiteral("&Horizontal line"), &F::MnuInserirLinhahorizontal_Click);

    MnuFormatar = topMenu(QStringLiteral("F&ormat"));
    MnuFormatarTipodeletra = unwired(MnuFormatar, QStringLiteral("&Font"));
    MnuFormatarEstilo = MnuFormatar->addMenu(QStringLiteral("&Style"));
    MnuFormatarEstiloNormal = item(MnuFormatarEstilo, QStringLiteral("&Normal (clean)"),
                                   &F::MnuFormatarEstiloNormal_Click);
    MnuFormatarEstiloNegrito = style(MnuFormatarEstilo, QStringLiteral("&Bold"), "B");
    MnuFormatarEstiloItálico = style(MnuFormatarEstilo, QStringLiteral("&Italic"), "/");
    MnuFormatarEstiloSublinhado = style(MnuFormatarEstilo, QStringLiteral("&Underline"), "U");
    MnuFormatarEstiloItálicoàesquerda =
        style(MnuFormatarEstilo, QStringLiteral("&Left italic"), "|");
    MnuFormatarEstiloDuplalargura = style(MnuFormatarEstilo, QStringLiteral("&Double size"), "D");
    MnuFormatarEstiloInverso = style(MnuFormatarEstilo, QStringLiteral("&Invert"), "V");
    MnuFormatarEstiloSuperioràlinha = style(MnuFormatarEstilo, QStringLiteral("&Exponent"), "E");
    MnuFormatarEstiloInferioràlinha = style(MnuFormatarEstilo, QStringLiteral("&Index"), "I");
    separator(MnuFormatar);
    MnuFormatarMaiusculasminusculas =
        MnuFormatar->addMenu(QStringLiteral("&Capital/small letters..."));
    unwired(MnuFormatarMaiusculasminusculas, QStringLiteral("&Capital"));
    unwired(MnuFormatarMaiusculasminusculas, QStringLiteral("&Small"));
    unwired(MnuFormatarMaiusculasminusculas, QStringLiteral("I&nvert"));
    MnuFormatarMaiusculasminusculasRetAcent =
        unwired(MnuFormatar, QStringLiteral("Clean &accentuation"));
    separator(MnuFormatar);
    MnuFormatarCordefundo = unwired(MnuFormatar, QStringLiteral("&Background color"));
    MnuFormatarCordotexto = unwired(MnuFormatar, QStringLiteral("&Foreground color"));
    separator(MnuFormatar);
    MnuFormatarPadrão = unwired(MnuFormatar, QStringLiteral("&Default"));
    MnuFormatarAltocontraste = unwired(MnuFormatar, QStringLiteral("H&igh contrast"));
    MnuFormatarHp48 = unwired(MnuFormatar, QStringLiteral("&HP48"));

    MnuFerramentas = topMenu(QStringLiteral("&Tools"));
    MnuFerramentasConverterformatos =
        unwired(MnuFerramentas, QStringLiteral("&Convert image formats"));
    MnuFerramentasOptimizarimagens = MnuFerramentas->addMenu(QStringLiteral("&Optimize  images"));
    MnuFerramentasOptimizarimagensParcial =
        item(MnuFerramentasOptimizarimagens, QStringLiteral("&Partial optimization"),
             &F::MnuFerramentasOptimizarimagensParcial_Click);
    MnuFerramentasOptimizarimagensTotal =
        item(MnuFerramentasOptimizarimagens, QStringLiteral("&Total optimization"),
             &F::MnuFerramentasOptimizarimagensTotal_Click);
    separator(MnuFerramentasOptimizarimagens);
    MnuFerramentasOptimizarselecçãoparcialmente =
        item(MnuFerramentasOptimizarimagens, QStringLiteral("Optimize &selection partially"),
             &F::MnuFerramentasOptimizarselecçãoparcialmente_Click);
    MnuFerramentasOptimizarselecçãototalmente =
        item(MnuFerramentasOptimizarimagens, QStringLiteral("Optimize selection &totally"),
             &F::MnuFerramentasOptimizarselecçãototalmente_Click);
    separator(MnuFerramentas);
    MnuFerramentasContarpalavras = unwired(MnuFerramentas, QStringLiteral("&Count words"));
    separator(MnuFerramentas);
    MnuFerramentasOpções = unwired(MnuFerramentas, QStringLiteral("&Options"));
    MnuOpçõesAssociaçõesdeficheiros = unwired(MnuFerramentas, QStringLiteral("F&ile Associations"));

    MnuJanela = topMenu(QStringLiteral("&Window"));
    MnuJanelaDispornavertical =
        item(MnuJanela, QStringLiteral("Tile Vertically"), &F::MnuJanelaDispornavertical_Click);
    MnuJanelaDispornahorizontal = item(MnuJanela, QStringLiteral("Tile &Horizontally"),
                                       &F::MnuJanelaDispornahorizontal_Click);
    MnuJaneladisporemcascata =
        item(MnuJanela, QStringLiteral("&Cascade"), &F::MnuJaneladisporemcascata_Click);
    separator(MnuJanela);
    MnuJanelaMinimizartodas =
        item(MnuJanela, QStringLiteral("&Minimize All"), &F::MnuJanelaMinimizartodas_Click);
    MnuJanelaRestaurartodas =
        item(MnuJanela, QStringLiteral("&Restore All "), &F::MnuJanelaRestaurartodas_Click);
    MnuJanelaFechartodas =
        item(MnuJanela, QStringLiteral("Close &All"), &F::MnuJanelaFechartodas_Click);
    // Below the items, the open document windows; choosing one activates it.
    connect(MnuJanela, &QMenu::aboutToShow, this, [this] {
        const QList<QAction*> actions = MnuJanela->actions();
        const qsizetype fixed = actions.indexOf(MnuJanelaFechartodas) + 1;
        for (qsizetype i = fixed; i < actions.size(); ++i) {
            MnuJanela->removeAction(actions[i]);
            actions[i]->deleteLater();
        }
        QMdiArea* area = MDIFrm::instance().mdiArea;
        const QList<QMdiSubWindow*> subs = area->subWindowList();
        if (subs.isEmpty()) return;
        MnuJanela->addSeparator();
        int n = 0;
        for (QMdiSubWindow* sub : subs) {
            QAction* a =
                MnuJanela->addAction(QStringLiteral("&%1 %2").arg(++n).arg(sub->windowTitle()));
            a->setCheckable(true);
            a->setChecked(sub == area->activeSubWindow());
            QPointer<QMdiSubWindow> target(sub);
            connect(a, &QAction::triggered, area, [area, target] {
                if (target) area->setActiveSubWindow(target);
            });
        }
    });

    // The pop-up menu: never in the bar, opened by a right-button press.
    MnuPopUp = new QMenu(QStringLiteral("MnuPopUp"), this);
    MnuPopUpAnularintroducao =
        item(MnuPopUp, QStringLiteral("&Undo"), &F::MnuEditarAnularintrodução_Click);
    separator(MnuPopUp);
    MnuPopUpCortar = item(MnuPopUp, QStringLiteral("Cu&t"), &F::EditarCortar);
    MnuPopUpCopiar = item(MnuPopUp, QStringLiteral("&Copy"), &F::EditarCopiar);
    MnuPopUpColar = item(MnuPopUp, QStringLiteral("&Paste"), &F::EditarColar);
    separator(MnuPopUp);
    MnuPopUpSeleccionartudo =
        item(MnuPopUp, QStringLiteral("Select &All"), &F::EditarSeleccionarTudo);
    separator(MnuPopUp);
    MnuPopUpInserir = MnuPopUp->addMenu(QStringLiteral("&Insert"));
    MnuPopUpInserirImagem = MnuPopUpInserir->addMenu(QStringLiteral("&Image"));
    MnuPopUpInserirImagemBmpgifjpg =
        item(MnuPopUpInserirImagem, QStringLiteral("&BMP GIF JPG ICO CUR"),
             &F::MnuInserirImagemBmpgifjpg_Click);
    MnuPopUpInserirImagemGrob = unwired(MnuPopUpInserirImagem, QStringLiteral("&HP GROB"));
    MnuPopUpInserirImagemFormatopelzo =
        unwired(MnuPopUpInserirImagem, QStringLiteral("&VORN Image"));
    MnuPopUpInserirSímbolo = unwired(MnuPopUpInserir, QStringLiteral("&Symbol"));
    separator(MnuPopUpInserir);
    MnuPopUpInserirLinhahorizontal = item(MnuPopUpInserir, QStringLiteral("&Horizontal line"),
                                          &F::MnuPopUpInserirLinhahorizontal_Click);
    MnuPopUpPrévisualizarseleccao = MnuPopUp->addMenu(QStringLiteral("Preview &selection"));
    MnuPopUpPrevisualizarseleccaoNormal =
        item(MnuPopUpPrévisualizarseleccao, QStringLiteral("Normal"),
             &F::VerPrévisualizarselecçãoNormal);
    MnuPopUpPrevisualizarseleccaoComquebrasdelinha =
        item(MnuPopUpPrévisualizarseleccao, QStringLiteral("With Word Wrap"),
             &F::VerPrévisualizarselecçãoComquebrasdelinha);
    MnuPopUpPrevisualizarseleccaoEstiloHP48 =
        item(MnuPopUpPrévisualizarseleccao, QStringLiteral("HP48 Style"),
             &F::VerPrévisualizarselecçãoEstiloHP48);
    MnuPopUpEstilo = MnuPopUp->addMenu(QStringLiteral("&Style"));
    MnuPopUpEstiloNormal =
        item(MnuPopUpEstilo, QStringLiteral("&Normal (clean)"), &F::LimparEstilosDeLetra);
    MnuPopUpEstiloNegrito = style(MnuPopUpEstilo, QStringLiteral("&Bold"), "B");
    MnuPopUpEstiloItálico = style(MnuPopUpEstilo, QStringLiteral("&Italic"), "/");
    MnuPopUpEstiloSublinhado = style(MnuPopUpEstilo, QStringLiteral("&Underline"), "U");
    MnuPopUpEstiloItálicoàesquerda = style(MnuPopUpEstilo, QStringLiteral("&Left italic"), "|");
    MnuPopUpEstiloDuplalargura = style(MnuPopUpEstilo, QStringLiteral("&Double size"), "D");
    MnuPopUpEstiloInverso = style(MnuPopUpEstilo, QStringLiteral("&Invert"), "V");
    MnuPopUpEstiloSuperioràlinha = style(MnuPopUpEstilo, QStringLiteral("&Exponent"), "E");
    MnuPopUpEstiloInferioràlinha = style(MnuPopUpEstilo, QStringLiteral("&Index"), "I");

    // The normal preview's window is not in the program yet.
    for (QAction* a :
         {MnuVerPrévisualizartudoNormal, MnuVerPrévisualizartudoComquebrasdelinha,
          MnuVerPrévisualizarselecçãoNormal, MnuVerPrévisualizarselecçãoComquebrasdelinha,
          MnuPopUpPrevisualizarseleccaoNormal, MnuPopUpPrevisualizarseleccaoComquebrasdelinha})
        a->setEnabled(false);

    // The boxes' events.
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
