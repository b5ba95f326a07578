#include "platform/toolbar_icons.h"

#include "platform/readable_colour.h"

#include <QFile>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>

#include <utility>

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

// The colour the pictures draw their letters and lines in on a light face.
const QColor kInk(0x28, 0x28, 0x28);

// A picture and its dark variant, the one drawn chosen by the application's
// palette at each drawing, so that a palette set after the toolbars were
// made is followed too.
class PaletteIconEngine : public QIconEngine {
public:
    PaletteIconEngine(QIcon light, QIcon dark) : light_(std::move(light)), dark_(std::move(dark)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        current().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return current().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return current().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return current().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return current().availableSizes(mode, state);
    }
    QIconEngine* clone() const override { return new PaletteIconEngine(light_, dark_); }
    QString key() const override { return QStringLiteral("vorn-palette"); }

private:
    const QIcon& current() const {
        return takesDarkIcons(QGuiApplication::palette()) ? dark_ : light_;
    }

    QIcon light_;
    QIcon dark_;
};

} // namespace

bool takesDarkIcons(const QPalette& palette) {
    for (QPalette::ColorRole face : {QPalette::Window, QPalette::Button})
        if (platform::contrastRatio(kInk, palette.color(QPalette::Active, face)) <
            platform::kMarkContrast)
            return true;
    return false;
}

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
    const QString shown = QFile::exists(QStringLiteral(":/icons/") + name + QStringLiteral(".svg"))
                              ? name
                              : QStringLiteral("new");
    return QIcon(new PaletteIconEngine(iconFile(shown), iconFile(QStringLiteral("dark/") + shown)));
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
