#include "platform/clipboard.h"
#include "platform/seams.h"
#include "platform/text_box.h"
#include "test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace vorn::platform;
using vorn::test::byteRange;

namespace {

void typeText(QWidget* w, const QString& text, Qt::Key key = Qt::Key_unknown,
              Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QCoreApplication::sendEvent(w, &release);
}

// Lines of `c` up to `size` bytes, without a break at the end.
QByteArray lines(char c, int size) {
    const QByteArray line = QByteArray(40, c) + "\r\n";
    return line.repeated(size / line.size() + 1).left(size - 1) + c;
}

} // namespace

// Every byte, lone CR and LF among them, survives set text, get text and
// every selection offset, in both kinds of box.
TEST(TextBox, EveryByteRoundTripsThroughTextAndOffsets) {
    const QByteArray texts[] = {
        byteRange(1, 255),    QByteArray("\0a\0", 3), // NUL is kept like any byte
        "\r\n\r\r\n\n\r\n\r",                         // pairs, lone CR and LF around them
        "a\r\n\r\nb\xA0\r\n", "",
    };
    for (bool wrap : {true, false}) {
        TextBox box(nullptr, wrap);
        for (const QByteArray& bytes : texts) {
            SCOPED_TRACE(bytes.toHex().toStdString());
            box.setText(bytes);
            ASSERT_EQ(box.Text(), bytes);
            ASSERT_EQ(box.textAtOnce(), bytes);
            ASSERT_EQ(box.textLength(), bytes.size());
            for (int i = 0; i <= bytes.size(); ++i) {
                const bool midBreak = i > 0 && bytes.mid(i - 1, 2) == "\r\n";
                box.setSelStart(i);
                EXPECT_EQ(box.SelStart(), midBreak ? i - 1 : i) << i;
                EXPECT_EQ(box.SelLength(), 0);
                if (midBreak) continue;
                box.setSelLength(bytes.size() - i);
                EXPECT_EQ(box.SelText(), bytes.mid(i)) << i;
                box.setSelStart(0);
                box.setSelLength(i);
                EXPECT_EQ(box.SelText(), bytes.left(i)) << i;
                EXPECT_EQ(box.SelLength(), i);
            }
        }
    }
}

TEST(TextBox, OffsetsInsideABreakTakeTheWholeBreak) {
    TextBox box;
    box.setText("ab\r\ncd");
    box.setSelStart(1);
    box.setSelLength(2); // ends between CR and LF
    EXPECT_EQ(box.SelText(), "b\r\n");
    EXPECT_EQ(box.SelLength(), 3);
    box.setSelStart(99);
    EXPECT_EQ(box.SelStart(), 6);
    box.setSelStart(-3);
    EXPECT_EQ(box.SelStart(), 0);
}

TEST(TextBox, SettingSelTextReplacesTheSelectionAndLeavesTheCaretAfterIt) {
    TextBox box;
    box.setText("abc\r\ndef");
    box.setSelStart(2);
    box.setSelLength(3); // "c\r\n"
    box.setSelText("X\r\n\x0b\xA0");
    EXPECT_EQ(box.Text(), "abX\r\n\x0b\xA0\x64\x65\x66");
    EXPECT_EQ(box.SelStart(), 7);
    EXPECT_EQ(box.SelLength(), 0);

    box.setSelText("!"); // at the caret, nothing selected
    EXPECT_EQ(box.Text(), "abX\r\n\x0b\xA0!def");
    box.undo();
    box.undo();
    EXPECT_EQ(box.Text(), "abc\r\ndef");

    box.setSelStart(0);
    box.setSelLength(3);
    box.setSelText(""); // deletes
    EXPECT_EQ(box.Text(), "\r\ndef");
}

TEST(TextBox, SetTextSignalsAChangeAndStartsAtTheTop) {
    TextBox box;
    box.setText("one");
    box.setSelStart(3);
    QSignalSpy changed(&box, &QPlainTextEdit::textChanged);
    box.setText("two\r\nlines");
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(box.SelStart(), 0);
}

// Lines far longer than the pieces the text is read in, every byte among
// them, come out whole, also after the box has laid them out.
TEST(TextBox, LongLinesComeOutWhole) {
    const QByteArray line = byteRange(1, 255).repeated(300); // no CR LF pair in it
    const QByteArray text = line + "\r\nshort\r\n" + line + "\r";
    for (bool wrap : {true, false}) {
        TextBox box(nullptr, wrap);
        box.resize(300, 200);
        box.setText(text);
        EXPECT_EQ(box.Text(), text);
        box.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(box.Text(), text);
        EXPECT_EQ(box.textAtOnce(), text);
    }
}

