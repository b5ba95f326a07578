#include "edition/EditTextFindFrm.h"

#include "common/handover.h"
#include "common/settings_record.h"
#include "core/base/byte_text.h"
#include "core/base/document_limits.h"
#include "core/text/byte_search.h"
#include "edition/graphic_edition.h"
#include "edition/text_edition.h"
#include "platform/main_window_host.h"
#include "platform/rich_text_box.h"
#include "platform/seams.h"
#include "platform/text_box.h"
#include "platform/twips.h"
#include "platform/ui.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <optional>

using vorn::platform::RichTextBox;
using vorn::platform::TextBox;
using vorn::platform::twipsToPixels;

namespace {
// The caret follows a running scan at most this often: moving it scrolls
// and repaints the box, which would cost more than the comparison.
constexpr qint64 kCaretFollowMs = 20;
// Positions a scan compares between two yields: a fraction of a millisecond.
constexpr long kScanStride = 16 * 1024;

// Moves a box's caret along a running scan, no more often than a repaint
// could show it.
class CaretFollower {
public:
    template <class Box> void follow(Box& box, int offset) {
        if (clock_.isValid() && clock_.elapsed() < kCaretFollowMs) return;
        clock_.restart();
        QWidget* w = box.widget();
        if (!w || !w->isVisible()) return;
        box.setSelStart(offset);
    }

private:
    QElapsedTimer clock_;
};
} // namespace

// The box a command works on: a plain text box of the text window or a
// rich-text box of the graphical one. Both may vanish while a scan yields.
class EditTextFindFrm::Target {
public:
    static std::optional<Target> inUse() {
        Target t;
        if (gEditionType == 1) {
            t.plain_ = vorn::textEditionBoxInUse();
        } else if (gEditionType == 2) {
            t.rich_ = vorn::graphicEditionBoxInUse();
        }
        if (!t.alive()) return std::nullopt;
        return t;
    }
    bool alive() const { return plain_ || rich_; }
    QWidget* widget() const {
        return plain_ ? static_cast<QWidget*>(plain_.data()) : static_cast<QWidget*>(rich_.data());
    }
    QByteArray text() const {
        return plain_ ? plain_->textAtOnce() : rich_ ? rich_->Text() : QByteArray();
    }
    int textLength() const {
        return plain_ ? plain_->textLength() : rich_ ? rich_->textLength() : 0;
    }
    int selStart() const { return plain_ ? plain_->SelStart() : rich_ ? rich_->SelStart() : 0; }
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
    QTextDocument* document() const {
        return plain_ ? plain_->document() : rich_ ? rich_->document() : nullptr;
    }
    bool readOnly() const { return plain_ ? plain_->isReadOnly() : rich_ && rich_->isReadOnly(); }
    void setReadOnly(bool on) {
        if (plain_) plain_->setReadOnly(on);
        if (rich_) rich_->setReadOnly(on);
    }
    vorn::DocumentKind kind() const {
        return rich_ ? vorn::DocumentKind::RichText : vorn::DocumentKind::Text;
    }
    // The longest text the box may get from Replace all: one its document
    // file would still open with. A rich-text file is at least as long as
    // its text, so the text alone is held to the file's limit.
    qsizetype maxTextBytes() const {
        return rich_ ? vorn::documentOpenLimit(vorn::DocumentKind::RichText)
                     : vorn::maxTextDocumentTextBytes();
    }
    // Puts the replacements of a pass over `original` into the box as one
    // edit, which Undo takes back in one step.
    void applyReplacements(const QByteArray& original, const vorn::ReplaceAllPass& pass);
    // Calls `changed` whenever the box's text changes.
    template <class F> QMetaObject::Connection watch(QObject* context, F changed) {
        if (plain_) return QObject::connect(plain_, &QPlainTextEdit::textChanged, context, changed);
        if (rich_) return QObject::connect(rich_, &QTextEdit::textChanged, context, changed);
        return {};
    }

private:
    QPointer<TextBox> plain_;
    QPointer<RichTextBox> rich_;
};

