#include "graphic/EditGraphFrm.h"

#include "core/base/limits.h"
#include "core/preview/preview_document.h"

#include "app/MDIFrm.h"
#include "charset/quick_bar.h"
#include "common/handover.h"
#include "common/save_question.h"
#include "common/settings_record.h"
#include "core/base/document_limits.h"
#include "core/base/save_file.h"
#include "core/rtf/rtf_reader.h"
#include "platform/common_dialog.h"
#include "platform/menu_builder.h"
#include "platform/paths.h"
#include "platform/rich_text_box.h"
#include "platform/seams.h"
#include "platform/status_bar.h"
#include "platform/twips.h"
#include "platform/ui.h"

#include <QComboBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTimer>

using namespace vorn::platform;

namespace {

using vorn::kNoDocumentCaption;
const QString kVngFilter = QStringLiteral("All files (*.*)|*.*|");

} // namespace

EditGraphFrm::EditGraphFrm() {
    setWindowTitle(kNoDocumentCaption);
    documentFilter_ = kVngFilter;
    resize(twipsToPixels(9000), twipsToPixels(6000));
    // The text never wraps narrower than a document's height was bounded
    // for as it was read: the box's borders, scroll bar and margins beside it.
    setMinimumWidth(vorn::kNarrowestTextWrapPixels + twipsToPixels(150) + 48);

    auto makeBox = [this](bool wrap) {
        auto* b = new RichTextBox(this);
        QFont f("VORN");
        f.setPointSizeF(9.75);
        b->setFont(f);
        b->setLineWrapMode(wrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
        b->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        b->setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
        b->move(0, 0);
        // The window's caption names the document; the box says what it is.
        b->setAccessibleName(QStringLiteral("Document"));
        b->keepUnderlinesClear(vorn::preview::kUnderlinePaperAtAnyScale);
        return b;
    };
    Text1 = makeBox(true);
    Text2 = makeBox(false);
    editBoxes_ = {Text1, Text2};
    Text3 = new RichTextBox(this);
    // It prints the document as the box shows it.
    Text3->keepUnderlinesClear(vorn::preview::kUnderlinePaperAtAnyScale);
    Text4 = new RichTextBox(this);
    for (RichTextBox* hidden : {Text3, Text4}) {
        QFont f("MS Sans Serif");
        f.setPointSizeF(8.5);
        hidden->setFont(f);
        hidden->setText(QByteArray(hidden == Text3 ? "Text3" : "Text4"));
        hidden->hide();
    }

    StatusBar1 = new StatusBar(this);
    StatusBar1->addPanel(StatusBar::Style::Text, StatusBar::Size::Spring);
    StatusBar1->addPanel(StatusBar::Style::Text, StatusBar::Size::Contents, twipsToPixels(1200));
    StatusBar1->addPanel(StatusBar::Style::Text);
    // Nothing in this window writes panel 3: an empty bevel would stand alone.
    StatusBar1->panelLabel(3)->hide();
    StatusBar1->addPanel(StatusBar::Style::NumLock);
    StatusBar1->addPanel(StatusBar::Style::CapsLock);
    StatusBar1->addPanel(StatusBar::Style::Date);
    StatusBar1->addPanel(StatusBar::Style::Time);

    buildMenus();
    MDIFrm::instance().setDocumentMenuBar(this, MenuBar);

    for (int i = 1; i <= 2; ++i) {
        RichTextBox* b = i == 1 ? Text1 : Text2;
        b->setContextMenuPolicy(Qt::NoContextMenu);
        b->viewport()->installEventFilter(this);
        b->installEventFilter(this);
        connect(b, &QTextEdit::textChanged, this, [this, i] { Text_Change(i); });
        connect(b, &QTextEdit::cursorPositionChanged, this, [this, i] { Text_Change(i); });
    }
}

QSize EditGraphFrm::sizeHint() const {
    return {twipsToPixels(9600), twipsToPixels(6600)};
}

RichTextBox* EditGraphFrm::box() const {
    return static_cast<RichTextBox*>(boxWidget());
}

QByteArray EditGraphFrm::documentBytes() const {
    const RichTextBox* b = box();
    return b ? b->TextRTF() : QByteArray();
}

// Sizes, colours and the one blank of an empty box, keeping the caret.
void EditGraphFrm::prepareBox(RichTextBox* b) {
    int caret = b->SelStart();
    b->setSelStart(0);
    b->setSelLength(b->textLength());
    b->setSelFontSize(gTFntSize);
    b->setSelStart(caret);
    if (b->textLength() == 0) {
        b->setText(" ");
        b->setSelStart(0);
        b->setSelLength(1);
        b->setSelFontSize(gTFntSize);
    }
    // A system colour is kept readable on the colour it stands on.
    const vorn::platform::ShownColors shown = shownColors(gTFntColr, gTFntBckC, b->palette());
    b->setBackColor(shown.ground);
    caret = b->SelStart();
    b->setSelStart(0);
    b->setSelLength(b->textLength());
    // No colour stored leaves the text without one of its own (automatic).
    if (colorFromVbText(gTFntColr).isValid()) b->setSelColor(shown.text);
    b->setSelStart(caret);
}

void EditGraphFrm::Form_Load() {
    MDIFrm::instance().Combo3->setCurrentText(QString::number(gTFntSize));
    enterEdition(2);

    Text1->setVisible(true);
    Text2->setVisible(false);
    MnuEditarTranslinearpalavras->setChecked(true);
    prepareBox(Text1);

    Text1->setVisible(false);
    Text2->setVisible(true);
    MnuEditarTranslinearpalavras->setChecked(false);
    Text2->setRightMargin(pixelsToTwips(Text2->width()) + 100000);
    prepareBox(Text2);

    Text1->setVisible(gTxtWWrap == 1);
    Text2->setVisible(gTxtWWrap == 2);
    MnuEditarTranslinearpalavras->setChecked(gTxtWWrap == 1);

    // A new document, its blank included, is unchanged until it is edited.
    keepAsSavedCopy();
    ShowCaretPosition();
}

EditGraphFrm& EditGraphFrm::showWindow() {
    EditGraphFrm& w = instance();
    MDIFrm::instance().showDocumentWindow(&w);
    w.Form_Resize();
    return w;
}

void EditGraphFrm::resizeEvent(QResizeEvent* event) {
    SingleForm::resizeEvent(event);
    Form_Resize();
}

void EditGraphFrm::Form_Resize() {
    // The sizes are the window's outer size less its borders, title and bar,
    // as on the frame the window sits in.
    QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    const QSize outer = frame ? frame->size() : size();
    const int barHeight = !StatusBar1->isHidden() ? StatusBar1->sizeHint().height() : 0;
    StatusBar1->setGeometry(0, height() - StatusBar1->sizeHint().height(), width(),
                            StatusBar1->sizeHint().height());
    // Text2 is 100 twips taller than Text1. Never wider or taller than the
    // window itself; a window too small for the boxes keeps their last size.
    RichTextBox* b = Text1->isVisibleTo(this) ? Text1 : Text2->isVisibleTo(this) ? Text2 : nullptr;
    if (!b) return;
    const int w = std::min(outer.width() - twipsToPixels(150), width());
    const int h = std::min(outer.height() - barHeight - twipsToPixels(b == Text1 ? 500 : 400),
                           height() - barHeight);
    if (w < 0 || h < 0) return;
    b->resize(w, h);
}

EditionWindow::Leaving EditGraphFrm::askToSave() {
    RichTextBox* b = box();
    if (b && b->textLength() != 0 && b->TextRTF() != gSavedText &&
        !vorn::askToSaveChanges(*this, *b))
        return Leaving::Cancelled;
    return Leaving::Allowed;
}

void EditGraphFrm::ShowCaretPosition() {
    RichTextBox* b = box();
    if (!b) return;
    const int start = b->SelStart();
    const int line = b->GetLineFromChar(start);
    const int column = start - b->lineIndex(line);
    StatusBar1->setPanelText(2, "(" + QString::number(line + 1) + ", " + QString::number(column) +
                                    ")");
    StatusBar1->setPanelBevel(2, column > 33 ? StatusBar::Bevel::Raised : StatusBar::Bevel::Inset);
}

void EditGraphFrm::Text_Change(int index) {
    if ((index == 1 ? Text1 : Text2) == box()) ShowCaretPosition();
}

void EditGraphFrm::Text_MouseDown(int index, Qt::MouseButton button, const QPoint& globalPos) {
    Text_Change(index);
    if (button == Qt::RightButton) openPopUpMenu(globalPos);
}

void EditGraphFrm::openPopUpMenu(const QPoint& at) {
    if (!MnuPopUp->isEmpty()) MnuPopUp->popup(at);
}

void EditGraphFrm::Text_Click(int index) {
    gSavedCaretPos = (index == 1 ? Text1 : Text2)->SelStart();
}

bool EditGraphFrm::eventFilter(QObject* watched, QEvent* event) {
    int index = 0;
    if (watched == Text1->viewport() || watched == Text1) index = 1;
    if (watched == Text2->viewport() || watched == Text2) index = 2;
    if (index == 0) return SingleForm::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::RightButton) {
            Text_MouseDown(index, me->button(), me->globalPosition().toPoint());
            return true; // the pop-up menu is ours
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(event);
        // Let the box place the caret first, then report it.
        QTimer::singleShot(0, this, [this, index, button = me->button()] {
            Text_Change(index);
            if (button == Qt::LeftButton) Text_Click(index);
        });
        break;
    }
    case QEvent::KeyRelease:
        Text_Change(index);
        break;
    default:
        break;
    }
    return SingleForm::eventFilter(watched, event);
}

