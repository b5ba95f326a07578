// An underline right above an inverse line shows in the graphical document
// box and in what it prints, a row of paper between the two, at every text
// size from 8 to 20 points, at the screen scales x1, x1.5 and x2 and on
// paper read at 150 and 300 dpi; the paper follows the edits and never
// reaches the file.
#include "ink_column.h"
#include "test_support.h"

#include "app/MDIFrm.h"
#include "common/handover.h"
#include "common/settings_record.h"
#include "graphic/EditGraphFrm.h"
#include "platform/rich_text_box.h"
#include "platform/ui.h"
#include "platform/ui_script.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTextBlock>
#include <QTextCursor>
#include <cmath>
#include <iterator>

using namespace vorn::platform;
using vorn::test::InkRun;

namespace {

constexpr char kScaleVariable[] = "VORN_UNDERLINE_SCALE";
constexpr double kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20};
constexpr int kGroupOffsets = 26; // two lines of ten blanks and an empty one

// For each size, an empty line between: ten blanks in the underline face
// over ten in the inverse face, as a .vng the box itself writes.
QByteArray pairsDocument() {
    RichTextBox b;
    QByteArray text;
    for (size_t i = 0; i < std::size(kSizes); ++i)
        text += "          \r\n          \r\n\r\n";
    text.chop(4);
    b.setText(text);
    for (size_t i = 0; i < std::size(kSizes); ++i) {
        const int group = int(i) * kGroupOffsets;
        b.setSelStart(group);
        b.setSelLength(kGroupOffsets - 2);
        b.setSelFontSize(kSizes[i]);
        b.setSelLength(10);
        b.setSelFontName("VORNUnderline");
        b.setSelStart(group + 12);
        b.setSelLength(10);
        b.setSelFontName("VORNInverse");
    }
    return b.TextRTF();
}

// The marks down the middle of the pair of size i, from the top of the
// underlined line to the bottom of the inverse one, read from the screen.
std::vector<InkRun> pairOnScreen(RichTextBox& box, size_t i) {
    const QTextBlock under = box.document()->findBlockByNumber(int(i) * 3);
    const QTextBlock inverse = under.next();
    QTextCursor at(box.document());
    at.setPosition(inverse.position());
    box.setTextCursor(at);
    box.ensureCursorVisible();
    at.setPosition(under.position() + 4);
    box.setTextCursor(at);
    box.ensureCursorVisible();
    const QRect left = box.cursorRect(at);
    at.setPosition(under.position() + 5);
    const QRect right = box.cursorRect(at);
    at.setPosition(inverse.position());
    const QRect below = box.cursorRect(at);
    const QImage screen = box.viewport()->grab().toImage();
    const double ratio = screen.devicePixelRatio();
    const int x = int((left.x() + right.x()) / 2 * ratio);
    return vorn::test::inkRuns(screen, x, int(std::floor(left.top() * ratio)) - 1,
                               int(std::ceil((below.bottom() + 1) * ratio)) + 1,
                               box.palette().color(QPalette::Base));
}

// Two marks, each plainly apart from the rows around it.
void expectApart(const std::vector<InkRun>& marks) {
    ASSERT_EQ(marks.size(), 2u) << "the underline merges into the box or is lost";
    for (const InkRun& mark : marks)
        EXPECT_GE(vorn::test::plainestEdge(mark), 4.5) << "rows " << mark.top << "-" << mark.bottom;
}

class UnderlinePaperTest : public vorn::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        resetDocumentState();
        MDIFrm::instance();
    }
    void TearDown() override {
        gSuppressSavePrompt = 1;
        if (EditGraphFrm* w = EditGraphFrm::loaded()) w->unload();
        gSuppressSavePrompt = 0;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        UiTest::TearDown();
    }
    // The pairs as a file, opened in the graphical window.
    EditGraphFrm& openPairs() {
        file_ = pairsDocument();
        QFile f(path("pairs.vng"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(file_) == file_.size());
        f.close();
        EditGraphFrm& w = EditGraphFrm::showWindow();
        ui_->expect(UiAnswer::openFile(path("pairs.vng")));
        w.FicheiroAbrir();
        return w;
    }
    QByteArray file_;
};

