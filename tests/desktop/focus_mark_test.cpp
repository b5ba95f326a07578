// Where the keyboard is, as the X server shows it: keys through the X server
// move the keyboard onto the orientation pictures of Page Setup, the normal
// preview's toolbar and the quick bar's keys, and the screen shows the
// keyboard's mark on the control that has it and on no other.
#include "desktop_support.h"
#include "focus_mark_check.h"

#include "app/MDIFrm.h"
#include "common/settings_record.h"
#include "edition/FileAssFrm.h"
#include "platform/focus_mark.h"
#include "platform/readable_colour.h"
#include "platform/rich_text_box.h"
#include "preview/EditPageSetupFrm.h"
#include "preview/EditTextPreviewNormalFrm.h"
#include "text/EditTextFrm.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

using namespace vorn::test::desktop;

namespace {

// How far around a control its mark is looked for (a toolbar button's
// reaches out of it): as far as the offscreen measure reads.
using vorn::test::kAround;

// The control's pixels and kAround around them, as the X server has them
// on the screen.
QImage onScreen(const QWidget& control) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    const QWidget* window = control.window();
    if (!c || !window->testAttribute(Qt::WA_WState_Created)) return {};
    const qreal ratio = window->devicePixelRatio();
    const QRect r(control.mapTo(window, QPoint(-kAround, -kAround)) * ratio,
                  (control.size() + QSize(2 * kAround, 2 * kAround)) * ratio);
    std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> reply(
        xcb_get_image_reply(c,
                            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP,
                                          xcb_window_t(window->internalWinId()), int16_t(r.x()),
                                          int16_t(r.y()), uint16_t(r.width()), uint16_t(r.height()),
                                          ~0u),
                            nullptr),
        &std::free);
    // 32 bits a pixel at the depth of 24 that scripts/desktop's screen has.
    if (!reply || reply->depth != 24 ||
        xcb_get_image_data_length(reply.get()) != r.width() * r.height() * 4)
        return {};
    return QImage(xcb_get_image_data(reply.get()), r.width(), r.height(), r.width() * 4,
                  QImage::Format_RGB32)
        .copy();
}

// True when the screen shows the mark on every side of `control`: across
// each side's middle, from kAround outside inwards, two pixels of the mark's
// colour (`colour`, else the one for the control's palette).
bool markShown(const QWidget& control, const QColor& colour = {}) {
    const QImage image = onScreen(control);
    if (image.isNull()) return false;
    const QRgb mark =
        (colour.isValid() ? colour : vorn::platform::focusMarkColour(control.palette())).rgb() |
        0xff000000u;
    for (const vorn::test::SideScan& side : vorn::test::sideScans(image.size())) {
        int run = 0;
        for (int i = 0; i < kAround + 12 && run < 2; ++i) {
            const QPoint p = side.start + side.step * i;
            run = image.valid(p) && (image.pixel(p) | 0xff000000u) == mark ? run + 1 : 0;
        }
        if (run < 2) return false;
    }
    return true;
}

// The keyboard is in `control` and the screen marks it there and on none
// of `others`.
bool markedAlone(const QWidget* control, const QList<const QWidget*>& others,
                 const QColor& colour = {}) {
    if (!keyboardIn(control) || !markShown(*control, colour)) return false;
    for (const QWidget* other : others)
        if (other != control && markShown(*other, colour)) return false;
    return true;
}

class FocusMarkTest : public DesktopTest {
protected:
    void TearDown() override {
        if (auto* w = EditPageSetupFrm::loaded()) w->unload();
        if (auto* w = EditTextPreviewNormalFrm::loaded()) w->unload();
        DesktopTest::TearDown();
    }
};

