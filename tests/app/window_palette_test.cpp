// The main window and its start dialog under every desktop palette, read
// from their pixels: the textual Format toolbar's drawn letters (B, I, U, N,
// the inverse A, the left italic, the double A, x with its exponent and
// index, the text-colour A) stand out of their button's face, and the frame
// round the chosen edition out of the dialog.
#include "app/QuestionFrm.h"
#include "app_fixture.h"
#include "edition/edition_picture.h"
#include "palettes.h"
#include "platform/readable_colour.h"
#include "reading_contrast.h"
#include "text/EditTextFrm.h"

#include <QFrame>
#include <QHash>
#include <QImage>
#include <QToolBar>

using vorn::test::allPalettes;

namespace {

// How many of a button's pixels stand out 3:1 from its face, the colour
// most of its pixels have.
int standingPixels(QWidget& button) {
    return vorn::test::standingPixels(button.grab().toImage(), vorn::platform::kMarkContrast);
}

class WindowPaletteTest : public vorn::test::PerPalette<vorn::test::AppTest> {};

TEST_P(WindowPaletteTest, FormatLettersStandOutOfTheButtonFace) {
    MDIFrm& f = MDIFrm::instance();
    f.show();
    EditTextFrm::showWindow();
    ASSERT_TRUE(f.Toolbar3->isVisible());
    for (const char* key :
         {"Bold", "Itálico à direita", "Underline", "Normal", "Inverso", "Itálico à esquerda",
          "Dupla largura", "Superior à linha", "Inferior à linha", "Cor do texto"}) {
        QAction* action = f.Toolbar3->findChild<QAction*>(QString::fromUtf8(key));
        ASSERT_TRUE(action) << key;
        QWidget* button = f.Toolbar3->widgetForAction(action);
        ASSERT_TRUE(button) << key;
        EXPECT_GE(standingPixels(*button), 15) << key;
    }
}

TEST_P(WindowPaletteTest, ChosenEditionFrameStandsOutOfTheDialog) {
    gQuestion = 1;
    QuestionFrm& q = QuestionFrm::instance();
    const QImage dialog = q.grab().toImage();
    for (int i = 0; i < 4; ++i) {
        const QFrame& bar = *q.Line[size_t(i)];
        ASSERT_FALSE(bar.isHidden()) << i;
        const QPoint middle = bar.mapTo(&q, bar.rect().center());
        // Read beside the picture, on the dialog's own ground.
        const QPoint ground = q.Picture1->mapTo(&q, QPoint(-4, q.Picture1->height() / 2));
        EXPECT_GE(vorn::platform::contrastRatio(QColor(dialog.pixel(middle)),
                                                QColor(dialog.pixel(ground))),
                  vorn::platform::kMarkContrast)
            << i;
    }
    q.Command2_Click();
}

INSTANTIATE_TEST_SUITE_P(Palettes, WindowPaletteTest, ::testing::ValuesIn(allPalettes()),
                         vorn::test::PaletteName());

} // namespace
