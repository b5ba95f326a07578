// The quick bar's four forms, switched by the layout buttons, applied by a
// document window's load, recorded by its exit and kept across runs.
#include "charset_fixture.h"

#include "charset/quick_bar.h"
#include "common/quick_bar_codes.h"
#include "core/text/calculator_characters.h"
#include "focus_mark_check.h"
#include "platform/twips.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <optional>
#include <string>
#include <vector>

using namespace vorn::platform;

namespace {

class QuickBarTest : public vorn::test::CharsetTest {
protected:
    static int screenWidthTwips() {
        return pixelsToTwips(QGuiApplication::primaryScreen()->geometry().width());
    }
    // Which form shows: 0 none, 1 floating vertical, 2 floating horizontal,
    // 3 top strip, 4 right strip; -1 for anything mixed.
    static int showing() {
        const bool f = floating();
        const int shown = int(f) + int(topStrip()) + int(rightStrip());
        if (shown == 0) return 0;
        if (shown > 1) return -1;
        if (topStrip()) return 3;
        if (rightStrip()) return 4;
        CaracterToolbarFrm& b = CaracterToolbarFrm::instance();
        if (b.Picture1->isHidden() && !b.Picture2->isHidden()) return 1;
        if (!b.Picture1->isHidden() && b.Picture2->isHidden()) return 2;
        return -1;
    }
};

TEST_F(QuickBarTest, FreshSettingsDockTheBarAtTheTopAndLoadTheFloatingWindowHidden) {
    EXPECT_EQ(gCharTool, 3);
    EditGraphFrm::showWindow();
    EXPECT_EQ(showing(), 3);
    ASSERT_TRUE(CaracterToolbarFrm::isLoaded());
    closeDocument();
    EXPECT_EQ(showing(), 0);
    EXPECT_EQ(gCharTool, 3);
}

TEST_F(QuickBarTest, LayoutButtonsMoveTheBarBetweenItsForms) {
    // Each row: the state before, the window whose button is clicked (true
    // for the floating window), the index, the state after.
    struct Case {
        int from;
        bool floatingWindow;
        int index;
        int to;
    };
    const Case cases[] = {
        {2, true, 72, 1},  {1, true, 77, 2},  {2, true, 74, 3},  {1, true, 75, 3},
        {2, true, 73, 4},  {1, true, 76, 4},  {3, false, 72, 1}, {3, false, 73, 2},
        {3, false, 74, 4}, {4, false, 75, 3}, {4, false, 76, 2}, {4, false, 77, 1},
    };
    EditTextFrm::showWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " via " << c.index);
        gCharTool = c.from;
        EditTextFrm::instance().VerBarradecaracteres();
        ASSERT_EQ(showing(), c.from);
        QPushButton* button = c.floatingWindow ? CaracterToolbarFrm::instance().Command1[c.index]
                                               : frame().Command1[c.index];
        // A screen reader names the form the button leads to.
        static const char* const kNames[] = {"", "Floating, vertical", "Floating, horizontal",
                                             "Docked at the top", "Docked at the right"};
        EXPECT_EQ(button->accessibleName().toStdString(), kNames[c.to]);
        button->click();
        EXPECT_EQ(gCharTool, c.to);
        EXPECT_EQ(showing(), c.to);
    }
    // The floating layouts' sizes.
    CaracterToolbarFrm& b = CaracterToolbarFrm::instance();
    b.Command1[72]->click();
    EXPECT_EQ(b.Width(), twipsToPixels(1565) * 15);
    EXPECT_EQ(b.Height(), twipsToPixels(7300) * 15);
    b.Command1[77]->click();
    EXPECT_EQ(b.Width(), twipsToPixels(7100) * 15);
    EXPECT_EQ(b.Height(), twipsToPixels(1800) * 15);
}

TEST_F(QuickBarTest, ClosingTheStripHidesTheBarAndViewQuickBarDocksItAtTheTopAgain) {
    EditGraphFrm& w = EditGraphFrm::showWindow();
    frame().Command2->click();
    EXPECT_EQ(gCharTool, 0);
    EXPECT_EQ(showing(), 0);
    w.MnuVerBarradecaracteres->trigger();
    EXPECT_EQ(gCharTool, 3);
    EXPECT_EQ(showing(), 3);
    // The right strip's "x" too; the toolbar key brings it back at the top.
    frame().Command1[74]->click();
    frame().Command3->click();
    EXPECT_EQ(showing(), 0);
    frame().toolbarButton(4, "Barra de caracteres")->trigger();
    EXPECT_EQ(showing(), 3);
    // A closed bar stays closed for the next document.
    frame().Command2->click();
    closeDocument();
    EditTextFrm& t = EditTextFrm::showWindow();
    EXPECT_EQ(showing(), 0);
    t.MnuVerBarradecaracteres->trigger();
    EXPECT_EQ(showing(), 3);
    frame().Command2->click();
    frame().toolbarButton(2, "Barra de caracteres")->trigger();
    EXPECT_EQ(showing(), 3);
}

