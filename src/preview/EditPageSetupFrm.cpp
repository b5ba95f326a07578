/*
 * Page Setup dialog for the four margins and the orientation held in the gPgStp globals. Form_Load
 * fills the boxes from the globals, written with the locale's decimal separator, and shows the
 * stored orientation. OK parses each box back into its global, Cancel unloads without touching the
 * margins, and Default refills the boxes and chooses portrait. Orientation is chosen by clicking
 * one of two pictures, or pressing space on it, and this writes gPgStpOrn at once. The chosen
 * picture is the one whose four black frame lines show, and the screen reader's checked state is
 * read from that visibility.
 */
#include "preview/EditPageSetupFrm.h"

#include "common/settings_record.h"
#include "core/print/page_margins.h"
#include "platform/accessible_control.h"
#include "platform/focus_mark.h"
#include "platform/main_window_host.h"
#include "platform/picture_frame.h"
#include "platform/twips.h"
#include "platform/ui.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QPixmap>

#include <tuple>

using vorn::platform::framePicture;
using vorn::platform::twipsRect;
using vorn::platform::twipsToPixels;

namespace {

// A rule: a sunken line across the dialog.
QFrame* rule(QWidget* parent, int left, int top, int width) {
    auto* f = new QFrame(parent);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    // A 120-twip-high band; the HLine shape draws its sunken line across it.
    f->setGeometry(twipsRect(left, top, width, 120));
    return f;
}

// A sheet of paper with lines of text, upright or lying; clear of the
// choice frame and of the keyboard's mark inside it.
QPixmap orientationIcon(bool landscape) {
    QPixmap icon(48, 48);
    icon.fill(Qt::white);
    QPainter p(&icon);
    // Both sheets are centred in the 48-pixel icon: landscape 8+32+8 across and 13+22+13 down,
    // portrait the same turned.
    const QRect sheet = landscape ? QRect(8, 13, 32, 22) : QRect(13, 8, 22, 32);
    p.setPen(Qt::black);
    p.drawRect(sheet);
    p.setPen(QColor(96, 96, 96));
    for (int y = sheet.top() + 5; y < sheet.bottom() - 3; y += 4)
        p.drawLine(sheet.left() + 4, y, sheet.right() - 4, y);
    return icon;
}

QLabel* pictureBox(QWidget* parent, int left, bool landscape) {
    auto* box = new QLabel(parent);
    box->setGeometry(twipsRect(left, 1920, 735, 735));
    box->setAutoFillBackground(true);
    QPalette p = box->palette();
    p.setColor(QPalette::Window, Qt::white);
    box->setPalette(p);
    box->setAlignment(Qt::AlignCenter);
    box->setPixmap(orientationIcon(landscape));
    box->setCursor(Qt::PointingHandCursor);
    // Strong focus lets Tab or a click give the picture the keyboard, which the space-bar choice
    // in eventFilter needs.
    box->setFocusPolicy(Qt::StrongFocus);
    return box;
}

} // namespace

