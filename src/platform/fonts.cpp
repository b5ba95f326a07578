#include "platform/fonts.h"

#include <QFontDatabase>
#include <QtDebug>
#include <thread>
#include <utility>

#if defined(Q_OS_LINUX)
#include <dlfcn.h>
#endif

namespace vorn::platform {

const QStringList& calculatorFamilies() {
    static const QStringList families = {QStringLiteral("VORN"),
                                         QStringLiteral("VORNBold"),
                                         QStringLiteral("VORNItalicRight"),
                                         QStringLiteral("VORNItalicLeft"),
                                         QStringLiteral("VORNUnderline"),
                                         QStringLiteral("VORNInverse"),
                                         QStringLiteral("VORNDouble"),
                                         QStringLiteral("VORNExponent"),
                                         QStringLiteral("VORNIndice")};
    return families;
}

QStringList addCalculatorFonts(const QString& folder) {
    QStringList added;
    if (QFontDatabase::hasFamily(calculatorFamilies().first())) return added;
    for (const QString& family : calculatorFamilies()) {
        const QString path = folder + QLatin1Char('/') + family + QStringLiteral(".ttf");
        const int id = QFontDatabase::addApplicationFont(path);
        if (id < 0) {
            qWarning().noquote() << "Cannot load the calculator font" << path;
            continue;
        }
        if (QFontDatabase::applicationFontFamilies(id).contains(family)) added << family;
    }
    return added;
}

namespace {
std::thread& configurationReader() {
    static std::thread reader;
    return reader;
}
} // namespace

void startReadingFontConfiguration() {
#if defined(Q_OS_LINUX)
    // Fontconfig comes with Qt's own libraries, so it is asked for by name
    // rather than linked. Reading the configuration twice at once is safe:
    // one result is kept.
    using Init = int (*)();
    if (auto init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit")))
        if (!configurationReader().joinable()) configurationReader() = std::thread(init);
#endif
}

void finishReadingFontConfiguration() {
    if (configurationReader().joinable()) configurationReader().join();
}

namespace {
QString& deferredFolder() {
    static QString folder;
    return folder;
}
} // namespace

void deferCalculatorFonts(const QString& folder) {
    deferredFolder() = folder;
}

void ensureCalculatorFonts() {
    if (deferredFolder().isEmpty()) return;
    const QString folder = std::exchange(deferredFolder(), QString());
    addCalculatorFonts(folder);
}

} // namespace vorn::platform
