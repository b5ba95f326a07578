// libFuzzer target for the byte maps between document bytes and edit-box
// characters. Bytes shown in a box and read back are the same bytes; so are
// bytes copied out as Unicode and pasted back; outside Unicode (the input
// read as UTF-16) maps to bytes that then survive the box unchanged.

#include "core/base/byte_text.h"

#include <cstdint>
#include <cstdlib>

using namespace vorn;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool tableChecked = [] {
        for (int b = 0; b < 256; ++b) {
            if (unicodeToCp1252(cp1252ToUnicode(uchar(b))) != b) std::abort();
            if (byteOf(QChar(displayCharOf(uchar(b)))) != b) std::abort();
            if (!isDisplayChar(QChar(displayCharOf(uchar(b))))) std::abort();
        }
        return true;
    }();
    (void)tableChecked;

    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString shown = bytesToDisplay(bytes);
    if (displayToBytes(shown) != bytes) std::abort();
    if (unicodeToBytes(bytesToUnicode(bytes)) != bytes) std::abort();
    for (const QChar c : shown)
        if (!isDisplayChar(c)) std::abort();

    const QString outside(reinterpret_cast<const QChar*>(data), qsizetype(size / 2));
    const QByteArray pasted = unicodeToBytes(outside);
    if (unicodeToDisplay(outside) != bytesToDisplay(pasted)) std::abort();
    if (displayToBytes(bytesToDisplay(pasted)) != pasted) std::abort();
    // Every line end of the outside text became CR LF: a lone CR or LF is
    // left only where the text held the display character of one.
    const bool loneEnds = outside.contains(QChar(displayCharOf('\r'))) ||
                          outside.contains(QChar(displayCharOf('\n')));
    for (qsizetype i = 0; i < pasted.size() && !loneEnds; ++i) {
        if (pasted[i] == '\r' && (i + 1 >= pasted.size() || pasted[i + 1] != '\n')) std::abort();
        if (pasted[i] == '\n' && (i == 0 || pasted[i - 1] != '\r')) std::abort();
    }
    return 0;
}
