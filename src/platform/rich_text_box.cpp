/*
 * Presents a QTextEdit as a rich-text box addressed by byte offsets, where each character is one
 * byte and every paragraph break counts as two (CR LF). offsetOf and positionOf translate between
 * these offsets and Qt positions, and the selection, line and text methods all go through them.
 * RTF is read into a separate QTextDocument, which is either swapped in whole or inserted as a
 * fragment, so a failed read leaves the box alone. Visual-line queries share a lazily grown cache
 * of each block's first line, trimmed on edits; a second pair of edit watchers keeps underlines
 * clear once a gap is set.
 */
#include "platform/rich_text_box.h"

#include "core/base/byte_text.h"
#include "core/base/document_limits.h"
#include "core/base/read_file.h"
#include "core/base/save_file.h"
#include "core/preview/preview_document.h"
#include "core/rtf/rtf_picture.h"
#include "core/rtf/rtf_reader.h"
#include "core/rtf/rtf_writer.h"
#include "platform/clipboard.h"
#include "platform/paste_reader.h"
#include "platform/readable_colour.h"
#include "platform/reader_text.h"
#include "platform/twips.h"
#include "platform/ui.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>

#include <algorithm>
#include <memory>
#include <new>

namespace vorn::platform {

namespace {

// A picture reads as one blank in Text.
constexpr char kPictureByte = ' ';

// Pictures become kPictureByte, and every other character becomes its byte through byteOf.
QByteArray blockBytes(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text)
        out += c == QChar::ObjectReplacementCharacter ? kPictureByte : char(byteOf(c));
    return out;
}

} // namespace

// The wrapped reader interface is set up here, in the constructor, as
// readCalculatorCharactersAloud requires; with Tab not changing focus, Tab is typed into the text.
RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(true);
    setTabChangesFocus(false);
    readCalculatorCharactersAloud(*this);
}

// ---- offsets ---------------------------------------------------------------

int RichTextBox::offsetOf(int position) const {
    // Each earlier block adds one, for the LF of its CR LF break; e.g. in "ab|cd" position 3 (c,
    // block 1) is offset 4 in "ab\r\ncd". A position past the end counts every break.
    const QTextBlock b = document()->findBlock(position);
    return position + (b.isValid() ? b.blockNumber() : document()->blockCount() - 1);
}

// Inverse of offsetOf. An offset that falls on the LF of a break has no position of its own, and
// endOfRange chooses the side it goes to.
int RichTextBox::positionOf(int offset, bool endOfRange) const {
    const QTextDocument* doc = document();
    if (offset <= 0) return 0;
    // The last block whose first offset (position + number) is <= offset.
    int lo = 0, hi = doc->blockCount() - 1;
    // Binary search on block numbers; mid rounds up so that lo = mid always moves forward.
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        const QTextBlock b = doc->findBlockByNumber(mid);
        if (b.position() + mid <= offset)
            lo = mid;
        else
            hi = mid - 1;
    }
    const QTextBlock b = doc->findBlockByNumber(lo);
    const int textLength = b.length() - 1;
    const int inBlock = offset - (b.position() + lo);
    if (inBlock <= textLength) return b.position() + inBlock;
    // Between CR and LF, or past the end of the document.
    if (!b.next().isValid()) return b.position() + textLength;
    // E.g. "ab\r\ncd", offset 3 (the LF): a start goes to 2, before the break, and an end goes to
    // 3, after it, so a range ending there includes the break.
    return endOfRange ? b.position() + textLength + 1 : b.position() + textLength;
}

int RichTextBox::textLength() const {
    const QTextDocument* doc = document();
    // characterCount includes the document's trailing separator, hence the first -1; each break
    // adds one more byte. E.g. "ab|cd": 6 - 1 + 1 = 6 bytes.
    return doc->characterCount() - 1 + doc->blockCount() - 1;
}

RichTextBox::Selection RichTextBox::selection() const {
    const QTextCursor c = textCursor();
    return {c.selectionStart(), c.selectionEnd()};
}

// ---- text ------------------------------------------------------------------

