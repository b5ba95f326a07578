// The rich-text box: bytes and offsets, selection attributes with stored
// face names, rich text through SelText/SelRTF/TextRTF, files, lines,
// clipboard and keyboard.

#include "core/rtf/rtf_picture.h"
#include "core/rtf/rtf_reader.h"
#include "file_size_limit.h"
#include "platform/clipboard.h"
#include "platform/rich_text_box.h"
#include "platform/ui.h"
#include "platform/ui_script.h"
#include "test_support.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFontInfo>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <gtest/gtest.h>

using vorn::kDocumentTooTallMessage;
using vorn::platform::kRawBytesMimeType;
using vorn::platform::RichTextBox;
using vorn::platform::UiAnswer;
using vorn::platform::vbOK;

namespace {

QByteArray allBytes() {
    return "ab\r\ncd" + vorn::test::byteRange(1, 255) + "\r\nx\ry\nz\r\n";
}

void select(RichTextBox& box, int start, int length) {
    box.setSelStart(start);
    box.setSelLength(length);
}

} // namespace

TEST(RichTextBox, TextAndOffsetsKeepEveryByteAndCountCrLfAsTwo) {
    RichTextBox box;
    const QByteArray bytes = allBytes();
    box.setText(bytes);
    EXPECT_EQ(box.Text(), bytes);
    EXPECT_EQ(box.textLength(), bytes.size());
    const struct {
        int start, length;
    } cases[] = {{0, 0},
                 {0, 2},
                 {0, 4},
                 {2, 2},
                 {4, 3},
                 {1, 10},
                 {6, 255},
                 {int(bytes.size()) - 9, 9},
                 {int(bytes.size()) - 2, 2},
                 {int(bytes.size()), 0}};
    for (const auto& k : cases) {
        select(box, k.start, k.length);
        EXPECT_EQ(box.SelStart(), k.start);
        EXPECT_EQ(box.SelLength(), k.length);
        EXPECT_EQ(box.SelText(), bytes.mid(k.start, k.length)) << k.start << "," << k.length;
    }
    // Either half of a CR LF selects the whole break.
    select(box, 3, 1);
    EXPECT_EQ(box.SelStart(), 2);
    EXPECT_EQ(box.SelText(), "\r\n");
    select(box, 1, 2);
    EXPECT_EQ(box.SelText(), "b\r\n");
    // Out of range values are clipped to the text.
    select(box, 100000, 5);
    EXPECT_EQ(box.SelStart(), bytes.size());
    EXPECT_EQ(box.SelLength(), 0);
}

TEST(RichTextBox, SelTextReplacesTheSelectionWithBytes) {
    RichTextBox box;
    box.setText("one two");
    select(box, 4, 3);
    box.setSelText(QByteArray("2\r\n\x0b\x1f", 5));
    EXPECT_EQ(box.Text(), QByteArray("one 2\r\n\x0b\x1f", 9));
    EXPECT_EQ(box.SelStart(), 9); // caret after the new text
    EXPECT_EQ(box.SelLength(), 0);
}

TEST(RichTextBox, ReportsStoredFaceNamesAndMixedSelections) {
    RichTextBox box;
    box.setText("abcdef");
    select(box, 0, 6);
    box.setSelFontName("VORN");
    box.setSelFontSize(10);
    select(box, 2, 2);
    box.setSelFontName("VORNBold");
    box.setSelBold(true);
    box.setSelColor(QColor(255, 0, 0));

    select(box, 2, 1);
    EXPECT_EQ(box.SelFontName(), "VORNBold");
    EXPECT_EQ(box.SelBold(), true);
    EXPECT_EQ(box.SelColor(), QColor(255, 0, 0));
    EXPECT_EQ(box.SelFontSize(), 10.0);

    select(box, 1, 2); // b in VORN, c in VORNBold
    EXPECT_EQ(box.SelFontName(), std::nullopt);
    EXPECT_EQ(box.SelBold(), std::nullopt);
    EXPECT_EQ(box.SelColor(), std::nullopt);
    EXPECT_EQ(box.SelFontSize(), 10.0); // the same in both
    EXPECT_EQ(box.SelItalic(), false);

    box.setSelStart(4); // caret after the bold "d": typing would be bold
    EXPECT_EQ(box.SelFontName(), "VORNBold");
    EXPECT_EQ(box.SelBold(), true);

    // The stored name, whatever font Qt substitutes for a face it lacks.
    select(box, 5, 1);
    box.setSelFontName("VORNNotInstalled");
    EXPECT_EQ(box.SelFontName(), "VORNNotInstalled");
    EXPECT_NE(QFontInfo(box.textCursor().charFormat().font()).family(), "VORNNotInstalled");
}

