// Both document boxes give a screen reader the calculator's characters as
// the characters they are drawn as, one for one, offsets unchanged.

#include "core/base/byte_text.h"
#include "core/preview/preview_document.h"
#include "core/text/calculator_characters.h"
#include "platform/reader_text.h"
#include "platform/rich_text_box.h"
#include "platform/text_box.h"

#include <QAccessible>
#include <QImage>
#include <QTextCursor>
#include <gtest/gtest.h>

#include <memory>

using vorn::platform::RichTextBox;
using vorn::platform::TextBox;

namespace {

template <class Box> class ReaderTextTest : public ::testing::Test {};
using Boxes = ::testing::Types<TextBox, RichTextBox>;
TYPED_TEST_SUITE(ReaderTextTest, Boxes);

QAccessibleTextInterface* textOf(QWidget& box) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&box);
    return iface ? iface->textInterface() : nullptr;
}

TYPED_TEST(ReaderTextTest, CalculatorCharactersReadAsTheCharactersDrawn) {
    TypeParam box;
    // pi, x bar, less or equal, right arrow, shade; a control byte, a
    // no-break space and a letter above 159 around them.
    box.setText(QByteArray("a\x87\x81\x89\x8D\x7F\x0B\xA0\xC8", 9));
    QAccessibleTextInterface* text = textOf(box);
    ASSERT_NE(text, nullptr);
    const QString expected = QStringLiteral("a\u03C0x\u2264\u2192\u2592\uF00B\u00A0\u00C8");
    EXPECT_EQ(text->characterCount(), 9);
    EXPECT_EQ(text->text(0, 9), expected);
    // The value is Qt's plain text, where a no-break space is a space.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&box)->text(QAccessible::Value),
              QString(expected).replace(QChar(0xA0), QChar(u' ')));

    int start = -1;
    int end = -1;
    EXPECT_EQ(text->textAtOffset(1, QAccessible::CharBoundary, &start, &end), u"\u03C0");
    EXPECT_EQ(std::pair(start, end), std::pair(1, 2));
    EXPECT_EQ(text->textAfterOffset(1, QAccessible::CharBoundary, &start, &end), u"x");
    EXPECT_EQ(std::pair(start, end), std::pair(2, 3));
    EXPECT_EQ(text->textBeforeOffset(4, QAccessible::CharBoundary, &start, &end), u"\u2264");
    EXPECT_EQ(std::pair(start, end), std::pair(3, 4));

    // What the box holds, shows and stores stays the stand-ins.
    EXPECT_EQ(box.document()->toRawText().left(3), QStringLiteral("a\uF087\uF081"));
    EXPECT_EQ(box.Text(), QByteArray("a\x87\x81\x89\x8D\x7F\x0B\xA0\xC8", 9));
}

TYPED_TEST(ReaderTextTest, CaretSelectionAndLengthStayTheBoxs) {
    TypeParam box;
    // Two lines: a CR LF break is one character to a reader, as Qt counts it.
    box.setText("\x87\x88\r\n\x8C\x8D");
    box.setSelStart(1);
    box.setSelLength(4); // from the second character to the end of "alpha"
    QAccessibleTextInterface* text = textOf(box);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->characterCount(), 5);
    EXPECT_EQ(text->cursorPosition(), 4);
    ASSERT_EQ(text->selectionCount(), 1);
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    EXPECT_EQ(std::pair(start, end), std::pair(1, 4));
    EXPECT_EQ(text->text(start, end), QStringLiteral("\u2202\n\u03B1"));

    // A reader setting the caret and the selection moves the box's.
    text->setCursorPosition(3);
    EXPECT_EQ(box.SelStart(), 4);
    text->setSelection(0, 0, 2);
    EXPECT_EQ(box.SelText(), "\x87\x88");

    EXPECT_EQ(text->textAtOffset(4, QAccessible::LineBoundary, &start, &end).trimmed(),
              QStringLiteral("\u03B1\u2192"));
}

