#include "images/graph_insert_shell.h"

#include "graphic/EditGraphFrm.h"
#include "platform/clipboard.h"
#include "platform/keystrokes.h"
#include "platform/picture_box.h"
#include "platform/rich_text_box.h"
#include "platform/twips.h"

#include <QFrame>
#include <QPushButton>
#include <QTimer>

using namespace vorn::platform;

namespace vorn {

void GraphInsertShell::build(QWidget* dialog, int widthTwips, int insertLeftTwips) {
    frame = new QFrame(dialog);
    frame->setGeometry(px(0), px(0), px(4215), px(2415));
    Picture1 = new PictureBox(frame);
    Picture1->setBackColor(Qt::white);
    Picture1->move(px(120), px(240));
    Picture1->setSizeTwips(3960, 1950);
    canvas = composeScreenCanvas(QImage(), ScreenSource::PcPicture);
    Command1 = new QPushButton(QStringLiteral("&Insert"), dialog);
    Command1->setGeometry(px(insertLeftTwips), px(2520), px(1215), px(375));
    Command2 = new QPushButton(QStringLiteral("Insert &several"), dialog);
    Command2->setGeometry(px(1560), px(2520), px(1215), px(375));
    Command3 = new QPushButton(QStringLiteral("OK"), dialog);
    Command3->setGeometry(px(3000), px(2520), px(1215), px(375));
    dialog->setFixedSize(px(widthTwips), px(2940));
    Timer1 = new QTimer(dialog);
    Timer1->setInterval(1);
    Timer1->start();
}

void GraphInsertShell::compose(const QImage& holder, ScreenSource source) {
    canvas = composeScreenCanvas(holder, source);
    Picture1->setSizeTwips(kScreenCanvasWidth * 30, kScreenCanvasHeight * 30);
    Picture1->setPicture(clipboardPicture(canvas));
}

bool GraphInsertShell::pasteIntoDocument() const {
    clearClipboard();
    setClipboardImage(clipboardPicture(canvas));
    EditGraphFrm* graph = EditGraphFrm::loaded();
    RichTextBox* box = graph ? graph->box() : nullptr;
    if (!box) return false;
    box->setFocus();
    sendKeystroke(Keystroke::Paste, box);
    return true;
}

bool graphicWindowGone() {
    EditGraphFrm* graph = EditGraphFrm::loaded();
    return !graph || graph->isHidden();
}

} // namespace vorn
