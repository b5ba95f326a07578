#pragma once
// The graphic document compiler: the rich text of a graphical document (its
// faces and embedded pictures) becomes textual-document markup. One walk over
// the document's fragments marks every run of a style face with a provisional
// mark (Chr(31) + letter) and replaces every picture with its 11 bands of 33
// graphic cells; then blank cells are optimised by level, the text takes the
// HP48 string form and, for the modes that leave the compiler, the
// provisional marks become style marks (Chr(11) + letter).
//
// Widget-free and linear: no clipboard, no scratch edit boxes. A host passes
// a stop check that yields to its event loop and reads its cancel flag.

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <functional>
#include <optional>

class QTextDocument;

namespace vorn::graphic {

inline constexpr char kProvisionalMark = '\x1F';

// The compiler's modes.
inline constexpr int kModeShowSource = 0;
inline constexpr int kModeHpFile = 1;
inline constexpr int kModeSendToText = 2;

// What one picture covers: 132 x 66 calculator pixels, 33 cells by 11 bands,
// one calculator pixel being 2 x 2 screen pixels (30 twips).
inline constexpr int kPictureReadWidth = 132;
inline constexpr int kPictureReadHeight = 66;
inline constexpr int kPictureCellCols = 33;
inline constexpr int kPictureCellRows = 11;

// The style letter of a face ("VORNBold" -> 'B'); 0 for every other face,
// the base face "VORN" and foreign fonts included. Names compare exactly.
char styleLetterOfFace(const QString& face);

struct CompilerHooks {
    // Called once per text fragment (or 4096 characters of one) and once per
    // pixel row of a picture; true stops the compile.
    std::function<bool()> shouldStop;
    // Overall progress through the document's characters.
    std::function<void(qint64 position, qint64 length)> progress;
    // A picture starts (1-based number among the document's pictures).
    std::function<void(int number)> pictureStarted;
    // Percentage of the picture read so far (its last band done).
    std::function<void(int percent)> pictureProgress;
};

// The picture reader: the picture shown at displaySize screen pixels (its own
// size when empty), from its top-left corner, read as 11 bands of 33 cells.
// Only pure black is a set pixel; what lies beyond the picture is white.
// nullopt when the stop check ended the read.
std::optional<QByteArray> readPictureCells(const QImage& picture, QSizeF displaySize = {},
                                           const CompilerHooks& hooks = {});

// Style detection and rich text to text in one walk: the document's text,
// CR LF between its blocks, every style-face run inside one line between two
// provisional marks (a run still open at a line end or at the end of the text
// is closed there; a picture ends it too), every picture replaced by CR LF
// and its cells. nullopt when stopped.
struct MarkedText {
    QByteArray text;
    int pictures = 0;
};
std::optional<MarkedText> documentToMarkedText(const QTextDocument& doc,
                                               const CompilerHooks& hooks = {});

// Blank-cell optimisation by the compiler's level: 1 none, 2 trailing blank
// cells removed, 3 also every remaining blank cell turned into a blank.
QByteArray optimiseCompiledText(const QByteArray& text, int level);

// Every Chr(31) followed by a style letter becomes Chr(11); the length stays.
QByteArray convertProvisionalMarks(QByteArray text);

// The stages after the walk: optimisation, HP48 string form, and the mark
// conversion in modes 1 and 2.
QByteArray finishCompiledText(const QByteArray& marked, int level, int mode);

struct CompileResult {
    enum class End { Compiled, Stopped, Unreadable };
    End end = End::Compiled;
    QByteArray text;
    int pictures = 0;
    QString error; // why the rich text could not be read
};
// The whole compile of the RTF a caller handed over.
CompileResult compileGraphicDocument(const QByteArray& rtf, int level, int mode,
                                     const CompilerHooks& hooks = {});

} // namespace vorn::graphic
