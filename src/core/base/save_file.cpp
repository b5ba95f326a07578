#include "core/base/save_file.h"

#include "core/base/file_name.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstdio>
#endif

namespace vorn::platform {

bool saveFileBytes(const QString& path, const QByteArray& bytes, QString* error) {
#ifdef Q_OS_UNIX
    // A name that is no UTF-8 (kept as escapes, core/base/file_name.h) is
    // written under a temporary name of its folder and then renamed to its bytes.
    const QByteArray target = encodeFileName(path);
    if (target != QFile::encodeName(path)) {
        const QFileInfo info(path);
        const QString temporary = info.absolutePath() + QStringLiteral("/.vorn-save-") +
                                  QString::number(QCoreApplication::applicationPid()) +
                                  QStringLiteral(".tmp");
        if (!saveFileBytes(temporary, bytes, error)) return false;
        if (::rename(QFile::encodeName(temporary).constData(), target.constData()) != 0) {
            if (error) *error = qt_error_string(errno);
            QFile::remove(temporary);
            return false;
        }
        return true;
    }
#endif
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error) *error = file.errorString();
        return false;
    }
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        if (error) *error = file.errorString();
        file.cancelWriting();
        file.commit(); // drops the temporary file
        return false;
    }
    if (!file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace vorn::platform
