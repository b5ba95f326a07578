/*
 * Builds the floating quick bar's two panels of buttons, labels them with the quick bar's codes,
 * and sends each click either to a layout change or to character insertion. Buttons 0 to 71 and 78
 * to 149 carry the same 72 characters, laid out horizontally and vertically. Buttons 72 to 77
 * switch layout, each panel holding one for every other layout. A layout click updates gCharTool
 * and the main window's docked strips. The position is read from gChrToolX and gChrToolY at load
 * and written back at unload.
 */
#include "charset/CaracterToolbarFrm.h"

#include "charset/character_insertion.h"
#include "charset/quick_bar.h"
#include "charset/quick_bar_buttons.h"
#include "charset/quick_bar_keys.h"
#include "charset/tool_window_geometry.h"
#include "common/quick_bar_codes.h"
#include "common/settings_record.h"
#include "platform/main_window_host.h"
#include "platform/toolbar_icons.h"
#include "platform/twips.h"
#include "platform/window_frame.h"

#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>
#include <cmath>

using vorn::platform::pixelsToTwips;
using vorn::platform::twipsRect;
using vorn::platform::twipsToPixels;

CaracterToolbarFrm::CaracterToolbarFrm()
    : SingleForm(&vorn::platform::mainWindowHost().ownerWidget(),
                 Qt::Tool | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(QStringLiteral("Quick bar"));
    setAttribute(Qt::WA_DeleteOnClose, false);

    const auto charButton = vorn::quickBarCharButton;
    const auto layoutButton = vorn::quickBarLayoutButton;
    auto line = [](QWidget* parent, QFrame::Shape shape, QRect rect) {
        auto* l = new QFrame(parent);
        l->setFrameShape(shape);
        l->setFrameShadow(QFrame::Sunken);
        l->setGeometry(rect);
        return l;
    };

    // Horizontal: four rows of 18, the layout buttons in a column at the right.
    Picture1 = new QWidget(this);
    Picture1->setGeometry(twipsRect(0, 0, 7095, 1515));
    // A grid of 360 twips per cell, 18 across: button 20 sits at column 2, row 1, so at (720,
    // 360).
    for (int i = 0; i < 72; ++i)
        Command1[i] = charButton(Picture1, (i % 18) * 360, (i / 18) * 360);
    Command1[72] =
        layoutButton(Picture1, twipsRect(6600, 0, 375, 495), vorn::QuickBarLayout::FloatVertical);
    Command1[73] =
        layoutButton(Picture1, twipsRect(6600, 480, 375, 495), vorn::QuickBarLayout::DockRight);
    Command1[74] =
        layoutButton(Picture1, twipsRect(6600, 960, 375, 495), vorn::QuickBarLayout::DockTop);
    Line1 = line(Picture1, QFrame::VLine, twipsRect(6525, 0, 30, 1560));

    // Vertical: four columns of 18, the layout buttons in a row below.
    Picture2 = new QWidget(this);
    Picture2->setGeometry(twipsRect(0, 0, 1575, 7035));
    // Vertical character buttons start at index 78, after the vertical layout buttons at 75 to 77,
    // so Command1_Click tells them apart by index alone.
    for (int k = 0; k < 72; ++k) {
        const QPoint at = vorn::quickBarVerticalCell(k);
        Command1[78 + k] = charButton(Picture2, at.x(), at.y());
    }
    // The vertical layout buttons are numbered backwards: 77, the first in the row, is the one
    // Command1_Click treats as the switch to horizontal.
    Command1[77] =
        layoutButton(Picture2, twipsRect(0, 6600, 495, 375), vorn::QuickBarLayout::FloatHorizontal);
    Command1[76] =
        layoutButton(Picture2, twipsRect(480, 6600, 495, 375), vorn::QuickBarLayout::DockRight);
    Command1[75] =
        layoutButton(Picture2, twipsRect(960, 6600, 495, 375), vorn::QuickBarLayout::DockTop);
    Line2 = line(Picture2, QFrame::HLine, twipsRect(0, 6525, 1575, 30));

    // Each index is captured by value, so a click reports its own button's slot from 0 to 149.
    for (int i = 0; i < 150; ++i)
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    vorn::makeQuickBarKeys(*this);
    // Both panels show until a layout is chosen; the window fits the larger.
    setFixedSize(twipsToPixels(7095), twipsToPixels(7035));
    vorn::platform::keepWhollyOnScreen(*this);
}