TEST(RichTextBox, UnformattedTextReportsTheBoxFont) {
    RichTextBox box;
    QFont font("VORN");
    font.setPointSizeF(9.75);
    box.setFont(font);
    box.setText("abc");
    box.setSelStart(0);
    box.setSelLength(3);
    EXPECT_EQ(box.SelFontName(), "VORN");
    EXPECT_EQ(box.SelFontSize(), 9.75);
    EXPECT_TRUE(box.TextRTF().contains("{\\f0\\fnil\\fcharset2 VORN;}"));
}

TEST(RichTextBox, AttributesSetAtTheCaretApplyToTypedText) {
    RichTextBox box;
    box.setText("ab");
    box.setSelStart(1);
    box.setSelFontName("VORNItalicLeft");
    box.setSelUnderline(true);
    box.setSelStrikeThru(true);
    EXPECT_EQ(box.SelFontName(), "VORNItalicLeft");
    QTest::keyClicks(&box, "x");
    EXPECT_EQ(box.Text(), "axb");
    select(box, 1, 1);
    EXPECT_EQ(box.SelFontName(), "VORNItalicLeft");
    EXPECT_EQ(box.SelUnderline(), true);
    EXPECT_EQ(box.SelStrikeThru(), true);
}

TEST(RichTextBox, PlainSelTextTakesTheFaceOfTheFirstReplacedCharacter) {
    // How style detection opens a run: the mark takes the run's face.
    RichTextBox box;
    box.setText("x abc y");
    select(box, 0, 7);
    box.setSelFontName("VORN");
    select(box, 2, 3);
    box.setSelFontName("VORNBold");
    select(box, 2, 1);
    box.setSelText("\x1f"
                   "B" +
                   box.SelText());
    EXPECT_EQ(box.Text(), "x \x1f"
                          "Babc y");
    for (int i = 2; i < 7; ++i) {
        select(box, i, 1);
        EXPECT_EQ(box.SelFontName(), "VORNBold") << i;
    }
    select(box, 7, 1);
    EXPECT_EQ(box.SelFontName(), "VORN");
}

TEST(RichTextBox, SelTextBeginningWithRtfInsertsAFormattedCharacter) {
    // The character insertion road: a scratch box formats one character and
    // its rich text replaces the target's selection.
    RichTextBox target, scratch;
    target.setText("hello");
    select(target, 0, 5);
    target.setSelFontName("VORNBold");
    target.setSelFontSize(12);
    target.setSelUnderline(true);
    target.setSelColor(QColor(255, 0, 0));
    select(target, 1, 3);

    scratch.setText("");
    scratch.setText("\x8c");
    select(scratch, 0, 1);
    scratch.setSelFontName(*target.SelFontName());
    scratch.setSelFontSize(*target.SelFontSize());
    scratch.setSelBold(*target.SelBold());
    scratch.setSelItalic(*target.SelItalic());
    scratch.setSelStrikeThru(*target.SelStrikeThru());
    scratch.setSelUnderline(*target.SelUnderline());
    ASSERT_TRUE(target.setSelText(scratch.TextRTF()));

    EXPECT_EQ(target.Text(), "h\x8co");
    EXPECT_EQ(target.SelStart(), 2);
    select(target, 1, 1);
    EXPECT_EQ(target.SelFontName(), "VORNBold");
    EXPECT_EQ(target.SelFontSize(), 12.0);
    EXPECT_EQ(target.SelUnderline(), true);
    EXPECT_EQ(target.SelColor(), target.palette().color(QPalette::Text)); // colour not copied
}

