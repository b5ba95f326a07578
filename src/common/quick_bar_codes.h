#pragma once
// The calculator characters offered by the quick bar, in button order. Both
// the floating quick bar and the main window's docked strips label their
// buttons from this list: entry p goes on button p of a horizontal layout and
// on button 78 + p of a vertical one.

#include <QString>
#include <array>

namespace vorn {

inline constexpr std::array<unsigned char, 72> kQuickBarCodes = {
    140, 223, 145, 146, 147, 148, 149, 150, 181, 135, 151, 152, 153, 248, 154, 157, 133, 156,
    155, 132, 167, 131, 136, 130, 128, 176, 159, 185, 178, 179, 188, 189, 190, 177, 215, 247,
    137, 138, 139, 162, 124, 142, 141, 144, 143, 134, 127, 158, 183, 166, 172, 173, 175, 129,
    161, 164, 165, 168, 182, 208, 216, 222, 240, 254, 171, 123, 91,  40,  41,  93,  125, 187,
};

// The tooltip of an entry: the Alt+numeric-pad keys that type the character.
// The four ASCII brackets are typed without the leading zero.
inline QString quickBarTooltip(unsigned char code) {
    if (code == 91 || code == 40 || code == 41 || code == 93)
        return QStringLiteral("Alt+") + QString::number(code);
    return QStringLiteral("Alt+0") + QString::number(code);
}

// The character that shows a document byte on screen: TAB, printable ASCII
// and 0xA0-0xFF as themselves, every other byte at U+F000 + byte, where a
// symbol-charset face such as VORN keeps its own glyph.
inline QChar byteDisplayChar(unsigned char byte) {
    if (byte == 9 || (byte >= 0x20 && byte < 0x7F) || byte >= 0xA0) return QChar(byte);
    return QChar(0xF000 + byte);
}

} // namespace vorn
