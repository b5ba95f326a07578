#pragma once
// What the VORN faces draw for each code, as the program names it: the
// calculator's own characters at codes 127-159 stand for Unicode characters
// (the one table, calculator_characters.def, is also the font script's), the
// rest of 32-255 are read as Latin-1.

#include <QByteArrayView>
#include <QString>
#include <QTextFormat>
#include <optional>

namespace vorn {

// The Unicode character the faces draw for a calculator code (127-159);
// none for other codes and for the one without a Unicode character (129,
// x bar, which the faces compose).
std::optional<char32_t> calculatorUnicode(unsigned char code);

// A name for the character of a code that a screen reader can say and a
// braille display can show: the calculator's characters by their character
// and a word ("∠ angle"), the blanks and the soft hyphen by words, every
// other printable code by its own character. Codes below 32 are "code N".
QString characterName(unsigned char code);

// An edit box's text as a screen reader is to get it: each stand-in
// U+F000 + code of a calculator character (127-159) becomes the character
// the faces draw for it, x bar (129) a plain "x", the nearest single
// character that a reader speaks. One character for one, so offsets and
// length stay those of the box; every other character stays as it is.
QString readerText(QString shown);

// Document bytes as a screen reader is to get them: the characters a
// document box shows for them, through readerText, a line end a "\n".
QString readerTextOfBytes(QByteArrayView bytes);

// The text-format property of a picture that stands for text (a preview
// draws a block of graphic cells as one): the text a screen reader gets in
// its place, where Qt gives the object character U+FFFC.
inline constexpr int kPictureReadingProperty = QTextFormat::UserProperty + 0x5202;
// A QTextDocument's count of the times its pictures were given readings:
// a document without it is never searched for them, and a reader's view of
// one is worked out again when it grows (the property changes no revision).
inline constexpr char kPictureReadingsSet[] = "vornPictureReadingsSet";

} // namespace vorn
