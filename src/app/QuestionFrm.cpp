/*
 * Builds the start dialog, where two edition pictures act as a pair of radio choices shown by
 * frame bars kept in Line, and opens the chosen edition on OK. The choice lives in gQuestion:
 * Form_Load shows the bars for its value 1 or 2, each picture click sets it, and Command1_Click
 * opens the textual edition for 1 and the graphical one for 2. Arrow keys, double clicks and the
 * screen reader's press action all go through the same click handlers. The dialog holds the main
 * window while open, and OK and Cancel both release it through closeDialog.
 */
#include "app/QuestionFrm.h"

#include "common/settings.h"
#include "edition/edition_picture.h"
#include "edition/graphic_edition.h"
#include "edition/text_edition.h"
#include "platform/accessible_control.h"
#include "platform/main_window_host.h"
#include "platform/picture_frame.h"
#include "platform/readable_colour.h"
#include "platform/twips.h"

#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

using vorn::platform::twipsRect;
using vorn::platform::twipsToPixels;

QuestionFrm::QuestionFrm() : SingleForm(nullptr, Qt::Dialog) {
    setWindowTitle("Start");
    setFixedSize(twipsToPixels(5760), twipsToPixels(4440));

    Frame1 = new QGroupBox("Edition type", this);
    Frame1->setGeometry(twipsRect(120, 120, 5520, 1800));
    Picture1 = new vorn::EditionPicture(vorn::Edition::Textual, Frame1);
    Picture1->setGeometry(twipsRect(1800, 360, 735, 735));
    Picture2 = new vorn::EditionPicture(vorn::Edition::Graphical, Frame1);
    Picture2->setGeometry(twipsRect(3360, 360, 735, 735));
    // Navy, or where it would not show on the window, black or white.
    const QColor marker = vorn::platform::readableOn(
        QColor(0, 0, 128), palette().color(QPalette::Window), vorn::platform::kMarkContrast);
    // The bars for the first picture go to Line[0..3] and those for the second to Line[4..7], the
    // layout that the selection methods and the checked callbacks rely on.
    for (int i : {0, 1}) {
        const auto bars = vorn::platform::framePicture(i == 0 ? Picture1 : Picture2, marker);
        std::copy(bars.begin(), bars.end(), Line.begin() + 4 * i);
    }
    Label3 = new QLabel("Textual Edition", Frame1);
    Label3->setGeometry(twipsRect(1267, 1200, 1800, 300));
    Label3->setAlignment(Qt::AlignCenter);
    Label4 = new QLabel("Graphical Edition", Frame1);
    Label4->setGeometry(twipsRect(2827, 1200, 1800, 300));
    Label4->setAlignment(Qt::AlignCenter);

    Frame2 = new QGroupBox("Tip", this);
    Frame2->setGeometry(twipsRect(120, 2040, 5520, 1680));
    Label1 = new QLabel(
        "Textual Edition uses only characters, but allows a much bigger personalization.", Frame2);
    Label1->setGeometry(twipsRect(240, 300, 5040, 600));
    Label1->setWordWrap(true);
    Label2 = new QLabel("Graphical Edition allows the direct insertion and visualization of "
                        "graphical objects in the edition area. ",
                        Frame2);
    Label2->setGeometry(twipsRect(240, 960, 5040, 600));
    Label2->setWordWrap(true);

    Command1 = new QPushButton("OK", this);
    Command1->setGeometry(twipsRect(3000, 3900, 1215, 375));
    Command1->setDefault(true);
    Command2 = new QPushButton("Cancel", this);
    Command2->setGeometry(twipsRect(4425, 3900, 1215, 375));

    // The pictures take the focus after each other, before the buttons.
    for (vorn::EditionPicture* picture : {Picture1, Picture2}) {
        picture->setFocusPolicy(Qt::StrongFocus);
        picture->installEventFilter(this);
    }
    // To a screen reader the pictures are the two edition choices.
    using vorn::platform::AccessibleControl;
    vorn::platform::makeAccessibleControl(
        *Picture1, AccessibleControl{.role = QAccessible::RadioButton,
                                     .name = Label3->text(),
                                     .press = [this] { Picture1_Click(); },
                                     .checked = [this] { return !Line[0]->isHidden(); }});
    vorn::platform::makeAccessibleControl(
        *Picture2, AccessibleControl{.role = QAccessible::RadioButton,
                                     .name = Label4->text(),
                                     .press = [this] { Picture2_Click(); },
                                     .checked = [this] { return !Line[4]->isHidden(); }});

    connect(Picture1, &vorn::EditionPicture::clicked, this, &QuestionFrm::Picture1_Click);
    connect(Picture2, &vorn::EditionPicture::clicked, this, &QuestionFrm::Picture2_Click);
    connect(Picture1, &vorn::EditionPicture::doubleClicked, this, &QuestionFrm::Picture1_DblClick);
    connect(Picture2, &vorn::EditionPicture::doubleClicked, this, &QuestionFrm::Picture2_DblClick);
    connect(Command1, &QPushButton::clicked, this, &QuestionFrm::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QuestionFrm::Command2_Click);
    closeOnEscape(Command2);
}

