#pragma once
// The floating quick bar: the 72 calculator characters of the quick bar as
// buttons in a small tool window, laid out horizontally (Picture1, buttons
// 0 to 74) or vertically (Picture2, buttons 75 to 149), with the layout
// buttons that switch between the floating layouts and the main window's
// docked strips. The bar's form lives in gCharTool; the document windows
// apply it when they load and record it when they close (quick_bar.h).

#include "charset/tool_window_geometry.h"
#include "platform/form.h"
#include "platform/show.h"

#include <array>

class QFrame;
class QPushButton;

class CaracterToolbarFrm : public vorn::platform::SingleForm<CaracterToolbarFrm>,
                           public vorn::TwipsPlaced<CaracterToolbarFrm> {
    Q_OBJECT
public:
    CaracterToolbarFrm();

    void Form_Load() override;
    // The close box: the position is kept for the next load.
    void Form_Unload(int& cancel) override;
    void Command1_Click(int index);

    // The two layouts as the layout buttons and the document windows set them.
    void showVertical();   // Picture2, 1565 x 7300
    void showHorizontal(); // Picture1, 7100 x 1800

    QWidget* Picture1 = nullptr;
    QWidget* Picture2 = nullptr;
    std::array<QPushButton*, 150> Command1{};
    QFrame* Line1 = nullptr;
    QFrame* Line2 = nullptr;

protected:
    // Escape closes the window, F6 leaves it open; either gives the keyboard
    // back to the document.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FillQuickBarButtons();
};

// Shows the floating quick bar owned by the main window, leaving the focus in
// the document.
inline void MostrarCaracterToolbar() {
    vorn::Mostrar<CaracterToolbarFrm>(vorn::NoFocus);
}
