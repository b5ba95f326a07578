/*
 * Turns a QTextDocument, or a range of its positions, into RTF bytes. A Writer walks the blocks
 * and fragments of the range, writes style control words only where a run differs from the one
 * before, escapes text byte by byte, and writes each picture from parts built once per image name.
 * Fonts and colours are numbered in order of first use while the body is written, so the header
 * with their tables is built last and put in front. charStyle resolves each format against the
 * document's default font, and writtenHalfPoints and writtenGoalTwips expose the writer's own
 * rounding.
 */
#include "core/rtf/rtf_writer.h"

#include "core/base/byte_text.h"
#include "core/rtf/rtf_picture.h"

#include <QHash>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextImageFormat>

#include <algorithm>
#include <cmath>

namespace vorn {

namespace {

const char kHex[] = "0123456789abcdef";

// The format's own size when set and positive, else the document font's, else 12 when that is not
// positive either (a font sized in pixels reports no point size).
double pointSizeOf(const QTextCharFormat& f, const QFont& base) {
    if (f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0)
        return f.fontPointSize();
    return base.pointSizeF() > 0 ? base.pointSizeF() : 12;
}

// Rounds to half-points within 1..32767: 10.3 points gives lround(20.6) = 21, and 0 points gives
// 1.
int halfPointsOf(double points) {
    return qBound(1, int(std::lround(points * 2)), 32767);
}

struct FontEntry {
    QString face;
    int charset;
};

// The style last written to the body. font -1 means nothing is written yet, so the first
// applyStyle writes every word that differs from these defaults; colour 0 is the automatic colour,
// the empty first entry of the colour table.
struct RunState {
    int font = -1;
    int halfPoints = -1;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int color = 0;
};

class Writer {
public:
    Writer(const QTextDocument& doc) : doc_(doc) {}

    // Example: "ab" then "cd" has characterCount 6 (five characters and the final separator), so
    // end is 5; the separator at 2 gives a \par, the one at 5 does not, and the closing \par ends
    // the text.
    QByteArray write(int from, int to) {
        const int end = doc_.characterCount() - 1; // the last separator is not content
        if (to < 0 || to > end) to = end;
        if (from < 0) from = 0;
        if (from > to) from = to;
        for (QTextBlock b = doc_.findBlock(from); b.isValid() && b.position() <= to; b = b.next()) {
            const int start = b.position();
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment frag = it.fragment();
                const int fs = qMax(frag.position(), from);
                const int fe = qMin(frag.position() + frag.length(), to);
                if (fs >= fe) continue;
                const QTextCharFormat fmt = frag.charFormat();
                if (fmt.isImageFormat()) {
                    // One image fragment can cover several positions with the same format; each
                    // position writes its own picture.
                    for (int i = fs; i < fe; ++i)
                        picture(fmt.toImageFormat());
                } else {
                    applyStyle(fmt);
                    text(frag.text().mid(fs - frag.position(), fe - fs));
                }
            }
            const int separator = start + b.length() - 1;
            // Only separators inside [from, to) are written, so the last block's own separator
            // gives way to the closing \par below.
            if (separator >= from && separator < to) paragraph(b.charFormat());
        }
        paragraph(QTextCharFormat());
        // The header comes last in the building because fonts and colours are gathered while the
        // body is written.
        return header() + body_ + '}';
    }

private:
    void paragraph(const QTextCharFormat& fmt) {
        // Before any run has set a style (an empty range, a leading empty paragraph), the
        // paragraph's own format, or the document defaults for the closing mark, sets font and
        // size first.
        if (state_.font < 0) applyStyle(fmt);
        body_ += "\\par\r\n";
    }

