#pragma once
// Byte <-> character mapping of the rich-text box. A document is single-byte
// Windows-1252 text; inside a QTextDocument each byte is one QChar:
// printable ASCII, TAB and 0xA0-0xFF as themselves, every other byte as
// U+F000 + byte (where symbol-charset fonts keep their glyphs). A paragraph
// break stands for CR LF.

#include <QByteArray>
#include <QChar>
#include <QString>

namespace vorn::platform {

// The one character that stands for a byte in a document.
QChar byteToChar(unsigned char byte);

// The byte that a document character stands for: the mapping above, any
// U+F0hh as hh, other Unicode through Windows-1252, '?' where it has none.
unsigned char charToByte(QChar ch);

// Windows-1252 only: the Unicode character of a byte (control bytes and the
// five unassigned codes stay themselves) and the byte of a character, -1 when
// the code page has none.
QChar cp1252ToUnicode(unsigned char byte);
int unicodeToCp1252(QChar ch);

// Bytes to document characters. CR LF becomes QChar::ParagraphSeparator;
// a lone CR or LF stays a byte character.
QString bytesToDocumentText(const QByteArray& bytes);

// Unicode text from elsewhere (clipboard, keyboard) to document characters:
// CR LF, CR and LF become paragraph separators, other characters go through
// Windows-1252.
QString unicodeToDocumentText(const QString& text);

// Document characters to Unicode for other programs (the clipboard).
QString documentTextToUnicode(const QString& text);

} // namespace vorn::platform
