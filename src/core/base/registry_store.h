#pragma once
// The file-type keys as a small text file: one "key=value" line (CR LF) per
// key whose default value is set, keys sorted so that the file is the same
// for the same keys. It stands in for the system registry where there is none.

#include "core/base/limits.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <optional>

namespace vorn {

// kMaxRegistryStoreBytes: core/base/limits.h.

using RegistryKeys = QMap<QString, QString>;

// Reads a store file's bytes (UTF-8); nullopt for what is not a store (too
// large). A line without a key before "=" is left out.
std::optional<RegistryKeys> parseRegistryStore(const QByteArray& bytes);
QByteArray serialiseRegistryStore(const RegistryKeys& keys);

// A key or value that cannot be stored on one line of the file.
bool storableRegistryText(const QString& text);

} // namespace vorn
