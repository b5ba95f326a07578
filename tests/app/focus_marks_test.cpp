// Where the keyboard is, from the moment a window opens: the dialogs that
// open with the keyboard on a check box or a radio button show the mark
// there before any key, plainly under every desktop palette.
#include "app_fixture.h"

#include "common/settings.h"
#include "edition/FileAssFrm.h"
#include "focus_mark_check.h"
#include "graphic/EditGraphFrm.h"
#include "graphic/EditGraphPreviewFrm.h"
#include "images/EditTextConvImgFrm.h"
#include "palettes.h"
#include "platform/rich_text_box.h"
#include "platform/text_box.h"
#include "text/EditTextFrm.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <utility>

namespace {

class FocusMarksAtOpeningTest : public vorn::test::PerPalette<vorn::test::WindowsTest> {};

// Each opens its dialog and gives its first control and another one.
struct Opening {
    const char* name;
    std::function<std::pair<QWidget*, QWidget*>()> open;
};

const Opening kOpenings[] = {
    {"image conversion",
     [] {
         EditTextFrm::showWindow().Text1->setText("\"abc\"");
         MostrarEditTextConvImgFrm();
         EditTextConvImgFrm* w = EditTextConvImgFrm::loaded();
         return std::pair<QWidget*, QWidget*>(w->Option[0], w->Command1);
     }},
    {"file associations",
     [] {
         MostrarFileAssFrm();
         FileAssFrm* w = FileAssFrm::loaded();
         return std::pair<QWidget*, QWidget*>(w->Check1, w->Command3);
     }},
    {"graphical format",
     [] {
         EditGraphFrm::showWindow();
         gGraphPreviewMode = 0;
         gGraphPreviewSource = "{\\rtf1 a}";
         MostrarEditGraphPreviewFrm();
         EditGraphPreviewFrm* w = EditGraphPreviewFrm::loaded();
         return std::pair<QWidget*, QWidget*>(w->Option1, w->Command1);
     }},
};

TEST_P(FocusMarksAtOpeningTest, TheFirstControlIsMarkedBeforeAnyKey) {
    for (const Opening& o : kOpenings) {
        const auto [first, other] = o.open();
        ASSERT_TRUE(first && other) << o.name;
        vorn::test::expectPlainFocusMarkAtOpening(*first, *other, o.name);
        closeEveryWindow();
    }
}

INSTANTIATE_TEST_SUITE_P(Palettes, FocusMarksAtOpeningTest,
                         testing::ValuesIn(vorn::test::allPalettes()), vorn::test::PaletteName());

} // namespace