void EditTextFindFrm::Target::applyReplacements(const QByteArray& original,
                                                const vorn::ReplaceAllPass& pass) {
    QTextDocument* doc = document();
    if (!doc || pass.hits.empty()) return;
    // A break (CR LF) is one position of the box: a replacement that starts
    // or ends inside one takes the whole break, and replacements that meet
    // there go in together. Each group then gets its bytes of the new text:
    // its hits' new bytes and the original bytes around them.
    struct Group {
        qsizetype from, to;                   // in the original
        size_t firstHit, hitCount;            // in pass.hits
        qsizetype firstInserted;              // in pass.inserted
        int fromPosition = 0, toPosition = 0; // in the box before any edit
    };
    auto insideBreak = [&](qsizetype at) {
        return at > 0 && at < original.size() && original[at - 1] == '\r' && original[at] == '\n';
    };
    // In a plain box, replacements a short way apart on one line go in as one
    // edit of the stretch from the first to the last: Qt's cost is per edit,
    // hardly per character, while a stretch over a break would make lines
    // afresh, which costs more than the edits it saves. The stretch between
    // is written again, so only a short one is worth it. A rich-text box
    // keeps each match's looks, so there every group is its own edit.
    constexpr qsizetype kJoinGap = 64;
    auto joinsOnLine = [&](qsizetype end, qsizetype from) {
        if (rich_ || from - end > kJoinGap) return false;
        for (qsizetype i = end; i + 1 < from; ++i)
            if (original[i] == '\r' && original[i + 1] == '\n') return false;
        return true;
    };
    std::vector<Group> groups;
    qsizetype inserted = 0;
    for (size_t i = 0; i < pass.hits.size(); ++i) {
        const vorn::ReplaceAllPass::Hit& h = pass.hits[i];
        qsizetype from = h.at, to = qsizetype(h.at) + h.removed;
        if (insideBreak(from)) --from;
        if (insideBreak(to)) ++to;
        if (!groups.empty() && (from <= groups.back().to || joinsOnLine(groups.back().to, from))) {
            groups.back().to = std::max(groups.back().to, to);
            ++groups.back().hitCount;
        } else {
            groups.push_back({from, to, i, 1, inserted});
        }
        inserted += h.inserted;
    }
    QByteArray bytes;
    auto newBytes = [&](const Group& g) -> const QByteArray& {
        bytes.clear();
        vorn::appendReplaced(bytes, original, pass, g.firstHit, g.hitCount, g.firstInserted, g.from,
                             g.to);
        return bytes;
    };
    // The box positions of every group, in one walk over the lines: a line
    // starts at its position plus one byte for each break before it.
    // Looking each up alone would cost a search of the lines per group.
    {
        QTextBlock block = doc->begin();
        qsizetype blockStart = 0; // offset of the line's first byte
        int blockPosition = 0;
        auto positionOf = [&](qsizetype offset, bool end) {
            while (true) {
                const QTextBlock next = block.next();
                const qsizetype nextStart = blockStart + block.length() + 1;
                if (!next.isValid() || nextStart > offset) break;
                blockPosition += block.length();
                blockStart = nextStart;
                block = next;
            }
            const int textLength = block.length() - 1;
            const qsizetype inBlock = offset - blockStart;
            if (inBlock <= textLength) return blockPosition + int(inBlock);
            // Between the CR and the LF of a break, or past the end.
            return blockPosition + textLength + (end && block.next().isValid() ? 1 : 0);
        };
        for (Group& g : groups) {
            g.fromPosition = positionOf(g.from, false);
            g.toPosition = positionOf(g.to, true);
        }
    }
    // From the last group back, so that the positions before each stay good.
    // One undo step, made of edit blocks joined together. When a block ends
    // the box takes in everything it spans (the accessibility bridge sends
    // it whole to screen readers), so in a plain box a block never spans
    // far. A rich-text box lays out again everything after the edit at the
    // end of every block, so there one block is the cheapest. The window
    // hears of the change once, at the end.
    constexpr qsizetype kBlockGap = 4 * 1024, kBlockSpan = 64 * 1024;
    QTextCursor edit(doc);
    // A plain box's text has one look throughout: it is asked for once, not
    // at every edit.
    std::optional<QTextCharFormat> plainLooks;
    {
        const QSignalBlocker quiet(widget());
        edit.beginEditBlock();
        qsizetype blockEnd = groups.back().to;
        for (auto g = groups.rbegin(); g != groups.rend(); ++g) {
            if (g != groups.rbegin() && !rich_ &&
                ((g - 1)->from - g->to > kBlockGap || blockEnd - g->from > kBlockSpan)) {
                edit.endEditBlock();
                edit.joinPreviousEditBlock();
                blockEnd = g->to;
            }
            edit.setPosition(g->fromPosition);
            edit.setPosition(g->toPosition, QTextCursor::KeepAnchor);
            const QString text = vorn::bytesToDisplay(newBytes(*g));
            if (rich_) {
                // The new text takes the looks of the first character it replaces.
                edit.insertText(text,
                                vorn::platform::textLooksAt(
                                    doc, edit.selectionStart() + (edit.hasSelection() ? 1 : 0)));
            } else {
                if (!plainLooks) plainLooks = edit.charFormat();
                edit.insertText(text, *plainLooks);
            }
        }
        edit.endEditBlock();
    }
    if (plain_) emit plain_->textChanged();
    if (rich_) emit rich_->textChanged();
}