TEST_F(QuickBarTest, TheFormGoesFromOneDocumentToTheNextAndThroughTheSettingsFile) {
    gChrToolX = 2010;
    gChrToolY = 3000;
    EditTextFrm::showWindow();
    frame().Command1[73]->click(); // floating, horizontal
    closeDocument();
    EXPECT_EQ(gCharTool, 2);
    EXPECT_EQ(showing(), 0);

    // The next run reads what this one wrote.
    ASSERT_TRUE(SaveSettings());
    ResetDefaultSettings();
    LoadSettings();
    EXPECT_EQ(gCharTool, 2);
    if (auto* b = CaracterToolbarFrm::loaded()) b->unloadNow();

    // A window first shown by a document's load sits at the stored place.
    EditGraphFrm::showWindow();
    EXPECT_EQ(showing(), 2);
    CaracterToolbarFrm& b = CaracterToolbarFrm::instance();
    EXPECT_EQ(b.Left(), 2010);
    EXPECT_EQ(b.Top(), 3000);
    b.Command1[73]->click(); // dock at the right
    closeDocument();
    EXPECT_EQ(gCharTool, 4);
    EditTextFrm::showWindow();
    EXPECT_EQ(showing(), 4);
}

TEST_F(QuickBarTest, TheCloseBoxStoresThePositionAndViewQuickBarReturnsAtTheRightEdge) {
    gCharTool = 1;
    EditTextFrm& w = EditTextFrm::showWindow();
    CaracterToolbarFrm* b = &CaracterToolbarFrm::instance();
    b->setLeft(1500);
    b->setTop(2400);
    ASSERT_TRUE(b->close());
    EXPECT_FALSE(CaracterToolbarFrm::isLoaded());
    EXPECT_EQ(gChrToolX, 1500);
    EXPECT_EQ(gChrToolY, 2400);
    EXPECT_EQ(gCharTool, 1);

    // Reloaded with both panels showing, the vertical one decides the place.
    w.VerBarradecaracteres();
    b = &CaracterToolbarFrm::instance();
    EXPECT_EQ(showing(), 1);
    EXPECT_EQ(b->Left(), (screenWidthTwips() - twipsToPixels(1575) * 15) / 15 * 15);
    EXPECT_EQ(b->Top(), twipsToPixels(1000) * 15);

    // Dragged, then docked: the stored place is the close box's, not the drag's.
    b->setLeft(4500);
    b->Command1[76]->click();
    closeDocument();
    EXPECT_EQ(gCharTool, 4);
    EXPECT_EQ(gChrToolX, 1500);
}

TEST_F(QuickBarTest, ViewQuickBarBringsEitherClosedFloatingBarBackWhollyAtTheRightEdge) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The layout and the width of the panel it shows.
    for (const auto& [form, panel] : {std::pair{1, 1575}, std::pair{2, 7095}}) {
        SCOPED_TRACE(form);
        gCharTool = form;
        EditTextFrm& w = EditTextFrm::showWindow();
        ASSERT_TRUE(CaracterToolbarFrm::instance().close());
        w.VerBarradecaracteres();
        EXPECT_EQ(showing(), form);
        CaracterToolbarFrm& b = CaracterToolbarFrm::instance();
        EXPECT_EQ(b.Left(), (screenWidthTwips() - twipsToPixels(panel) * 15) / 15 * 15);
        EXPECT_EQ(b.Top(), twipsToPixels(1000) * 15);
        const QRect shown(twipsToPixels(b.Left()), twipsToPixels(b.Top()), twipsToPixels(b.Width()),
                          twipsToPixels(b.Height()));
        EXPECT_TRUE(area.contains(shown));
        EXPECT_GE(shown.right(), area.right() - 2);
        closeDocument();
    }
}

TEST_F(QuickBarTest, ClosingTheFloatingWindowLeavesNoBarForTheNextDocument) {
    gCharTool = 2;
    EditTextFrm::showWindow();
    CaracterToolbarFrm::instance().close();
    closeDocument();
    EXPECT_EQ(gCharTool, 0);
    EditTextFrm::showWindow();
    EXPECT_EQ(showing(), 0);
}

TEST_F(QuickBarTest, AStateEditedByHandShowsNoBarUntilViewQuickBar) {
    gCharTool = 9;
    EditTextFrm& w = EditTextFrm::showWindow();
    EXPECT_EQ(showing(), 0);
    w.VerBarradecaracteres();
    EXPECT_EQ(showing(), 0);
    closeDocument();
    EXPECT_EQ(gCharTool, 0);
}

