#pragma once
// The window of the textual edition: one plain-text document inside the main
// window, held in two edit boxes (Text1 wraps its lines, Text2 does not).
// gTxtWWrap names the box in use (1 Text1, 2 Text2), which is the visible one;
// every command picks its box by gTxtWWrap, never by visibility, and touches
// no box for any other value. The document's path lives in
// DialogFrm::instance().Dialog1.FileName; empty means no file yet.

#include "edition/EditionWindow.h"

#include <QByteArray>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;

namespace vorn::platform {
class RichTextBox;
class StatusBar;
class TextBox;
} // namespace vorn::platform

class EditTextFrm : public vorn::platform::SingleForm<EditTextFrm, EditionWindow> {
    Q_OBJECT
public:
    EditTextFrm();
    ~EditTextFrm() override;

    // The main window's Toolbar2 and Toolbar3.
    QToolBar* standardToolbar() const override;
    QToolBar* formattingToolbar() const override;

    // Loads the window when needed, places it in the main window and shows it.
    static EditTextFrm& showWindow();

    // Controls.
    vorn::platform::TextBox* Text1 = nullptr;     // word wrap
    vorn::platform::TextBox* Text2 = nullptr;     // no wrap
    vorn::platform::RichTextBox* Text3 = nullptr; // print and HTML buffer, never shown
    vorn::platform::RichTextBox* Text4 = nullptr; // scratch of the transfers, never shown

    // The menu bar that the main window shows while this window is active.
    QMenuBar* menuBar() const { return menuBar_; }

    // The box in use by gTxtWWrap, or nullptr for any value but 1 and 2.
    vorn::platform::TextBox* boxInUse() const;
    // The text of the box in use becomes the saved copy: the document counts
    // as unchanged until it is edited (after an open, as after a save).
    void keepAsSavedCopy();

    // The main window's font boxes change both boxes at once.
    void setTextFontName(const QString& name);
    void setTextFontSize(float points);

    // Events.
    void Form_Load() override;
    void Form_Resize();
    void Form_Unload(int& cancel) override;

    // Public procedures.
    void OperaçõesDeSaída();
    // View > Quick bar and View > Character table.
    void FicheiroNovo();
    void FicheiroAbrir();
    void FicheiroGuardar();
    void FicheiroGuardarComo();
    void FicheiroFechar();
    void AbandonarPrograma();
    // Prints the document's characters in the edit box's font through the
    // print box Text3.
    void Imprimir();
    // Style runs on the selection of the box in use (style_commands.cpp):
    // wraps it in a run of gStyleLetter, or removes the marks in it.
    void AplicarEstilosDeLetra();
    void LimparEstilosDeLetra();

    // Menu handlers.
    void MnuFicheiroNovo_Click() { FicheiroNovo(); }
    void MnuFicheiroAbrir_Click() { FicheiroAbrir(); }
    void MnuFicheiroFechar_Click() { FicheiroFechar(); }
    void MnuFicheiroGuardar_Click() { FicheiroGuardar(); }
    void MnuFicheiroGuardarcomo_Click() { FicheiroGuardarComo(); }
    void MnuFicheiroSair_Click() { AbandonarPrograma(); }
    void MnuFicheiroConfigurarpágina_Click();
    void MnuFicheiroImprimir_Click() { Imprimir(); }

    // The export commands (EditTextFrm_export.cpp): the document as an HTML
    // page, saved or shown in the browser, and the menu handlers of File >
    // Export, File > Preview Web Page and File > Integrity Test.
    void ExportarHTML();
    void FicheiroExportarPrevisualizarpaginaWeb();
    void MnuFicheiroExportarHTML_Click() { ExportarHTML(); }
    void MnuFicheiroExportarPDF_Click();
    void MnuFicheiroExportarPrevisualizarpaginaWeb_Click() {
        FicheiroExportarPrevisualizarpaginaWeb();
    }
    void MnuFicheiroGuardarcomoficheiroHP_Click();
    // File > Send to > Graphical edition.
    void MnuFicheiroEnviarparaEdicaografica_Click();

    // The filter of the document dialogs.
    static const QString kDocumentFilter;

