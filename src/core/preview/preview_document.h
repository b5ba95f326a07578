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

} // namespace vorn::preview
