#pragma once
// What a paste puts into a rich-text box, read from the clipboard's data
// without the box: RTF where it reads, else a picture within the picture
// limits, else the text (the raw document bytes before Unicode text). Needs
// no widget, so outside data can be tried on it alone.

#include <QStringList>

class QMimeData;
class QTextCharFormat;
class QTextCursor;

namespace vorn::platform {

// The MIME types of RTF, in the order they are tried.
const QStringList& pastedRtfMimeTypes();

// Inserts at the cursor (replacing its selection) what the data holds; text
// takes textFormat. False, with nothing changed, when it holds nothing that
// reads.
bool insertPastedData(QTextCursor& cursor, const QMimeData& source,
                      const QTextCharFormat& textFormat);

} // namespace vorn::platform