TYPED_TEST(ReaderTextTest, EveryCodeReadsAsOneCharacter) {
    TypeParam box;
    QByteArray all;
    for (int code = 1; code <= 255; ++code)
        if (code != '\r' && code != '\n') all += char(code);
    box.setText(all);
    QAccessibleTextInterface* text = textOf(box);
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->characterCount(), all.size());
    const QString read = text->text(0, int(all.size()));
    ASSERT_EQ(read.size(), all.size());
    for (qsizetype i = 0; i < all.size(); ++i) {
        const auto code = static_cast<unsigned char>(all[i]);
        SCOPED_TRACE(int(code));
        QChar wanted = QChar(vorn::displayCharOf(code));
        if (code >= 127 && code <= 159) {
            const auto unicode = vorn::calculatorUnicode(code);
            wanted = unicode ? QChar(char16_t(*unicode)) : QChar(u'x');
        }
        EXPECT_EQ(read[i], wanted);
    }
}

TYPED_TEST(ReaderTextTest, TheInterfaceGoesWithTheBox) {
    auto box = std::make_unique<TypeParam>();
    box->setText("\x87");
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box.get());
    ASSERT_NE(iface, nullptr);
    const QAccessible::Id id = QAccessible::uniqueId(iface);
    EXPECT_EQ(iface->object(), box.get());
    EXPECT_EQ(iface->role(), QAccessible::EditableText);
    EXPECT_NE(iface->editableTextInterface(), nullptr);
    // Asked again, the same interface.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(box.get()), iface);
    box.reset();
    EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr);
}

// A box's change events, which a reader speaks as the text comes and goes,
// carry the characters drawn, at the same places; other objects' events
// and other events go on as they are.
TYPED_TEST(ReaderTextTest, ChangeEventsCarryTheCharactersDrawn) {
    TypeParam box;
    QAccessibleTextInsertEvent insert(&box, 3, QStringLiteral("a\uF087\uF081"));
    insert.setCursorPosition(5);
    auto read = vorn::platform::readerEvent(insert);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->type(), QAccessible::TextInserted);
    const auto* inserted = static_cast<QAccessibleTextInsertEvent*>(read.get());
    EXPECT_EQ(inserted->object(), &box);
    EXPECT_EQ(inserted->textInserted(), QStringLiteral("a\u03C0x"));
    EXPECT_EQ(inserted->changePosition(), 3);
    EXPECT_EQ(inserted->cursorPosition(), 5);

    QAccessibleTextRemoveEvent remove(&box, 2, QStringLiteral("\uF09F"));
    read = vorn::platform::readerEvent(remove);
    ASSERT_TRUE(read);
    EXPECT_EQ(static_cast<QAccessibleTextRemoveEvent*>(read.get())->textRemoved(), u"\u221E");
    EXPECT_EQ(static_cast<QAccessibleTextRemoveEvent*>(read.get())->changePosition(), 2);

    QAccessibleTextUpdateEvent update(&box, 1, QStringLiteral("\uF08C"), QStringLiteral("\uF08D"));
    read = vorn::platform::readerEvent(update);
    ASSERT_TRUE(read);
    const auto* updated = static_cast<QAccessibleTextUpdateEvent*>(read.get());
    EXPECT_EQ(updated->textRemoved(), u"\u03B1");
    EXPECT_EQ(updated->textInserted(), u"\u2192");

    QWidget other;
    QAccessibleTextInsertEvent elsewhere(&other, 0, QStringLiteral("\uF087"));
    EXPECT_FALSE(vorn::platform::readerEvent(elsewhere));
    QAccessibleEvent focus(&box, QAccessible::Focus);
    EXPECT_FALSE(vorn::platform::readerEvent(focus));
}

