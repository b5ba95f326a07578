#pragma once
// A fixture for the application windows: a scripted UI and a temporary
// program folder, and the main window closed again after every test.

#include "app/MDIFrm.h"
#include "app/Main.h"
#include "app/QuestionFrm.h"
#include "common/handover.h"
#include "common/settings.h"
#include "common/settings_record.h"
#include "platform/form.h"
#include "platform/main_window_host.h"
#include "platform/shared_dialogs.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>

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
    // Unloads every window without asking, leaving the main window free.
    static void closeEveryWindow() {
        gSuppressSavePrompt = 1;
        for (platform::Form* f : platform::Form::loadedForms())
            f->unloadNow();
        gSuppressSavePrompt = 0;
        vorn::releaseMainWindow();
        flushDeletes();
    }
    // Files for the insert dialogs to open: a black 8 x 8 BMP, and any bytes.
    QString bmp() {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::black);
        image.save(path("pic.bmp"), "BMP");
        return path("pic.bmp");
    }
    QString file(const QString& name, const QByteArray& bytes) {
        writeFile(path(name), bytes);
        return path(name);
    }
};

// Every window of the program open to a test: the main window shown, the
// picture dialogs' folders in the test's own, and nothing left open after.
class WindowsTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        resetDocumentState();
        MDIFrm::instance();
        gDfDirCnv = gDfDirIGr = gDfDirIVn = gDfDirIPC = dir_.path() + "/";
    }
    void TearDown() override {
        closeEveryWindow();
        AppTest::TearDown();
    }
};

} // namespace vorn::test
