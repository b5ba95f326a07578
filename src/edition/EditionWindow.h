#pragma once
// What the textual and the graphical edition windows share: the menu items
// of the same name, built from one table, and the commands that work alike
// on either document. Each edition derives from it (through SingleForm) and
// overrides what differs.

#include "core/base/save_file.h"
#include "platform/form.h"
#include "platform/keystrokes.h"
#include "platform/menu_builder.h"
#include "platform/vb_color.h"
#include "platform/window_menu.h"

#include <array>
#include <cstdint>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
namespace vorn {
enum class DocumentKind;
}
namespace vorn::platform {
class CommonDialog;
class RichTextBox;
class StatusBar;
} // namespace vorn::platform

class EditionWindow : public vorn::platform::Form, public vorn::platform::WindowMenuMembers {
    Q_OBJECT
public:
    using Form::Form;

    vorn::platform::StatusBar* StatusBar1 = nullptr;
    vorn::platform::RichTextBox* Text3 = nullptr; // print box, never shown
    vorn::platform::RichTextBox* Text4 = nullptr; // work box, never shown

    QString Caption() const { return windowTitle(); }
    void setCaption(const QString& caption) { setWindowTitle(caption); }

    // The menu items both editions have (buildEditionMenus).
    QMenu* MnuFicheiro = nullptr;
    QAction* MnuFicheiroNovo = nullptr;
    QAction* MnuFicheiroAbrir = nullptr;
    QAction* MnuFicheiroFechar = nullptr;
    QAction* MnuFicheiroSeparador1 = nullptr;
    QAction* MnuFicheiroSeparador2 = nullptr;
    QAction* MnuFicheiroSeparador6 = nullptr;
    QAction* MnuFicheiroSeparador5 = nullptr;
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

    // The Window menu: WindowMenuMembers.

    QMenu* MnuAjuda = nullptr;
    QAction* MnuAjudadovorn = nullptr;
    QAction* MnuAjudaSeparador1 = nullptr;
    QAction* MnuAcercadovorn = nullptr;

    // Opened only as the edit boxes' pop-up menu: by a right press, the Menu
    // key or Shift+F10.
    QMenu* MnuPopUp = nullptr;
    QMenu* MnuPopUpInserir = nullptr;
    QMenu* MnuPopUpInserirImagem = nullptr;
    QAction* MnuPopUpInserirImagemBmpgifjpg = nullptr;
    QMenu* MnuPopUpEstilo = nullptr;

    // The box in use by gTxtWWrap (1 Text1, 2 Text2), or nullptr for any
    // other value.
    QWidget* boxWidget() const;
    // The document as its file holds it: the box in use's text or rich text.
    virtual QByteArray documentBytes() const = 0;
    // The document becomes the saved copy: it counts as unchanged until it
    // is edited (after a load or an open, as after a save).
    void keepAsSavedCopy();
    // The kept copy of an interrupted save that this window's document's
    // open offered and the user answered: its next good save removes it
    // where the user took it. Each edition's own, so that an open in the
    // other leaves it.
    void setAnsweredCopy(const vorn::OfferedCopy& copy) { answeredCopy_ = copy; }
    // The document dialog's FileName and FileTitle hold the path of one
    // document window at a time: from here on this one's, the window that
    // held them keeping its own aside. Run as the window becomes the active
    // one and as its file commands begin, so that each saves to its own file.
    void holdDocumentPath();
    // The window's document has no file any more (a document put in it by
    // another window): the next Save asks for a name.
    void dropDocumentPath();

    // File commands. Open reads a chosen file into the box in use; Save
    // writes to the document's path, or asks for one.
    virtual void FicheiroNovo() = 0;
    void FicheiroAbrir();
    void FicheiroGuardar();
    void FicheiroGuardarComo();
    // The document lets go of its file first: a close cancelled at the save
    // question leaves it without one, and the next Save asks for a name.
    void FicheiroFechar();
    void AbandonarPrograma();
    virtual void Imprimir() = 0;
    void MnuFicheiroNovo_Click() { FicheiroNovo(); }
    void MnuFicheiroAbrir_Click() { FicheiroAbrir(); }
    void MnuFicheiroFechar_Click() { FicheiroFechar(); }
    void MnuFicheiroGuardar_Click() { FicheiroGuardar(); }
    void MnuFicheiroGuardarcomo_Click() { FicheiroGuardarComo(); }
    void MnuFicheiroSair_Click() { AbandonarPrograma(); }
    void MnuFicheiroConfigurarpágina_Click();
    void MnuFicheiroImprimir_Click() { Imprimir(); }