// A text past the piece size goes in by pieces with the event loop run
// between them, and leaves the box as a one-piece set does, whether the
// bytes are copied or given up as they go in (from the last piece).
TEST(TextBox, ALargeTextGoesInByPiecesAndEndsLikeASmallOne) {
    // The first piece and the last piece each end inside a CR LF pair, which
    // stays one break.
    QByteArray big = lines('a', TextBox::kSetTextChunk - 1) + "\r\n";
    const QByteArray line = "line \x80\xA0\r\n\r\n\n\r";
    while (big.size() < 2 * TextBox::kSetTextChunk + 100)
        big += line;
    big += "\r\n" + lines('b', TextBox::kSetTextChunk - 1);
    for (auto [wrap, giveUp] : {std::pair{true, false}, {false, false}, {true, true}}) {
        SCOPED_TRACE(testing::Message() << "wrap " << wrap << " give up " << giveUp);
        TextBox box(nullptr, wrap);
        box.setText("old");
        box.setSelStart(3);
        box.setSelText("typed"); // leaves an undo step behind
        ASSERT_TRUE(box.document()->isUndoAvailable());
        long yields = 0;
        setDoEventsHook([&](long) { ++yields; });
        QSignalSpy changed(&box, &QPlainTextEdit::textChanged);
        if (giveUp) {
            QByteArray given = big;
            box.setText(std::move(given));
        } else {
            box.setText(big);
        }
        setDoEventsHook(nullptr);
        EXPECT_GE(yields, 2);
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(box.Text(), big);
        EXPECT_EQ(box.document()->blockCount(), big.count("\r\n") + 1);
        EXPECT_EQ(box.SelStart(), 0);
        EXPECT_EQ(box.SelLength(), 0);
        EXPECT_FALSE(box.document()->isUndoAvailable());
        EXPECT_FALSE(box.document()->isRedoAvailable());
        EXPECT_FALSE(box.Locked());
        box.setSelText("x"); // undo works again afterwards
        EXPECT_TRUE(box.document()->isUndoAvailable());
    }
}

// Replacing the whole text goes out and in by pieces for a large text, and
// Undo takes the whole replacement back in one step.
TEST(TextBox, ReplaceTextIsOneUndoStepEvenInPieces) {
    const int n = TextBox::kSetTextChunk;
    // Pieces end inside a CR LF pair, which stays one break.
    const QByteArray large = lines('a', n - 1) + "\r\n\x80\r\n" + lines('b', n);
    const QByteArray larger = lines('c', n - 1) + "\r\n" + lines('d', 2 * n);
    const struct {
        QByteArray from, to;
        bool pieces;
    } cases[] = {
        {"small\r\none", "x\r\ny", false},
        {large, larger, true},
        {"small", larger, true},
        {large, "", true},
    };
    for (const auto& c : cases) {
        TextBox box;
        box.setText(c.from);
        box.setSelStart(3);
        long yields = 0;
        setDoEventsHook([&](long) { ++yields; });
        QSignalSpy changed(&box, &QPlainTextEdit::textChanged);
        box.replaceText(c.to);
        setDoEventsHook(nullptr);
        EXPECT_EQ(yields > 0, c.pieces) << c.to.size();
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(box.Text(), c.to);
        EXPECT_EQ(box.SelStart(), 0);
        EXPECT_EQ(box.SelLength(), 0);
        EXPECT_FALSE(box.Locked());
        box.undo();
        EXPECT_EQ(box.Text(), c.from);
        EXPECT_FALSE(box.document()->isUndoAvailable());
    }
}

TEST(TextBox, PasteTakesRawBytesFirstThenUnicodeAsWindows1252) {
    TextBox box;
    box.setText("[]");
    box.setSelStart(1);

    QGuiApplication::clipboard()->setText(QString::fromUtf16(u"\u20AC \u00E9\nx\u03A9"));
    box.paste();
    EXPECT_EQ(box.Text(), "[\x80 \xE9\r\nx?]");

    auto* both = new QMimeData;
    both->setText("unicode");
    both->setData(kRawBytesMimeType, QByteArray("\x0b\r\0", 3));
    QGuiApplication::clipboard()->setMimeData(both);
    box.setText("");
    box.paste();
    EXPECT_EQ(box.Text(), QByteArray("\x0b\r\0", 3));
}

