// A screen reader names each field as the user sees it captioned: by its
// own caption, tied to it, never by the group it sits in.
#include "app_fixture.h"

#include "edition/FileAssFrm.h"
#include "export/EditTextGuardarHPFrm.h"
#include "images/EditTextConvImgFrm.h"
#include "platform/text_box.h"
#include "text/EditTextFrm.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <functional>

namespace {

class FieldNamesTest : public vorn::test::WindowsTest {};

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
        ASSERT_NE(field, nullptr);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(field);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->text(QAccessible::Name).toStdString(), f.name);
        if (f.caption) {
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

TEST_F(FieldNamesTest, TheOtherExtensionSaysItsExample) {
    MostrarFileAssFrm();
    QAccessibleInterface* iface =
        QAccessible::queryAccessibleInterface(FileAssFrm::loaded()->Text1);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->text(QAccessible::Description), "Example \"txt\"");
}

} // namespace
