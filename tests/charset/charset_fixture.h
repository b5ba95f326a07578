#pragma once
// A fixture for the quick bar and the character table: fresh settings, a
// scripted UI, and every window of these tests unloaded again afterwards so
// that no test sees another's quick bar, table or document.

#include "app/MDIFrm.h"
#include "charset/CaracterTableFrm.h"
#include "charset/CaracterToolbarFrm.h"
#include "common/handover.h"
#include "common/settings.h"
#include "graphic/EditGraphFrm.h"
#include "test_support.h"
#include "text/EditTextFrm.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>

namespace vorn::test {

class CharsetTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        resetDocumentState();
        gTFntName = "DejaVu Sans Mono";
        gEditionType = 0;
        MDIFrm::instance();
    }
    void TearDown() override {
        gSuppressSavePrompt = 1;
        if (EditTextFrm* w = EditTextFrm::loaded()) w->unload();
        if (EditGraphFrm* w = EditGraphFrm::loaded()) w->unload();
        gSuppressSavePrompt = 0;
        if (auto* t = CaracterTableFrm::loaded()) t->unloadNow();
        if (auto* b = CaracterToolbarFrm::loaded()) b->unloadNow();
        MDIFrm& m = MDIFrm::instance();
        m.Picture3->setVisible(false);
        m.Picture4->setVisible(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ResetDefaultSettings();
        gEditionType = 0;
        UiTest::TearDown();
    }
    // Closes the document window as File > Close does, with nothing to save.
    static void closeDocument() {
        gSuppressSavePrompt = 1;
        if (EditTextFrm* w = EditTextFrm::loaded()) {
            EXPECT_TRUE(w->unload());
        }
        if (EditGraphFrm* w = EditGraphFrm::loaded()) {
            EXPECT_TRUE(w->unload());
        }
        gSuppressSavePrompt = 0;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static MDIFrm& frame() { return MDIFrm::instance(); }
    static bool topStrip() { return !frame().Picture3->isHidden(); }
    static bool rightStrip() { return !frame().Picture4->isHidden(); }
    static bool floating() {
        CaracterToolbarFrm* b = CaracterToolbarFrm::loaded();
        return b && !b->isHidden();
    }
};

} // namespace vorn::test