    // The edition becomes the active one (gEditionType): its toolbars replace
    // the no-document toolbar, and the quick bar and the character table come
    // back as the last document window left them.
    void enterEdition(int editionType);
    // The save question as the window closes, unless gSuppressSavePrompt is
    // 1, then the exit operations.
    void Form_Unload(int& cancel) override;
    // The quick bar and the character table are recorded and hidden, the
    // main window leaves the edition, the find window closes.
    void OperaçõesDeSaída();

    // Edit commands on the box in use: cut, copy, paste and undo are sent to
    // it as keystrokes.
    void EditarCortar() { sendToBox(vorn::platform::Keystroke::Cut); }
    void EditarCopiar() { sendToBox(vorn::platform::Keystroke::Copy); }
    void EditarColar() { sendToBox(vorn::platform::Keystroke::Paste); }
    void EditarAnularintrodução() { sendToBox(vorn::platform::Keystroke::Undo); }
    virtual void EditarSeleccionarTudo() = 0;
    virtual void EditarTranslinearpalavras() = 0;
    void EditarLocalizarESubstituir();
    void MnuEditarAnularintrodução_Click() { EditarAnularintrodução(); }
    void MnuEditarCortar_Click() { EditarCortar(); }
    void MnuEditarCopiar_Click() { EditarCopiar(); }
    void MnuEditarColar_Click() { EditarColar(); }
    void MnuEditarSeleccionartudo_Click() { EditarSeleccionarTudo(); }
    void MnuEditarLocalizar_Click() { EditarLocalizarESubstituir(); }
    void MnuEditarTranslinearpalavras_Click() { EditarTranslinearpalavras(); }

    // Insert and Tools: the edition's own dialogs where they differ.
    void MnuInserirDataehora_Click();
    // Opens the edition's dialog that inserts a picture, a GROB or a VORN image.
    enum InsertDialog { kPicture, kGrob, kPelzo };
    virtual void showInsertDialog(InsertDialog which) = 0;
    void MnuInserirImagemBmpgifjpg_Click() { showInsertDialog(kPicture); }
    void MnuInserirImagemGrob_Click() { showInsertDialog(kGrob); }
    void MnuInserirImagemFormatopelzo_Click() { showInsertDialog(kPelzo); }
    virtual void MnuInserirLinhahorizontal_Click() = 0;
    void MnuPopUpInserirLinhahorizontal_Click() { MnuInserirLinhahorizontal_Click(); }
    void MnuFerramentasConverterformatos_Click();

    // The colour dialogs start from the stored colour and store the choice.
    void EscolherCorBackground() { chooseColour(true); }
    void EscolherCorForeground() { chooseColour(false); }
    void MnuFormatarCordefundo_Click() { EscolherCorBackground(); }
    void MnuFormatarCordotexto_Click() { EscolherCorForeground(); }
    // The colour schemes, shown at once on both boxes and stored.
    virtual void MnuFormatarPadrão_Click() = 0;
    void MnuFormatarAltocontraste_Click();
    void MnuFormatarHp48_Click();
    // The nine items of Format > Style, Normal (0) first, on the selection.
    virtual void applyStyle(int item) = 0;
    void MnuFormatarEstiloNormal_Click() { applyStyle(0); }
    void MnuFormatarEstiloNegrito_Click() { applyStyle(1); }
    void MnuFormatarEstiloItálico_Click() { applyStyle(2); }
    void MnuFormatarEstiloSublinhado_Click() { applyStyle(3); }
    void MnuFormatarEstiloItálicoàesquerda_Click() { applyStyle(4); }
    void MnuFormatarEstiloDuplalargura_Click() { applyStyle(5); }
    void MnuFormatarEstiloInverso_Click() { applyStyle(6); }
    void MnuFormatarEstiloSuperioràlinha_Click() { applyStyle(7); }
    void MnuFormatarEstiloInferioràlinha_Click() { applyStyle(8); }
    // The style of the toolbar's choice (gStyleLetter in the textual
    // edition, gChosenStyleFont in the graphical one) on the selection.
    virtual void AplicarEstilosDeLetra() = 0;
    // Case commands on the selection of the box in use.
    void MnuFormatarMaiusculasminusculasMai_Click();
    void MnuFormatarMaiusculasminusculasMin_Click();
    void MnuFormatarMaiusculasminusculasInverter_Click();
    void MnuFormatarMaiusculasminusculasRetAcent_Click();
    // The colour of the background (back) or of the text the boxes show, and
    // a colour chosen in its dialog put on them.
    virtual QColor shownColour(bool back) const = 0;
    virtual void paintColour(bool back, const QColor& colour) = 0;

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
    virtual void MnuVerEcrainteiro_Click() = 0;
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
    // The rows only one edition has, in their places among the shared rows
    // of the menu bar, then of the pop-up menu.
    struct OwnRows {
        std::vector<vorn::platform::MenuRow> afterSaveAs, sendTo, beforeExit, preview, insert,
            formatFirst, tools;
        std::function<void(QMenu*)> editShowing;
    };
    struct PopUpRows {
        std::vector<vorn::platform::MenuRow> undo, insert, middle, last;
    };
    // The menu bar, with window-wide shortcuts on `shortcutHolder` if any.
    void buildEditionMenus(QMenuBar* bar, const OwnRows& own, QWidget* shortcutHolder = nullptr);
    // MnuPopUp, after the menu bar whose items it copies; the bar's last
    // menu, never shown there.
    void buildPopUpMenu(QMenuBar* bar, const PopUpRows& own);
    // Shows MnuPopUp at a point of the screen, as the edition shows it.
    virtual void openPopUpMenu(const QPoint& at) = 0;

