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

namespace vorn::platform {
class TextBox;
}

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
    vorn::platform::TextBox* Text1 = nullptr; // word wrap
    vorn::platform::TextBox* Text2 = nullptr; // no wrap
    // Text3 also holds the HTML page; Text4 is the transfers' scratch.

    // The menu bar that the main window shows while this window is active.
    QMenuBar* menuBar() const { return menuBar_; }

    // The box in use by gTxtWWrap, or nullptr for any value but 1 and 2.
    vorn::platform::TextBox* boxInUse() const;
    QByteArray documentBytes() const override;

    // The main window's font boxes change both boxes at once.
    void setTextFontName(const QString& name);
    void setTextFontSize(float points);

    // Events.
    void Form_Load() override;
    void Form_Resize();

    // Public procedures.
    void FicheiroNovo() override;
    // Prints the document's characters in the edit box's font through the
    // print box Text3.
    void Imprimir() override;
    // Style runs on the selection of the box in use (style_commands.cpp):
    // wraps it in a run of gStyleLetter, or removes the marks in it.
    void AplicarEstilosDeLetra() override;
    void LimparEstilosDeLetra();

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
    QAction* MnuFicheiroSeparador4 = nullptr;
    QMenu* MnuFicheiroExportar = nullptr;
    QAction* MnuFicheiroExportarHTML = nullptr;
    QAction* MnuFicheiroExportarPDF = nullptr;
    QAction* MnuFicheiroExportarPrevisualizarpaginaWeb = nullptr;
    QAction* MnuFicheiroEnviarparaEdicaografica = nullptr;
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
    void EscolherFonte();
    void MnuFormatarTipodeletra_Click() { EscolherFonte(); }
    void MnuFormatarPadrão_Click() override;
    QColor shownColour(bool back) const override;
    void paintColour(bool back, const QColor& colour) override;
    void paintScheme(const QColor& back, const QColor& fore) override;

    void MnuVerEcrainteiro_Click() override;

    // The nine top menus (the pop-up among them) on or off, for the insert
    // dialogs' lock.
    void setTopMenusEnabled(bool enabled);

    // Public procedures of the edit, view, style and optimisation commands.
    void EditarSeleccionarTudo() override;
    void EditarTranslinearpalavras() override;
    void VerPrévisualizarselecçãoNormal() { preview(true, 0); }
    void VerPrévisualizarselecçãoComquebrasdelinha() { preview(true, 1); }
    void VerPrévisualizarselecçãoEstiloHP48() { preview(true, 2); }
    void OptimizarImagens();
    void OptimizarImagensSelecção();
    // gImageOptimizeMode (1 partial, 2 total), then the whole text or the selection.
    void optimise(int mode, bool selection);

    // Menu handlers.
    void MnuFerramentasOptimizarimagensParcial_Click() { optimise(1, false); }
    void MnuFerramentasOptimizarimagensTotal_Click() { optimise(2, false); }
    void MnuFerramentasOptimizarselecçãoparcialmente_Click() { optimise(1, true); }
    void MnuFerramentasOptimizarselecçãototalmente_Click() { optimise(2, true); }
    void showInsertDialog(InsertDialog which) override;
    void MnuPopUpInserirImagemGrob_Click() { MnuInserirImagemGrob_Click(); }
    void MnuPopUpInserirImagemFormatopelzo_Click() { MnuInserirImagemFormatopelzo_Click(); }
    void MnuInserirLinhahorizontal_Click() override;
    void MnuVerPrévisualizartudoNormal_Click() { preview(false, 0); }
    void MnuVerPrévisualizartudoComquebrasdelinha_Click() { preview(false, 1); }
    void MnuVerPrévisualizartudoEstiloHP48_Click() { preview(false, 2); }
    // Normal removes the marks; the others set their letter, then
    // AplicarEstilosDeLetra.
    void applyStyle(int item) override;

    // Edit-box events; index 1 is Text1, 2 is Text2.
    void Text_Change(int) { UpdateCaretStatus(); }
    void Text_KeyDown(int) { UpdateCaretStatus(); }
    void Text_KeyUp(int) { UpdateCaretStatus(); }
    void Text_MouseDown(int index, Qt::MouseButton button, QPoint pos);
    void openPopUpMenu(const QPoint& at) override;
    void Text_MouseUp(int) { UpdateCaretStatus(); }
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
    // The whole text or the selection of the box in use in the normal
    // preview (form 0), with its line breaks (1), or in the HP48 style (2).
    void preview(bool selection, int form);

protected:
    void resizeEvent(QResizeEvent* event) override;
    // No box in use: nothing to ask about, and the window stays as it is.
    Leaving askToSave() override;
    // The file is the text and one CR LF.
    QByteArray fileBytes(const QByteArray& document) const override;
    vorn::DocumentKind documentKind() const override;
    QString reopenQuestion(const QByteArray& file) const override;
    OpenStep readDocumentFile(const QString& path, QString& why) override;
    // A line too long for the box is put in only when the user says so.
    OpenStep showDocumentRead(QString& why) override;
    // The box takes its own text back, which puts the caret at its start.
    void openCancelled() override;
    // The symbol window closes too.
    void closeOwnWindows() override;
    void convertSelectionCase(int command) override;

private:
    void applyTextFont(vorn::platform::TextBox& box);

    QMenuBar* menuBar_ = nullptr;
    // The text of the file Open read, until it is in the box.
    QByteArray openedText_;
};
