// RTF reader and writer: pinned output, round trips, what other writers
// produce, refusal of bad input, and other programs reading our files.

#include "core/base/byte_text.h"
#include "core/rtf/rtf_picture.h"
#include "core/rtf/rtf_reader.h"
#include "core/rtf/rtf_writer.h"
#include "test_bytes.h"

#include <QBuffer>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

using namespace vorn;

namespace {

// Builds a run format with one font family and a point size; every styled run in these tests
// starts from it.
QTextCharFormat face(const QString& name, double points) {
    QTextCharFormat f;
    f.setFontFamilies(QStringList{name});
    f.setFontPointSize(points);
    return f;
}

// The text is given as bytes; bytesToDisplay turns each byte into the character the program shows
// for it.
void run(QTextCursor& c, const QByteArray& bytes, const QTextCharFormat& f) {
    c.insertText(bytesToDisplay(bytes), f);
}

// Text of a document as bytes, CR LF between paragraphs, '*' for a picture.
QByteArray bytesOf(const QTextDocument& doc) {
    // byteOf turns each shown character back into its byte, so the result can be compared with the
    // bytes a run was built from.
    QByteArray out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        // The break goes only between paragraphs, so one empty paragraph gives an empty array and
        // there is no break at the end.
        if (b != doc.begin()) out += "\r\n";
        for (const QChar c : b.text())
            out += c == QChar::ObjectReplacementCharacter ? '*' : char(byteOf(c));
    }
    return out;
}

// Image formats of a document in order.
QList<QTextImageFormat> pictures(const QTextDocument& doc) {
    QList<QTextImageFormat> out;
    // A fragment of identical image formats can span several replacement characters, so the format
    // is pushed once per character: three equal pictures in a row give three entries.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                for (int i = 0; i < it.fragment().length(); ++i)
                    out << it.fragment().charFormat().toImageFormat();
    return out;
}

// EXPECT rather than ASSERT: a failed read is reported with its error, and the test goes on to
// compare the text it did read.
QByteArray read(const QByteArray& rtf, QTextDocument& doc) {
    QString error;
    EXPECT_TRUE(readRtf(rtf, doc, &error)) << error.toStdString();
    return bytesOf(doc);
}

// White where x + y is a multiple of 3 and black elsewhere: a diagonal pattern that shows any
// shift, flip or scaling when pixels are compared.
QImage testImage(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, (x + y) % 3 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return img;
}

// Quality 100 keeps a lossy format as near the source as it goes; format is a Qt image format name
// such as "JPG".
QByteArray encoded(const QImage& img, const char* format) {
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, format, 100);
    return out;
}

// A packed DIB (BITMAPINFOHEADER + bits) of 24 bits, bottom-up, from an image.
QByteArray dib24(const QImage& img) {
    // The DIB is built byte by byte in little-endian order, with no file header in front.
    QByteArray d;
    auto le32 = [&](quint32 v) {
        for (int i = 0; i < 4; ++i)
            d += char(v >> (8 * i));
    };
    auto le16 = [&](quint16 v) {
        d += char(v);
        d += char(v >> 8);
    };
    // Each row is padded to a multiple of 4 bytes: 9 pixels take 27 bytes and are stored as 28.
    const int stride = (img.width() * 3 + 3) / 4 * 4;
    // The 40-byte header in order: size, width, a positive height marking bottom-up rows, 1 plane,
    // 24 bits, no compression, the pixel data's size, then four zero fields.
    le32(40);
    le32(img.width());
    le32(img.height());
    le16(1);
    le16(24);
    le32(0);
    le32(stride * img.height());
    le32(0);
    le32(0);
    le32(0);
    le32(0);
    // The last image row is written first, as a positive height requires.
    for (int y = img.height() - 1; y >= 0; --y) {
        QByteArray row;
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            // Each pixel is stored as blue, green, red.
            row += char(qBlue(p));
            row += char(qGreen(p));
            row += char(qRed(p));
        }
        row.resize(stride, '\0');
        d += row;
    }
    return d;
}

// A one-record metafile: header, StretchDIBits holding the DIB, end record.
QByteArray wmfWithDib(const QByteArray& dib) {
    // The record's fields are little-endian 16-bit words, and every size in the metafile counts
    // words, not bytes.
    QByteArray rec;
    auto le32 = [](QByteArray& b, quint32 v) {
        for (int i = 0; i < 4; ++i)
            b += char(v >> (8 * i));
    };
    auto le16 = [](QByteArray& b, quint16 v) {
        b += char(v);
        b += char(v >> 8);
    };
    QByteArray params;
    le32(params, 0x00CC0020); // SRCCOPY
    // Nine zero words for the colour usage and the source and destination rectangles: the expected
    // pixels come from the DIB alone.
    for (int i = 0; i < 9; ++i)
        le16(params, 0);
    params += dib;
    // An odd byte count is padded so the record holds a whole number of words.
    if (params.size() % 2) params += '\0';
    // Record size in words: two for the size field, one for the function, then the parameters.
    le32(rec, quint32(3 + params.size() / 2));
    le16(rec, 0x0F43);
    rec += params;
    QByteArray w;
    // Header: type 1, a header of 9 words and version 0x0300, then the whole file's size in words
    // (header, record and the 3-word end record), no objects, and the largest record's size.
    le16(w, 1);
    le16(w, 9);
    le16(w, 0x0300);
    le32(w, quint32(9 + rec.size() / 2 + 3));
    le16(w, 0);
    le32(w, quint32(rec.size() / 2));
    le16(w, 0);
    w += rec;
    // The closing record is 3 words long with function 0.
    le32(w, 3);
    le16(w, 0);
    return w;
}

quint32 crc32Of(const QByteArray& bytes) {
    // The bitwise reflected CRC-32 that PNG chunks carry: start at all ones, shift each byte in,
    // invert at the end.
    quint32 crc = 0xFFFFFFFFu;
    for (const char ch : bytes) {
        crc ^= static_cast<unsigned char>(ch);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (crc & 1 ? 0xEDB88320u : 0);
    }
    return ~crc;
}

// PNG stores lengths and checksums big-endian.
void putBe32(QByteArray& b, quint32 v) {
    for (int k = 3; k >= 0; --k)
        b += char(v >> (8 * k));
}

QByteArray pngChunk(const QByteArray& type, const QByteArray& data) {
    QByteArray c;
    // The length covers the data alone, while the checksum covers the type and the data.
    putBe32(c, quint32(data.size()));
    c += type + data;
    putBe32(c, crc32Of(type + data));
    return c;
}

// A PNG put together chunk by chunk: rows are raw scanlines (no filter byte),
// extra chunks go between the header and the pixel data.
QByteArray handPng(int w, int h, int depth, int colorType, const QByteArray& rows,
                   const QByteArray& extra = {}) {
    QByteArray ihdr;
    putBe32(ihdr, quint32(w));
    putBe32(ihdr, quint32(h));
    ihdr += char(depth);
    ihdr += char(colorType);
    ihdr += QByteArray(3, '\0'); // deflate, adaptive filtering, no interlace
    QByteArray raw;
    // Rows must all be the same length: the stride is the total divided by the height.
    const qsizetype stride = rows.size() / h;
    for (int y = 0; y < h; ++y)
        raw += '\0' + rows.mid(y * stride, stride);
    // qCompress puts a 4-byte length before a zlib stream; mid(4) leaves just the zlib stream an
    // IDAT chunk holds.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr) + extra +
           pngChunk("IDAT", qCompress(raw).mid(4)) + pngChunk("IEND", {});
}

// The writer breaks picture hex into lines, so the line ends must go before a whole hex string can
// be searched for.
QByteArray withoutLineEnds(QByteArray b) {
    return b.replace("\r\n", "");
}

