#pragma once
// Both document windows in the main window: a table of the two editions and
// a fixture that closes them again without a question.

#include "app/MDIFrm.h"
#include "common/handover.h"
#include "common/settings_record.h"
#include "graphic/EditGraphFrm.h"
#include "platform/seams.h"
#include "test_support.h"
#include "text/EditTextFrm.h"

#include <QCoreApplication>
#include <functional>

namespace vorn::test {

struct Edition {
    const char* name;
    std::function<EditionWindow&()> open;
};

inline const Edition kEditions[] = {
    {"textual", []() -> EditionWindow& { return EditTextFrm::showWindow(); }},
    {"graphical", []() -> EditionWindow& { return EditGraphFrm::showWindow(); }},
};

class EditionsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        resetDocumentState();
        platform::setEndHook([this] { ++ends_; });
        MDIFrm::instance();
    }
    void TearDown() override {
        closeDocuments();
        UiTest::TearDown();
    }
    // Closes the edition windows without a question; the main window stays.
    static void closeDocuments() {
        gTxtWWrap = 1;
        gSuppressSavePrompt = 1;
        for (platform::Form* f : {static_cast<platform::Form*>(EditTextFrm::loaded()),
                                  static_cast<platform::Form*>(EditGraphFrm::loaded())})
            if (f) f->unload();
        gSuppressSavePrompt = 0;
        QCoreApplication::processEvents();
        if (MDIFrm* main = MDIFrm::loaded()) main->setEnabledFrame(true);
    }
    int ends_ = 0;
};

} // namespace vorn::test
