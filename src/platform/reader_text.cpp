/*
 * Lets a screen reader read the pictures in text boxes as their readings. A marked box gets,
 * through a factory, a wrapper around Qt's own accessible interface that forwards everything. It
 * maps text through readerText and shifts offsets by the pictures' reading lengths; Readings works
 * these out from the document's character formats, and the wrapper caches them per document
 * revision. An update handler rewrites the box's text, caret and selection events the same way
 * before passing them on. readCalculatorCharactersAloud installs both once and marks each box.
 */
#include "platform/reader_text.h"

#include "core/text/calculator_characters.h"

#include <QAccessible>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <vector>

namespace vorn::platform {

namespace {

// The name of the dynamic property that readCalculatorCharactersAloud sets on a box and
// isReaderBox tests.
constexpr char kReaderText[] = "vornReaderText";

// Set while the factory asks Qt for its own interface of a box.
bool gAskingQt = false;

// The update handler installed before ours, if any.
QAccessible::UpdateHandler gPassOn = nullptr;

bool isReaderBox(const QObject* object) {
    return object && object->property(kReaderText).toBool();
}

QTextDocument* documentOf(QObject* box) {
    if (auto* edit = qobject_cast<QTextEdit*>(box)) return edit->document();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) return plain->document();
    return nullptr;
}

// Where the pictures that stand for text lie: Qt's offsets (the box's
// positions) against a reader's, in which each such picture is its reading.
class Readings {
public:
    struct Picture {
        int at;       // the box's position
        int readerAt; // a reader's offset
        QString text;
    };

    explicit Readings(const QTextDocument* document) {
        // A document never given kPictureReadingsSet has no pictures here, so every offset passes
        // unchanged.
        if (!document || !document->property(kPictureReadingsSet).isValid()) return;
        int grown = 0;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                const QVariant reading = f.charFormat().property(kPictureReadingProperty);
                if (!reading.isValid()) continue;
                // Each character of a fragment with a reading is a picture of its own; grown is
                // how far reader offsets have run ahead of box positions. Readings of 3 and 2
                // characters at positions 2 and 5 give reader offsets 2 and 7, and grown ends at
                // 3.
                for (int i = 0; i < f.length(); ++i) {
                    const int at = f.position() + i;
                    // Pushed in document order, so neither at nor readerAt ever falls, which
                    // lastBefore's binary search needs.
                    pictures_.push_back({at, at + grown, reading.toString()});
                    grown += int(pictures_.back().text.size()) - 1;
                }
            }
    }

    bool none() const { return pictures_.empty(); }

    // A position of the box as a reader's offset; a picture's end is the
    // end of its reading.
    int toReader(int at) const {
        // Only pictures strictly before count: a picture's own position is the start of its
        // reading. With a 3-character reading at box 2 (reader 2), position 2 stays 2, 3 becomes 5
        // and 4 becomes 6.
        const Picture* p = lastBefore([at](const Picture& q) { return q.at < at; });
        return p ? p->readerAt + int(p->text.size()) + (at - p->at - 1) : at;
    }
    // A reader's offset as the box's position: within a reading, the
    // picture's start (`end` false) or its end (`end` true).
    int toBox(int offset, bool end) const {
        // Same picture: reader offsets 2 to 4 lie in its reading and 5 is box 3. Inside it, offset
        // 3 gives box 2 as a start and box 3 as an end, so a range that touches part of a reading
        // takes the whole picture.
        const Picture* p = lastBefore([offset](const Picture& q) { return q.readerAt <= offset; });
        if (!p) return offset;
        const int after = p->readerAt + int(p->text.size());
        if (offset >= after) return p->at + 1 + (offset - after);
        return end && offset > p->readerAt ? p->at + 1 : p->at;
    }
    // Qt's text from the box's position `from`, readerText'ed, with each
    // picture's reading in place of its object character.
    QString read(int from, const QString& qt) const {
        QString out = readerText(qt);
        const int to = from + int(qt.size());
        // Runs from the last picture back, so each replacement lengthens only text after the
        // indices still to come. Each position is checked against [from, to), and only an object
        // character is replaced.
        for (auto p = pictures_.rbegin(); p != pictures_.rend(); ++p)
            if (p->at >= from && p->at < to &&
                out[p->at - from] == QChar::ObjectReplacementCharacter)
                out.replace(p->at - from, 1, p->text);
        return out;
    }

private:
    template <class Pred> const Picture* lastBefore(Pred before) const {
        // partition_point finds the first picture the predicate rejects in logarithmic time; the
        // one before it is the last that passes, or there is none.
        auto it = std::partition_point(pictures_.begin(), pictures_.end(), before);
        return it == pictures_.begin() ? nullptr : &*(it - 1);
    }