// Both sides go to RGB32 first, so images in mono, palette or other formats with the same pixels
// compare equal.
bool samePixels(const QImage& a, const QImage& b) {
    return a.size() == b.size() &&
           a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST(RtfWriter, WritesPinnedBytesForATinyDocument) {
    QTextDocument doc;
    QTextCursor c(&doc);
    // A, an opening brace and b in VORN at 10 points, the face the font table lists first as \f0.
    run(c, "a{b", face("VORN", 10));
    QTextCharFormat styled = face("VORNBold", 12);
    styled.setFontWeight(QFont::Bold);
    styled.setFontItalic(true);
    styled.setFontUnderline(true);
    styled.setFontStrikeOut(true);
    styled.setForeground(QColor(255, 0, 0));
    run(c, "\t}\\", styled);
    c.insertBlock();
    // 9.75 points is 19.5 half-points, written as \fs20.
    run(c, QByteArray("\x0b\x1f\xe9", 3), face("Arial", 9.75));
    // The VORN faces are listed with character set 2 and Arial with 0. Only the properties that
    // change are written before a run, each attribute is turned off by name in the next paragraph,
    // and bytes outside the printable range go out as \' escapes.
    const QByteArray expected =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset2 VORN;}"
        "{\\f1\\fnil\\fcharset2 VORNBold;}{\\f2\\fnil\\fcharset0 Arial;}}\r\n"
        "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
        "\\f0\\fs20 a\\{b\\f1\\fs24\\b\\i\\ul\\strike\\cf1 \\tab \\}\\\\\\par\r\n"
        "\\f2\\fs20\\b0\\i0\\ulnone\\strike0\\cf0 \\'0b\\'1f\\'e9\\par\r\n"
        "}";
    EXPECT_EQ(writeRtf(doc), expected);
}

TEST(RtfWriter, WritesPinnedPictureGroupWithoutNestedGroups) {
    QTextDocument doc;
    QTextCursor c(&doc);
    const QImage img = testImage(3, 2);
    const QByteArray png = encodePng(img);
    // The picture is 3 x 2 pixels shown at 262 x 128, with its PNG bytes given.
    c.insertImage(addPicture(doc, img, png, 262, 128));
    const QByteArray rtf = writeRtf(doc);
    // Hex in lines of 128 digits.
    QByteArray hex = png.toHex();
    // Breaks go in from the end backwards so earlier positions do not shift; a hex length that is
    // a multiple of 128 gets no break after its last line. With 300 digits, breaks go in at 256
    // and then 128.
    for (qsizetype at = hex.size() - hex.size() % 128; at > 0; at -= 128)
        if (at < hex.size()) hex.insert(at, "\r\n");
    const QByteArray group =
        "{\\pict\\pngblip\\picw3\\pich2\\picwgoal3930\\pichgoal1920 " + hex + "}";
    // The PNG must be longer than one line of hex, or the line breaking would go untested.
    ASSERT_GT(png.toHex().size(), 128);
    EXPECT_TRUE(rtf.contains(group)) << rtf.toStdString();
}

TEST(RtfRoundTrip, EveryByteValueSurvives) {
    QByteArray all;
    // Byte 0 is left out, so the run holds bytes 1 to 255 in order.
    for (int b = 1; b < 256; ++b)
        all += char(b);
    QTextDocument doc;
    QTextCursor c(&doc);
    run(c, all, face("VORN", 10));
    c.insertBlock();
    run(c, "x\ry\nz", face("VORN", 10)); // lone CR and LF are characters, not breaks
    const QByteArray rtf = writeRtf(doc);
    // Control bytes such as 0x0b, 0x1f and a lone CR are written as \' escapes.
    EXPECT_TRUE(rtf.contains("\\'0b") && rtf.contains("\\'1f") && rtf.contains("\\'0d"));
    for (char bad : {'\r', '\n'}) // only the writer's own line ends
        EXPECT_EQ(rtf.count(bad), rtf.count("\r\n"));
    // The whole file is 7-bit: every byte at or above 0x80 travels as an escape.
    for (const char ch : rtf)
        EXPECT_LT(static_cast<unsigned char>(ch), 0x80);
    QTextDocument back;
    // Reading gives back every byte and the CR LF between the two paragraphs, and a second write
    // matches the first exactly.
    EXPECT_EQ(read(rtf, back), all + "\r\nx\ry\nz");
    EXPECT_EQ(writeRtf(back), rtf);
}

TEST(RtfRoundTrip, FacesSizesColoursAndAttributesSurviveByteForByte) {
    const QStringList faces = {"VORN",          "VORNBold",    "VORNItalicRight", "VORNItalicLeft",
                               "VORNUnderline", "VORNInverse", "VORNDouble",      "VORNExponent",
                               "VORNIndice",    "DejaVu Sans"};
    QTextDocument doc;
    QTextCursor c(&doc);
    for (int i = 0; i < faces.size(); ++i) {
        // Sizes rise by 1.5 points from 6, so half-point sizes such as 7.5 (\fs15) are among them.
        QTextCharFormat f = face(faces[i], 6 + i * 1.5);
        f.setFontWeight(i % 2 ? QFont::Bold : QFont::Normal);
        f.setFontItalic(i % 3 == 0);
        f.setFontUnderline(i % 4 == 1);
        f.setFontStrikeOut(i % 5 == 2);
        if (i % 2) f.setForeground(QColor(i * 20, 255 - i * 20, i));
        run(c, "run" + QByteArray::number(i), f);
        // A paragraph break after the fifth run, so attributes are also checked across a
        // paragraph.
        if (i == 4) c.insertBlock();
    }
    const QByteArray rtf = writeRtf(doc);
    QTextDocument back;
    EXPECT_EQ(read(rtf, back), bytesOf(doc));
    // A cursor at pos + 1 reports the format of the character at pos; paragraph separators are
    // skipped because they carry no run format.
    for (int pos = 0; pos < doc.characterCount() - 1; ++pos) {
        QTextCursor a(&doc), b(&back);
        a.setPosition(pos + 1);
        b.setPosition(pos + 1);
        if (doc.characterAt(pos) == QChar::ParagraphSeparator) continue;
        // charStyle reduces a format to the properties the writer keeps, so the comparison does
        // not depend on how Qt stores them.
        const CharStyle sa = charStyle(a.charFormat(), doc), sb = charStyle(b.charFormat(), back);
        EXPECT_EQ(sa.face, sb.face) << pos;
        EXPECT_EQ(sa.pointSize, sb.pointSize) << pos;
        EXPECT_EQ(sa.bold, sb.bold) << pos;
        EXPECT_EQ(sa.italic, sb.italic) << pos;
        EXPECT_EQ(sa.underline, sb.underline) << pos;
        EXPECT_EQ(sa.strike, sb.strike) << pos;
        EXPECT_EQ(sa.color, sb.color) << pos;
    }
    EXPECT_EQ(writeRtf(back), rtf);
    EXPECT_EQ(writeRtf(doc), rtf); // deterministic
}

TEST(RtfRoundTrip, PicturesKeepPixelsSizeAndBytes) {
    QTextDocument doc;
    QTextCursor c(&doc);
    run(c, "before", face("VORN", 10));
    const QImage a = testImage(262, 128), b = testImage(5, 7);
    // Empty bytes: the picture is given only as an image, and the same image is put in twice more
    // below.
    c.insertImage(addPicture(doc, a, {}, 262, 128));
    c.insertImage(addPicture(doc, b, {}, 10, 14));
    c.insertImage(addPicture(doc, a, {}, 262, 128));
    run(c, "after", face("VORN", 10));
    const QByteArray rtf = writeRtf(doc);
    QTextDocument back;
    // Each picture reads back as one replacement character, shown as '*'.
    EXPECT_EQ(read(rtf, back), "before***after");
    const auto pics = pictures(back);
    ASSERT_EQ(pics.size(), 3);
    EXPECT_TRUE(samePixels(pictureImage(back, pics[0].name()), a));
    EXPECT_TRUE(samePixels(pictureImage(back, pics[1].name()), b));
    EXPECT_DOUBLE_EQ(pics[0].width(), 262);
    EXPECT_DOUBLE_EQ(pics[1].height(), 14);
    // The repeated picture is written the same way both times, so a second write matches the
    // first.
    EXPECT_EQ(writeRtf(back), rtf);
}

