// A screen reader names each field as the user sees it captioned: by its
// own caption, tied to it, never by the group it sits in.
#include "app_fixture.h"

#include "app/AboutFrm.h"
#include "app/MensagemFrm.h"
#include "charset/CaracterTableFrm.h"
#include "charset/CaracterToolbarFrm.h"
#include "charset/SymbolFrm.h"
#include "edition/DateTimeFrm.h"
#include "edition/EditTextFindFrm.h"
#include "edition/EditTextOptionsFrm.h"
#include "edition/EditTextWordCountFrm.h"
#include "edition/FileAssFrm.h"
#include "export/EditTextExportPDFFrm.h"
#include "export/EditTextGuardarHPFrm.h"
#include "graphic/EditGraphFrm.h"
#include "graphic/EditGraphFullscreenFrm.h"
#include "graphic/EditGraphPreviewFrm.h"
#include "images/EditGraphInsertGrobFrm.h"
#include "images/EditGraphInsertImageFrm.h"
#include "images/EditGraphInsertPelzoFrm.h"
#include "images/EditTextConvImgFrm.h"
#include "images/EditTextInsertGrobFrm.h"
#include "images/EditTextInsertImageFrm.h"
#include "images/EditTextInsertPelzoFrm.h"
#include "platform/common_dialog.h"
#include "platform/rich_text_box.h"
#include "platform/text_box.h"
#include "platform/ui.h"
#include "preview/EditPageSetupFrm.h"
#include "preview/EditTextPreviewFrm.h"
#include "preview/EditTextPreviewNormalFrm.h"
#include "preview/EditTextPreviewNormalMenuFrm.h"
#include "preview/WaitFrm.h"
#include "preview/preview_launchers.h"
#include "text/EditTextFrm.h"
#include "text/EditTextFullscreenFrm.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QDialog>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <functional>

using vorn::platform::UiAnswer;