TEST_F(FocusMarkTest, TabOntoEachOrientationPictureMarksItAlone) {
    ASSERT_TRUE(openDocument(1));
    MostrarEditPageSetupFrm();
    QPointer<EditPageSetupFrm> w = EditPageSetupFrm::loaded();
    ASSERT_TRUE(w);
    ASSERT_TRUE(waitFor([&] { return keyboardIn(w->Text1); })) << keyboardReport();
    // Shaded against the white picture and the black frame of the choice.
    const QColor mark =
        vorn::platform::focusMarkColour(w->Picture1->palette(), {Qt::white, Qt::black});
    // The four margins, then the pictures.
    for (int i = 0; i < 4; ++i)
        pressKey(Qt::Key_Tab);
    EXPECT_TRUE(waitFor([&] { return markedAlone(w->Picture1, {w->Picture2}, mark); }))
        << keyboardReport();
    pressKey(Qt::Key_Tab);
    EXPECT_TRUE(waitFor([&] { return markedAlone(w->Picture2, {w->Picture1}, mark); }))
        << keyboardReport();
    // Space chooses it; the mark stays with the keyboard.
    pressKey(Qt::Key_Space);
    EXPECT_TRUE(waitFor([&] { return gPgStpOrn == 2 && !w->Line5->isHidden(); }));
    pressKey(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(waitFor([&] { return markedAlone(w->Picture1, {w->Picture2}, mark); }))
        << keyboardReport();
    pressKey(Qt::Key_Escape);
    EXPECT_TRUE(waitFor([&] { return !w || !w->isVisible(); }));
}

// True when each side of `control`'s picture (kAround around it) has, at the
// control's edge, two pixels that stand 3:1 from the window just outside.
bool edgesMarked(const QImage& image) {
    if (image.isNull()) return false;
    for (const vorn::test::SideScan& side : vorn::test::sideScans(image.size())) {
        const QColor outside(image.pixel(side.start + side.step * (kAround - 1)));
        for (int i : {kAround, kAround + 1})
            if (vorn::platform::contrastRatio(QColor(image.pixel(side.start + side.step * i)),
                                              outside) < vorn::platform::kMarkContrast)
                return false;
    }
    return true;
}

// Opened by keys from a document (Alt+T, I), File Associations shows the
// mark on its first check box at once, before any Tab, and Tab takes it on.
TEST_F(FocusMarkTest, ADialogOpenedByKeysMarksItsFirstControlAtOnce) {
    ASSERT_TRUE(openDocument(1));
    pressKey(Qt::Key_T, Qt::AltModifier);
    pressKey(Qt::Key_I);
    QPointer<FileAssFrm> w;
    ASSERT_TRUE(waitFor([&] {
        w = FileAssFrm::loaded();
        return w && keyboardIn(w->Check1);
    })) << keyboardReport();
    QImage on, off;
    EXPECT_TRUE(waitFor([&] { return edgesMarked(on = onScreen(*w->Check1)); }));
    pressKey(Qt::Key_Tab);
    EXPECT_TRUE(waitFor([&] {
        return !keyboardIn(w->Check1) && !edgesMarked(off = onScreen(*w->Check1));
    })) << keyboardReport();
    vorn::test::expectPlainSides(vorn::test::readFocusMark(on, off), "the first check box");
    pressKey(Qt::Key_Escape);
    EXPECT_TRUE(waitFor([&] { return !w || !w->isVisible(); }));
    if (w) w->unload();
}

// True when `image` shows a ring of the colour `mark` round one cell of a
// grid: the pixels of that colour bound a box well inside the picture, with
// two of them across the middle of each of its sides.
bool cellRinged(const QImage& image, const QColor& mark) {
    const QRgb colour = mark.rgb() | 0xff000000u;
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) | 0xff000000u) == colour) box |= QRect(x, y, 1, 1);
    if (box.width() < 8 || box.height() < 8 || box.width() > image.width() / 2 ||
        box.height() > image.height() / 2)
        return false;
    const QImage cell = image.copy(box);
    for (const vorn::test::SideScan& side : vorn::test::sideScans(cell.size()))
        for (int i : {0, 1})
            if ((cell.pixel(side.start + side.step * i) | 0xff000000u) != colour) return false;
    return true;
}

// Opened by keys from a document (Alt+O, B), Qt's colour dialog has the
// keyboard on its grid of basic colours, and the screen rings the current
// colour there at once, before any key.
TEST_F(FocusMarkTest, TheColourDialogOpenedByKeysRingsTheCurrentColourAtOnce) {
    ASSERT_TRUE(openDocument(1));
    ui_.reset();
    bool ringed = false;
    bool answered = false;
    std::string where;
    QElapsedTimer shown;
    QTimer probe;
    probe.setInterval(20);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        if (!shown.isValid()) shown.start();
        const QWidget* grid = QApplication::focusWidget();
        if (grid && grid->window() == dialog && grid->inherits("QWellArray") && keyboardIn(grid))
            ringed = cellRinged(onScreen(*grid), vorn::platform::focusMarkColour(grid->palette()));
        if (!ringed && shown.elapsed() < kWaitMs) return;
        // The dialog runs its own loop: it is closed here, seen or not.
        where = keyboardReport();
        probe.stop();
        answered = true;
        pressKey(Qt::Key_Escape);
    });
    probe.start();
    pressKey(Qt::Key_O, Qt::AltModifier);
    pressKey(Qt::Key_B);
    EXPECT_TRUE(
        waitFor([&] { return answered && !QApplication::activeModalWidget(); }, 3 * kWaitMs));
    EXPECT_TRUE(ringed) << where;
    ui_ = std::make_unique<vorn::test::ScriptedUi>();
}

TEST_F(FocusMarkTest, ThePreviewToolbarAndTheQuickBarMarkTheKeyWithTheKeyboard) {
    QWidget* box = nullptr;
    QPointer<EditTextPreviewNormalFrm> preview = openPreview<EditTextPreviewNormalFrm>(
        &EditTextFrm::MnuVerPrévisualizartudoComquebrasdelinha_Click, box);
    ASSERT_TRUE(preview);
    QList<const QWidget*> buttons;
    for (QAction* a : preview->Toolbar1->actions())
        buttons << preview->Toolbar1->widgetForAction(a);
    // Tab from the text onto each button in turn.
    for (const QWidget* button : buttons) {
        pressKey(Qt::Key_Tab);
        EXPECT_TRUE(waitFor([&] { return markedAlone(button, buttons); })) << keyboardReport();
    }
    pressKey(Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return !preview || !preview->isVisible(); }));
    ASSERT_TRUE(waitFor([&] { return keyboardIn(box); })) << keyboardReport();

    // F6 onto the docked quick bar's first key, an arrow to the next.
    const auto& keys = *MDIFrm::instance().Command1;
    ASSERT_TRUE(waitFor([] { return MDIFrm::instance().Picture3->isVisible(); }));
    pressKey(Qt::Key_F6);
    EXPECT_TRUE(waitFor([&] {
        return markedAlone(keys[0], {keys[1], keys[24]});
    })) << keyboardReport();
    pressKey(Qt::Key_Right);
    EXPECT_TRUE(waitFor([&] {
        return markedAlone(keys[1], {keys[0], keys[2], keys[25]});
    })) << keyboardReport();
    pressKey(Qt::Key_Escape);
    EXPECT_TRUE(waitFor([&] { return keyboardIn(box); })) << keyboardReport();
}

} // namespace
