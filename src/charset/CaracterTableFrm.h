#pragma once
// The character table: every character from 32 to 255 of a chosen screen
// font in a grid of 14 columns by 16 rows. Pointing at a cell shows its
// code; releasing a mouse button on the grid, Return, Enter or Space, or a
// cell's accessibility action inserts the cell's character into the open
// document. The table opens with the keyboard in the grid; Escape closes it. The font is remembered
// in gChrTbFnt; whether the table is open, and where, in gChrTbExi, gChrTbPoX, gChrTbPoY (recorded
// by the document windows' exit operations, quick_bar.h).

#include "charset/tool_window_geometry.h"
#include "platform/form.h"
#include "platform/show.h"

class QComboBox;
class QFrame;
class QTableWidget;

class CaracterTableFrm : public vorn::platform::SingleForm<CaracterTableFrm>,
                         public vorn::TwipsPlaced<CaracterTableFrm> {
    Q_OBJECT
public:
    CaracterTableFrm();

    void Form_Load() override;
    void Combo1_Click();
    // The tooltip of the cell under the mouse: "Alt+" and its code.
    void Grid1_MouseMove(int mouseRow, int mouseCol);
    // Any button, anywhere on the grid: the current cell's character.
    void Grid1_MouseUp();
    // Return, Enter or Space in the grid: the current cell's character.
    void Grid1_KeyPress();
    // A cell's accessibility action: the cell becomes current, as under a
    // click, and its character goes in.
    void Grid1_Action(int row, int col);

    QComboBox* Combo1 = nullptr;
    QFrame* Picture1 = nullptr;
    QTableWidget* Grid1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Escape: closed as by the close box, the keyboard back to the document.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyLayout();
};

// Shows the table owned by the main window and gives it the focus.
inline void MostrarCaracterTableFrm() {
    vorn::Mostrar<CaracterTableFrm>();
}
