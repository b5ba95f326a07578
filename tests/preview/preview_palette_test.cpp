// The previews under each desktop palette: the normal preview's page shows
// as it prints, the calculator's display and the heading list read, and
// the files they write keep their bytes.

#include "app/MDIFrm.h"
#include "common/handover.h"
#include "platform/main_window_host.h"
#include "platform/rich_text_box.h"
#include "preview/EditTextPreviewFrm.h"
#include "preview/EditTextPreviewNormalFrm.h"
#include "preview/EditTextPreviewNormalMenuFrm.h"
#include "preview/WaitFrm.h"
#include "preview/preview_launchers.h"

#include "palettes.h"
#include "reading_contrast.h"
#include "test_support.h"

#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextEdit>

#include <gtest/gtest.h>

using vorn::test::allPalettes;
using vorn::test::NamedPalette;
using vorn::test::readingContrast;

namespace {

// Text, a picture of set cells, a bold run and two headings.
QByteArray documentText() {
    return "\"first line\r\n\x9e"
           "FF99FF\x9e"
           "F0F0F0\r\nthird \x0b"
           "Bbold\x0b"
           "B line\r\n*Heading one\r\n*Heading two\"";
}

// Where the first picture of a box lies in its viewport.
QRect firstPicture(QTextEdit& box) {
    for (QTextBlock b = box.document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.charFormat().isImageFormat()) continue;
            QTextCursor at(box.document());
            at.setPosition(f.position());
            const QRect caret = box.cursorRect(at);
            return QRect(caret.left(), caret.top(), int(f.charFormat().toImageFormat().width()),
                         caret.height());
        }
    return {};
}

class PreviewPaletteTest : public vorn::test::PerPalette<vorn::test::UiTest> {
protected:
    void SetUp() override {
        PerPalette::SetUp();
        MDIFrm::instance();
        gPreviewCancel = 0;
    }
    void TearDown() override {
        if (auto* m = EditTextPreviewNormalMenuFrm::loaded()) m->unloadNow();
        if (auto* p = EditTextPreviewNormalFrm::loaded()) p->unloadNow();
        if (auto* p = EditTextPreviewFrm::loaded()) p->unloadNow();
        if (auto* w = WaitFrm::loaded()) w->unloadNow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        vorn::releaseMainWindow();
        PerPalette::TearDown();
    }
    EditTextPreviewNormalFrm& openNormal() {
        gPreviewText = documentText();
        gPreviewLineBreaks = 1;
        ShowNormalPreviewWithWait();
        EditTextPreviewNormalFrm& w = *EditTextPreviewNormalFrm::loaded();
        // No caret blinking into the pictures.
        w.Toolbar1->setFocus();
        QApplication::processEvents();
        return w;
    }
};

} // namespace

TEST_P(PreviewPaletteTest, NormalPreviewShowsItsPageAsItPrints) {
    EditTextPreviewNormalFrm& w = openNormal();
    const QImage page = w.Text4->viewport()->grab().toImage();
    // White paper, its text and its pictures in ink that reads on it.
    const vorn::test::Reading text = readingContrast(page);
    EXPECT_EQ(text.ground, QColor(Qt::white));
    EXPECT_GE(text.contrast, 4.5) << text.ink.name().toStdString();
    const QRect picture = firstPicture(*w.Text4);
    ASSERT_FALSE(picture.isEmpty());
    const vorn::test::Reading cells = readingContrast(page.copy(picture));
    EXPECT_GE(cells.contrast, 3.0)
        << cells.ground.name().toStdString() << " " << cells.ink.name().toStdString();
}

TEST_P(PreviewPaletteTest, NormalPreviewWritesTheSameRtfOnEveryDesktop) {
    const QByteArray here = openNormal().Text4->TextRTF();
    EditTextPreviewNormalFrm::loaded()->unloadNow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    vorn::releaseMainWindow();
    QByteArray standard;
    {
        vorn::test::ScopedPalette style(vorn::test::defaultPalette().palette());
        standard = openNormal().Text4->TextRTF();
    }
    EXPECT_EQ(here, standard);
}

