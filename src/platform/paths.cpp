/*
 * Splits paths as text at their last separator. The other functions all build on lastSeparator,
 * whose -1 for "no separator" makes left(0) give "" and mid(0) give the whole path.
 */
#include "platform/paths.h"

#include <QDir>

#include <algorithm>

namespace vorn::platform {

qsizetype lastSeparator(const QString& path) {
#ifdef Q_OS_WIN
    // Takes the later of the two kinds; -1 only when neither appears.
    return std::max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
#else
    return path.lastIndexOf('/');
#endif
}

QString folderOf(const QString& path) {
    const qsizetype i = lastSeparator(path);
    return i < 0 ? QString() : path.left(i);
}

QString folderPrefixOf(const QString& path) {
    // For "a/b.txt" the index is 1, so left(2) gives "a/".
    return path.left(lastSeparator(path) + 1);
}

QString absoluteFolderPrefixOf(const QString& path) {
    if (path.isEmpty() || QDir::isAbsolutePath(path)) return folderPrefixOf(path);
    // cleanPath removes "." and ".." parts before the split, so "../x.txt" yields the real parent
    // folder.
    return folderPrefixOf(QDir::cleanPath(QDir::current().absoluteFilePath(path)));
}

QString fileTitleOf(const QString& path) {
    return path.mid(lastSeparator(path) + 1);
}

} // namespace vorn::platform
