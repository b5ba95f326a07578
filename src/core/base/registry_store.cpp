#include "core/base/registry_store.h"

namespace vorn {

bool storableRegistryText(const QString& text) {
    return !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n'));
}

std::optional<RegistryKeys> parseRegistryStore(const QByteArray& bytes) {
    if (bytes.size() > kMaxRegistryStoreBytes) return std::nullopt;
    RegistryKeys keys;
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r')) line.chop(1);
        if (line.isEmpty()) continue;
        // A key never holds "=", so the first one ends it; the value may.
        // A line that holds no key (edited by hand) is passed over: the
        // keys around it are still the user's.
        const qsizetype eq = line.indexOf('=');
        if (eq <= 0) continue;
        keys.insert(QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1)));
    }
    return keys;
}

QByteArray serialiseRegistryStore(const RegistryKeys& keys) {
    QByteArray out;
    for (auto it = keys.cbegin(); it != keys.cend(); ++it)
        out += it.key().toUtf8() + '=' + it.value().toUtf8() + "\r\n";
    return out;
}

} // namespace vorn