TEST(RtfRoundTrip, PicturesReadKeepTheirBytes) {
    // Ancillary chunks that a decode and a fresh encode would not reproduce: the test needs them
    // in the bytes written.
    const QByteArray gama = pngChunk("gAMA", QByteArray::fromHex("0000b18f"));
    const QByteArray text = pngChunk("tEXt", "Software\0another program");
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* blip;
    };
    // Each case has something a fresh encode would change: padding bits set, a palette with a text
    // chunk, 16-bit samples, or lossy JPEG data.
    const Case cases[] = {
        // Rows of 3 pixels whose unused low bits are set.
        {"1-bit grey with gamma", handPng(3, 2, 1, 0, QByteArray::fromHex("bf5f"), gama),
         "pngblip"},
        {"palette",
         handPng(2, 2, 8, 3, QByteArray::fromHex("00010100"),
                 pngChunk("PLTE", QByteArray::fromHex("ff000000ff00")) + text),
         "pngblip"},
        {"16-bit colour", handPng(2, 1, 16, 2, QByteArray::fromHex("0001ffff8000ffff00000001")),
         "pngblip"},
        {"jpeg", encoded(testImage(16, 16), "JPG"), "jpegblip"},
    };
    for (const Case& k : cases) {
        QTextDocument doc;
        // The group carries only its kind and its hex data, with no size words.
        read("{\\rtf1{\\pict\\" + QByteArray(k.blip) + " " + k.bytes.toHex() + "}}", doc);
        auto pics = pictures(doc);
        ASSERT_EQ(pics.size(), 1) << k.name;
        ASSERT_FALSE(pictureImage(doc, pics[0].name()).isNull()) << k.name;
        // The bytes kept for the picture are exactly those read, not a fresh encode of its pixels.
        EXPECT_EQ(pictureBytes(doc, pics[0].name()), k.bytes) << k.name;
        // Saved, and saved again after a copy into another document (as a
        // paste or an opening does), the file holds the bytes as they came.
        const QByteArray rtf = writeRtf(doc);
        // The picture kind is kept and followed at once by the \picw word.
        EXPECT_TRUE(rtf.contains("\\" + QByteArray(k.blip) + "\\picw")) << k.name;
        EXPECT_TRUE(withoutLineEnds(rtf).contains(k.bytes.toHex())) << k.name;
        QTextDocument copy;
        // Pictures are copied into the other document before the fragment is inserted, in the
        // order a paste follows.
        copyPictures(doc, copy);
        QTextCursor(&copy).insertFragment(QTextDocumentFragment(&doc));
        EXPECT_EQ(writeRtf(copy), rtf) << k.name;
        QTextDocument back;
        read(rtf, back);
        // A file written from kept bytes reads back and writes again unchanged.
        EXPECT_EQ(writeRtf(back), rtf) << k.name;
    }
}

// A picture whose data does not decode shows as a blank of its size and is
// saved as it came: its kind, sizes and data, the last of each word in the
// order read, the data as hex in lines of 128 digits.
TEST(RtfRoundTrip, PicturesThatDoNotDecodeSaveAsTheyCame) {
    // 70 bytes: a declared size of 0 x 0, then nothing a reader takes.
    const QByteArray longPng = "89504e470d0a1a0a" + QByteArray(62, '\0').toHex();
    // Shown sizes are 15 twips a pixel for goals, so 150 twips is 10 pixels. A JPEG's \picw and
    // \pich are pixels, scaled by percent: 32 x 16 at 50 and 200 shows 16 x 32. The metafile and
    // EMF sizes are in hundredths of a millimetre: 2540 is one inch, 96 pixels. In the last case
    // the later \picw stands, the nested group is dropped and the four \bin bytes are written as
    // eight hex digits.
    const struct {
        const char* name;
        QByteArray read;
        QByteArray written; // empty: as read
        QSize shown;
    } cases[] = {
        {"png signature, then junk",
         "{\\pict\\pngblip\\picw10\\pich10\\picwgoal150\\pichgoal150 89504e470d0a1a0a6a756e6b}",
         {},
         {10, 10}},
        {"png signature, then text where its size would be",
         "{\\pict\\pngblip\\picwgoal150\\pichgoal150 89504e470d0a1a0a" +
             QByteArray("junk, not a picture's header").toHex() + "}",
         {},
         {10, 10}},
        {"png signature, then junk over two lines",
         "{\\pict\\pngblip\\picwgoal300\\pichgoal150 " + longPng + "}",
         "{\\pict\\pngblip\\picwgoal300\\pichgoal150 " + longPng.left(128) + "\r\n" +
             longPng.mid(128) + "}",
         {20, 10}},
        {"junk jpeg, scaled",
         "{\\pict\\jpegblip\\picw32\\pich16\\picscalex50\\picscaley200 ffd8ffe06a756e6b}",
         {},
         {16, 32}},
        {"metafile of junk",
         "{\\pict\\wmetafile8\\picw2540\\pich1270\\picwgoal1440\\pichgoal720 "
         "010009000003de0000000000ffffffff6a756e6b}",
         {},
         {96, 48}},
        {"emf as binary, a word twice and a nested group",
         "{\\pict\\emfblip\\picw5{\\*\\blipuid 00ff}\\picw2540\\pich2540\\bin4 JUNK\\picwgoal900 }",
         "{\\pict\\emfblip\\picw2540\\pich2540\\picwgoal900 4a554e4b}",
         {60, 96}},
    };
    // The header the writer gives a document whose one face is VORN: a font table of one entry and
    // an empty colour table.
    const QByteArray header = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset2 "
                              "VORN;}}\r\n{\\colortbl ;}\r\n";
    const QByteArray head = header + "\\f0\\fs20 a";
    const QByteArray tail = "b\\par\r\n\\par\r\n}";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray expected = head + (c.written.isEmpty() ? c.read : c.written) + tail;
        QTextDocument doc;
        doc.setDefaultFont(QFont("VORN", 10));
        // The two \par of the tail make one paragraph break, since only the closing mark is
        // dropped.
        EXPECT_EQ(read(head + c.read + tail, doc), "a*b\r\n");
        const auto pics = pictures(doc);
        ASSERT_EQ(pics.size(), 1);
        EXPECT_EQ(QSizeF(pics[0].width(), pics[0].height()), QSizeF(c.shown));
        const QImage shown = pictureImage(doc, pics[0].name());
        EXPECT_EQ(shown.size(), c.shown);
        // The blank is white up to its last pixel.
        EXPECT_EQ(shown.pixel(c.shown.width() - 1, c.shown.height() - 1), qRgb(255, 255, 255));
        EXPECT_EQ(writeRtf(doc), expected);
        // Read again, and copied into another document as a paste does.
        QTextDocument back;
        back.setDefaultFont(doc.defaultFont());
        read(expected, back);
        EXPECT_EQ(writeRtf(back), expected);
        QTextDocument copy;
        copy.setDefaultFont(doc.defaultFont());
        copyPictures(doc, copy);
        QTextCursor(&copy).insertFragment(QTextDocumentFragment(&doc));
        EXPECT_EQ(writeRtf(copy), expected);
        // Copied alone.
        EXPECT_EQ(writeRtf(doc, 1, 2),
                  header + (c.written.isEmpty() ? c.read : c.written) + "\\f0\\fs20 \\par\r\n}");
    }
}

TEST(RtfRoundTrip, CreatedOneBitPicturesIgnoreTheirRowPadding) {
    // Two 1-bit images of the same 3 pixels a row, one with its unused bits set.
    QImage clean(3, 2, QImage::Format_Mono), dirty(3, 2, QImage::Format_Mono);
    // Index 0 black and index 1 white, shared by both images so only the row padding differs.
    clean.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    dirty.setColorTable(clean.colorTable());
    for (int y = 0; y < 2; ++y) {
        *clean.scanLine(y) = char(y ? 0x40 : 0xA0);
        *dirty.scanLine(y) = char(y ? 0x5F : 0xBF);
    }
    // The images already compare equal, so their unused bits are outside what QImage compares.
    ASSERT_EQ(clean, dirty);
    // The PNG encoding must not pass the padding bits on either, or the two documents would save
    // different bytes.
    EXPECT_EQ(encodePng(clean), encodePng(dirty));
    QTextDocument a, b;
    QTextCursor(&a).insertImage(addPicture(a, clean));
    QTextCursor(&b).insertImage(addPicture(b, dirty));
    EXPECT_EQ(writeRtf(a), writeRtf(b));
}

