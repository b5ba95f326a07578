#include "core/rtf/rtf_reader.h"

#include "core/base/byte_text.h"
#include "core/rtf/rtf_picture.h"
#include "core/rtf/rtf_writer.h"

#include <QColor>
#include <QHash>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vorn {

namespace {

enum class Dest { Text, Skip, FontTable, ColorTable, Picture };

struct Style {
    int font = -1;
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int color = 0;
    bool operator==(const Style&) const = default;
};

struct Group {
    Dest dest = Dest::Text;
    Style style;
    int uc = 1;
    bool shppict = false;
    bool fontEntry = false;
};

struct Font {
    QString name;
    int charset = 0;
};

enum class PictKind { Unknown, Png, Jpeg, Dib, Ddb, Wmf };

struct Picture {
    PictKind kind = PictKind::Unknown;
    qint64 picw = 0, pich = 0, goalw = 0, goalh = 0, scalex = 100, scaley = 100;
    int widthBytes = 0, bitsPixel = 1;
    QByteArray data;
    // Bytes of data counted and not kept: a measuring read keeps no data of a
    // picture whose goal size it already knows.
    qint64 skipped = 0;
    bool hasData() const { return !data.isEmpty() || skipped > 0; }
    qint64 dataSize() const { return data.size() + skipped; }
    int nibble = -1;
    size_t depth = 0;
    // The picture's control words as read, the last of each, in the order of
    // those last ones: what a picture that does not decode is saved with.
    QList<QByteArray> words;
};

// Destinations whose content is not document text.
const QSet<QByteArray>& skippedDestinations() {
    static const QSet<QByteArray> words = {"stylesheet",
                                           "info",
                                           "filetbl",
                                           "listtable",
                                           "listoverridetable",
                                           "revtbl",
                                           "rsidtbl",
                                           "generator",
                                           "header",
                                           "headerl",
                                           "headerr",
                                           "headerf",
                                           "footer",
                                           "footerl",
                                           "footerr",
                                           "footerf",
                                           "footnote",
                                           "annotation",
                                           "atnid",
                                           "atnauthor",
                                           "fldinst",
                                           "objdata",
                                           "objclass",
                                           "objname",
                                           "xe",
                                           "tc",
                                           "txe",
                                           "rxe",
                                           "themedata",
                                           "colorschememapping",
                                           "latentstyles",
                                           "datastore",
                                           "xmlnstbl",
                                           "mmathPr",
                                           "pgdsctbl",
                                           "listtext",
                                           "pntext",
                                           "pntxta",
                                           "pntxtb",
                                           "bkmkstart",
                                           "bkmkend",
                                           "userprops",
                                           "docvar",
                                           "template",
                                           "shpinst",
                                           "sp",
                                           "sn",
                                           "sv",
                                           "pn",
                                           "private",
                                           "passwordhash",
                                           "comment",
                                           "author",
                                           "operator",
                                           "title",
                                           "subject",
                                           "keywords",
                                           "company",
                                           "doccomm",
                                           "fontemb",
                                           "fontfile",
                                           "falt",
                                           "panose",
                                           "blipuid",
                                           "picprop",
                                           "ftnsep",
                                           "ftnsepc",
                                           "ftncn",
                                           "aftnsep",
                                           "aftnsepc",
                                           "aftncn",
                                           "do",
                                           "background",
                                           "wgrffmtfilter",
                                           "pgptbl"};
    return words;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The height of a line of text per half-point of its font, in screen
// pixels (a line of the calculator face or of the usual fallback faces is
// 0.78 to 0.8 a half-point, at 96 pixels an inch), the width of a character
// likewise (some half its size); a paragraph is taken to wrap at the
// narrowest the box's text gets (kNarrowestTextWrapPixels).
constexpr double kLinePixelsPerHalfPoint = 0.8;
constexpr double kCharPixelsPerHalfPoint = 0.35;
constexpr double kWrapPixels = kNarrowestTextWrapPixels;
// The smallest side a picture is shrunk to, to keep it in sight.
constexpr double kMinShrunkPictureSide = 8;

// The words of a picture group that say what its data is and how it shows.
const QSet<QByteArray>& pictureWords() {
    static const QSet<QByteArray> words = {
        "pngblip",   "jpegblip",   "dibitmap",  "wbitmap",      "wmetafile",     "emfblip",
        "macpict",   "pmmetafile", "picw",      "pich",         "picwgoal",      "pichgoal",
        "picscalex", "picscaley",  "picscaled", "piccropl",     "piccropr",      "piccropt",
        "piccropb",  "picbmp",     "picbpp",    "wbmbitspixel", "wbmwidthbytes", "wbmplanes",
        "bliptag",   "blipupi"};
    return words;
}

void pictureWord(Picture& pc, QByteArrayView w, bool hasParam, int p) {
    if (pictureWords().contains(QByteArray::fromRawData(w.data(), w.size()))) {
        const QByteArray word = '\\' + w.toByteArray();
        pc.words.removeIf([&](const QByteArray& kept) {
            return kept.startsWith(word) &&
                   (kept.size() == word.size() || !isLetter(kept[word.size()]));
        });
        pc.words.append(hasParam ? word + QByteArray::number(p) : word);
    }
    if (w == "pngblip")
        pc.kind = PictKind::Png;
    else if (w == "jpegblip")
        pc.kind = PictKind::Jpeg;
    else if (w == "dibitmap")
        pc.kind = PictKind::Dib;
    else if (w == "wbitmap")
        pc.kind = PictKind::Ddb;
    else if (w == "wmetafile")
        pc.kind = PictKind::Wmf;
    else if (w == "emfblip" || w == "macpict" || w == "pmmetafile")
        pc.kind = PictKind::Unknown;
    else if (w == "picw")
        pc.picw = p;
    else if (w == "pich")
        pc.pich = p;
    else if (w == "picwgoal")
        pc.goalw = p;
    else if (w == "pichgoal")
        pc.goalh = p;
    else if (w == "picscalex" && hasParam)
        pc.scalex = p;
    else if (w == "picscaley" && hasParam)
        pc.scaley = p;
    else if (w == "wbmwidthbytes")
        pc.widthBytes = p;
    else if (w == "wbmbitspixel")
        pc.bitsPixel = p;
}

// The twips a picture is shown at: its goal size where the file gives
// one, else its own size (metafile sizes are in hundredths of a millimetre).
std::pair<double, double> goalTwips(const Picture& pc, const QImage& image) {
    const bool metric = pc.kind == PictKind::Wmf || pc.kind == PictKind::Unknown;
    auto natural = [&](qint64 size, int pixels) -> double {
        if (size > 0) return metric ? size * 1440.0 / 2540.0 : size * 15.0;
        return pixels * 15.0;
    };
    double goalw = pc.goalw > 0 ? pc.goalw : natural(pc.picw, image.isNull() ? 0 : image.width());
    double goalh = pc.goalh > 0 ? pc.goalh : natural(pc.pich, image.isNull() ? 0 : image.height());
    if (pc.scalex > 0) goalw = goalw * pc.scalex / 100.0;
    if (pc.scaley > 0) goalh = goalh * pc.scaley / 100.0;
    return {goalw, goalh};
}

// The font size that \fs gives, in half-points.
int readHalfPoints(int written) {
    return qBound(1, written, 3276);
}

// The height in pixels that a document's paragraphs and pictures take,
// each paragraph counted as the lines of its largest font that its text
// wraps into.
class HeightCount {
public:
    void text(qint64 chars, int halfPoints) {
        paragraphHalfPoints_ = std::max(paragraphHalfPoints_, halfPoints);
        paragraphHalfPointSum_ += chars * halfPoints;
        paragraphChars_ += chars;
    }

    // Adds the lines the paragraph so far takes (a character wider than
    // the wrap width takes a line of its own, never more); false once text
    // takes the document past kMaxShownDocumentHeight.
    bool paragraph(int endHalfPoints) {
        const double width = double(paragraphHalfPointSum_) * kCharPixelsPerHalfPoint;
        const double lines =
            std::clamp(std::ceil(width / kWrapPixels), 1.0, std::max(1.0, double(paragraphChars_)));
        const double height =
            lines * std::max(paragraphHalfPoints_, endHalfPoints) * kLinePixelsPerHalfPoint;
        shown_ += height;
        paragraphHalfPoints_ = 0;
        paragraphHalfPointSum_ = 0;
        paragraphChars_ = 0;
        // Pictures alone never pass it: they are shown smaller instead. (Half
        // a pixel over is the drift of summing many fractional line heights.)
        return height == 0 || shown_ < kMaxShownDocumentHeight + 0.5;
    }

    // Shrinks a picture's shown size, its sides in proportion, to at most
    // kMaxShownPictureSide a side and to what is left of
    // kMaxShownDocumentHeight, never below kMinShrunkPictureSide (or its own
    // size when smaller), and adds its height; true when it was shrunk.
    bool picture(double& width, double& height) {
        double scale = 1;
        const double side = std::max(width, height);
        if (side > kMaxShownPictureSide) scale = kMaxShownPictureSide / side;
        const double left = std::max(0.0, kMaxShownDocumentHeight - shown_);
        if (height > 0 && height * scale > left) scale = left / height;
        if (scale < 1) {
            auto shrunk = [scale](double length) {
                return std::max(length * scale, std::min(length, kMinShrunkPictureSide));
            };
            width = shrunk(width);
            height = shrunk(height);
        }
        shown_ += height;
        return scale < 1;
    }

private:
    double shown_ = 0;
    int paragraphHalfPoints_ = 0;
    // The half-points of the paragraph's characters summed (its width, as
    // kCharPixelsPerHalfPoint makes it), whole so that the order of adding
    // them does not matter.
    qint64 paragraphHalfPointSum_ = 0;
    qint64 paragraphChars_ = 0;
};

// Reads RTF into a document, or, measuring, only follows what a read would
// do: the same parse and the same height count, with nothing put in the
// document and no picture decoded whose shown size the file gives.
class Reader {
public:
    Reader(const QByteArray& in, QTextDocument& doc, const std::function<void(int)>& progress,
           bool measuring = false)
        : in_(in), doc_(doc), cursor_(&doc), progress_(progress), measuring_(measuring) {}

    bool read() {
        qsizetype i = 0;
        while (i < in_.size() &&
               (in_[i] == ' ' || in_[i] == '\t' || in_[i] == '\r' || in_[i] == '\n'))
            ++i;
        if (!in_.mid(i, 5).startsWith("{\\rtf")) return fail("The file is not rich text (RTF).");
        pos_ = i;
        while (pos_ < in_.size()) {
            if (!error_.isEmpty()) return false;
            if (progress_ && pos_ >= nextReport_) report();
            const char c = in_[pos_];
            if (c == '{') {
                ++pos_;
                if (!openGroup()) return false;
            } else if (c == '}') {
                ++pos_;
                closeGroup();
                if (stack_.empty()) break;
            } else if (c == '\\') {
                ++pos_;
                if (!control()) return false;
            } else if (stack_.back().dest == Dest::Picture) {
                hexData();
            } else if (measuring_ && stack_.back().dest == Dest::Text && ucSkip_ == 0) {
                measureText();
            } else {
                ++pos_;
                character(static_cast<unsigned char>(c), true);
            }
        }
        // A file cut short (a partial copy, a crash of its writer) reads as far as
        // it goes, its open groups closed at the end.
        while (!stack_.empty() && error_.isEmpty())
            closeGroup();
        if (!error_.isEmpty()) return false;
        flush();
        if (!endsWithParagraph_ && !countParagraph(0)) return false;
        if (endsWithParagraph_ && !measuring_) {
            cursor_.movePosition(QTextCursor::End);
            cursor_.deletePreviousChar();
        }
        return true;
    }

    QString error() const { return error_; }

    // Reports the percentage read and sets the position of the next report.
    void report() {
        const int percent = int(qint64(pos_) * 100 / std::max<qsizetype>(1, in_.size()));
        if (percent != lastPercent_) progress_(lastPercent_ = percent);
        nextReport_ = qsizetype((qint64(percent) + 1) * in_.size() / 100);
    }
    bool picturesReplaced() const { return picturesReplaced_; }
    // A measuring read met a picture it needs decoded after its data went
    // by unkept (a goal size taken back after the data): only a full read
    // tells.
    bool undecided() const { return undecided_; }

private:
    bool fail(const QString& why) {
        if (error_.isEmpty()) error_ = why;
        return false;
    }

    bool openGroup() {
        if (stack_.size() >= size_t(kMaxRtfDepth))
            return fail("The rich text is nested too deeply.");
        Group g = stack_.empty() ? Group() : stack_.back();
        g.shppict = false;
        g.fontEntry = false;
        if (g.dest == Dest::Picture) g.dest = Dest::Skip;
        if (g.dest == Dest::FontTable) g.fontEntry = true;
        stack_.push_back(g);
        ucSkip_ = 0;
        star_ = false;
        return true;
    }

    void closeGroup() {
        if (stack_.empty()) return;
        const Group g = stack_.back();
        if (g.dest == Dest::Picture && picture_.depth == stack_.size()) finishPicture();
        if (g.dest == Dest::FontTable && (g.fontEntry || stack_.size() == fontTableDepth_))
            finishFont();
        stack_.pop_back();
        if (g.shppict) justHadShppict_ = true;
        ucSkip_ = 0;
        star_ = false;
    }

    // One control word or control symbol, the backslash already taken.
    bool control() {
        if (pos_ >= in_.size()) return true; // a backslash ending a file cut short
        const char c = in_[pos_];
        if (!isLetter(c)) {
            ++pos_;
            symbol(c);
            return error_.isEmpty();
        }
        const qsizetype start = pos_;
        while (pos_ < in_.size() && isLetter(in_[pos_]))
            ++pos_;
        if (pos_ - start > 32) return fail("The rich text holds a malformed control word.");
        // A view, not a copy: a document has a control word every few characters.
        const QByteArrayView word(in_.constData() + start, pos_ - start);
        bool hasParam = false;
        qint64 param = 0;
        bool negative = false;
        if (pos_ < in_.size() && in_[pos_] == '-' && pos_ + 1 < in_.size() &&
            in_[pos_ + 1] >= '0' && in_[pos_ + 1] <= '9') {
            negative = true;
            ++pos_;
        }
        const qsizetype digits = pos_;
        while (pos_ < in_.size() && in_[pos_] >= '0' && in_[pos_] <= '9') {
            if (pos_ - digits >= 10) return fail("The rich text holds a malformed number.");
            param = param * 10 + (in_[pos_] - '0');
            ++pos_;
        }
        hasParam = pos_ > digits;
        if (negative) param = -param;
        param = qBound(qint64(INT32_MIN), param, qint64(INT32_MAX));
        if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
        if (word == "bin") return binary(hasParam ? param : 0);
        word_(word, hasParam, int(param));
        return error_.isEmpty();
    }

    void symbol(char c) {
        Group& g = stack_.back();
        switch (c) {
        case '*':
            star_ = true;
            return;
        case '\'': {
            if (pos_ + 2 > in_.size()) { // cut short: nothing to read
                pos_ = in_.size();
                return;
            }
            const int hi = hexValue(in_[pos_]), lo = hexValue(in_[pos_ + 1]);
            if (hi < 0 || lo < 0) return;
            pos_ += 2;
            character(static_cast<unsigned char>(hi * 16 + lo), false);
            return;
        }
        case '\\':
        case '{':
        case '}':
            character(static_cast<unsigned char>(c), false);
            return;
        case '~':
            character(0xA0, false);
            return;
        case '_':
            character('-', false);
            return;
        case '\r':
        case '\n':
            if (g.dest == Dest::Text && !skipFallback()) paragraph();
            return;
        default:
            skipFallback();
            return;
        }
    }

    // Fallback characters after \u are dropped.
    bool skipFallback() {
        if (ucSkip_ > 0) {
            --ucSkip_;
            return true;
        }
        return false;
    }

    bool binary(qint64 n) {
        if (n < 0 || n > kMaxPictureBytes)
            return fail("The rich text holds binary data too large to read.");
        n = qMin(n, in_.size() - pos_); // cut short: the data that is there
        if (stack_.back().dest == Dest::Picture) {
            // The picture limit holds for all of a picture's chunks together.
            if (picture_.dataSize() + n > kMaxPictureBytes)
                return fail("The rich text holds a picture too large to read.");
            if (keepsPictureData())
                picture_.data += in_.mid(pos_, n);
            else
                picture_.skipped += n;
        }
        pos_ += n;
        return true;
    }

    void destination(Dest d) {
        stack_.back().dest = d;
        star_ = false;
    }

    void word_(QByteArrayView w, bool hasParam, int p) {
        Group& g = stack_.back();
        const bool on = !hasParam || p != 0;
        if (g.dest == Dest::Skip) {
            star_ = false;
            return;
        }
        // Destinations.
        if (w == "fonttbl") {
            destination(Dest::FontTable);
            fontTableDepth_ = stack_.size();
            return;
        }
        if (w == "colortbl") {
            destination(Dest::ColorTable);
            colorHas_ = false;
            return;
        }
        if (w == "pict") {
            if (g.dest != Dest::Text) {
                destination(Dest::Skip);
                return;
            }
            flush();
            destination(Dest::Picture);
            picture_ = Picture();
            picture_.depth = stack_.size();
            return;
        }
        if (w == "shppict") {
            g.shppict = true;
            star_ = false;
            return;
        }
        if (w == "nonshppict") {
            if (justHadShppict_) destination(Dest::Skip);
            justHadShppict_ = false;
            star_ = false;
            return;
        }
        if (star_ || skippedDestinations().contains(QByteArray::fromRawData(w.data(), w.size()))) {
            if (!(w == "result" || w == "fldrslt" || w == "shprslt")) {
                destination(Dest::Skip);
                return;
            }
        }
        star_ = false;

        switch (g.dest) {
        case Dest::FontTable:
            if (w == "f") {
                finishFont();
                fontNumber_ = p;
                fontCharset_ = 0;
            } else if (w == "fcharset") {
                fontCharset_ = p;
            }
            return;
        case Dest::ColorTable:
            if (w == "red")
                color_.setRed(qBound(0, p, 255)), colorHas_ = true;
            else if (w == "green")
                color_.setGreen(qBound(0, p, 255)), colorHas_ = true;
            else if (w == "blue")
                color_.setBlue(qBound(0, p, 255)), colorHas_ = true;
            return;
        case Dest::Picture:
            pictureWord(picture_, w, hasParam, p);
            return;
        case Dest::Skip:
            return;
        case Dest::Text:
            break;
        }

        if (w == "deff") {
            defaultFont_ = p;
            if (stack_.size() == 1) g.style.font = p;
            return;
        }
        if (w == "uc") {
            g.uc = qBound(0, p, 16);
            return;
        }
        if (w == "u") {
            unicode(p);
            return;
        }
        if (skipFallback()) return;
        Style& s = g.style;
        if (w == "par" || w == "line" || w == "sect" || w == "page" || w == "row")
            paragraph();
        else if (w == "tab" || w == "cell")
            character('\t', false, true);
        else if (w == "plain")
            s = Style{defaultFont_};
        else if (w == "f")
            s.font = p;
        else if (w == "fs")
            s.halfPoints = hasParam ? readHalfPoints(p) : 24;
        else if (w == "b")
            s.bold = on;
        else if (w == "i")
            s.italic = on;
        else if (w == "ulnone")
            s.underline = false;
        else if (w.startsWith("ul") && w != "ulc")
            s.underline = on;
        else if (w == "strike" || w == "striked")
            s.strike = on;
        else if (w == "cf")
            s.color = p;
        else if (w == "emdash")
            character(0x97, false, true);
        else if (w == "endash")
            character(0x96, false, true);
        else if (w == "bullet")
            character(0x95, false, true);
        else if (w == "lquote")
            character(0x91, false, true);
        else if (w == "rquote")
            character(0x92, false, true);
        else if (w == "ldblquote")
            character(0x93, false, true);
        else if (w == "rdblquote")
            character(0x94, false, true);
        else if (w == "emspace" || w == "enspace" || w == "qmspace")
            character(' ', false, true);
    }

    // A run of literal text, as character() takes it a byte at a time, taken
    // whole by a measuring read: the bytes up to the next group or control
    // word, less those RTF ignores, with no fallback characters to skip.
    void measureText() {
        const char* p = in_.constData();
        const qsizetype n = in_.size();
        qint64 chars = 0;
        for (; pos_ < n; ++pos_) {
            const unsigned char b = static_cast<unsigned char>(p[pos_]);
            if (b == '{' || b == '}' || b == '\\') break;
            if (b >= 0x20 || b == '\t') ++chars;
        }
        if (chars == 0) return;
        justHadShppict_ = false;
        height_.text(chars, stack_.back().style.halfPoints);
        endsWithParagraph_ = false;
    }

    // A measuring read needs a picture's data only to find its size.
    bool keepsPictureData() const {
        return !measuring_ || picture_.goalw <= 0 || picture_.goalh <= 0;
    }

    void hexData() {
        Picture& pc = picture_;
        const bool keep = keepsPictureData();
        while (pos_ < in_.size()) {
            const char c = in_[pos_];
            if (c == '{' || c == '}' || c == '\\') return;
            ++pos_;
            const int v = hexValue(c);
            if (v < 0) continue;
            if (pc.nibble < 0) {
                pc.nibble = v;
            } else {
                if (keep)
                    pc.data += char(pc.nibble * 16 + v);
                else
                    ++pc.skipped;
                pc.nibble = -1;
                if (pc.dataSize() > kMaxPictureBytes) {
                    fail("The rich text holds a picture too large to read.");
                    return;
                }
            }
        }
    }

    void unicode(int code) {
        const int ucAfter = stack_.back().uc;
        const char16_t u = char16_t(code < 0 ? code + 65536 : code);
        if (QChar::isLowSurrogate(u)) {
            ucSkip_ = ucAfter;
            return;
        }
        const unsigned char b = QChar::isHighSurrogate(u) ? '?' : byteOf(QChar(u));
        ucSkip_ = 0;
        character(b, false, true);
        ucSkip_ = ucAfter;
    }

    // A byte of text. Literal bytes of the file are ignored where RTF ignores them.
    void character(unsigned char b, bool literal, bool counted = false) {
        Group& g = stack_.back();
        if (!counted && skipFallback()) return;
        if (literal && (b == '\r' || b == '\n' || b == 0)) return;
        if (literal && b < 0x20 && b != '\t') return;
        switch (g.dest) {
        case Dest::Text:
            break;
        case Dest::FontTable:
            if (b == ';')
                finishFont();
            else
                fontName_ += char(b);
            return;
        case Dest::ColorTable:
            if (b == ';') {
                if (colors_.size() >= kMaxRtfColors) {
                    fail("The rich text's colour table is too large.");
                    return;
                }
                colors_.append(colorHas_ ? color_ : QColor());
                color_ = QColor(0, 0, 0);
                colorHas_ = false;
            }
            return;
        default:
            return;
        }
        justHadShppict_ = false;
        if (!pending_.isEmpty() && !(pendingStyle_ == g.style)) flush();
        if (pending_.isEmpty()) pendingStyle_ = g.style;
        height_.text(1, g.style.halfPoints);
        if (!measuring_) pending_ += QChar(displayCharOf(b));
        endsWithParagraph_ = false;
    }

    void finishFont() {
        const QByteArray raw = fontName_.trimmed();
        fontName_.clear();
        if (raw.isEmpty() || fontNumber_ == INT32_MIN) return;
        if (fonts_.size() >= kMaxRtfFonts && !fonts_.contains(fontNumber_)) {
            fail("The rich text's font table is too large.");
            return;
        }
        QString name;
        for (const char c : raw)
            name += cp1252ToUnicode(static_cast<unsigned char>(c));
        if (!fonts_.contains(fontNumber_)) fonts_.insert(fontNumber_, Font{name, fontCharset_});
        fontNumber_ = INT32_MIN;
    }

    QTextCharFormat format(const Style& s) const {
        QTextCharFormat f;
        auto it = fonts_.constFind(s.font);
        if (it == fonts_.constEnd()) it = fonts_.constFind(defaultFont_);
        if (it != fonts_.constEnd()) {
            f.setFontFamilies(QStringList{it->name});
            if (it->charset != (isVornFace(it->name) ? 2 : 0))
                f.setProperty(kFontCharsetProperty,
                              QStringList{it->name, QString::number(it->charset)});
        }
        f.setFontPointSize(s.halfPoints / 2.0);
        f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(s.italic);
        f.setFontUnderline(s.underline);
        f.setFontStrikeOut(s.strike);
        if (s.color > 0 && s.color < colors_.size() && colors_[s.color].isValid())
            f.setForeground(colors_[s.color]);
        return f;
    }

    void flush() {
        if (pending_.isEmpty()) return;
        cursor_.insertText(pending_, format(pendingStyle_));
        pending_.clear();
    }

    // Adds the paragraph read so far to the document's height; false, and
    // the read fails, once text takes the document past kMaxShownDocumentHeight.
    bool countParagraph(int endHalfPoints) {
        return height_.paragraph(endHalfPoints) || fail(kDocumentTooTallMessage);
    }

    void paragraph() {
        flush();
        const Style& style = stack_.back().style;
        if (!countParagraph(style.halfPoints)) return;
        if (!measuring_) cursor_.insertBlock(QTextBlockFormat(), format(style));
        endsWithParagraph_ = true;
        justHadShppict_ = false;
    }

    // Counts a decoded picture against the document's budget; false (and the
    // picture is not counted) when it does not fit.
    bool chargePicture(qint64 width, qint64 height) {
        const qint64 bytes = width * height * 4;
        if (bytes > kMaxDocumentPictureBytes - pictureBytes_) {
            picturesReplaced_ = true;
            return false;
        }
        pictureBytes_ += bytes;
        return true;
    }

    // What a picture past the budget shows: a small grey frame, stretched to
    // the picture's size.
    static QImage placeholderImage() {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::white);
        for (int i = 0; i < 8; ++i) {
            image.setPixel(i, 0, qRgb(128, 128, 128));
            image.setPixel(i, 7, qRgb(128, 128, 128));
            image.setPixel(0, i, qRgb(128, 128, 128));
            image.setPixel(7, i, qRgb(128, 128, 128));
        }
        return image;
    }

    // One resource for all placeholders, encoded once: a document of
    // countless pictures costs a character each past the limits.
    QTextImageFormat placeholderPicture(double width, double height) {
        picturesReplaced_ = true;
        if (measuring_) return shownSize(width, height);
        if (placeholderName_.isEmpty())
            placeholderName_ = addPicture(doc_, placeholderImage()).name();
        QTextImageFormat f;
        f.setName(placeholderName_);
        f.setWidth(width);
        f.setHeight(height);
        return f;
    }

    // Shrinks a picture's shown size to fit (HeightCount::picture).
    void boundShownSize(QTextImageFormat& f) {
        double width = f.width(), height = f.height();
        if (height_.picture(width, height)) {
            picturesReplaced_ = true;
            f.setWidth(width);
            f.setHeight(height);
        }
    }

    // What a measuring read takes of a picture: its shown size.
    static QTextImageFormat shownSize(double width, double height) {
        QTextImageFormat f;
        f.setWidth(width);
        f.setHeight(height);
        return f;
    }

    void insertPicture(QTextImageFormat f) {
        boundShownSize(f);
        if (!measuring_) cursor_.insertImage(f);
        endsWithParagraph_ = false;
        justHadShppict_ = false;
        picture_.data.clear();
    }

    void finishPicture() {
        Picture& pc = picture_;
        // Past the count every picture with data to decode is a placeholder,
        // not even decoded, and one without (a blank) is left out: each is an
        // object that the box lays out with its whole line at every caret blink.
        if (++pictureCount_ > kMaxDocumentPictures) {
            if (pc.kind == PictKind::Unknown || !pc.hasData()) {
                picturesReplaced_ = true;
                picture_.data.clear();
                return;
            }
            auto [goalw, goalh] = goalTwips(pc, {});
            if (goalw <= 0) goalw = 8 * 15.0;
            if (goalh <= 0) goalh = 8 * 15.0;
            insertPicture(placeholderPicture(goalw / 15.0, goalh / 15.0));
            return;
        }
        if (measuring_ && pc.kind != PictKind::Unknown) {
            // Decoded or not (a placeholder past the budget, a blank where
            // it does not decode), a picture with a goal size shows at it.
            auto [goalw, goalh] = goalTwips(pc, {});
            if (goalw > 0 && goalh > 0) {
                insertPicture(shownSize(goalw / 15.0, goalh / 15.0));
                return;
            }
            if (pc.skipped > 0) {
                undecided_ = true;
                fail(QStringLiteral("undecided"));
                return;
            }
        }
        bool tooLarge = false;
        QImage image;
        switch (pc.kind) {
        case PictKind::Png:
        case PictKind::Jpeg:
            image = decodeCompressed(pc.data, &tooLarge);
            break;
        case PictKind::Dib:
            image = decodeDib(pc.data, &tooLarge);
            break;
        case PictKind::Ddb:
            image = decodeDdb(pc.data, int(pc.picw), int(pc.pich), pc.widthBytes, pc.bitsPixel,
                              &tooLarge);
            break;
        case PictKind::Wmf:
            image = decodeWmfBitmap(pc.data, &tooLarge);
            break;
        case PictKind::Unknown:
            break;
        }
        if (tooLarge) {
            fail("The rich text holds a picture too large to read.");
            return;
        }
        auto [goalw, goalh] = goalTwips(pc, image);
        QByteArray bytes; // kept as read, so that saving writes the same picture
        if (image.isNull()) {
            // A picture we cannot read keeps its place as a blank of its size.
            const qint64 w = qMax<qint64>(1, std::llround(goalw / 15.0));
            const qint64 h = qMax<qint64>(1, std::llround(goalh / 15.0));
            if (!pictureSizeAllowed(w, h)) {
                fail("The rich text holds a picture too large to read.");
                return;
            }
            if (goalw <= 0) goalw = w * 15.0;
            if (goalh <= 0) goalh = h * 15.0;
            if (!chargePicture(w, h)) {
                insertPicture(placeholderPicture(goalw / 15.0, goalh / 15.0));
                return;
            }
            if (measuring_)
                insertPicture(shownSize(goalw / 15.0, goalh / 15.0));
            else if (pc.hasData()) // its data kept, so that saving loses nothing
                insertPicture(addKeptPicture(doc_, "{\\pict" + pc.words.join() + ' ' + pc.data,
                                             int(w), int(h), goalw / 15.0, goalh / 15.0));
            else
                insertPicture(addBlankPicture(doc_, int(w), int(h), goalw / 15.0, goalh / 15.0));
            return;
        }
        if (goalw <= 0) goalw = image.width() * 15.0;
        if (goalh <= 0) goalh = image.height() * 15.0;
        if (!chargePicture(image.width(), image.height())) {
            insertPicture(placeholderPicture(goalw / 15.0, goalh / 15.0));
            return;
        }
        if ((pc.kind == PictKind::Png || pc.kind == PictKind::Jpeg) &&
            (pc.data.startsWith("\x89PNG\r\n\x1a\n") || isJpeg(pc.data)))
            bytes = pc.data;
        insertPicture(addPicture(doc_, image, bytes, goalw / 15.0, goalh / 15.0));
    }

    const QByteArray& in_;
    QTextDocument& doc_;
    QTextCursor cursor_;
    const std::function<void(int)>& progress_;
    const bool measuring_;
    bool undecided_ = false;
    qsizetype nextReport_ = 0;
    int lastPercent_ = -1;
    qsizetype pos_ = 0;
    std::vector<Group> stack_;
    QString error_;
    bool star_ = false;
    int ucSkip_ = 0;
    bool justHadShppict_ = false;
    bool endsWithParagraph_ = false;
    QString pending_;
    Style pendingStyle_;
    int defaultFont_ = 0;
    QHash<int, Font> fonts_;
    size_t fontTableDepth_ = 0;
    int fontNumber_ = INT32_MIN;
    int fontCharset_ = 0;
    QByteArray fontName_;
    QList<QColor> colors_;
    QColor color_{0, 0, 0};
    bool colorHas_ = false;
    Picture picture_;
    qint64 pictureBytes_ = 0;
    qint64 pictureCount_ = 0;
    // The height that pictures and paragraphs take so far.
    HeightCount height_;
    bool picturesReplaced_ = false;
    QString placeholderName_;
};

} // namespace

