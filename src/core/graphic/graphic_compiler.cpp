/*
 * Compiles a graphical document in one pass and then finishes the result. documentToMarkedText
 * walks the document's blocks and fragments and feeds each character, line end and picture to a
 * MarkedTextBuilder. That builder opens and closes the provisional-mark runs. Each picture is
 * drawn into a white reading area at its display size, then encoded into cells by encodePicture.
 * The same CompilerHooks are consulted throughout for stopping, progress and picture numbering.
 * finishCompiledText then optimises the blank cells, converts the text to the HP string form and,
 * in modes 1 and 2, turns provisional marks into style marks.
 */
#include "core/graphic/graphic_compiler.h"

#include "core/base/byte_text.h"
#include "core/export/hp_string.h"
#include "core/images/cell_drawing.h"
#include "core/images/picture_encoder.h"
#include "core/rtf/rtf_picture.h"
#include "core/rtf/rtf_reader.h"
#include "core/rtf/rtf_writer.h"
#include "core/text/optimise_cells.h"
#include "core/text/style_marks.h"

#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <algorithm>
#include <array>
#include <utility>

namespace vorn::graphic {

namespace {

// In the order in which a character's face is tested.
const std::array<std::pair<QLatin1StringView, char>, 8> kStyleFaces{{
    {QLatin1StringView("VORNInverse"), 'V'},
    {QLatin1StringView("VORNBold"), 'B'},
    {QLatin1StringView("VORNDouble"), 'D'},
    {QLatin1StringView("VORNItalicRight"), '/'},
    {QLatin1StringView("VORNItalicLeft"), '|'},
    {QLatin1StringView("VORNUnderline"), 'U'},
    {QLatin1StringView("VORNExponent"), 'E'},
    {QLatin1StringView("VORNIndice"), 'I'},
}};

// A fragment of 10000 characters is checked at k = 0, 4096 and 8192, so a stop or progress report
// never waits longer than this many characters.
constexpr qsizetype kCharsPerStopCheck = 4096;

// Only a Chr(31) followed by one of these eight letters is converted. A Chr(31) before any other
// byte stays as it is.
bool isStyleLetter(char c) {
    return std::any_of(kStyleFaces.begin(), kStyleFaces.end(),
                       [c](const auto& f) { return f.second == c; });
}

// With no shouldStop hook the compile never stops.
bool stopped(const CompilerHooks& hooks) {
    return hooks.shouldStop && hooks.shouldStop();
}

// The part of the picture that is read, drawn as the user sees it: at its
// display size, nearest neighbour, on white.
QImage readingArea(const QImage& picture, QSizeF displaySize) {
    // The area is the read size scaled by kScreenPixelsPerCellPixel on each side. Any part of it
    // that the picture does not cover stays white.
    constexpr int s = kScreenPixelsPerCellPixel;
    QImage area(kPictureReadWidth * s, kPictureReadHeight * s, QImage::Format_RGB32);
    area.fill(Qt::white);
    if (picture.isNull()) return area;
    // A width or height of 0 or less falls back to the picture's own size on that axis.
    const double w = displaySize.width() > 0 ? displaySize.width() : picture.width();
    const double h = displaySize.height() > 0 ? displaySize.height() : picture.height();
    QPainter p(&area);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // At its own size the picture is drawn unscaled. Otherwise it is stretched from the top-left
    // corner, and whatever falls past the area is clipped.
    if (qFuzzyCompare(w, double(picture.width())) && qFuzzyCompare(h, double(picture.height())))
        p.drawImage(0, 0, picture);
    else
        p.drawImage(QRectF(0, 0, w, h), picture);
    return area;
}

// Builds the marked text while the walk goes: a style run stays open until a
// character of another face, a picture, a line end or the end of the text.
class MarkedTextBuilder {
public:
    explicit MarkedTextBuilder(qsizetype reserve) { out_.reserve(reserve); }