    std::vector<Picture> pictures_;
};

class ReaderTextInterface : public QAccessibleInterface, public QAccessibleTextInterface {
public:
    explicit ReaderTextInterface(QAccessibleInterface* qt) : qtId_(QAccessible::uniqueId(qt)) {}

    bool isValid() const override { return qt() && qt()->isValid(); }
    QObject* object() const override { return qt() ? qt()->object() : nullptr; }
    QWindow* window() const override { return qt() ? qt()->window() : nullptr; }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        return qt() ? qt()->relations(match)
                    : QList<QPair<QAccessibleInterface*, QAccessible::Relation>>();
    }
    QAccessibleInterface* focusChild() const override {
        return qt() ? qt()->focusChild() : nullptr;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        return qt() ? qt()->childAt(x, y) : nullptr;
    }
    QAccessibleInterface* parent() const override { return qt() ? qt()->parent() : nullptr; }
    QAccessibleInterface* child(int index) const override {
        return qt() ? qt()->child(index) : nullptr;
    }
    int childCount() const override { return qt() ? qt()->childCount() : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return qt() ? qt()->indexOfChild(child) : -1;
    }
    QString text(QAccessible::Text t) const override {
        if (!qt()) return QString();
        // The value of an edit box is its whole text.
        return t == QAccessible::Value ? readings().read(0, qt()->text(t)) : qt()->text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override {
        if (qt()) qt()->setText(t, text);
    }
    QRect rect() const override { return qt() ? qt()->rect() : QRect(); }
    QAccessible::Role role() const override {
        return qt() ? qt()->role() : QAccessible::EditableText;
    }
    QAccessible::State state() const override {
        if (qt()) return qt()->state();
        QAccessible::State s;
        s.invalid = true;
        return s;
    }
    QColor foregroundColor() const override { return qt() ? qt()->foregroundColor() : QColor(); }
    QColor backgroundColor() const override { return qt() ? qt()->backgroundColor() : QColor(); }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // A text interface is offered only where Qt's interface has one to map.
        if (type == QAccessible::TextInterface)
            return qtText() ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
        return qt() ? qt()->interface_cast(type) : nullptr;
    }

    // Text: the characters mapped, everything else Qt's; offsets go through
    // the readings of pictures, where the box has any.
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (!qtText()) return;
        qtText()->selection(index, start, end);
        const Readings& r = readings();
        *start = r.toReader(*start);
        *end = r.toReader(*end);
    }
    int selectionCount() const override { return qtText() ? qtText()->selectionCount() : 0; }
    void addSelection(int start, int end) override {
        const Readings& r = readings();
        if (qtText()) qtText()->addSelection(r.toBox(start, false), r.toBox(end, true));
    }
    void removeSelection(int index) override {
        if (qtText()) qtText()->removeSelection(index);
    }
    void setSelection(int index, int start, int end) override {
        const Readings& r = readings();
        if (qtText()) qtText()->setSelection(index, r.toBox(start, false), r.toBox(end, true));
    }
    int cursorPosition() const override {
        return qtText() ? readings().toReader(qtText()->cursorPosition()) : 0;
    }
    void setCursorPosition(int position) override {
        if (qtText()) qtText()->setCursorPosition(readings().toBox(position, false));
    }
    QString text(int start, int end) const override {
        if (!qtText()) return QString();
        const Readings& r = readings();
        // Without pictures, positions agree and only the characters are mapped.
        if (r.none()) return readerText(qtText()->text(start, end));
        // Reads from the start of the picture that holds start to the end of the one that holds
        // end, then cuts the asked span out of that expanded text. With the reading above, text(3,
        // 4) reads box 2 to 3, expands it to 3 characters starting at reader offset 2, and takes
        // the second.
        const int from = r.toBox(start, false);
        const QString read = r.read(from, qtText()->text(from, r.toBox(end, true)));
        return read.mid(start - r.toReader(from), qMax(0, end - start));
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                             int* end) const override {
        return around(offset, boundary, start, end, -1);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                            int* end) const override {
        return around(offset, boundary, start, end, 1);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                         int* end) const override {
        return around(offset, boundary, start, end, 0);
    }
    int characterCount() const override {
        // The count is a position past the end, so every picture's extra length is added.
        return qtText() ? readings().toReader(qtText()->characterCount()) : 0;
    }
    QRect characterRect(int offset) const override {
        // An offset inside a reading gets the rectangle of the whole picture.
        return qtText() ? qtText()->characterRect(readings().toBox(offset, false)) : QRect();
    }
    int offsetAtPoint(const QPoint& point) const override {
        if (!qtText()) return -1;
        const int at = qtText()->offsetAtPoint(point);
        // A negative answer (no character there) passes unmapped.
        return at < 0 ? at : readings().toReader(at);
    }
    void scrollToSubstring(int start, int end) override {
        const Readings& r = readings();
        if (qtText()) qtText()->scrollToSubstring(r.toBox(start, false), r.toBox(end, true));
    }
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = -1;
        if (!qtText()) return QString();
        const Readings& r = readings();
        // Start and end come back in box positions and are mapped only where Qt set them.
        const QString a = qtText()->attributes(r.toBox(offset, false), start, end);
        if (*start >= 0) *start = r.toReader(*start);
        if (*end >= 0) *end = r.toReader(*end);
        return a;
    }

    // The readings of the box's pictures, worked out again only when its
    // text has changed.
    const Readings& readings() const {
        QTextDocument* document = documentOf(object());
        // The document, its revision and its kPictureReadingsSet value together key the cache. A
        // new value of that property rebuilds the readings even where the revision stays the same,
        // and a box given another document starts afresh.
        const int revision = document ? document->revision() : -1;
        const int set = document ? document->property(kPictureReadingsSet).toInt() : 0;
        if (!readings_ || document != readDocument_ || revision != readRevision_ ||
            set != readSet_) {
            readings_ = std::make_unique<Readings>(document);
            readDocument_ = document;
            readRevision_ = revision;
            readSet_ = set;
        }
        return *readings_;
    }

