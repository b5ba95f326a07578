#include "preview/EditTextPreviewFrm.h"

#include "common/handover.h"
#include "common/preview_headings.h"
#include "core/preview/preview_document.h"
#include "core/preview/preview_faces.h"
#include "platform/dialog_keys.h"
#include "platform/hidden_menu.h"
#include "platform/main_window_host.h"
#include "platform/pop_up_keys.h"
#include "platform/reader_text.h"
#include "platform/seams.h"
#include "platform/twips.h"
#include "preview/WaitFrm.h"
#include "preview/compile_handover.h"
#include "preview/preview_host.h"
#include "preview/progress_hooks.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextLayout>

#include <memory>

using namespace vorn::preview;
using vorn::platform::pictureTwipsToPixels;
using vorn::platform::px;

namespace {

// The window's outer size is 5300 x 4650 twips; the client area is that
// less a tool window's frame.
constexpr int kFrameWidth = 6, kFrameHeight = 23;

} // namespace

// A fixed tool window: a title and a close button, nothing to minimise or
// maximise. The window is a picture of a calculator: the face, its display
// and the line indicator keep their pixels at every font size.
EditTextPreviewFrm::EditTextPreviewFrm()
    : SingleForm(ownerWindow(), Qt::Tool | Qt::MSWindowsFixedSizeDialogHint |
                                    Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                    Qt::WindowCloseButtonHint) {
    setObjectName("EditTextPreviewFrm");
    setWindowTitle("HP48");
    setFixedSize(pictureTwipsToPixels(5300) - kFrameWidth,
                 pictureTwipsToPixels(4650) - kFrameHeight);

    Image1 = new CalculatorFace(display_.green, this);
    Image1->move(pictureTwipsToPixels(-240), pictureTwipsToPixels(-240));
    Image1->setVisible(false);

    Text4 = new QTextEdit(this);
    Text4->setGeometry(pictureTwipsToPixels(600), pictureTwipsToPixels(1080),
                       pictureTwipsToPixels(4035), pictureTwipsToPixels(2145));
    Text4->setFrameStyle(QFrame::NoFrame);
    Text4->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text4->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text4->setContextMenuPolicy(Qt::NoContextMenu);
    Text4->setUndoRedoEnabled(false);
    QPalette pal = Text4->palette();
    pal.setColor(QPalette::Base, display_.green);
    pal.setColor(QPalette::Text, display_.ink);
    pal.setColor(QPalette::Highlight, display_.ink);
    pal.setColor(QPalette::HighlightedText, display_.chosen);
    Text4->setPalette(pal);
    Text4->setVisible(false);
    Text4->setAccessibleName(QStringLiteral("HP48 preview"));
    vorn::platform::readCalculatorCharactersAloud(*Text4);

    const PreviewFaces faces = PreviewFaces::detect();
    Label1 = new QLabel("1", this);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setGeometry(pictureTwipsToPixels(750), pictureTwipsToPixels(3300),
                        pictureTwipsToPixels(3855), pictureTwipsToPixels(255));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1->setFont(faces.baseFont());
    Label1->setAutoFillBackground(true);
    QPalette lp = Label1->palette();
    lp.setColor(QPalette::Window, display_.green);
    lp.setColor(QPalette::WindowText, display_.ink);
    Label1->setPalette(lp);
    Label1->setVisible(false);

    Grid1 = new QTableWidget(0, 1, this);
    Grid1->horizontalHeader()->setVisible(false);
    Grid1->verticalHeader()->setVisible(false);
    Grid1->verticalHeader()->setMinimumSectionSize(1);
    Grid1->setShowGrid(false);
    Grid1->setFrameStyle(QFrame::NoFrame);
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid1->setFont(faces.baseFont());
    QPalette gp = Grid1->palette();
    gp.setColor(QPalette::Base, display_.green);
    gp.setColor(QPalette::Window, display_.green);
    gp.setColor(QPalette::Text, display_.ink);
    gp.setColor(QPalette::Highlight, display_.ink);
    gp.setColor(QPalette::HighlightedText, display_.chosen);
    Grid1->setPalette(gp);
    Grid1->setVisible(false);
    Grid1->setAccessibleName(QStringLiteral("Headings"));

    MnuPopUp = new QMenu(QStringLiteral("MnuPopUp"), this);
    MnuPopUpMenu = MnuPopUp->addAction("&Menu");
    connect(MnuPopUpMenu, &QAction::triggered, this, &EditTextPreviewFrm::MnuPopUpMenu_Click);
    // The window has no menu bar: it hosts the pop-up for a screen reader itself.
    vorn::platform::addHiddenMenu(*this, *MnuPopUp);
    vorn::platform::openPopUpOnKeys(*Text4, *MnuPopUp,
                                    [this](const QPoint& at) { MnuPopUp->popup(at); });
    closeOnEscape();

    connect(Text4, &QTextEdit::textChanged, this, &EditTextPreviewFrm::Text4_Change);
    connect(Grid1, &QTableWidget::cellClicked, this, [this] { Grid1_Click(); });
    Text4->installEventFilter(this);
    Text4->viewport()->installEventFilter(this);
    Grid1->installEventFilter(this);
    Grid1->viewport()->installEventFilter(this);
}