void CaracterToolbarFrm::Form_Load() {
    // The position that Form_Unload saved at the last close is restored here.
    setLeft(gChrToolX);
    setTop(gChrToolY);
    FillQuickBarButtons();
}

void CaracterToolbarFrm::FillQuickBarButtons() {
    for (int p = 0; p < 72; ++p) {
        // One code labels a button in each panel, so switching layout keeps the same characters in
        // the same order.
        vorn::labelQuickBarCharButton(*Command1[p], vorn::kQuickBarCodes[p]);
        vorn::labelQuickBarCharButton(*Command1[78 + p], vorn::kQuickBarCodes[p]);
    }
}

void CaracterToolbarFrm::keyPressEvent(QKeyEvent* event) {
    // Only unmodified keys are taken here; Shift+Escape or Ctrl+F6, for example, go on to the base
    // form.
    if (event->modifiers() == Qt::NoModifier) {
        if (event->key() == Qt::Key_Escape) {
            // As the close box does; the keyboard goes back to the document.
            if (close()) vorn::giveKeyboardToDocument();
            return;
        }
        if (event->key() == Qt::Key_F6) {
            // F6 leaves the bar open and only moves the keyboard.
            vorn::giveKeyboardToDocument();
            return;
        }
    }
    SingleForm::keyPressEvent(event);
}

void CaracterToolbarFrm::Form_Unload(int& cancel) {
    (void)cancel;
    gChrToolX = vorn::settingsTwips(Left());
    gChrToolY = vorn::settingsTwips(Top());
}

void CaracterToolbarFrm::showVertical() {
    // After a layout is chosen only one panel shows; both were visible from construction until
    // then.
    Picture1->setVisible(false);
    Picture2->setVisible(true);
    vorn::setWindowOuterSizeTwips(*this, 1565, 7300);
}

void CaracterToolbarFrm::showHorizontal() {
    Picture1->setVisible(true);
    Picture2->setVisible(false);
    vorn::setWindowOuterSizeTwips(*this, 7100, 1800);
}

void CaracterToolbarFrm::Command1_Click(int index) {
    vorn::platform::MainWindowHost& main = vorn::platform::mainWindowHost();
    // Floating layouts hide both docked strips and move the table clear of the bar. Docked layouts
    // hide this window and show one strip after hiding the other, so one strip at most is visible.
    // For example, button 75 shows strip 3 and sets gCharTool to 3.
    if (index == 72) {
        showVertical();
        main.quickBarStrip(4)->setVisible(false);
        main.quickBarStrip(3)->setVisible(false);
        gCharTool = 1;
        vorn::keepTableClearOfQuickBar();
    } else if (index == 77) {
        showHorizontal();
        main.quickBarStrip(4)->setVisible(false);
        main.quickBarStrip(3)->setVisible(false);
        gCharTool = 2;
        vorn::keepTableClearOfQuickBar();
    } else if (index == 74 || index == 75) {
        hide();
        main.quickBarStrip(4)->setVisible(false);
        main.quickBarStrip(3)->setVisible(true);
        gCharTool = 3;
    } else if (index == 73 || index == 76) {
        hide();
        main.quickBarStrip(3)->setVisible(false);
        main.quickBarStrip(4)->setVisible(true);
        gCharTool = 4;
    } else if (index >= 0 && index < 150) {
        InsertCharacterIntoDocument(Command1[index]->text());
    }
}
