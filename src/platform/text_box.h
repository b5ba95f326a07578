#pragma once
// The plain multi-line edit box of the document windows and dialogs, shaped
// like the text box the windows are written against: its text, selection
// and selected text are document bytes (byte_text.h), and every offset
// counts bytes, so a CR LF line break counts as two.
//
// Never read the text through toPlainText(): it turns U+00A0 into a space
// and the byte characters' breaks into "\n". Use Text().
//
// Typed, pasted and dropped text from other programs becomes Windows-1252
// bytes (byte_text.h, unicodeToBytes); copy and drag put the selection on
// the clipboard as Unicode and as raw bytes, and paste prefers the raw bytes
// (clipboard.h).

#include <QKeySequence>
#include <QList>
#include <QPlainTextEdit>

namespace vorn::platform {

class TextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr, bool wordWrap = true);

    // The whole text as bytes. Setting it replaces the text, clears the undo
    // history, puts the caret at the start and emits textChanged(). A text
    // longer than kSetTextChunk bytes goes in by pieces with doEvents()
    // between them, the box read-only meanwhile, so the window repaints.
    static constexpr int kSetTextChunk = 256 * 1024;
    QByteArray Text() const;
    void setText(const QByteArray& bytes);
    // The same, giving up the bytes piece by piece as they go in, so that a
    // large text is not held whole beside the box's own copy.
    void setText(QByteArray&& bytes);
    // The whole text replaced as one edit that Undo takes back, the caret
    // then at the start. A large text goes out and in by pieces with the
    // event loop run between them, the box read-only meanwhile.
    void replaceText(const QByteArray& bytes);
    // The same bytes as Text(), read in one walk over the document's pieces
    // rather than a search for each line: faster on a text of many lines,
    // but the text is held as UTF-16 meanwhile, twice its bytes again. For a
    // reader that needs the whole text at once and soon.
    QByteArray textAtOnce() const;
    // Length of the text in bytes, without building it.
    int textLength() const;

    // Selection in bytes. Setting SelStart puts the caret there with nothing
    // selected (clamped to 0..textLength()); setting SelLength selects that
    // many bytes from SelStart (clamped to the end). An offset that falls
    // between the CR and the LF of a break is taken before the break for a
    // start and after it for an end.
    int SelStart() const;
    void setSelStart(int offset);
    int SelLength() const;
    void setSelLength(int length);
    // Selected bytes. Setting replaces the selection (or inserts at the caret)
    // as one undoable edit; the caret then stands after the new text with
    // nothing selected.
    QByteArray SelText() const;
    void setSelText(const QByteArray& bytes);

    // Read-only for the user, caret and selection still live (the text box's
    // Locked). Text set by the program is still taken.
    bool Locked() const { return isReadOnly(); }
    void setLocked(bool locked);

    bool wordWrap() const;
    void setWordWrap(bool on);

    QColor foreColor() const;
    void setForeColor(const QColor& color);
    QColor backColor() const;
    void setBackColor(const QColor& color);

    // Byte offset of a document position and back (O(log n) each).
    int offsetOfPosition(int position) const;
    int positionOfOffset(int offset, bool roundUp = false) const;

    // The box's own lines, as drawn: in a wrapping box a paragraph that wraps
    // is several lines. lineFromChar gives the 0-based line that holds a byte
    // offset; lineIndex the byte offset of a line's first character (-1 when
    // there is no such line). Lines above the ones laid out so far count as
    // Qt last measured them.
    int lineFromChar(int offset) const;
    int lineIndex(int line) const;

signals:
    // The text box's key and mouse events, as the windows' handlers take
    // them. textChanged() and cursorPositionChanged() are the change and
    // caret events.
    void keyDown(int key, Qt::KeyboardModifiers modifiers);
    void keyUp(int key, Qt::KeyboardModifiers modifiers);
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    // A left-button click, after the caret has moved to it.
    void clicked();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    template <class Fill> void fillByPieces(Fill fill);

    bool leftPressed_ = false;
};

} // namespace vorn::platform
