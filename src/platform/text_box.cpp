#include "platform/text_box.h"

#include "core/base/byte_text.h"
#include "platform/clipboard.h"
#include "platform/reader_text.h"
#include "platform/seams.h"

#include <QAbstractTextDocumentLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>

namespace vorn::platform {

namespace {

bool allDisplayChars(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return isDisplayChar(c); });
}

// Inserts `bytes` at `at` a piece of kSetTextChunk bytes at a time, each
// converted as it goes in (so the whole text is never held twice), running
// `between` before every piece but the first.
template <class Between>
void insertByPieces(QTextCursor& at, const QByteArray& bytes, Between between) {
    const qsizetype n = bytes.size();
    for (qsizetype from = 0; from < n;) {
        qsizetype to = std::min<qsizetype>(n, from + TextBox::kSetTextChunk);
        // A CR LF pair is one break: never split it between pieces.
        if (to < n && bytes[to - 1] == '\r' && bytes[to] == '\n') ++to;
        if (from > 0) between();
        at.insertText(bytesToDisplay(QByteArrayView(bytes).sliced(from, to - from)));
        from = to;
    }
}

} // namespace

TextBox::TextBox(QWidget* parent, bool wrap) : QPlainTextEdit(parent) {
    setWordWrap(wrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    readCalculatorCharactersAloud(*this);
}

QByteArray TextBox::Text() const {
    // Converted straight into the result, a line or a piece of a long line at
    // a time: the whole text as UTF-16 would cost twice its bytes again, and
    // pieces this small come back from the heap on the same pages each time,
    // where larger ones are freshly mapped and every page is paid for anew.
    // Lines are read as blocks, not through a cursor, which would lay out
    // the line at each of its positions and keep that layout. A block's
    // position is counted here rather than asked for: asking searches.
    constexpr int kPiece = 16 * 1024;
    const QTextDocument* doc = document();
    QByteArray out(textLength(), Qt::Uninitialized);
    char* o = out.data();
    auto convert = [&o](const QString& text) {
        for (QChar c : text) {
            const char16_t u = c.unicode();
            *o++ = static_cast<char>(u >= 0x20 && u < 0x7F ? u : byteOf(c));
        }
    };
    int start = 0;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        if (start > 0) {
            *o++ = '\r';
            *o++ = '\n';
        }
        const int length = block.length();
        const int end = start + length - 1; // without the separator
        if (end - start <= kPiece) {
            convert(block.text());
        } else {
            QTextCursor piece(const_cast<QTextDocument*>(doc));
            for (int from = start; from < end; from += kPiece) {
                piece.setPosition(from);
                piece.setPosition(std::min(end, from + kPiece), QTextCursor::KeepAnchor);
                convert(piece.selectedText());
            }
        }
        start += length;
    }
    Q_ASSERT(o == out.constData() + out.size());
    return out;
}

QByteArray TextBox::textAtOnce() const {
    // The raw text holds a paragraph break where each line ends, which is
    // what the codec reads as CR LF.
    return displayToBytes(document()->toRawText());
}

void TextBox::setText(const QByteArray& bytes) {
    if (bytes.size() <= kSetTextChunk) {
        setPlainText(bytesToDisplay(bytes));
        return;
    }
    fillByPieces([&](QTextCursor& end) { insertByPieces(end, bytes, doEventsExceptInput); });
}

void TextBox::setText(QByteArray&& bytes) {
    if (bytes.size() <= kSetTextChunk) {
        setPlainText(bytesToDisplay(bytes));
        return;
    }
    // The bytes are cut into pieces from the back, each cut given up at
    // once, and each piece is given up as it goes in: the text is never held
    // whole beside the box's own copy. (Putting pieces in before the text
    // already in would save the cutting, but a shown box then lays out every
    // line as it goes.)
    QByteArray taken = std::move(bytes);
    QList<QByteArray> pieces; // the last piece first
    while (!taken.isEmpty()) {
        qsizetype from = std::max<qsizetype>(0, taken.size() - kSetTextChunk);
        // A CR LF pair is one break: never split it between pieces.
        if (from > 0 && taken[from - 1] == '\r' && taken[from] == '\n') --from;
        pieces.append(taken.sliced(from));
        taken.truncate(from);
        taken.squeeze();
    }
    fillByPieces([&](QTextCursor& end) {
        for (bool first = true; !pieces.isEmpty(); first = false) {
            if (!first) doEventsExceptInput();
            end.insertText(bytesToDisplay(pieces.takeLast()));
        }
    });
}