TEST(RtfReader, DropsTheClosingParagraphMarkOnly) {
    QTextDocument doc;
    // A final \par ends the last paragraph and adds no empty one; two of them give one break.
    EXPECT_EQ(read("{\\rtf1 abc\\par}", doc), "abc");
    EXPECT_EQ(read("{\\rtf1 abc\\par\r\n\\par }", doc), "abc\r\n");
    EXPECT_EQ(read("{\\rtf1 abc}", doc), "abc");
    // \line reads as a paragraph break, the same CR LF in the bytes as \par, and \tab as a tab
    // byte.
    EXPECT_EQ(read("{\\rtf1 a\\line b\\tab c}", doc), "a\r\nb\tc");
    EXPECT_EQ(read("{\\rtf1 }", doc), "");
}

TEST(RtfReader, ReadsWhatOtherWritersProduce) {
    struct Case {
        const char* name;
        QByteArray rtf;
        QByteArray text;
    };
    const Case cases[] = {
        {"unicode with one fallback", "{\\rtf1\\uc1 a\\u8364?b}",
         "a\x80"
         "b"},
        {"unicode with two fallbacks", "{\\rtf1\\uc2 \\u955\\'3f\\'3fz}", "?z"},
        {"symbol-font unicode", "{\\rtf1 \\u-3988?}", "l"},
        {"uc scoped to its group", "{\\rtf1{\\uc2 \\u233 xy}\\u233 xq}", "\xe9\xe9q"},
        {"ignorable destination", "{\\rtf1 a{\\*\\foo {nested} text}b}", "ab"},
        {"skipped info and stylesheet", "{\\rtf1{\\info{\\title T}}{\\stylesheet{\\s0 Normal;}}x}",
         "x"},
        {"field keeps its result", "{\\rtf1{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt shown}}}",
         "shown"},
        {"binary outside a picture", "{\\rtf1 a{\\*\\foo\\bin3 }{}}b}", "ab"},
        {"control symbols", "{\\rtf1 \\{\\}\\\\\\~\\_\\-x}", "{}\\\xa0-x"},
        {"special characters",
         "{\\rtf1 \\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote}",
         "\x97\x96\x95\x91\x92\x93\x94"},
        {"raw high bytes", "{\\rtf1 \xe9\xff}", "\xe9\xff"},
        {"old-style font table",
         "{\\rtf1\\deff0{\\fonttbl\\f0\\fswiss Arial;\\f1\\froman Times;}\\f1 t}", "t"},
    };
    for (const Case& k : cases) {
        QTextDocument doc;
        QString error;
        ASSERT_TRUE(readRtf(k.rtf, doc, &error)) << k.name << ": " << error.toStdString();
        EXPECT_EQ(bytesOf(doc), k.text) << k.name;
    }
}

TEST(RtfReader, ReadsFontTableEntriesAndKeepsForeignCharsets) {
    QTextDocument doc;
    // The font name is read after the \*\panose group inside the entry. The colour table opens
    // with an empty entry, so \cf1 is the blue.
    read("{\\rtf1\\deff0{\\fonttbl{\\f0\\fnil\\fcharset2{\\*\\panose 0}VORNInverse;}"
         "{\\f3\\fnil\\fcharset2 Symbol;}}{\\colortbl;\\red0\\green0\\blue255;}"
         "a\\f3\\cf1 b}",
         doc);
    QTextCursor c(&doc);
    c.setPosition(1);
    EXPECT_EQ(charStyle(c.charFormat(), doc).face, "VORNInverse");
    c.setPosition(2);
    EXPECT_EQ(charStyle(c.charFormat(), doc).face, "Symbol");
    EXPECT_EQ(charStyle(c.charFormat(), doc).color, QColor(0, 0, 255));
    const QByteArray rtf = writeRtf(doc);
    // Both faces keep character set 2 as read, even Symbol, which the program does not make
    // itself.
    EXPECT_TRUE(rtf.contains("\\fcharset2 VORNInverse;") && rtf.contains("\\fcharset2 Symbol;"))
        << rtf.toStdString();
    // A run given another face drops the kept character set with it.
    QTextCursor sel(&doc);
    sel.setPosition(1);
    sel.setPosition(2, QTextCursor::KeepAnchor);
    QTextCharFormat arial;
    arial.setFontFamilies(QStringList{"Arial"});
    // Once a run takes another face, Arial is written with set 0 and not with the kept 2.
    sel.mergeCharFormat(arial);
    EXPECT_TRUE(writeRtf(doc).contains("\\fcharset0 Arial;"));
}

TEST(RtfReader, ReadsPictureForms) {
    const QImage img = testImage(9, 5);
    const QByteArray dib = dib24(img);
    QByteArray mono; // 9 x 2 monochrome DDB, rows of 2 words; set bits are white
    // Each row is two words wide, as \wbmwidthbytes4 declares: nine set bits in the first row,
    // none in the second.
    mono += QByteArray::fromHex("ff800000");
    mono += QByteArray::fromHex("00000000");
    QImage monoImage(9, 2, QImage::Format_RGB32);
    monoImage.fill(Qt::black);
    for (int x = 0; x < 9; ++x)
        monoImage.setPixel(x, 0, qRgb(255, 255, 255));
    const QByteArray png = encodePng(img);

    struct Case {
        const char* name;
        QByteArray rtf;
        QImage expected;
    };
    // The shppict picture is taken over the nonshppict one, so one picture results; an object
    // shows through its \result, with its data ignored. JPEG is lossy, so only its size is
    // checked.
    const Case cases[] = {
        {"png in hex", "{\\rtf1{\\pict\\pngblip\\picw9\\pich5 " + png.toHex() + "}}", img},
        {"png as \\bin",
         "{\\rtf1{\\pict\\pngblip\\bin" + QByteArray::number(png.size()) + " " + png + "}}", img},
        {"jpeg",
         "{\\rtf1{\\pict\\jpegblip " + encoded(testImage(16, 16).scaled(32, 32), "JPG").toHex() +
             "}}",
         QImage()},
        {"dib", "{\\rtf1{\\pict\\dibitmap0\\picw9\\pich5 " + dib.toHex() + "}}", img},
        {"wbitmap",
         "{\\rtf1{\\pict\\wbitmap0\\picw9\\pich2\\wbmwidthbytes4\\wbmbitspixel1 " + mono.toHex() +
             "}}",
         monoImage},
        {"wmetafile8 holding a bitmap",
         "{\\rtf1{\\pict\\wmetafile8\\picw100\\pich100 " + wmfWithDib(dib).toHex() + "}}", img},
        {"shppict over nonshppict",
         "{\\rtf1{\\*\\shppict{\\pict\\pngblip " + png.toHex() +
             "}}{\\nonshppict{\\pict\\dibitmap0 " + dib24(testImage(2, 2)).toHex() + "}}}",
         img},
        {"object through its result",
         "{\\rtf1{\\object\\objemb{\\*\\objclass Paint}{\\*\\objdata "
         "0102}{\\result{\\pict\\pngblip " +
             png.toHex() + "}}}}",
         img},
    };
    for (const Case& k : cases) {
        QTextDocument doc;
        QString error;
        ASSERT_TRUE(readRtf(k.rtf, doc, &error)) << k.name << ": " << error.toStdString();
        const auto pics = pictures(doc);
        ASSERT_EQ(pics.size(), 1) << k.name;
        const QImage got = pictureImage(doc, pics[0].name());
        // A null expected image marks the lossy case, where only the size is checked.
        if (k.expected.isNull())
            EXPECT_EQ(got.size(), QSize(32, 32)) << k.name;
        else
            EXPECT_TRUE(samePixels(got, k.expected)) << k.name;
    }
}