TEST_F(QuickBarTest, ButtonsCarryTheListInBothLayouts) {
    CaracterToolbarFrm& b = CaracterToolbarFrm::instance();
    for (auto* buttons : {&b.Command1, frame().Command1.get()}) {
        for (int p = 0; p < 72; ++p) {
            EXPECT_EQ((*buttons)[p]->text(), (*buttons)[78 + p]->text());
            EXPECT_EQ((*buttons)[p]->toolTip(), (*buttons)[78 + p]->toolTip());
        }
        EXPECT_EQ((*buttons)[0]->text(), QString(QChar(0xF08C)));
        EXPECT_EQ((*buttons)[0]->toolTip(), "Alt+0140");
        EXPECT_EQ((*buttons)[65]->toolTip(), "Alt+0123");
        EXPECT_EQ((*buttons)[66]->toolTip(), "Alt+91");
        EXPECT_EQ((*buttons)[71]->toolTip(), "Alt+0187");
        for (int layout : {72, 73, 74, 75, 76, 77}) {
            EXPECT_TRUE((*buttons)[layout]->text().isEmpty());
            EXPECT_TRUE((*buttons)[layout]->toolTip().isEmpty());
        }
    }
    // Position 17 ends the first row across and the first column down.
    EXPECT_EQ(b.Command1[17]->geometry().topLeft(), QPoint(twipsToPixels(17 * 360), 0));
    EXPECT_EQ(b.Command1[18]->geometry().topLeft(), QPoint(0, twipsToPixels(360)));
}

TEST_F(QuickBarTest, BothVerticalFormsPlaceEveryCharacterAlike) {
    CaracterToolbarFrm& b = CaracterToolbarFrm::instance();
    // Down four columns of 18, in the floating window and in the right strip.
    const struct {
        int position, column, row;
    } corners[] = {{0, 0, 0}, {17, 0, 17}, {18, 1, 0}, {53, 2, 17}, {54, 3, 0}, {71, 3, 17}};
    for (const auto& c : corners) {
        SCOPED_TRACE(c.position);
        const QPoint at(twipsToPixels(c.column * 360), twipsToPixels(c.row * 360));
        EXPECT_EQ(b.Command1[78 + c.position]->geometry().topLeft(), at);
        EXPECT_EQ(frame().Command1[78 + c.position]->geometry().topLeft(), at);
    }
    for (int p = 0; p < 72; ++p)
        EXPECT_EQ(frame().Command1[78 + p]->geometry(), b.Command1[78 + p]->geometry()) << p;
}

// Every key of the floating window and of the strips: the keyboard reaches
// it, a click does not take the focus from the document, and a screen reader
// says the character the face draws rather than a private-use one.
TEST_F(QuickBarTest, KeysTakeTheFocusFromTheKeyboardOnlyAndAreNamedAfterTheirCharacters) {
    CaracterToolbarFrm& b = CaracterToolbarFrm::instance();
    std::vector<QPushButton*> keys(b.Command1.begin(), b.Command1.end());
    keys.insert(keys.end(), frame().Command1->begin(), frame().Command1->end());
    keys.push_back(frame().Command2);
    keys.push_back(frame().Command3);
    for (QPushButton* key : keys)
        EXPECT_EQ(key->focusPolicy(), Qt::TabFocus) << key->accessibleName().toStdString();
    for (auto* buttons : {&b.Command1, frame().Command1.get()}) {
        for (int p = 0; p < 72; ++p) {
            const QString name = vorn::characterName(vorn::kQuickBarCodes[p]);
            for (QPushButton* key : {(*buttons)[p], (*buttons)[78 + p]})
                EXPECT_EQ(QAccessible::queryAccessibleInterface(key)->text(QAccessible::Name), name)
                    << p;
        }
        EXPECT_EQ((*buttons)[0]->accessibleName().toStdString(), "\u03B1 alpha");
        EXPECT_EQ((*buttons)[24]->accessibleName().toStdString(), "\u2221 angle");
        EXPECT_EQ((*buttons)[53]->accessibleName().toStdString(), "x bar");
    }
    EXPECT_EQ(frame().Command2->accessibleName(), "Close");
}

} // namespace

namespace {

// In every form of the bar the key with the keyboard shows it plainly: a
// character key, whose neighbours overlap its edges, a layout key and a
// strip's close key. The floating window also at 14 points (the docked
// strips are built once).
TEST_F(QuickBarTest, TheKeyWithTheKeyboardShowsItPlainly) {
    EditTextFrm::showWindow();
    for (double points : {0.0, 14.0}) {
        std::optional<vorn::test::AppFont> font;
        if (points > 0) font.emplace(QApplication::font().family(), points);
        if (auto* b = CaracterToolbarFrm::loaded()) b->unloadNow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (int form : {1, 2, 3, 4}) {
            if (points > 0 && form > 2) continue;
            gCharTool = form;
            EditTextFrm::instance().VerBarradecaracteres();
            ASSERT_EQ(showing(), form);
            const std::array<QPushButton*, 150>& keys =
                form <= 2 ? CaracterToolbarFrm::instance().Command1 : *frame().Command1;
            const bool vertical = form == 1 || form == 4;
            // The second key of the second row (column in a vertical form).
            QPushButton* key = keys[vertical ? 78 + 19 : form == 3 ? 25 : 19];
            QPushButton* layout = keys[vertical ? 76 : 73];
            const std::string what =
                " of form " + std::to_string(form) + " at " + std::to_string(points);
            vorn::test::expectPlainFocusMark(*key, *layout, "character key" + what);
            vorn::test::expectPlainFocusMark(*layout, *key, "layout key" + what);
            if (form > 2)
                vorn::test::expectPlainFocusMark(form == 3 ? *frame().Command2 : *frame().Command3,
                                                 *key, "close key" + what);
        }
    }
}

} // namespace
