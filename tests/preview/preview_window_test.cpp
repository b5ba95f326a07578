#include "app/MDIFrm.h"
#include "common/handover.h"
#include "common/preview_headings.h"
#include "common/settings.h"
#include "core/preview/preview_document.h"
#include "core/preview/preview_faces.h"
#include "platform/seams.h"
#include "platform/text_box.h"
#include "preview/EditTextPreviewFrm.h"
#include "preview/WaitFrm.h"
#include "preview/preview_host.h"
#include "preview/preview_launchers.h"
#include "text/EditTextFrm.h"

#include "test_support.h"
#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>

using namespace vorn::preview;

namespace {

QByteArray cell(const char* digits) {
    return QByteArray("\x9e") + digits;
}

class PreviewWindowTest : public vorn::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        gPreviewCancel = 0;
    }
    void TearDown() override {
        vorn::platform::setDoEventsHook({});
        if (auto* p = EditTextPreviewFrm::loaded()) p->unloadNow();
        if (auto* w = WaitFrm::loaded()) w->unloadNow();
        if (auto* t = EditTextFrm::loaded()) t->unloadNow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gPreviewCancel = 0;
        releaseMainWindow();
        UiTest::TearDown();
    }
};

// Six lines; a heading on line 5 and one on the last line.
QByteArray documentText() {
    return "\"first line\r\n" + cell("F00000") + cell("0F0000") + "\r\nthird \x0b" + "Bbold\x0b" +
           "B line\r\nfourth\r\n*Heading five\r\n*Last\"";
}

} // namespace

TEST_F(PreviewWindowTest, LauncherShowsTheCompiledPreview) {
    gPreviewText = documentText();
    ShowHp48PreviewWithWait();

    ASSERT_TRUE(EditTextPreviewFrm::isLoaded());
    EditTextPreviewFrm& w = *EditTextPreviewFrm::loaded();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), "HP48");
    // A fixed tool window of the main window: a close button, no maximise.
    EXPECT_EQ(w.windowType(), Qt::Tool);
    EXPECT_EQ(w.parentWidget(), &MDIFrm::instance());
    EXPECT_TRUE(w.windowFlags() & Qt::CustomizeWindowHint);
    EXPECT_FALSE(w.windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(WaitFrm::isLoaded()); // unloaded at the normal end
    EXPECT_TRUE(mainWindowHeld());
    EXPECT_EQ(gPreviewCancel, 0);
    EXPECT_TRUE(gPreviewText.endsWith("*Last\r\n"));
    EXPECT_FALSE(gPreviewText.startsWith('"'));

    QTextDocument* doc = w.Text4->document();
    EXPECT_EQ(doc->blockCount(), 7); // six lines and the empty one after the final line end
    EXPECT_EQ(doc->findBlockByNumber(0).text(), "first line");
    EXPECT_EQ(doc->findBlockByNumber(2).text(), "third bold line");
    EXPECT_EQ(doc->findBlockByNumber(1).text().size(), 1); // the picture
    EXPECT_TRUE(w.Text4->isReadOnly());
    EXPECT_TRUE(w.Image1->isVisible());
    EXPECT_EQ(w.Label1->text(), "1");
    EXPECT_FALSE(w.Grid1->isVisible());
    EXPECT_EQ(w.Grid1->geometry(), w.Text4->geometry());

    ASSERT_EQ(gHeadingCount, 2);
    EXPECT_EQ(gHeadingLines[1], 5);
    EXPECT_EQ(gHeadingTitles[1], "*Heading five");
    EXPECT_EQ(gHeadingLines[2], 6);
    ASSERT_EQ(w.Grid1->rowCount(), 2);
    EXPECT_EQ(w.Grid1->item(0, 0)->text(), "*Heading five");
    EXPECT_EQ(w.Grid1->rowHeight(0), (w.Grid1->height() + 5) / 10);

    // Closing lets the main window go.
    w.close();
    EXPECT_FALSE(EditTextPreviewFrm::isLoaded());
    EXPECT_FALSE(mainWindowHeld());
}