TEST(RtfReader, UnknownPictureFormatBecomesBlankOfItsGoalSize) {
    QTextDocument doc;
    // Goal sizes of 600 and 300 twips are 40 x 20 pixels; \picw and \pich play no part for an EMF
    // that is not decoded.
    read("{\\rtf1{\\pict\\emfblip\\picw10\\pich10\\picwgoal600\\pichgoal300 0102030405}}", doc);
    const auto pics = pictures(doc);
    ASSERT_EQ(pics.size(), 1);
    const QImage got = pictureImage(doc, pics[0].name());
    ASSERT_EQ(got.size(), QSize(40, 20));
    EXPECT_EQ(got.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(got.pixel(39, 19), qRgb(255, 255, 255));
    // The shown width matches the blank image, 40 pixels.
    EXPECT_DOUBLE_EQ(pics[0].width(), 40);
}

TEST(RtfReader, RefusesBadInputCleanly) {
    QByteArray deep = "{\\rtf1 ";
    deep += QByteArray(10000, '{');
    deep += "x";
    deep += QByteArray(10000, '}');
    deep += "}";
    QByteArray fonts = "{\\rtf1{\\fonttbl";
    for (int i = 0; i < 40000; ++i)
        fonts += "{\\f" + QByteArray::number(i) + " F" + QByteArray::number(i) + ";}";
    fonts += "}x}";
    // A PNG header declaring 65535 x 65535 pixels, with a valid checksum.
    const QByteArray ihdr = QByteArray::fromHex("494844520000ffff0000ffff0802000000");
    // The reflected CRC-32, computed inline, over the chunk type and data, so the header is well
    // formed and a refusal can come only from the declared size.
    quint32 crc = 0xFFFFFFFFu;
    for (const char ch : ihdr) {
        crc ^= static_cast<unsigned char>(ch);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (crc & 1 ? 0xEDB88320u : 0);
    }
    crc = ~crc;
    QByteArray hugePng = QByteArray::fromHex("89504e470d0a1a0a0000000d") + ihdr;
    for (int k = 3; k >= 0; --k)
        hugePng += char(crc >> (8 * k));
    const struct {
        const char* name;
        // Each case must be refused with an error text, never read in part: a missing \rtf header,
        // nesting or tables past a bound, a \bin or picture too large, or a number too long.
        QByteArray rtf;
    } cases[] = {
        {"empty", ""},
        {"not RTF", "Hello, world"},
        {"plain text with a brace", "{hello}"},
        {"nesting 10,000 deep", deep},
        {"nesting 10,000 deep, cut short", "{\\rtf1 " + QByteArray(10000, '{') + "x"},
        {"font table of 40,000 entries", fonts},
        {"huge \\bin", "{\\rtf1{\\pict\\pngblip\\bin2000000000 xx}}"},
        {"picture of huge declared size", "{\\rtf1{\\pict\\pngblip " + hugePng.toHex() + "}}"},
        {"blank picture of huge goal size",
         "{\\rtf1{\\pict\\emfblip\\picwgoal2000000000\\pichgoal2000000000 00}}"},
        {"huge wbitmap", "{\\rtf1{\\pict\\wbitmap0\\picw100000\\pich100000 00}}"},
        {"overlong number", "{\\rtf1\\fs123456789012 x}"},
    };
    for (const auto& k : cases) {
        QTextDocument doc;
        QString error;
        // A refusal returns false and always carries a message.
        EXPECT_FALSE(readRtf(k.rtf, doc, &error)) << k.name;
        EXPECT_FALSE(error.isEmpty()) << k.name;
    }
}

// Input that just stops is read up to its end, each open group closed, and a cut escape or a cut
// control word dropped.
TEST(RtfReader, ReadsAFileCutShortAsFarAsItGoes) {
    const QImage img = testImage(9, 5);
    const QByteArray png = encodePng(img);
    const struct {
        const char* name;
        QByteArray rtf;
        QByteArray text;
    } cases[] = {
        {"last brace missing", "{\\rtf1\\ansi{\\fonttbl{\\f0 VORN;}}abc", "abc"},
        {"inner group open", "{\\rtf1 {\\b abc}", "abc"},
        {"several groups open", "{\\rtf1 {\\b bold\\par {\\i two", "bold\r\ntwo"},
        {"cut in a hex escape", "{\\rtf1 a\\'", "a"},
        {"cut in a hex escape's second digit", "{\\rtf1 a\\'4", "a"},
        {"cut after a backslash", "{\\rtf1 a\\", "a"},
        {"cut in the font table", "{\\rtf1{\\fonttbl{\\f0 VO", ""},
        {"cut in binary data", "{\\rtf1 a{\\*\\foo\\bin10 xx", "a"},
        {"cut after a picture's data", "{\\rtf1 x{\\pict\\pngblip " + png.toHex(), "x*"},
        {"header only", "{\\rtf1", ""},
    };
    for (const auto& k : cases) {
        QTextDocument doc;
        QString error;
        ASSERT_TRUE(readRtf(k.rtf, doc, &error)) << k.name << ": " << error.toStdString();
        EXPECT_EQ(bytesOf(doc), k.text) << k.name;
    }
    QTextDocument doc;
    // The face and the bold set before the cut still apply to the text, and the picture's data,
    // complete in hex, still decodes.
    read("{\\rtf1\\deff0{\\fonttbl{\\f0 VORN;}{\\f1 Arial;}}\\f1\\b x{\\pict\\pngblip " +
             png.toHex(),
         doc);
    QTextCursor c(&doc);
    c.setPosition(1);
    EXPECT_EQ(charStyle(c.charFormat(), doc).face, "Arial");
    EXPECT_TRUE(charStyle(c.charFormat(), doc).bold);
    const auto pics = pictures(doc);
    ASSERT_EQ(pics.size(), 1);
    EXPECT_TRUE(samePixels(pictureImage(doc, pics[0].name()), img));
}

TEST(RtfReader, RefusesAPictureLargerThanTheDataLimit) {
    QByteArray rtf = "{\\rtf1{\\pict\\pngblip ";
    // Twice the limit plus four hex digits is two bytes past kMaxPictureBytes; 'a' is a hex digit,
    // so the data itself is valid.
    rtf += QByteArray(kMaxPictureBytes * 2 + 4, 'a');
    rtf += "}}";
    QTextDocument doc;
    EXPECT_FALSE(readRtf(rtf, doc));
}

TEST(RtfReader, ReportsItsProgressInRisingPercentages) {
    QByteArray rtf = "{\\rtf1 ";
    for (int i = 0; i < 5000; ++i)
        rtf += "line " + QByteArray::number(i) + "\\par\r\n";
    rtf += "}";
    std::vector<int> seen;
    QTextDocument doc;
    // The callback is given percentages: 0 at the start, 100 at the end, rising and each at most
    // once.
    ASSERT_TRUE(readRtf(rtf, doc, nullptr, nullptr, [&](int p) { seen.push_back(p); }));
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), 0);
    EXPECT_EQ(seen.back(), 100);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end()); // each once
    // 5,000 lines are enough that at least half of the 101 steps are reported.
    EXPECT_GE(seen.size(), 50u);
}

TEST(RtfReader, BinChunksOfOnePictureShareThePictureLimit) {
    // Each chunk alone is under the limit, but two of them total kMaxPictureBytes + 2.
    const qsizetype half = kMaxPictureBytes / 2 + 1;
    QByteArray rtf = "{\\rtf1{\\pict\\pngblip\\bin" + QByteArray::number(half) + " ";
    rtf += QByteArray(half, 'a');
    rtf += "\\bin" + QByteArray::number(half) + " ";
    rtf += QByteArray(half, 'b');
    rtf += "}}";
    QTextDocument doc;
    QString error;
    EXPECT_FALSE(readRtf(rtf, doc, &error));
    EXPECT_EQ(error, "The rich text holds a picture too large to read.");
}

TEST(RtfReader, PicturesPastTheDocumentBudgetBecomePlaceholdersOfTheirSize) {
    // Three blanks of 6000 x 6000 pixels (144 MB each decoded): the first
    // fits the budget, the others do not.
    const QByteArray blank = "{\\pict\\emfblip\\picwgoal90000\\pichgoal90000 00}";
    // Pins that one such picture fits the budget and three do not, so the expectations below
    // follow.
    ASSERT_GT(3 * qint64(6000) * 6000 * 4, vorn::kMaxDocumentPictureBytes);
    ASSERT_LE(qint64(6000) * 6000 * 4, vorn::kMaxDocumentPictureBytes);
    const QByteArray small = "{\\pict\\emfblip\\picwgoal150\\pichgoal150 00}";
    QTextDocument doc;
    QString error;
    bool replaced = false;
    ASSERT_TRUE(readRtf("{\\rtf1 " + blank + blank + blank + small + "}", doc, &error, &replaced))
        << error.toStdString();
    EXPECT_TRUE(replaced);
    const auto pics = pictures(doc);
    ASSERT_EQ(pics.size(), 4);
    EXPECT_EQ(pictureImage(doc, pics[0].name()).size(), QSize(6000, 6000));
    for (int i : {1, 2}) {
        EXPECT_LE(pictureImage(doc, pics[i].name()).width(), 16) << i;
        // The placeholder's image is small, yet it keeps the picture's shown size.
        EXPECT_DOUBLE_EQ(pics[i].width(), 6000) << i; // shown at its own size
        EXPECT_DOUBLE_EQ(pics[i].height(), 6000) << i;
    }
    // Once over, every later picture is a placeholder too, however small.
    EXPECT_LE(pictureImage(doc, pics[3].name()).width(), 16);

    bool again = true;
    // A second read into the same document starts a new budget and reports nothing replaced.
    ASSERT_TRUE(readRtf("{\\rtf1 " + small + "}", doc, &error, &again));
    EXPECT_FALSE(again);
}