TEST_P(PreviewPaletteTest, HeadingListReadsOnItsPeach) {
    openNormal();
    showHeadingNavigator();
    EditTextPreviewNormalMenuFrm* m = EditTextPreviewNormalMenuFrm::loaded();
    ASSERT_TRUE(m);
    QListWidget& list = *m->List1;
    // The second row, not the current one.
    const QRect row = list.visualItemRect(list.item(1));
    const vorn::test::Reading r = readingContrast(list.viewport()->grab(row).toImage());
    EXPECT_EQ(r.ground, QColor(255, 224, 192));
    EXPECT_GE(r.contrast, 4.5) << r.ink.name().toStdString();
}

// The display is the calculator's own green, RGB(61, 96, 60), under the
// style's own palette, its text, pictures and line number on it in the
// desktop's window text (black there, 2.9:1, as pinned). Under any other
// palette they read as text, on that green where the palette's text does,
// else on a shade of it. The chosen heading reads on its bar under every
// palette.
TEST_P(PreviewPaletteTest, CalculatorDisplayAndItsHeadingsRead) {
    const bool own = GetParam().name == "Default";
    const QColor green(61, 96, 60);
    const QColor text = GetParam().palette().color(QPalette::WindowText);
    gPreviewText = documentText();
    ShowHp48PreviewWithWait();
    EditTextPreviewFrm& w = *EditTextPreviewFrm::loaded();
    QApplication::processEvents();
    const QImage face = w.Image1->grab().toImage();
    const QColor display(face.pixel(vorn::preview::CalculatorFace::displayRect().center()));
    const QImage shown = w.Text4->viewport()->grab().toImage();
    const vorn::test::Reading lines = readingContrast(shown);
    const QRect picture = firstPicture(*w.Text4);
    ASSERT_FALSE(picture.isEmpty());
    const vorn::test::Reading cells = readingContrast(shown.copy(picture));
    const vorn::test::Reading number = readingContrast(w.Label1->grab().toImage());
    w.MnuPopUpMenu_Click();
    QTableWidget& grid = *w.Grid1;
    auto row = [&](int r) {
        return readingContrast(
            grid.viewport()->grab(grid.visualItemRect(grid.item(r, 0))).toImage());
    };
    const vorn::test::Reading chosen = row(0), heading = row(1);

    // The picture is mostly set cells: its ground is its ink.
    for (const vorn::test::Reading& r : {lines, number, heading})
        EXPECT_EQ(r.ground.name().toStdString(), display.name().toStdString());
    EXPECT_GE(chosen.contrast, 4.5)
        << chosen.ink.name().toStdString() << " on " << chosen.ground.name().toStdString();
    if (own) {
        EXPECT_EQ(display, green) << display.name().toStdString();
        // Black text (the caret, the display inverted, stands further).
        EXPECT_GT(vorn::test::colourCounts(shown).value(qRgb(0, 0, 0)), 100);
        EXPECT_EQ(cells.ink, green);
        EXPECT_EQ(cells.ground, QColor(Qt::black));
        for (const vorn::test::Reading& r : {number, heading})
            EXPECT_EQ(r.ink.name().toStdString(), "#000000") << r.ground.name().toStdString();
        return;
    }
    if (vorn::platform::contrastRatio(green, text) >= 4.5) {
        EXPECT_EQ(display, green) << display.name().toStdString();
    }
    EXPECT_NEAR(display.hsvHue(), green.hsvHue(), 3) << display.name().toStdString();
    for (const vorn::test::Reading& r : {lines, number, heading})
        EXPECT_GE(r.contrast, 4.5)
            << r.ink.name().toStdString() << " on " << r.ground.name().toStdString();
    EXPECT_GE(cells.contrast, 3.0);
}

INSTANTIATE_TEST_SUITE_P(Palettes, PreviewPaletteTest, ::testing::ValuesIn(allPalettes()),
                         vorn::test::PaletteName());