namespace {

class FieldNamesTest : public vorn::test::WindowsTest {};

// The roles of what a user works or reads as a control; containers, labels,
// scroll bars and the items inside lists are left out.
bool isControl(QAccessible::Role role) {
    switch (role) {
    case QAccessible::Button:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropGrid:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::Dial:
    case QAccessible::HotkeyField:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::PageTabList:
    case QAccessible::PageTab:
    case QAccessible::Link:
        return true;
    default:
        return false;
    }
}

// A name says nothing when it is empty or only marks, as a "..." button's
// caption; a key that types one character is named by it.
bool saysNothing(const QString& name) {
    return name.isEmpty() ||
           (name.size() > 1 &&
            std::none_of(name.begin(), name.end(), [](QChar c) { return c.isLetterOrNumber(); }));
}

// Each control shown under `node` whose name says nothing, as "class
// object-name".
void collectNameless(QAccessibleInterface* node, QStringList& out) {
    if (!node || node->state().invisible) return;
    if (isControl(node->role()) && saysNothing(node->text(QAccessible::Name))) {
        const QObject* o = node->object();
        out << (o ? QString::fromLatin1(o->metaObject()->className()) + " " + o->objectName()
                  : QStringLiteral("item of role %1").arg(int(node->role())));
    }
    for (int i = 0; i < node->childCount(); ++i)
        collectNameless(node->child(i), out);
}

// The nameless controls of every window shown now.
QStringList namelessControlsShown() {
    QStringList out;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            collectNameless(QAccessible::queryAccessibleInterface(window), out);
    return out;
}

// The control's interface, once a screen reader is found to hear it as `name`.
QAccessibleInterface* heardAs(QWidget* control, const char* name) {
    EXPECT_NE(control, nullptr);
    QAccessibleInterface* iface =
        control ? QAccessible::queryAccessibleInterface(control) : nullptr;
    EXPECT_NE(iface, nullptr);
    if (iface) {
        EXPECT_EQ(iface->text(QAccessible::Name).toStdString(), name);
    }
    return iface;
}

TEST_F(FieldNamesTest, FieldsGoByTheirOwnCaptions) {
    auto document = [] { EditTextFrm::showWindow().Text1->setText("\"abc\""); };
    struct Field {
        const char* name;
        std::function<QWidget*()> open;
        // The caption shown beside the field, tied to it; none for a field
        // captioned by a check box.
        std::function<QLabel*()> caption;
    };
    const Field fields[] = {
        {"Integrity test",
         [&] {
             document();
             MostrarEditTextGuardarHPFrm();
             return EditTextGuardarHPFrm::loaded()->Text2;
         },
         [] { return EditTextGuardarHPFrm::loaded()->Label2; }},
        {"Corrected document",
         [&] {
             document();
             MostrarEditTextGuardarHPFrm();
             return EditTextGuardarHPFrm::loaded()->Text1;
         },
         [] { return EditTextGuardarHPFrm::loaded()->Label1; }},
        {"Source",
         [&] {
             document();
             MostrarEditTextConvImgFrm();
             return EditTextConvImgFrm::loaded()->Text4;
         },
         [] { return EditTextConvImgFrm::loaded()->Label3; }},
        {"Other extension",
         [] {
             MostrarFileAssFrm();
             return FileAssFrm::loaded()->Text1;
         },
         nullptr},
    };
    for (const Field& f : fields) {
        SCOPED_TRACE(f.name);
        QWidget* field = f.open();
        QAccessibleInterface* iface = heardAs(field, f.name);
        if (iface && f.caption) {
            QLabel* caption = f.caption();
            EXPECT_EQ(caption->buddy(), field);
            bool labelled = false;
            for (const auto& [other, relation] : iface->relations(QAccessible::Label))
                labelled = labelled || other->object() == caption;
            EXPECT_TRUE(labelled);
        }
        closeEveryWindow();
    }
}

// Windows that open with the keyboard on a list, a table or a text with no
// caption of its own: each is named after what it shows, by the window's
// caption or its label.
TEST_F(FieldNamesTest, TheFirstControlsOfCaptionlessWindowsGoByWhatTheyShow) {
    struct Opening {
        const char* name;
        std::function<QWidget*()> open; // the control the keyboard starts on
    };
    const Opening openings[] = {
        {"HP48 preview",
         []() -> QWidget* {
             gPreviewText = "\"line\"";
             ShowHp48PreviewWithWait();
             return EditTextPreviewFrm::loaded()->Text4;
         }},
        {"Preview",
         []() -> QWidget* {
             gPreviewText = "\"line\"";
             ShowNormalPreviewWithWait();
             return EditTextPreviewNormalFrm::loaded()->Text4;
         }},
        {"Headings",
         []() -> QWidget* {
             gPreviewText = "line\r\n*Title";
             ShowHp48PreviewWithWait();
             EditTextPreviewFrm::loaded()->MnuPopUpMenu_Click();
             return EditTextPreviewFrm::loaded()->Grid1;
         }},
        {"Headings",
         []() -> QWidget* {
             gPreviewText = "line\r\n*Title";
             ShowNormalPreviewWithWait();
             showHeadingNavigator();
             return EditTextPreviewNormalMenuFrm::loaded()->List1;
         }},
        {"Available formats",
         []() -> QWidget* {
             EditTextFrm::showWindow();
             MostrarDateTimeFrm();
             return DateTimeFrm::loaded()->List1;
         }},
        {"Character table",
         []() -> QWidget* {
             EditTextFrm::showWindow();
             MostrarCaracterTableFrm();
             return CaracterTableFrm::loaded()->Grid1;
         }},
        {"Symbol list",
         [this]() -> QWidget* {
             EditTextFrm::showWindow();
             gDefltSmb = path("Default.vns");
             vorn::test::writeFile(gDefltSmb, " 1 \r\nBox\r\n\x9e"
                                              "F9999F\r\n");
             MostrarSymbolFrm();
             return SymbolFrm::loaded()->List1;
         }},
    };
    for (const Opening& o : openings) {
        SCOPED_TRACE(testing::Message() << "opening " << &o - openings << ", " << o.name);
        heardAs(o.open(), o.name);
        closeEveryWindow();
    }
}

TEST_F(FieldNamesTest, TheOtherExtensionSaysItsExample) {
    MostrarFileAssFrm();
    QAccessibleInterface* iface =
        QAccessible::queryAccessibleInterface(FileAssFrm::loaded()->Text1);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->text(QAccessible::Description), "Example \"txt\"");
}

