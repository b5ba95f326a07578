/*
 * Builds and runs the parts the graphical insert dialogs share. build lays the canvas box, the
 * three buttons and the watch timer onto the dialog, and compose and pasteIntoDocument both rely
 * on that, since they use Picture1 and canvas. compose draws the holder's picture onto the
 * calculator-screen canvas and shows it; pasteIntoDocument carries that canvas over the clipboard,
 * with a paste keystroke, into the graphical window's box in use.
 */
#include "images/graph_insert_shell.h"

#include "edition/EditionWindow.h"
#include "edition/graphic_edition.h"
#include "platform/clipboard.h"
#include "platform/keystrokes.h"
#include "platform/picture_box.h"
#include "platform/rich_text_box.h"
#include "platform/twips.h"

#include <QFrame>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <utility>

using namespace vorn::platform;

namespace vorn {

void GraphInsertShell::build(QWidget* dialog, int widthTwips) {
    frame = new QFrame(dialog);
    frame->setGeometry(px(0), px(0), px(4215), px(2415));
    Picture1 = new PictureBox(frame);
    Picture1->setBackColor(Qt::white);
    Picture1->move(px(120), px(240));
    Picture1->setSizeTwips(3960, 1950);
    // The canvas is composed from a null picture here, so Insert pastes a blank screen before any
    // file is composed.
    canvas = composeScreenCanvas(QImage(), ScreenSource::PcPicture);
    Command1 = new QPushButton(QStringLiteral("&Insert"), dialog);
    Command2 = new QPushButton(QStringLiteral("Insert &several"), dialog);
    Command3 = new QPushButton(QStringLiteral("OK"), dialog);
    dialog->setFixedSize(px(widthTwips), px(3015));
    // The buttons share the bottom row inside the window's margin, "Insert
    // several" as wide as its text needs with room around it.
    const int width = px(widthTwips), margin = px(120), gap = px(90);
    // Counting in twips for a 4215-twip client: several is 1215, side is min(1215, (4215 - 240 -
    // 180 - 1215) / 2 = 1290) = 1215, and x starts at (4215 - 1215 - 2430 - 180) / 2 = 195.
    const int several = std::max(px(1215), Command2->sizeHint().width() + px(120));
    // The side buttons shrink below 1215 only when the row would otherwise run past the margins.
    const int side = std::min(px(1215), (width - 2 * margin - 2 * gap - several) / 2);
    int x = (width - several - 2 * side - 2 * gap) / 2;
    for (auto [button, w] : {std::pair{Command1, side}, {Command2, several}, {Command3, side}}) {
        button->setGeometry(x, px(2520), w, px(375));
        x += w + gap;
    }
    Timer1 = new QTimer(dialog);
    Timer1->setInterval(1);
    // The dialog connects the timeout itself; the shell only starts the 1 ms watch.
    Timer1->start();
}

void GraphInsertShell::compose(const QImage& holder, ScreenSource source) {
    canvas = composeScreenCanvas(holder, source);
    // The box is resized to the canvas at 30 twips per calculator pixel before the picture is set.
    Picture1->setSizeTwips(kScreenCanvasWidth * 30, kScreenCanvasHeight * 30);
    Picture1->setPicture(clipboardPicture(canvas));
}

bool GraphInsertShell::pasteIntoDocument() const {
    // The user's clipboard contents are replaced even when no box is found afterwards.
    clearClipboard();
    setClipboardImage(clipboardPicture(canvas));
    RichTextBox* box = graphicEditionBoxInUse();
    if (!box) return false;
    // The box needs the focus first, or the paste keystroke would land elsewhere.
    box->setFocus();
    sendKeystroke(Keystroke::Paste, box);
    return true;
}

bool graphicWindowGone() {
    EditionWindow* graph = loadedGraphicEdition();
    // A hidden graphical window counts as gone, just like a closed one.
    return !graph || graph->isHidden();
}

} // namespace vorn