// Run in a copy of this program at each screen scale.
class UnderlinePaperAtScale : public UnderlinePaperTest {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty(kScaleVariable))
            GTEST_SKIP() << "runs inside UnderlinePaperTest, at a screen scale";
        UnderlinePaperTest::SetUp();
    }
    void TearDown() override {
        if (!qEnvironmentVariableIsEmpty(kScaleVariable)) UnderlinePaperTest::TearDown();
    }
};

TEST_F(UnderlinePaperAtScale, TheBoxShowsEachUnderlineApartFromTheBoxBelow) {
    EditGraphFrm& w = openPairs();
    // The box that wraps, then the one that does not.
    for (const int round : {0, 1}) {
        if (round == 1) w.MnuEditarTranslinearpalavras->trigger();
        for (size_t i = 0; i < std::size(kSizes); ++i) {
            SCOPED_TRACE(testing::Message()
                         << kSizes[i] << " pt, box " << (round == 0 ? "wrapping" : "not wrapping"));
            expectApart(pairOnScreen(*w.box(), i));
        }
    }
}

} // namespace

TEST_F(UnderlinePaperTest, TheBoxShowsEachUnderlineApartAtEveryScale) {
    for (const char* scale : {"1", "1.5", "2"}) {
        SCOPED_TRACE(scale);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kScaleVariable), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(scale));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=UnderlinePaperAtScale.*")});
        const bool finished = child.waitForFinished(120'000);
        if (!finished) child.kill(), child.waitForFinished();
        const std::string output = child.readAll().toStdString();
        ASSERT_TRUE(finished) << "the copy ran too long:\n" << output;
        EXPECT_EQ(child.exitCode(), 0) << output;
        EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
    }
}

// What prints: every pair on the first page, two marks each, read at both
// resolutions down the middle of the blanks.
TEST_F(UnderlinePaperTest, PrintsEachUnderlineApartFromTheBoxBelow) {
    EditGraphFrm& w = openPairs();
    ui_->expect(UiAnswer::printer(path("pairs.pdf"), 1));
    w.Imprimir();
    for (const int dpi : {150, 300}) {
        SCOPED_TRACE(dpi);
        const QImage page = vorn::test::pdfPagePicture(path("pairs.pdf"), 1, dpi, path("pairs"));
        if (page.isNull()) GTEST_SKIP() << "pdftoppm is needed to read the printed page";
        const QColor paper(255, 255, 255);
        // Every run starts in the first column and holds ten blanks: the
        // middle of the narrowest is a blank of each.
        const auto [first, last] = vorn::test::inkColumns(page, paper);
        ASSERT_GT(last, first);
        const int x = first + (last - first) * 8 / 20 / 2; // inside the 8 pt blanks
        const std::vector<InkRun> marks = vorn::test::inkRuns(page, x, 0, page.height(), paper);
        ASSERT_EQ(marks.size(), 2 * std::size(kSizes)) << "marks that touch merge";
        for (const InkRun& mark : marks)
            EXPECT_GE(vorn::test::plainestEdge(mark), 4.5)
                << "rows " << mark.top << "-" << mark.bottom;
    }
}

// The paper is the box's layout alone: the document saved holds the bytes
// it was opened from, byte for byte.
TEST_F(UnderlinePaperTest, TheSavedDocumentKeepsItsBytes) {
    EditGraphFrm& w = openPairs();
    ASSERT_EQ(w.box()->document()->findBlockByNumber(0).blockFormat().lineHeightType(),
              QTextBlockFormat::LineDistanceHeight);
    ui_->expect(UiAnswer::saveFile(path("saved.vng")));
    w.FicheiroGuardarComo();
    EXPECT_EQ(vorn::test::readFile(path("saved.vng")), file_);
}
