#pragma once
// A fixture for the tests that drive the text window: a scripted UI and a
// temporary program folder, word wrap on and no character tool to start
// with, and the window unloaded again after every test. A derived TearDown
// unloads the windows it opened over the text window, then calls this one.

#include "app/MDIFrm.h"
#include "app/settings.h"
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
    }
    void TearDown() override {
        if (EditTextFrm* w = EditTextFrm::loaded()) w->unloadNow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A dialog unloaded without its own unload would leave the frame
        // disabled for the next test.
        if (MDIFrm* main = MDIFrm::loaded()) main->setEnabledFrame(true);
        gTxtWWrap = 1;
        UiTest::TearDown();
    }
};

} // namespace vorn::test