// The window is one picture of a calculator: the face covers it, and the text
// and the line number lie on the face's display, in the same pixels at every
// font size.
TEST_F(PreviewWindowTest, CalculatorStaysOnePictureAtEveryFontSize) {
    struct Shown {
        QSize window;
        QRect face, text, label, grid;
        bool operator==(const Shown&) const = default;
    };
    std::optional<Shown> atDesignSize;
    for (const double points : {9.0, 11.0, 14.0}) {
        SCOPED_TRACE(points);
        vorn::test::AppFont font(QStringLiteral("DejaVu Sans"), points);
        gPreviewText = documentText();
        ShowHp48PreviewWithWait();
        ASSERT_TRUE(EditTextPreviewFrm::isLoaded());
        EditTextPreviewFrm& w = *EditTextPreviewFrm::loaded();
        const Shown shown{w.size(), w.Image1->geometry(), w.Text4->geometry(), w.Label1->geometry(),
                          w.Grid1->geometry()};
        EXPECT_EQ(shown.face.size(), QSize(381, 322));
        EXPECT_TRUE(shown.face.contains(w.rect()));
        // The display with the dark rim drawn round it.
        const QRect glass =
            CalculatorFace::displayRect().adjusted(-5, -5, 5, 5).translated(shown.face.topLeft());
        EXPECT_TRUE(glass.contains(shown.text));
        EXPECT_TRUE(glass.contains(shown.label));
        EXPECT_EQ(shown.grid, shown.text);
        if (!atDesignSize) atDesignSize = shown;
        EXPECT_TRUE(shown == *atDesignSize);
        w.close();
    }
}

TEST_F(PreviewWindowTest, OpensCentredOverTheMainWindow) {
    MDIFrm& main = MDIFrm::instance();
    main.showNormal();
    main.setGeometry(180, 120, 560, 440);
    QCoreApplication::processEvents();
    gPreviewText = documentText();
    ShowHp48PreviewWithWait();
    ASSERT_TRUE(EditTextPreviewFrm::isLoaded());
    QCoreApplication::processEvents();
    const QRect shown = EditTextPreviewFrm::loaded()->frameGeometry();
    EXPECT_LE((shown.center() - main.frameGeometry().center()).manhattanLength(), 4)
        << shown.x() << "," << shown.y();
    EXPECT_TRUE(main.screen()->availableGeometry().contains(shown));
    main.hide();
}

TEST_F(PreviewWindowTest, StaleCancelFlagDoesNotStopACompile) {
    gPreviewText = documentText();
    gPreviewCancel = 1;
    EditTextPreviewFrm::instance();
    EXPECT_EQ(gPreviewCancel, 0);
    EXPECT_EQ(gHeadingCount, 2);
    // The last cell block's measures are handed over.
    EXPECT_EQ(gCellText, cell("F00000") + cell("0F0000"));
    EXPECT_EQ(gCellLineCount, 1);
    EXPECT_EQ(gCellCount, 2);
    EXPECT_EQ(gPicWidth, 8);
    EXPECT_EQ(gPicHeight, 6);
}

TEST_F(PreviewWindowTest, CancelInAnyPhaseLeavesNoPreview) {
    for (int phase = 1; phase <= 4; ++phase) {
        gPreviewText = documentText();
        const QString label = QString("Fase %1/4").arg(phase);
        vorn::platform::setDoEventsHook([label](long) {
            WaitFrm* w = WaitFrm::loaded();
            if (w && w->Label2->text().startsWith(label)) {
                w->Command1_Click();
                w->Command1_Click(); // a second click changes nothing
            }
        });
        const int headingsBefore = gHeadingCount = 7;
        ShowHp48PreviewWithWait();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(EditTextPreviewFrm::isLoaded()) << phase;
        EXPECT_EQ(gPreviewCancel, 0) << phase;
        EXPECT_FALSE(mainWindowHeld()) << phase;
        EXPECT_EQ(gHeadingCount, headingsBefore) << phase;
        ASSERT_TRUE(WaitFrm::isLoaded());
        EXPECT_FALSE(WaitFrm::loaded()->isVisible()) << phase;
        EXPECT_EQ(WaitFrm::loaded()->ProgressBar1->value(), 1) << phase;
    }
}

