// The document reads in every desktop palette: in both editions, with and
// without word wrap, and in both full screens, the stored default colours
// (the desktop's text colour on a white ground) give text that stands out
// 4.5:1, read from the pixels. The settings keep the system colour they
// hold, and a colour the user chose is shown as chosen.
#include "editions_fixture.h"
#include "graphic/EditGraphFullscreenFrm.h"
#include "palettes.h"
#include "platform/readable_colour.h"
#include "platform/rich_text_box.h"
#include "platform/text_box.h"
#include "reading_contrast.h"
#include "text/EditTextFullscreenFrm.h"

#include <QHash>
#include <QImage>

#include <functional>

using namespace vorn::platform;
using vorn::test::allPalettes;
using vorn::test::ScopedPalette;

namespace {

constexpr char kTyped[] = "HHHHHHHHHHHH";

struct TextReading {
    double contrast = 1; // of the text's strongest pixel against the ground
    int pixels = 0;      // pixels standing out 4.5:1 from the ground
};

// The ground of a document area is its most common colour; its text is
// what stands out of it.
TextReading readText(QWidget& area) {
    const QImage image = area.grab().toImage();
    return {vorn::test::readingContrast(image).contrast,
            vorn::test::standingPixels(image, kTextContrast)};
}

class DocumentPaletteTest : public vorn::test::PerPalette<vorn::test::EditionsTest> {
protected:
    void TearDown() override {
        closeAll();
        PerPalette::TearDown();
    }
    static void closeAll() {
        if (auto* leave = EditTextFullscreenLeaveFrm::loaded()) leave->unloadNow();
        if (auto* full = EditTextFullscreenFrm::loaded()) full->unloadNow();
        if (auto* leave = EditGraphFullscreenLeaveFrm::loaded()) leave->unloadNow();
        if (auto* full = EditGraphFullscreenFrm::loaded()) full->unloadNow();
        MDIFrm::instance().setEnabledFrame(true);
        closeDocuments();
    }

    static TextBox& typedText() {
        TextBox& box = *EditTextFrm::showWindow().boxInUse();
        box.setText(kTyped);
        return box;
    }
    static RichTextBox& typedGraphic() {
        RichTextBox& box = *EditGraphFrm::showWindow().box();
        box.moveCursor(QTextCursor::End);
        box.insertPlainText(QString::fromLatin1(kTyped)); // in the blank's colours, as typed
        return box;
    }
};

struct Area {
    const char* name;
    std::function<QWidget&()> show;
};

TEST_P(DocumentPaletteTest, DocumentTextStandsOutOfItsGround) {
    const Area areas[] = {
        {"textual", [&]() -> QWidget& { return *typedText().viewport(); }},
        {"graphical", [&]() -> QWidget& { return *typedGraphic().viewport(); }},
        {"textual full screen",
         [&]() -> QWidget& {
             typedText();
             vorn::showTextFullScreen();
             return *EditTextFullscreenFrm::instance().boxInUse()->viewport();
         }},
        {"graphical full screen",
         [&]() -> QWidget& {
             typedGraphic();
             vorn::showGraphicFullScreen();
             return *EditGraphFullscreenFrm::instance().boxInUse()->viewport();
         }},
    };
    for (int wrap : {1, 2})
        for (const Area& area : areas) {
            gTxtWWrap = wrap;
            const TextReading reading = readText(area.show());
            EXPECT_GE(reading.contrast, kTextContrast) << area.name << ", wrap " << wrap;
            EXPECT_GT(reading.pixels, 40) << area.name << ", wrap " << wrap;
            closeAll();
        }
    // What is shown is never written back: the settings hold what they held.
    EXPECT_EQ(gTFntColr, "-2147483640");
    EXPECT_EQ(gTFntBckC, "16777215");
}

// A new graphical document is the same file whatever the desktop's palette:
// its text takes the colour it is shown in on its white ground.
TEST_P(DocumentPaletteTest, NewGraphicalDocumentKeepsItsBytes) {
    QByteArray atDefault;
    {
        ScopedPalette scope(vorn::test::defaultPalette().palette());
        typedGraphic();
        atDefault = EditGraphFrm::instance().documentBytes();
    }
    closeDocuments();
    typedGraphic();
    EXPECT_EQ(EditGraphFrm::instance().documentBytes(), atDefault);
}

// The user's colours: a chosen ground takes the desktop's text colour along
// with it, and a chosen text colour is shown as chosen, even where it
// cannot be read.
TEST_P(DocumentPaletteTest, ChosenColoursAreShownAsChosen) {
    EditTextFrm& w = EditTextFrm::showWindow();
    const QColor desktopText = GetParam().palette().color(QPalette::Active, QPalette::Text);
    const struct {
        bool back;
        QColor chosen;
        QColor ground, text;
    } steps[] = {
        {true, Qt::black, Qt::black, readableOn(desktopText, Qt::black, kTextContrast)},
        {true, Qt::white, Qt::white, readableOn(desktopText, Qt::white, kTextContrast)},
        {false, Qt::white, Qt::white, Qt::white},
        {true, QColor(0x3c, 0x60, 0x3d), QColor(0x3c, 0x60, 0x3d), Qt::white},
    };
    for (const auto& s : steps) {
        ui_->expect(UiAnswer::colour(s.chosen));
        s.back ? w.MnuFormatarCordefundo_Click() : w.MnuFormatarCordotexto_Click();
        for (TextBox* box : {w.Text1, w.Text2}) {
            EXPECT_EQ(box->backColor(), s.ground) << s.chosen.name().toStdString();
            EXPECT_EQ(box->foreColor(), s.text) << s.chosen.name().toStdString();
        }
    }
    EXPECT_EQ(gTFntBckC, vbColorText(QColor(0x3c, 0x60, 0x3d)));
    EXPECT_EQ(gTFntColr, "16777215");
}

INSTANTIATE_TEST_SUITE_P(Palettes, DocumentPaletteTest, ::testing::ValuesIn(allPalettes()),
                         vorn::test::PaletteName());

} // namespace
