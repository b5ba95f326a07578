/*
 * Runs a find-and-replace dialog against the box of whichever edition is in use, reached through
 * Target, which watches for the box being destroyed. Each command calls scan, which walks the
 * document one position at a time from gSavedCaretPos and yields to the event loop at every step.
 * It tests each position against a cached copy of the document's bytes. The cache is dropped when
 * the box's text changes from outside and patched when the dialog makes its own replacement.
 * gSavedCaretPos carries the position from one command to the next. gFindStop, set by Stop, Close
 * and unloading, ends a running scan.
 */
#include "text/EditTextFindFrm.h"

#include "app/MDIFrm.h"
#include "app/settings.h"
#include "common/handover.h"
#include "core/base/byte_text.h"
#include "core/text/byte_search.h"
#include "graphic/EditGraphFrm.h"
#include "platform/rich_text_box.h"
#include "platform/seams.h"
#include "platform/text_box.h"
#include "platform/twips.h"
#include "platform/ui.h"
#include "text/EditTextFrm.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <optional>

using vorn::platform::RichTextBox;
using vorn::platform::TextBox;
using vorn::platform::twipsToPixels;

namespace {
// The caret follows a running scan at most this often: moving it scrolls
// and repaints the box, which would cost more than the comparison.
constexpr qint64 kCaretFollowMs = 20;
} // namespace

// The box a command works on: a plain text box of the text window or a
// rich-text box of the graphical one. Both may vanish while a scan yields.
class EditTextFindFrm::Target {
public:
    // gEditionType 1 takes the text window's box in use and 2 the graphical window's box. Any
    // other value, an unloaded window or a null box gives nullopt. At most one of the two pointers
    // is ever set.
    static std::optional<Target> inUse() {
        Target t;
        if (gEditionType == 1) {
            if (EditTextFrm* w = EditTextFrm::loaded()) t.plain_ = w->boxInUse();
        } else if (gEditionType == 2) {
            if (EditGraphFrm* w = EditGraphFrm::loaded()) t.rich_ = w->box();
        }
        if (!t.alive()) return std::nullopt;
        return t;
    }
    // The QPointers become null when their box is destroyed, so alive turns false if a box goes
    // away during a yield.
    bool alive() const { return plain_ || rich_; }
    // Null when neither box remains.
    QWidget* widget() const {
        return plain_ ? static_cast<QWidget*>(plain_.data()) : static_cast<QWidget*>(rich_.data());
    }
    QByteArray text() const {
        return plain_ ? plain_->Text() : rich_ ? rich_->Text() : QByteArray();
    }
    int textLength() const {
        return plain_ ? plain_->textLength() : rich_ ? rich_->textLength() : 0;
    }
    int selStart() const { return plain_ ? plain_->SelStart() : rich_ ? rich_->SelStart() : 0; }
    // Each setter does nothing once its box is gone.
    void setSelStart(int offset) {
        if (plain_) plain_->setSelStart(offset);
        if (rich_) rich_->setSelStart(offset);
    }
    void setSelLength(int length) {
        if (plain_) plain_->setSelLength(length);
        if (rich_) rich_->setSelLength(length);
    }
    QByteArray selText() const {
        return plain_ ? plain_->SelText() : rich_ ? rich_->SelText() : QByteArray();
    }
    void setSelText(const QByteArray& bytes) {
        if (plain_) plain_->setSelText(bytes);
        if (rich_) rich_->setSelText(bytes);
    }
    // The box's viewport, which scrolls with every caret move.
    QWidget* viewport() const {
        return plain_ ? plain_->viewport() : rich_ ? rich_->viewport() : nullptr;
    }
    void focus() {
        if (QWidget* w = widget()) w->setFocus();
    }
    // Calls `changed` whenever the box's text changes.
    template <class F> QMetaObject::Connection watch(QObject* context, F changed) {
        // With no box, an empty connection comes back, and disconnecting it later has no effect.
        if (plain_) return QObject::connect(plain_, &QPlainTextEdit::textChanged, context, changed);
        if (rich_) return QObject::connect(rich_, &QTextEdit::textChanged, context, changed);
        return {};
    }

private:
    QPointer<TextBox> plain_;
    QPointer<RichTextBox> rich_;
};

