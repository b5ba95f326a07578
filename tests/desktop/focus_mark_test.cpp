// Where the keyboard is, as the X server shows it: keys through the X server
// move the keyboard onto the orientation pictures of Page Setup, the normal
// preview's toolbar and the quick bar's keys, and the screen shows the
// keyboard's mark on the control that has it and on no other; and the
// keyboard comes back to a dialog from the box or file dialog it opened.
#include "desktop_support.h"
#include "focus_mark_check.h"

#include "app/MDIFrm.h"
#include "common/settings_record.h"
#include "edition/EditTextOptionsFrm.h"
#include "edition/FileAssFrm.h"
#include "export/EditTextExportPDFFrm.h"
#include "export/EditTextGuardarHPFrm.h"
#include "images/EditTextConvImgFrm.h"
#include "platform/focus_mark.h"
#include "platform/rich_text_box.h"
#include "preview/EditPageSetupFrm.h"
#include "preview/EditTextPreviewNormalFrm.h"
#include "text/EditTextFrm.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

#include <xcb/xcb.h>

#include <cstdlib>
#include <functional>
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
        if (auto* w = EditTextExportPDFFrm::loaded()) w->unload();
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
                                              outside) < vorn::platform::kFocusMarkContrast)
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

// Presses `key` once a real (unscripted) modal dialog of type D has the X
// server's keyboard, as a user answers it.
template <class D> class AnswerWhenShown {
public:
    explicit AnswerWhenShown(Qt::Key key) {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this, key] {
            auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
            if (!dialog || xFocusWindow() != dialog || !keyboardSettled()) return;
            answered_ = true;
            timer_.stop();
            pressKey(key);
        });
        timer_.start();
    }
    // True once the dialog came, was answered and has gone.
    bool done() const { return answered_ && !QApplication::activeModalWidget(); }

private:
    QTimer timer_;
    bool answered_ = false;
};

// A dialog that holds the main window gets the keyboard back, on the
// control that had it, from the box or file dialog it opened (the window
// manager would give it to the held main window, where keys do nothing);
// Escape then leaves the dialog.
class KeyboardBackTest : public FocusMarkTest {
protected:
    void TearDown() override {
        if (auto* w = EditTextOptionsFrm::loaded()) w->unload();
        if (auto* w = FileAssFrm::loaded()) w->unload();
        if (auto* w = EditTextConvImgFrm::loaded()) w->unload();
        if (auto* w = EditTextGuardarHPFrm::loaded()) w->unload();
        FocusMarkTest::TearDown();
    }
    // Runs `open` (which leaves the keyboard on `control`), then `act`,
    // which opens a real dialog of type D that `key` answers.
    template <class D>
    void expectKeyboardBack(const std::function<QWidget*()>& open, Qt::Key act, Qt::Key key) {
        QPointer<QWidget> control = open();
        ASSERT_TRUE(control);
        ASSERT_TRUE(waitFor([&] { return keyboardIn(control); })) << keyboardReport();
        QPointer<QWidget> window = control->window();
        ui_.reset();
        {
            AnswerWhenShown<D> answer(key);
            pressKey(act);
            EXPECT_TRUE(waitFor([&] { return answer.done(); }));
        }
        ui_ = std::make_unique<vorn::test::ScriptedUi>();
        ASSERT_TRUE(control);
        EXPECT_TRUE(waitFor([&] { return keyboardIn(control); })) << keyboardReport();
        pressKey(Qt::Key_Escape);
        EXPECT_TRUE(waitFor([&] { return !window || !window->isVisible(); }));
    }
};

// Return in a field of Export to PDF opens the save dialog; cancelled.
TEST_F(KeyboardBackTest, FromTheSaveDialogOfExportToPdf) {
    ASSERT_TRUE(openDocument(1, "\"ab\""));
    expectKeyboardBack<QFileDialog>(
        [] {
            MostrarEditTextExportPDFFrm();
            return EditTextExportPDFFrm::loaded()->txtTitle;
        },
        Qt::Key_Return, Qt::Key_Escape);
}

