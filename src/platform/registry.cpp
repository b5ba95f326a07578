#include "platform/registry.h"

#include "core/base/read_file.h"
#include "core/base/registry_store.h"
#include "core/base/save_file.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace vorn::platform {

namespace {

QString gFolder;

// The keys in the store; none when there is no store yet. nullopt (with
// the reason) for a store that is there but cannot be read, which a
// registration must not write over.
std::optional<RegistryKeys> readStore(QString* error = nullptr) {
    const QString path = registryFilePath();
    if (!QFileInfo::exists(path)) return RegistryKeys{};
    const FileBytes file = readFileBytes(path, kMaxRegistryStoreBytes);
    if (!file.ok) {
        if (error)
            *error = QStringLiteral("The file-type store \"%1\" could not be read: %2")
                         .arg(QDir::toNativeSeparators(path), file.error);
        return std::nullopt;
    }
    // Within the size limit the bytes are always a store.
    return parseRegistryStore(file.bytes).value_or(RegistryKeys{});
}

} // namespace

QString registryFilePath() {
    QString folder = gFolder;
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                 QStringLiteral("/vorn");
    return folder + QStringLiteral("/file-types.txt");
}

void setRegistryFolder(const QString& folder) {
    gFolder = folder;
}

bool registrySetDefault(const QString& key, const QString& value, QString* error) {
    if (key.isEmpty() || key.contains(QLatin1Char('=')) || !storableRegistryText(key) ||
        !storableRegistryText(value)) {
        if (error) *error = QStringLiteral("The key \"%1\" cannot be stored.").arg(key);
        return false;
    }
    std::optional<RegistryKeys> keys = readStore(error);
    if (!keys) return false;
    keys->insert(key, value);
    const QString path = registryFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    return saveFileBytes(path, serialiseRegistryStore(*keys), error);
}

std::optional<QString> registryDefault(const QString& key) {
    const RegistryKeys keys = readStore().value_or(RegistryKeys{});
    const auto it = keys.constFind(key);
    if (it == keys.cend()) return std::nullopt;
    return *it;
}

} // namespace vorn::platform
