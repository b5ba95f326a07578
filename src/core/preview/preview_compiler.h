#pragma once
// The text preview compiler: turns a textual document (bytes) into a model of
// its own (one face per character, pictures in place of graphic-cell blocks,
// the heading lines), without widgets. The preview windows build their
// QTextDocument from the model once, at the end, so compiling stays linear in
// the length of the text.
//
// Four phases: 1 line breaking at 33 columns, 2 style runs and cell blocks,
// 3 the base face, 4 the headings. Each phase calls the hooks' stop check
// (where the host yields to its event loop) at its start and end, before and
// after each picture and every kStopCheckStride steps between, and stops when
// it says so.

#include "core/base/limits.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vorn::preview {

enum class Face : uint8_t {
    None, // not yet given a face (only between phases 2 and 3)
    Base, // "VORN"
    Inverse,
    Bold,
    Double,
    ItalicRight,
    ItalicLeft,
    Underline,
    Exponent,
    Index,
};

// The face name of a face ("VORN", "VORNBold", ...).
QString faceName(Face face);
// The style letter's face, or Face::None for a letter that is no style.
Face faceOfLetter(char letter);

// One character of the compiled text: a byte, or a picture (which stands for
// one character, as a pasted picture does in a rich-text box).
struct PreviewChar {
    unsigned char byte = 0;
    Face face = Face::None;
    int32_t picture = -1; // index into CompiledPreview::pictures, or -1
};

struct PreviewHeading {
    int line = 0;     // 1-based line of the heading
    QByteArray title; // from its "*", at most 33 characters
    // What a screen reader gets for the title: its characters as a document
    // box reads them, each picture read as the characters it was drawn from.
    QString reading;
};

struct CellPicture {
    QImage image;
    int width = 0; // in calculator pixels
    int height = 0;
    QByteArray source; // the characters drawn, from the cell mark on
};

// The last cell block drawn: its text, measures and size in calculator pixels.
struct DrawnCellBlock {
    QByteArray cells;
    int32_t lineCount = 0;
    int32_t cellCount = 0;
    int32_t maxCellCount = 0;
    int32_t picWidth = 0;
    int32_t picHeight = 0;
};

struct CompiledPreview {
    std::vector<PreviewChar> text;
    std::vector<CellPicture> pictures;
    std::vector<PreviewHeading> headings;
    std::optional<DrawnCellBlock> lastBlock; // none without a cell block
};

// What a screen reader gets for the picture at `at` of the compiled text:
// the characters it was drawn from, as a document box reads them.
QString pictureReading(const CompiledPreview& preview, size_t at);

// Steps between two stop checks: a check yields to the host's event loop,
// which costs many times a step, and this many steps still take well under a
// millisecond.
inline constexpr int kStopCheckStride = 1024;

// Hooks through which the compiler reports to the progress window.
struct CompileHooks {
    // The stop check (see above), picture drawing included; true stops the
    // compile (during a picture, once the picture is drawn).
    std::function<bool()> shouldStop;
    // A phase starts: its number and the length of its text.
    std::function<void(int phase, qint64 length)> phaseStarted;
    // Line breaking has gone through its whole text of this length.
    std::function<void(qint64 length)> lineBreakingFinished;
    // A progress refresh of a phase (only at the positions progressDue()
    // accepts).
    std::function<void(int phase, qint64 position, qint64 length)> progress;
    // The picture being drawn: value and maximum of the second bar; called
    // only where the cells drawn in the phase so far reach a new step of
    // its text (progress_steps.h), so at most about a hundred times.
    std::function<void(qint64 value, qint64 maximum)> cellProgress;
    // Background and ink of the cell pictures.
    QRgb cellBackground = qRgb(255, 255, 255);
    QRgb cellInk = qRgb(0, 0, 0);
    // What all the cell pictures of one compile may take together; the
    // blocks past it are framed placeholders of their size.
    qint64 pictureBudgetBytes = kMaxPreviewPicturesBytes;
};

// True at the positions whose progress is shown: 100-109, 200-209, 1000-1009...
bool progressDue(qint64 position);
// "Fase 2/4 - [42%]": the whole percentage of position in 0..length.
QString phaseProgressText(int phase, qint64 position, qint64 length);

// Removes the HP48 string form's enclosing quotes and turns the inner ones
// into apostrophes (texts of 3 characters or more).
QByteArray stripStringQuotes(QByteArray text);

// Phase 1: breaks the lines at 33 columns. std::nullopt when cancelled.
std::optional<QByteArray> breakLines(const QByteArray& source, const CompileHooks& hooks);

// Phases 2 to 4 on the working text, which ends with the line end the
// compiler added (its CR alone after phase 1); no picture takes it in.
// std::nullopt when cancelled.
std::optional<CompiledPreview> compileFaces(const QByteArray& working, const CompileHooks& hooks);

enum class CompileEnd { Short, Completed, Cancelled };

struct CompileOutcome {
    CompileEnd end = CompileEnd::Cancelled;
    QByteArray previewText; // what the hand-over text becomes
    CompiledPreview preview;
};

// The whole compile from the handed-over text: the short-text path, quote
// handling, the added line end, phase 1 (when lineBreaks), phases 2 to 4.
CompileOutcome compileTextPreview(const QByteArray& previewText, bool lineBreaks,
                                  const CompileHooks& hooks);

// Positions of the compiled text as the user's rich text counts them (a CR LF
// is two characters, a picture one) against the positions of the built
// QTextDocument (a line end is one paragraph separator).
class PreviewPositions {
public:
    explicit PreviewPositions(const std::vector<PreviewChar>& text);
    qint64 length() const { return length_; }
    qint64 lineEndCount() const { return qint64(lineEnds_.size()); }
    // Original 0-based position -> document position.
    qint64 toDocument(qint64 original) const;
    // Where the jump to a heading on `line` puts the selection (original
    // 0-based start, length 1): the line end that closes that line, or the
    // end of the text for its last line.
    qint64 headingJumpStart(int line) const;

private:
    std::vector<qint64> lineEnds_; // original positions of the CR of each CR LF
    qint64 length_ = 0;
};

} // namespace vorn::preview