// Whatever a window shows, at any moment, a screen reader can name: each
// control has a name, from its caption, its label or its picture's meaning.
TEST_F(FieldNamesTest, EveryControlAWindowShowsHasAName) {
    const QByteArray cells = "\x9E"
                             "F00000";
    std::vector<vorn::test::WindowOpening> windows = {
        {"start", [] { MostrarQuestionFrm(); }},
        {"message", [] { MostrarMensagemFrm(); }},
        {"about", [] { MostrarAboutFrm(); }},
        {"options", [] { MostrarEditTextOptionsFrm(); }},
        {"file types", [] { MostrarFileAssFrm(); }},
        {"text window", [] { EditTextFrm::showWindow(); }},
        {"graphic window", [] { EditGraphFrm::showWindow(); }},
        {"narrow main window",
         [] {
             EditGraphFrm::showWindow();
             MDIFrm& main = MDIFrm::instance();
             main.resize(main.minimumSizeHint().width(), main.height());
             QApplication::processEvents();
             // A toolbar has more buttons than it shows.
             const auto more = main.findChildren<QWidget*>("qt_toolbar_ext_button");
             EXPECT_TRUE(std::any_of(more.begin(), more.end(),
                                     [](const QWidget* w) { return w->isVisible(); }));
         }},
        {"text tools",
         [] {
             EditTextFrm::showWindow();
             MostrarDateTimeFrm();
             MostrarEditTextWordCountFrm();
             MostrarEditTextFindFrm();
             MostrarCaracterToolbar();
             MostrarEditPageSetupFrm();
         }},
        {"conversion",
         [] {
             EditTextFrm::showWindow();
             MostrarEditTextConvImgFrm();
         }},
        {"conversion with a picture",
         [this] {
             EditTextFrm::showWindow();
             MostrarEditTextConvImgFrm();
             ui_->expect(UiAnswer::openFile(bmp()));
             EditTextConvImgFrm::loaded()->Command2_Click();
             ASSERT_TRUE(EditTextConvImgFrm::loaded()->Text2->isVisible());
         }},
        {"graphical format",
         [] {
             EditGraphFrm::showWindow();
             MostrarEditGraphPreviewFrm();
         }},
        {"graphic picture",
         [this] {
             EditGraphFrm::showWindow();
             ui_->expect(UiAnswer::openFile(bmp()));
             MostrarEditGraphInsertImageFrm();
         }},
        {"graphic GROB",
         [this] {
             EditGraphFrm::showWindow();
             ui_->expect(UiAnswer::openFile(file("b.grb", "GROB 8 2 FFFF")));
             MostrarEditGraphInsertGrobFrm();
         }},
        {"graphic PELZO",
         [this, cells] {
             EditGraphFrm::showWindow();
             ui_->expect(UiAnswer::openFile(file("b.vni", cells)));
             MostrarEditGraphInsertPelzoFrm();
         }},
        {"graphic full screen",
         [] {
             EditGraphFrm::showWindow();
             vorn::showGraphicFullScreen();
         }},
        {"character table",
         [] {
             EditTextFrm::showWindow();
             MostrarCaracterTableFrm();
         }},
        {"symbols",
         [] {
             EditTextFrm::showWindow();
             MostrarSymbolFrm();
         }},
        {"HP48 preview and its headings",
         [] {
             gPreviewText = "\"line\r\n*Heading\"";
             ShowHp48PreviewWithWait();
             EditTextPreviewFrm::loaded()->MnuPopUpMenu_Click();
         }},
        {"preview and its headings",
         [] {
             gPreviewText = "\"line\r\n*Heading\"";
             ShowNormalPreviewWithWait();
             showHeadingNavigator();
         }},
        {"preview progress", [] { MostrarWaitFrm(); }},
    };
    for (vorn::test::WindowOpening& w : textEditionWindows())
        windows.push_back(std::move(w));
    for (const auto& w : windows) {
        SCOPED_TRACE(w.name);
        w.open();
        QApplication::processEvents();
        EXPECT_EQ(namelessControlsShown().join(", ").toStdString(), "");
        // Each page of a window's tabs in turn.
        for (QWidget* window : QApplication::topLevelWidgets())
            for (QTabWidget* tabs : window->findChildren<QTabWidget*>())
                for (int page = 0; tabs->isVisible() && page < tabs->count(); ++page) {
                    tabs->setCurrentIndex(page);
                    QApplication::processEvents();
                    EXPECT_EQ(namelessControlsShown().join(", ").toStdString(), "")
                        << "page " << tabs->tabText(page).toStdString();
                }
        closeEveryWindow();
    }
}

