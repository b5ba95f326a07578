#pragma once
// The few registry operations that file associations need. Keys live under
// the file-type root and only their default value is used. Here the keys are
// kept in a file of the user's configuration folder (a test points the
// folder elsewhere); the desktop side of an association is made separately.

#include <QString>
#include <optional>

namespace vorn::platform {

// Creates the key (or opens it) and replaces its default value. Returns
// false with the reason when the store cannot be written.
bool registrySetDefault(const QString& key, const QString& value, QString* error = nullptr);
// The key's default value; nullopt when the key does not exist.
std::optional<QString> registryDefault(const QString& key);

QString registryFilePath();
// Tests keep the store in a folder of their own; empty restores the default.
void setRegistryFolder(const QString& folder);

} // namespace vorn::platform
