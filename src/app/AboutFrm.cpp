/*
 * The About box shows a picture, a title, a home-page link and credits that scroll upward inside a
 * framed viewport, moved one step every 10 ms by a timer; a click on the credits closes the box.
 * The link label forwards its mouse and key events to the box, which keeps the hot, pressed and
 * dragging flags through SetLinkLook. The box opens the page on a release over the link, or starts
 * a link drag once the held pointer has moved the drag distance. Form_Load and Form_Unload pair
 * up: one places the credits, holds the main window and starts the timer, the other stops it and
 * releases the window.
 */
#include "app/AboutFrm.h"

#include "edition/edition_picture.h"
#include "platform/accessible_control.h"
#include "platform/dialog_keys.h"
#include "platform/main_window_host.h"
#include "platform/shell.h"
#include "platform/twips.h"

#include <QApplication>
#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTimer>

using vorn::platform::twipsRect;
using vorn::platform::twipsToPixels;

namespace {

// The sizes and positions below are in twips, turned into pixels by twipsToPixels and twipsRect.
constexpr int kViewportWidth = 5775;
constexpr int kViewportHeight = 1695;
constexpr int kCreditsHeight = 6500;
constexpr int kCreditsStart = 1500;   // where the credits start when the box opens
constexpr int kCreditsRestart = 2000; // where they start again once scrolled out
constexpr int kCreditsStep = 4;       // twips per tick
// The credits have scrolled out once textTop_ + kCreditsHeight falls below this, that is, once
// textTop_ is below -6600.
constexpr int kCreditsGone = -100;    // bottom edge above this: scrolled out
const QColor kLinkBlue = QColor(0, 0, 255);
const QColor kLinkRed = QColor(255, 0, 0);

// This is empty by default. When it is set, startDrag hands the drag data to it and runs no QDrag.
AboutFrm::DragHook gDragHook;

// Forwards the link label's mouse events to the box. The link takes the
// focus, shows it, and opens by Return, Enter or Space.
class LinkLabel : public QLabel {
public:
    // Mouse tracking lets moves reach the box with no button held, so hovering can underline the
    // link. StrongFocus lets both Tab and a click give it the keyboard.
    LinkLabel(AboutFrm* box, QWidget* parent) : QLabel(parent), box_(box) {
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        // Space counts only with no modifier held; any other key goes to the label as usual.
        if (vorn::platform::isReturnKey(*e) ||
            (e->key() == Qt::Key_Space && e->modifiers() == Qt::NoModifier)) {
            box_->Label1_Press();
            return;
        }
        QLabel::keyPressEvent(e);
    }
    void paintEvent(QPaintEvent* e) override {
        QLabel::paintEvent(e);
        if (!hasFocus()) return;
        QPainter p(this);
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // The box's one control shows its focus from the start, not only
        // after a Tab as styles otherwise do.
        focus.state |= QStyle::State_KeyboardFocusChange;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        // The held buttons go along so the box can tell a hover from a possible drag.
        box_->Label1_MouseMove(e->buttons(), e->position().toPoint());
    }
    void mousePressEvent(QMouseEvent* e) override {
        box_->Label1_MouseDown(e->button(), e->position().toPoint());
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        box_->Label1_MouseUp(e->button(), e->position().toPoint());
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        // The second click of a double click presses the link too.
        box_->Label1_MouseDown(e->button(), e->position().toPoint());
    }
    void leaveEvent(QEvent*) override {
        // (-1, -1) lies outside the label's rect, so the box takes the pointer as off the link and
        // drops the hot look.
        box_->Label1_MouseMove(QApplication::mouseButtons(), QPoint(-1, -1));
    }

private:
    AboutFrm* box_;
};

} // namespace

const QString AboutFrm::kHomePage = QStringLiteral("https://vorn.example.org/");

