#include "preview/EditTextPreviewNormalMenuFrm.h"

#include "common/handover.h"
#include "common/preview_headings.h"
#include "platform/dialog_keys.h"
#include "platform/main_window_host.h"
#include "platform/readable_colour.h"
#include "platform/rich_text_box.h"
#include "platform/status_bar.h"
#include "platform/twips.h"
#include "preview/EditTextPreviewNormalFrm.h"
#include "preview/compile_handover.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>

using vorn::platform::isReturnKey;
using vorn::platform::px;
using vorn::platform::StatusBar;

EditTextPreviewNormalMenuFrm::EditTextPreviewNormalMenuFrm()
    : SingleForm(EditTextPreviewNormalFrm::loaded(), Qt::Tool) {
    setObjectName("EditTextPreviewNormalMenuFrm");
    setWindowTitle(QStringLiteral("Menu"));
    resize(px(6615), px(4725));

    List1 = new QListWidget(this);
    List1->move(0, 0);
    List1->setAccessibleName(QStringLiteral("Headings"));
    // A peach list: the desktop's text colour where it reads there.
    const QColor peach(255, 224, 192);
    QPalette p = List1->palette();
    p.setColor(QPalette::Base, peach);
    p.setColor(QPalette::Text, vorn::platform::readableOn(p.color(QPalette::Text), peach));
    List1->setPalette(p);
    QFont face(QStringLiteral("VORN"));
    face.setPointSizeF(9.75);
    List1->setFont(face);

    StatusBar1 = new StatusBar(this);
    StatusBar1->addPanel(StatusBar::Style::Text, StatusBar::Size::Fixed, 80);
    StatusBar1->addPanel(StatusBar::Style::Text, StatusBar::Size::Spring);

    connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { List1_DblClick(); });
    // The list makes its first row current when it takes the focus: the
    // panels show that row too, not only rows reached by a click or a key.
    connect(List1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) ShowHeadingPosition();
    });
    List1->installEventFilter(this);
    List1->viewport()->installEventFilter(this);
    closeOnEscape();
}

void EditTextPreviewNormalMenuFrm::Form_Load() {
    List1->clear();
    for (int k = 1; k <= gHeadingCount && k < int(gHeadingTitles.size()); ++k) {
        auto* item = new QListWidgetItem(vorn::preview::headingTitleShown(k), List1);
        item->setData(Qt::AccessibleTextRole, vorn::preview::headingTitleRead(k));
    }
    List1->setCurrentRow(-1);
    StatusBar1->panelLabel(1)->setVisible(gPreviewLineBreaks == 1);
    Form_Resize();
    if (vorn::platform::loadedMainWindowHost()) vorn::centreOnMainWindow(*this);
}

void EditTextPreviewNormalMenuFrm::Form_Unload(int& cancel) {
    (void)cancel;
    hide();
    focusPreview();
}

void EditTextPreviewNormalMenuFrm::focusPreview() {
    EditTextPreviewNormalFrm* preview = EditTextPreviewNormalFrm::loaded();
    if (!preview || !preview->isVisible()) return;
    preview->activateWindow();
    preview->Text4->setFocus(Qt::OtherFocusReason);
}

void EditTextPreviewNormalMenuFrm::resizeEvent(QResizeEvent* event) {
    SingleForm::resizeEvent(event);
    Form_Resize();
}

void EditTextPreviewNormalMenuFrm::Form_Resize() {
    // The list fills the client area above the status bar.
    const int barHeight = StatusBar1->sizeHint().height();
    StatusBar1->setGeometry(0, height() - barHeight, width(), barHeight);
    const int w = width();
    const int h = height() - barHeight;
    // A size that cannot be applied is skipped.
    if (w >= 0) List1->resize(w, List1->height());
    if (w >= 0 && h >= 0) List1->resize(w, h);
}

int EditTextPreviewNormalMenuFrm::headingLine(int index) const {
    const qsizetype element = qsizetype(index) + 1;
    // The list was filled from the arrays at load; past them there is no line.
    if (element < 0 || element >= qsizetype(gHeadingLines.size())) return 0;
    return gHeadingLines[size_t(element)];
}

void EditTextPreviewNormalMenuFrm::ShowHeadingPosition() {
    const int i = List1->currentRow();
    if (gPreviewLineBreaks == 1) StatusBar1->setPanelText(1, QString::number(headingLine(i)));
    StatusBar1->setPanelText(2, QString("%1/%2").arg(i + 1).arg(gHeadingCount));
}

void EditTextPreviewNormalMenuFrm::List1_DblClick() {
    EditTextPreviewNormalFrm* preview = EditTextPreviewNormalFrm::loaded();
    if (gHeadingCount >= 1 && gPreviewLineBreaks == 1 && preview &&
        List1->currentRow() < List1->count()) {
        // The caret goes to the line break that ends the heading's line
        // (the end of the text for the last line).
        const int target = headingLine(List1->currentRow());
        const QByteArray text = preview->Text4->Text();
        const qsizetype n = text.size();
        int count = 0;
        qsizetype p = 1;
        for (; p <= n; ++p) {
            if (p < n && text[p - 1] == '\r' && text[p] == '\n') ++count;
            if (count == target) break;
        }
        preview->Text4->setSelStart(int(p - 1));
    }
    hide();
    focusPreview();
}

bool EditTextPreviewNormalMenuFrm::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == List1) {
        if (type == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Return jumps as a double click does; Escape goes on to the
            // window, which closes.
            if (isReturnKey(*key)) {
                List1_DblClick();
                return true;
            }
            if (key->matches(QKeySequence::Cancel)) return false;
        }
        if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
            // The list moves its selection first, then the panels follow.
            List1->removeEventFilter(this);
            QCoreApplication::sendEvent(List1, event);
            List1->installEventFilter(this);
            type == QEvent::KeyPress ? List1_KeyDown() : List1_KeyUp();
            return true;
        }
    } else if (watched == List1->viewport()) {
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease) {
            List1->viewport()->removeEventFilter(this);
            QCoreApplication::sendEvent(List1->viewport(), event);
            List1->viewport()->installEventFilter(this);
            type == QEvent::MouseButtonPress ? List1_MouseDown() : List1_MouseUp();
            return true;
        }
    }
    return SingleForm::eventFilter(watched, event);
}

void showHeadingNavigator() {
    EditTextPreviewNormalFrm* preview = EditTextPreviewNormalFrm::loaded();
    if (!preview) return;
    // A navigator left from another preview lists that preview's headings.
    if (auto* old = EditTextPreviewNormalMenuFrm::loaded(); old && old->parentWidget() != preview)
        old->unloadNow();
    EditTextPreviewNormalMenuFrm& navigator = EditTextPreviewNormalMenuFrm::instance();
    navigator.show();
    navigator.raise();
    navigator.activateWindow();
}
