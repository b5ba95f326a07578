#include "graphic/EditGraphFullscreenFrm.h"

#include "common/settings_record.h"
#include "graphic/EditGraphFrm.h"
#include "platform/full_screen_pair.h"
#include "platform/main_window_host.h"
#include "platform/rich_text_box.h"
#include "platform/twips.h"
#include "platform/ui.h"

#include <QPushButton>
#include <QTimer>

using vorn::platform::pixelsToTwips;
using vorn::platform::RichTextBox;
using vorn::platform::twipsToPixels;

namespace {

// The document window's box of the same name as the full-screen box in use.
RichTextBox* documentBox() {
    EditGraphFrm* w = EditGraphFrm::loaded();
    return w ? w->box() : nullptr;
}

// Rich text and caret back into the document window.
void copyBack() {
    EditGraphFullscreenFrm* full = EditGraphFullscreenFrm::loaded();
    RichTextBox* from = full ? full->boxInUse() : nullptr;
    RichTextBox* to = documentBox();
    if (!from || !to) return;
    const int caret = from->SelStart();
    to->setTextRTF(from->TextRTF());
    to->setSelStart(caret);
}

RichTextBox* makeBox(QWidget* parent, bool wrap) {
    auto* box = new RichTextBox(parent);
    QFont f(QStringLiteral("VORN"));
    f.setPointSizeF(9.75);
    box->setFont(f);
    box->setLineWrapMode(wrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    box->move(0, 0);
    return box;
}

using Pair = vorn::platform::FullScreenPair<EditGraphFullscreenFrm, EditGraphFullscreenLeaveFrm>;

} // namespace

EditGraphFullscreenFrm::EditGraphFullscreenFrm()
    : SingleForm(nullptr, Qt::Window | Qt::FramelessWindowHint) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(vorn::platform::kProgramTitle);
    Pair::leaveOnEscape(*this);
    Text1 = makeBox(this, true);
    Text1->setObjectName("Text1");
    Text2 = makeBox(this, false);
    Text2->setObjectName("Text2");
    Text2->hide();
    Timer1 = new QTimer(this);
    Timer1->setInterval(1);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    Timer1->start();
}

RichTextBox* EditGraphFullscreenFrm::boxInUse() const {
    if (gTxtWWrap == 1) return Text1;
    if (gTxtWWrap == 2) return Text2;
    return nullptr;
}

void EditGraphFullscreenFrm::Form_Load() {
    vorn::holdMainWindow();
    RichTextBox* box = boxInUse();
    if (!box) return;
    (box == Text1 ? Text2 : Text1)->hide();
    box->show();
    vorn::platform::coverScreen(*this);
    if (RichTextBox* doc = documentBox()) {
        box->setTextRTF(doc->TextRTF());
        box->setSelStart(doc->SelStart());
    }
    Form_Resize();
    // The leave window is loaded here and shown once this window is.
    EditGraphFullscreenLeaveFrm::instance();
    if (box == Text2) box->setRightMargin(pixelsToTwips(box->width()) + 100000);
}

void EditGraphFullscreenFrm::resizeEvent(QResizeEvent* event) {
    SingleForm::resizeEvent(event);
    Form_Resize();
}

void EditGraphFullscreenFrm::Form_Resize() {
    if (RichTextBox* box = boxInUse()) box->setGeometry(0, 0, width(), height());
}

void EditGraphFullscreenFrm::Timer1_Timer() {
    EditGraphFrm* doc = EditGraphFrm::loaded();
    if (doc && doc->isVisible()) return;
    Pair::close();
}

void EditGraphFullscreenFrm::Form_Unload(int& cancel) {
    (void)cancel;
    Timer1->stop();
    Pair::windowUnloading(copyBack);
    vorn::releaseMainWindow();
    hide();
}

EditGraphFullscreenLeaveFrm::EditGraphFullscreenLeaveFrm()
    : SingleForm(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QStringLiteral("Full screen"));
    Command1 = new QPushButton(QStringLiteral("&Close full screen mode"), this);
    Command1->setGeometry(0, 0, twipsToPixels(2535), twipsToPixels(255));
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    Pair::leaveOnEscape(*this);
    resize(twipsToPixels(2520), twipsToPixels(255));
    setFixedSize(size());
}

void EditGraphFullscreenLeaveFrm::Command1_Click() {
    copyBack();
    Pair::close();
}

void EditGraphFullscreenLeaveFrm::Form_Unload(int& cancel) {
    (void)cancel;
    Pair::windowUnloading(copyBack);
}

namespace vorn {

void showGraphicFullScreen() {
    Pair::show();
}

} // namespace vorn
