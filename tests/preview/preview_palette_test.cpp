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

TEST_P(PreviewPaletteTest, CalculatorDisplayAndItsHeadingsRead) {
    gPreviewText = documentText();
    ShowHp48PreviewWithWait();
    EditTextPreviewFrm& w = *EditTextPreviewFrm::loaded();
    QApplication::processEvents();
    const QImage text = w.Text4->viewport()->grab().toImage();
    const vorn::test::Reading lines = readingContrast(text);
    EXPECT_GE(lines.contrast, 4.5)
        << lines.ink.name().toStdString() << " on " << lines.ground.name().toStdString();
    const QRect picture = firstPicture(*w.Text4);
    ASSERT_FALSE(picture.isEmpty());
    EXPECT_GE(readingContrast(text.copy(picture)).contrast, 3.0);
    EXPECT_GE(readingContrast(w.Label1->grab().toImage()).contrast, 4.5);

    w.MnuPopUpMenu_Click();
    QTableWidget& grid = *w.Grid1;
    for (int row : {0, 1}) { // the chosen heading and another
        const QRect cell = grid.visualItemRect(grid.item(row, 0));
        const vorn::test::Reading r = readingContrast(grid.viewport()->grab(cell).toImage());
        EXPECT_GE(r.contrast, 4.5) << "row " << row << ": " << r.ink.name().toStdString() << " on "
                                   << r.ground.name().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Palettes, PreviewPaletteTest, ::testing::ValuesIn(allPalettes()),
                         vorn::test::PaletteName());
