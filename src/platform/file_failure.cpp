#include "platform/file_failure.h"

#include "platform/ui.h"

#include <QDir>
#include <QFileInfo>

namespace vorn::platform {

namespace {

bool saysNothing(const QString& reason) {
    const QString r = reason.trimmed();
    return r.isEmpty() || r.compare(QLatin1String("Unknown error"), Qt::CaseInsensitive) == 0;
}

// What the file system shows about `path` when the call that failed named
// no reason.
QString reasonFromPath(FileAccess access, const QString& path) {
    const QFileInfo file(path);
    if (file.isDir()) return QStringLiteral("It is a folder.");
    if (access == FileAccess::Read) {
        if (!file.exists()) return QStringLiteral("No such file or directory.");
        if (!file.isReadable()) return QStringLiteral("Permission denied.");
    } else {
        const QFileInfo folder(file.absolutePath());
        if (!folder.isDir()) return QStringLiteral("The folder does not exist.");
        if (file.exists() && !file.isWritable()) return QStringLiteral("Permission denied.");
        // The file itself may be writable: the user is sent to the folder.
        if (!folder.isWritable())
            return QStringLiteral("Permission denied: the folder \"%1\" cannot be written.")
                .arg(QDir::toNativeSeparators(folder.absoluteFilePath()));
    }
    return QStringLiteral("The system gave no reason.");
}

} // namespace

QString fileFailureMessage(FileAccess access, const QString& path, const QString& reason) {
    const QString verb =
        access == FileAccess::Read ? QStringLiteral("read") : QStringLiteral("written");
    QString why = saysNothing(reason) ? reasonFromPath(access, path) : reason.trimmed();
    // The reason stands on a line of its own, as a sentence.
    why[0] = why[0].toUpper();
    return QStringLiteral("The file \"%1\" could not be %2.\r\n%3").arg(path, verb, why);
}

void reportFileFailure(FileAccess access, const QString& path, const QString& reason) {
    msgBox(fileFailureMessage(access, path, reason), vbOKOnly | vbExclamation);
}

} // namespace vorn::platform