    // A letter of 0 means no style face. For example, 'x' (0), 'y' ('B'), 'z' (0) give "x",
    // Chr(31) "B", "y", Chr(31) "B", "z": the same mark opens and closes a run.
    void character(unsigned char byte, char letter) {
        if (letter != open_) {
            close();
            if (letter) {
                mark(letter);
                open_ = letter;
            }
        }
        out_.append(char(byte));
    }
    // Closing first keeps every run inside one line.
    void lineEnd() {
        close();
        out_.append("\r\n", 2);
    }
    // A picture ends any open run, and its cells start on a new line.
    void cells(const QByteArray& cells) {
        close();
        out_.append("\r\n", 2);
        out_.append(cells);
    }
    // Closes a run left open at the end of the text. The buffer is moved out, so the builder is
    // empty afterwards.
    QByteArray finish() {
        close();
        return std::move(out_);
    }

private:
    void close() {
        if (open_) mark(open_);
        open_ = 0;
    }
    void mark(char letter) {
        out_.append(kProvisionalMark);
        out_.append(letter);
    }
    QByteArray out_;
    char open_ = 0;
};

} // namespace

// Searches kStyleFaces in order with an exact comparison; a face that matches none gives 0.
char styleLetterOfFace(const QString& face) {
    for (const auto& [name, letter] : kStyleFaces)
        if (face == name) return letter;
    return 0;
}

std::optional<QByteArray> readPictureCells(const QImage& picture, QSizeF displaySize,
                                           const CompilerHooks& hooks) {
    const QImage area = readingArea(picture, displaySize);
    // Remembers the last band reported, so each band is reported once. Band 0 is skipped. With 11
    // bands, band 5 reports 5 * 100 / 11 = 45.
    int shown = -1;
    const EncodedPicture e = encodePicture(
        area, kPictureReadWidth, kPictureReadHeight, [&] { return stopped(hooks); },
        [&](int32_t band, int32_t bands) {
            if (band <= 0 || band == shown || !hooks.pictureProgress) return;
            shown = band;
            hooks.pictureProgress(band * 100 / bands);
        },
        kScreenPixelsPerCellPixel);
    // A stopped read returns no cells at all, not a partial result.
    if (e.stopped) return std::nullopt;
    return e.text;
}

std::optional<MarkedText> documentToMarkedText(const QTextDocument& doc,
                                               const CompilerHooks& hooks) {
    MarkedText result;
    // Position advances by one for each character, one for each picture and one at each block end.
    // It is forced to length at the end, so the last report reads as complete.
    const qint64 length = doc.characterCount();
    MarkedTextBuilder out(length + length / 8);
    qint64 position = 0;
    auto report = [&] {
        if (hooks.progress) hooks.progress(position, length);
    };
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        // CR LF goes between blocks only, never before the first block or after the last.
        if (block != doc.begin()) out.lineEnd();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) continue;
            const QString text = fragment.text();
            const QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat()) {
                const QTextImageFormat image = format.toImageFormat();
                const QImage picture = pictureImage(doc, image.name());
                const QSizeF shownAt(image.width(), image.height());
                // Equal pictures side by side share one fragment.
                for (qsizetype k = 0; k < text.size(); ++k) {
                    // The stop check runs once for each picture, before its numbering and its
                    // read.
                    if (stopped(hooks)) return std::nullopt;
                    ++result.pictures;
                    if (hooks.pictureStarted) hooks.pictureStarted(result.pictures);
                    const std::optional<QByteArray> cells =
                        readPictureCells(picture, shownAt, hooks);
                    if (!cells) return std::nullopt;
                    out.cells(*cells);
                    ++position;
                    report();
                }
                continue;
            }
            // A fragment has a single format, so its style letter is found once for all of its
            // characters.
            const char letter = styleLetterOfFace(charStyle(format, doc).face);
            for (qsizetype k = 0; k < text.size(); ++k) {
                if (k % kCharsPerStopCheck == 0) {
                    if (stopped(hooks)) return std::nullopt;
                    report();
                }
                const QChar c = text[k];
                // A paragraph break inside a fragment ends the line just as a block end does. It
                // also closes any open run.
                if (c.unicode() == kParagraphBreak)
                    out.lineEnd();
                else if (c == QChar::ObjectReplacementCharacter)
                    out.character(' ', letter);
                else
                    out.character(byteOf(c), letter);
                ++position;
            }
        }
        ++position; // the block's end
    }
    if (stopped(hooks)) return std::nullopt;
    // The final report shows the full length, whatever position counted.
    position = length;
    report();
    result.text = out.finish();
    return result;
}

// Only levels 2 and 3 change the text. Level 1, and any other value, returns it unchanged.
QByteArray optimiseCompiledText(const QByteArray& text, int level) {
    if (level == 2) return removeTrailingBlankCells(text);
    // Trailing blank cells are removed first, so only the blank cells that remain become blanks.
    if (level == 3) return blankCellsToSpaces(removeTrailingBlankCells(text));
    return text;
}

QByteArray convertProvisionalMarks(QByteArray text) {
    char* d = text.data();
    const qsizetype n = text.size();
    for (qsizetype p = 0; p + 1 < n; ++p)
        if (d[p] == kProvisionalMark && isStyleLetter(d[p + 1])) d[p] = kStyleMark;
    return text;
}

QByteArray finishCompiledText(const QByteArray& marked, int level, int mode) {
    QByteArray text = toHpStringForm(optimiseCompiledText(marked, level)).text;
    // Mode 0 keeps the provisional marks in the shown source.
    if (mode == kModeHpFile || mode == kModeSendToText) text = convertProvisionalMarks(text);
    return text;
}

CompileResult compileGraphicDocument(const QByteArray& rtf, int level, int mode,
                                     const CompilerHooks& hooks) {
    CompileResult r;
    QTextDocument doc;
    // An empty hand-over (nothing selected) is an empty document.
    if (!rtf.trimmed().isEmpty() && !readRtf(rtf, doc, &r.error)) {
        r.end = CompileResult::End::Unreadable;
        return r;
    }
    std::optional<MarkedText> marked = documentToMarkedText(doc, hooks);
    // A stopped compile leaves both the text and the picture count empty.
    if (!marked) {
        r.end = CompileResult::End::Stopped;
        return r;
    }
    r.pictures = marked->pictures;
    r.text = finishCompiledText(marked->text, level, mode);
    return r;
}

} // namespace vorn::graphic
