#pragma once
// The symbol window: the run's list of 4 x 6 pixel symbols with its file
// commands (list tab), a drawing grid for a symbol (editor tab), and the
// insertion of a symbol's code into both edit boxes of the textual window.

#include "platform/form.h"
#include "platform/show.h"

#include <QFrame>
#include <array>
#include <cstdint>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTabWidget;
namespace vorn::platform {
class PictureBox;
class TextBox;
} // namespace vorn::platform

// One cell of the drawing grid: its background colour is a stored colour
// value, the window colour's system value while the pixel is clear. The
// keyboard reaches it as a check box: Space sets or clears it as a click
// does, the arrows go to its neighbours, and a frame marks it while it has
// the focus.
class SymbolCell : public QFrame {
    Q_OBJECT
public:
    explicit SymbolCell(QWidget* parent = nullptr);
    int32_t BackColor() const { return back_; }
    void setBackColor(int32_t value);
    // The pixel is set (the cell is not the window colour).
    bool isSet() const;

signals:
    void mouseUp();
    void spacePressed();
    // An arrow key: towards the neighbour `columns` across and `rows` down.
    void stepped(int columns, int rows);
    void focused();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int32_t back_;
};

class SymbolFrm : public vorn::platform::SingleForm<SymbolFrm> {
    Q_OBJECT
public:
    SymbolFrm();

    void Form_Load() override;
    void Form_Unload(int& cancel) override;

    // Codes and pixels.
    void Transferir();
    void Thumbnail();
    void Expressao();
    void ActualizarLista();

    // File commands.
    void Command12_Click(); // Open
    void Command13_Click(); // Save as
    void Command17_Click(); // Import
    void Command18_Click(); // OK
    void Command14_Click(); // Clean the list

    // List commands.
    void Command3_Click();  // Cancel
    void Command11_Click(); // New
    void Command1_Click();  // Add
    void Command8_Click();  // Edit
    void Command2_Click();  // Replace
    void Command9_Click();  // Remove
    void Command16_Click(); // Double
    void Command10_Click(); // Move up
    void Command15_Click(); // Move down
    void Command4_Click();  // Insert
    void List1_Click();
    void List1_DblClick();
    void List1_MouseDown(Qt::MouseButton button);
    void SSTab1_Click();
    void MnuPopUpSymbolEditar_Click() { Command8_Click(); }
    void MnuPopUpSymbolRemover_Click() { Command9_Click(); }
    void MnuPopUpSymbolDuplicar_Click() { Command16_Click(); }
    void MnuPopUpSymbolMoverparacima_Click() { Command10_Click(); }
    void MnuPopUpSymbolMoverparabaixo_Click() { Command15_Click(); }

    // Drawing grid: cell n is 1 to 24.
    void Picture_MouseUp(int n);
    // Cell n becomes the one Tab reaches in the grid, and where the grid
    // takes the keyboard; with `focus`, it takes it now.
    void setCurrentCell(int n, bool focus = false);
    void focusGrid();
    void Command5_Click(); // Clean
    void Command6_Click(); // Fill
    void Command7_Click(); // Invert

    // Selects list item `index` (-1 for none) as a user's click does.
    void selectListItem(int index);
    // The file name that Label1 shows for a symbol file path.
    static QString fileLabel(const QString& path);

    QTabWidget* SSTab1;
    QPushButton* Command4;
    QPushButton* Command18;
    QPushButton* Command3;
    // List tab.
    QLabel* Label1;
    QListWidget* List1;
    QLabel* Label2;
    vorn::platform::TextBox* Text1;
    QGroupBox* Frame5;
    QPushButton* Command12;
    QPushButton* Command13;
    QPushButton* Command17;
    QGroupBox* Frame4;
    QFrame* Picture28;
    vorn::platform::PictureBox* Picture29;
    QGroupBox* Frame6;
    QPushButton* Command10;
    QPushButton* Command15;
    QGroupBox* Frame7;
    QPushButton* Command8;
    QPushButton* Command9;
    QPushButton* Command16;
    QPushButton* Command14;
    // Editor tab.
    QWidget* Picture25;
    std::array<SymbolCell*, 24> Picture{}; // Picture1..Picture24
    QPushButton* Command5;
    QPushButton* Command7;
    QPushButton* Command6;
    QGroupBox* Frame1;
    QFrame* Picture27;
    vorn::platform::PictureBox* Picture26;
    QGroupBox* Frame3;
    QLineEdit* Text2;
    QPushButton* Command11;
    QPushButton* Command1;
    QPushButton* Command2;
    QGroupBox* Frame2;
    vorn::platform::TextBox* Text3;

    QMenu* MnuPopUpSymbol;
    QAction* MnuPopUpSymbolEditar;
    QAction* MnuPopUpSymbolRemover;
    QAction* MnuPopUpSymbolDuplicar;
    QAction* MnuPopUpSymbolMoverparacima;
    QAction* MnuPopUpSymbolMoverparabaixo;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUpPreview(vorn::platform::PictureBox& box);
    // Toggles cell n and its dot, without reading the code back.
    void toggleCell(int n);
    void insertCode(const QByteArray& code);
    // Writes the model to `path`; says why when it cannot.
    bool storeList(const QString& path);
    void updateFileLabel();
    // The list is not the current file's: that file did not read at load.
    bool listIsUnread() const;
    // Says why the title cannot go into the list, when it cannot.
    bool titleIsStorable();
    QByteArray title() const;
    void setTitle(const QByteArray& bytes);
    bool selecting_ = false;
    int currentCell_ = 1;
    QString unreadFile_; // the current file when it did not read at load
};

// Opens the window and chooses its tab (0 list, 1 editor).
void MostrarSymbolFrm(int tab = 0);