EditPageSetupFrm::EditPageSetupFrm() : SingleForm(nullptr, Qt::Dialog) {
    setObjectName("EditPageSetupFrm");
    setWindowTitle(QStringLiteral("Page Setup"));
    setFixedSize(twipsToPixels(5940), twipsToPixels(3885));

    auto label = [this](const QString& caption, int left, int top) {
        auto* l = new QLabel(caption, this);
        l->move(twipsToPixels(left), twipsToPixels(top));
        l->adjustSize();
        return l;
    };
    auto box = [this](QLabel* caption, int left, int top) {
        auto* t = new QLineEdit(this);
        t->setGeometry(twipsRect(left, top, 1095, 285));
        caption->setBuddy(t);
        return t;
    };
    // A rule runs from just after its heading's text to the right margin.
    constexpr int ruleEnd = 5805;
    auto ruleAfter = [this](QLabel* heading, int top) {
        // The heading's right edge is converted back to twips and given a 90-twip gap; a heading
        // ending at twip 1200 gets a rule from 1290 that is 4515 twips wide.
        const int left = vorn::platform::pixelsToTwips(heading->geometry().right() + 1) + 90;
        return rule(this, left, top, ruleEnd - left);
    };
    Label1 = label(QStringLiteral("Margins (cm)"), 120, 240);
    Frame2 = ruleAfter(Label1, 240);
    Label2 = label(QStringLiteral("&Top:"), 240, 600);
    Text1 = box(Label2, 1080, 600);
    Label3 = label(QStringLiteral("&Left:"), 240, 960);
    Text2 = box(Label3, 1080, 960);
    Label4 = label(QStringLiteral("&Bottom:"), 3360, 600);
    Text3 = box(Label4, 4080, 600);
    Label5 = label(QStringLiteral("&Right:"), 3360, 960);
    Text4 = box(Label5, 4080, 960);
    Label6 = label(QStringLiteral("Orientation"), 120, 1560);
    Frame1 = ruleAfter(Label6, 1560);

    Picture1 = pictureBox(this, 1680, false);
    Picture2 = pictureBox(this, 3360, true);
    // tuple_cat turns the tuple-like group that framePicture returns into a std::tuple that
    // std::tie can unpack; Line1–4 frame Picture1 and Line5–8 frame Picture2.
    std::tie(Line1, Line2, Line3, Line4) = std::tuple_cat(framePicture(Picture1, Qt::black));
    std::tie(Line5, Line6, Line7, Line8) = std::tuple_cat(framePicture(Picture2, Qt::black));
    // The dialog sees the pictures' events first, so a mouse release or the space bar on either
    // picture chooses it.
    Picture1->installEventFilter(this);
    Picture2->installEventFilter(this);
    // The keyboard's mark lies inside the choice frame, a pixel clear of it,
    // so that the chosen picture and the focused one each show: its colour
    // stands out from the white picture and from the black frame alike.
    const int markInset = Line1->geometry().bottom() + 2;
    const QList<QColor> markGrounds = {Picture1->palette().color(QPalette::Window), Qt::black};
    vorn::platform::showFocusMark(*Picture1, markInset, markGrounds);
    vorn::platform::showFocusMark(*Picture2, markInset, markGrounds);
    Label7 = label(QStringLiteral("&Portrait"), 1800, 2640);
    Label8 = label(QStringLiteral("L&andscape"), 3360, 2640);
    // The captions' access keys reach the pictures, where the space bar chooses.
    Label7->setBuddy(Picture1);
    Label8->setBuddy(Picture2);
    // To a screen reader the pictures are the two orientation choices.
    using vorn::platform::AccessibleControl;
    // Checked is read from the frame's visibility, so what the screen reader hears follows what is
    // shown.
    vorn::platform::makeAccessibleControl(
        *Picture1, AccessibleControl{.role = QAccessible::RadioButton,
                                     .name = QStringLiteral("Portrait"),
                                     .press = [this] { Picture1_Click(); },
                                     .checked = [this] { return !Line1->isHidden(); }});
    vorn::platform::makeAccessibleControl(
        *Picture2, AccessibleControl{.role = QAccessible::RadioButton,
                                     .name = QStringLiteral("Landscape"),
                                     .press = [this] { Picture2_Click(); },
                                     .checked = [this] { return !Line5->isHidden(); }});
    Frame3 = rule(this, 0, 3000, 5925);

    Command3 = new QPushButton(QStringLiteral("&Default"), this);
    Command3->setGeometry(twipsRect(120, 3360, 1215, 330));
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setGeometry(twipsRect(3120, 3360, 1215, 330));
    Command1->setDefault(true);
    Command2 = new QPushButton(QStringLiteral("Cancel"), this);
    Command2->setGeometry(twipsRect(4560, 3360, 1215, 330));
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    closeOnEscape(Command2);
}