QByteArray RichTextBox::Text() const {
    // Each line converted straight into the result.
    QByteArray out;
    // textLength is the exact size: one byte per character and two per break.
    out.reserve(textLength());
    bool first = true;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        if (!first) out += "\r\n";
        first = false;
        const QString text = b.text();
        const qsizetype at = out.size();
        out.resize(at + text.size());
        char* o = out.data() + at;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            *o++ = u >= 0x20 && u < 0x7F                    ? char(u)
                   : c == QChar::ObjectReplacementCharacter ? kPictureByte
                                                            : char(byteOf(c));
        }
    }
    return out;
}

void RichTextBox::setText(const QByteArray& bytes) {
    QTextDocument* doc = document();
    // With undo off while the text is replaced, the load is not a step that can be undone.
    doc->setUndoRedoEnabled(false);
    doc->clear();
    QTextCursor c(doc);
    c.insertText(bytesToDisplay(bytes), QTextCharFormat());
    c.movePosition(QTextCursor::Start);
    setTextCursor(c);
    // New typing starts without the formatting of what was there before.
    setCurrentCharFormat(QTextCharFormat());
    doc->setUndoRedoEnabled(true);
}

QByteArray RichTextBox::SelText() const {
    const Selection s = selection();
    QByteArray out;
    const QTextDocument* doc = document();
    // Loops over every block that the selection touches, including the one in which it ends.
    for (QTextBlock b = doc->findBlock(s.from); b.isValid() && b.position() <= s.to; b = b.next()) {
        const int start = qMax(s.from, b.position());
        const int end = qMin(s.to, b.position() + b.length() - 1);
        if (end > start) out += blockBytes(b.text().mid(start - b.position(), end - start));
        const int separator = b.position() + b.length() - 1;
        // A break is copied as CR LF only if its separator position lies inside [from, to).
        if (separator >= s.from && separator < s.to) out += "\r\n";
    }
    return out;
}

QTextCharFormat RichTextBox::insertionFormat() const {
    const QTextCursor c = textCursor();
    if (!c.hasSelection()) return c.charFormat();
    // With a selection, the format is that of its first character: a cursor reports the format of
    // the character before it, hence + 1.
    return textLooksAt(document(), c.selectionStart() + 1);
}

bool RichTextBox::setSelText(const QByteArray& bytes) {
    // Bytes beginning with the RTF header are read as RTF and replace the selection formatted.
    if (bytes.startsWith("{\\rtf")) return setSelRTF(bytes);
    QTextCursor c = textCursor();
    const QTextCharFormat f = insertionFormat();
    c.insertText(bytesToDisplay(bytes), f);
    setTextCursor(c);
    return true;
}

// ---- RTF -------------------------------------------------------------------

QByteArray RichTextBox::TextRTF() const {
    return writeRtf(*document());
}

QByteArray RichTextBox::SelRTF() const {
    const Selection s = selection();
    return writeRtf(*document(), s.from, s.to);
}

bool RichTextBox::readInto(QTextDocument& scratch, const QByteArray& rtf,
                           const std::function<void(int)>& progress) {
    // Unstyled text in the RTF then gets the box's font.
    scratch.setDefaultFont(document()->defaultFont());
    QString why;
    bool replaced = false;
    if (!readRtf(rtf, scratch, &why, &replaced, progress)) {
        // On failure picturesReplaced_ is left as it was; only a successful read sets it.
        lastError_ = why;
        return false;
    }
    lastError_.clear();
    picturesReplaced_ = replaced;
    return true;
}

void RichTextBox::insertDocument(const QTextDocument& source) {
    copyPictures(source, *document());
    QTextCursor c = textCursor();
    c.insertFragment(QTextDocumentFragment(&source));
    setTextCursor(c);
}

bool RichTextBox::setTextRTF(const QByteArray& rtf) {
    return setTextRTF(rtf, {});
}

bool RichTextBox::setTextRTF(const QByteArray& rtf, const std::function<void(int)>& progress) {
    // The RTF is read into a document of its own, which then becomes the
    // box's: nothing is copied, and a read that fails (or runs out of
    // memory) leaves the current document untouched.
    auto fresh = std::make_unique<QTextDocument>(this);
    // The fresh document lays out like the old one.
    fresh->setDocumentMargin(document()->documentMargin());
    fresh->setDefaultTextOption(document()->defaultTextOption());
    if (!readInto(*fresh, rtf, progress)) return false;
    // Before the box lays it out.
    if (underlineGap_ > 0) preview::keepUnderlinesClearOfInverse(*fresh, underlineGap_);
    QTextDocument* old = document();
    // The editor deletes the document it made itself; one of ours goes here.
    const bool ours = old->parent() == this;
    // fresh is parented to the box, so a document of ours that is later replaced is found by its
    // parent.
    setDocument(fresh.release());
    if (ours) delete old;
    // The old cursor belongs to the old document.
    setTextCursor(QTextCursor(document()));
    // The edit watchers were connected to the old document and must move to the new one.
    if (underlineGap_ > 0) watchUnderlines();
    return true;
}

