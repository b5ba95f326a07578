// libFuzzer target for the settings file's bytes. Whatever parses writes
// back to bytes that parse to a record that writes the same bytes again,
// and any tail after those bytes' 33 lines is passed over.

#include "core/settings/settings_file.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString folder = QStringLiteral("/opt/vorn");
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto record = vorn::parseSettings(bytes, folder);
    if (!record) return 0;
    const QByteArray written = vorn::settingsBytes(*record, folder);
    const auto again = vorn::parseSettings(written, folder);
    if (!again) std::abort();
    if (vorn::settingsBytes(*again, folder) != written) std::abort();
    // Only the first 33 lines count: whatever follows them changes nothing.
    const auto tailed = vorn::parseSettings(written + bytes, folder);
    if (!tailed || vorn::settingsBytes(*tailed, folder) != written) std::abort();
    // The defaults always read back as themselves.
    static const QByteArray defaults = vorn::settingsBytes(vorn::defaultSettings(folder), folder);
    if (!vorn::parseSettings(defaults, folder)) std::abort();
    return 0;
}
