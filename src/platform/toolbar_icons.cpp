#include "platform/toolbar_icons.h"

#include <QFile>

// The pictures live in a resource of this static library: its initialiser
// must be named, or the linker leaves it out.
static void initIconResource() {
    Q_INIT_RESOURCE(icons);
}

namespace vorn {

namespace {

QIcon iconFile(const QString& name) {
    static const bool ready = (initIconResource(), true);
    (void)ready;
    return QIcon(QStringLiteral(":/icons/") + name + QStringLiteral(".svg"));
}

} // namespace

QString toolbarIconName(const QString& key) {
    QString name;
    for (QChar c : key.normalized(QString::NormalizationForm_D)) {
        if (c == ' ')
            name += '-';
        else if (c.unicode() < 128)
            name += c.toLower();
    }
    return name;
}

QIcon toolbarIcon(const QString& key) {
    const QString name = toolbarIconName(key);
    if (!QFile::exists(QStringLiteral(":/icons/") + name + QStringLiteral(".svg")))
        return iconFile(QStringLiteral("new"));
    return iconFile(name);
}

QIcon quickBarLayoutIcon(QuickBarLayout layout) {
    switch (layout) {
    case QuickBarLayout::FloatVertical:
        return iconFile(QStringLiteral("layout-float-vertical"));
    case QuickBarLayout::FloatHorizontal:
        return iconFile(QStringLiteral("layout-float-horizontal"));
    case QuickBarLayout::DockRight:
        return iconFile(QStringLiteral("layout-dock-right"));
    case QuickBarLayout::DockTop:
        return iconFile(QStringLiteral("layout-dock-top"));
    }
    return {};
}

QIcon programIcon() {
    return iconFile(QStringLiteral("program"));
}

} // namespace vorn
