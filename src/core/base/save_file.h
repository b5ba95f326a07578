#pragma once
// Writes a whole file so that a failed write leaves the old file as it was.

#include <QByteArray>
#include <QString>

namespace vorn::platform {

// Writes `bytes` to `path` through a temporary file that replaces the old
// one only when every byte landed. Returns false (with the reason in
// `error`, when given) and leaves the old file whole otherwise.
//
// Flush before commit: QSaveFile::commit() (Qt 6.4) reports success when the
// final flush fails, e.g. on a full disk, and then puts the short file in place.
bool saveFileBytes(const QString& path, const QByteArray& bytes, QString* error = nullptr);

} // namespace vorn::platform