TEST_F(PreviewWindowTest, ProgressBarFollowsEachPhase) {
    // What the progress window shows each time the compile yields.
    struct Seen {
        int phase;
        QString label;
        int minimum, maximum, value;
    };
    std::vector<Seen> seen;
    vorn::platform::setDoEventsHook([&](long) {
        WaitFrm* w = WaitFrm::loaded();
        if (!w || !w->Label2->text().startsWith("Fase ")) return;
        const QString label = w->Label2->text();
        seen.push_back({label.mid(5, 1).toInt(), label, w->ProgressBar1->minimum(),
                        w->ProgressBar1->maximum(), w->ProgressBar1->value()});
    });
    gPreviewText.clear();
    for (int i = 0; i < 200; ++i)
        gPreviewText += QByteArray(19, 'a') + "\r\n"; // 4202 with the added line end
    ShowHp48PreviewWithWait();
    ASSERT_TRUE(EditTextPreviewFrm::isLoaded());

    auto first = [&](int phase) {
        for (const Seen& s : seen)
            if (s.phase == phase) return s;
        ADD_FAILURE() << phase;
        return Seen{};
    };
    auto last = [&](int phase) {
        for (auto s = seen.rbegin(); s != seen.rend(); ++s)
            if (s->phase == phase) return *s;
        ADD_FAILURE() << phase;
        return Seen{};
    };
    // Each phase shows its number at once, with its own range.
    const Seen p1 = first(1);
    EXPECT_EQ(p1.label, "Fase 1/4");
    EXPECT_EQ(p1.minimum, 1);
    EXPECT_EQ(p1.maximum, 4202);
    // Line breaking ends with the bar full; the next phases take a new range
    // and keep the value where the last one left it.
    EXPECT_EQ(last(1).value, 4202);
    for (int phase = 2; phase <= 4; ++phase) {
        const Seen start = first(phase);
        EXPECT_EQ(start.label, QString("Fase %1/4").arg(phase));
        EXPECT_EQ(start.minimum, 1);
        EXPECT_EQ(start.maximum, 4201); // the text ends with its CR
        EXPECT_EQ(start.value, qMin(last(phase - 1).value, 4201));
    }
    // The percentage shown is the bar's (but for the full bar that ends line
    // breaking), and it moves through each phase.
    std::map<int, std::set<QString>> percentages;
    for (const Seen& s : seen) {
        if (!s.label.contains('[')) continue;
        if (s.value < s.maximum) {
            EXPECT_EQ(s.label, phaseProgressText(s.phase, s.value, s.maximum));
        }
        percentages[s.phase].insert(s.label);
    }
    for (int phase = 1; phase <= 4; ++phase) {
        EXPECT_GE(percentages[phase].size(), 3u) << phase;
        const QString end = last(phase).label;
        const qsizetype open = end.indexOf('[') + 1;
        EXPECT_GE(end.mid(open, end.indexOf('%') - open).toInt(), 90) << phase;
    }
}

// The phase line counts the core's steps from 0 (tested there); what the
// window adds is taking any 64-bit percentage: one past what an int holds
// is still a percentage no value reaches, not a small one.
TEST(WaitFrmPercent, PercentagesAreTheStepsFromZeroForAnyPercentage) {
    EXPECT_EQ(WaitFrm::percentOf(4200, 4201), 99);
    EXPECT_EQ(WaitFrm::firstValueAtPercent(100, 4201), 4201);
    EXPECT_EQ(WaitFrm::firstValueAtPercent(101, 4201), LLONG_MAX);
    EXPECT_EQ(WaitFrm::firstValueAtPercent((qint64(1) << 32) + 50, 4201), LLONG_MAX);
    EXPECT_EQ(WaitFrm::firstValueAtPercent(-(qint64(1) << 32) + 50, 4201), 0);
}

TEST_F(PreviewWindowTest, ProgressWindowStartsWithItsOwnTexts) {
    WaitFrm& w = WaitFrm::instance();
    EXPECT_EQ(w.Label1->text(), "Mensagem1");
    EXPECT_EQ(w.Label2->text(), "Mensagem2");
    EXPECT_EQ(w.Command1->text(), "Cancel");
    EXPECT_EQ(w.size(), QSize(313, 148));
}

