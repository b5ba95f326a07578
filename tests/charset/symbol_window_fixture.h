#pragma once
// A fixture for the symbol window: a document window, an empty symbol list
// whose file is a fresh Default.vns in the test's folder, and the symbol
// window unloaded again afterwards.

#include "charset/SymbolFrm.h"
#include "common/handover.h"
#include "common/symbol_model.h"
#include "text/edit_text_fixture.h"

namespace vorn::test {

class SymbolWindowTest : public EditTextWindowTest {
protected:
    void SetUp() override {
        EditTextWindowTest::SetUp();
        gDefltSmb = path("Default.vns");
        gSymbolCount = 0;
        gSymbolTitles.clear();
        gSymbolCodes.clear();
    }
    void TearDown() override {
        if (SymbolFrm* w = SymbolFrm::loaded()) w->unloadNow();
        EditTextWindowTest::TearDown();
    }
};

} // namespace vorn::test