template <class Fill> void TextBox::fillByPieces(Fill fill) {
    // A large text goes in by pieces with the event loop run between them,
    // so the window keeps painting. The box ends as setPlainText leaves it:
    // no undo history, caret at the start, one textChanged().
    const bool wasReadOnly = isReadOnly();
    setReadOnly(true);
    {
        const QSignalBlocker quiet(this);
        setPlainText(QString());
        QTextDocument* doc = document();
        const bool undo = doc->isUndoRedoEnabled();
        doc->setUndoRedoEnabled(false);
        QTextCursor at(doc);
        fill(at);
        doc->setUndoRedoEnabled(undo);
        setTextCursor(QTextCursor(doc));
    }
    setReadOnly(wasReadOnly);
    emit textChanged();
    emit cursorPositionChanged();
}

void TextBox::replaceText(const QByteArray& bytes) {
    const bool wasReadOnly = isReadOnly();
    setReadOnly(true);
    QTextDocument* doc = document();
    QTextCursor edit(doc);
    // One edit block: one undo step and one textChanged(), however many
    // pieces it takes.
    edit.beginEditBlock();
    // A text small before and after goes in one step, without yielding.
    const bool large = doc->characterCount() > kSetTextChunk || bytes.size() > kSetTextChunk;
    auto between = [large] {
        if (large) doEventsExceptInput();
    };
    for (int end = doc->characterCount() - 1; end > 0;) {
        const int from = std::max(0, end - kSetTextChunk);
        edit.setPosition(from);
        edit.setPosition(end, QTextCursor::KeepAnchor);
        edit.removeSelectedText();
        end = from;
        between();
    }
    insertByPieces(edit, bytes, between);
    edit.endEditBlock();
    setReadOnly(wasReadOnly);
    edit.setPosition(0);
    setTextCursor(edit);
}

int TextBox::textLength() const {
    const QTextDocument* doc = document();
    // Every break but the document's final one is a character of the raw
    // text and one more byte.
    return doc->characterCount() - 1 + doc->blockCount() - 1;
}

int TextBox::offsetOfPosition(int position) const {
    return position + document()->findBlock(position).blockNumber();
}

int TextBox::positionOfOffset(int offset, bool roundUp) const {
    const QTextDocument* doc = document();
    offset = std::clamp(offset, 0, textLength());
    // The block's first byte is its position plus one byte for each break
    // before it: find the last block that starts at or before the offset.
    int lo = 0;
    int hi = doc->blockCount() - 1;
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (doc->findBlockByNumber(mid).position() + mid <= offset)
            lo = mid;
        else
            hi = mid - 1;
    }
    const QTextBlock block = doc->findBlockByNumber(lo);
    const int rel = offset - (block.position() + lo);
    const int textLen = block.length() - 1;
    if (rel <= textLen) return block.position() + rel;
    // Between the CR and the LF of the break.
    return block.position() + textLen + (roundUp ? 1 : 0);
}

int TextBox::SelStart() const {
    return offsetOfPosition(textCursor().selectionStart());
}

void TextBox::setSelStart(int offset) {
    QTextCursor c = textCursor();
    c.setPosition(positionOfOffset(offset));
    setTextCursor(c);
}

int TextBox::SelLength() const {
    const QTextCursor c = textCursor();
    return offsetOfPosition(c.selectionEnd()) - offsetOfPosition(c.selectionStart());
}

void TextBox::setSelLength(int length) {
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    const int startOffset = offsetOfPosition(start);
    c.setPosition(start);
    c.setPosition(positionOfOffset(startOffset + std::max(length, 0), true),
                  QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QByteArray TextBox::SelText() const {
    return displayToBytes(textCursor().selectedText());
}

void TextBox::setSelText(const QByteArray& bytes) {
    QTextCursor c = textCursor();
    c.insertText(bytesToDisplay(bytes));
    setTextCursor(c);
}

void TextBox::setLocked(bool locked) {
    setReadOnly(locked);
    if (locked) setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

bool TextBox::wordWrap() const {
    return lineWrapMode() != QPlainTextEdit::NoWrap;
}

void TextBox::setWordWrap(bool on) {
    setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
}

QColor TextBox::foreColor() const {
    return palette().color(QPalette::Text);
}

void TextBox::setForeColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Text, color);
    setPalette(p);
}

QColor TextBox::backColor() const {
    return palette().color(QPalette::Base);
}

void TextBox::setBackColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Base, color);
    setPalette(p);
}

