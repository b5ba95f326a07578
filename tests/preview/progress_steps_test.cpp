#include "common/handover.h"
#include "core/base/progress_steps.h"
#include "platform/seams.h"
#include "preview/EditTextPreviewFrm.h"
#include "preview/EditTextPreviewNormalFrm.h"
#include "preview/WaitFrm.h"
#include "preview/preview_host.h"
#include "preview/preview_launchers.h"

#include "test_support.h"
#include <QProgressBar>

#include <gtest/gtest.h>
#include <map>

using vorn::preview::releaseMainWindow;

namespace {

class PreviewProgressTest : public vorn::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        gPreviewCancel = 0;
        gPreviewLineBreaks = 1;
    }
    void TearDown() override {
        if (auto* p = EditTextPreviewFrm::loaded()) p->unloadNow();
        if (auto* p = EditTextPreviewNormalFrm::loaded()) p->unloadNow();
        if (auto* w = WaitFrm::loaded()) w->unloadNow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gPreviewCancel = 0;
        gPreviewLineBreaks = 0;
        releaseMainWindow();
        UiTest::TearDown();
    }
};

// Many lines, each a few words and two graphic cells: thousands of phase
// positions and of small pictures.
QByteArray manyLines() {
    QByteArray text;
    for (int i = 0; i < 1500; ++i)
        text += "Line " + QByteArray::number(i) +
                " of words \x9e"
                "0F0F0F\x9e"
                "F0F0F0\r\n";
    return text;
}

} // namespace

// A screen reader speaks each value a bar takes: each phase moves the phase
// bar, and the whole compile the picture bar, in about a hundred steps at
// most, however long the text and however many its pictures.
TEST_F(PreviewProgressTest, EachBarMovesInAtMostAHundredStepsAJob) {
    const std::pair<const char*, void (*)()> previews[] = {
        {"HP48", &ShowHp48PreviewWithWait},
        {"normal", &ShowNormalPreviewWithWait},
    };
    for (const auto& [name, launch] : previews) {
        SCOPED_TRACE(name);
        WaitFrm& wait = WaitFrm::instance();
        std::map<int, int> phaseChanges; // per phase shown in the phase line
        int pictureChanges = 0;
        QObject::connect(
            wait.ProgressBar1, &QProgressBar::valueChanged, &wait,
            [&wait, &phaseChanges] { ++phaseChanges[wait.Label2->text().mid(5, 1).toInt()]; });
        QObject::connect(wait.ProgressBar2, &QProgressBar::valueChanged, &wait,
                         [&pictureChanges] { ++pictureChanges; });
        gPreviewText = manyLines();
        launch();
        ASSERT_FALSE(WaitFrm::isLoaded()); // the compile ran to its end

        // Every phase ran and was shown moving.
        ASSERT_EQ(phaseChanges.size(), 4u);
        for (const auto& [phase, changes] : phaseChanges) {
            EXPECT_GE(changes, 10) << "phase " << phase;
            EXPECT_LE(changes, vorn::kProgressSteps + 2) << "phase " << phase;
        }
        EXPECT_GE(pictureChanges, 10);
        EXPECT_LE(pictureChanges, vorn::kProgressSteps + 2);
        if (auto* p = EditTextPreviewFrm::loaded()) p->unloadNow();
        if (auto* p = EditTextPreviewNormalFrm::loaded()) p->unloadNow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        releaseMainWindow();
    }
}