void RichTextBox::keepUnderlinesClear(qreal gap) {
    underlineGap_ = gap;
    // The whole document is processed once; after that, only edited blocks are.
    preview::keepUnderlinesClearOfInverse(*document(), underlineGap_);
    watchUnderlines();
}

void RichTextBox::watchUnderlines() {
    // Connections to an earlier document are dropped before the new ones are made.
    QObject::disconnect(underlineEdits_);
    QObject::disconnect(underlineEditsOver_);
    editedFirstBlock_ = editedLastBlock_ = -1;
    QTextDocument* doc = document();
    // A paragraph's paper depends on the one after it: the paragraph before
    // an edit is looked at again too.
    underlineEdits_ = connect(
        doc, &QTextDocument::contentsChange, this, [this, doc](int position, int, int added) {
            const QTextBlock first = doc->findBlock(position);
            const QTextBlock last = doc->findBlock(position + added);
            // E.g. an edit in block 5 whose added text reaches block 7 marks 4-7; ranges from
            // several changes before contentsChanged are merged.
            const int from = first.isValid() ? qMax(0, first.blockNumber() - 1) : 0;
            const int to = last.isValid() ? last.blockNumber() : doc->blockCount() - 1;
            editedFirstBlock_ = editedFirstBlock_ < 0 ? from : qMin(editedFirstBlock_, from);
            editedLastBlock_ = qMax(editedLastBlock_, to);
        });
    // Once the edit is over, not inside it; the paper's own change comes
    // back here with nothing left to do.
    underlineEditsOver_ = connect(doc, &QTextDocument::contentsChanged, this, [this, doc] {
        // No range was collected since the last pass.
        if (editedLastBlock_ < 0) return;
        const int from = editedFirstBlock_, to = editedLastBlock_;
        // The range is cleared before the call, so any change the call makes starts from an empty
        // range.
        editedFirstBlock_ = editedLastBlock_ = -1;
        preview::keepUnderlinesClearOfInverse(*doc, from, to, underlineGap_);
    });
}

bool RichTextBox::setSelRTF(const QByteArray& rtf) {
    QTextDocument scratch;
    // The scratch document is on the stack; a failed read leaves the box untouched.
    if (!readInto(scratch, rtf)) return false;
    insertDocument(scratch);
    return true;
}

// ---- selection -------------------------------------------------------------

int RichTextBox::SelStart() const {
    return offsetOf(selection().from);
}

int RichTextBox::SelLength() const {
    const Selection s = selection();
    return offsetOf(s.to) - offsetOf(s.from);
}

void RichTextBox::setSelStart(int offset) {
    QTextCursor c = textCursor();
    // Moving the caret without KeepAnchor drops any selection; the offset is clamped to the text
    // first.
    c.setPosition(positionOf(qBound(0, offset, textLength()), false));
    setTextCursor(c);
}