TEST(TextBox, CopyPutsUnicodeAndRawBytesOnTheClipboard) {
    TextBox box;
    box.setText("a\x80\r\n\x0b\xA0z");
    box.setSelStart(1);
    box.setSelLength(5);
    box.copy();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->data(kRawBytesMimeType), "\x80\r\n\x0b\xA0");
    EXPECT_EQ(data->text(), QString::fromUtf16(u"\u20AC\n\uF00B\u00A0"));
    EXPECT_EQ(clipboardBytes(), "\x80\r\n\x0b\xA0");

    box.cut();
    EXPECT_EQ(box.Text(), "az");
    box.paste();
    EXPECT_EQ(box.Text(), "a\x80\r\n\x0b\xA0z");
}

TEST(TextBox, TypedUnicodeBecomesWindows1252) {
    TextBox box;
    typeText(&box, "a", Qt::Key_A);
    typeText(&box, QString(QChar(0x20AC)));
    typeText(&box, QString(QChar(0x00E9)));
    typeText(&box, QString(QChar(0x4E2D)));
    typeText(&box, "\r", Qt::Key_Return, Qt::ShiftModifier);
    typeText(&box, "\t", Qt::Key_Tab);
    EXPECT_EQ(box.Text(), "a\x80\xE9?\r\n\t");
    EXPECT_EQ(box.textLength(), 7);
}

TEST(TextBox, LockedBoxTakesProgramTextButNoTyping) {
    TextBox box;
    box.setLocked(true);
    box.setText("keep");
    box.setSelStart(4);
    typeText(&box, "x", Qt::Key_X);
    QGuiApplication::clipboard()->setText("pasted");
    box.paste();
    EXPECT_EQ(box.Text(), "keep");
    box.setSelStart(1);
    box.setSelLength(2);
    EXPECT_EQ(box.SelText(), "ee");
    box.setLocked(false);
    typeText(&box, "x", Qt::Key_X);
    EXPECT_EQ(box.Text(), "kxp");
}

TEST(TextBox, KeyAndMouseEventsReachTheWindow) {
    TextBox box;
    box.resize(200, 100);
    box.setText("hello");
    QSignalSpy down(&box, &TextBox::keyDown);
    QSignalSpy up(&box, &TextBox::keyUp);
    QSignalSpy mouseDown(&box, &TextBox::mouseDown);
    QSignalSpy clicked(&box, &TextBox::clicked);
    typeText(&box, "", Qt::Key_End);
    ASSERT_EQ(down.count(), 1);
    EXPECT_EQ(down[0][0].toInt(), int(Qt::Key_End));
    EXPECT_EQ(up.count(), 1);
    EXPECT_EQ(box.SelStart(), 5);

    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, QPoint(2, 5));
    EXPECT_EQ(mouseDown.count(), 1);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(box.SelStart(), 0); // the click moved the caret first
    QTest::mouseClick(box.viewport(), Qt::RightButton, {}, QPoint(2, 5));
    EXPECT_EQ(mouseDown.count(), 2);
    EXPECT_EQ(clicked.count(), 1);
}

TEST(TextBox, LinesOfANonWrappingBox) {
    TextBox box(nullptr, false);
    box.setText("ab\r\n\r\ncdef");
    EXPECT_EQ(box.lineFromChar(0), 0);
    EXPECT_EQ(box.lineFromChar(2), 0);
    EXPECT_EQ(box.lineFromChar(4), 1);
    EXPECT_EQ(box.lineFromChar(9), 2);
    EXPECT_EQ(box.lineIndex(1), 4);
    EXPECT_EQ(box.lineIndex(2), 6);
    EXPECT_EQ(box.lineIndex(3), -1);
}

TEST(TextBox, AWrappingBoxCountsItsDrawnLines) {
    TextBox box(nullptr, true);
    box.resize(120, 200);
    box.show();
    QByteArray words;
    for (int i = 0; i < 30; ++i)
        words += "word ";
    box.setText("x\r\n" + words);
    const int last = box.lineFromChar(box.textLength());
    EXPECT_GT(last, 2); // the long paragraph wraps
    const int start = box.lineIndex(last);
    EXPECT_GT(start, 3);
    EXPECT_EQ(box.lineFromChar(start), last);
    EXPECT_EQ(box.lineFromChar(start - 1), last - 1);
}
