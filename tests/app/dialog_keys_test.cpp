// The keyboard in the program's own windows, as a user without a mouse meets
// it: Return presses the focused button or else the default one, Escape
// leaves as Cancel or the close box does, Tab walks the given order, and each
// window opens with the focus where typing can start.
#include "app_fixture.h"

#include "app/AboutFrm.h"
#include "app/MensagemFrm.h"
#include "charset/SymbolFrm.h"
#include "common/settings.h"
#include "edition/DateTimeFrm.h"
#include "edition/EditTextFindFrm.h"
#include "edition/EditTextOptionsFrm.h"
#include "edition/EditTextWordCountFrm.h"
#include "edition/FileAssFrm.h"
#include "export/EditTextExportPDFFrm.h"
#include "export/EditTextGuardarHPFrm.h"
#include "graphic/EditGraphFrm.h"
#include "graphic/EditGraphPreviewFrm.h"
#include "images/EditGraphInsertGrobFrm.h"
#include "images/EditGraphInsertImageFrm.h"
#include "images/EditGraphInsertPelzoFrm.h"
#include "images/EditTextConvImgFrm.h"
#include "images/EditTextInsertGrobFrm.h"
#include "images/EditTextInsertImageFrm.h"
#include "images/EditTextInsertPelzoFrm.h"
#include "platform/rich_text_box.h"
#include "platform/seams.h"
#include "platform/text_box.h"
#include "platform/ui.h"
#include "preview/EditPageSetupFrm.h"
#include "preview/WaitFrm.h"
#include "text/EditTextFrm.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <functional>
#include <memory>
#include <optional>

using namespace vorn::platform;
using vorn::test::pressKey;

namespace {

class DialogKeysTest : public vorn::test::WindowsTest {
protected:
    void SetUp() override {
        WindowsTest::SetUp();
        gPreviewCancel = 0;
    }
    void TearDown() override {
        setDoEventsHook(nullptr);
        WindowsTest::TearDown();
        gPreviewCancel = 0;
    }
    static bool loaded(const QPointer<Form>& form) {
        return form && Form::loadedForms().contains(form.data());
    }

