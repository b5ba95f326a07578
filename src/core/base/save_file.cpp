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
#include <fcntl.h>
#include <unistd.h>
#endif

namespace vorn::platform {

#if defined(__linux__)
namespace {
// Bytes written between two hints to start writing them to disk.
constexpr off_t kWritebackStep = off_t(8) << 20;
} // namespace
#endif

bool saveFileBytes(const QString& path, const QByteArray& bytes, QString* error) {
    return saveFilePieces(path, {QByteArrayView(bytes)}, error);
}

bool saveFilePieces(const QString& path, std::initializer_list<QByteArrayView> pieces,
                    QString* error) {
    return saveFileStreamed(
        path,
        [&](const PieceSink& sink) {
            for (const QByteArrayView piece : pieces)
                if (!sink(piece)) return false;
            return true;
        },
        error);
}

bool saveFileStreamed(const QString& path, const std::function<bool(const PieceSink&)>& produce,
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
        if (!saveFileStreamed(temporary, produce, error)) return false;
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
    QString why;
    const auto fail = [&] {
        if (error) *error = why.isEmpty() ? QStringLiteral("The writing was stopped") : why;
        file.cancelWriting();
        file.commit(); // drops the temporary file
        return false;
    };
#ifdef Q_OS_UNIX
    // Written and synced by hand: Qt reports a full disk or an exceeded file
    // size as "Unknown error", the system names the reason.
    const int fd = file.handle();
    [[maybe_unused]] off_t written = 0, flushed = 0;
    const PieceSink sink = [&](QByteArrayView piece) {
        if (!why.isEmpty()) return false;
        const char* data = piece.data();
        for (qsizetype left = piece.size(); left > 0;) {
            const ssize_t n =
                ::write(fd, data, size_t(std::min<qsizetype>(left, qsizetype(1) << 30)));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                why = qt_error_string(n < 0 ? errno : ENOSPC);
                return false;
            }
            data += n;
            left -= n;
            written += n;
        }
#if defined(__linux__)
        // The sync at the end waits for the disk: a large file starts going
        // out while the rest is still being made. Only a hint; the sync
        // still checks every byte.
        if (written - flushed >= kWritebackStep) {
            ::sync_file_range(fd, flushed, written - flushed, SYNC_FILE_RANGE_WRITE);
            flushed = written;
        }
#endif
        return true;
    };
    if (!produce(sink)) return fail();
    if (::fsync(fd) != 0) {
        why = qt_error_string(errno);
        return fail();
    }
#else
    const PieceSink sink = [&](QByteArrayView piece) {
        if (!why.isEmpty()) return false;
        if (file.write(piece.data(), piece.size()) == piece.size()) return true;
        why = file.errorString();
        return false;
    };
    if (!produce(sink)) return fail();
    if (!file.flush()) {
        why = file.errorString();
        return fail();
    }
#endif
    if (!file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace vorn::platform