TEST(RichTextBox, SelRtfCarriesTheSelectionAndReplacesOne) {
    RichTextBox a, b;
    a.setText("one\r\ntwo three");
    select(a, 0, 14);
    a.setSelFontName("VORNDouble");
    select(a, 2, 5); // "e\r\ntw"
    const QByteArray rtf = a.SelRTF();
    b.setText("[]");
    select(b, 1, 0);
    ASSERT_TRUE(b.setSelRTF(rtf));
    EXPECT_EQ(b.Text(), "[e\r\ntw]");
    select(b, 1, 1);
    EXPECT_EQ(b.SelFontName(), "VORNDouble");
}

TEST(RichTextBox, TextRtfRoundTripsAndSavesTheSameBytesAgain) {
    RichTextBox a;
    a.setText(allBytes());
    select(a, 0, a.textLength());
    a.setSelFontName("VORN");
    select(a, 3, 20);
    a.setSelFontName("VORNExponent");
    a.setSelItalic(true);
    select(a, 30, 10);
    a.setSelColor(QColor(1, 2, 3));
    a.setSelFontSize(20);
    const QByteArray rtf = a.TextRTF();
    RichTextBox b;
    ASSERT_TRUE(b.setTextRTF(rtf));
    EXPECT_EQ(b.Text(), a.Text());
    EXPECT_EQ(b.TextRTF(), rtf);
    EXPECT_EQ(b.SelStart(), 0);
}

TEST(RichTextBox, BadRichTextKeepsWhatTheBoxHeld) {
    RichTextBox box;
    box.setText("keep me");
    select(box, 0, 4);
    box.setSelFontName("VORNInverse");
    const QByteArray before = box.TextRTF();
    EXPECT_FALSE(box.setTextRTF("{\\rtf1 {\\b nested too deep" + QByteArray(5000, '{')));
    EXPECT_FALSE(box.lastError().isEmpty());
    EXPECT_FALSE(box.setSelRTF("not rtf"));
    EXPECT_FALSE(box.setSelText("{\\rtf1" + QByteArray(5000, '{')));
    EXPECT_EQ(box.TextRTF(), before);
}

// Rich text read in whole replaces the box's document: the box keeps its
// font and wrap width, edits and signals follow the new document, nothing
// can be undone into the old one, and old documents do not pile up.
TEST(RichTextBox, ReadRichTextBecomesTheBoxDocument) {
    RichTextBox box;
    box.resize(300, 200);
    QFont font("VORN");
    font.setPointSize(17);
    box.setFont(font);
    box.setRightMargin(900);
    box.setText("old");
    QTest::keyClicks(&box, "typed");
    RichTextBox source;
    source.setText("word word word word word word word word word word\r\nend");
    const QByteArray rtf = source.TextRTF();
    for (int load = 0; load < 3; ++load)
        ASSERT_TRUE(box.setTextRTF(rtf));
    EXPECT_EQ(box.findChildren<QTextDocument*>().size(), 1);
    EXPECT_EQ(box.document()->defaultFont().pointSize(), 17);
    EXPECT_FALSE(box.document()->isUndoAvailable());
    EXPECT_GT(box.lineCount(), 3); // the narrow margin wraps the new text
    EXPECT_EQ(box.SelStart(), 0);

    int changes = 0;
    QObject::connect(&box, &QTextEdit::textChanged, [&] { ++changes; });
    QTest::keyClicks(&box, "A");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(box.Text(), "Aword word word word word word word word word word\r\nend");
    box.document()->undo();
    EXPECT_EQ(box.Text(), source.Text());
}

