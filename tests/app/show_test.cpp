/*
 * These tests drive vorn::Mostrar with a probe form whose static fields count its loads, record
 * whether it was visible during load, and choose whether the load holds the main window or unloads
 * the form at once. The fixture resets those switches before each test and unloads any probe left
 * open afterwards, because the statics outlive every instance. Together the tests check that a
 * second call only refocuses, that a closed window loads anew, that holding the main window still
 * leaves the probe usable and is released on close, and that NoFocus leaves activation where it
 * was.
 */
#include "app_fixture.h"
#include "common/settings.h"
#include "graphic/EditGraphFrm.h"
#include "platform/form.h"
#include "platform/rich_text_box.h"
#include "platform/show.h"
#include "platform/text_box.h"
#include "text/EditTextFrm.h"

#include <QApplication>

using namespace vorn::test;

namespace {

class ProbeFrm : public vorn::platform::SingleForm<ProbeFrm> {
public:
    // Created with no parent; the first test expects Mostrar to make the main window its owner
    // while it keeps Qt::Tool.
    ProbeFrm() : SingleForm(nullptr, Qt::Tool) { resize(200, 100); }
    static inline int loads = 0;
    // Starts true, so a false reading proves the load ran and found the form still hidden.
    static inline bool visibleDuringLoad = true;
    static inline bool holdFrame = false;
    static inline bool closeInLoad = false;
    void Form_Load() override {
        ++loads;
        visibleDuringLoad = isVisible();
        move(140, 90);
        // Paired with the release in Form_Unload, so unloading the probe enables the main window
        // again.
        if (holdFrame) vorn::holdMainWindow();
        if (closeInLoad) unload();
    }
    void Form_Unload(int&) override {
        if (holdFrame) vorn::releaseMainWindow();
    }
};

class ShowTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ProbeFrm::loads = 0;
        ProbeFrm::holdFrame = false;
        ProbeFrm::closeInLoad = false;
    }
    void TearDown() override {
        // Unloading here means the next test starts with no probe instance, whatever the last one
        // left open.
        if (ProbeFrm* w = ProbeFrm::loaded()) w->unloadNow();
        AppTest::TearDown();
    }
};

TEST_F(ShowTest, LoadsOnceShowsOwnedByTheMainWindowAndFocuses) {
    vorn::Mostrar<ProbeFrm>();
    ASSERT_TRUE(ProbeFrm::isLoaded());
    ProbeFrm& w = ProbeFrm::instance();
    EXPECT_EQ(ProbeFrm::loads, 1);
    EXPECT_FALSE(ProbeFrm::visibleDuringLoad); // the load ran before it was visible
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.isWindow());
    EXPECT_EQ(w.parentWidget(), &MDIFrm::instance());
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(w.pos(), QPoint(140, 90)); // where its load put it
    QApplication::processEvents();       // activation arrives as a window-system event
    EXPECT_EQ(QApplication::activeWindow(), &w);

    // Already open: only the focus; the load does not run again.
    w.move(10, 20);
    vorn::Mostrar<ProbeFrm>();
    EXPECT_EQ(ProbeFrm::loads, 1);
    EXPECT_EQ(w.pos(), QPoint(10, 20));
}

TEST_F(ShowTest, ClosedWindowLoadsAnew) {
    vorn::Mostrar<ProbeFrm>();
    ASSERT_TRUE(ProbeFrm::instance().unload());
    // Runs pending deletions before the second show, which must run the load again, so loads
    // reaches 2.
    flushDeletes();
    vorn::Mostrar<ProbeFrm>();
    EXPECT_EQ(ProbeFrm::loads, 2);
    EXPECT_TRUE(ProbeFrm::instance().isVisible());
}

TEST_F(ShowTest, WindowThatDisablesTheMainWindowIsStillShownAndUsable) {
    ProbeFrm::holdFrame = true;
    vorn::Mostrar<ProbeFrm>();
    ProbeFrm& w = ProbeFrm::instance();
    EXPECT_FALSE(MDIFrm::instance().Enabled());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.isEnabled());
    ASSERT_TRUE(w.unload());
    EXPECT_TRUE(MDIFrm::instance().Enabled());
}

// Typing goes on in the document once a dialog that held the main window is
// closed by its close box: the box in use has the focus again, in both
// editions and with either box in use.
TEST_F(ShowTest, ClosingAHoldingDialogGivesTheBoxInUseTheFocus) {
    ProbeFrm::holdFrame = true;
    // Covers all four pairs: editions 1 and 2, each with wrap setting 1 and 2.
    for (int edition : {1, 2}) {
        for (int wrap : {1, 2}) {
            SCOPED_TRACE(testing::Message() << "edition " << edition << ", box " << wrap);
            gTxtWWrap = wrap;
            QWidget* box = edition == 1
                               ? static_cast<QWidget*>(EditTextFrm::showWindow().boxInUse())
                               : static_cast<QWidget*>(EditGraphFrm::showWindow().box());
            MDIFrm::instance().activateWindow();
            box->setFocus();
            QApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), box);

            vorn::Mostrar<ProbeFrm>();
            QApplication::processEvents();
            ASSERT_EQ(QApplication::activeWindow(), &ProbeFrm::instance());
            ProbeFrm::instance().close();
            QApplication::processEvents();
            EXPECT_FALSE(ProbeFrm::isLoaded());
            EXPECT_EQ(QApplication::activeWindow(), &MDIFrm::instance());
            EXPECT_EQ(QApplication::focusWidget(), box);
            // Closes the main window so each pair starts from a fresh frame and document.
            closeFrame();
        }
    }
}

TEST_F(ShowTest, LoadThatClosesItsWindowShowsNothing) {
    // The load runs once (loads is 1), but its own unload leaves nothing loaded or shown.
    ProbeFrm::closeInLoad = true;
    vorn::Mostrar<ProbeFrm>();
    EXPECT_EQ(ProbeFrm::loads, 1);
    EXPECT_FALSE(ProbeFrm::isLoaded());
}

TEST_F(ShowTest, WithoutFocusTheActiveWindowKeepsIt) {
    MDIFrm& f = MDIFrm::instance();
    f.Show();
    f.activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &f);
    // The probe still shows, but the main window stays active.
    vorn::Mostrar<ProbeFrm>(vorn::NoFocus);
    QApplication::processEvents();
    EXPECT_TRUE(ProbeFrm::instance().isVisible());
    EXPECT_EQ(QApplication::activeWindow(), &f);
}

} // namespace