protected:
    // Qt's interface goes with the wrapper: the widget's id names only this.
    ~ReaderTextInterface() override { QAccessible::deleteAccessibleInterface(qtId_); }

private:
    // Looked up each time: Qt's cache owns it and may have let it go first
    // (at the program's end it empties itself in any order).
    QAccessibleInterface* qt() const { return QAccessible::accessibleInterface(qtId_); }
    QAccessibleTextInterface* qtText() const { return qt() ? qt()->textInterface() : nullptr; }

    // Qt's text at, before or after an offset (`step` 0, -1, 1), mapped.
    QString around(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end,
                   int step) const {
        *start = *end = -1;
        if (!qtText()) return QString();
        const Readings& r = readings();
        // Qt writes its boundaries into start and end in box positions; they are mapped
        // afterwards.
        auto qtAround = [&](int at) {
            if (step < 0) return qtText()->textBeforeOffset(at, boundary, start, end);
            if (step > 0) return qtText()->textAfterOffset(at, boundary, start, end);
            return qtText()->textAtOffset(at, boundary, start, end);
        };
        if (r.none()) return readerText(qtAround(offset));
        if (boundary == QAccessible::CharBoundary) {
            // A reading's characters are characters of their own.
            const int at = offset + step;
            // Checked against the reader's count; stepping off either end gives an empty string
            // with start and end left at -1.
            if (at < 0 || at >= characterCount()) return QString();
            *start = at;
            *end = at + 1;
            return text(at, at + 1);
        }
        // Qt's returned text is dropped: the span it names is read again through text(), so
        // pictures in it come out as readings.
        qtAround(r.toBox(offset, false));
        if (*start < 0 || *end < 0) return QString();
        *start = r.toReader(*start);
        *end = r.toReader(*end);
        return text(*start, *end);
    }

    QAccessible::Id qtId_;
    // Mutable because readings() is const yet fills the cache.
    mutable std::unique_ptr<Readings> readings_;
    mutable QTextDocument* readDocument_ = nullptr;
    mutable int readRevision_ = -1;
    mutable int readSet_ = 0;
};

QAccessibleInterface* readerTextFactory(const QString&, QObject* object) {
    // gAskingQt is set around the query below, which runs the factories again for this object;
    // returning nothing then lets Qt make its own interface instead of recursing.
    if (gAskingQt || !isReaderBox(object)) return nullptr;
    gAskingQt = true;
    QAccessibleInterface* qt = QAccessible::queryAccessibleInterface(object);
    gAskingQt = false;
    // A wrapper is never wrapped again.
    if (!qt || dynamic_cast<ReaderTextInterface*>(qt)) return nullptr;
    return new ReaderTextInterface(qt);
}