// A picture that stands for text (a preview's graphic cells) reads as that
// text; offsets, caret and selection map between the box and the reader.
TYPED_TEST(ReaderTextTest, PicturesThatStandForTextReadAsIt) {
    TypeParam box;
    QTextCursor c(box.document());
    QImage cells(4, 6, QImage::Format_RGB32);
    cells.fill(Qt::white);
    box.document()->addResource(QTextDocument::ImageResource, QUrl("cells"), cells);
    QTextImageFormat picture;
    picture.setName("cells");
    // Box: a, pi, picture, b, picture (no reading).
    c.insertText(QStringLiteral("a\uF087"));
    c.insertImage(picture);
    c.insertText(QStringLiteral("b"));
    c.insertImage(picture);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&box);
    QAccessibleTextInterface* text = textOf(box);
    ASSERT_NE(text, nullptr);
    // Read before the readings come and as each comes, as a reader does
    // while the box fills.
    EXPECT_EQ(text->characterCount(), 5);
    QObject::connect(box.document(), &QTextDocument::contentsChange, &box,
                     [text] { text->characterCount(); });
    vorn::preview::setPictureReadings(*box.document(), {QStringLiteral("\u25A0\u221E\nend")});

    const QString read = QStringLiteral("a\u03C0\u25A0\u221E\nendb\uFFFC");
    ASSERT_EQ(text->characterCount(), read.size());
    EXPECT_EQ(text->text(0, 10), read);
    EXPECT_EQ(iface->text(QAccessible::Value), read);
    EXPECT_EQ(text->text(3, 5), QStringLiteral("\u221E\n"));
    EXPECT_EQ(text->text(7, 9), QStringLiteral("db"));

    int start = -1;
    int end = -1;
    EXPECT_EQ(text->textAtOffset(5, QAccessible::CharBoundary, &start, &end), u"e");
    EXPECT_EQ(std::pair(start, end), std::pair(5, 6));
    EXPECT_EQ(text->textAfterOffset(7, QAccessible::CharBoundary, &start, &end), u"b");
    EXPECT_EQ(std::pair(start, end), std::pair(8, 9));
    EXPECT_EQ(text->textBeforeOffset(2, QAccessible::CharBoundary, &start, &end), u"\u03C0");
    EXPECT_EQ(std::pair(start, end), std::pair(1, 2));

    // The caret after the picture is after its reading; a reader's caret
    // within a reading is the box's before the picture.
    QTextCursor caret(box.document());
    caret.setPosition(3);
    box.setTextCursor(caret);
    EXPECT_EQ(text->cursorPosition(), 8);
    text->setCursorPosition(5);
    EXPECT_EQ(box.textCursor().position(), 2);
    text->setCursorPosition(9);
    EXPECT_EQ(box.textCursor().position(), 4);
    // A selection that reaches into a reading takes the whole picture.
    text->setSelection(0, 1, 4);
    EXPECT_EQ(std::pair(box.textCursor().selectionStart(), box.textCursor().selectionEnd()),
              std::pair(1, 3));
    text->selection(0, &start, &end);
    EXPECT_EQ(std::pair(start, end), std::pair(1, 8));

    // The caret's and the selection's events say the reader's places too.
    QAccessibleTextCursorEvent moved(&box, 3);
    auto mapped = vorn::platform::readerEvent(moved);
    ASSERT_TRUE(mapped);
    EXPECT_EQ(static_cast<QAccessibleTextCursorEvent*>(mapped.get())->cursorPosition(), 8);
    QAccessibleTextSelectionEvent selected(&box, 2, 4);
    mapped = vorn::platform::readerEvent(selected);
    ASSERT_TRUE(mapped);
    const auto* s = static_cast<QAccessibleTextSelectionEvent*>(mapped.get());
    EXPECT_EQ(std::pair(s->selectionStart(), s->selectionEnd()), std::pair(2, 9));
    QAccessibleTextInsertEvent typed(&box, 3, QStringLiteral("\uF08C"));
    mapped = vorn::platform::readerEvent(typed);
    ASSERT_TRUE(mapped);
    EXPECT_EQ(static_cast<QAccessibleTextInsertEvent*>(mapped.get())->changePosition(), 8);
    EXPECT_EQ(static_cast<QAccessibleTextInsertEvent*>(mapped.get())->textInserted(), u"\u03B1");

    // What the box holds stays the picture.
    EXPECT_EQ(box.document()->characterCount() - 1, 5);
}

TEST(ReaderText, MapsOnlyTheCalculatorStandIns) {
    EXPECT_EQ(vorn::readerText(QStringLiteral("\uF07E\uF07F\uF080\uF081\uF09F\uF0A0")),
              QStringLiteral("\uF07E\u2592\u2221x\u221E\uF0A0"));
    EXPECT_EQ(vorn::readerText(QString()), QString());
}

} // namespace