// ---- File commands -------------------------------------------------------

void EditGraphFrm::FicheiroNovo() {
    RichTextBox* b = box();
    if (msgBox("Exit document ?", vbOKCancel | vbExclamation, "New document") == vbOK) {
        if (b) b->setText(QByteArray());
        setCaption(kNoDocumentCaption);
        holdDocumentPath();
        documentDialog().FileName.clear();
        answeredCopy_ = {};
    }
    if (b) b->setFocus();
}

vorn::DocumentKind EditGraphFrm::documentKind() const {
    return vorn::DocumentKind::RichText;
}

QString EditGraphFrm::reopenQuestion(const QByteArray& file) const {
    return vorn::rtfSaveQuestion(file);
}

EditionWindow::OpenStep EditGraphFrm::readDocumentFile(const QString& path, QString& why) {
    // A load that fails, out of memory too, leaves the document untouched:
    // the read fills a document of its own.
    RichTextBox* b = box();
    if (b->LoadFile(path, [this](int percent) { showOpeningProgress(percent); }))
        return OpenStep::Done;
    why = b->lastError();
    return OpenStep::Failed;
}

EditionWindow::OpenStep EditGraphFrm::showDocumentRead(QString&) {
    if (box()->picturesReplaced()) msgBox(vorn::kPicturesReplacedMessage, vbExclamation);
    return OpenStep::Done;
}

void EditGraphFrm::endProgram() {
    EditionWindow::endProgram();
    vorn::platform::endProgram();
}

void EditGraphFrm::Imprimir() {
    RichTextBox* source = box();
    if (!source) return;
    if (Text3->setTextRTF(source->TextRTF())) printText3();
}