EditTextFindFrm::EditTextFindFrm()
    : SingleForm(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint) {
    // Closing must not delete the form: its fields and the cache outlive a close.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QStringLiteral("Find and replace"));
    setFixedSize(twipsToPixels(10170), twipsToPixels(2220));
    auto px = [](int twips) { return twipsToPixels(twips); };

    Label1 = new QLabel(QStringLiteral("&Find:"), this);
    Label1->setGeometry(px(120), px(360), px(2535), px(255));
    Text1 = new QLineEdit(this);
    Text1->setGeometry(px(1680), px(360), px(8295), px(285));
    Label1->setBuddy(Text1);
    Label2 = new QLabel(QStringLiteral("&Replace:"), this);
    Label2->setGeometry(px(120), px(960), px(1455), px(255));
    Text2 = new QLineEdit(this);
    Text2->setGeometry(px(1680), px(960), px(8295), px(285));
    Label2->setBuddy(Text2);
    // autoDefault is off so that no button becomes the default button merely by taking the focus.
    auto button = [&](const QString& caption, int left) {
        auto* b = new QPushButton(caption, this);
        b->setGeometry(px(left), px(1320), px(1575), px(375));
        b->setAutoDefault(false);
        return b;
    };
    Command1 = button(QStringLiteral("Find &next"), 1680);
    Command4 = button(QStringLiteral("&Stop"), 3360);
    Command3 = button(QStringLiteral("&Replace"), 5040);
    Command5 = button(QStringLiteral("Replace &all"), 6720);
    Command2 = button(QStringLiteral("Close"), 8400);
    Check1 = new QCheckBox(QStringLiteral("Match Case"), this);
    Check1->setGeometry(px(120), px(1920), px(2175), px(195));

    // The tab chain runs Close, Find next, Replace, Match Case, the replace box, the find box,
    // Stop, Replace all.
    setTabOrder(Command2, Command1);
    setTabOrder(Command1, Command3);
    setTabOrder(Command3, Check1);
    setTabOrder(Check1, Text2);
    setTabOrder(Text2, Text1);
    setTabOrder(Text1, Command4);
    setTabOrder(Command4, Command5);

    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
}

EditTextFindFrm::~EditTextFindFrm() {
    // Drops the watch on the cached box before the members its lambda writes are destroyed.
    QObject::disconnect(cacheWatch_);
}

void EditTextFindFrm::Form_Load() {
    gFindFinishedMsg = QStringLiteral("VORN finished searching the document");
    // The box starts unchecked, and so does the flag: a search never
    // matches case behind an unchecked box.
    gFindMatchCase = 0;
    // Centres on the primary screen; with no screen, the window stays where it is.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r(QPoint(0, 0), frameGeometry().size());
        r.moveCenter(screen->geometry().center());
        move(r.topLeft());
    }
}

void EditTextFindFrm::Form_Unload(int& cancel) {
    (void)cancel;
    // A scan still running sees gFindStop at its next step and ends with Stop.
    gFindStop = 1;
    // A main window held by a dialog cannot take the focus: leave it be.
    if (MDIFrm* main = MDIFrm::loaded(); main && main->Enabled()) main->SetFocus();
}

QByteArray EditTextFindFrm::findText() const {
    return vorn::platform::unicodeToBytes(Text1->text());
}

QByteArray EditTextFindFrm::replaceText() const {
    return vorn::platform::unicodeToBytes(Text2->text());
}

void EditTextFindFrm::Check1_Click() {
    gFindMatchCase = Check1->isChecked() ? 1 : 0;
}