// A margin past what the settings hold: "Incorrect format", then OK.
TEST_F(KeyboardBackTest, FromIncorrectFormatInPageSetup) {
    ASSERT_TRUE(openDocument(1));
    expectKeyboardBack<QMessageBox>(
        [] {
            MostrarEditPageSetupFrm();
            EditPageSetupFrm* w = EditPageSetupFrm::loaded();
            w->Text1->setText(QStringLiteral("99"));
            return w->Text1;
        },
        Qt::Key_Return, Qt::Key_Return);
}

// The normal preview's Save button opens the save dialog; cancelled.
TEST_F(KeyboardBackTest, FromTheSaveDialogOfTheNormalPreview) {
    QWidget* box = nullptr;
    QPointer<EditTextPreviewNormalFrm> preview = openPreview<EditTextPreviewNormalFrm>(
        &EditTextFrm::MnuVerPrévisualizartudoComquebrasdelinha_Click, box);
    ASSERT_TRUE(preview);
    QWidget* save = preview->Toolbar1->widgetForAction(preview->button("Save"));
    expectKeyboardBack<QFileDialog>(
        [save] {
            pressKey(Qt::Key_Tab);
            pressKey(Qt::Key_Tab);
            return save;
        },
        Qt::Key_Return, Qt::Key_Escape);
}

// The other dialogs that hold the main window and open a box or a file
// dialog: `open` shows one and puts the keyboard on the control whose key
// opens the box.
struct HeldDialogCase {
    const char* name;
    QWidget* (*open)();
    Qt::Key act;
    bool fileDialog;
    Qt::Key answer;
};

QWidget* focused(QWidget* control) {
    control->setFocus();
    return control;
}

const HeldDialogCase kHeldDialogCases[] = {
    // "Re-establish standard configuration", then OK asks to abandon: Cancel.
    {"Options",
     [] {
         MostrarEditTextOptionsFrm();
         EditTextOptionsFrm* w = EditTextOptionsFrm::loaded();
         w->Check1->setChecked(true);
         return focused(w->Command2);
     },
     Qt::Key_Return, false, Qt::Key_Escape},
    // An extension with a dot is refused by a box.
    {"FileAssociations",
     [] {
         MostrarFileAssFrm();
         FileAssFrm* w = FileAssFrm::loaded();
         w->Check1->setChecked(false);
         w->Check2->setChecked(false);
         w->Check3->setChecked(true);
         w->Text1->setText(QStringLiteral("a.b"));
         return focused(w->Command1);
     },
     Qt::Key_Space, false, Qt::Key_Return},
    // "..." opens the picture to convert; cancelled.
    {"Converter",
     [] {
         MostrarEditTextConvImgFrm();
         return focused(EditTextConvImgFrm::loaded()->Command2);
     },
     Qt::Key_Space, true, Qt::Key_Escape},
    // Save opens the save dialog of the corrected text; cancelled.
    {"IntegrityTest",
     [] {
         MostrarEditTextGuardarHPFrm();
         return focused(EditTextGuardarHPFrm::loaded()->Command1);
     },
     Qt::Key_Space, true, Qt::Key_Escape},
};

class KeyboardBackFromHeldDialogTest : public KeyboardBackTest,
                                       public testing::WithParamInterface<HeldDialogCase> {};

TEST_P(KeyboardBackFromHeldDialogTest, ToTheControlThatOpenedTheBox) {
    ASSERT_TRUE(openDocument(1, "\"ab\""));
    const HeldDialogCase& c = GetParam();
    if (c.fileDialog)
        expectKeyboardBack<QFileDialog>(c.open, c.act, c.answer);
    else
        expectKeyboardBack<QMessageBox>(c.open, c.act, c.answer);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, KeyboardBackFromHeldDialogTest,
                         testing::ValuesIn(kHeldDialogCases),
                         [](const testing::TestParamInfo<HeldDialogCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