TEST_F(PreviewWindowTest, ShortTextIsShownAsHandedOver) {
    // An empty selection arrives as nothing or as its two quotes: not
    // compiled, but shown in the same calculator as any preview.
    for (const QByteArray& text : {QByteArray(""), QByteArray("\""), QByteArray("\"\"")}) {
        SCOPED_TRACE(text.constData());
        gPreviewText = text;
        gHeadingCount = 3;
        ShowHp48PreviewWithWait();
        ASSERT_TRUE(EditTextPreviewFrm::isLoaded());
        EditTextPreviewFrm& w = *EditTextPreviewFrm::loaded();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.Text4->document()->toPlainText(), QString::fromLatin1(text));
        EXPECT_EQ(gPreviewText, text);
        EXPECT_EQ(w.Grid1->rowCount(), 0);
        EXPECT_EQ(gHeadingCount, 3); // untouched
        EXPECT_FALSE(WaitFrm::loaded()->isVisible());
        EXPECT_TRUE(w.Text4->isVisible());
        EXPECT_TRUE(w.Image1->isVisible());
        EXPECT_TRUE(w.Label1->isVisible());
        EXPECT_EQ(w.Label1->text(), "1");
        EXPECT_EQ(w.Grid1->geometry(), w.Text4->geometry());
        w.close();
        EXPECT_FALSE(EditTextPreviewFrm::isLoaded());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(PreviewWindowTest, GridShowsTheHeadingsLineAndJumpsToIt) {
    gPreviewText = documentText();
    ShowHp48PreviewWithWait();
    ASSERT_TRUE(EditTextPreviewFrm::isLoaded());
    EditTextPreviewFrm& w = *EditTextPreviewFrm::loaded();

    w.MnuPopUpMenu_Click();
    EXPECT_TRUE(w.Grid1->isVisible());
    w.Grid1->setCurrentCell(0, 0);
    w.Grid1_Click();
    EXPECT_EQ(w.Label1->text(), "5");
    w.Grid1_DblClick();
    EXPECT_FALSE(w.Grid1->isVisible());
    // The selection covers the line end of line 5.
    QTextCursor c = w.Text4->textCursor();
    const QTextBlock line5 = w.Text4->document()->findBlockByNumber(4);
    EXPECT_EQ(c.selectionStart(), line5.position() + line5.length() - 1);
    EXPECT_EQ(c.selectionEnd(), c.selectionStart() + 1);

    // The last line's heading: the caret goes to the end of the text.
    w.MnuPopUpMenu_Click();
    w.Grid1->setCurrentCell(1, 0);
    w.Grid1_DblClick();
    c = w.Text4->textCursor();
    EXPECT_EQ(c.selectionStart(), w.Text4->document()->characterCount() - 1);

    // Moving the caret shows its line.
    c.setPosition(w.Text4->document()->findBlockByNumber(3).position() + 2);
    w.Text4->setTextCursor(c);
    w.Text4_KeyUp();
    EXPECT_EQ(w.Label1->text(), "4");

    // A selection made backwards shows the line of its end.
    c.setPosition(w.Text4->document()->findBlockByNumber(3).position() + 1);
    c.setPosition(w.Text4->document()->findBlockByNumber(0).position() + 1,
                  QTextCursor::KeepAnchor);
    w.Text4->setTextCursor(c);
    w.Text4_MouseUp();
    EXPECT_EQ(w.Label1->text(), "4");
}

// A real double-click on each row: the jump goes to that row's heading, and
// the line indicator keeps what the click before it wrote.
TEST_F(PreviewWindowTest, DoubleClickOnARowJumpsToItsHeading) {
    const struct {
        QByteArray text;
        std::vector<int> lines;
        int lastLine;
    } cases[] = {
        {documentText(), {5, 6}, 6},
        {"\"top\r\n*One\r\nx\r\n*Two\r\ny\r\n*Three\r\nz\"", {2, 4, 6}, 7},
    };
    for (const auto& k : cases) {
        gPreviewText = k.text;
        ShowHp48PreviewWithWait();
        ASSERT_TRUE(EditTextPreviewFrm::isLoaded());
        EditTextPreviewFrm& w = *EditTextPreviewFrm::loaded();
        ASSERT_EQ(w.Grid1->rowCount(), int(k.lines.size()));
        // Every order of rows, the same row twice included.
        std::vector<int> rows;
        for (int r = int(k.lines.size()) - 1; r >= 0; --r)
            rows.push_back(r);
        rows.push_back(0);
        rows.push_back(0);
        rows.push_back(int(k.lines.size()) - 1);
        for (const int row : rows) {
            w.MnuPopUpMenu_Click();
            w.Grid1->setFocus();
            QApplication::processEvents();
            const QPoint at = w.Grid1->visualRect(w.Grid1->model()->index(row, 0)).center();
            // Press, release, double-click, release: the last release still
            // reaches the grid, hidden by then.
            QWidget* viewport = w.Grid1->viewport();
            QTest::mousePress(viewport, Qt::LeftButton, {}, at);
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
            QMouseEvent twice(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at),
                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &twice);
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
            QApplication::processEvents();
            const int line = k.lines[size_t(row)];
            EXPECT_FALSE(w.Grid1->isVisible());
            EXPECT_EQ(w.Label1->text(), QString::number(line)) << k.text.data() << " row " << row;
            // The line break ending the heading's line (none after the last line).
            const QTextBlock block = w.Text4->document()->findBlockByNumber(line - 1);
            const int lineEnd = line < k.lastLine ? block.position() + block.length() - 1
                                                  : w.Text4->document()->characterCount() - 1;
            EXPECT_EQ(w.Text4->textCursor().selectionStart(), lineEnd)
                << k.text.data() << " row " << row;
        }
        w.unload();
    }
}