TEST(RichTextBox, PicturesCountAsOneCharacterAndRoundTrip) {
    RichTextBox box;
    box.setText("ab");
    box.setSelStart(1);
    QImage img(262, 128, QImage::Format_RGB32);
    img.fill(Qt::white);
    img.setPixel(5, 5, qRgb(0, 0, 0));
    auto* mime = new QMimeData;
    mime->setImageData(img);
    QApplication::clipboard()->setMimeData(mime);
    box.paste();
    EXPECT_EQ(box.Text(), "a b");
    EXPECT_EQ(box.SelStart(), 2);
    const QByteArray rtf = box.TextRTF();
    EXPECT_TRUE(rtf.contains("{\\pict\\pngblip\\picw262\\pich128\\picwgoal3930\\pichgoal1920 "))
        << rtf.left(400).toStdString();

    // Copying the picture alone offers it as a bitmap too.
    select(box, 1, 1);
    box.copy();
    const QImage copied = qvariant_cast<QImage>(QApplication::clipboard()->mimeData()->imageData());
    ASSERT_FALSE(copied.isNull());
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), img);

    RichTextBox back;
    ASSERT_TRUE(back.setTextRTF(rtf));
    EXPECT_EQ(back.TextRTF(), rtf);
}

TEST(RichTextBox, PastedAndTypedUnicodeBecomesWindows1252) {
    RichTextBox box;
    auto* mime = new QMimeData;
    mime->setText(QString::fromUtf8("caf\xc3\xa9 \xe2\x82\xac\nx\xe4\xb8\x80"));
    QApplication::clipboard()->setMimeData(mime);
    box.paste();
    EXPECT_EQ(box.Text(), "caf\xe9 \x80\r\nx?");
    box.setText("");
    for (const QChar c : QString::fromUtf8("\xe2\x80\x9cq\xe2\x80\x9d")) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&box, &press);
    }
    QTest::keyClick(&box, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(box.Text(), "\x93q\x94\r\n");
}

// Pasted rich text too tall for the box to lay out is refused whole, with
// the reason, rather than pasted as its plain text; the box keeps its text.
TEST(RichTextBox, PastedRichTextTooTallIsRefusedSayingWhy) {
    vorn::test::ScriptedUi ui;
    RichTextBox box;
    box.setText("kept");
    auto* mime = new QMimeData;
    mime->setData("text/rtf", "{\\rtf1\\fs3276 " + QByteArray("W\\par ").repeated(2300) + "}");
    mime->setText("W");
    QApplication::clipboard()->setMimeData(mime);
    ui.expect(UiAnswer::msgBox(vbOK, kDocumentTooTallMessage));
    box.paste();
    EXPECT_EQ(box.Text(), "kept");
}

TEST(RichTextBox, CopyPutsUnicodeRawBytesAndRichText) {
    RichTextBox box;
    box.setText("\x80\x0b!");
    select(box, 0, 3);
    box.copy();
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    EXPECT_EQ(mime->text(), QString::fromUtf8("\xe2\x82\xac\x0b!"));
    EXPECT_EQ(mime->data(kRawBytesMimeType), "\x80\x0b!");
    EXPECT_TRUE(mime->data("text/rtf").startsWith("{\\rtf1"));
    box.setText("");
    box.paste();
    EXPECT_EQ(box.Text(), "\x80\x0b!");
}