const QByteArray& EditTextFindFrm::documentText(Target& box) {
    // The cache belongs to one box. A different box means a new watch and a fresh read. A text
    // change made outside ownEdit_ marks the cache stale. The returned reference lives in cache_
    // and changes at the next refresh.
    if (cachedBox_ != box.widget()) {
        QObject::disconnect(cacheWatch_);
        cachedBox_ = box.widget();
        cacheWatch_ = box.watch(this, [this] {
            if (!ownEdit_) cacheValid_ = false;
        });
        cacheValid_ = false;
    }
    if (!cacheValid_) {
        cache_ = box.text();
        cacheValid_ = true;
    }
    return cache_;
}

void EditTextFindFrm::replaceSelection(Target& box, int start, const QByteArray& replaced,
                                       const QByteArray& with) {
    // Patch the copy rather than read the whole document again after every
    // replacement; should the box have done anything else, read it again.
    const bool patch = cacheValid_ && cachedBox_ == box.widget() && start >= 0 &&
                       start + replaced.size() <= cache_.size() &&
                       cache_.mid(start, replaced.size()) == replaced;
    // ownEdit_ is raised only around setSelText, so the textChanged it fires leaves the cache
    // alone.
    ownEdit_ = true;
    box.setSelText(with);
    ownEdit_ = false;
    if (!patch) {
        cacheValid_ = false;
        return;
    }
    cache_.replace(start, replaced.size(), with);
    if (box.textLength() != cache_.size()) cacheValid_ = false;
}

// Positions are 1-based: i runs from gSavedCaretPos+1 up to the text length and is tested at byte
// offset i-1. With gSavedCaretPos 5 and length 8, offsets 5, 6 and 7 are tested. A stored position
// past the end skips the loop and gives End.
EditTextFindFrm::Scan EditTextFindFrm::scan(Target& box) {
    // The form itself can be deleted during doEvents, so it is watched like the box.
    QPointer<EditTextFindFrm> self(this);
    auto gone = [&] { return !self || EditTextFindFrm::loaded() != self.data() || !box.alive(); };
    gFindStop = 0;
    QByteArray find = findText();
    bool findChanged = false;
    // An edit to the find box during the scan is picked up at the next step. The guard disconnects
    // on every return.
    const QMetaObject::Connection findWatch =
        connect(Text1, &QLineEdit::textChanged, this, [&findChanged] { findChanged = true; });
    struct Disconnect {
        QMetaObject::Connection c;
        ~Disconnect() { QObject::disconnect(c); }
    } findWatchGuard{findWatch};

    // A position before the start (never stored by the program) scans from the top.
    const int64_t first = std::max<int64_t>(int64_t(gSavedCaretPos) + 1, 1);
    const int last = box.textLength();
    QElapsedTimer caretMoved;
    int caret = -1;
    for (int i = int(std::min<int64_t>(first, int64_t(last) + 1)); i <= last; ++i) {
        // Yielding lets Stop, Close and box edits run, which is why gone and gFindStop are checked
        // straight after.
        vorn::platform::doEvents();
        if (gone()) return {ScanEnd::Gone, 0, {}};
        if (gFindStop == 1) return {ScanEnd::Stop, i, find};
        if (!caretMoved.isValid() || caretMoved.elapsed() >= kCaretFollowMs) {
            box.setSelStart(i);
            caret = i;
            caretMoved.restart();
        }
        if (findChanged) {
            find = findText();
            findChanged = false;
        }
        if (vorn::matchesAt(documentText(box), i - 1, find, gFindMatchCase == 1)) {
            return {ScanEnd::Hit, i, find};
        }
        // When the throttle skipped the last position, the caret is still moved there, so a scan
        // with no hit ends at the text's end.
        if (i == last && caret != i) box.setSelStart(i);
    }
    return {ScanEnd::End, 0, find};
}