TEST_F(PreviewWindowTest, RightClickShowsTheLineThenTheMenu) {
    gPreviewText = documentText();
    ShowHp48PreviewWithWait();
    EditTextPreviewFrm& w = *EditTextPreviewFrm::loaded();
    QTextCursor c = w.Text4->textCursor();
    c.setPosition(w.Text4->document()->findBlockByNumber(2).position());
    w.Text4->setTextCursor(c);
    w.Text4_MouseDown(Qt::RightButton, w.Text4->mapToGlobal(QPoint(5, 5)));
    EXPECT_EQ(w.Label1->text(), "3");
    EXPECT_TRUE(w.MnuPopUp->isVisible());
    ASSERT_EQ(w.MnuPopUp->actions().size(), 1);
    EXPECT_EQ(w.MnuPopUp->actions()[0]->text(), "&Menu");
    w.MnuPopUp->hide();
}

TEST_F(PreviewWindowTest, GridWithoutHeadingsDoesNothingButHide) {
    gPreviewText = "no headings here\r\nat all";
    ShowHp48PreviewWithWait();
    EditTextPreviewFrm& w = *EditTextPreviewFrm::loaded();
    EXPECT_EQ(gHeadingCount, 0);
    w.MnuPopUpMenu_Click();
    EXPECT_EQ(w.Grid1->rowCount(), 0);
    w.Grid1_Click();
    w.Grid1_KeyPress();
    EXPECT_EQ(w.Label1->text(), "1");
    const int caret = w.Text4->textCursor().position();
    w.Grid1_DblClick();
    EXPECT_FALSE(w.Grid1->isVisible());
    EXPECT_EQ(w.Text4->textCursor().position(), caret);
}

TEST_F(PreviewWindowTest, FacesAreAskedForByNameAndFitWhenMissing) {
    CompiledPreview p;
    for (char c : QByteArray("ab"))
        p.text.push_back({uchar(c), Face::Bold, -1});
    p.text.push_back({'c', Face::Base, -1});

    for (bool installed : {true, false}) {
        const PreviewFaces faces = PreviewFaces::make(installed);
        auto doc = buildPreviewDocument(p, faces, kDisplayGreen, Qt::black);
        QTextCursor cur(doc.get());
        cur.setPosition(1);
        const QTextCharFormat bold = cur.charFormat();
        EXPECT_EQ(bold.fontFamilies().toStringList().value(0), "VORNBold");
        cur.setPosition(3);
        EXPECT_EQ(cur.charFormat().fontFamilies().toStringList().value(0), "VORN");
        EXPECT_EQ(bold.fontWeight() == QFont::Bold, !installed);
    }
    // The stand-in face, and the generated VORN face the tests load, fit 33
    // columns into the calculator's 264 pixels.
    const QFont base = PreviewFaces::make(false).baseFont();
    EXPECT_LE(QFontMetricsF(base).horizontalAdvance(QString(33, 'M')), 33 * kColumnPixels);
    ASSERT_TRUE(PreviewFaces::detect().installed());
    const QFont vorn = PreviewFaces::detect().baseFont();
    EXPECT_LE(QFontMetricsF(vorn).horizontalAdvance(QString(33, 'M')), 33 * kColumnPixels);
}

TEST_F(PreviewWindowTest, PicturesAreShownAtTwoScreenPixelsPerCalculatorPixel) {
    CompileOutcome o =
        compileTextPreview("x\r\n" + cell("100000") + cell("000000") + "\r\ny", true, {});
    auto doc = buildPreviewDocument(o.preview, PreviewFaces::make(false), kDisplayGreen, Qt::black);
    QTextCursor cur(doc->findBlockByNumber(1));
    cur.movePosition(QTextCursor::Right);
    const QTextImageFormat image = cur.charFormat().toImageFormat();
    ASSERT_TRUE(image.isValid());
    EXPECT_EQ(image.width(), 16);
    EXPECT_EQ(image.height(), 12);
}