void RichTextBox::setSelLength(int length) {
    const int start = SelStart();
    // A negative length counts as 0, and the end never passes the text's end.
    const int end = qBound(start, start + qMax(0, length), textLength());
    QTextCursor c = textCursor();
    c.setPosition(positionOf(start, false));
    // endOfRange lets an end on a break's LF include the whole break.
    c.setPosition(positionOf(end, true), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

// ---- attributes ------------------------------------------------------------

template <typename T, typename Get> std::optional<T> RichTextBox::common(Get get) const {
    const Selection s = selection();
    const QTextDocument* doc = document();
    std::optional<T> value;
    bool any = false;
    // Only fragments that overlap [from, to) are compared; the first value that differs gives
    // nullopt, meaning mixed.
    if (s.to > s.from) {
        for (QTextBlock b = doc->findBlock(s.from); b.isValid() && b.position() < s.to;
             b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                if (f.position() + f.length() <= s.from || f.position() >= s.to) continue;
                const T v = get(charStyle(f.charFormat(), *doc));
                if (!any) {
                    value = v;
                    any = true;
                } else if (!(*value == v)) {
                    return std::nullopt;
                }
            }
        }
    }
    // An empty selection reports the format at the caret, i.e. of the character before it.
    if (!any) value = get(charStyle(textCursor().charFormat(), *doc));
    return value;
}

std::optional<QString> RichTextBox::SelFontName() const {
    return common<QString>([](const CharStyle& s) { return s.face; });
}
std::optional<double> RichTextBox::SelFontSize() const {
    return common<double>([](const CharStyle& s) { return s.pointSize; });
}
std::optional<bool> RichTextBox::SelBold() const {
    return common<bool>([](const CharStyle& s) { return s.bold; });
}
std::optional<bool> RichTextBox::SelItalic() const {
    return common<bool>([](const CharStyle& s) { return s.italic; });
}
std::optional<bool> RichTextBox::SelUnderline() const {
    return common<bool>([](const CharStyle& s) { return s.underline; });
}
std::optional<bool> RichTextBox::SelStrikeThru() const {
    return common<bool>([](const CharStyle& s) { return s.strike; });
}
std::optional<QColor> RichTextBox::SelColor() const {
    const QColor automatic = palette().color(QPalette::Text);
    return common<QColor>(
        [&](const CharStyle& s) { return s.color.isValid() ? s.color : automatic; });
}

void RichTextBox::mergeSelectionFormat(const QTextCharFormat& change) {
    QTextCursor c = textCursor();
    // Without a selection the change applies to what is typed next.
    if (c.hasSelection())
        c.mergeCharFormat(change);
    else
        mergeCurrentCharFormat(change);
}

void RichTextBox::setSelFontName(const QString& face) {
    QTextCharFormat f;
    f.setFontFamilies(QStringList{face});
    mergeSelectionFormat(f);
}
void RichTextBox::setSelFontSize(double points) {
    QTextCharFormat f;
    f.setFontPointSize(points);
    mergeSelectionFormat(f);
}
void RichTextBox::setSelBold(bool on) {
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    mergeSelectionFormat(f);
}
void RichTextBox::setSelItalic(bool on) {
    QTextCharFormat f;
    f.setFontItalic(on);
    mergeSelectionFormat(f);
}
void RichTextBox::setSelUnderline(bool on) {
    QTextCharFormat f;
    f.setFontUnderline(on);
    mergeSelectionFormat(f);
}
void RichTextBox::setSelStrikeThru(bool on) {
    QTextCharFormat f;
    f.setFontStrikeOut(on);
    mergeSelectionFormat(f);
}
void RichTextBox::setSelColor(const QColor& color) {
    QTextCharFormat f;
    // rgb() is opaque, so any alpha in the given colour is dropped.
    f.setForeground(QColor(color.rgb()));
    mergeSelectionFormat(f);
}

QColor RichTextBox::BackColor() const {
    return palette().color(QPalette::Base);
}

void RichTextBox::setBackColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Base, color);
    // Text without a colour of its own is in the desktop's text colour,
    // kept readable on the ground it now stands on (a disabled box keeps
    // its greyed text).
    const QPalette desktop = QApplication::palette(this);
    // Only the Active and Inactive groups are changed; the Disabled group keeps its greyed text.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        p.setColor(group, QPalette::Text,
                   readableOn(desktop.color(group, QPalette::Text), color, kTextContrast));
    setPalette(p);
}

void RichTextBox::setRightMargin(int twips) {
    rightMargin_ = qMax(0, twips);
    // A margin of 0 wraps at the widget's width; otherwise the twips are turned into a fixed pixel
    // width.
    if (rightMargin_ == 0) {
        setLineWrapMode(QTextEdit::WidgetWidth);
    } else {
        setLineWrapMode(QTextEdit::FixedPixelWidth);
        // A margin smaller than one pixel would give width 0; it becomes 1.
        setLineWrapColumnOrWidth(qMax(1, rightMargin_ / kTwipsPerPixel));
    }
}

// ---- lines -----------------------------------------------------------------

