// The toolbar pictures follow the palette they are drawn in: under a dark
// one, their variant whose letters and lines are light.
#include "palettes.h"
#include "platform/readable_colour.h"
#include "platform/toolbar_icons.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

#include <map>

using namespace vorn::platform;
using vorn::test::allPalettes;
using vorn::test::ScopedPalette;

namespace {

// The toolbar pictures by file name (which is also a key that names them).
QStringList toolbarPictures() {
    (void)vorn::toolbarIcon(QStringLiteral("new")); // loads the resource
    QStringList names;
    for (const QString& file : QDir(QStringLiteral(":/icons")).entryList({"*.svg"}, QDir::Files)) {
        const QString name = file.chopped(4);
        if (!name.startsWith(QLatin1String("layout-")) && name != QLatin1String("program"))
            names << name;
    }
    return names;
}

// How many of a picture's pixels, drawn at 4 x 4 on `ground`, stand out
// from it 3:1: the marks a user sees of it.
int standingPixels(const QIcon& icon, const QColor& ground) {
    const QImage drawn =
        icon.pixmap(QSize(64, 64)).toImage().convertToFormat(QImage::Format_ARGB32);
    int standing = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb p = drawn.pixel(x, y);
            const double a = qAlpha(p) / 255.0;
            if (a < 0.5) continue;
            const QColor over(int(qRed(p) * a + ground.red() * (1 - a)),
                              int(qGreen(p) * a + ground.green() * (1 - a)),
                              int(qBlue(p) * a + ground.blue() * (1 - a)));
            if (contrastRatio(over, ground) >= kMarkContrast) ++standing;
        }
    return standing;
}

class ToolbarPicturesTest : public vorn::test::PerPalette<::testing::Test> {};

// Under every palette each picture shows at least most of the marks it
// shows under the style's own, on the window colour of a toolbar and on the
// button colour of a pressed button alike.
TEST_P(ToolbarPicturesTest, ShowTheirMarksOnTheButtonFace) {
    const QStringList names = toolbarPictures();
    ASSERT_GT(names.size(), 40);
    std::map<std::pair<QString, int>, int> atDefault;
    {
        const QPalette standard = vorn::test::defaultPalette().palette();
        ScopedPalette scope(standard);
        for (const QString& name : names)
            for (QPalette::ColorRole face : {QPalette::Window, QPalette::Button})
                atDefault[{name, int(face)}] =
                    standingPixels(vorn::toolbarIcon(name), standard.color(face));
    }
    const QPalette tried = GetParam().palette();
    EXPECT_EQ(vorn::takesDarkIcons(tried), GetParam().dark);
    for (const QString& name : names)
        for (QPalette::ColorRole face : {QPalette::Window, QPalette::Button}) {
            const int shown = standingPixels(vorn::toolbarIcon(name), tried.color(face));
            const int before = atDefault[{name, int(face)}];
            EXPECT_GE(shown, before * 6 / 10)
                << name.toStdString() << " on " << (face == QPalette::Window ? "window" : "button");
        }
}

INSTANTIATE_TEST_SUITE_P(Palettes, ToolbarPicturesTest, ::testing::ValuesIn(allPalettes()),
                         vorn::test::PaletteName());

} // namespace