// A picture whose data does not decode goes through copy and paste, and
// through setting the box's RTF, with its data.
TEST(RichTextBox, PicturesThatDoNotDecodeKeepTheirDataThroughCopyAndPaste) {
    const QByteArray group = "{\\pict\\jpegblip\\picwgoal150\\pichgoal150 ffd8ffe06a756e6b}";
    RichTextBox box;
    ASSERT_TRUE(box.setTextRTF("{\\rtf1 a" + group + "b}"));
    EXPECT_TRUE(box.TextRTF().contains(group));
    select(box, 1, 2);
    box.copy();
    RichTextBox other;
    other.setText("xy");
    select(other, 1, 0);
    other.paste();
    EXPECT_EQ(other.Text(), "x by");
    EXPECT_TRUE(other.TextRTF().contains(group)) << other.TextRTF().toStdString();
    RichTextBox again;
    ASSERT_TRUE(again.setTextRTF(other.TextRTF()));
    EXPECT_EQ(again.TextRTF(), other.TextRTF());
}

TEST(RichTextBox, LinesFollowTheLayout) {
    RichTextBox box;
    box.setRightMargin(100000);
    box.setText("aaa\r\nbbb\r\nccc");
    EXPECT_EQ(box.lineCount(), 3);
    EXPECT_EQ(box.GetLineFromChar(0), 0);
    EXPECT_EQ(box.GetLineFromChar(5), 1);
    EXPECT_EQ(box.GetLineFromChar(13), 2);
    EXPECT_EQ(box.lineIndex(2), 10);
    EXPECT_EQ(box.lineIndex(3), -1);

    // A narrow right margin wraps one paragraph into several lines.
    box.setRightMargin(900);
    box.setText("word word word word word word word word word word\r\nend");
    const int lines = box.lineCount();
    EXPECT_GT(lines, 3);
    const int second = box.lineIndex(1);
    EXPECT_GT(second, 0);
    EXPECT_EQ(box.GetLineFromChar(second), 1);
    EXPECT_EQ(box.GetLineFromChar(second - 1), 0);
    EXPECT_EQ(box.lineIndex(lines - 1), box.textLength() - 3);
}

// Lines are found from the block's own line numbers; they must agree with
// counting the laid-out lines of every block before, in wrapped and unwrapped
// paragraphs, empty ones and after an edit that rewraps one paragraph.
TEST(RichTextBox, LineNumbersAgreeWithAWalkOverTheBlocks) {
    RichTextBox box;
    box.resize(300, 200);
    box.setRightMargin(1500);
    QByteArray text;
    for (int i = 0; i < 40; ++i)
        text += QByteArray("wd ").repeated(i % 7 * 4) + "\r\n";
    box.setText(text);
    auto check = [&] {
        const QTextDocument* doc = box.document();
        int line = 0;
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            doc->documentLayout()->blockBoundingRect(b);
            const int n = qMax(1, b.layout()->lineCount());
            for (int k = 0; k < n; ++k) {
                const int pos = b.position() + b.layout()->lineAt(k).textStart();
                const int offset = pos + b.blockNumber();
                ASSERT_EQ(box.GetLineFromChar(offset), line + k) << offset;
                ASSERT_EQ(box.lineIndex(line + k), offset) << line + k;
            }
            line += n;
        }
        EXPECT_EQ(box.lineCount(), line);
        EXPECT_EQ(box.lineIndex(line), -1);
    };
    check();
    box.setSelStart(40);
    box.setSelText(QByteArray(60, 'z') + " zz zz zz zz zz zz zz zz zz zz");
    check();
}

TEST(RichTextBox, SaveFileAndLoadFile) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/doc.vng";
    RichTextBox box;
    box.setText("saved text");
    select(box, 0, 5);
    box.setSelFontName("VORNUnderline");
    ASSERT_TRUE(box.SaveFile(path));
    EXPECT_EQ(vorn::test::readFile(path), box.TextRTF());

    RichTextBox other;
    other.setText("old");
    ASSERT_TRUE(other.LoadFile(path));
    EXPECT_EQ(other.TextRTF(), box.TextRTF());
    ASSERT_TRUE(other.SaveFile(path)); // load then save changes nothing
    EXPECT_EQ(vorn::test::readFile(path), box.TextRTF());

    // Failures report false and change nothing.
    vorn::test::writeFile(dir.path() + "/plain.txt", "just text");
    other.setText("kept");
    EXPECT_FALSE(other.LoadFile(dir.path() + "/plain.txt"));
    EXPECT_FALSE(other.LoadFile(dir.path() + "/missing.vng"));
    EXPECT_EQ(other.Text(), "kept");
    EXPECT_FALSE(other.SaveFile(dir.path() + "/no/such/folder/doc.vng"));
    EXPECT_FALSE(other.SaveFile(dir.path())); // a folder, not a file
    EXPECT_EQ(vorn::test::readFile(path), box.TextRTF());
}

