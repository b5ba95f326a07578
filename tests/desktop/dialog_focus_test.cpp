// Where the keyboard goes as dialogs open and close under the window
// manager: a dialog whose one control is a label (the About box's link) has
// the keyboard there once the window manager activates it, and gives it
// back; a dialog gets the keyboard back, on the control that had it, from
// the box or file dialog it opened.
#include "desktop_support.h"

#include "app/AboutFrm.h"
#include "edition/EditTextOptionsFrm.h"
#include "edition/FileAssFrm.h"
#include "export/EditTextExportPDFFrm.h"
#include "export/EditTextGuardarHPFrm.h"
#include "images/EditTextConvImgFrm.h"
#include "platform/rich_text_box.h"
#include "preview/EditPageSetupFrm.h"
#include "preview/EditTextPreviewNormalFrm.h"
#include "text/EditTextFrm.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

#include <functional>
#include <memory>

using namespace vorn::test::desktop;

namespace {

class DialogFocusTest : public DesktopTest {
protected:
    void TearDown() override {
        if (auto* w = EditTextOptionsFrm::loaded()) w->unload();
        if (auto* w = FileAssFrm::loaded()) w->unload();
        if (auto* w = EditTextConvImgFrm::loaded()) w->unload();
        if (auto* w = EditTextGuardarHPFrm::loaded()) w->unload();
        if (auto* w = EditPageSetupFrm::loaded()) w->unload();
        if (auto* w = EditTextExportPDFFrm::loaded()) w->unload();
        if (auto* w = EditTextPreviewNormalFrm::loaded()) w->unload();
        DesktopTest::TearDown();
    }
};

TEST_F(DialogFocusTest, TheAboutBoxOpensWithTheKeyboardOnItsLinkAndGivesItBack) {
    QWidget* box = openDocument(1);
    ASSERT_TRUE(box);
    MostrarAboutFrm();
    AboutFrm* about = AboutFrm::loaded();
    ASSERT_TRUE(about);
    EXPECT_TRUE(waitFor([&] { return keyboardIn(about->Label1); })) << keyboardReport();
    about->unload();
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
class KeyboardBackTest : public DialogFocusTest {
protected:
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