const QString AboutFrm::kCredits =
    QStringLiteral("VORN 2026, version 1.0\r\n"
                   "\r\n"
                   "An editor of documents for the HP48 calculator\r\n"
                   "\r\n"
                   "Copyright (C) 2026 the VORN developers\r\n"
                   "\r\n"
                   "VORN\r\n"
                   "\r\n"
                   "Written by the VORN developers, who write software for calculator users "
                   "and students of engineering and science.\r\n"
                   "\r\n"
                   "The calculator faces are made from DejaVu Sans Mono.\r\n"
                   "\r\n"
                   "This program is protected by copyright law. It is provided as it is, "
                   "without warranty of any kind, express or implied, and without technical "
                   "support.\r\n");

// Text1 is a child of the framed Picture1, so credits moved above or below it are clipped to the
// frame.
AboutFrm::AboutFrm() : SingleForm(nullptr, Qt::Dialog) {
    setWindowTitle(QStringLiteral("About VORN"));
    setFixedSize(twipsToPixels(7575), twipsToPixels(5250));

    Image1 = new vorn::EditionPicture(vorn::Edition::Graphical, this);
    Image1->setGeometry(twipsRect(3420, 240, 735, 735));

    auto* title = new QLabel(QStringLiteral("VORN"), this);
    title->setAlignment(Qt::AlignCenter);
    QFont big = title->font();
    big.setPointSize(18);
    big.setBold(true);
    title->setFont(big);
    title->setGeometry(twipsRect(1560, 1080, kViewportWidth, 600));

    Label1 = new LinkLabel(this, this);
    Label1->setText(kHomePage);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setAlignment(Qt::AlignCenter);
    // The background must fill for the white Window colour set by SetLinkLook to show.
    Label1->setAutoFillBackground(true);
    Label1->setGeometry(twipsRect(2400, 2160, 4095, 300));
    vorn::platform::makeAccessibleControl(*Label1, {.role = QAccessible::Link,
                                                    .name = kHomePage,
                                                    .press = [this] { Label1_Press(); },
                                                    .checked = nullptr});

    Picture1 = new QLabel(this);
    Picture1->setFrameShape(QFrame::Box);
    Picture1->setGeometry(twipsRect(1560, 2880, kViewportWidth, kViewportHeight));
    Text1 = new QLabel(kCredits, Picture1);
    Text1->setTextFormat(Qt::PlainText);
    Text1->setWordWrap(true);
    Text1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Text1->setFont(QFont(QStringLiteral("Verdana"), 8));
    // The filter lets a press anywhere on the credits close the box.
    Text1->installEventFilter(this);

    // The title, the link and the credits stand centred under the icon.
    for (QWidget* w : {static_cast<QWidget*>(title), static_cast<QWidget*>(Label1),
                       static_cast<QWidget*>(Picture1)})
        w->move((width() - w->width()) / 2, w->y());

    Timer1 = new QTimer(this);
    Timer1->setInterval(10);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    // The link starts blue and without an underline.
    SetLinkLook(false, false, false);
    closeOnEscape();
}

void AboutFrm::Form_Load() {
    // Each opening starts the credits from kCreditsStart again, not from where the last showing
    // left them.
    textTop_ = kCreditsStart;
    placeCredits();
    vorn::holdMainWindow();
    vorn::centreOnMainWindow(*this);
    Timer1->start();
    // The link is the box's one control: it has the keyboard.
    Label1->setFocus();
}

void AboutFrm::Form_Unload(int&) {
    Timer1->stop();
    vorn::releaseMainWindow();
}

void AboutFrm::placeCredits() {
    // textTop_ is in twips and measured from the top of Picture1, so a negative value puts the
    // text's top above the frame.
    Text1->setGeometry(twipsRect(0, textTop_, kViewportWidth, kCreditsHeight));
}

void AboutFrm::Timer1_Timer() {
    textTop_ -= kCreditsStep;
    // From a start of 1500, the 2026th tick brings textTop_ to -6604, which is past the limit, so
    // the credits restart at 2000. At 10 ms a tick, the first pass takes about 20 seconds.
    if (textTop_ + kCreditsHeight < kCreditsGone) textTop_ = kCreditsRestart;
    placeCredits();
}