    // The menus, built from one table (EditTextFrm_menus.cpp); their
    // commands are in EditTextFrm_commands.cpp.
    QAction* MnuFicheiroSeparador1 = nullptr;
    QAction* MnuFicheiroSeparador4 = nullptr;
    QMenu* MnuFicheiroExportar = nullptr;
    QAction* MnuFicheiroExportarHTML = nullptr;
    QAction* MnuFicheiroExportarPDF = nullptr;
    QAction* MnuFicheiroExportarPrevisualizarpaginaWeb = nullptr;
    QAction* MnuFicheiroSeparador2 = nullptr;
    QAction* MnuFicheiroSeparador6 = nullptr;
    QAction* MnuFicheiroEnviarparaEdicaografica = nullptr;
    QAction* MnuFicheiroSeparador5 = nullptr;
    QAction* MnuFicheiroGuardarcomoficheiroHP = nullptr;
    QAction* MnuFicheiroSeparador3 = nullptr;

    QMenu* MnuVerPrévisualizartudo = nullptr;
    QAction* MnuVerPrévisualizartudoNormal = nullptr;
    QAction* MnuVerPrévisualizartudoComquebrasdelinha = nullptr;
    QAction* MnuVerPrévisualizartudoEstiloHP48 = nullptr;
    QMenu* MnuVerPrévisualizarselecção = nullptr;
    QAction* MnuVerPrévisualizarselecçãoNormal = nullptr;
    QAction* MnuVerPrévisualizarselecçãoComquebrasdelinha = nullptr;
    QAction* MnuVerPrévisualizarselecçãoEstiloHP48 = nullptr;

    QMenu* MnuInserirSímbolo = nullptr;
    QAction* MnuInserirListadesímbolos = nullptr;
    QAction* MnuInserirCriarnovosímbolo = nullptr;

    QAction* MnuFormatarTipodeletra = nullptr;

    QMenu* MnuFerramentasOptimizarimagens = nullptr;
    QAction* MnuFerramentasOptimizarimagensParcial = nullptr;
    QAction* MnuFerramentasOptimizarimagensTotal = nullptr;
    QAction* MnuFerramentasOptimizarselecçãoparcialmente = nullptr;
    QAction* MnuFerramentasOptimizarselecçãototalmente = nullptr;

    // Opened only as the edit boxes' pop-up menu. Most of its items are
    // those of the menus it copies, the same actions.
    QAction*& MnuPopUpAnularintroducao = MnuEditarAnularintrodução;
    QAction*& MnuPopUpCortar = MnuEditarCortar;
    QAction*& MnuPopUpCopiar = MnuEditarCopiar;
    QAction*& MnuPopUpColar = MnuEditarColar;
    QAction*& MnuPopUpSeleccionartudo = MnuEditarSeleccionartudo;
    QAction*& MnuPopUpInserirImagemGrob = MnuInserirImagemGrob;
    QAction*& MnuPopUpInserirImagemFormatopelzo = MnuInserirImagemFormatopelzo;
    QAction* MnuPopUpInserirSímbolo = nullptr;
    QAction*& MnuPopUpInserirLinhahorizontal = MnuInserirLinhahorizontal;
    QMenu* MnuPopUpPrévisualizarseleccao = nullptr;
    QAction*& MnuPopUpPrevisualizarseleccaoNormal = MnuVerPrévisualizarselecçãoNormal;
    QAction*& MnuPopUpPrevisualizarseleccaoComquebrasdelinha =
        MnuVerPrévisualizarselecçãoComquebrasdelinha;
    QAction*& MnuPopUpPrevisualizarseleccaoEstiloHP48 = MnuVerPrévisualizarselecçãoEstiloHP48;
    QAction*& MnuPopUpEstiloNormal = MnuFormatarEstiloNormal;
    QAction*& MnuPopUpEstiloNegrito = MnuFormatarEstiloNegrito;
    QAction*& MnuPopUpEstiloItálico = MnuFormatarEstiloItálico;
    QAction*& MnuPopUpEstiloSublinhado = MnuFormatarEstiloSublinhado;
    QAction*& MnuPopUpEstiloItálicoàesquerda = MnuFormatarEstiloItálicoàesquerda;
    QAction*& MnuPopUpEstiloDuplalargura = MnuFormatarEstiloDuplalargura;
    QAction*& MnuPopUpEstiloInverso = MnuFormatarEstiloInverso;
    QAction*& MnuPopUpEstiloSuperioràlinha = MnuFormatarEstiloSuperioràlinha;
    QAction*& MnuPopUpEstiloInferioràlinha = MnuFormatarEstiloInferioràlinha;