TEST(RtfReader, EqualBlanksShareOneResourceAndSaveWithoutData) {
    QTextDocument doc;
    // Two data-less groups of 1 x 1, and an EMF of 600 x 300 twips, which is 40 x 20 pixels.
    read("{\\rtf1 {\\pict\\picw1\\pich1 }{\\pict\\picw1\\pich1 }"
         "{\\pict\\emfblip\\picwgoal600\\pichgoal300 }}",
         doc);
    const auto pics = pictures(doc);
    ASSERT_EQ(pics.size(), 3);
    // Equal blanks share one image name, while the blank of another size gets its own.
    EXPECT_EQ(pics[0].name(), pics[1].name());
    EXPECT_NE(pics[0].name(), pics[2].name());
    EXPECT_EQ(pictureImage(doc, pics[2].name()).size(), QSize(40, 20));

    // Written as groups without data, which read back as the same blanks.
    const QByteArray rtf = writeRtf(doc);
    // Blanks are written with goal words only: the 1 x 1 blank gives \picwgoal1, and it still
    // reads back as 1 x 1.
    EXPECT_TRUE(rtf.contains("{\\pict\\picwgoal1\\pichgoal1 }{\\pict\\picwgoal1\\pichgoal1 }"
                             "{\\pict\\picwgoal600\\pichgoal300 }"))
        << rtf.toStdString();
    EXPECT_FALSE(rtf.contains("blip"));
    QTextDocument again;
    read(rtf, again);
    const auto back = pictures(again);
    ASSERT_EQ(back.size(), 3);
    EXPECT_EQ(pictureImage(again, back[0].name()).size(), QSize(1, 1));
    EXPECT_EQ(pictureImage(again, back[2].name()).size(), QSize(40, 20));
    EXPECT_EQ(pictureImage(again, back[2].name()).pixel(39, 19), qRgb(255, 255, 255));
    EXPECT_DOUBLE_EQ(back[2].width(), 40);
}

TEST(RtfReader, PicturesPastTheCountBecomePlaceholdersAndBlanksAreLeftOut) {
    const QImage img = testImage(3, 2);
    const QByteArray png = "{\\pict\\pngblip\\picw3\\pich2 " + encodePng(img).toHex() + "}";
    // Every picture counts: those without data, those of a kind without a
    // decoder, and those whose data turns out unreadable.
    const QByteArray blanks[] = {"{\\pict\\picw1\\pich1 }", "{\\pict\\pngblip\\picw1\\pich1 }",
                                 "{\\pict\\emfblip\\picwgoal15\\pichgoal15 00}",
                                 "{\\pict\\pngblip 0102}"};
    // With one less than the count before it, the PNG is the last picture kept; with the full
    // count before it, it is one past and becomes a placeholder.
    for (const qint64 before : {vorn::kMaxDocumentPictures - 1, vorn::kMaxDocumentPictures}) {
        SCOPED_TRACE(before);
        QByteArray rtf = "{\\rtf1 a";
        for (qint64 i = 0; i < before; ++i)
            rtf += blanks[i % 4];
        // Past the count, the picture with data keeps its place as a
        // placeholder of its size; blanks are left out, the text around them kept.
        rtf += png + "b" + blanks[0] + blanks[2] + "c}";
        QTextDocument doc;
        QString error;
        bool replaced = false;
        ASSERT_TRUE(readRtf(rtf, doc, &error, &replaced)) << error.toStdString();
        const bool past = before == vorn::kMaxDocumentPictures;
        // Replaced holds in both runs: even when the PNG is kept, the two blanks after it are past
        // the count and left out.
        EXPECT_TRUE(replaced);
        const auto pics = pictures(doc);
        // The pictures before, plus the PNG; the two trailing blanks add nothing.
        ASSERT_EQ(pics.size(), before + 1);
        const QTextImageFormat last = pics.last();
        EXPECT_EQ(samePixels(pictureImage(doc, last.name()), img), !past);
        EXPECT_DOUBLE_EQ(last.width(), 3);
        EXPECT_TRUE(bytesOf(doc).endsWith("*bc"));
    }
    // Up to the count, nothing is replaced.
    QTextDocument doc;
    bool replaced = true;
    // Exactly the count with nothing after it: no picture is replaced or left out.
    ASSERT_TRUE(readRtf("{\\rtf1 " + blanks[0].repeated(vorn::kMaxDocumentPictures - 1) + png + "}",
                        doc, nullptr, &replaced));
    EXPECT_FALSE(replaced);
    EXPECT_EQ(pictures(doc).size(), vorn::kMaxDocumentPictures);
}

// The box's layout stops advancing once a document passes some eight million
// pixels of height: a small file of scaled pictures froze the program.
TEST(RtfReader, PicturesAreShownWithinTheirSideAndTheDocumentHeight) {
    const QByteArray png = encodePng(testImage(4, 4)).toHex();
    auto picture = [&](const QByteArray& words) {
        return "{\\pict\\pngblip\\picw4\\pich4" + words + " " + png + "}";
    };
    // The "at the side" case below, 122,880 twips, puts it at 8,192 pixels.
    const double side = vorn::kMaxShownPictureSide;
    // Shrunk in proportion, but never below 8 pixels a side nor below the
    // picture's own side where that is smaller.
    const struct {
        const char* name;
        QByteArray words;
        double width, height;
        bool shrunk;
    } cases[] = {
        {"own size", "", 4, 4, false},
        {"at the side", "\\picwgoal122880\\pichgoal61440", side, side / 2, false},
        {"scaled past it", "\\picwgoal31680\\pichgoal31680\\picscalex1000\\picscaley1000", side,
         side, true},
        {"tall and thin", "\\picwgoal15\\pichgoal15\\picscaley1000000", 1, side, true},
        {"wide", "\\picwgoal600000000\\pichgoal1500", side, 8, true},
    };
    for (const auto& c : cases) {
        QTextDocument doc;
        bool shrunk = false;
        ASSERT_TRUE(readRtf("{\\rtf1 " + picture(c.words) + "}", doc, nullptr, &shrunk)) << c.name;
        const auto pics = pictures(doc);
        ASSERT_EQ(pics.size(), 1) << c.name;
        EXPECT_DOUBLE_EQ(pics[0].width(), c.width) << c.name;
        EXPECT_DOUBLE_EQ(pics[0].height(), c.height) << c.name;
        EXPECT_EQ(shrunk, c.shrunk) << c.name;
        // Only the shown size changes; the pixels stay those of the 4 x 4 image.
        EXPECT_TRUE(samePixels(pictureImage(doc, pics[0].name()), testImage(4, 4))) << c.name;
    }

    // 1,000 pictures at the largest side: those past the height are shrunk,
    // the last ones to the smallest side, and the document lays out.
    const QByteArray large =
        picture("\\picwgoal31680\\pichgoal31680\\picscalex1000\\picscaley1000");
    QTextDocument doc;
    bool shrunk = false;
    // Each picture would show 8,192 pixels high, far more in total than the document height
    // allows.
    ASSERT_TRUE(readRtf("{\\rtf1 " + large.repeated(1000) + "}", doc, nullptr, &shrunk));
    EXPECT_TRUE(shrunk);
    const auto pics = pictures(doc);
    ASSERT_EQ(pics.size(), 1000);
    double total = 0;
    for (const QTextImageFormat& f : pics)
        total += f.height();
    // Each picture shrunk to the 8-pixel floor can add at most 8 above the document height.
    ASSERT_LE(total, vorn::kMaxShownDocumentHeight + 1000 * 8);
    EXPECT_DOUBLE_EQ(pics.first().height(), side);
    EXPECT_DOUBLE_EQ(pics.last().height(), 8);
    doc.setTextWidth(800);
    // 8,388,607 is 2 to the 23rd less one, the height the comment above speaks of.
    EXPECT_LT(doc.size().height(), 8388607);

    // Lines of text count too, those a long paragraph wraps into included
    // (a character at the largest size takes a line of its own): a picture
    // after them is shrunk to the height they leave.
    const double largestLine = 3276 * 0.8;
    for (const QByteArray& text :
         {QByteArray("x\\par ").repeated(2287), QByteArray(2287, 'x') + "\\par "}) {
        QTextDocument tall;
        ASSERT_TRUE(readRtf("{\\rtf1\\fs3276 " + text + large + "}", tall));
        ASSERT_EQ(pictures(tall).size(), 1);
        // The picture gets what the lines leave: the document height less 2,287 times 2,620.8.
        EXPECT_NEAR(pictures(tall)[0].height(), vorn::kMaxShownDocumentHeight - 2287 * largestLine,
                    0.01);
    }
}