EditTextFindFrm::EditTextFindFrm()
    : SingleForm(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint) {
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
    closeOnEscape();
}

EditTextFindFrm::~EditTextFindFrm() {
    QObject::disconnect(cacheWatch_);
}

void EditTextFindFrm::Form_Load() {
    gFindFinishedMsg = QStringLiteral("VORN finished searching the document");
    // The box starts unchecked, and so does the flag: a search never
    // matches case behind an unchecked box.
    gFindMatchCase = 0;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r(QPoint(0, 0), frameGeometry().size());
        r.moveCenter(screen->geometry().center());
        move(r.topLeft());
    }
}

void EditTextFindFrm::Form_Unload(int& cancel) {
    (void)cancel;
    gFindStop = 1;
    // A main window held by a dialog cannot take the focus: leave it be.
    if (auto* main = vorn::platform::loadedMainWindowHost(); main && main->Enabled())
        main->SetFocus();
}

QByteArray EditTextFindFrm::findText() const {
    return vorn::unicodeToBytes(Text1->text());
}

QByteArray EditTextFindFrm::replaceText() const {
    return vorn::unicodeToBytes(Text2->text());
}

void EditTextFindFrm::Check1_Click() {
    gFindMatchCase = Check1->isChecked() ? 1 : 0;
}

