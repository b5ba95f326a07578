/*
 * Builds the text edition's window: two plain edit boxes, two hidden rich boxes, a status bar and
 * the menus. On load it applies the stored text font and colours and shows the box that gTxtWWrap
 * names, then keeps the boxes sized to the window. The EditionWindow overrides work on the box in
 * use and encode files through TextDocumentFile. Opening happens in two calls: readDocumentFile
 * stores the file's text in openedText_, and showDocumentRead moves it into the box.
 */
#include "text/EditTextFrm.h"

#include "app/MDIFrm.h"
#include "charset/SymbolFrm.h"
#include "charset/quick_bar.h"
#include "common/handover.h"
#include "common/save_question.h"
#include "common/settings_record.h"
#include "core/base/document_limits.h"
#include "core/base/read_file.h"
#include "core/text/text_document_file.h"
#include "platform/common_dialog.h"
#include "platform/paths.h"
#include "platform/rich_text_box.h"
#include "platform/status_bar.h"
#include "platform/text_box.h"
#include "platform/twips.h"
#include "platform/ui.h"

#include <QComboBox>
#include <QMenuBar>
#include <QToolBar>
#include <new>

using vorn::TextDocumentFile;
using vorn::platform::StatusBar;
using vorn::platform::TextBox;
using namespace vorn::platform;

// Description and pattern alternate, separated by '|'.
const QString EditTextFrm::kDocumentFilter =
    QStringLiteral("All files (*.*)|*.*|VORN Text Format (*.vnt)|*.vnt|");