EditTextPreviewFrm::~EditTextPreviewFrm() = default;

void EditTextPreviewFrm::Form_Load() {
    CompileTextPreview();
    vorn::centreOnMainWindow(*this);
}

void EditTextPreviewFrm::Form_Unload(int& cancel) {
    (void)cancel;
    releaseMainWindow();
    hide();
    focusMainThenTextWindow();
}

// ------------------------------------------------------------------ compile

void EditTextPreviewFrm::CompileTextPreview() {
    holdMainWindow(this);
    WaitFrm& wait = WaitFrm::instance();
    WaitFrm::setCaption(wait.Label1, "Compilig preview...");
    wait.Label1->move((wait.width() - wait.Label1->width()) / 2, wait.Label1->y());
    WaitFrm::setCaption(wait.Label2, "Fase 1/4");
    wait.Label2->move((wait.width() - wait.Label2->width()) / 2 - px(300), wait.Label2->y());

    const CompileHooks hooks = waitWindowHooks(display_.green, display_.ink);

    gPreviewCancel = 0; // a stale stop from an earlier preview stops nothing
    CompileOutcome outcome = compileTextPreview(gPreviewText, true, hooks);
    gPreviewText = outcome.previewText;
    storeLastCellBlock(outcome.preview);
    const PreviewFaces faces = PreviewFaces::detect();

    auto setBar1ToOne = [] {
        if (WaitFrm* w = WaitFrm::loaded())
            w->ProgressBar1->setValue(
                qBound(w->ProgressBar1->minimum(), 1, w->ProgressBar1->maximum()));
    };
    switch (outcome.end) {
    case CompileEnd::Cancelled:
        setBar1ToOne();
        if (WaitFrm* w = WaitFrm::loaded()) w->hide();
        return;
    case CompileEnd::Short:
        // Nothing was compiled (an empty selection, say), but the window
        // looks as after any preview: face, display and line indicator.
        setBar1ToOne();
        showPreview(outcome.preview, faces);
        if (WaitFrm* w = WaitFrm::loaded()) w->hide();
        return;
    case CompileEnd::Completed:
        break;
    }

    showPreview(outcome.preview, faces);
    if (WaitFrm* w = WaitFrm::loaded()) w->unload();

    // Each heading found rebuilds the lists; with none they keep what they held.
    storeHeadings(outcome.preview.headings);
    fillGrid();
}

void EditTextPreviewFrm::showPreview(const CompiledPreview& preview, const PreviewFaces& faces) {
    // The build of a long document yields so that the progress window stays live.
    document_ = buildPreviewDocument(preview, faces, display_.green, display_.ink,
                                     [] { vorn::platform::doEvents(); });
    setPictureReadings(*document_, pictureReadings(preview));
    positions_.emplace(preview.text);
    Text4->setDocument(document_.get());
    Text4->setTextCursor(QTextCursor(document_.get()));
    Text4->setReadOnly(true);
    Text4->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Text4->setVisible(true);

    Image1->setVisible(true);
    Image1->lower();
    Label1->setVisible(true);
    Grid1->setGeometry(Text4->geometry());
    ShowPreviewLineNumber();
}

void EditTextPreviewFrm::fillGrid() {
    Grid1->setRowCount(gHeadingCount);
    const int rowHeight = qMax(1, (Grid1->height() + 5) / 10);
    for (int i = 0; i < gHeadingCount; ++i) {
        auto* item = new QTableWidgetItem(headingTitleShown(i + 1));
        item->setData(Qt::AccessibleTextRole, headingTitleRead(i + 1));
        Grid1->setItem(i, 0, item);
        Grid1->setRowHeight(i, rowHeight);
    }
    Grid1->setColumnWidth(0, Grid1->width());
}

// ------------------------------------------------------------- handlers

void EditTextPreviewFrm::ShowPreviewLineNumber() {
    // The line of the selection's end, whichever way it was made.
    const int end = Text4->textCursor().selectionEnd();
    const QTextBlock block = Text4->document()->findBlock(end);
    int line = block.blockNumber();
    if (block.isValid()) {
        // Lay the text out up to this block so that its line counts are known.
        Text4->document()->documentLayout()->blockBoundingRect(block);
        line = block.firstLineNumber();
        if (const QTextLayout* layout = block.layout(); layout && layout->lineCount() > 0) {
            const QTextLine inBlock = layout->lineForTextPosition(end - block.position());
            if (inBlock.isValid()) line += inBlock.lineNumber();
        }
    }
    Label1->setText(QString::number(line + 1));
}