    // Looks of both boxes, stored in the text-font settings
    // (EditTextFrm_looks.cpp).
    void EscolherCorBackground();
    void EscolherCorForeground();
    void EscolherFonte();
    void MnuFormatarTipodeletra_Click() { EscolherFonte(); }
    void MnuFormatarCordefundo_Click() { EscolherCorBackground(); }
    void MnuFormatarCordotexto_Click() { EscolherCorForeground(); }
    void MnuFormatarPadrão_Click();
    void MnuFormatarAltocontraste_Click();
    void MnuFormatarHp48_Click();
    // Case commands on the selection of the box in use.
    void MnuFormatarMaiusculasminusculasMai_Click();
    void MnuFormatarMaiusculasminusculasMin_Click();
    void MnuFormatarMaiusculasminusculasInverter_Click();
    void MnuFormatarMaiusculasminusculasRetAcent_Click();

    // Find and replace, full screen.
    void EditarLocalizarESubstituir();
    void MnuEditarLocalizar_Click() { EditarLocalizarESubstituir(); }
    void MnuVerEcrainteiro_Click();

    // The nine top menus (the pop-up among them) on or off, for the insert
    // dialogs' lock.
    void setTopMenusEnabled(bool enabled);

    // Public procedures of the edit, view, style and optimisation commands.
    void EditarCortar();
    void EditarCopiar();
    void EditarColar();
    void EditarAnularintrodução();
    void EditarSeleccionarTudo();
    void EditarTranslinearpalavras();
    void VerPrévisualizarselecçãoNormal();
    void VerPrévisualizarselecçãoComquebrasdelinha();
    void VerPrévisualizarselecçãoEstiloHP48();
    void OptimizarImagens();
    void OptimizarImagensSelecção();

    // Menu handlers.
    void MnuEditarAnularintrodução_Click() { EditarAnularintrodução(); }
    void MnuEditarCortar_Click() { EditarCortar(); }
    void MnuEditarCopiar_Click() { EditarCopiar(); }
    void MnuEditarColar_Click() { EditarColar(); }
    void MnuEditarSeleccionartudo_Click() { EditarSeleccionarTudo(); }
    void MnuEditarTranslinearpalavras_Click() { EditarTranslinearpalavras(); }
    void MnuFerramentasOptimizarimagensParcial_Click();
    void MnuFerramentasOptimizarimagensTotal_Click();
    void MnuFerramentasOptimizarselecçãoparcialmente_Click();
    void MnuFerramentasOptimizarselecçãototalmente_Click();
    void MnuInserirImagemBmpgifjpg_Click();
    void MnuInserirImagemGrob_Click();
    void MnuInserirImagemFormatopelzo_Click();
    void MnuPopUpInserirImagemGrob_Click() { MnuInserirImagemGrob_Click(); }
    void MnuPopUpInserirImagemFormatopelzo_Click() { MnuInserirImagemFormatopelzo_Click(); }
    void MnuFerramentasConverterformatos_Click();
    void MnuInserirLinhahorizontal_Click();
    void MnuPopUpInserirLinhahorizontal_Click() { MnuInserirLinhahorizontal_Click(); }
    void MnuVerPrévisualizartudoNormal_Click();
    void MnuVerPrévisualizartudoComquebrasdelinha_Click();
    void MnuVerPrévisualizartudoEstiloHP48_Click();
    // The eight style items of the Format menu and the pop-up menu: the
    // letter, then AplicarEstilosDeLetra.
    void applyStyleLetter(const char* letter);
    void MnuFormatarEstiloNormal_Click() { LimparEstilosDeLetra(); }

    // Edit-box events; index 1 is Text1, 2 is Text2.
    void Text_Change(int index);
    void Text_KeyDown(int index);
    void Text_KeyUp(int index);
    void Text_MouseDown(int index, Qt::MouseButton button, QPoint pos);
    void Text_MouseUp(int index);
    void Text_Click(int index);
    void Text1_Change() { Text_Change(1); }
    void Text2_Change() { Text_Change(2); }
    void Text1_Click() { Text_Click(1); }
    void Text2_Click() { Text_Click(2); }

private:
    // The menu bar and the pop-up menu from their tables (EditTextFrm_menus.cpp).
    void buildMenus();
    void connectBoxEvents();
    // The status bar's caret and length panels from the box in use.
    void UpdateCaretStatus();
    // The normal preview of gPreviewText.
    void showNormalPreview();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void convertSelectionCase(int command);
    void applyTextFont(vorn::platform::TextBox& box);
    // Writes the box in use to `path`; on failure tells the user and returns false.
    bool writeDocument(const QString& path);
    void endProgram();

    QMenuBar* menuBar_ = nullptr;
};