namespace {

int linesOf(const QTextDocument* doc, const QTextBlock& b) {
    // Asking for the bounding rect makes the layout lay the block out, so the line count below is
    // current.
    doc->documentLayout()->blockBoundingRect(b); // lays the block out
    const QTextLayout* layout = b.layout();
    // An empty or not yet laid-out block still counts as one line.
    return layout && layout->lineCount() > 0 ? layout->lineCount() : 1;
}

} // namespace

void RichTextBox::checkLineCache() const {
    const QTextDocument* doc = document();
    // A new document, wrap width or default font lays every block out anew.
    if (doc != linesDocument_ || doc->textWidth() != linesWidth_ ||
        doc->defaultFont() != linesFont_) {
        QObject::disconnect(linesConnection_);
        firstLines_.clear();
        linesDocument_ = document();
        linesWidth_ = doc->textWidth();
        linesFont_ = doc->defaultFont();
        // The blocks before the one an edit starts in keep their lines.
        linesConnection_ =
            connect(doc, &QTextDocument::contentsChange, this, [this](int position, int, int) {
                const QTextBlock b = document()->findBlock(position);
                // Keeps entries up to and including the edited block: its first line depends only
                // on blocks before it, so it still holds.
                const size_t keep = size_t(b.isValid() ? b.blockNumber() : 0) + 1;
                if (firstLines_.size() > keep) firstLines_.resize(keep);
            });
    }
    if (firstLines_.empty()) firstLines_.push_back(0);
}

int RichTextBox::firstLineOf(int block) const {
    checkLineCache();
    const QTextDocument* doc = document();
    if (size_t(block) >= firstLines_.size()) {
        // Grows the cache from the last known block, e.g. [0, 3] with block 1 two lines and block
        // 2 one line becomes [0, 3, 5, 6].
        QTextBlock b = doc->findBlockByNumber(int(firstLines_.size()) - 1);
        while (b.isValid() && size_t(block) >= firstLines_.size()) {
            firstLines_.push_back(firstLines_.back() + linesOf(doc, b));
            b = b.next();
        }
    }
    // A block number past the end gives the last entry that could be made.
    return firstLines_[size_t(qMin<qsizetype>(block, qsizetype(firstLines_.size()) - 1))];
}

int RichTextBox::lineCount() const {
    const QTextDocument* doc = document();
    const QTextBlock last = doc->lastBlock();
    // The last block's first line plus its own lines.
    return firstLineOf(last.blockNumber()) + linesOf(doc, last);
}

int RichTextBox::GetLineFromChar(int offset) const {
    const int pos = positionOf(qBound(0, offset, textLength()), false);
    const QTextBlock target = document()->findBlock(pos);
    int line = firstLineOf(target.blockNumber());
    // The target block is laid out before its layout is read.
    linesOf(document(), target);
    const QTextLayout* layout = target.layout();
    if (layout && layout->lineCount() > 0) {
        const QTextLine l = layout->lineForTextPosition(pos - target.position());
        if (l.isValid()) line += l.lineNumber();
    }
    return line;
}

int RichTextBox::lineIndex(int line) const {
    if (line < 0) return -1;
    const QTextDocument* doc = document();
    checkLineCache();
    // The last block known to start at or before the line, then onwards.
    const auto after = std::upper_bound(firstLines_.begin(), firstLines_.end(), line);
    // firstLines_[0] is 0 and line is at least 0, so number is never below 0.
    int number = int(after - firstLines_.begin()) - 1;
    for (QTextBlock b = doc->findBlockByNumber(number); b.isValid(); b = b.next()) {
        // firstLineOf grows the cache as the walk passes beyond it.
        const int first = firstLineOf(b.blockNumber());
        const int n = linesOf(doc, b);
        if (line < first + n) {
            const QTextLayout* layout = b.layout();
            int start = 0;
            if (layout && layout->lineCount() > 0) start = layout->lineAt(line - first).textStart();
            return offsetOf(b.position() + start);
        }
    }
    // The line lies past the last one.
    return -1;
}

// ---- files -----------------------------------------------------------------

bool RichTextBox::LoadFile(const QString& path, const std::function<void(int)>& progress) {
    // Reset up front, so a failed load does not report pictures from an earlier one.
    picturesReplaced_ = false;
    const FileBytes file = readFileBytes(path, documentOpenLimit(DocumentKind::RichText));
    if (!file.ok) {
        lastError_ = file.error;
        return false;
    }
    try {
        return setTextRTF(file.bytes, progress);
    } catch (const std::bad_alloc&) {
        // The read had its own document: the box keeps the one it had.
        lastError_ = notEnoughMemoryMessage();
        return false;
    }
}

