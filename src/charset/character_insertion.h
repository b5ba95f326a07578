#pragma once
// Putting one calculator character into the open document: in place of the
// selection of the edit box in use (at the caret when nothing is selected),
// then the focus goes to that box so typing carries on in the document.
// The quick bar, the main window's docked strips and the character table
// all come through here.

#include <QString>

// `character` is the caption of a button or the text of a table cell: one
// character as the edit boxes show document bytes. The textual edition takes
// it as one plain byte; the graphical edition as rich text with the face,
// size, bold, italic, strikethrough and underline of the caret (the first
// selected character); never its colour. With no document window
// (gEditionType 0) or no box in use (gTxtWWrap neither 1 nor 2) nothing
// happens.
void InsertCharacterIntoDocument(const QString& character);

namespace vorn {
// The document byte that a caption or cell text stands for.
unsigned char characterByte(const QString& character);
} // namespace vorn
