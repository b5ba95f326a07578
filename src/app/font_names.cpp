/*
 * Removes a trailing bracketed foundry from each family, drops names left empty, sorts them
 * without regard to case and removes repeats.
 */
#include "app/font_names.h"

#include <QRegularExpression>
#include <algorithm>

namespace vorn {

QStringList plainFontFamilies(const QStringList& families) {
    static const QRegularExpression foundry(QStringLiteral("\\s*\\[[^\\[\\]]*\\]$"));
    QStringList out;
    for (QString f : families) {
        f.remove(foundry);
        if (!f.isEmpty()) out << f;
    }
    std::stable_sort(out.begin(), out.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    // Repeats are removed only on exact case, so "Sans" and "sans" both stay, next to each other.
    out.removeDuplicates();
    return out;
}

} // namespace vorn
