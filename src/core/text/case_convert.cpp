/*
 * Converts the case of document bytes one byte at a time from fixed Latin-1 letter ranges, where
 * small and capital letters lie 32 apart. A mark's following bytes are skipped by counting:
 * Chr(11) protects 1 byte and Chr(158) protects 6. The count is primed from the text before the
 * selection, so that a selection starting mid-mark stays untouched.
 */
#include "core/text/case_convert.h"

#include <algorithm>
#include <array>

namespace vorn {

namespace {

constexpr unsigned char kStyleMark = 11;
constexpr unsigned char kCellMark = 158;
constexpr int kCellDigits = 6;

// Code 247 is left out of the small range and 215 out of the capital range. Code 255 is not a
// small letter here, so Capitals leaves it as it is.
bool isSmallLetter(unsigned char c) {
    return (c >= 97 && c <= 122) || (c >= 224 && c <= 246) || (c >= 248 && c <= 254);
}

bool isCapitalLetter(unsigned char c) {
    return (c >= 65 && c <= 90) || (c >= 192 && c <= 214) || (c >= 216 && c <= 222);
}

// Letters with no plain base, such as 198, 208, 216 and 223, come back unchanged.
unsigned char withoutAccent(unsigned char c) {
    if (c >= 192 && c <= 197) return 'A';
    if (c == 199) return 'C';
    if (c >= 200 && c <= 203) return 'E';
    if (c >= 204 && c <= 207) return 'I';
    if (c == 209) return 'N';
    if (c >= 210 && c <= 214) return 'O';
    if (c >= 217 && c <= 220) return 'U';
    if (c == 221) return 'Y';
    if (c >= 224 && c <= 229) return 'a';
    if (c == 231) return 'c';
    if (c >= 232 && c <= 235) return 'e';
    if (c >= 236 && c <= 239) return 'i';
    if (c == 241) return 'n';
    if (c >= 242 && c <= 246) return 'o';
    if (c >= 249 && c <= 252) return 'u';
    if (c == 253 || c == 255) return 'y';
    return c;
}

// How many bytes after `c` belong to its mark (0 when c opens none).
int markLength(unsigned char c) {
    if (c == kStyleMark) return 1;
    if (c == kCellMark) return kCellDigits;
    return 0;
}

} // namespace

unsigned char convertCaseByte(CaseCommand command, unsigned char c) {
    switch (command) {
    case CaseCommand::Capitals:
        // The same offset serves both ranges: 97 becomes 65, and 224 becomes 192.
        return isSmallLetter(c) ? c - 32 : c;
    case CaseCommand::Small:
        return isCapitalLetter(c) ? c + 32 : c;
    case CaseCommand::Invert:
        if (isSmallLetter(c)) return c - 32;
        if (isCapitalLetter(c)) return c + 32;
        return c;
    case CaseCommand::RemoveAccents:
        return withoutAccent(c);
    }
    // Reached only for a value outside the four enumerators, which leaves the byte as it is.
    return c;
}

QByteArray convertCase(CaseCommand command, const QByteArray& text, const QByteArray& before) {
    // Bytes still to leave alone as part of a mark or a cell.
    int protectedLeft = 0;
    // Seven bytes hold the longest mark, Chr(158) plus six digits. Example: before ending in 158,
    // '1', '2' leaves protectedLeft at 6 - 2 = 4, so the first four bytes of text are skipped.
    const qsizetype contextStart = std::max<qsizetype>(0, before.size() - (kCellDigits + 1));
    for (qsizetype i = contextStart; i < before.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(before[i]);
        if (protectedLeft > 0)
            --protectedLeft;
        else
            protectedLeft = markLength(c);
    }
    QByteArray out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(out[i]);
        if (protectedLeft > 0) {
            --protectedLeft;
            continue;
        }
        // The mark byte itself is still passed on to be converted, but bytes 11 and 158 are
        // neither letters nor accented, so every command returns them as they are.
        protectedLeft = markLength(c);
        out[i] = static_cast<char>(convertCaseByte(command, c));
    }
    return out;
}

} // namespace vorn
