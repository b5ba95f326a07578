#pragma once
// The rich-text box: a QTextEdit with the properties of the rich-text edit
// control that the windows use, on our own RTF reader and writer.
//
// Text is bytes (Windows-1252), stored one character per byte (byte_text.h).
// Offsets (SelStart, SelLength, line starts) count CR LF as two characters,
// as Text does, and an embedded picture as one character, which Text reads as
// a blank.
//
// Selection attributes are std::optional: empty when the selected characters
// differ in that attribute (the control's "no single value"). Line breaks
// inside a selection carry no attributes of their own; a selection of line
// breaks only, or no selection, reports the attributes at the caret, which
// typing would use.

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QPointer>
#include <QString>
#include <QTextCharFormat>
#include <QTextEdit>

#include <functional>
#include <optional>
#include <vector>

class QTextDocument;

namespace vorn::platform {

class RichTextBox : public QTextEdit {
    Q_OBJECT
public:
    explicit RichTextBox(QWidget* parent = nullptr);

    // The whole text, CR LF between lines. Setting it replaces everything with
    // unformatted text (the box's font) and empties the undo history.
    QByteArray Text() const;
    void setText(const QByteArray& bytes);
    int textLength() const; // Len(Text), without building it

    // The whole document as RTF. Setting it keeps the old content and returns
    // false, with the reason in lastError(), when the RTF cannot be read.
    QByteArray TextRTF() const;
    bool setTextRTF(const QByteArray& rtf);
    bool setTextRTF(const QByteArray& rtf, const std::function<void(int percent)>& progress);

    // The selection as RTF; setting it replaces the selection (false and
    // nothing changed when the RTF cannot be read).
    QByteArray SelRTF() const;
    bool setSelRTF(const QByteArray& rtf);

    // The selected text. Setting it replaces the selection, the caret ending
    // after the new text; a text that begins with "{\rtf" is read as rich
    // text. Plain text takes the attributes of the first replaced character
    // (of the caret when nothing is selected).
    QByteArray SelText() const;
    bool setSelText(const QByteArray& bytes);

    // Selection in offsets of Text. Setting SelStart collapses the selection
    // there; setting SelLength selects from SelStart. Values are clipped to
    // the text. An offset between the CR and the LF of a line break selects
    // the whole break.
    int SelStart() const;
    void setSelStart(int offset);
    int SelLength() const;
    void setSelLength(int length);

    // Attributes of the selection (see above). SelFontName is the face name as
    // stored, never the installed font Qt substitutes for a missing one.
    std::optional<QString> SelFontName() const;
    void setSelFontName(const QString& face);
    std::optional<double> SelFontSize() const; // points
    void setSelFontSize(double points);
    std::optional<bool> SelBold() const;
    void setSelBold(bool on);
    std::optional<bool> SelItalic() const;
    void setSelItalic(bool on);
    std::optional<bool> SelUnderline() const;
    void setSelUnderline(bool on);
    std::optional<bool> SelStrikeThru() const;
    void setSelStrikeThru(bool on);
    // Automatic text reads as the box's text colour.
    std::optional<QColor> SelColor() const;
    void setSelColor(const QColor& color);

    // Background of the box (not part of the document).
    QColor BackColor() const;
    void setBackColor(const QColor& color);

    // Right margin in twips: 0 wraps lines at the box's width, any other value
    // makes every line that wide (a large value turns wrapping off in effect).
    int RightMargin() const { return rightMargin_; }
    void setRightMargin(int twips);

    // Lines as laid out (a line broken by word wrap is a line of its own).
    int lineCount() const;
    int GetLineFromChar(int offset) const; // 0-based line holding the offset
    int lineIndex(int line) const;         // offset of the line's first character, -1 past the end

    // RTF files, written through the safe save (core/base/save_file.h). Both
    // return success; a failed load keeps the content, a failed save leaves
    // any old file untouched. Only a regular file of at most
    // kMaxRichTextDocumentBytes loads.
    // progress (when given) follows the reading of the file's RTF in percent.
    bool LoadFile(const QString& path, const std::function<void(int percent)>& progress = {});
    bool SaveFile(const QString& path);

    // Keeps `gap` layout pixels of paper between an underline and an
    // inverse line or a picture right below it
    // (core/preview/preview_document.h), in every document the box reads
    // and through every edit, which takes it into its undo step; the RTF
    // stays as it was.
    void keepUnderlinesClear(qreal gap = 1);

    QString lastError() const { return lastError_; }
    // Whether the last document read had pictures past the picture budget,
    // now shown as placeholders.
    bool picturesReplaced() const { return picturesReplaced_; }

    // Offsets of Text <-> positions of the QTextDocument.
    int offsetOf(int position) const;
    int positionOf(int offset, bool endOfRange) const;

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Selection {
        int from = 0;
        int to = 0;
    };
    Selection selection() const;
    QTextCharFormat insertionFormat() const;
    void insertDocument(const QTextDocument& source);
    bool readInto(QTextDocument& scratch, const QByteArray& rtf,
                  const std::function<void(int)>& progress = {});
    void mergeSelectionFormat(const QTextCharFormat& change);
    template <typename T, typename Get> std::optional<T> common(Get get) const;

    // Line number of the first line of block k, for the first blocks of the
    // document (extended on demand, cut back from the block an edit touches),
    // so that finding a line does not walk the blocks from the start.
    int firstLineOf(int block) const;
    int knownLinesEnd() const;
    void checkLineCache() const;
    mutable std::vector<int> firstLines_;
    mutable QPointer<QTextDocument> linesDocument_;
    mutable QMetaObject::Connection linesConnection_;
    mutable qreal linesWidth_ = -1;
    mutable QFont linesFont_;

    // The paragraphs an edit touched, kept clear once it is over.
    void watchUnderlines();
    qreal underlineGap_ = 0; // none kept
    int editedFirstBlock_ = -1;
    int editedLastBlock_ = -1;
    QMetaObject::Connection underlineEdits_;
    QMetaObject::Connection underlineEditsOver_;

    int rightMargin_ = 0;
    QString lastError_;
    bool picturesReplaced_ = false;
};

// The looks a text put in at `position` takes from the character before it; a
// picture lends its place, not its picture.
QTextCharFormat textLooksAt(QTextDocument* document, int position);

} // namespace vorn::platform
