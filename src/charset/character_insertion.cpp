#include "charset/character_insertion.h"

#include "common/handover.h"
#include "core/base/byte_text.h"
#include "edition/EditionWindow.h"
#include "edition/graphic_edition.h"
#include "edition/text_edition.h"
#include "platform/active_window.h"
#include "platform/rich_text_box.h"
#include "platform/text_box.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>

using vorn::platform::RichTextBox;
using vorn::platform::TextBox;
using vorn::platform::windowWithKeyboard;

namespace vorn {

unsigned char characterByte(const QString& character) {
    if (character.isEmpty()) return 0;
    return byteOf(character.front());
}

} // namespace vorn

namespace {

// How long after an insertion, and how often, the document's window asks
// again for the focus that a tool window has kept.
constexpr int kFocusSettleMs = 600;
constexpr int kFocusRetryMs = 100;

// The window manager gives a clicked tool window the focus on its own time,
// at times after the click has been handled, and then a request of the
// document's window made meanwhile is lost. For a moment after an insertion
// by a click, while a tool window holds the focus and the user has not
// pressed a button, a key or a shortcut since, the document's window asks
// again. After one by keys the window manager moves nothing by itself: a
// window that takes the keyboard then was given it on purpose.
class FocusKeeper : public QObject {
public:
    // Asks once, and again for a moment only after a click.
    FocusKeeper(QWidget* box, bool afterClick) : box_(box) {
        qApp->installEventFilter(this);
        QTimer::singleShot(0, this, &FocusKeeper::ask);
        if (!afterClick) {
            QTimer::singleShot(0, this, &QObject::deleteLater);
            return;
        }
        auto* retry = new QTimer(this);
        connect(retry, &QTimer::timeout, this, &FocusKeeper::ask);
        retry->start(kFocusRetryMs);
        QTimer::singleShot(kFocusSettleMs, this, &QObject::deleteLater);
    }
    ~FocusKeeper() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
            // The user's own next step decides.
            box_ = nullptr;
            break;
        default:
            break;
        }
        return false;
    }

private:
    void ask() {
        if (!box_) return;
        // The window system decides where keys go; Qt's active window may lag
        // behind it (a command run from a menu left open).
        QWidget* own = box_->window();
        QWidget* holder = windowWithKeyboard();
        if (holder == own && QApplication::activeWindow() == own && box_->hasFocus()) return;
        if (!holder) holder = QApplication::activeWindow();
        if (holder && holder != own && holder->windowType() != Qt::Tool) return;
        own->activateWindow();
        box_->setFocus();
    }

    QPointer<QWidget> box_;
};

// Typing carries on in the document, also after a click in a tool window:
// the document's window asks for the focus once the click's events are
// through, so that its request comes after the window manager's own.
void focusDocumentBox(QWidget* box) {
    box->setFocus();
    static QPointer<FocusKeeper> keeper;
    delete keeper.data();
    keeper = new FocusKeeper(box, vorn::platform::lastStepWasClick());
}

void insertIntoText(const QByteArray& byte) {
    TextBox* target = vorn::textEditionBoxInUse();
    if (!target) return;
    target->setSelText(byte);
    focusDocumentBox(target);
}

void insertIntoGraphic(const QByteArray& byte) {
    EditionWindow* w = vorn::loadedGraphicEdition();
    RichTextBox* target = vorn::graphicEditionBoxInUse();
    if (!w || !target) return;
    RichTextBox* scratch = w->Text4;
    // The character alone in the scratch box, selected, takes the target's
    // attributes at its caret; a mixed selection reports no single value for
    // an attribute, and then the character keeps the scratch box's own.
    scratch->setText(QByteArray());
    scratch->setText(byte);
    scratch->setSelStart(0);
    scratch->setSelLength(1);
    if (auto face = target->SelFontName()) scratch->setSelFontName(*face);
    if (auto size = target->SelFontSize()) scratch->setSelFontSize(*size);
    if (auto bold = target->SelBold()) scratch->setSelBold(*bold);
    if (auto italic = target->SelItalic()) scratch->setSelItalic(*italic);
    if (auto strike = target->SelStrikeThru()) scratch->setSelStrikeThru(*strike);
    if (auto underline = target->SelUnderline()) scratch->setSelUnderline(*underline);
    // The scratch box's whole rich text: its closing paragraph mark is the
    // one that readers drop, so the fragment is the formatted character
    // alone, whatever the face name or the size.
    target->setSelText(scratch->TextRTF());
    focusDocumentBox(target);
}

} // namespace

void InsertCharacterIntoDocument(const QString& character) {
    if (character.isEmpty()) return;
    const QByteArray byte(1, char(vorn::characterByte(character)));
    if (gEditionType == 1) insertIntoText(byte);
    if (gEditionType == 2) insertIntoGraphic(byte);
}
