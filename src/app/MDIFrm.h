#pragma once
// The main window: the one multiple-document frame of the program. Document
// windows live in its MDI area; every tool window and dialog is owned by it.
// It carries the five toolbars of the three working states, the font boxes,
// the two docked strips of the quick bar and the no-document menu bar.
//
// How a document window uses it (EditTextFrm, EditGraphFrm):
//   MDIFrm& f = MDIFrm::instance();
//   f.setDocumentMenuBar(this, myMenuBar);   // once, in the constructor or Form_Load:
//                                            // the frame takes the bar and shows it
//                                            // in place of its own while this
//                                            // window is the active child
//   f.Toolbar1->setVisible(false);           // Form_Load: the edition's toolbars
//   f.Toolbar2->setVisible(true);
//   f.Toolbar3->setVisible(true);
//   f.showDocumentWindow(this);              // puts it in the MDI area, shows it
//                                            // and the frame (maximized) if hidden
// and, in its exit operations, the reverse with the toolbars and strips
// (Picture3, Picture4). Toolbar, strip and combo members may be used
// directly (setVisible, setEnabled, Combo1->setCurrentText...). Never call
// QMainWindow::menuBar() on the frame: the menu bars live in a stack of
// their own, and menuBar() would replace it.
//
// Dialogs that must act modal while shown modeless call
// vorn::holdMainWindow(this) in Form_Load and vorn::releaseMainWindow() when
// they close (platform/main_window_host.h): the frame's own Enabled, which
// leaves the windows it owns usable. Windows are shown through the show
// procedures of platform/show.h.

#include "platform/main_window_host.h"
#include "platform/window_menu.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <cstddef>
#include <functional>
#include <map>

class QAction;
class QBoxLayout;
class QComboBox;
class QFrame;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QMenuBar;
class QPushButton;
class QStackedWidget;
class QToolBar;

// A part of the frame built on its first use; it reads like the pointer it
// stands for. Building is idempotent, so a copy (e.g. in a braced list)
// yields the same part.
template <class T> class BuiltOnUse {
public:
    explicit BuiltOnUse(std::function<T*()> build) : build_(std::move(build)) {}
    T* get() const {
        if (!part_) part_ = build_();
        return part_;
    }
    T* operator->() const { return get(); }
    operator T*() const { return get(); }
    decltype(auto) operator[](std::size_t i) const { return (*get())[i]; }

private:
    std::function<T*()> build_;
    mutable T* part_ = nullptr;
};