    // The save question, when the document holds unsaved changes.
    enum class Leaving { Allowed, Cancelled, NoBox };
    virtual Leaving askToSave() = 0;
    // Writes the document to `path`, which becomes its saved copy; on
    // failure tells the user and returns false.
    bool writeDocument(const QString& path);
    // What Open and Save ask of the edition. The file holding `document`
    // (documentBytes), and the kind whose open limit it must keep to.
    virtual QByteArray fileBytes(const QByteArray& document) const { return document; }
    virtual vorn::DocumentKind documentKind() const = 0;
    // The question asked before a file within the open size limit is written
    // that Open would still refuse; empty when it would open.
    virtual QString reopenQuestion(const QByteArray& file) const = 0;
    // Open, once the file is chosen: reads it, its progress shown through
    // showOpeningProgress, then puts it in the box in use. A step that fails
    // gives the reason in `why`; one the user declined is said no more.
    enum class OpenStep { Done, Failed, Declined };
    virtual OpenStep readDocumentFile(const QString& path, QString& why) = 0;
    virtual OpenStep showDocumentRead(QString& why) = 0;
    // Open cancelled in its dialog.
    virtual void openCancelled() {}
    // The main window closes its document windows, writes the settings and
    // ends the program.
    virtual void endProgram();
    // Windows of the edition's own that close with the document.
    virtual void closeOwnWindows() {}
    // The schemes' colours on both boxes.
    virtual void paintScheme(const QColor& back, const QColor& fore);
    virtual void convertSelectionCase(int command) = 0;

    // The edition's Text1 and Text2, for boxWidget.
    std::array<QWidget*, 2> editBoxes_{};
    // The document dialog set up for Open or Save As in the edition's filter.
    void setUpDocumentDialog(const QString& title, int flags);
    QString documentFilter_;
    vorn::OfferedCopy answeredCopy_;
    // The path and title of the document while another window holds the
    // document dialog's; keptAside_ once this window has held them.
    QString keptPath_;
    QString keptTitle_;
    bool keptAside_ = false;
    // The window lets go of the document dialog's path as it unloads.
    void releaseDocumentPath();
    // The status bar's progress of an open, in percent.
    void showOpeningProgress(int percent);
    // Text3 holding the document, printed whole through the print dialog.
    void printText3();
    // The keystroke goes to the box in use, which takes the focus.
    void sendToBox(vorn::platform::Keystroke key);
    // The colour dialog of the background (back) or of the text.
    void chooseColour(bool back);

    // A check-mark item: the click inverts the mark, then applies it.
    static bool invert(QAction* item);
    // The document dialogs (open, save) and the colour and font dialogs.
    static vorn::platform::CommonDialog& documentDialog();
    static vorn::platform::CommonDialog& lookDialog();
    // The colour the user chose, or `fallback` (the colour shown) when the
    // setting holds a system colour or no colour.
    static QColor storedColour(const QString& setting, const QColor& fallback);

    // The colours of the Format schemes, as the settings keep them.
    static constexpr int32_t kWhite = vorn::platform::rgb(255, 255, 255);
    static constexpr int32_t kHighContrastText = vorn::platform::rgb(128, 255, 128);
    static constexpr int32_t kHp48Screen = vorn::platform::rgb(61, 96, 60);
};
