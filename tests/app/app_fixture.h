#pragma once
// A fixture for the application windows: a scripted UI and a temporary
// program folder, and the main window closed again after every test.

#include "app/MDIFrm.h"
#include "app/Main.h"
#include "app/QuestionFrm.h"
#include "common/handover.h"
#include "platform/shared_dialogs.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QEvent>

namespace vorn::test {

class AppTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Start-up is tested on a main window that shows for the first time.
        closeFrame();
        setCommandLine(QString());
        DialogFrm::instance().Dialog1.FileName.clear();
    }
    void TearDown() override {
        closeFrame();
        UiTest::TearDown();
    }
    // Closes the start dialog that Main offers when no document is named.
    static void closeStartDialog() {
        if (QuestionFrm* q = QuestionFrm::loaded()) q->unload();
    }
    // Closes everything without the save question: a test's own documents
    // are thrown away.
    static void closeFrame() {
        closeStartDialog();
        gSuppressSavePrompt = 1;
        if (MDIFrm* frame = MDIFrm::loaded()) {
            int cancel = 0;
            frame->MDIForm_Unload(cancel);
        }
        gSuppressSavePrompt = 0;
        flushDeletes();
    }
    static void flushDeletes() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace vorn::test
