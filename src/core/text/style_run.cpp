#include "core/text/style_run.h"

namespace vorn {

int styleRunEndColumn(const QByteArray& text, int start, int length) {
    // Pairs are tried at 0-based i - 1 and i for i = start down to 1, so a
    // selection that begins on the LF of a break counts from that LF.
    for (int i = start; i >= 1; --i) {
        if (i < text.size() && text[i - 1] == '\r' && text[i] == '\n')
            return start + length - (i + 1);
    }
    return start + length;
}

StyleRunFault checkStyleRun(const QByteArray& text, int start, int length, int lastColumn) {
    const QByteArray selected = text.mid(start, length);
    if (selected.contains("\r\n")) return StyleRunFault::LineBreak;
    if (styleRunEndColumn(text, start, length) > lastColumn) return StyleRunFault::BeyondLastColumn;
    return StyleRunFault::None;
}

} // namespace vorn
