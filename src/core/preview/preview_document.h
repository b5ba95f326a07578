#pragma once
// Builds the QTextDocument of a compiled preview in one pass: runs of a face
// become text fragments, line ends paragraph breaks, pictures images shown
// at 2 x 2 screen pixels per calculator pixel.

#include "core/preview/preview_compiler.h"
#include "core/preview/preview_faces.h"

#include <QTextDocument>
#include <functional>
#include <memory>

namespace vorn::preview {

// `step`, when given, is called every few thousand characters (a host
// yields to its event loop there); it does not change the result.
std::unique_ptr<QTextDocument> buildPreviewDocument(const CompiledPreview& preview,
                                                    const PreviewFaces& faces, const QColor& paper,
                                                    const QColor& ink,
                                                    const std::function<void()>& step = {});

// What a screen reader reads for each picture of the compiled text, in the
// order of the text: the characters it was drawn from, as a document box
// reads them.
QStringList pictureReadings(const CompiledPreview& preview);

// Gives the pictures of `document`, in its order, those readings (as the
// picture's kPictureReadingProperty); pictures past the list keep none. The
// document's look stays; its undo history is cleared (call it on a
// document just made).
void setPictureReadings(QTextDocument& document, const QStringList& readings);

// The faces draw an underline at the very bottom of its line and an inverse
// box from the very top of its own, and lines sit edge to edge: an
// underlined line right above an inverse one (or a picture, whose top row
// may be ink) would have its underline touch the box, or be painted over by
// it. Each paragraph that holds an underline with such a line under it (or
// within it, where it wraps) gets `gap` layout pixels of paper under each of
// its lines, scaled like every other length when laid out for a printer;
// paper it no longer calls for goes. Underlines are the underline face or
// the underline attribute, inverse runs the inverse face or a background.
// Nothing else changes: the characters, their formats, the RTF written from
// the document and the modified flag. A document with undo history takes the
// change as part of its last step (call it right after the edit that called
// for it); one without takes it unrecorded. Returns the paragraphs changed.
int keepUnderlinesClearOfInverse(QTextDocument& document, qreal gap = 1);

// Paper that leaves a whole row of pixels between an underline and the box
// under it at any screen scale and on paper read at 150 dpi: one layout
// pixel becomes 1.5 device pixels at x1.5 or 1.6 at 150 dpi, which the
// edges' antialiasing and the rounding of the lines' places can fill.
constexpr qreal kUnderlinePaperAtAnyScale = 2;

// The same for paragraphs firstBlock to lastBlock (by number) alone, after
// an edit there: a paragraph's paper depends on it and the one after it.
int keepUnderlinesClearOfInverse(QTextDocument& document, int firstBlock, int lastBlock,
                                 qreal gap = 1);

} // namespace vorn::preview