// Shows the four bars round Picture1 and hides Picture2's, then announces the checked state of
// both pictures, since both change at once.
void QuestionFrm::SeleccionarEdiçãoTextual() {
    for (int i = 0; i < 4; ++i)
        Line[i]->setVisible(true);
    for (int i = 4; i < 8; ++i)
        Line[i]->setVisible(false);
    announceChoice();
}

void QuestionFrm::SeleccionarEdiçãoGráfica() {
    for (int i = 4; i < 8; ++i)
        Line[i]->setVisible(true);
    for (int i = 0; i < 4; ++i)
        Line[i]->setVisible(false);
    announceChoice();
}

void QuestionFrm::announceChoice() {
    vorn::platform::announceChecked(*Picture1);
    vorn::platform::announceChecked(*Picture2);
}

void QuestionFrm::Form_Load() {
    vorn::holdMainWindow(this);
    vorn::centreOnMainWindow(*this);
    // A gQuestion other than 1 or 2 leaves the bars as they are and no picture marked.
    if (gQuestion == 1)
        SeleccionarEdiçãoTextual();
    else if (gQuestion == 2)
        SeleccionarEdiçãoGráfica();
    (gQuestion == 2 ? Picture2 : Picture1)->setFocus();
}

bool QuestionFrm::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses on the two pictures are handled: each arrow moves the focus and chooses,
    // and returning true ends the key there.
    if ((watched == Picture1 || watched == Picture2) && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            Picture1->setFocus(Qt::TabFocusReason); // a keyboard move: show the focus
            Picture1_Click();
            return true;
        case Qt::Key_Right:
        case Qt::Key_Down:
            Picture2->setFocus(Qt::TabFocusReason);
            Picture2_Click();
            return true;
        default:
            break;
        }
    }
    // Every other event goes on to the base form's filter.
    return SingleForm::eventFilter(watched, event);
}

void QuestionFrm::Form_Unload(int&) {
    vorn::releaseMainWindow();
}

void QuestionFrm::Picture1_Click() {
    SeleccionarEdiçãoTextual();
    // The choice is shown first and stored after; the next Form_Load reads it back from gQuestion.
    gQuestion = 1;
}

void QuestionFrm::Picture2_Click() {
    SeleccionarEdiçãoGráfica();
    gQuestion = 2;
}

void QuestionFrm::Picture1_DblClick() {
    // Confirms at once, as OK does, with whatever gQuestion holds at that moment.
    Command1_Click();
}
void QuestionFrm::Picture2_DblClick() {
    Command1_Click();
}

void QuestionFrm::Command1_Click() {
    // Any value other than 1 or 2 opens no edition, but the dialog still closes.
    if (gQuestion == 1)
        vorn::showTextEdition();
    else if (gQuestion == 2)
        vorn::showGraphicEdition();
    closeDialog();
}

void QuestionFrm::Command2_Click() {
    closeDialog();
}

// The common close of OK and Cancel: the main window is released before the dialog hides and
// unloads.
void QuestionFrm::closeDialog() {
    vorn::releaseMainWindow();
    hide();
    unload();
}
