/*
 * Splits a path at its last separator into the folder, separator kept, and the name after it.
 */
#include "graphic/graphic_document_file.h"

namespace vorn {

namespace {
// On Windows both slashes count, so the later of the two wins; -1 when the path has neither.
qsizetype lastSeparator(const QString& path) {
#ifdef Q_OS_WIN
    return std::max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
#else
    return path.lastIndexOf('/');
#endif
}
} // namespace

QString folderWithSeparator(const QString& path) {
    const qsizetype i = lastSeparator(path);
    return i < 0 ? QString() : path.left(i + 1);
}

QString nameAfterSeparator(const QString& path) {
    return path.mid(lastSeparator(path) + 1);
}

} // namespace vorn