class MDIFrm : public QMainWindow,
               public vorn::platform::MainWindowHost,
               public vorn::platform::WindowMenuMembers {
    Q_OBJECT
public:
    // The one frame: created on first use, which runs MDIForm_Load. It is
    // not shown until Show() or a document window shows it.
    static MDIFrm& instance();
    static bool isLoaded();
    static MDIFrm* loaded();

    // Shows the frame maximized (once; a shown frame stays as it is).
    void Show();
    // Activates the frame and gives the focus back to its active document.
    void SetFocus() override;
    // Arranges the document windows: 0 cascade, 1 tile horizontally (one
    // above the other), 2 tile vertically (side by side).
    void Arrange(int arrangement);

    // The frame's own Enabled: false makes its menus, toolbars, document
    // windows and docked strips take no input and keeps it from closing; the
    // windows it owns stay usable. A toolbar's own setEnabled is apart.
    bool Enabled() const override { return enabled_; }
    void setEnabledFrame(bool enabled) override;
    QWidget& ownerWidget() override { return *this; }

    // Document windows. The first show places the window in the work area,
    // maximized; later shows leave its size and state alone.
    QMdiSubWindow* showDocumentWindow(QWidget* document);
    void setDocumentMenuBar(QWidget* document, QMenuBar* bar);
    // The menu bar on show now: the active document's, or the frame's own.
    QMenuBar* currentMenuBar() const;

    // A toolbar button by its key (nullptr when none).
    QAction* toolbarButton(int toolbar, const QString& key) const;
    // True when the key's command is built (its button is enabled with the frame).
    static bool toolbarKeyBuilt(int toolbar, const QString& key);

    // A document window's load: the edition's toolbars replace Toolbar1.
    // The quick bar's strips are the quick bar's (charset/quick_bar.h).
    void enterEdition(QToolBar* standard, QToolBar* format) override;
    // A document window's exit operations on the frame: the edition's
    // toolbars are hidden, Toolbar1 shows and View > Toolbar is checked again.
    void leaveEdition(QToolBar* standard, QToolBar* format) override;

    // Controls.
    QMdiArea* mdiArea = nullptr;
    QToolBar* Toolbar1 = nullptr;
    // The editions' toolbars and their font boxes are built on first use:
    // none of them is seen before a document opens.
    BuiltOnUse<QToolBar> Toolbar2{[this] { return toolbar(2); }};
    BuiltOnUse<QToolBar> Toolbar3{[this] { return toolbar(3); }};
    BuiltOnUse<QToolBar> Toolbar4{[this] { return toolbar(4); }};
    BuiltOnUse<QToolBar> Toolbar5{[this] { return toolbar(5); }};
    BuiltOnUse<QComboBox> Combo1{[this] { return toolbar(3), combo1_; }};
    BuiltOnUse<QComboBox> Combo2{[this] { return toolbar(3), combo2_; }};
    BuiltOnUse<QComboBox> Combo3{[this] { return toolbar(5), combo3_; }};
    // The quick bar's docked strips, hidden at start, are built on first use too.
    BuiltOnUse<QFrame> Picture3{[this] { return strips(), picture3_; }}; // top (gCharTool = 3)
    BuiltOnUse<QWidget> Picture1{[this] { return strips(), picture1_; }};
    BuiltOnUse<QFrame> Picture4{[this] { return strips(), picture4_; }}; // right (gCharTool = 4)
    BuiltOnUse<QWidget> Picture2{[this] { return strips(), picture2_; }};
    BuiltOnUse<std::array<QPushButton*, 150>> Command1{[this] { return strips(), &command1_; }};
    BuiltOnUse<QPushButton> Command2{[this] { return strips(), command2_; }};
    BuiltOnUse<QPushButton> Command3{[this] { return strips(), command3_; }};
    BuiltOnUse<QFrame> Line1{[this] { return strips(), line1_; }};
    BuiltOnUse<QFrame> Line2{[this] { return strips(), line2_; }};

    // The no-document menu bar.
    QMenuBar* frameMenuBar = nullptr;
    QMenu* MnuFicheiro = nullptr;
    QAction* MnuFicheiroNovo = nullptr;
    QAction* MnuFicheiroAbrir = nullptr;
    QAction* MnuFicheiroFechar = nullptr;
    QAction* MnuFicheiroGuardar = nullptr;
    QAction* MnuFicheiroGuardarcomo = nullptr;
    QAction* MnuFicheiroImprimir = nullptr;
    QAction* MnuFicheiroSair = nullptr;
    QMenu* MnuVer = nullptr;
    QAction* MnuVerBarradeferramentas = nullptr;
    // The Window menu: WindowMenuMembers.
    QMenu* MnuAjuda = nullptr;
    QAction* MnuAjudadovorn = nullptr;
    QAction* MnuAjudaAcercadoVORN = nullptr;

    // Event handlers.
    void MDIForm_Load();
    // Unloads every document window (one that refuses sets cancel and stops
    // the close), writes the settings and ends the program.
    void MDIForm_Unload(int& cancel);
    void Combo1_Click();
    void Combo2_Click();
    void Combo3_Click();
    void MnuFicheiroNovo_Click();
    void MnuFicheiroSair_Click();
    void MnuVerBarradeferramentas_Click();
    void MnuAjudadovorn_Click();
    void MnuAjudaAcercadoVORN_Click();
    // The Window menu's commands (MDIFrm_windows.cpp); every Window menu
    // runs them through runWindowCommand.
    void MnuJanelaDispornavertical_Click();
    void MnuJanelaDispornahorizontal_Click();
    void MnuJaneladisporemcascata_Click();
    void MnuJanelaMinimizartodas_Click();
    void MnuJanelaRestaurartodas_Click();
    void MnuJanelaFechartodas_Click();
    void runWindowCommand(vorn::platform::WindowCommand command) override;
    // Rebuilds the list of open document windows at the end of `menu`;
    // choosing one activates it.
    void listDocumentWindows(QMenu* menu) override;
    void showAbout() override { MnuAjudaAcercadoVORN_Click(); }
    // Toolbar n, built (with its font boxes) on first use.
    QToolBar* toolbar(int n) override;
    QWidget* quickBarStrip(int place) override;
    void Toolbar1_ButtonClick(const QString& key);
    void Toolbar2_ButtonClick(const QString& key);
    void Toolbar3_ButtonClick(const QString& key);
    void Toolbar4_ButtonClick(const QString& key);
    void Toolbar5_ButtonClick(const QString& key);
    void Command1_Click(int index);
    void Command2_Click();
    void Command3_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MDIFrm();
    ~MDIFrm() override;
    void buildMenus();
    // Builds the docked strips once.
    void strips();
    QToolBar* buildToolbar(int n);
    // Sets the contents of toolbar n to the frame's Enabled.
    void enableToolbarContents(int n, bool enabled);
    void updateMenuBar();
    void dropDocument(QObject* document);

    bool enabled_ = true;
    bool ending_ = false;
    QStackedWidget* menuStack_ = nullptr;
    std::map<QObject*, QMenuBar*> documentBars_;
    QPointer<QWidget> activeDocument_;
    std::array<QToolBar*, 5> toolbars_{};
    QComboBox* combo1_ = nullptr;
    QComboBox* combo2_ = nullptr;
    QComboBox* combo3_ = nullptr;
    QBoxLayout* column_ = nullptr; // the strips' places beside the MDI area
    QBoxLayout* row_ = nullptr;
    QFrame* picture3_ = nullptr;
    QWidget* picture1_ = nullptr;
    QFrame* picture4_ = nullptr;
    QWidget* picture2_ = nullptr;
    std::array<QPushButton*, 150> command1_{};
    QPushButton* command2_ = nullptr;
    QPushButton* command3_ = nullptr;
    QFrame* line1_ = nullptr;
    QFrame* line2_ = nullptr;
};