// Text alone can take a document past the height the box lays out (a 30 KB
// file of 5,000 paragraphs at the largest size froze the program): such a
// document is refused, its height estimated as the narrowest window wraps it.
TEST(RtfReader, RefusesTextTallerThanTheBoxLaysOut) {
    const QByteArray png = encodePng(testImage(4, 4)).toHex();
    const QByteArray picture =
        "{\\pict\\pngblip\\picw4\\pich4\\picwgoal31680\\pichgoal31680\\picscalex1000"
        "\\picscaley1000 " +
        png + "}";
    // A line is 0.8 pixels a half-point, a character 0.35 pixels wide, and
    // text wraps at 320 pixels: 6,000,000 pixels are 2,289 lines at the
    // largest size, 312,500 at 12 points.
    const struct {
        const char* name;
        QByteArray body;
        bool opens;
    } cases[] = {
        {"largest size, at the bound", "\\fs3276 " + QByteArray("W\\par ").repeated(2289), true},
        {"largest size, one past", "\\fs3276 " + QByteArray("W\\par ").repeated(2290), false},
        {"the frozen file", "\\fs3276 " + QByteArray("W\\par ").repeated(5000), false},
        {"no closing paragraph mark", "\\fs3276 " + QByteArray("W\\par ").repeated(2289) + "W",
         false},
        {"empty paragraphs count", "\\fs3276 " + QByteArray("\\par ").repeated(2290), false},
        {"12 points, at the bound", QByteArray("x\\par ").repeated(312500), true},
        {"12 points, one past", QByteArray("x\\par ").repeated(312501), false},
        // 320 / (24 x 0.35) = 38 characters a line: a paragraph of 100
        // takes three lines in the narrowest window.
        {"narrow wrap, at the bound", QByteArray(100, 'x').append("\\par ").repeated(104166), true},
        {"narrow wrap, past it", QByteArray(100, 'x').append("\\par ").repeated(104167), false},
        // A character wider than the window takes one line, not many.
        {"huge font, one long paragraph", "\\fs3276 " + QByteArray(2289, 'W'), true},
        {"huge font, one long paragraph past it", "\\fs3276 " + QByteArray(2290, 'W'), false},
        // Pictures alone are shrunk, never refused; text after them is.
        {"pictures alone", picture.repeated(1000), true},
        {"pictures, then a line", picture.repeated(1000) + "\\par x", false},
    };
    for (const auto& c : cases) {
        QTextDocument doc;
        QString error;
        EXPECT_EQ(readRtf("{\\rtf1 " + c.body + "}", doc, &error), c.opens) << c.name;
        // An accepted read leaves the error empty; every refusal gives the one message for a
        // document too tall.
        EXPECT_EQ(error.toStdString(), c.opens ? "" : kDocumentTooTallMessage.toStdString())
            << c.name;
        // Save measures what it writes the same way, without a document.
        EXPECT_EQ(rtfOpenRefusal("{\\rtf1 " + c.body + "}"), error) << c.name;
    }
}

// The check before a save follows a read without decoding pictures that give
// their shown size, and finds the same height: with pictures kept, replaced
// past the count, left out as blanks, or sized only by their data.
TEST(RtfReader, OpenRefusalMeasuresAsAReadDoes) {
    const QByteArray png = encodePng(testImage(4, 4)).toHex();
    // 100 x 100 pixels shown: 20 of them and 2,289 lines at the largest size
    // stand past the bound, which the lines alone do not.
    const QByteArray goal =
        "{\\pict\\pngblip\\picw4\\pich4\\picwgoal1500\\pichgoal1500 " + png + "}";
    const QByteArray goalAfterData = "{\\pict\\pngblip " + png + "\\picwgoal1500\\pichgoal1500}";
    const QByteArray ownSize = "{\\pict\\pngblip " + png + "}";
    // The \pichgoal0 after the data cancels the goal height, so the picture counts at its own 4
    // pixels.
    const QByteArray goalTakenBack =
        "{\\pict\\pngblip\\picwgoal1500\\pichgoal1500 " + png + "\\pichgoal0}";
    const QByteArray blank = "{\\pict\\picwgoal1500\\pichgoal1500}";
    const QByteArray line = "\\fs3276 W\\par ";
    const struct {
        const char* name;
        QByteArray body;
        bool opens;
    } cases[] = {
        {"goal sizes, then lines", goal.repeated(20) + line.repeated(2288), true},
        {"goal sizes, then lines past", goal.repeated(20) + line.repeated(2289), false},
        {"goal after the data", goalAfterData.repeated(20) + line.repeated(2289), false},
        {"sized by their data", ownSize.repeated(20) + line.repeated(2289), true},
        {"goal taken back", goalTakenBack.repeated(20) + line.repeated(2289), true},
        {"goal taken back, past", goalTakenBack.repeated(20) + line.repeated(2290), false},
        {"blanks", blank.repeated(20) + line.repeated(2289), false},
        {"past the picture count", goal.repeated(20001) + "x", true},
        {"blanks past the picture count", blank.repeated(20001) + "x", true},
        {"not rich text", "x", false},
    };
    for (const auto& c : cases) {
        const QByteArray rtf =
            c.name == std::string("not rich text") ? c.body : "{\\rtf1 " + c.body + "}";
        QTextDocument doc;
        QString error;
        EXPECT_EQ(readRtf(rtf, doc, &error), c.opens) << c.name;
        EXPECT_EQ(rtfOpenRefusal(rtf), error) << c.name;
    }
}

// A document at 72 points that a save writes is measured as its read would
// measure it.
TEST(RtfReader, SavedTextTooTallIsFoundBeforeItIsWritten) {
    // Paragraphs of 1,000 W at 72 points: 300 open and 400 do not.
    for (const int paragraphs : {300, 400}) {
        QTextDocument doc;
        QTextCursor c(&doc);
        QTextCharFormat f;
        f.setFontPointSize(72);
        for (int i = 0; i < paragraphs; ++i) {
            if (i) c.insertBlock();
            c.insertText(QString(1000, u'W'), f);
        }
        const QByteArray rtf = writeRtf(doc);
        QTextDocument back;
        const bool opens = readRtf(rtf, back);
        EXPECT_EQ(opens, paragraphs == 300);
        EXPECT_EQ(rtfOpenRefusal(rtf), opens ? QString() : kDocumentTooTallMessage);
        // A question is asked before a save just when a read of what it writes would refuse it.
        EXPECT_EQ(rtfSaveQuestion(rtf).isEmpty(), opens);
    }
}