void AboutFrm::Text1_Click() {
    unload();
}

bool AboutFrm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text1 && event->type() == QEvent::MouseButtonPress) {
        Text1_Click();
        // Returning true consumes the press, so the label never sees it.
        return true;
    }
    return SingleForm::eventFilter(watched, event);
}

void AboutFrm::OpenHomePage() {
    vorn::platform::openUrl(kHomePage);
}

void AboutFrm::Label1_Press() {
    OpenHomePage();
}

// The link turns red only while it is both hot and pressed. Pressing and then moving off it turns
// it blue again, while pressed_ stays set.
void AboutFrm::SetLinkLook(bool hot, bool pressed, bool dragging) {
    hot_ = hot;
    pressed_ = pressed;
    dragging_ = dragging;
    QFont f = Label1->font();
    f.setUnderline(hot);
    Label1->setFont(f);
    QPalette p = Label1->palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, hot && pressed ? kLinkRed : kLinkBlue);
    Label1->setPalette(p);
}

void AboutFrm::Label1_MouseMove(Qt::MouseButtons buttons, QPoint pos) {
    const bool over = Label1->rect().contains(pos);
    // Crossing the link's edge is handled first and returns, so the move that crosses the edge
    // never starts a drag.
    if (over != hot_) {
        Label1->setCursor(over ? Qt::PointingHandCursor : Qt::ArrowCursor);
        SetLinkLook(over, pressed_, dragging_);
        return;
    }
    // Off the link with no button held, a leftover hot or pressed look is cleared.
    if (!(buttons & Qt::LeftButton) && !dragging_ && (hot_ || pressed_) && !over) {
        SetLinkLook(false, false, false);
        return;
    }
    if ((buttons & Qt::LeftButton) && pressed_ && !dragging_ &&
        (pos - pressedAt_).manhattanLength() >= QApplication::startDragDistance())
        startDrag();
}

// The press point is kept to measure the drag distance; hot_ is left as it stands.
void AboutFrm::Label1_MouseDown(Qt::MouseButton button, QPoint pos) {
    (void)button;
    pressedAt_ = pos;
    SetLinkLook(hot_, true, false);
}

void AboutFrm::Label1_MouseUp(Qt::MouseButton button, QPoint pos) {
    // A release counts over the link only; pressing, moving off and letting
    // go outside opens nothing.
    const bool over = Label1->rect().contains(pos);
    // A release after a drag opens nothing, because dragging_ is set until the drag completes.
    if (over && hot_ && pressed_ && !dragging_ && button == Qt::LeftButton) OpenHomePage();
    SetLinkLook(false, false, false);
}

void AboutFrm::Label1_OLEStartDrag(QMimeData& data, Qt::DropActions& allowed) {
    // Only a link action is offered, with the home page as the text.
    allowed = Qt::LinkAction;
    data.setText(kHomePage);
    SetLinkLook(hot_, true, true);
}

void AboutFrm::Label1_OLECompleteDrag() {
    SetLinkLook(false, false, false);
}

void AboutFrm::startDrag() {
    auto* data = new QMimeData;
    Qt::DropActions allowed = Qt::IgnoreAction;
    Label1_OLEStartDrag(*data, allowed);
    // The hook gets the data and the data is deleted after it returns. Otherwise setMimeData gives
    // the data to the QDrag, and exec blocks until the drop. Both paths then reset the look
    // through Label1_OLECompleteDrag.
    if (gDragHook) {
        gDragHook(*data, allowed);
        delete data;
    } else {
        auto* drag = new QDrag(Label1);
        drag->setMimeData(data);
        drag->exec(allowed, Qt::LinkAction);
    }
    Label1_OLECompleteDrag();
}

void AboutFrm::setDragHook(DragHook hook) {
    // The hook is shared by every box, because it is kept in one file-level variable.
    gDragHook = std::move(hook);
}
