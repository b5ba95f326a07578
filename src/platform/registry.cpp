#include "platform/registry.h"

#include "core/base/registry_store.h"
#include "core/base/save_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace vorn::platform {

namespace {

QString gFolder;

RegistryKeys readStore() {
    QFile f(registryFilePath());
    const QFileInfo info(f);
    // A store that is not a regular file of ours reads as empty.
    if (!info.isFile() || info.size() > kMaxRegistryStoreBytes) return {};
    if (!f.open(QIODevice::ReadOnly)) return {};
    return parseRegistryStore(f.read(kMaxRegistryStoreBytes + 1)).value_or(RegistryKeys{});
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
    RegistryKeys keys = readStore();
    keys.insert(key, value);
    const QString path = registryFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    return saveFileBytes(path, serialiseRegistryStore(keys), error);
}

std::optional<QString> registryDefault(const QString& key) {
    const RegistryKeys keys = readStore();
    const auto it = keys.constFind(key);
    if (it == keys.cend()) return std::nullopt;
    return *it;
}

} // namespace vorn::platform
