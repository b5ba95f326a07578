#include "platform/reader_text.h"

#include "core/text/calculator_characters.h"

#include <QAccessible>
#include <QWidget>

#include <memory>

namespace vorn::platform {

namespace {

constexpr char kReaderText[] = "vornReaderText";

// Set while the factory asks Qt for its own interface of a box.
bool gAskingQt = false;

// The update handler installed before ours, if any.
QAccessible::UpdateHandler gPassOn = nullptr;

bool isReaderBox(const QObject* object) {
    return object && object->property(kReaderText).toBool();
}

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
        return t == QAccessible::Value ? readerText(qt()->text(t)) : qt()->text(t);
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
        if (type == QAccessible::TextInterface)
            return qtText() ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
        return qt() ? qt()->interface_cast(type) : nullptr;
    }

    // Text: the characters mapped, everything else Qt's.
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (qtText()) qtText()->selection(index, start, end);
    }
    int selectionCount() const override { return qtText() ? qtText()->selectionCount() : 0; }
    void addSelection(int start, int end) override {
        if (qtText()) qtText()->addSelection(start, end);
    }
    void removeSelection(int index) override {
        if (qtText()) qtText()->removeSelection(index);
    }
    void setSelection(int index, int start, int end) override {
        if (qtText()) qtText()->setSelection(index, start, end);
    }
    int cursorPosition() const override { return qtText() ? qtText()->cursorPosition() : 0; }
    void setCursorPosition(int position) override {
        if (qtText()) qtText()->setCursorPosition(position);
    }
    QString text(int start, int end) const override {
        return qtText() ? readerText(qtText()->text(start, end)) : QString();
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                             int* end) const override {
        *start = *end = -1;
        return qtText() ? readerText(qtText()->textBeforeOffset(offset, boundary, start, end))
                        : QString();
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                            int* end) const override {
        *start = *end = -1;
        return qtText() ? readerText(qtText()->textAfterOffset(offset, boundary, start, end))
                        : QString();
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                         int* end) const override {
        *start = *end = -1;
        return qtText() ? readerText(qtText()->textAtOffset(offset, boundary, start, end))
                        : QString();
    }
    int characterCount() const override { return qtText() ? qtText()->characterCount() : 0; }
    QRect characterRect(int offset) const override {
        return qtText() ? qtText()->characterRect(offset) : QRect();
    }
    int offsetAtPoint(const QPoint& point) const override {
        return qtText() ? qtText()->offsetAtPoint(point) : -1;
    }
    void scrollToSubstring(int start, int end) override {
        if (qtText()) qtText()->scrollToSubstring(start, end);
    }
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = -1;
        return qtText() ? qtText()->attributes(offset, start, end) : QString();
    }

protected:
    // Qt's interface goes with the wrapper: the widget's id names only this.
    ~ReaderTextInterface() override { QAccessible::deleteAccessibleInterface(qtId_); }

private:
    // Looked up each time: Qt's cache owns it and may have let it go first
    // (at the program's end it empties itself in any order).
    QAccessibleInterface* qt() const { return QAccessible::accessibleInterface(qtId_); }
    QAccessibleTextInterface* qtText() const { return qt() ? qt()->textInterface() : nullptr; }

    QAccessible::Id qtId_;
};

QAccessibleInterface* readerTextFactory(const QString&, QObject* object) {
    if (gAskingQt || !isReaderBox(object)) return nullptr;
    gAskingQt = true;
    QAccessibleInterface* qt = QAccessible::queryAccessibleInterface(object);
    gAskingQt = false;
    if (!qt || dynamic_cast<ReaderTextInterface*>(qt)) return nullptr;
    return new ReaderTextInterface(qt);
}

void passOnForReaders(QAccessibleEvent* event) {
    const std::unique_ptr<QAccessibleEvent> mapped = readerEvent(*event);
    QAccessibleEvent* out = mapped ? mapped.get() : event;
    if (gPassOn) {
        gPassOn(out);
        return;
    }
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(out);
    QAccessible::installUpdateHandler(&passOnForReaders);
}

} // namespace

std::unique_ptr<QAccessibleEvent> readerEvent(const QAccessibleEvent& event) {
    QObject* box = event.object();
    if (!isReaderBox(box)) return nullptr;
    switch (event.type()) {
    case QAccessible::TextInserted: {
        const auto& e = static_cast<const QAccessibleTextInsertEvent&>(event);
        auto out = std::make_unique<QAccessibleTextInsertEvent>(box, e.changePosition(),
                                                                readerText(e.textInserted()));
        out->setCursorPosition(e.cursorPosition());
        return out;
    }
    case QAccessible::TextRemoved: {
        const auto& e = static_cast<const QAccessibleTextRemoveEvent&>(event);
        auto out = std::make_unique<QAccessibleTextRemoveEvent>(box, e.changePosition(),
                                                                readerText(e.textRemoved()));
        out->setCursorPosition(e.cursorPosition());
        return out;
    }
    case QAccessible::TextUpdated: {
        const auto& e = static_cast<const QAccessibleTextUpdateEvent&>(event);
        auto out = std::make_unique<QAccessibleTextUpdateEvent>(
            box, e.changePosition(), readerText(e.textRemoved()), readerText(e.textInserted()));
        out->setCursorPosition(e.cursorPosition());
        return out;
    }
    default:
        return nullptr;
    }
}

void readCalculatorCharactersAloud(QWidget& box) {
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
    if (before && !dynamic_cast<ReaderTextInterface*>(before))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(before));
}

} // namespace vorn::platform
