// The normal preview and its heading navigator by keys alone: Tab reaches
// the toolbar, Return and Space press its buttons, Return in the navigator
// jumps, and Escape closes each window with the keyboard back where it was.
#include "desktop_support.h"

#include "platform/rich_text_box.h"
#include "preview/EditTextPreviewNormalFrm.h"
#include "preview/EditTextPreviewNormalMenuFrm.h"
#include "text/EditTextFrm.h"

#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QToolBar>

using namespace vorn::test::desktop;

namespace {

class PreviewKeysTest : public DesktopTest {
protected:
    void TearDown() override {
        if (auto* w = EditTextPreviewNormalFrm::loaded()) w->unload();
        DesktopTest::TearDown();
    }
};

TEST_F(PreviewKeysTest, TheNormalPreviewAndItsNavigatorWorkByKeysAndEscapeGivesTheKeysBack) {
    QWidget* box = nullptr;
    QPointer<EditTextPreviewNormalFrm> preview = openPreview<EditTextPreviewNormalFrm>(
        &EditTextFrm::MnuVerPrévisualizartudoComquebrasdelinha_Click, box);
    ASSERT_TRUE(preview);
    QWidget* menuButton = preview->Toolbar1->widgetForAction(preview->button("MenuPreview"));

    // Shift+Tab twice from the text: the last two buttons, Menu first. The
    // navigator stays loaded, hidden, once it has shown: only one that
    // shows with the keyboard counts, and a key that went astray (Escape
    // closing the preview, say) leaves no window to look into.
    auto navigatorByKeys = [&](Qt::Key press) -> EditTextPreviewNormalMenuFrm* {
        pressKey(Qt::Key_Tab, Qt::ShiftModifier);
        pressKey(Qt::Key_Tab, Qt::ShiftModifier);
        if (!waitFor([&] { return keyboardIn(menuButton); })) {
            ADD_FAILURE() << "Shift+Tab did not reach Menu: " << keyboardReport();
            return nullptr;
        }
        pressKey(press);
        const auto shown = [] {
            auto* m = EditTextPreviewNormalMenuFrm::loaded();
            return m && keyboardIn(m->List1);
        };
        if (waitFor(shown)) return EditTextPreviewNormalMenuFrm::loaded();
        ADD_FAILURE() << "no keyboard in the navigator: " << keyboardReport();
        return nullptr;
    };
    const auto keysInText = [&] { return preview && keyboardIn(preview->Text4); };
    QPointer<EditTextPreviewNormalMenuFrm> navigator = navigatorByKeys(Qt::Key_Return);
    ASSERT_TRUE(navigator);
    pressKey(Qt::Key_Home);
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return !navigator || navigator->isHidden(); }));
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->Text4->SelStart(), preview->Text4->Text().indexOf("*One") + 4);
    EXPECT_TRUE(waitFor(keysInText)) << keyboardReport();

    navigator = navigatorByKeys(Qt::Key_Space);
    ASSERT_TRUE(navigator);
    pressKey(Qt::Key_Escape);
    EXPECT_TRUE(waitFor([&] { return !navigator || !navigator->isVisible(); }));
    EXPECT_TRUE(waitFor(keysInText)) << keyboardReport();

    pressKey(Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return !preview || !preview->isVisible(); }));
    EXPECT_TRUE(waitFor([&] { return keyboardIn(box); })) << keyboardReport();
    typeLetters("z");
    EXPECT_TRUE(waitFor([&] { return textOf(box).contains('z'); })) << textOf(box).data();
}

} // namespace