    void applyStyle(const QTextCharFormat& fmt) {
        const CharStyle s = charStyle(fmt, doc_);
        int charset = isVornFace(s.face) ? 2 : 0;
        const QStringList kept = fmt.property(kFontCharsetProperty).toStringList();
        // A charset kept from a read file wins only while its face is still the run's face;
        // otherwise VORN faces get 2 and others 0.
        if (kept.size() == 2 && kept[0] == s.face) charset = kept[1].toInt();
        RunState next;
        next.font = fontIndex(s.face, charset);
        next.halfPoints = halfPointsOf(s.pointSize);
        next.bold = s.bold;
        next.italic = s.italic;
        next.underline = s.underline;
        next.strike = s.strike;
        // The colour is keyed on its 24 RGB bits; an invalid colour is the automatic one, index 0.
        next.color = s.color.isValid() ? colorIndex(s.color.rgb() & 0xFFFFFF) : 0;
        QByteArray words;
        if (next.font != state_.font) words += "\\f" + QByteArray::number(next.font);
        if (next.halfPoints != state_.halfPoints)
            words += "\\fs" + QByteArray::number(next.halfPoints);
        if (next.bold != state_.bold) words += next.bold ? "\\b" : "\\b0";
        if (next.italic != state_.italic) words += next.italic ? "\\i" : "\\i0";
        if (next.underline != state_.underline) words += next.underline ? "\\ul" : "\\ulnone";
        if (next.strike != state_.strike) words += next.strike ? "\\strike" : "\\strike0";
        if (next.color != state_.color) words += "\\cf" + QByteArray::number(next.color);
        // The trailing space ends the last control word so the text after it is not read as part
        // of it; when nothing changed, nothing is written.
        if (!words.isEmpty()) body_ += words + ' ';
        state_ = next;
    }

    void text(const QString& chars) {
        for (const QChar c : chars) {
            if (c == QChar::ObjectReplacementCharacter) continue;
            const unsigned char b = byteOf(c);
            // Backslash and braces are escaped, tab becomes \tab, other printable ASCII goes as
            // is, and any other byte becomes \'hh, e.g. 0xE9 as \'e9.
            if (b == '\\' || b == '{' || b == '}') {
                body_ += '\\';
                body_ += char(b);
            } else if (b == '\t') {
                body_ += "\\tab ";
            } else if (b >= 0x20 && b <= 0x7E) {
                body_ += char(b);
            } else {
                body_ += "\\'";
                body_ += kHex[b >> 4];
                body_ += kHex[b & 15];
            }
        }
    }

    // A picture's group: its kind and size, its goal size, its data. The data
    // of a picture that the document repeats is made once.
    void picture(const QTextImageFormat& fmt) {
        const QString name = fmt.name();
        auto it = pictures_.constFind(name);
        // Parts are built on the first use of a name and reused for every repeat.
        if (it == pictures_.constEnd()) it = pictures_.insert(name, pictureParts(name));
        const PictureParts& parts = *it;
        // An empty head marks a picture that cannot be written; it is skipped.
        if (parts.head.isEmpty()) return;
        // A kept picture already holds its goal words, so they are not written again.
        if (parts.kept) {
            body_ += parts.head + ' ' + parts.data;
            return;
        }
        // A shown size of 0 in the format falls back to the picture's natural size; 100 pixels
        // gives goals of 1500 twips.
        const double w = fmt.width() > 0 ? fmt.width() : parts.width;
        const double h = fmt.height() > 0 ? fmt.height() : parts.height;
        body_ += parts.head + "\\picwgoal" + QByteArray::number(writtenGoalTwips(w)) +
                 "\\pichgoal" + QByteArray::number(writtenGoalTwips(h)) + ' ' + parts.data;
    }

    struct PictureParts {
        QByteArray head; // empty: nothing to write
        QByteArray data; // hex lines and the closing brace
        int width = 0, height = 0;
        bool kept = false; // head holds every word of the group, goals too
    };

    PictureParts pictureParts(const QString& name) const {
        // A picture that did not decode goes back as it came.
        const QByteArray kept = keptPicture(doc_, name);
        if (!kept.isEmpty()) {
            PictureParts p;
            // The kept group splits at its first space: control words before, raw data after,
            // which is written again as hex.
            const qsizetype space = kept.indexOf(' ');
            p.head = kept.left(space);
            p.data = pictureHex(kept.mid(space + 1)) + '}';
            p.kept = true;
            return p;
        }
        const QImage image = pictureImage(doc_, name);
        // A blank is written without data, as it came, and read back the same.
        if (isBlankPicture(name)) return {"{\\pict", "}", image.width(), image.height()};
        const QByteArray bytes = pictureBytes(doc_, name);
        // A picture with no bytes or that does not decode gives empty parts.
        if (bytes.isEmpty() || image.isNull()) return {};
        PictureParts p;
        p.width = image.width();
        p.height = image.height();
        p.head = QByteArray(isJpeg(bytes) ? "{\\pict\\jpegblip" : "{\\pict\\pngblip") + "\\picw" +
                 QByteArray::number(p.width) + "\\pich" + QByteArray::number(p.height);
        p.data = pictureHex(bytes) + '}';
        return p;
    }

