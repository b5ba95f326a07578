// The normal preview and its heading navigator by keys alone: Tab reaches
// the toolbar, Return and Space press its buttons, Return in the navigator
// jumps, and Escape closes each window with the keyboard back where it was;
// and the keys keep working when Qt loses track of the keyboard.
#include "desktop_support.h"

#include "platform/rich_text_box.h"
#include "preview/EditTextPreviewNormalFrm.h"
#include "preview/EditTextPreviewNormalMenuFrm.h"
#include "text/EditTextFrm.h"

#include <QApplication>
#include <QGuiApplication>
#include <QListWidget>
#include <QPointer>
#include <QToolBar>

#include <xcb/xcb.h>

using namespace vorn::test::desktop;

namespace {

// Tells Qt, as the X server does, that the keyboard left `window`, while the
// X server keeps it there.
void announceKeyboardLeft(const QWidget& window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    ASSERT_TRUE(c);
    xcb_focus_out_event_t event{};
    event.response_type = XCB_FOCUS_OUT;
    event.detail = XCB_NOTIFY_DETAIL_NONLINEAR;
    event.mode = XCB_NOTIFY_MODE_NORMAL;
    event.event = xcb_window_t(window.winId());
    xcb_send_event(c, 0, event.event, XCB_EVENT_MASK_FOCUS_CHANGE,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(c);
}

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

// A window manager that runs late moves the keyboard after Qt's time limit
// for it: Qt then takes the window that lost it for inactive, and hears of
// no other when the keyboard stays or comes back before it looked. The
// preview keeps the X server's keyboard all along and looks active: its
// keys still work.
TEST_F(PreviewKeysTest, KeysStillWorkWhenQtLosesTrackOfTheKeyboard) {
    QWidget* box = nullptr;
    QPointer<EditTextPreviewNormalFrm> preview = openPreview<EditTextPreviewNormalFrm>(
        &EditTextFrm::MnuVerPrévisualizartudoComquebrasdelinha_Click, box);
    ASSERT_TRUE(preview);
    ASSERT_TRUE(windowManagerCaughtUp());
    announceKeyboardLeft(*preview);
    ASSERT_TRUE(waitFor([] { return !QGuiApplication::focusWindow(); }));
    ASSERT_EQ(xFocusWindow(), preview.data()) << keyboardReport();

    const QWidget* first = preview->Toolbar1->widgetForAction(preview->Toolbar1->actions().first());
    pressKey(Qt::Key_Tab);
    EXPECT_TRUE(waitFor([&] { return keyboardIn(first); })) << keyboardReport();
    pressKey(Qt::Key_Escape);
    EXPECT_TRUE(waitFor([&] { return !preview || !preview->isVisible(); }));
    EXPECT_TRUE(waitFor([&] { return keyboardIn(box); })) << keyboardReport();
}

} // namespace
