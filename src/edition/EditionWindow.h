#pragma once
// What the textual and the graphical edition windows share: the menu items
// of the same name, the Window and Help rows, and the commands that do not
// depend on the document's box. Each edition derives from it (through
// SingleForm) and overrides what differs.

#include "platform/form.h"
#include "platform/vb_color.h"

#include <cstdint>
#include <vector>

class QAction;
class QMenu;
class QToolBar;
namespace vorn::platform {
class CommonDialog;
class StatusBar;
struct MenuRow;
} // namespace vorn::platform

class EditionWindow : public vorn::platform::Form {
    Q_OBJECT
public:
    using Form::Form;

    vorn::platform::StatusBar* StatusBar1 = nullptr;

    QString Caption() const { return windowTitle(); }
    void setCaption(const QString& caption) { setWindowTitle(caption); }

    // The menu items both editions have, built by each edition's table.
    QMenu* MnuFicheiro = nullptr;
    QAction* MnuFicheiroNovo = nullptr;
    QAction* MnuFicheiroAbrir = nullptr;
    QAction* MnuFicheiroFechar = nullptr;
    QAction* MnuFicheiroGuardar = nullptr;
    QAction* MnuFicheiroGuardarcomo = nullptr;
    QAction* MnuFicheiroConfigurarpágina = nullptr;
    QAction* MnuFicheiroImprimir = nullptr;
    QMenu* MnuFicheiroEnviarpara = nullptr;
    QAction* MnuFicheiroEnviarparaMicrosoftword = nullptr;
    QAction* MnuFicheiroSair = nullptr;

    QMenu* MnuEditar = nullptr;
    QAction* MnuEditarAnularintrodução = nullptr;
    QAction* MnuEditarCortar = nullptr;
    QAction* MnuEditarCopiar = nullptr;
    QAction* MnuEditarColar = nullptr;
    QAction* MnuEditarSeleccionartudo = nullptr;
    QAction* MnuEditarLocalizar = nullptr;
    QAction* MnuEditarTranslinearpalavras = nullptr;

    QMenu* MnuVer = nullptr;
    QAction* MnuVerBarradeestado = nullptr;
    QAction* MnuVerBarradecaracteres = nullptr;
    QAction* MnuVerTabeladecaracteres = nullptr;
    QMenu* MnuVerBarrasdeferramentas = nullptr;
    QAction* MnuVerBarrasdeferramentasPadrão = nullptr;
    QAction* MnuVerBarrasdeferramentasFormatação = nullptr;
    QAction* MnuVerSemprenotopo = nullptr;
    QAction* MnuVerEcrainteiro = nullptr;

    QMenu* MnuInserir = nullptr;
    QAction* MnuInserirDataehora = nullptr;
    QMenu* MnuInserirImagem = nullptr;
    QAction* MnuInserirImagemBmpgifjpg = nullptr;
    QAction* MnuInserirImagemGrob = nullptr;
    QAction* MnuInserirImagemFormatopelzo = nullptr;
    QAction* MnuInserirImagemNovodesenho = nullptr;
    QAction* MnuInserirLinhahorizontal = nullptr;

    QMenu* MnuFormatar = nullptr;
    QMenu* MnuFormatarEstilo = nullptr;
    QAction* MnuFormatarEstiloNormal = nullptr;
    QAction* MnuFormatarEstiloNegrito = nullptr;
    QAction* MnuFormatarEstiloItálico = nullptr;
    QAction* MnuFormatarEstiloSublinhado = nullptr;
    QAction* MnuFormatarEstiloItálicoàesquerda = nullptr;
    QAction* MnuFormatarEstiloDuplalargura = nullptr;
    QAction* MnuFormatarEstiloInverso = nullptr;
    QAction* MnuFormatarEstiloSuperioràlinha = nullptr;
    QAction* MnuFormatarEstiloInferioràlinha = nullptr;
    QMenu* MnuFormatarMaiusculasminusculas = nullptr;
    QAction* MnuFormatarMaiusculasminusculasMai = nullptr;
    QAction* MnuFormatarMaiusculasminusculasMin = nullptr;
    QAction* MnuFormatarMaiusculasminusculasInverter = nullptr;
    QAction* MnuFormatarMaiusculasminusculasRetAcent = nullptr;
    QAction* MnuFormatarCordefundo = nullptr;
    QAction* MnuFormatarCordotexto = nullptr;
    QAction* MnuFormatarPadrão = nullptr;
    QAction* MnuFormatarAltocontraste = nullptr;
    QAction* MnuFormatarHp48 = nullptr;