namespace {

// Lays the block out if the editor has not yet, so that its lines are known.
QTextLayout* laidOut(const QTextDocument* doc, const QTextBlock& block) {
    doc->documentLayout()->blockBoundingRect(block);
    return block.layout();
}

} // namespace

int TextBox::lineFromChar(int offset) const {
    const QTextDocument* doc = document();
    const int pos = positionOfOffset(offset);
    const QTextBlock block = doc->findBlock(pos);
    const QTextLayout* layout = laidOut(doc, block);
    int inBlock = 0;
    if (layout && layout->lineCount() > 0) {
        const QTextLine line = layout->lineForTextPosition(pos - block.position());
        if (line.isValid()) inBlock = line.lineNumber();
    }
    return block.firstLineNumber() + inBlock;
}

int TextBox::lineIndex(int line) const {
    if (line < 0) return -1;
    const QTextDocument* doc = document();
    QTextBlock block = doc->findBlockByLineNumber(line);
    while (block.isValid()) {
        const QTextLayout* layout = laidOut(doc, block);
        const int inBlock = line - block.firstLineNumber();
        const int lines = layout ? std::max(layout->lineCount(), 1) : 1;
        if (inBlock < lines) {
            const int rel = inBlock > 0 && layout ? layout->lineAt(inBlock).textStart() : 0;
            return offsetOfPosition(block.position() + rel);
        }
        block = block.next();
    }
    return -1;
}

void TextBox::keyPressEvent(QKeyEvent* e) {
    emit keyDown(e->key(), e->modifiers());
    if (!isReadOnly()) {
        const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        if (enter && (e->modifiers() & Qt::ShiftModifier)) {
            // Shift+Enter would insert a line separator, which is no byte:
            // it breaks the line like Enter.
            QKeyEvent plain(e->type(), e->key(), e->modifiers() & ~Qt::ShiftModifier, e->text(),
                            e->isAutoRepeat(), e->count());
            QPlainTextEdit::keyPressEvent(&plain);
            e->setAccepted(plain.isAccepted());
            return;
        }
        const QString typed = e->text();
        const bool inserts = !typed.isEmpty() &&
                             (typed.front().isPrint() || typed.front() == u'\t') &&
                             !(e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
        if (inserts && !allDisplayChars(typed)) {
            QTextCursor c = textCursor();
            c.insertText(unicodeToDisplay(typed));
            setTextCursor(c);
            ensureCursorVisible();
            e->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(e);
}

void TextBox::keyReleaseEvent(QKeyEvent* e) {
    QPlainTextEdit::keyReleaseEvent(e);
    emit keyUp(e->key(), e->modifiers());
}

void TextBox::inputMethodEvent(QInputMethodEvent* e) {
    if (e->commitString().isEmpty() || allDisplayChars(e->commitString())) {
        QPlainTextEdit::inputMethodEvent(e);
        return;
    }
    QInputMethodEvent mapped(e->preeditString(), e->attributes());
    mapped.setCommitString(unicodeToDisplay(e->commitString()), e->replacementStart(),
                           e->replacementLength());
    QPlainTextEdit::inputMethodEvent(&mapped);
    e->setAccepted(mapped.isAccepted());
}

void TextBox::mousePressEvent(QMouseEvent* e) {
    QPlainTextEdit::mousePressEvent(e);
    if (e->button() == Qt::LeftButton) leftPressed_ = true;
    emit mouseDown(e->button(), e->modifiers(), e->position().toPoint());
}

void TextBox::mouseReleaseEvent(QMouseEvent* e) {
    QPlainTextEdit::mouseReleaseEvent(e);
    emit mouseUp(e->button(), e->modifiers(), e->position().toPoint());
    if (e->button() == Qt::LeftButton && leftPressed_) {
        leftPressed_ = false;
        emit clicked();
    }
}

QMimeData* TextBox::createMimeDataFromSelection() const {
    return bytesMimeData(SelText());
}

bool TextBox::canInsertFromMimeData(const QMimeData* source) const {
    return hasBytes(source);
}

void TextBox::insertFromMimeData(const QMimeData* source) {
    if (isReadOnly() || !hasBytes(source)) return;
    setSelText(bytesFromMimeData(source));
    ensureCursorVisible();
}

} // namespace vorn::platform