// Qt's font dialog, as Format > Font shows it: it opens on the list of
// fonts, and its lists and the fields above them go by the captions that
// head them; its other controls have names of their own.
TEST_F(FieldNamesTest, TheFontDialogGoesByItsCaptions) {
    EditTextFrm& editor = EditTextFrm::showWindow();
    ui_.reset(); // the real dialog, read and closed from the event loop
    bool shown = false;
    QStringList nameless, lists, fields;
    QString first;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        shown = true;
        collectNameless(QAccessible::queryAccessibleInterface(dialog), nameless);
        auto name = [](QWidget* w) {
            return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
        };
        for (QAbstractItemView* list : dialog->findChildren<QAbstractItemView*>())
            if (list->isVisible()) lists << name(list);
        for (QLineEdit* field : dialog->findChildren<QLineEdit*>())
            if (field->isVisible() && !field->text().startsWith("AaBb")) fields << name(field);
        if (QWidget* focus = dialog->focusWidget()) first = name(focus);
        dialog->reject();
    });
    editor.MnuFormatarTipodeletra_Click();
    ui_ = std::make_unique<vorn::test::ScriptedUi>();
    ASSERT_TRUE(shown);
    EXPECT_EQ(nameless.join(", ").toStdString(), "");
    EXPECT_EQ(lists.join(", ").toStdString(), "Font, Font style, Size");
    EXPECT_EQ(fields.join(", ").toStdString(), "Font, Font style, Size");
    EXPECT_EQ(first.toStdString(), "Font");
}

// Qt's other dialogs, as the common dialog shows them, name every control
// of theirs: the spin boxes of the colour and print dialogs by their
// captions (Qt 6.4 shows their arrows as no controls of their own).
TEST_F(FieldNamesTest, QtsOtherDialogsNameTheirControls) {
    ui_.reset(); // the real dialogs, read and closed from the event loop
    const struct {
        const char* name;
        bool (vorn::platform::CommonDialog::*show)();
    } dialogs[] = {{"open", &vorn::platform::CommonDialog::ShowOpen},
                   {"save", &vorn::platform::CommonDialog::ShowSave},
                   {"colour", &vorn::platform::CommonDialog::ShowColor},
                   {"print", &vorn::platform::CommonDialog::ShowPrinter}};
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.name);
        bool shown = false;
        QStringList nameless;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            shown = true;
            collectNameless(QAccessible::queryAccessibleInterface(dialog), nameless);
            dialog->reject();
        });
        vorn::platform::CommonDialog common;
        common.setUp({.title = QStringLiteral("Open"),
                      .filter = QStringLiteral("All files (*.*)|*.*|"),
                      .folder = dir_.path()});
        EXPECT_FALSE((common.*d.show)());
        EXPECT_TRUE(shown);
        EXPECT_EQ(nameless.join(", ").toStdString(), "");
    }
    ui_ = std::make_unique<vorn::test::ScriptedUi>();
}

} // namespace
