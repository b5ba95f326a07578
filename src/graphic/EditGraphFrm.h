#pragma once
// The graphical document window: two rich-text boxes of which the one in use
// (gTxtWWrap: 1 Text1 wrapping, 2 Text2 not) is shown, two hidden work boxes,
// and a status bar with the caret's line and column. The file commands keep
// the document path in the first shared document dialog.

#include "edition/EditionWindow.h"

class EditGraphFrm : public vorn::platform::SingleForm<EditGraphFrm, EditionWindow> {
    Q_OBJECT
public:
    EditGraphFrm();

    // The main window's Toolbar4 and Toolbar5.
    QToolBar* standardToolbar() const override;
    QToolBar* formattingToolbar() const override;

    // Loads the window when needed, places it in the main window and shows it.
    static EditGraphFrm& showWindow();

    // Controls.
    vorn::platform::RichTextBox* Text1 = nullptr; // word wrap
    vorn::platform::RichTextBox* Text2 = nullptr; // no wrap

    // The menu bar that the main window shows while this window is active,
    // built from one table.
    QMenuBar* MenuBar = nullptr;
    QAction* MnuFicheiroGuardaremformatoHP = nullptr;
    QAction* MnuFicheiroEnviarparaEdicaotextual = nullptr;
    QAction* MnuFicheiroEnviarparaEdicaotextualCF = nullptr;

    QAction* MnuVerPrévisualizar = nullptr;
    QAction* MnuVerPrévisualizarSelecçao = nullptr;

    // Case, colours, schemes and the text size (EditGraphFrm_looks.cpp).
    QMenu* MnuFormatarTamanhodaletra = nullptr;
    QAction* MnuFormatarTamanhodaletra8 = nullptr;
    QAction* MnuFormatarTamanhodaletra9 = nullptr;
    QAction* MnuFormatarTamanhodaletra10 = nullptr;
    QAction* MnuFormatarTamanhodaletra11 = nullptr;
    QAction* MnuFormatarTamanhodaletra12 = nullptr;
    QAction* MnuFormatarTamanhodaletra14 = nullptr;
    QAction* MnuFormatarTamanhodaletra16 = nullptr;
    QAction* MnuFormatarTamanhodaletra18 = nullptr;
    QAction* MnuFormatarTamanhodaletra20 = nullptr;
    QAction* MnuFormatarTamanhodaletra22 = nullptr;
    QAction* MnuFormatarTamanhodaletra24 = nullptr;
    QAction* MnuFormatarTamanhodaletra26 = nullptr;
    QAction* MnuFormatarTamanhodaletra28 = nullptr;
    QAction* MnuFormatarTamanhodaletra36 = nullptr;
    QAction* MnuFormatarTamanhodaletra48 = nullptr;
    QAction* MnuFormatarTamanhodaletra72 = nullptr;

    // Opened only as the edit boxes' pop-up menu.
    QAction* MnuPopUpAnularintroducao = nullptr;
    QAction* MnuPopUpPrévisualizar = nullptr;

    // Events.
    void Form_Load() override;
    void Form_Resize();

    // File commands.
    void FicheiroNovo() override;
    // Prints the rich text of the box in use through the print box Text3.
    void Imprimir() override;

    // The word-wrap switch carries the rich text and the selection over to
    // the other box.
    void EditarSeleccionarTudo() override;
    void EditarTranslinearpalavras() override;

    // The compiler commands: the rich text to compile (the whole document or
    // the selection of the box in use) and the compiler's mode are handed
    // over, then the compiler window opens. With no box in use the previous
    // hand-over stays.
    void CompilarDocumento(int mode, bool selectionOnly);
    // File > Send to > Textual edition (source-code): the compiled document
    // replaces this window by a textual one.
    void SendGraphicToTextualEditionAsSource();

    // Puts the style face gChosenStyleFont on the selection of the box in
    // use, unless the run would not fit the calculator's style marks: one
    // line, ending by column 33 (16 for double width), on characters in the
    // base face only. "VORN" (Normal) and an empty selection are applied as
    // they are. A refusal is a message and changes nothing.
    void AplicarEstilosDeLetra() override;