void passOnForReaders(QAccessibleEvent* event) {
    // mapped owns the rewritten event until this returns; where nothing needs rewriting, the
    // original goes on.
    const std::unique_ptr<QAccessibleEvent> mapped = readerEvent(*event);
    QAccessibleEvent* out = mapped ? mapped.get() : event;
    if (gPassOn) {
        gPassOn(out);
        return;
    }
    // With no earlier handler, ours is taken out so that updateAccessibility does Qt's own
    // delivery instead of calling back here, then put back.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(out);
    QAccessible::installUpdateHandler(&passOnForReaders);
}

} // namespace

std::unique_ptr<QAccessibleEvent> readerEvent(const QAccessibleEvent& event) {
    QObject* box = event.object();
    if (!isReaderBox(box)) return nullptr;
    // Empty readings for a box without pictures: positions pass unchanged while text still goes
    // through readerText.
    static const Readings kNone(nullptr);
    // Only a box whose pictures have readings asks for its interface (none is
    // made for a box on its way out).
    const QTextDocument* document = documentOf(box);
    const auto* iface =
        document && document->property(kPictureReadingsSet).isValid()
            ? dynamic_cast<ReaderTextInterface*>(QAccessible::queryAccessibleInterface(box))
            : nullptr;
    const Readings& r = iface ? iface->readings() : kNone;
    switch (event.type()) {
    case QAccessible::TextInserted: {
        const auto& e = static_cast<const QAccessibleTextInsertEvent&>(event);
        auto out = std::make_unique<QAccessibleTextInsertEvent>(
            box, r.toReader(e.changePosition()), r.read(e.changePosition(), e.textInserted()));
        out->setCursorPosition(r.toReader(e.cursorPosition()));
        return out;
    }
    case QAccessible::TextRemoved: {
        const auto& e = static_cast<const QAccessibleTextRemoveEvent&>(event);
        auto out = std::make_unique<QAccessibleTextRemoveEvent>(box, r.toReader(e.changePosition()),
                                                                readerText(e.textRemoved()));
        out->setCursorPosition(r.toReader(e.cursorPosition()));
        return out;
    }
    case QAccessible::TextUpdated: {
        const auto& e = static_cast<const QAccessibleTextUpdateEvent&>(event);
        auto out = std::make_unique<QAccessibleTextUpdateEvent>(
            box, r.toReader(e.changePosition()), readerText(e.textRemoved()),
            r.read(e.changePosition(), e.textInserted()));
        out->setCursorPosition(r.toReader(e.cursorPosition()));
        return out;
    }
    // Places alone: they move only where pictures read as text.
    case QAccessible::TextCaretMoved: {
        // Returning nothing passes Qt's event on unchanged.
        if (r.none()) return nullptr;
        const auto& e = static_cast<const QAccessibleTextCursorEvent&>(event);
        return std::make_unique<QAccessibleTextCursorEvent>(box, r.toReader(e.cursorPosition()));
    }
    case QAccessible::TextSelectionChanged: {
        if (r.none()) return nullptr;
        const auto& e = static_cast<const QAccessibleTextSelectionEvent&>(event);
        auto out = std::make_unique<QAccessibleTextSelectionEvent>(
            box, r.toReader(e.selectionStart()), r.toReader(e.selectionEnd()));
        out->setCursorPosition(r.toReader(e.cursorPosition()));
        return out;
    }
    default:
        return nullptr;
    }
}

void readCalculatorCharactersAloud(QWidget& box) {
    // A function-local static runs this once for the whole program, whichever box comes first; the
    // handler installed before is kept in gPassOn.
    static const bool installed = [] {
        QAccessible::installFactory(&readerTextFactory);
        gPassOn = QAccessible::installUpdateHandler(&passOnForReaders);
        return true;
    }();
    (void)installed;
    box.setProperty(kReaderText, true);
    // An interface made before (an event while the box was built) gives
    // way, so that clients get the wrapper from now on.
    QAccessibleInterface* before = QAccessible::queryAccessibleInterface(&box);
    // Deleting Qt's cached interface makes the next query go through the factory, which wraps it.
    if (before && !dynamic_cast<ReaderTextInterface*>(before))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(before));
}

} // namespace vorn::platform
