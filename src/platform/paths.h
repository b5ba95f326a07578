#pragma once
// Splitting a path at its last folder separator: "/" here, "/" or "\" on
// Windows. Paths are taken apart as text, never looked up on disk.

#include <QString>

namespace vorn::platform {

// Index of the last folder separator in path, -1 when it has none.
qsizetype lastSeparator(const QString& path);

// The folder part of a path, without the trailing separator ("" when none).
QString folderOf(const QString& path);
// The path up to and including its last separator ("" when none), as the
// folder settings keep a folder.
QString folderPrefixOf(const QString& path);
// The same for a document the user named: a relative path is taken from the
// current folder, so its folder is never "" ("" only for an empty path).
QString absoluteFolderPrefixOf(const QString& path);
// The file part of a path (the whole path when it has no separator).
QString fileTitleOf(const QString& path);

} // namespace vorn::platform
