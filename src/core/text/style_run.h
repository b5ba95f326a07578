#pragma once
// Whether a selection of the graphical edition can take a calculator style:
// a style run must lie within one line and end by a given column, or the
// compiled markup could not hold it.

#include <QByteArray>

namespace vorn {

// The last column a style run may reach: 16 for double width, 33 otherwise.
inline constexpr int kStyleRunLastColumn = 33;
inline constexpr int kDoubleWidthLastColumn = 16;

enum class StyleRunFault { None, LineBreak, BeyondLastColumn };

// The column (1 for the first character of a line) of the selection's last
// character in `text` (lines split by CR LF). The line start is found by
// looking back from the selection's start for the nearest CR LF.
int styleRunEndColumn(const QByteArray& text, int start, int length);

// The first fault of a selection [start, start + length): a CR LF inside it,
// then an end column beyond lastColumn.
StyleRunFault checkStyleRun(const QByteArray& text, int start, int length, int lastColumn);

} // namespace vorn