QString rtfOpenRefusal(const QByteArray& rtf) {
    if (rtf.size() > kMaxRtfBytes) return QStringLiteral("The rich text is too large to read.");
    QTextDocument scratch;
    const std::function<void(int)> noProgress;
    Reader measure(rtf, scratch, noProgress, true);
    if (measure.read()) return {};
    if (!measure.undecided()) return measure.error();
    QString why;
    return readRtf(rtf, scratch, &why) ? QString() : why;
}

QString rtfSaveQuestion(const QByteArray& rtf) {
    const QString why = rtfOpenRefusal(rtf);
    if (why.isEmpty()) return {};
    if (why == kDocumentTooTallMessage)
        return QStringLiteral("The document is too tall: wrapped in a narrow window, its lines and "
                              "pictures would stand more than 6,000,000 pixels high, so this "
                              "program will not open this file again.\nSave it anyway?");
    return why + QStringLiteral("\nThis program will not open this file again. Save it anyway?");
}

namespace {

// How a picture of the document is written, as a read takes it back.
Picture writtenPicture(const QTextDocument& doc, const QTextImageFormat& f) {
    Picture pc;
    const QString name = f.name();
    const QByteArray kept = keptPicture(doc, name);
    if (!kept.isEmpty()) {
        // Its own words, whose goal size may differ from the shown one.
        const QByteArrayView head =
            QByteArrayView(kept).first(std::max<qsizetype>(0, kept.indexOf(' ')));
        for (qsizetype at = head.indexOf('\\', 1); at >= 0;) {
            const qsizetype next = head.indexOf('\\', at + 1);
            const QByteArrayView word =
                head.sliced(at + 1, (next < 0 ? head.size() : next) - at - 1);
            qsizetype letters = 0;
            while (letters < word.size() && isLetter(word[letters]))
                ++letters;
            bool hasParam = false;
            const int param = word.sliced(letters).toInt(&hasParam);
            pictureWord(pc, word.first(letters), hasParam, param);
            at = next;
        }
        pc.skipped = 1; // it has data
        return pc;
    }
    const QImage image = pictureImage(doc, name);
    if (image.isNull()) return pc; // not written
    pc.goalw = writtenGoalTwips(f.width() > 0 ? f.width() : image.width());
    pc.goalh = writtenGoalTwips(f.height() > 0 ? f.height() : image.height());
    if (!isBlankPicture(name)) {
        pc.kind = PictKind::Png;
        pc.skipped = 1;
    }
    return pc;
}

// Counts a picture as a read of its RTF that decodes none counts it (see
// Reader::finishPicture); false when that read would refuse it.
bool countPicture(HeightCount& height, qint64& pictures, const Picture& pc) {
    if (!pc.hasData() && pc.goalw == 0) return true; // not written
    auto [goalw, goalh] = goalTwips(pc, {});
    if (++pictures > kMaxDocumentPictures) {
        if (pc.kind == PictKind::Unknown || !pc.hasData()) return true; // left out
        if (goalw <= 0) goalw = 8 * 15.0;
        if (goalh <= 0) goalh = 8 * 15.0;
    } else if (pc.kind == PictKind::Unknown || goalw <= 0 || goalh <= 0) {
        const qint64 w = qMax<qint64>(1, std::llround(goalw / 15.0));
        const qint64 h = qMax<qint64>(1, std::llround(goalh / 15.0));
        if (!pictureSizeAllowed(w, h)) return false;
        if (goalw <= 0) goalw = w * 15.0;
        if (goalh <= 0) goalh = h * 15.0;
    }
    double width = goalw / 15.0, shown = goalh / 15.0;
    height.picture(width, shown);
    return true;
}

} // namespace