namespace {

using vorn::kNoDocumentCaption;

// Only the word True counts, in any case and with surrounding spaces ignored; an empty or other
// word is false.
bool settingIsTrue(const QString& word) {
    return word.trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

} // namespace

EditTextFrm::EditTextFrm() {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setCaption(kNoDocumentCaption);
    documentFilter_ = kDocumentFilter;

    // A starting font only; Form_Load replaces it with the stored text font.
    QFont designed(QStringLiteral("VORN"));
    designed.setPointSizeF(9.75);

    // Text1 wraps at its width and so needs only the vertical scroll bar.
    Text1 = new TextBox(this, true);
    Text1->setObjectName("Text1");
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setFont(designed);
    Text2 = new TextBox(this, false);
    Text2->setObjectName("Text2");
    Text2->setFont(designed);
    editBoxes_ = {Text1, Text2};
    // The window's caption names the document; the box says what it is.
    for (TextBox* box : {Text1, Text2})
        box->setAccessibleName(QStringLiteral("Document"));

    Text3 = new RichTextBox(this);
    Text3->setObjectName("Text3");
    Text3->hide();
    Text4 = new RichTextBox(this);
    Text4->setObjectName("Text4");
    Text4->hide();

    StatusBar1 = new StatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->addPanel(StatusBar::Style::Text, StatusBar::Size::Spring);
    StatusBar1->addPanel(StatusBar::Style::Text, StatusBar::Size::Fixed, 90); // caret
    StatusBar1->addPanel(StatusBar::Style::Text, StatusBar::Size::Fixed, 70); // length
    StatusBar1->addPanel(StatusBar::Style::NumLock, StatusBar::Size::Fixed, 40);
    StatusBar1->addPanel(StatusBar::Style::CapsLock, StatusBar::Size::Fixed, 40);
    StatusBar1->addPanel(StatusBar::Style::Date);
    StatusBar1->addPanel(StatusBar::Style::Time);

    buildMenus();
    connectBoxEvents();
    // The main window shows this menu bar while this window is active.
    MDIFrm::instance().setDocumentMenuBar(this, menuBar_);
    resize(640, 440);
}

EditTextFrm::~EditTextFrm() = default;

EditTextFrm& EditTextFrm::showWindow() {
    EditTextFrm& w = instance();
    MDIFrm::instance().showDocumentWindow(&w);
    return w;
}

TextBox* EditTextFrm::boxInUse() const {
    return static_cast<TextBox*>(boxWidget());
}

void EditTextFrm::applyTextFont(TextBox& box) {
    QFont f(gTFntName);
    // A stored size of 0 or less keeps the font's default size.
    if (gTFntSize > 0) f.setPointSize(gTFntSize);
    f.setBold(settingIsTrue(gTFntBold));
    f.setItalic(settingIsTrue(gTFntItal));
    f.setUnderline(settingIsTrue(gTFntUndl));
    f.setStrikeOut(settingIsTrue(gTFntStrT));
    box.setFont(f);
    // A system colour is kept readable on the colour it stands on.
    const vorn::platform::ShownColors shown = shownColors(gTFntColr, gTFntBckC, box.palette());
    box.setForeColor(shown.text);
    box.setBackColor(shown.ground);
}

void EditTextFrm::setTextFontName(const QString& name) {
    for (TextBox* box : {Text1, Text2}) {
        QFont f = box->font();
        f.setFamily(name);
        box->setFont(f);
    }
}

void EditTextFrm::setTextFontSize(float points) {
    // Written as !(points > 0) so that a NaN size is refused as well as zero and negatives.
    if (!(points > 0)) return;
    for (TextBox* box : {Text1, Text2}) {
        QFont f = box->font();
        f.setPointSizeF(points);
        box->setFont(f);
    }
}

void EditTextFrm::Form_Load() {
    MDIFrm& main = MDIFrm::instance();
    // The font boxes show the text font.
    main.Combo1->setCurrentText(gTFntName);
    main.Combo2->setCurrentText(QString::number(gTFntSize));
    enterEdition(1);
    // Both boxes get the stored text font and colours.
    applyTextFont(*Text1);
    applyTextFont(*Text2);
    // The box in use is the visible one.
    Text1->setVisible(gTxtWWrap == 1);
    Text2->setVisible(gTxtWWrap == 2);
    if (gTxtWWrap != 1 && gTxtWWrap != 2) Text2->setVisible(true);
    // A new document has nothing saved: the save question compares with it.
    gSavedText.clear();
    // Runs after the visibility is set, because only visible boxes are resized.
    Form_Resize();
}

void EditTextFrm::resizeEvent(QResizeEvent* event) {
    Form::resizeEvent(event);
    Form_Resize();
}

void EditTextFrm::Form_Resize() {
    // The margins are taken from the window's outer size (its frame in the
    // main window), so the boxes end a little short of the status bar.
    const QWidget* outer = parentWidget() ? parentWidget() : this;
    const int statusHeight = StatusBar1->sizeHint().height();
    StatusBar1->setGeometry(0, height() - statusHeight, width(), statusHeight);
    // Text1 ends 100 twips higher than Text2.
    const int w = outer->width() - twipsToPixels(150);
    const int h1 = outer->height() - statusHeight - twipsToPixels(500);
    const int h2 = outer->height() - statusHeight - twipsToPixels(400);
    // A window made smaller than the margins leaves the boxes as they were.
    if (Text1->isVisibleTo(this)) {
        if (w > 0 && h1 > 0) Text1->setGeometry(0, 0, w, h1);
    }
    if (Text2->isVisibleTo(this)) {
        if (w > 0 && h2 > 0) Text2->setGeometry(0, 0, w, h2);
    }
}

EditionWindow::Leaving EditTextFrm::askToSave() {
    TextBox* box = boxInUse();
    if (!box) return Leaving::NoBox;
    // The save question is asked only when the box's text differs from gSavedText; declining it
    // cancels leaving.
    if (vorn::hasUnsavedText(box->Text(), gSavedText) && !vorn::askToSaveChanges(*this, *box))
        return Leaving::Cancelled;
    return Leaving::Allowed;
}

void EditTextFrm::closeOwnWindows() {
    if (SymbolFrm* symbols = SymbolFrm::loaded(); symbols && symbols->isVisible())
        symbols->unload();
}

void EditTextFrm::FicheiroNovo() {
    // Anything but OK leaves the document, caption and path untouched.
    if (msgBox(QStringLiteral("Exit document ?"), vbOKCancel | vbExclamation,
               QStringLiteral("New document")) != vbOK)
        return;
    if (TextBox* box = boxInUse()) box->setText(QByteArray());
    setCaption(kNoDocumentCaption);
    holdDocumentPath();
    documentDialog().FileName.clear();
    // A new document forgets any earlier answer stored in answeredCopy_.
    answeredCopy_ = {};
}

void EditTextFrm::openCancelled() {
    if (TextBox* box = boxInUse()) box->setText(box->Text());
}

EditionWindow::OpenStep EditTextFrm::readDocumentFile(const QString& path, QString& why) {
    // Reading reports its percentage through the opening progress as it goes.
    auto r = TextDocumentFile::read(path, [this](int percent) { showOpeningProgress(percent); });
    if (!r.ok) {
        why = r.error;
        return OpenStep::Failed;
    }
    // Kept only until showDocumentRead takes it.
    openedText_ = std::move(r.text);
    return OpenStep::Done;
}

EditionWindow::OpenStep EditTextFrm::showDocumentRead(QString& why) {
    // Held no longer than this call.
    QByteArray text = std::exchange(openedText_, QByteArray());
    TextBox* box = boxInUse();
    // An empty question means no line is too long.
    const QString longLines = TextDocumentFile::longLineQuestion(text);
    if (!longLines.isEmpty() && msgBox(longLines, vbYesNo | vbExclamation) != vbYes)
        return OpenStep::Declined;
    // The old text is kept so that a failed allocation can put it back.
    const QByteArray setAside = box->Text();
    try {
        // An empty file opens as an empty document, never under the old text.
        box->setText(text);
    } catch (const std::bad_alloc&) {
        // The read text is released before the old text goes back, which frees its memory for that
        // setText.
        text = QByteArray();
        box->setText(setAside);
        why = vorn::notEnoughMemoryMessage();
        return OpenStep::Failed;
    }
    return OpenStep::Done;
}

QByteArray EditTextFrm::documentBytes() const {
    const TextBox* box = boxInUse();
    return box ? box->Text() : QByteArray();
}

QByteArray EditTextFrm::fileBytes(const QByteArray& document) const {
    // The file bytes are the document's bytes encoded by TextDocumentFile.
    return TextDocumentFile::encode(document);
}

vorn::DocumentKind EditTextFrm::documentKind() const {
    return vorn::DocumentKind::Text;
}

QString EditTextFrm::reopenQuestion(const QByteArray& file) const {
    return TextDocumentFile::saveQuestion(file);
}