    // A window of the program with the button that takes the user out of it:
    // Cancel, Close, or OK where that is the only way out (none for About).
    struct Window {
        const char* name;
        std::function<Form*()> open;
        std::function<QPushButton*(Form&)> leave;
        // Escape presses `leave` (else it takes the close box's road).
        bool escapePresses;
        // What leaving did; by default the window is gone.
        std::function<bool()> left = nullptr;
    };
    template <class T>
    static Window row(const char* name, std::function<void()> show, QPushButton* T::*leave,
                      bool escapePresses, std::function<bool()> left = nullptr) {
        return {name,
                [show] {
                    show();
                    return static_cast<Form*>(T::loaded());
                },
                leave ? std::function<QPushButton*(Form&)>(
                            [leave](Form& f) { return static_cast<T&>(f).*leave; })
                      : nullptr,
                escapePresses, std::move(left)};
    }
    std::vector<Window> windows() {
        const QByteArray cells = "\x9E"
                                 "F00000";
        // The text windows open over a document; the graphic ones over theirs.
        auto text = [](std::function<void()> show) {
            return [show] {
                EditTextFrm::showWindow().Text1->setText("\"abc\"");
                show();
            };
        };
        auto graphic = [](std::function<void()> show) {
            return [show] {
                EditGraphFrm::showWindow();
                show();
            };
        };
        auto choosing = [this](QString file, std::function<void()> show) {
            return [this, file, show] {
                ui_->expect(UiAnswer::openFile(file));
                show();
            };
        };
        return {
            row<QuestionFrm>("start", MostrarQuestionFrm, &QuestionFrm::Command2, true),
            row<MensagemFrm>("open as", MostrarMensagemFrm, nullptr, false),
            row<AboutFrm>("about", MostrarAboutFrm, nullptr, false),
            row<EditTextOptionsFrm>("options", MostrarEditTextOptionsFrm,
                                    &EditTextOptionsFrm::Command1, true),
            row<FileAssFrm>("file types", MostrarFileAssFrm, &FileAssFrm::Command3, true),
            row<DateTimeFrm>("date and time", text(MostrarDateTimeFrm), &DateTimeFrm::Command2,
                             true),
            row<EditTextWordCountFrm>("word count", text(MostrarEditTextWordCountFrm),
                                      &EditTextWordCountFrm::Command1, true),
            row<EditTextFindFrm>("find and replace", text(MostrarEditTextFindFrm),
                                 &EditTextFindFrm::Command2, false),
            row<EditTextConvImgFrm>("converter", text(MostrarEditTextConvImgFrm),
                                    &EditTextConvImgFrm::Command1, true),
            row<EditPageSetupFrm>("page setup", text(MostrarEditPageSetupFrm),
                                  &EditPageSetupFrm::Command2, true),
            row<SymbolFrm>("symbol", text([] { MostrarSymbolFrm(); }), &SymbolFrm::Command3, true),
            row<EditTextInsertImageFrm>("text picture",
                                        text(choosing(bmp(), MostrarEditTextInsertImageFrm)),
                                        &EditTextInsertImageFrm::Command3, true),
            row<EditTextInsertGrobFrm>(
                "text GROB",
                text(choosing(file("a.grb", "GROB 8 2 FFFF"), MostrarEditTextInsertGrobFrm)),
                &EditTextInsertGrobFrm::Command3, true),
            row<EditTextInsertPelzoFrm>(
                "text PELZO", text(choosing(file("a.vni", cells), MostrarEditTextInsertPelzoFrm)),
                &EditTextInsertPelzoFrm::Command3, true),
            row<EditTextExportPDFFrm>("PDF export", text(MostrarEditTextExportPDFFrm),
                                      &EditTextExportPDFFrm::btnClose, false),
            row<EditTextGuardarHPFrm>("integrity test", text(MostrarEditTextGuardarHPFrm),
                                      &EditTextGuardarHPFrm::Command2, false),
            row<EditGraphInsertImageFrm>("graphic picture",
                                         graphic(choosing(bmp(), MostrarEditGraphInsertImageFrm)),
                                         &EditGraphInsertImageFrm::Command3, false),
            row<EditGraphInsertGrobFrm>(
                "graphic GROB",
                graphic(choosing(file("b.grb", "GROB 8 2 FFFF"), MostrarEditGraphInsertGrobFrm)),
                &EditGraphInsertGrobFrm::Command3, false),
            row<EditGraphInsertPelzoFrm>(
                "graphic PELZO",
                graphic(choosing(file("b.vni", cells), MostrarEditGraphInsertPelzoFrm)),
                &EditGraphInsertPelzoFrm::Command3, false),
            row<EditGraphPreviewFrm>("format", graphic([] {
                                         gGraphPreviewMode = 0;
                                         gGraphPreviewSource = "{\\rtf1 a}";
                                         MostrarEditGraphPreviewFrm();
                                     }),
                                     nullptr, false),
            row<WaitFrm>("preview progress", MostrarWaitFrm, &WaitFrm::Command1, true,
                         [] { return gPreviewCancel == 1; }),
        };
    }
};

// Return on a focused button presses it, once, whatever the window's default.
TEST_F(DialogKeysTest, ReturnPressesTheFocusedButtonInEveryWindow) {
    for (const Window& w : windows()) {
        if (!w.leave) continue;
        Form* form = w.open();
        ASSERT_TRUE(form) << w.name;
        QPointer<Form> guard(form);
        QPushButton* button = w.leave(*form);
        QSignalSpy pressed(button, &QAbstractButton::clicked);
        std::vector<std::unique_ptr<QSignalSpy>> defaults;
        for (QPushButton* b : form->findChildren<QPushButton*>())
            if (b->isDefault() && b != button)
                defaults.push_back(std::make_unique<QSignalSpy>(b, &QAbstractButton::clicked));
        QApplication::setActiveWindow(form);
        button->setFocus(Qt::TabFocusReason);
        pressKey(*form, Qt::Key_Return);
        EXPECT_EQ(pressed.count(), 1) << w.name;
        for (const auto& d : defaults)
            EXPECT_EQ(d->count(), 0) << w.name << ": the default button too";
        EXPECT_TRUE(w.left ? w.left() : !loaded(guard)) << w.name;
        closeEveryWindow();
        gPreviewCancel = 0;
    }
}

// Escape leaves every window: through its Cancel or Close button where it
// has one, else as its close box does.
TEST_F(DialogKeysTest, EscapeLeavesEveryWindow) {
    for (const Window& w : windows()) {
        Form* form = w.open();
        ASSERT_TRUE(form) << w.name;
        QPointer<Form> guard(form);
        QPushButton* button = w.leave ? w.leave(*form) : nullptr;
        std::optional<QSignalSpy> pressed;
        if (button) pressed.emplace(button, &QAbstractButton::clicked);
        pressKey(*form, Qt::Key_Escape);
        EXPECT_TRUE(w.left ? w.left() : !loaded(guard)) << w.name;
        if (pressed) {
            EXPECT_EQ(pressed->count(), w.escapePresses ? 1 : 0) << w.name;
        }
        // Whoever held the main window gives it back.
        if (!w.left) {
            EXPECT_TRUE(MDIFrm::instance().Enabled()) << w.name;
        }
        closeEveryWindow();
        gPreviewCancel = 0;
    }
}

// Away from the buttons Return presses the default button; a window without
// one leaves Return to its controls, and a multi-line box keeps it.
TEST_F(DialogKeysTest, ReturnAwayFromTheButtonsPressesTheDefaultOnly) {
    // Options: the focus on its check box, Enter of the keypad is OK, which
    // stores the rows.
    MostrarEditTextOptionsFrm();
    EditTextOptionsFrm& options = *EditTextOptionsFrm::loaded();
    options.Text[0]->setText("/typed/");
    options.Check1->setFocus();
    pressKey(options, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(EditTextOptionsFrm::isLoaded());
    EXPECT_EQ(gDefltDir, "/typed/");
    closeEveryWindow();

    // Find and replace has no default: Return in its find box finds nothing
    // and the window stays.
    EditTextFrm::showWindow().Text1->setText("abc abc");
    MostrarEditTextFindFrm();
    EditTextFindFrm& find = *EditTextFindFrm::loaded();
    find.Text1->setText("abc");
    find.Text1->setFocus();
    pressKey(find, Qt::Key_Return);
    EXPECT_TRUE(EditTextFindFrm::isLoaded());
    EXPECT_EQ(EditTextFrm::instance().Text1->SelLength(), 0);
    closeEveryWindow();

    // The integrity test's corrected document takes Return as a line break.
    EditTextFrm::showWindow().Text1->setText("\"ab\"");
    MostrarEditTextGuardarHPFrm();
    EditTextGuardarHPFrm& hp = *EditTextGuardarHPFrm::loaded();
    const QByteArray before = hp.Text1->Text();
    hp.Text1->setFocus();
    pressKey(hp, Qt::Key_Return);
    EXPECT_TRUE(EditTextGuardarHPFrm::isLoaded());
    EXPECT_EQ(hp.Text1->Text(), "\r\n" + before);
}

// Tab and Shift+Tab walk the integrity test in its order, through both boxes,
// and type nothing into the corrected document that Save would write.
TEST_F(DialogKeysTest, TabWalksTheIntegrityTestInOrderWithoutTyping) {
    EditTextFrm::showWindow().Text1->setText("\"ab\"");
    MostrarEditTextGuardarHPFrm();
    EditTextGuardarHPFrm& d = *EditTextGuardarHPFrm::loaded();
    const QByteArray corrected = d.Text1->Text();
    QApplication::setActiveWindow(&d);
    QApplication::processEvents();
    const QList<QWidget*> order = {d.Command1, d.Text2,    d.Text1,
                                   d.Command2, d.Command3, d.Command4};
    ASSERT_EQ(d.focusWidget(), d.Command1);
    for (qsizetype i = 1; i <= order.size(); ++i) {
        pressKey(d, Qt::Key_Tab);
        EXPECT_EQ(d.focusWidget(), order[i % order.size()]) << "Tab " << i;
    }
    for (qsizetype i = order.size() - 1; i >= 0; --i) {
        pressKey(d, Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(d.focusWidget(), order[i]) << "Shift+Tab to " << i;
    }
    EXPECT_EQ(d.Text1->Text(), corrected);
}

// Date and time opens with its first entry chosen: Return inserts it.
TEST_F(DialogKeysTest, ReturnInsertsTheFirstDateEntryAtOnce) {
    EditTextFrm& doc = EditTextFrm::showWindow();
    doc.Text1->setText("ab");
    doc.Text1->setSelStart(1);
    MostrarDateTimeFrm();
    DateTimeFrm& d = *DateTimeFrm::loaded();
    const QByteArray first = d.List1->item(0)->text().toLatin1();
    QApplication::setActiveWindow(&d);
    QApplication::processEvents();
    EXPECT_EQ(d.focusWidget(), d.List1);
    pressKey(d, Qt::Key_Return);
    EXPECT_FALSE(DateTimeFrm::isLoaded());
    EXPECT_EQ(doc.Text1->Text(), "a" + first + "b");
}

// Options and the Symbol window open with the focus on their page's first
// control, never on the tab bar.
TEST_F(DialogKeysTest, TabbedWindowsOpenOnTheirPagesFirstControl) {
    MostrarEditTextOptionsFrm();
    EditTextOptionsFrm& options = *EditTextOptionsFrm::loaded();
    QApplication::setActiveWindow(&options);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), options.Check1);
    closeEveryWindow();

    EditTextFrm::showWindow();
    const struct {
        int tab;
        std::function<QWidget*(SymbolFrm&)> first;
    } symbols[] = {{0, [](SymbolFrm& s) { return s.List1; }},
                   // The drawing grid's first cell, a named check box.
                   {1, [](SymbolFrm& s) { return s.Picture[0]; }}};
    for (const auto& c : symbols) {
        MostrarSymbolFrm(c.tab);
        SymbolFrm& s = *SymbolFrm::loaded();
        QApplication::setActiveWindow(&s);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), c.first(s)) << "tab " << c.tab;
        s.unload();
        flushDeletes();
    }
}