const QByteArray& EditTextFindFrm::documentText(Target& box) {
    if (cachedBox_ != box.widget()) {
        QObject::disconnect(cacheWatch_);
        cachedBox_ = box.widget();
        cacheWatch_ = box.watch(this, [this] {
            if (ownEdit_) return;
            // A stale copy is only memory held.
            cacheValid_ = false;
            cache_.clear();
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

EditTextFindFrm::Scan EditTextFindFrm::scan(Target& box) {
    QPointer<EditTextFindFrm> self(this);
    auto gone = [&] { return !self || EditTextFindFrm::loaded() != self.data() || !box.alive(); };
    gFindStop = 0;
    QByteArray find = findText();
    bool findChanged = false;
    const QMetaObject::Connection findWatch =
        connect(Text1, &QLineEdit::textChanged, this, [&findChanged] { findChanged = true; });
    struct Disconnect {
        QMetaObject::Connection c;
        ~Disconnect() { QObject::disconnect(c); }
    } findWatchGuard{findWatch};

    // A position before the start (never stored by the program) scans from
    // the top. Positions are counted from 0 here: the character after `pos`.
    const qsizetype first = qsizetype(std::max<int64_t>(gSavedCaretPos, 0));
    const qsizetype last = box.textLength();
    const qsizetype stride = vorn::platform::doEventsStride(kScanStride);
    CaretFollower caret;
    for (qsizetype pos = first; pos < last;) {
        vorn::platform::doEvents();
        if (gone()) return {ScanEnd::Gone, 0, {}};
        if (gFindStop == 1) return {ScanEnd::Stop, int(pos + 1), find};
        caret.follow(box, int(pos + 1));
        if (findChanged) {
            find = findText();
            findChanged = false;
        }
        const qsizetype before = std::min(last, pos + stride);
        const qsizetype hit =
            vorn::findTextBefore(documentText(box), find, pos, before, gFindMatchCase == 1);
        if (hit >= 0) return {ScanEnd::Hit, int(hit + 1), find};
        pos = before;
    }
    if (first < last) box.setSelStart(int(last));
    return {ScanEnd::End, 0, find};
}

void EditTextFindFrm::Command1_Click() {
    std::optional<Target> box = Target::inUse();
    if (!box) return;
    const Scan s = scan(*box);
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
    const int start = p - int(find.size());
    box->focus();
    // Nothing found, nothing to replace: an empty find text would otherwise
    // insert the replacement at the caret.
    if (start < 0 || find.isEmpty()) return;
    const QByteArray selected = box->selText();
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
    if (findText().isEmpty() || replaceText().isEmpty()) return;
    gSavedCaretPos = 0;
    QPointer<EditTextFindFrm> self(this);
    auto gone = [&] { return !self || EditTextFindFrm::loaded() != self.data(); };

    // One pass builds the replaced text from a copy of the document, which
    // then goes into the box as one edit. The box takes no typing meanwhile;
    // should the program change its text, the pass starts again on the new
    // text, nothing having been replaced yet.
    vorn::ReplaceAllPass pass;
    QByteArray original;
    bool windowGone = false;
    while (true) {
        gFindStop = 0;
        // The copy that Find next keeps, when it is still the box's text.
        original = documentText(*box);
        QByteArray find = findText();
        QByteArray with = replaceText();
        bool findChanged = false, withChanged = false, textChanged = false;
        const auto watches = {
            connect(Text1, &QLineEdit::textChanged, this, [&] { findChanged = true; }),
            connect(Text2, &QLineEdit::textChanged, this, [&] { withChanged = true; }),
            box->watch(this, [&] { textChanged = true; }),
        };
        const bool wasReadOnly = box->readOnly();
        box->setReadOnly(true);
        CaretFollower caret;
        pass = vorn::findReplacements(
            original, find, with, gFindMatchCase == 1, box->maxTextBytes(),
            [&](qsizetype at) {
                caret.follow(*box, int(at + 1));
                vorn::platform::doEvents();
                windowGone = gone();
                if (windowGone || !box->alive() || gFindStop == 1 || textChanged) return false;
                if (findChanged) find = findText();
                if (withChanged) with = replaceText();
                findChanged = withChanged = false;
                return true;
            },
            vorn::platform::doEventsStride(kScanStride));
        for (const QMetaObject::Connection& c : watches)
            QObject::disconnect(c);
        if (!box->alive()) return;
        box->setReadOnly(wasReadOnly);
        if (!textChanged || windowGone || gFindStop == 1) break;
    }

    if (pass.end == vorn::ReplaceAllPass::End::TooLarge) {
        vorn::platform::msgBox(vorn::replaceTooLargeMessage(box->kind()),
                               vorn::platform::vbOKOnly | vorn::platform::vbExclamation);
        return;
    }
    const bool stopped = pass.end == vorn::ReplaceAllPass::End::Stopped;
    if (!pass.hits.empty()) {
        box->focus();
        box->applyReplacements(original, pass);
    }
    // The remembered position is the caret after a replacement (an offset of
    // the new text), except after one that ends the text: no scan follows it.
    qsizetype shift = 0, lastQ = 0, previousQ = 0;
    for (const vorn::ReplaceAllPass::Hit& h : pass.hits) {
        shift += qsizetype(h.inserted) - h.removed;
        previousQ = lastQ;
        lastQ = h.at + h.removed + shift;
    }
    if (!pass.hits.empty()) gSavedCaretPos = int32_t(pass.lastEndsText ? previousQ : lastQ);
    if (stopped) {
        if (!windowGone) box->setSelStart(int(pass.stoppedAt + shift));
        return;
    }
    if (pass.lastEndsText) {
        box->setSelStart(int(lastQ));
        return;
    }
    box->setSelStart(box->textLength());
    vorn::platform::msgBox(gFindFinishedMsg, vorn::platform::vbOKOnly);
}

namespace vorn {

void showFindWindow() {
    MostrarEditTextFindFrm();
    if (EditTextFindFrm* w = EditTextFindFrm::loaded()) w->Text1->setFocus();
}

} // namespace vorn
