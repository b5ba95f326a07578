#pragma once
// The window of the textual edition: one plain-text document inside the main
// window, held in two edit boxes (Text1 wraps its lines, Text2 does not).
// gTxtWWrap names the box in use (1 Text1, 2 Text2), which is the visible one;
// every command picks its box by gTxtWWrap, never by visibility, and touches
// no box for any other value. The document's path lives in
// DialogFrm::instance().Dialog1.FileName; empty means no file yet.

#include "platform/form.h"

#include <QByteArray>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;
class QTextEdit;

namespace vorn::platform {
class StatusBar;
class TextBox;
} // namespace vorn::platform

class EditTextFrm : public vorn::platform::SingleForm<EditTextFrm> {
    Q_OBJECT
public:
    EditTextFrm();
    ~EditTextFrm() override;

    // Loads the window when needed, places it in the main window and shows it.
    static EditTextFrm& showWindow();

    // Controls.
    vorn::platform::TextBox* Text1 = nullptr; // word wrap
    vorn::platform::TextBox* Text2 = nullptr; // no wrap
    QTextEdit* Text3 = nullptr;               // print and HTML buffer, never shown
    QTextEdit* Text4 = nullptr;               // scratch of the transfers, never shown
    vorn::platform::StatusBar* StatusBar1 = nullptr;

    // The menu bar that the main window shows while this window is active.
    QMenuBar* menuBar() const { return menuBar_; }
    QMenu* MnuFicheiro = nullptr;
    QAction* MnuFicheiroNovo = nullptr;
    QAction* MnuFicheiroAbrir = nullptr;
    QAction* MnuFicheiroFechar = nullptr;
    QAction* MnuFicheiroSeparador1 = nullptr;
    QAction* MnuFicheiroGuardar = nullptr;
    QAction* MnuFicheiroGuardarcomo = nullptr;
    QAction* MnuFicheiroSair = nullptr;
    QMenu* MnuAjuda = nullptr;
    QAction* MnuAjudadovorn = nullptr;
    QAction* MnuAjudaSeparador1 = nullptr;
    QAction* MnuAcercadovorn = nullptr;

    // The box in use by gTxtWWrap, or nullptr for any value but 1 and 2.
    vorn::platform::TextBox* boxInUse() const;

    // The main window's font boxes change both boxes at once.
    void setTextFontName(const QString& name);
    void setTextFontSize(float points);

    QString Caption() const { return windowTitle(); }
    void setCaption(const QString& caption) { setWindowTitle(caption); }

    // Events.
    void Form_Load() override;
    void Form_Resize();
    void Form_Unload(int& cancel) override;

    // Public procedures.
    void OperaçõesDeSaída();
    void FicheiroNovo();
    void FicheiroAbrir();
    void FicheiroGuardar();
    void FicheiroGuardarComo();
    void FicheiroFechar();
    void AbandonarPrograma();

    // Menu handlers.
    void MnuFicheiroNovo_Click() { FicheiroNovo(); }
    void MnuFicheiroAbrir_Click() { FicheiroAbrir(); }
    void MnuFicheiroFechar_Click() { FicheiroFechar(); }
    void MnuFicheiroGuardar_Click() { FicheiroGuardar(); }
    void MnuFicheiroGuardarcomo_Click() { FicheiroGuardarComo(); }
    void MnuFicheiroSair_Click() { AbandonarPrograma(); }
    void MnuAjudadovorn_Click();
    void MnuAcercadovorn_Click();

    // The filter of the document dialogs.
    static const QString kDocumentFilter;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildMenus();
    void applyTextFont(vorn::platform::TextBox& box);
    // Writes the box in use to `path`; on failure tells the user and returns false.
    bool writeDocument(const QString& path);
    void endProgram();

    QMenuBar* menuBar_ = nullptr;
};