    // Looks of the document, kept in the text-font settings: the colour
    // dialogs (background on both boxes, text colour on every character of
    // the box in use) and gChosenFontSize on every character of the box in
    // use. The caret stays where it was, with nothing selected.
    void EscolherTamanhoDaLetra();
    QColor shownColour(bool back) const override;
    void paintColour(bool back, const QColor& colour) override;

    // The edit box in use, or nullptr when gTxtWWrap is neither 1 nor 2.
    vorn::platform::RichTextBox* box() const;
    QByteArray documentBytes() const override;

    // The size the window opens at inside the main window.
    QSize sizeHint() const override;

    // Menu handlers.
    // File > Send to > Textual edition, after a question.
    void MnuFicheiroEnviarparaEdicaotextual_Click();
    void MnuVerEcrainteiro_Click() override;
    void showInsertDialog(InsertDialog which) override;
    void MnuInserirLinhahorizontal_Click() override;
    void MnuPopUpAnularintroducao_Click() { EditarAnularintrodução(); }
    void MnuFicheiroGuardaremformatoHP_Click() { CompilarDocumento(1, false); }
    void MnuFicheiroEnviarparaEdicaotextualCF_Click() { SendGraphicToTextualEditionAsSource(); }
    void MnuVerPrévisualizar_Click() { CompilarDocumento(0, false); }
    void MnuVerPrévisualizarSelecçao_Click() { CompilarDocumento(0, true); }

    // The style faces, VORN (Normal) first, then AplicarEstilosDeLetra.
    void applyStyle(int item) override;
    void MnuFormatarTamanhodaletra8_Click() { chooseFontSize(8); }
    void MnuFormatarTamanhodaletra9_Click() { chooseFontSize(9); }
    void MnuFormatarTamanhodaletra10_Click() { chooseFontSize(10); }
    void MnuFormatarTamanhodaletra11_Click() { chooseFontSize(11); }
    void MnuFormatarTamanhodaletra12_Click() { chooseFontSize(12); }
    void MnuFormatarTamanhodaletra14_Click() { chooseFontSize(14); }
    void MnuFormatarTamanhodaletra16_Click() { chooseFontSize(16); }
    void MnuFormatarTamanhodaletra18_Click() { chooseFontSize(18); }
    void MnuFormatarTamanhodaletra20_Click() { chooseFontSize(20); }
    void MnuFormatarTamanhodaletra22_Click() { chooseFontSize(22); }
    void MnuFormatarTamanhodaletra24_Click() { chooseFontSize(24); }
    void MnuFormatarTamanhodaletra26_Click() { chooseFontSize(26); }
    void MnuFormatarTamanhodaletra28_Click() { chooseFontSize(28); }
    void MnuFormatarTamanhodaletra36_Click() { chooseFontSize(36); }
    void MnuFormatarTamanhodaletra48_Click() { chooseFontSize(48); }
    void MnuFormatarTamanhodaletra72_Click() { chooseFontSize(72); }
    // Default shows white with black letters and stores the desktop's colours.
    void MnuFormatarPadrão_Click() override;

    // Edit-box events (index 1 is Text1, 2 is Text2).
    void Text_Change(int index);
    void Text_MouseDown(int index, Qt::MouseButton button, const QPoint& globalPos);
    void openPopUpMenu(const QPoint& at) override;
    void Text_Click(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The question is due only for a text; the rich text is compared.
    Leaving askToSave() override;
    vorn::DocumentKind documentKind() const override;
    QString reopenQuestion(const QByteArray& file) const override;
    // The file's rich text goes straight into the box in use, formats and
    // all: the old document is not restyled first.
    OpenStep readDocumentFile(const QString& path, QString& why) override;
    // Pictures the box could not keep are said.
    OpenStep showDocumentRead(QString& why) override;
    // The program ends even when the main window stays.
    void endProgram() override;
    // The schemes colour every character of both boxes.
    void paintScheme(const QColor& back, const QColor& fore) override;
    // Every character keeps its face, size and colour. A selection holding a
    // picture is refused with a message.
    void convertSelectionCase(int command) override;

private:
    void buildMenus();
    void ShowCaretPosition();
    void prepareBox(vorn::platform::RichTextBox* box);
    void chooseFontSize(int size);
};
