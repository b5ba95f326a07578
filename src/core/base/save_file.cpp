#include "core/base/save_file.h"

#include "core/base/file_name.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstdio>
#include <unistd.h>
#endif

namespace vorn::platform {

bool saveFileBytes(const QString& path, const QByteArray& bytes, QString* error) {
    return saveFilePieces(path, {QByteArrayView(bytes)}, error);
}

bool saveFilePieces(const QString& path, std::initializer_list<QByteArrayView> pieces,
                    QString* error) {
#ifdef Q_OS_UNIX
    // A name that is no UTF-8 (kept as escapes, core/base/file_name.h) is
    // written under a temporary name of its folder and then renamed to its bytes.
    const QByteArray target = encodeFileName(path);
    if (target != QFile::encodeName(path)) {
        const QFileInfo info(path);
        const QString temporary = info.absolutePath() + QStringLiteral("/.vorn-save-") +
                                  QString::number(QCoreApplication::applicationPid()) +
                                  QStringLiteral(".tmp");
        if (!saveFilePieces(temporary, pieces, error)) return false;
        if (::rename(QFile::encodeName(temporary).constData(), target.constData()) != 0) {
            if (error) *error = qt_error_string(errno);
            QFile::remove(temporary);
            return false;
        }
        return true;
    }
#endif
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (error) *error = file.errorString();
        return false;
    }
    const auto fail = [&](const QString& why) {
        if (error) *error = why;
        file.cancelWriting();
        file.commit(); // drops the temporary file
        return false;
    };
#ifdef Q_OS_UNIX
    // Written and synced by hand: Qt reports a full disk or an exceeded file
    // size as "Unknown error", the system names the reason.
    const int fd = file.handle();
    for (const QByteArrayView piece : pieces) {
        const char* data = piece.data();
        for (qsizetype left = piece.size(); left > 0;) {
            const ssize_t n =
                ::write(fd, data, size_t(std::min<qsizetype>(left, qsizetype(1) << 30)));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return fail(qt_error_string(n < 0 ? errno : ENOSPC));
            data += n;
            left -= n;
        }
    }
    if (::fsync(fd) != 0) return fail(qt_error_string(errno));
#else
    for (const QByteArrayView piece : pieces)
        if (file.write(piece.data(), piece.size()) != piece.size()) return fail(file.errorString());
    if (!file.flush()) return fail(file.errorString());
#endif
    if (!file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace vorn::platform
