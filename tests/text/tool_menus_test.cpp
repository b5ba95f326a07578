// The text window's items for the tool dialogs open them.
#include "app/AboutFrm.h"
#include "app/MDIFrm.h"
#include "charset/SymbolFrm.h"
#include "edition/DateTimeFrm.h"
#include "edition/EditTextOptionsFrm.h"
#include "edition/EditTextWordCountFrm.h"
#include "edition/FileAssFrm.h"
#include "text/edit_text_fixture.h"

#include <QAction>
#include <QTabWidget>
#include <functional>

namespace {

class ToolMenusTest : public vorn::test::EditTextWindowTest {
protected:
    // Unloading every form but the text window keeps a window left open by a failed case out of
    // the next test.
    void TearDown() override {
        for (auto* f : vorn::platform::Form::loadedForms())
            if (f != EditTextFrm::loaded()) f->unload();
        EditTextWindowTest::TearDown();
    }
};

TEST_F(ToolMenusTest, ItemsOpenTheirWindows) {
    EditTextFrm& w = EditTextFrm::showWindow();
    gDefltSmb = path("Default.vns");
    // The three symbol items open the same window and differ only in the tab they select.
    struct Case {
        QAction* item;
        std::function<bool()> opened;
    } cases[] = {
        {w.MnuInserirDataehora, [] { return DateTimeFrm::isLoaded(); }},
        {w.MnuFerramentasContarpalavras, [] { return EditTextWordCountFrm::isLoaded(); }},
        {w.MnuFerramentasOpções, [] { return EditTextOptionsFrm::isLoaded(); }},
        {w.MnuOpçõesAssociaçõesdeficheiros, [] { return FileAssFrm::isLoaded(); }},
        {w.MnuAcercadovorn, [] { return AboutFrm::isLoaded(); }},
        {w.MnuInserirListadesímbolos,
         [] { return SymbolFrm::isLoaded() && SymbolFrm::instance().SSTab1->currentIndex() == 0; }},
        {w.MnuInserirCriarnovosímbolo,
         [] { return SymbolFrm::isLoaded() && SymbolFrm::instance().SSTab1->currentIndex() == 1; }},
        {w.MnuPopUpInserirSímbolo,
         [] { return SymbolFrm::isLoaded() && SymbolFrm::instance().SSTab1->currentIndex() == 0; }},
    };
    for (const Case& c : cases) {
        // The item must be enabled, because triggering a disabled QAction does nothing.
        ASSERT_TRUE(c.item->isEnabled()) << c.item->text().toStdString();
        c.item->trigger();
        EXPECT_TRUE(c.opened()) << c.item->text().toStdString();
        // After each item every other form is closed, and the main frame must be enabled again
        // before the next item runs.
        for (auto* f : vorn::platform::Form::loadedForms())
            if (f != &w) f->unload();
        EXPECT_TRUE(MDIFrm::instance().Enabled()) << c.item->text().toStdString();
    }
}

} // namespace