bool RichTextBox::SaveFile(const QString& path) {
    QString error;
    if (!saveFileBytes(path, TextRTF(), &error)) {
        lastError_ = error;
        return false;
    }
    lastError_.clear();
    return true;
}

// ---- clipboard and keyboard ------------------------------------------------

bool RichTextBox::canInsertFromMimeData(const QMimeData* source) const {
    // Accepts pictures, raw bytes, plain text and any of the RTF types that pastes are read from.
    return source->hasImage() || source->hasFormat(kRawBytesMimeType) || source->hasText() ||
           std::any_of(pastedRtfMimeTypes().begin(), pastedRtfMimeTypes().end(),
                       [&](const QString& m) { return source->hasFormat(m); });
}

void RichTextBox::insertFromMimeData(const QMimeData* source) {
    QTextCursor c = textCursor();
    QString refusal;
    if (insertPastedData(c, *source, insertionFormat(), &refusal))
        setTextCursor(c);
    else if (!refusal.isEmpty())
        msgBox(refusal, vbExclamation);
}

QMimeData* RichTextBox::createMimeDataFromSelection() const {
    auto* data = new QMimeData;
    const QByteArray bytes = SelText();
    QString unicode;
    unicode.reserve(bytes.size());
    // Byte by byte, so a break goes out as CR LF and a picture as a blank.
    for (const char b : bytes)
        unicode += cp1252ToUnicode(static_cast<unsigned char>(b));
    data->setText(unicode);
    // The raw bytes let a paste back into such a box keep every byte.
    data->setData(kRawBytesMimeType, bytes);
    const QByteArray rtf = SelRTF();
    data->setData(QStringLiteral("text/rtf"), rtf);
    data->setData(QStringLiteral("application/rtf"), rtf);
    // A picture copied alone also goes as a bitmap, for programs that paste pictures.
    const Selection s = selection();
    // One selected position holding a picture: the cursor at s.to reports the format of the
    // character before it, the selected one.
    if (s.to - s.from == 1) {
        QTextCursor c(document());
        c.setPosition(s.to);
        const QTextCharFormat f = c.charFormat();
        if (f.isImageFormat()) {
            const QImage image = pictureImage(*document(), f.toImageFormat().name());
            if (!image.isNull()) data->setImageData(image);
        }
    }
    return data;
}

void RichTextBox::keyPressEvent(QKeyEvent* event) {
    // Shift+Enter would insert a line separator, which a document of bytes
    // has no room for: every break is a paragraph (CR LF).
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !isReadOnly()) {
        textCursor().insertBlock();
        ensureCursorVisible();
        return;
    }
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && std::all_of(typed.begin(), typed.end(), [](QChar c) {
        // The object replacement character is left out, so typing never inserts a picture.
        return c.isPrint() && c != QChar::ObjectReplacementCharacter;
    });
    const Qt::KeyboardModifiers mods =
        event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    // Ctrl and Meta chords are left to Qt; only typing with other modifiers is mapped.
    if (printable && !mods && !isReadOnly()) {
        const QString mapped = unicodeToDisplay(typed);
        // Text that maps to itself goes to Qt's own handling.
        if (mapped != typed) {
            QTextCursor c = textCursor();
            c.insertText(mapped);
            setTextCursor(c);
            ensureCursorVisible();
            return;
        }
    }
    QTextEdit::keyPressEvent(event);
}

// A cursor at position reports the format of the character before it.
QTextCharFormat textLooksAt(QTextDocument* document, int position) {
    QTextCursor at(document);
    at.setPosition(position);
    QTextCharFormat f = at.charFormat();
    // Dropping the picture's properties turns the format into a plain text one, so text inserted
    // with it does not become a picture.
    if (f.isImageFormat()) {
        f.clearProperty(QTextFormat::ImageName);
        f.clearProperty(QTextFormat::ImageWidth);
        f.clearProperty(QTextFormat::ImageHeight);
        f.clearProperty(QTextFormat::ObjectType);
    }
    return f;
}

} // namespace vorn::platform
