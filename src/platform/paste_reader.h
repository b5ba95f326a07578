#pragma once
// What a paste puts into a rich-text box, read from the clipboard's data
// without the box: RTF where it reads, else a picture within the picture
// limits, else the text (the raw document bytes before Unicode text). Needs
// no widget, so outside data can be tried on it alone.

#include <QString>
#include <QStringList>

class QMimeData;
class QTextCharFormat;
class QTextCursor;

namespace vorn::platform {

// The MIME types of RTF, in the order they are tried.
const QStringList& pastedRtfMimeTypes();

// Inserts at the cursor (replacing its selection) what the data holds; text
// takes textFormat. False, with nothing changed, when it holds nothing that
// reads; also when its RTF is too tall for the box to lay out, and then
// *refusal (when given) says so, rather than pasting it some other way.
bool insertPastedData(QTextCursor& cursor, const QMimeData& source,
                      const QTextCharFormat& textFormat, QString* refusal = nullptr);

} // namespace vorn::platform
