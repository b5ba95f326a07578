#pragma once
// Paths of graphical documents (*.vng). The file itself is the RTF that the
// rich-text box writes and reads (RichTextBox::SaveFile / LoadFile); these are
// the small rules the file commands apply to the chosen path.

#include "platform/paths.h"

#include <QString>

namespace vorn {

// The folder of a path with its trailing separator, as the document dialogs
// remember it; empty when the path has no separator.
inline QString folderWithSeparator(const QString& path) {
    return platform::folderPrefixOf(path);
}

// The part of a path after its last separator (the whole path without one).
inline QString nameAfterSeparator(const QString& path) {
    return platform::fileTitleOf(path);
}

} // namespace vorn
