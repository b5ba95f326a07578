/*
 * Rewrites, in place, each style mark followed by one of the eight style letters as a provisional
 * mark. The text's length never changes.
 */
#include "core/graphic/edition_transfer.h"

#include "core/text/style_marks.h"

namespace vorn {

QByteArray provisionalStyleMarks(QByteArray text) {
    static constexpr char kLetters[] = "VBD/|UEI";
    for (qsizetype p = 0; p + 1 < text.size(); ++p) {
        if (text[p] != kStyleMark) continue;
        const char letter = text[p + 1];
        for (const char* l = kLetters; *l; ++l)
            if (*l == letter) text[p] = kProvisionalStyleMark;
    }
    return text;
}

} // namespace vorn
