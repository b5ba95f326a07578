#pragma once
// A fixture for the tests that drive the text window: a scripted UI and a
// temporary program folder, word wrap on and no character tool to start
// with, and the window unloaded again after every test. A derived TearDown
// unloads the windows it opened over the text window, then calls this one.

#include "charset/CaracterTableFrm.h"
#include "charset/CaracterToolbarFrm.h"
#include "common/settings.h"
#include "platform/main_window_host.h"
#include "test_support.h"
#include "text/EditTextFrm.h"

#include <QCoreApplication>
#include <QEvent>

namespace vorn::test {

class EditTextWindowTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        gTxtWWrap = 1;
        gCharTool = 0;
        gChrTbExi = 0;
    }
    void TearDown() override {
        if (EditTextFrm* w = EditTextFrm::loaded()) w->unloadNow();
        // Tool windows that the text window's load reopened close with it.
        if (CaracterTableFrm* t = CaracterTableFrm::loaded()) t->unloadNow();
        if (CaracterToolbarFrm* q = CaracterToolbarFrm::loaded()) q->unloadNow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A window left holding the main window would disable it for the
        // tests that follow.
        if (auto* m = vorn::platform::loadedMainWindowHost()) {
            EXPECT_TRUE(m->Enabled()) << "the main window is left disabled";
        }
        gTxtWWrap = 1;
        UiTest::TearDown();
    }
};

} // namespace vorn::test