void EditTextFindFrm::Command1_Click() {
    std::optional<Target> box = Target::inUse();
    if (!box) return;
    const Scan s = scan(*box);
    // Hit and Stop both select the find text's length from offset position-1. gSavedCaretPos goes
    // just past that selection. Example: a hit at i 6 with "abc" selects offsets 5–7 and stores 8,
    // so the next scan starts at offset 8. End leaves gSavedCaretPos unchanged.
    switch (s.end) {
    case ScanEnd::Gone:
        return;
    case ScanEnd::Hit:
    case ScanEnd::Stop:
        box->focus();
        box->setSelStart(s.position - 1);
        box->setSelLength(int(s.find.size()));
        gSavedCaretPos = box->selStart() + int32_t(s.find.size());
        return;
    case ScanEnd::End:
        vorn::platform::msgBox(gFindFinishedMsg, vorn::platform::vbOKOnly);
        return;
    }
}

void EditTextFindFrm::Command2_Click() {
    // Stops any scan first; unloading sets the flag again through Form_Unload.
    gFindStop = 1;
    unload();
}

void EditTextFindFrm::Command4_Click() {
    gFindStop = 1;
}

void EditTextFindFrm::Command3_Click() {
    std::optional<Target> box = Target::inUse();
    if (!box) return;
    const QByteArray find = findText();
    const QByteArray with = replaceText();
    // The remembered position may lie past a text that has shrunk since.
    const int p = int(std::clamp<int64_t>(gSavedCaretPos, INT32_MIN, box->textLength()));
    // start is where the last Find next selection began. Example: a stored 8 and find "abc" give
    // 5.
    const int start = p - int(find.size());
    box->focus();
    // Nothing found, nothing to replace: an empty find text would otherwise
    // insert the replacement at the caret.
    if (start < 0 || find.isEmpty()) return;
    const QByteArray selected = box->selText();
    // The replacement is made only when the current selection equals the find text under the case
    // setting. The selection and gSavedCaretPos then move to start plus the replacement's length
    // either way, and Find next continues from there.
    if (vorn::sameText(selected, find, gFindMatchCase == 1))
        replaceSelection(*box, box->selStart(), selected, with);
    box->setSelStart(start);
    box->setSelLength(int(with.size()));
    gSavedCaretPos = start + int32_t(with.size());
    Command1_Click();
}

void EditTextFindFrm::Command5_Click() {
    std::optional<Target> box = Target::inUse();
    if (!box) return;
    // An empty find or replacement text does nothing. gSavedCaretPos 0 then makes the first scan
    // start at offset 0.
    if (findText().isEmpty() || replaceText().isEmpty()) return;
    gSavedCaretPos = 0;
    QPointer<EditTextFindFrm> self(this);
    while (true) {
        const Scan s = scan(*box);
        // Stop and Gone end silently; only reaching the end shows the message.
        if (s.end == ScanEnd::Gone || s.end == ScanEnd::Stop) return;
        if (s.end == ScanEnd::End) {
            vorn::platform::msgBox(gFindFinishedMsg, vorn::platform::vbOKOnly);
            return;
        }
        // The replacement is read again at each hit, so editing it during the run affects later
        // hits.
        const QByteArray with = replaceText();
        box->focus();
        const int start = s.position - 1;
        {
            // Every selection scrolls the view to it; paint once the event
            // loop next runs rather than scroll the picture at every step.
            QPointer<QWidget> view = box->viewport();
            const bool painting = view && view->updatesEnabled();
            if (view) view->setUpdatesEnabled(false);
            box->setSelStart(start);
            box->setSelLength(int(s.find.size()));
            replaceSelection(*box, box->selStart(), box->selText(), with);
            if (view) view->setUpdatesEnabled(painting);
        }
        if (!box->alive()) return;
        // The next scan continues from the box's selection start after the replacement. When that
        // is at or past the text's end, the run ends with no message.
        const int q = box->selStart();
        if (q + 1 > box->textLength()) return;
        gSavedCaretPos = q;
    }
}

namespace vorn {

// The find box gets the focus only if the window actually loaded.
void showFindWindow() {
    MostrarEditTextFindFrm();
    if (EditTextFindFrm* w = EditTextFindFrm::loaded()) w->Text1->setFocus();
}

} // namespace vorn
