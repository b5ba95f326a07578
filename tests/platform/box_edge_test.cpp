// Check boxes, radio buttons and text fields show where they are under every
// desktop palette: the box's edge stands out from the window and from the
// box's fill, and the check mark from the fill. Read from the window's pixels
// with the keyboard elsewhere, so that no focus ring lies on them.
#include "palettes.h"
#include "platform/readable_colour.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

using vorn::platform::contrastRatio;
using vorn::test::ScopedPalette;

namespace {

struct Boxes {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QCheckBox* check = new QCheckBox(QStringLiteral("VNT"), window.get());
    QRadioButton* radio = new QRadioButton(QStringLiteral("Normal"), window.get());
    QLineEdit* field = new QLineEdit(window.get());
    QSpinBox* spin = new QSpinBox(window.get());
    QPushButton* button = new QPushButton(QStringLiteral("Close"), window.get());

    Boxes() {
        window->resize(200, 230);
        check->setGeometry(10, 10, 120, 17);
        radio->setGeometry(10, 40, 120, 17);
        field->setGeometry(10, 70, 80, 19);
        spin->setGeometry(10, 100, 80, 22);
        spin->setAlignment(Qt::AlignRight); // its digits away from the left edge read
        button->setGeometry(10, 180, 80, 25);
        window->show();
        QApplication::setActiveWindow(window.get());
        button->setFocus(Qt::TabFocusReason);
    }
    // Drawn by the desktop's style alone, without this program's over it.
    void plainStyle(QStyle* style) {
        for (QWidget* w : window->findChildren<QWidget*>())
            w->setStyle(style);
        window->setStyle(style);
    }
    QImage shown() const {
        QApplication::processEvents();
        return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
};

// Where the indicator of a check box or radio button lies, in its window.
QRect indicatorRect(const QAbstractButton& box, QStyle::SubElement element) {
    QStyleOptionButton option;
    option.initFrom(&box);
    const QRect r = box.style()->subElementRect(element, &option, &box);
    return r.translated(box.mapTo(box.window(), QPoint()));
}

// How plainly the edge of `box` (a rectangle in the window) shows, read
// across the middle of its left side and of its top, from two pixels outside
// to three inside: the pixel standing out most from both the window outside
// and the box's `fill`. Gives the lesser of its two contrasts, on the worse side.
double edgeContrast(const QImage& image, const QRect& box, const QColor& fill) {
    const QPoint middle = box.center();
    double worst = 1e9;
    for (const QPoint step : {QPoint(1, 0), QPoint(0, 1)}) {
        const QPoint outside =
            step.x() ? QPoint(box.left() - 2, middle.y()) : QPoint(middle.x(), box.top() - 2);
        const QColor window(image.pixel(outside));
        double best = 0;
        for (int i = 1; i < 5; ++i) {
            const QColor c(image.pixel(outside + step * i));
            best = std::max(best, std::min(contrastRatio(c, window), contrastRatio(c, fill)));
        }
        worst = std::min(worst, best);
    }
    return worst;
}

// The pixel inside the indicator standing out most from its fill (the
// middle of the same indicator unchecked).
double markContrast(const QImage& on, const QImage& off, const QRect& indicator) {
    const QColor fill(off.pixel(indicator.center()));
    double best = 0;
    const QRect inside = indicator.adjusted(3, 3, -3, -3);
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            best = std::max(best, contrastRatio(QColor(on.pixel(x, y)), fill));
    return best;
}

class BoxEdgeTest : public vorn::test::PerPalette<testing::Test> {};

// The style's own palette keeps the style's own look, though its edges stand
// about 1.7:1 to 2:1 from the window: every box is drawn as the style alone draws it.
TEST(BoxEdgeTest, TheStylesOwnPaletteKeepsTheStylesOwnEdges) {
    ScopedPalette palette(vorn::test::defaultPalette().palette());
    Boxes ours, plain;
    const auto* proxy = qobject_cast<const QProxyStyle*>(QApplication::style());
    const QStyle* desktop = proxy ? proxy->baseStyle() : QApplication::style();
    const std::unique_ptr<QStyle> style(QStyleFactory::create(desktop->name()));
    ASSERT_TRUE(style);
    plain.plainStyle(style.get());
    for (Boxes* b : {&ours, &plain}) {
        b->check->setChecked(true);
        b->radio->setChecked(true);
    }
    const QImage a = ours.shown(), b = plain.shown();
    for (QWidget* w : {static_cast<QWidget*>(ours.check), static_cast<QWidget*>(ours.radio),
                       static_cast<QWidget*>(ours.field), static_cast<QWidget*>(ours.spin)}) {
        const QRect r(w->mapTo(ours.window.get(), QPoint()), w->size());
        EXPECT_EQ(a.copy(r), b.copy(r)) << w->metaObject()->className();
    }
}

TEST_P(BoxEdgeTest, EveryBoxStandsOutFromTheWindowAndItsMarkFromTheBox) {
    Boxes b;
    const QRect checkBox = indicatorRect(*b.check, QStyle::SE_CheckBoxIndicator);
    const QRect radioBox = indicatorRect(*b.radio, QStyle::SE_RadioButtonIndicator);
    auto fieldRect = [&](QWidget* w) {
        return QRect(w->mapTo(b.window.get(), QPoint()), w->size());
    };
    const QImage off = b.shown();
    b.check->setChecked(true);
    b.radio->setChecked(true);
    const QImage on = b.shown();

    struct Case {
        const char* what;
        const QImage& image;
        QRect box;
    };
    for (const Case& c :
         {Case{"unchecked check box", off, checkBox}, Case{"checked check box", on, checkBox},
          Case{"unchecked radio button", off, radioBox}, Case{"line edit", off, fieldRect(b.field)},
          Case{"spin box", off, fieldRect(b.spin)}})
        EXPECT_GE(edgeContrast(c.image, c.box, QColor(off.pixel(c.box.center()))), 3.0) << c.what;
    EXPECT_GE(markContrast(on, off, checkBox), 3.0) << "check mark";
    EXPECT_GE(markContrast(on, off, radioBox), 3.0) << "radio button's dot";
}

// The style's own palette keeps the style's own look, tested above.
INSTANTIATE_TEST_SUITE_P(Palettes, BoxEdgeTest,
                         testing::Values(vorn::test::darkerPalette(),
                                         vorn::test::midGreyDarkPalette(),
                                         vorn::test::highContrastDarkPalette(),
                                         vorn::test::highContrastLightPalette()),
                         vorn::test::PaletteName());

} // namespace