void EditTextPreviewFrm::Text4_MouseDown(Qt::MouseButton button, const QPoint& globalPos) {
    ShowPreviewLineNumber();
    if (button == Qt::RightButton) MnuPopUp->popup(globalPos);
}

void EditTextPreviewFrm::MnuPopUpMenu_Click() {
    Grid1->setVisible(true);
    Grid1->raise();
    // The keys choose a heading there (Return jumps, Escape leaves), from
    // the first one shown chosen.
    if (Grid1->currentRow() < 0 && Grid1->rowCount() > 0) Grid1->setCurrentCell(0, 0);
    Grid1->setFocus(Qt::OtherFocusReason);
}

void EditTextPreviewFrm::Grid1_Click() {
    if (gHeadingCount <= 0) return;
    const int row = qMax(0, Grid1->currentRow());
    if (row + 1 < int(gHeadingLines.size()))
        Label1->setText(QString::number(gHeadingLines[size_t(row) + 1]));
}

void EditTextPreviewFrm::Grid1_KeyPress() {
    Grid1_Click();
}

void EditTextPreviewFrm::Grid1_DblClick() {
    // Hiding the grid moves its focus and with it the current row: read it first.
    const int row = qMax(0, Grid1->currentRow());
    Grid1->setVisible(false);
    if (gHeadingCount < 1 || !positions_) return;
    if (row + 1 >= int(gHeadingLines.size())) return;
    const qint64 start = positions_->headingJumpStart(gHeadingLines[size_t(row) + 1]);
    const int end = Text4->document()->characterCount() - 1;
    const int from = int(qMin<qint64>(positions_->toDocument(start), end));
    QTextCursor cursor(Text4->document());
    cursor.setPosition(from);
    cursor.setPosition(qMin(from + 1, end), QTextCursor::KeepAnchor);
    Text4->setTextCursor(cursor);
}

bool EditTextPreviewFrm::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == Text4) {
        if (type == QEvent::KeyPress) {
            swallowKeyRelease_ = false;
            Text4_KeyDown();
        }
        // The release of the Return that jumped from the grid is no key of
        // the text's: the indicator keeps the heading's line.
        if (type == QEvent::KeyRelease && swallowKeyRelease_) {
            swallowKeyRelease_ = false;
            return true;
        }
        if (type == QEvent::KeyRelease) Text4_KeyUp();
    } else if (watched == Text4->viewport()) {
        if (type == QEvent::MouseButtonPress) {
            auto* m = static_cast<QMouseEvent*>(event);
            // The box handles the press first (the caret moves), then the handler runs.
            Text4->viewport()->removeEventFilter(this);
            QCoreApplication::sendEvent(Text4->viewport(), event);
            Text4->viewport()->installEventFilter(this);
            Text4_MouseDown(m->button(), m->globalPosition().toPoint());
            return true;
        }
        if (type == QEvent::MouseButtonRelease) {
            Text4->viewport()->removeEventFilter(this);
            QCoreApplication::sendEvent(Text4->viewport(), event);
            Text4->viewport()->installEventFilter(this);
            Text4_MouseUp();
            return true;
        }
    } else if (watched == Grid1) {
        if (type == QEvent::KeyPress) {
            // Return jumps as a double click does; Escape leaves the list
            // for the text, and a second Escape closes the window.
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool jump = vorn::platform::isReturnKey(*key);
            if (jump || key->matches(QKeySequence::Cancel)) {
                if (jump) {
                    // The line indicator shows the heading's line, as the
                    // click before a double click makes it.
                    Grid1_Click();
                    Grid1_DblClick();
                    swallowKeyRelease_ = !key->isAutoRepeat();
                } else {
                    Grid1->setVisible(false);
                }
                Text4->setFocus(Qt::OtherFocusReason);
                return true;
            }
        }
        if (type == QEvent::KeyPress && !static_cast<QKeyEvent*>(event)->text().isEmpty()) {
            Grid1->removeEventFilter(this);
            QCoreApplication::sendEvent(Grid1, event);
            Grid1->installEventFilter(this);
            Grid1_KeyPress();
            return true;
        }
    } else if (watched == Grid1->viewport()) {
        if (type == QEvent::MouseButtonDblClick) {
            Grid1_DblClick();
            // The release that ends the double-click is no click of its own.
            swallowRelease_ = true;
            return true;
        }
        if (type == QEvent::MouseButtonPress) swallowRelease_ = false;
        if (type == QEvent::MouseButtonRelease && swallowRelease_) {
            swallowRelease_ = false;
            return true;
        }
    }
    return SingleForm::eventFilter(watched, event);
}
