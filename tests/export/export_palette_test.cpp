// The integrity test's report and corrected text under each desktop
// palette: the document's colour and the errors' red read on the boxes.

#include "common/handover.h"
#include "export/EditTextGuardarHPFrm.h"
#include "export/integrity_test.h"
#include "platform/text_box.h"
#include "text/EditTextFrm.h"
#include "text/edit_text_fixture.h"

#include "palettes.h"
#include "reading_contrast.h"

#include <gtest/gtest.h>

using vorn::test::NamedPalette;
using vorn::test::readingContrast;

namespace {

class ExportPaletteTest : public vorn::test::PerPalette<vorn::test::EditTextWindowTest> {
protected:
    void TearDown() override {
        if (auto* d = EditTextGuardarHPFrm::loaded()) d->unload();
        PerPalette::TearDown();
    }
};

vorn::test::Reading reading(vorn::platform::TextBox& box) {
    box.setSelStart(0);
    box.clearFocus();
    QApplication::processEvents();
    return readingContrast(box.viewport()->grab().toImage());
}

} // namespace

TEST_P(ExportPaletteTest, IntegrityReportAndCorrectedTextRead) {
    EditTextFrm& editor = EditTextFrm::showWindow();
    for (const QByteArray& document : {QByteArray("\"clean\""), QByteArray("a\"b\r\n")}) {
        editor.boxInUse()->setText(document);
        VerifyHpString();
        EditTextGuardarHPFrm& d = *EditTextGuardarHPFrm::loaded();
        const bool errors = document != QByteArray("\"clean\"");
        for (vorn::platform::TextBox* box : {d.Text1, d.Text2}) {
            const vorn::test::Reading r = reading(*box);
            // The errors' pure red stands as pinned under the style's own
            // palette (4:1 on white), and reads as text under any other.
            if (box == d.Text2 && errors && GetParam().name == "Default") {
                EXPECT_EQ(r.ink, QColor(255, 0, 0)) << r.ink.name().toStdString();
                continue;
            }
            EXPECT_GE(r.contrast, 4.5)
                << document.toStdString() << ": " << r.ink.name().toStdString() << " on "
                << r.ground.name().toStdString();
            if (box == d.Text2 && errors) {
                EXPECT_EQ(r.ink.hsvHue(), 0) << GetParam().name;
            }
        }
        d.unload();
    }
}

INSTANTIATE_TEST_SUITE_P(Palettes, ExportPaletteTest,
                         ::testing::ValuesIn(vorn::test::allPalettes()), vorn::test::PaletteName());
