// A screen reader names each field as the user sees it captioned: by its
// own caption, tied to it, never by the group it sits in.
#include "app_fixture.h"

#include "charset/CaracterTableFrm.h"
#include "charset/SymbolFrm.h"
#include "edition/DateTimeFrm.h"
#include "edition/FileAssFrm.h"
#include "export/EditTextGuardarHPFrm.h"
#include "images/EditTextConvImgFrm.h"
#include "platform/rich_text_box.h"
#include "platform/text_box.h"
#include "preview/EditTextPreviewFrm.h"
#include "preview/EditTextPreviewNormalFrm.h"
#include "preview/EditTextPreviewNormalMenuFrm.h"
#include "preview/preview_launchers.h"
#include "text/EditTextFrm.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <functional>

namespace {

class FieldNamesTest : public vorn::test::WindowsTest {};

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

} // namespace