// A disk that fills up during the save: the write fails for a large document
// and, for one smaller than the write buffer, only on the final flush.
TEST(RichTextBox, SaveOnAFullDiskKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/doc.vng";
    vorn::test::writeFile(path, "{\\rtf1 old}");
    for (int size : {2000, 100000}) {
        RichTextBox box;
        box.setText(QByteArray(size, 'x'));
        bool saved = true;
        {
            vorn::test::FileSizeLimit full(1000);
            saved = box.SaveFile(path);
        }
        EXPECT_FALSE(saved) << size;
        EXPECT_FALSE(box.lastError().isEmpty()) << size;
        EXPECT_EQ(vorn::test::readFile(path), "{\\rtf1 old}") << size;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"doc.vng"}) << size;
    }
}

// A box that keeps underlines clear gives paper to an underlined paragraph
// over an inverse one as the edits make and unmake the pair, each time in
// the undo step of the edit, and never writes it into the RTF.
TEST(RichTextBox, PaperUnderAnUnderlineFollowsEditsAndTheirUndo) {
    RichTextBox box;
    box.keepUnderlinesClear(2);
    box.setTextRTF(RichTextBox().TextRTF());
    box.setText("under\r\ninverse\r\nplain");
    const QByteArray plainRtf = box.TextRTF();
    auto paperUnder = [&box] {
        std::vector<int> spaced;
        for (QTextBlock b = box.document()->begin(); b.isValid(); b = b.next())
            if (b.blockFormat().lineHeightType() == QTextBlockFormat::LineDistanceHeight) {
                EXPECT_EQ(b.blockFormat().lineHeight(), 2.0);
                spaced.push_back(b.blockNumber());
            }
        return spaced;
    };
    auto face = [&box](int start, int length, const char* name) {
        box.setSelStart(start);
        box.setSelLength(length);
        box.setSelFontName(name);
    };
    face(7, 7, "VORNInverse");
    EXPECT_EQ(paperUnder(), std::vector<int>{});
    face(0, 5, "VORNUnderline");
    EXPECT_EQ(paperUnder(), std::vector<int>{0});
    const QByteArray styledRtf = box.TextRTF();
    // A line typed between them takes the paper away; one step undoes both.
    box.setSelStart(5);
    box.textCursor().insertBlock();
    EXPECT_EQ(paperUnder(), std::vector<int>{});
    box.undo();
    EXPECT_EQ(paperUnder(), std::vector<int>{0});
    EXPECT_EQ(box.TextRTF(), styledRtf);
    box.undo();
    EXPECT_EQ(paperUnder(), std::vector<int>{});
    box.redo();
    EXPECT_EQ(paperUnder(), std::vector<int>{0});
    box.undo();
    box.undo();
    EXPECT_EQ(box.TextRTF(), plainRtf);
    EXPECT_FALSE(box.document()->isUndoAvailable()) << "the paper took a step of its own";
    // A document read gets its paper before it shows; the RTF is the same.
    box.setTextRTF(styledRtf);
    EXPECT_EQ(paperUnder(), std::vector<int>{0});
    EXPECT_EQ(box.TextRTF(), styledRtf);
    EXPECT_FALSE(box.document()->isUndoAvailable());
}
