/*
 * Loads the calculator faces into the application's font database from one folder, each from the
 * file named after its family, and reports which families became available; the list of names is
 * built once and shared by every caller.
 */
#include "platform/fonts.h"

#include <QFontDatabase>
#include <QtDebug>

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
    // Only the base face is tested: when the system already has it, none of the nine is loaded and
    // the empty list comes back.
    if (QFontDatabase::hasFamily(calculatorFamilies().first())) return added;
    for (const QString& family : calculatorFamilies()) {
        const QString path = folder + QLatin1Char('/') + family + QStringLiteral(".ttf");
        // A negative id means the file was missing or unreadable; that face is skipped and the
        // loop goes on.
        const int id = QFontDatabase::addApplicationFont(path);
        if (id < 0) {
            qWarning().noquote() << "Cannot load the calculator font" << path;
            continue;
        }
        // A file that loads but names another family stays registered and is not counted as added.
        if (QFontDatabase::applicationFontFamilies(id).contains(family)) added << family;
    }
    return added;
}

} // namespace vorn::platform