// The size box's check measures the document itself and finds what a read
// of its RTF would: each case at a count of paragraphs that opens and at one
// more that does not.
TEST(RtfReader, DocumentHeightIsWhatAReadOfItsRtfCounts) {
    // 8,192 pixels high, the most a picture is shown at.
    const QByteArray keptTall = "{\\pict\\emfblip\\picwgoal1500\\pichgoal122880 00}";
    // A run format that sets only a point size.
    const auto points = [](double size) {
        QTextCharFormat f;
        f.setFontPointSize(size);
        return f;
    };
    // n paragraphs of one letter at 1638 points (the largest size a read
    // takes), each 2,620.8 pixels high.
    const auto letters = [&](QTextCursor& c, int n, double size = 1638) {
        // 1,638 points is 3,276 half-points, so each paragraph is one 2,620.8-pixel line, and
        // 2,289 of them are the most that open.
        for (int i = 0; i < n; ++i) {
            if (!c.atStart()) c.insertBlock();
            c.insertText("W", points(size));
        }
    };
    const auto picture = [](QTextDocument& doc, double w, double h) {
        QImage img(4, 4, QImage::Format_RGB32);
        img.fill(Qt::black);
        return addPicture(doc, img, {}, w, h);
    };
    const struct {
        const char* name;
        std::function<void(QTextDocument&, int)> make;
        // Sizes above 1,638 count as 1,638, as a read would take them. Empty paragraphs count at
        // the size last written before them. The kept picture is measured at the full 8,192 pixels
        // its RTF gives: 2,286 lines and the picture make 5,999,200.8 pixels, and one more line
        // passes 6,000,000.
        int opens; // one more does not
    } cases[] = {
        {"lines",
         [&](QTextDocument& doc, int n) {
             QTextCursor c(&doc);
             letters(c, n);
         },
         2289},
        {"sizes past what a read takes",
         [&](QTextDocument& doc, int n) {
             QTextCursor c(&doc);
             letters(c, n, 2000);
         },
         2289},
        {"wrapped lines",
         [&](QTextDocument& doc, int n) {
             QTextCursor c(&doc);
             for (int i = 0; i < n; ++i) {
                 if (i) c.insertBlock();
                 c.insertText(QString(1000, u'W'), points(72));
             }
         },
         329},
        {"empty paragraphs at the size written last",
         [&](QTextDocument& doc, int n) {
             QTextCursor c(&doc);
             letters(c, 1);
             for (int i = 1; i < n; ++i)
                 c.insertBlock(QTextBlockFormat(), points(10));
         },
         2289},
        {"empty paragraphs after a first one of its own size",
         [&](QTextDocument& doc, int n) {
             QTextCursor c(&doc);
             // The first paragraph stays empty and carries its size only in its block format.
             c.setBlockCharFormat(points(1638));
             for (int i = 1; i < n; ++i)
                 c.insertBlock(QTextBlockFormat(), points(10));
         },
         2289},
        {"pictures, then lines",
         [&](QTextDocument& doc, int n) {
             QTextCursor c(&doc);
             for (int i = 0; i < 20; ++i)
                 c.insertImage(picture(doc, 100, 100));
             letters(c, n);
         },
         2288},
        {"blanks past the picture count",
         [&](QTextDocument& doc, int n) {
             QTextCursor c(&doc);
             // As one run of pictures, which a document holds as one fragment.
             c.insertText(QString(kMaxDocumentPictures, QChar::ObjectReplacementCharacter),
                          addBlankPicture(doc, 1, 1, 1, 1));
             // Every blank here is past the count, the first in the run included, with one more of
             // 8,000 pixels high after them.
             c.insertImage(addBlankPicture(doc, 1, 1, 1, 8000));
             letters(c, n);
         },
         2281},
        {"a picture kept as read, once shrunk, now with room",
         [&](QTextDocument& doc, int n) {
             // Read with 2,289 lines in front, the 8,192-pixel picture is shrunk to the little
             // height left.
             readRtf("{\\rtf1 " + QByteArray("\\fs3276 W\\par ").repeated(2289) + keptTall + "}",
                     doc);
             QTextCursor c(&doc);
             c.movePosition(QTextCursor::End);
             // The selection runs from just before the picture to the start, so removing it leaves
             // the picture alone.
             c.movePosition(QTextCursor::PreviousCharacter);
             c.movePosition(QTextCursor::Start, QTextCursor::KeepAnchor);
             c.removeSelectedText();
             c.movePosition(QTextCursor::End);
             letters(c, n);
         },
         2286},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        for (const int n : {k.opens, k.opens + 1}) {
            QTextDocument doc;
            k.make(doc, n);
            // A document is too tall when the RTF written from it would be refused for its height.
            const bool tall = rtfOpenRefusal(writeRtf(doc)) == kDocumentTooTallMessage;
            EXPECT_EQ(tall, n > k.opens) << n;
            // richTextTooTall, measured on the document itself, must give the same answer.
            EXPECT_EQ(richTextTooTall(doc), tall) << n;
        }
    }
}

TEST(RtfWriter, GoalSizesReadBackAsWritten) {
    // Under half a twip and past 32 bits: the writer keeps both readable (the
    // wide one reads back at the largest shown side, and stays so).
    for (const double width : {0.01, 1e12}) {
        QTextDocument doc;
        QTextCursor c(&doc);
        c.insertImage(addPicture(doc, testImage(2, 2), {}, width, 2));
        const QByteArray first = writeRtf(doc);
        EXPECT_FALSE(first.contains("\\picwgoal0")) << width;
        QTextDocument back;
        ASSERT_TRUE(readRtf(first, back)) << width;
        const QByteArray second = writeRtf(back);
        // The wide one reads back at the largest side, so the second write differs from the first
        // but stays stable after that.
        EXPECT_EQ(second == first, width < vorn::kMaxShownPictureSide) << width;
        if (width > vorn::kMaxShownPictureSide) {
            EXPECT_DOUBLE_EQ(pictures(back)[0].width(), vorn::kMaxShownPictureSide);
        }
        QTextDocument again;
        ASSERT_TRUE(readRtf(second, again)) << width;
        EXPECT_EQ(writeRtf(again), second) << width;
    }
}

// ---- other programs reading what we write ---------------------------------

namespace {

// Several sizes, bold, a colour, braces, a backslash, a byte above 0x7f, a picture and a VORN
// face: the features the other programs must get through.
QByteArray sampleDocument() {
    QTextDocument doc;
    QTextCursor c(&doc);
    run(c, "Hello from ", face("DejaVu Sans", 12));
    QTextCharFormat bold = face("DejaVu Sans", 14);
    bold.setFontWeight(QFont::Bold);
    bold.setForeground(QColor(200, 0, 0));
    run(c, "VORN {braces} \\ caf\xe9", bold);
    c.insertBlock();
    run(c, "Second line", face("DejaVu Sans", 10));
    c.insertImage(addPicture(doc, testImage(40, 20), {}, 40, 20));
    run(c, "VORNtext", face("VORNBold", 10));
    return writeRtf(doc);
}

QString runTool(const QString& program, const QStringList& args, const QString& dir) {
    QProcess p;
    p.setWorkingDirectory(dir);
    p.start(program, args);
    // Three minutes at most; a tool still running is killed and waited for, and the text
    // "<timeout>" then fails the checks.
    if (!p.waitForFinished(180000)) {
        p.kill();
        p.waitForFinished();
        return QStringLiteral("<timeout>");
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST(RtfOtherPrograms, LibreOfficeConvertsOurFileToText) {
    const QString soffice = QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty()) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    QTemporaryDir dir;
    vorn::test::writeFile(dir.path() + "/doc.vng", sampleDocument());
    // A profile inside the temporary folder keeps the conversion apart from any profile or
    // instance of the user.
    runTool(soffice,
            {"-env:UserInstallation=file://" + dir.path() + "/profile", "--headless",
             "--convert-to", "txt:Text (encoded):UTF8", "--outdir", dir.path(),
             dir.path() + "/doc.vng"},
            dir.path());
    const QString text = QString::fromUtf8(vorn::test::readFile(dir.path() + "/doc.txt"));
    // The byte written as \'e9 arrives as its UTF-8 form in the converted text.
    EXPECT_TRUE(text.contains(QString::fromUtf8("Hello from VORN {braces} \\ caf\xc3\xa9")))
        << text.toStdString();
    EXPECT_TRUE(text.contains("Second line")) << text.toStdString();
}

TEST(RtfOtherPrograms, UnrtfReadsOurFile) {
    const QString unrtf = QStandardPaths::findExecutable("unrtf");
    if (unrtf.isEmpty()) GTEST_SKIP() << "unrtf is not installed";
    QTemporaryDir dir;
    vorn::test::writeFile(dir.path() + "/doc.vng", sampleDocument());
    const QString text = runTool(unrtf, {"--text", dir.path() + "/doc.vng"}, dir.path());
    // The match ends before the accented byte, so it does not depend on how unrtf prints it.
    EXPECT_TRUE(text.contains("Hello from VORN {braces} \\ caf")) << text.toStdString();
    EXPECT_TRUE(text.contains("Second line")) << text.toStdString();
}
