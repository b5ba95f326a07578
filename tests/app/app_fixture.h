#pragma once
// A fixture for the application windows: a scripted UI and a temporary
// program folder, and the main window closed again after every test.

#include "app/MDIFrm.h"
#include "app/Main.h"
#include "app/QuestionFrm.h"
#include "common/handover.h"
#include "common/settings.h"
#include "common/settings_record.h"
#include "export/EditTextExportPDFFrm.h"
#include "export/EditTextGuardarHPFrm.h"
#include "images/EditTextInsertGrobFrm.h"
#include "images/EditTextInsertImageFrm.h"
#include "images/EditTextInsertPelzoFrm.h"
#include "platform/form.h"
#include "platform/main_window_host.h"
#include "platform/shared_dialogs.h"
#include "platform/text_box.h"
#include "platform/ui_script.h"
#include "test_support.h"
#include "text/EditTextFrm.h"
#include "text/EditTextFullscreenFrm.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>

#include <functional>
#include <vector>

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

// A window a test opens as a user would, by its name in the test's output.
struct WindowOpening {
    const char* name;
    std::function<void()> open;
};

// Every window of the program open to a test: the main window shown, the
// picture dialogs' folders in the test's own, and nothing left open after.
class WindowsTest : public AppTest {
protected:
    // The text edition's picture inserts (each handed a file of its kind),
    // its exports and its full screen, each over a text window.
    std::vector<WindowOpening> textEditionWindows() {
        return {
            {"text picture",
             [this] {
                 EditTextFrm::showWindow();
                 ui_->expect(platform::UiAnswer::openFile(bmp()));
                 MostrarEditTextInsertImageFrm();
             }},
            {"text GROB",
             [this] {
                 EditTextFrm::showWindow();
                 ui_->expect(platform::UiAnswer::openFile(file("a.grb", "GROB 8 2 FFFF")));
                 MostrarEditTextInsertGrobFrm();
             }},
            {"text PELZO",
             [this] {
                 EditTextFrm::showWindow();
                 ui_->expect(platform::UiAnswer::openFile(file("a.vni", "\x9E"
                                                                        "F00000")));
                 MostrarEditTextInsertPelzoFrm();
             }},
            {"PDF",
             [] {
                 EditTextFrm::showWindow().Text1->setText("abc");
                 MostrarEditTextExportPDFFrm();
             }},
            {"HP file",
             [] {
                 EditTextFrm::showWindow().Text1->setText("\"abc\"");
                 MostrarEditTextGuardarHPFrm();
             }},
            {"text full screen",
             [] {
                 EditTextFrm::showWindow();
                 vorn::showTextFullScreen();
             }},
        };
    }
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