void EditPageSetupFrm::Form_Load() {
    // As the holding dialog, "Incorrect format" opens over it and gives the
    // keyboard back to it as it closes.
    vorn::holdMainWindow(this);
    vorn::centreOnMainWindow(*this);
    // Portrait is shown first, so a gPgStpOrn other than 1 or 2 still leaves one picture chosen.
    SeleccionarVertical();
    // Only the separator's first character is passed on, e.g. ',' where the locale writes 2,5.
    const QChar separator = QLocale().decimalPoint().at(0);
    Text1->setText(vorn::print::formatMargin(gPgStpTop, separator));
    Text3->setText(vorn::print::formatMargin(gPgStpBot, separator));
    Text2->setText(vorn::print::formatMargin(gPgStpLft, separator));
    Text4->setText(vorn::print::formatMargin(gPgStpRgt, separator));
    if (gPgStpOrn == 1)
        SeleccionarVertical();
    else if (gPgStpOrn == 2)
        SeleccionarHorizontal();
}

void EditPageSetupFrm::Form_Unload(int& cancel) {
    (void)cancel;
    // Gives back the main window held in Form_Load; the form is hidden, not deleted.
    vorn::releaseMainWindow();
    hide();
}

void EditPageSetupFrm::Command1_Click() {
    // The boxes are checked in the order top, bottom, left, right, which is not their order on
    // screen, so a bad left box leaves top and bottom already stored.
    const std::pair<QLineEdit*, int*> fields[] = {
        {Text1, &gPgStpTop}, {Text3, &gPgStpBot}, {Text2, &gPgStpLft}, {Text4, &gPgStpRgt}};
    for (auto [box, margin] : fields) {
        const std::optional<int> value = vorn::print::parseMargin(box->text());
        if (!value) {
            // The boxes before this one stay stored.
            vorn::platform::msgBox(QStringLiteral("Incorrect format"), vorn::platform::vbOKOnly);
            return;
        }
        *margin = *value;
    }
    // Reached only when all four boxes have parsed.
    unload();
}

void EditPageSetupFrm::Command2_Click() {
    unload();
}

void EditPageSetupFrm::Command3_Click() {
    // The defaults go into the boxes only and reach the margins when OK parses them; the
    // orientation is stored at once.
    Text1->setText(QStringLiteral("2,5"));
    Text3->setText(QStringLiteral("2,5"));
    Text2->setText(QStringLiteral("3"));
    Text4->setText(QStringLiteral("3"));
    gPgStpOrn = 1;
    SeleccionarVertical();
}

void EditPageSetupFrm::Picture1_Click() {
    SeleccionarVertical();
    // Stored as soon as it is chosen, without waiting for OK.
    gPgStpOrn = 1;
}

void EditPageSetupFrm::Picture2_Click() {
    SeleccionarHorizontal();
    gPgStpOrn = 2;
}

void EditPageSetupFrm::SeleccionarVertical() {
    // Portrait shows Picture1's frame and hides Picture2's; exactly one set of lines is visible
    // after either Seleccionar call.
    for (QFrame* line : {Line1, Line2, Line3, Line4})
        line->setVisible(true);
    for (QFrame* line : {Line5, Line6, Line7, Line8})
        line->setVisible(false);
    // Both pictures are announced, because choosing one also unchecks the other.
    announceOrientation();
}

void EditPageSetupFrm::SeleccionarHorizontal() {
    for (QFrame* line : {Line1, Line2, Line3, Line4})
        line->setVisible(false);
    for (QFrame* line : {Line5, Line6, Line7, Line8})
        line->setVisible(true);
    announceOrientation();
}

void EditPageSetupFrm::announceOrientation() {
    vorn::platform::announceChecked(*Picture1);
    vorn::platform::announceChecked(*Picture2);
}

bool EditPageSetupFrm::eventFilter(QObject* watched, QEvent* event) {
    const bool space =
        event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space;
    // The mouse choice is made on release, the space bar on key press; a watched object that is
    // neither picture is ignored.
    if (event->type() == QEvent::MouseButtonRelease || space) {
        if (watched == Picture1) Picture1_Click();
        if (watched == Picture2) Picture2_Click();
    }
    // The event is not consumed: the base filter still sees it and its result is returned.
    return SingleForm::eventFilter(watched, event);
}