bool richTextTooTall(const QTextDocument& doc) {
    HeightCount height;
    qint64 pictures = 0;
    // The size of the text written last, which each paragraph mark takes.
    int halfPoints = -1;
    const QFont font = doc.defaultFont();
    const auto styleHalfPoints = [&](const QTextCharFormat& f) {
        return readHalfPoints(writtenHalfPoints(f, font));
    };
    // Sizes by format: a document has few formats and many runs of text.
    QHash<int, int> sizes;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            auto size = sizes.constFind(fragment.charFormatIndex());
            if (size == sizes.constEnd()) {
                const QTextCharFormat f = fragment.charFormat();
                if (f.isImageFormat()) {
                    const Picture pc = writtenPicture(doc, f.toImageFormat());
                    for (int i = 0; i < fragment.length(); ++i)
                        if (!countPicture(height, pictures, pc)) return false; // not its height
                    continue;
                }
                size = sizes.insert(fragment.charFormatIndex(), styleHalfPoints(f));
            }
            halfPoints = *size;
            const QString text = fragment.text();
            height.text(text.size() - text.count(QChar::ObjectReplacementCharacter), halfPoints);
        }
        if (halfPoints < 0)
            halfPoints = styleHalfPoints(b.next().isValid() ? b.charFormat() : QTextCharFormat());
        if (!height.paragraph(halfPoints)) return true;
    }
    return false;
}

bool looksLikeRtf(const QByteArray& bytes) {
    qsizetype i = 0;
    while (i < bytes.size() &&
           (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    return bytes.mid(i, 5) == "{\\rtf";
}

bool readRtf(const QByteArray& rtf, QTextDocument& doc, QString* error, bool* picturesReplaced,
             const std::function<void(int)>& progress) {
    const bool undo = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    doc.clear();
    bool ok = false;
    QString why;
    if (rtf.size() > kMaxRtfBytes) {
        why = QStringLiteral("The rich text is too large to read.");
    } else {
        // One edit block: the document reports its change once, not per run.
        QTextCursor edit(&doc);
        edit.beginEditBlock();
        Reader reader(rtf, doc, progress);
        ok = reader.read();
        if (ok && progress) progress(100);
        why = reader.error();
        if (picturesReplaced) *picturesReplaced = reader.picturesReplaced();
        edit.endEditBlock();
    }
    doc.setUndoRedoEnabled(undo);
    if (error) *error = ok ? QString() : why;
    return ok;
}

} // namespace vorn