TEST_F(PreviewWindowTest, ClosingOrCancellingGivesTheFocusBackToTheDocument) {
    gTxtWWrap = 1;
    gSuppressSavePrompt = 1;
    EditTextFrm& doc = EditTextFrm::showWindow();
    doc.Text1->setText("some text\r\n*Heading\r\nmore");
    for (bool cancel : {false, true}) {
        MDIFrm::instance().activateWindow();
        QApplication::setActiveWindow(&MDIFrm::instance());
        doc.Text1->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(doc.Text1));
        vorn::platform::setDoEventsHook([cancel](long) {
            if (cancel) gPreviewCancel = 1;
        });
        doc.MnuVerPrévisualizartudoEstiloHP48_Click();
        if (!cancel) {
            ASSERT_TRUE(EditTextPreviewFrm::isLoaded());
            EditTextPreviewFrm::loaded()->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(EditTextPreviewFrm::isLoaded()) << cancel;
        EXPECT_FALSE(mainWindowHeld()) << cancel;
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), &MDIFrm::instance()) << cancel;
        EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(doc.Text1)) << cancel;
    }
    gSuppressSavePrompt = 0;
}

// A keyboard user's road: the Menu key or Shift+F10 opens the pop-up below
// the caret, its "Menu" shows the headings with the keys in them, Return
// jumps, Escape leaves the list, then the window, and the document has the
// keys again.
TEST_F(PreviewWindowTest, KeysOpenTheMenuChooseAHeadingAndEscapeCloses) {
    gTxtWWrap = 1;
    gSuppressSavePrompt = 1;
    EditTextFrm& doc = EditTextFrm::showWindow();
    doc.Text1->setText(documentText());
    MDIFrm::instance().activateWindow();
    QApplication::setActiveWindow(&MDIFrm::instance());
    doc.Text1->setFocus();
    doc.MnuVerPrévisualizartudoEstiloHP48_Click();
    ASSERT_TRUE(EditTextPreviewFrm::isLoaded());
    EditTextPreviewFrm& w = *EditTextPreviewFrm::loaded();
    QApplication::setActiveWindow(&w);
    w.Text4->setFocus();
    QTextCursor c = w.Text4->textCursor();
    c.setPosition(w.Text4->document()->findBlockByNumber(2).position() + 3);
    w.Text4->setTextCursor(c);

    const QRect caret = w.Text4->cursorRect();
    const QPoint below = w.Text4->viewport()->mapToGlobal(QPoint(caret.left(), caret.bottom() + 1));
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_Menu, Qt::NoModifier},
                                                              {Qt::Key_F10, Qt::ShiftModifier}};
    for (const auto& [key, mods] : keys) {
        QTest::keyClick(w.Text4, key, mods);
        ASSERT_TRUE(w.MnuPopUp->isVisible()) << key;
        EXPECT_EQ(w.MnuPopUp->pos(), below) << key;
        if (key == Qt::Key_Menu) {
            w.MnuPopUp->hide();
            continue;
        }
        QTest::keyClick(w.MnuPopUp, Qt::Key_Down);
        QTest::keyClick(w.MnuPopUp, Qt::Key_Return);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.Grid1->isVisible(); }, 2000));
    EXPECT_EQ(QApplication::focusWidget(), w.Grid1);
    EXPECT_EQ(w.Grid1->currentRow(), 0);

    // The second heading, the last line's: the caret goes to the end.
    QTest::keyClick(w.Grid1, Qt::Key_Down);
    QTest::keyClick(w.Grid1, Qt::Key_Return);
    EXPECT_FALSE(w.Grid1->isVisible());
    EXPECT_EQ(w.Text4->textCursor().selectionStart(), w.Text4->document()->characterCount() - 1);
    EXPECT_EQ(QApplication::focusWidget(), w.Text4);

    // Escape leaves the list for the text, then closes the window.
    w.MnuPopUpMenu_Click();
    ASSERT_EQ(QApplication::focusWidget(), w.Grid1);
    QTest::keyClick(w.Grid1, Qt::Key_Escape);
    EXPECT_FALSE(w.Grid1->isVisible());
    EXPECT_TRUE(EditTextPreviewFrm::isLoaded());
    EXPECT_EQ(QApplication::focusWidget(), w.Text4);
    QTest::keyClick(w.Text4, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(EditTextPreviewFrm::isLoaded());
    EXPECT_FALSE(mainWindowHeld());
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(doc.Text1));
    gSuppressSavePrompt = 0;
}
