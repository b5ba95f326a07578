#pragma once
// Moving a document between the editions: the source window closes and the
// other edition's window opens with the converted content and the source's
// caption. Each road first asks about unsaved changes of the window it
// closes (Cancel keeps everything as it was); the closing itself then skips
// the question. The moved document has no file in its new edition: its first
// Save asks for a name, so the source's file is never overwritten in the
// other format by accident.

#include <QByteArray>
#include <functional>

namespace vorn {

// Textual to graphical: the text with its style marks made provisional
// (Chr(31) + letter), in the textual box's font, size, bold, italic,
// strikethrough, underline and colour.
void SendTextToGraphicalEdition();

// The normal preview's rich text to the graphical edition, all in "VORN"
// 10 pt. unloadPreview closes the preview window; then the textual window
// closes. The preview asks its own questions before calling this.
void SendPreviewToGraphicalEdition(const QByteArray& previewRtf,
                                   const std::function<void()>& unloadPreview);

// Graphical to textual: the plain text of the rich text (pictures, faces,
// sizes and colours are dropped).
void SendGraphicToTextualEdition();

// Asks about unsaved changes of the graphical document before a transfer
// closes it (No keeps the content, which moves on). False on Cancel, and
// when there is no graphical document.
bool graphicalDocumentMayLeave();

// The question of File > Send to > Textual edition and of its toolbar key;
// Yes sends.
void confirmSendGraphicToTextualEdition();

} // namespace vorn
