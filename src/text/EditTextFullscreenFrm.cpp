#include "text/EditTextFullscreenFrm.h"

#include "common/settings_record.h"
#include "platform/full_screen_pair.h"
#include "platform/main_window_host.h"
#include "platform/text_box.h"
#include "platform/twips.h"
#include "platform/ui.h"
#include "text/EditTextFrm.h"

#include <QPushButton>
#include <QTimer>

using vorn::platform::TextBox;
using vorn::platform::twipsToPixels;

namespace {

// The document window's box of the same name as the full-screen box in use.
TextBox* documentBox() {
    EditTextFrm* w = EditTextFrm::loaded();
    return w ? w->boxInUse() : nullptr;
}

// Text and caret back into the document window.
void copyBack() {
    EditTextFullscreenFrm* full = EditTextFullscreenFrm::loaded();
    TextBox* from = full ? full->boxInUse() : nullptr;
    TextBox* to = documentBox();
    if (!from || !to) return;
    to->setText(from->Text());
    to->setSelStart(from->SelStart());
}

TextBox* makeBox(QWidget* parent, bool wrap) {
    auto* box = new TextBox(parent, wrap);
    QFont f(QStringLiteral("VORN"));
    f.setPointSizeF(9.75);
    box->setFont(f);
    box->setBackColor(Qt::white);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    box->move(0, 0);
    return box;
}

using Pair = vorn::platform::FullScreenPair<EditTextFullscreenFrm, EditTextFullscreenLeaveFrm>;

} // namespace

EditTextFullscreenFrm::EditTextFullscreenFrm()
    : SingleForm(nullptr, Qt::Window | Qt::FramelessWindowHint) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(vorn::platform::kProgramTitle);
    Pair::leaveOnEscape(*this);
    Text1 = makeBox(this, true);
    Text1->setObjectName("Text1");
    Text2 = makeBox(this, false);
    Text2->setObjectName("Text2");
    Text2->hide();
    setTabOrder(Text2, Text1);
    Timer1 = new QTimer(this);
    Timer1->setInterval(1);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    Timer1->start();
}

TextBox* EditTextFullscreenFrm::boxInUse() const {
    if (gTxtWWrap == 1) return Text1;
    if (gTxtWWrap == 2) return Text2;
    return nullptr;
}

void EditTextFullscreenFrm::Form_Load() {
    vorn::holdMainWindow();
    TextBox* box = boxInUse();
    if (!box) return;
    (box == Text1 ? Text2 : Text1)->hide();
    box->show();
    vorn::platform::coverScreen(*this);
    if (TextBox* doc = documentBox()) {
        box->setText(doc->Text());
        box->setSelStart(doc->SelStart());
    }
    Form_Resize();
    // The leave window is loaded here and shown once this window is.
    EditTextFullscreenLeaveFrm::instance();
}

void EditTextFullscreenFrm::resizeEvent(QResizeEvent* event) {
    SingleForm::resizeEvent(event);
    Form_Resize();
}

void EditTextFullscreenFrm::Form_Resize() {
    if (TextBox* box = boxInUse()) box->setGeometry(0, 0, width(), height());
}

void EditTextFullscreenFrm::Timer1_Timer() {
    EditTextFrm* doc = EditTextFrm::loaded();
    if (doc && doc->isVisible()) return;
    Pair::close();
}

void EditTextFullscreenFrm::Form_Unload(int& cancel) {
    (void)cancel;
    Timer1->stop();
    Pair::windowUnloading(copyBack);
    vorn::releaseMainWindow();
    hide();
}

EditTextFullscreenLeaveFrm::EditTextFullscreenLeaveFrm()
    : SingleForm(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QStringLiteral("Full screen"));
    Command1 = new QPushButton(QStringLiteral("&Close full screen mode"), this);
    Command1->setGeometry(0, 0, twipsToPixels(2535), twipsToPixels(255));
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    Pair::leaveOnEscape(*this);
    resize(twipsToPixels(2520), twipsToPixels(240));
    setFixedSize(size());
}

void EditTextFullscreenLeaveFrm::Command1_Click() {
    copyBack();
    Pair::close();
}

void EditTextFullscreenLeaveFrm::Form_Unload(int& cancel) {
    (void)cancel;
    Pair::windowUnloading(copyBack);
}

namespace vorn {

void showTextFullScreen() {
    Pair::show();
}

} // namespace vorn
