// The menu bar's title that has the keyboard shows it, under every palette,
// in both editions: after Alt alone (its first title), as Right moves it on,
// and after Escape in a menu opened by its letter (that menu's title), each
// side of the title changed by 3:1 at least and standing 3:1 from the bar
// beside it; a title the keyboard left is as it was.
#include "desktop_support.h"
#include "focus_mark_check.h"
#include "palettes.h"

#include "graphic/EditGraphFrm.h"
#include "text/EditTextFrm.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>

#include <optional>
#include <string>
#include <tuple>

using namespace vorn::test::desktop;
using vorn::test::kAround;

namespace {

using Case = std::tuple<vorn::test::NamedPalette, int>;

class MenuTitleMarkTest : public DesktopTest, public testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        palette_.emplace(std::get<0>(GetParam()).palette());
        DesktopTest::SetUp();
    }
    void TearDown() override {
        DesktopTest::TearDown();
        palette_.reset();
    }

    // The title of `action` and kAround pixels around it, as its window
    // paints them now.
    static QImage aroundTitle(QMenuBar& bar, QAction* action) {
        QWidget& window = *bar.window();
        const QRect title = bar.actionGeometry(action);
        const QRect area(bar.mapTo(&window, title.topLeft() - QPoint(kAround, kAround)),
                         title.size() + QSize(2 * kAround, 2 * kAround));
        return window.grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    }

    // True once the bar has the keyboard on `action`'s title, its menu shut.
    static bool keyboardOnTitle(QMenuBar& bar, QAction* action) {
        return waitFor([&] {
            return bar.hasFocus() && bar.activeAction() == action && !action->menu()->isVisible();
        });
    }

private:
    std::optional<vorn::test::ScopedPalette> palette_;
};

TEST_P(MenuTitleMarkTest, TheTitleWithTheKeyboardShowsIt) {
    const int edition = std::get<1>(GetParam());
    QWidget* box = openDocument(edition, "\"abc\"");
    ASSERT_TRUE(box);
    QMenuBar& bar =
        edition == 1 ? *EditTextFrm::loaded()->menuBar() : *EditGraphFrm::loaded()->MenuBar;
    QMenu* editMenu =
        edition == 1 ? EditTextFrm::loaded()->MnuEditar : EditGraphFrm::loaded()->MnuEditar;
    QAction* file = bar.actions().value(0);
    QAction* edit = editMenu->menuAction();
    ASSERT_TRUE(file && bar.actions().value(1) == edit);

    pressKey(Qt::Key_Alt);
    ASSERT_TRUE(keyboardOnTitle(bar, file)) << "Alt alone: " << keyboardReport();
    const QImage fileOn = aroundTitle(bar, file);
    pressKey(Qt::Key_Right);
    ASSERT_TRUE(keyboardOnTitle(bar, edit)) << "Right: " << keyboardReport();
    const QImage editOn = aroundTitle(bar, edit);
    const QImage fileLeft = aroundTitle(bar, file);
    pressKey(Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return keyboardIn(box); })) << "Escape: " << keyboardReport();
    // Without the keyboard, as the palette shows them.
    const QImage fileOff = aroundTitle(bar, file);
    const QImage editOff = aroundTitle(bar, edit);
    vorn::test::expectPlainSides(vorn::test::readFocusMark(fileOn, fileOff),
                                 "the first title after Alt alone");
    vorn::test::expectPlainSides(vorn::test::readFocusMark(editOn, editOff),
                                 "the next title after Right");
    EXPECT_TRUE(fileLeft == fileOff) << "the title the keyboard left is still marked";

    pressKey(Qt::Key_E, Qt::AltModifier);
    ASSERT_TRUE(waitFor([&] { return editMenu->isVisible(); })) << "Alt+E: " << keyboardReport();
    pressKey(Qt::Key_Escape);
    ASSERT_TRUE(keyboardOnTitle(bar, edit)) << "Escape in the menu: " << keyboardReport();
    vorn::test::expectPlainSides(vorn::test::readFocusMark(aroundTitle(bar, edit), editOff),
                                 "the title after Escape in its menu");
    pressKey(Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return keyboardIn(box); })) << keyboardReport();
    EXPECT_TRUE(aroundTitle(bar, edit) == editOff) << "the mark stays without the keyboard";
}

INSTANTIATE_TEST_SUITE_P(PalettesAndEditions, MenuTitleMarkTest,
                         testing::Combine(testing::ValuesIn(vorn::test::allPalettes()),
                                          testing::Values(1, 2)),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::get<0>(info.param).name +
                                    (std::get<1>(info.param) == 1 ? "Textual" : "Graphical");
                         });

} // namespace