// The compiler's Format window: arrows choose the level, Return is OK,
// Escape leaves as the close box does, or cancels the work under way.
TEST_F(DialogKeysTest, FormatWindowTakesArrowsReturnAndEscape) {
    EditGraphFrm& doc = EditGraphFrm::showWindow();
    doc.box()->setText("abc");
    auto open = [&doc] {
        gGraphPreviewMode = 0;
        gGraphPreviewOptimize = 1;
        gGraphPreviewSource = doc.box()->TextRTF();
        MostrarEditGraphPreviewFrm();
        EditGraphPreviewFrm& w = *EditGraphPreviewFrm::loaded();
        QApplication::setActiveWindow(&w);
        QApplication::processEvents();
        return &w;
    };

    EditGraphPreviewFrm* w = open();
    EXPECT_EQ(w->focusWidget(), w->Option1);
    pressKey(*w, Qt::Key_Down);
    EXPECT_TRUE(w->Option2->isChecked());
    pressKey(*w, Qt::Key_Return);
    EXPECT_EQ(gGraphPreviewOptimize, 2);
    EXPECT_EQ(w->Caption(), "Source-code");
    EXPECT_EQ(w->Text3->Text(), "\"abc\"");
    pressKey(*w, Qt::Key_Escape);
    EXPECT_FALSE(EditGraphPreviewFrm::isLoaded());
    EXPECT_TRUE(MDIFrm::instance().Enabled());
    flushDeletes();

    // Escape on the options compiles nothing.
    w = open();
    pressKey(*w, Qt::Key_Escape);
    EXPECT_FALSE(EditGraphPreviewFrm::isLoaded());
    EXPECT_EQ(gSourceViewShown, 0);
    flushDeletes();

    // Escape while the compiler works is Cancel: the work stops, nothing shows.
    w = open();
    QPointer<EditGraphPreviewFrm> guard(w);
    bool pressed = false;
    setDoEventsHook([&](long) {
        if (pressed || !guard || !guard->working()) return;
        pressed = true;
        pressKey(*guard, Qt::Key_Escape);
    });
    pressKey(*w, Qt::Key_Return);
    EXPECT_TRUE(pressed);
    EXPECT_EQ(gPreviewCancel, 1);
    EXPECT_FALSE(EditGraphPreviewFrm::isLoaded());
    EXPECT_EQ(gSourceViewShown, 0);
}

} // namespace