    // Keyed by face only: the charset of the first run with a face serves every later run with it.
    int fontIndex(const QString& face, int charset) {
        const auto it = fontIndex_.constFind(face);
        if (it != fontIndex_.constEnd()) return *it;
        fonts_.append({face, charset});
        fontIndex_.insert(face, int(fonts_.size() - 1));
        return int(fonts_.size() - 1);
    }

    // Indices start at 1 because entry 0 of the table is the automatic colour.
    int colorIndex(QRgb rgb) {
        const auto it = colorIndex_.constFind(rgb);
        if (it != colorIndex_.constEnd()) return *it;
        colors_.append(rgb);
        colorIndex_.insert(rgb, int(colors_.size()));
        return int(colors_.size());
    }

    QByteArray header() const {
        QByteArray h = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
        for (qsizetype i = 0; i < fonts_.size(); ++i) {
            h += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset" +
                 QByteArray::number(fonts_[i].charset) + ' ';
            for (const QChar c : fonts_[i].face) {
                const int b = unicodeToCp1252(c);
                const unsigned char byte = b < 0 ? '?' : static_cast<unsigned char>(b);
                // Font names go as code page 1252, '?' for characters it lacks; ';' is escaped
                // with braces and backslash because it ends a table entry.
                if (byte >= 0x20 && byte <= 0x7E && byte != '\\' && byte != '{' && byte != '}' &&
                    byte != ';') {
                    h += char(byte);
                } else {
                    h += "\\'";
                    h += kHex[byte >> 4];
                    h += kHex[byte & 15];
                }
            }
            h += ";}";
        }
        h += "}\r\n{\\colortbl ;";
        for (const QRgb c : colors_)
            h += "\\red" + QByteArray::number(qRed(c)) + "\\green" + QByteArray::number(qGreen(c)) +
                 "\\blue" + QByteArray::number(qBlue(c)) + ';';
        h += "}\r\n";
        return h;
    }

    QHash<QString, PictureParts> pictures_;
    const QTextDocument& doc_;
    QByteArray body_;
    RunState state_;
    QList<FontEntry> fonts_;
    QHash<QString, int> fontIndex_;
    QList<QRgb> colors_;
    QHash<QRgb, int> colorIndex_;
};

} // namespace

bool isVornFace(const QString& face) {
    // Matched whole and case-sensitive against these nine names.
    static const QStringList faces = {"VORN",           "VORNBold",      "VORNItalicRight",
                                      "VORNItalicLeft", "VORNUnderline", "VORNInverse",
                                      "VORNDouble",     "VORNExponent",  "VORNIndice"};
    return faces.contains(face);
}

CharStyle charStyle(const QTextCharFormat& f, const QTextDocument& doc) {
    const QFont base = doc.defaultFont();
    CharStyle s;
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty())
        s.face = families.first();
    else if (!base.families().isEmpty())
        s.face = base.families().first();
    else
        s.face = base.family();
    s.pointSize = pointSizeOf(f, base);
    // Each attribute comes from the format only where it sets it; bold means a weight of DemiBold
    // or more.
    s.bold = f.hasProperty(QTextFormat::FontWeight) ? f.fontWeight() >= QFont::DemiBold
                                                    : base.weight() >= QFont::DemiBold;
    s.italic = f.hasProperty(QTextFormat::FontItalic) ? f.fontItalic() : base.italic();
    s.underline =
        f.hasProperty(QTextFormat::FontUnderline) || f.hasProperty(QTextFormat::TextUnderlineStyle)
            ? f.fontUnderline()
            : base.underline();
    s.strike = f.hasProperty(QTextFormat::FontStrikeOut) ? f.fontStrikeOut() : base.strikeOut();
    // The colour stays invalid (automatic) unless the format sets a foreground brush with a style.
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        s.color = QColor(f.foreground().color().rgb());
    return s;
}

int writtenHalfPoints(const QTextCharFormat& format, const QFont& documentFont) {
    return halfPointsOf(pointSizeOf(format, documentFont));
}

qint64 writtenGoalTwips(double pixels) {
    // 15 twips per pixel, capped before rounding so llround cannot overflow, then kept within
    // 1..2147483647: 0.02 pixels rounds to 0 and is written as 1.
    return std::clamp<qint64>(std::llround(std::min(pixels * 15, 2147483647.0)), 1, 2147483647);
}

QByteArray writeRtf(const QTextDocument& doc, int from, int to) {
    return Writer(doc).write(from, to);
}

} // namespace vorn