    QMenu* MnuFerramentas = nullptr;
    QAction* MnuFerramentasConverterformatos = nullptr;
    QAction* MnuFerramentasContarpalavras = nullptr;
    QAction* MnuFerramentasOpções = nullptr;
    QAction* MnuOpçõesAssociaçõesdeficheiros = nullptr;

    QMenu* MnuJanela = nullptr;
    QAction* MnuJanelaDispornavertical = nullptr;
    QAction* MnuJanelaDispornahorizontal = nullptr;
    QAction* MnuJaneladisporemcascata = nullptr;
    QAction* MnuJanelaMinimizartodas = nullptr;
    QAction* MnuJanelaRestaurartodas = nullptr;
    QAction* MnuJanelaFechartodas = nullptr;

    QMenu* MnuAjuda = nullptr;
    QAction* MnuAjudadovorn = nullptr;
    QAction* MnuAjudaSeparador1 = nullptr;
    QAction* MnuAcercadovorn = nullptr;

    // Opened only as the edit boxes' pop-up menu.
    QMenu* MnuPopUp = nullptr;
    QMenu* MnuPopUpInserir = nullptr;
    QMenu* MnuPopUpInserirImagem = nullptr;
    QAction* MnuPopUpInserirImagemBmpgifjpg = nullptr;
    QMenu* MnuPopUpEstilo = nullptr;

    // View > Quick bar and View > Character table.
    void VerBarradecaracteres();
    void VerTabeladecaracteres();
    void MnuVerBarradecaracteres_Click() { VerBarradecaracteres(); }
    void MnuVerTabeladecaracteres_Click() { VerTabeladecaracteres(); }
    // The check-mark items of the View menu. The toolbars are the edition's
    // own pair in the main window.
    void MnuVerBarradeestado_Click();
    void MnuVerBarrasdeferramentasPadrão_Click();
    void MnuVerBarrasdeferramentasFormatação_Click();
    void MnuVerSemprenotopo_Click();
    // Tools and Help, the same windows from either edition.
    void MnuFerramentasContarpalavras_Click();
    void MnuFerramentasOpções_Click();
    void MnuOpçõesAssociaçõesdeficheiros_Click();
    void MnuAjudadovorn_Click();
    void MnuAcercadovorn_Click();

    // The main window's standard and formatting toolbars of this edition.
    virtual QToolBar* standardToolbar() const = 0;
    virtual QToolBar* formattingToolbar() const = 0;

protected:
    // The Window and Help menus, the last rows of both menu bars.
    void appendWindowAndHelpRows(std::vector<vorn::platform::MenuRow>& rows);

    // A check-mark item: the click inverts the mark, then applies it.
    static bool invert(QAction* item);
    // The document dialogs (open, save) and the colour and font dialogs.
    static vorn::platform::CommonDialog& documentDialog();
    static vorn::platform::CommonDialog& lookDialog();
    // The stored colour, or `fallback` when the setting holds no colour.
    static QColor storedColour(const QString& setting, const QColor& fallback);

    // The colours of the Format schemes, as the settings keep them.
    static constexpr int32_t kWhite = vorn::platform::rgb(255, 255, 255);
    static constexpr int32_t kHighContrastText = vorn::platform::rgb(128, 255, 128);
    static constexpr int32_t kHp48Screen = vorn::platform::rgb(61, 96, 60);

public:
    // The commands of the same name in both editions, so that the toolbars
    // and dialogs reach them through this base.
    virtual void FicheiroNovo() = 0;
    virtual void FicheiroAbrir() = 0;
    virtual void FicheiroGuardar() = 0;
    virtual void FicheiroGuardarComo() = 0;
    virtual void Imprimir() = 0;
    virtual void EditarCortar() = 0;
    virtual void EditarCopiar() = 0;
    virtual void EditarColar() = 0;
    virtual void EditarAnularintrodução() = 0;
    virtual void EditarTranslinearpalavras() = 0;
    virtual void EscolherCorForeground() = 0;
    virtual void EscolherCorBackground() = 0;
    // The style of the toolbar's choice (gStyleLetter in the textual
    // edition, gChosenStyleFont in the graphical one) on the selection.
    virtual void AplicarEstilosDeLetra() = 0;
};
