// The menu items and toolbar keys that open the GROB and PELZO insert
// dialogs and the image converter, in both editions.
#include "app/MDIFrm.h"
#include "common/handover.h"
#include "graphic/EditGraphFrm.h"
#include "images/EditTextConvImgFrm.h"
#include "images/EditTextInsertGrobFrm.h"
#include "images/EditTextInsertPelzoFrm.h"
#include "platform/ui.h"
#include "text/EditTextFrm.h"
#include "text/edit_text_fixture.h"

#include <QAction>
#include <QCoreApplication>
#include <functional>

using namespace vorn::platform;

namespace {

// Fixture that closes any image window left open and flushes deferred deletes so isLoaded() is
// false again. The graphical window is then unloaded at once.
class ImageCommandsTest : public vorn::test::EditTextWindowTest {
protected:
    void TearDown() override {
        closeAll();
        if (EditGraphFrm* g = EditGraphFrm::loaded()) g->unloadNow();
        EditTextWindowTest::TearDown();
    }
    static void closeAll() {
        if (auto* d = EditTextInsertGrobFrm::loaded()) d->unload();
        if (auto* d = EditTextInsertPelzoFrm::loaded()) d->unload();
        if (auto* d = EditTextConvImgFrm::loaded()) d->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace

TEST_F(ImageCommandsTest, TextEditionItemsAndKeysOpenTheirWindows) {
    EditTextFrm& w = EditTextFrm::showWindow();
    MDIFrm& main = MDIFrm::instance();
    // Each case runs one command and says which of the three windows must then be loaded. The
    // toolbar buttons are found in toolbar 3 by their key.
    const struct {
        std::function<void()> command;
        bool grob, pelzo, converter;
    } cases[] = {
        {[&] { w.MnuInserirImagemGrob->trigger(); }, true, false, false},
        {[&] { main.toolbarButton(3, "Inserir imagem GROB")->trigger(); }, true, false, false},
        {[&] { w.MnuInserirImagemFormatopelzo->trigger(); }, false, true, false},
        {[&] { main.toolbarButton(3, "Inserir imagem PELZO")->trigger(); }, false, true, false},
        {[&] { w.MnuFerramentasConverterformatos->trigger(); }, false, false, true},
        {[&] { main.toolbarButton(3, "Converter formatos de imagem")->trigger(); }, false, false,
         true},
    };
    for (const auto& c : cases) {
        // The two insert dialogs ask for a file as they open, so a cancel is scripted for them.
        // The converter asks for none.
        if (!c.converter) ui_->expect(UiAnswer::cancelled(UiKind::OpenFile));
        c.command();
        EXPECT_EQ(EditTextInsertGrobFrm::isLoaded(), c.grob);
        EXPECT_EQ(EditTextInsertPelzoFrm::isLoaded(), c.pelzo);
        EXPECT_EQ(EditTextConvImgFrm::isLoaded(), c.converter);
        // Closing between cases lets each check see only the window its own command opened.
        closeAll();
    }
    // The pop-up menu items must be enabled too, although no case triggers them.
    for (QAction* a :
         {w.MnuInserirImagemGrob, w.MnuInserirImagemFormatopelzo, w.MnuPopUpInserirImagemGrob,
          w.MnuPopUpInserirImagemFormatopelzo, w.MnuFerramentasConverterformatos})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
}

TEST_F(ImageCommandsTest, GraphicalEditionOpensTheConverter) {
    EditGraphFrm& g = EditGraphFrm::showWindow();
    EXPECT_TRUE(g.MnuFerramentasConverterformatos->isEnabled());
    g.MnuFerramentasConverterformatos->trigger();
    EXPECT_TRUE(EditTextConvImgFrm::isLoaded());
    closeAll();
    // Toolbar5_ButtonClick is called with the button's key directly, without looking up an action.
    MDIFrm::instance().Toolbar5_ButtonClick(QStringLiteral("Converter formatos de imagem"));
    EXPECT_TRUE(EditTextConvImgFrm::isLoaded());
}
