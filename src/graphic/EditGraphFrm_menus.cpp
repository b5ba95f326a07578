// The graphical window's own rows of its menu bar and pop-up menu, placed
// among the rows both editions share.
#include "graphic/EditGraphFrm.h"

#include "platform/menu_builder.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

// Builds the window's own menu bar, fills the OwnRows slots with the rows only the graphical
// window has, hands them to buildEditionMenus to place among the shared rows, and then builds the
// pop-up menu on the same bar.
void EditGraphFrm::buildMenus() {
    using F = EditGraphFrm;
    // Wraps a member-function pointer with vorn::platform::on bound to this window, so each row
    // below names only its handler.
    auto on = [this](void (F::*method)()) { return vorn::platform::on(this, method); };

    // The document window hands its bar to the main window while it is
    // active; its shortcuts work while that bar is on show.
    MenuBar = new QMenuBar;
    // Each row reads {number, caption, action member, handler}; the first number is its depth, so
    // rows at 2 sit under the row at 1 before them.
    OwnRows own;
    // One row, placed after Save As in the shared File menu.
    own.afterSaveAs = {{1, "Save As &HP File", MnuFicheiroGuardaremformatoHP,
                        on(&F::MnuFicheiroGuardaremformatoHP_Click)}};
    // Both rows are at depth 2, under a send-to row the shared menus supply.
    own.sendTo = {
        {2, "Textual edition", MnuFicheiroEnviarparaEdicaotextual,
         on(&F::MnuFicheiroEnviarparaEdicaotextual_Click)},
        {2, "Textual edition (source-code)", MnuFicheiroEnviarparaEdicaotextualCF,
         on(&F::MnuFicheiroEnviarparaEdicaotextualCF_Click)},
    };
    // The selected-preview handler is also the one the pop-up menu's last row uses.
    own.preview = {
        {1, "Preview source-code", MnuVerPrévisualizar, on(&F::MnuVerPrévisualizar_Click)},
        {1, "Preview selected (source-code)", MnuVerPrévisualizarSelecçao,
         on(&F::MnuVerPrévisualizarSelecçao_Click)},
    };
    // The Text Size row has no handler; it only opens its sixteen size rows, each with its own
    // handler.
    own.formatFirst = {
        {1, "Text &Size", MnuFormatarTamanhodaletra},
        {2, "8", MnuFormatarTamanhodaletra8, on(&F::MnuFormatarTamanhodaletra8_Click)},
        {2, "9", MnuFormatarTamanhodaletra9, on(&F::MnuFormatarTamanhodaletra9_Click)},
        {2, "10", MnuFormatarTamanhodaletra10, on(&F::MnuFormatarTamanhodaletra10_Click)},
        {2, "11", MnuFormatarTamanhodaletra11, on(&F::MnuFormatarTamanhodaletra11_Click)},
        {2, "12", MnuFormatarTamanhodaletra12, on(&F::MnuFormatarTamanhodaletra12_Click)},
        {2, "14", MnuFormatarTamanhodaletra14, on(&F::MnuFormatarTamanhodaletra14_Click)},
        {2, "16", MnuFormatarTamanhodaletra16, on(&F::MnuFormatarTamanhodaletra16_Click)},
        {2, "18", MnuFormatarTamanhodaletra18, on(&F::MnuFormatarTamanhodaletra18_Click)},
        {2, "20", MnuFormatarTamanhodaletra20, on(&F::MnuFormatarTamanhodaletra20_Click)},
        {2, "22", MnuFormatarTamanhodaletra22, on(&F::MnuFormatarTamanhodaletra22_Click)},
        {2, "24", MnuFormatarTamanhodaletra24, on(&F::MnuFormatarTamanhodaletra24_Click)},
        {2, "26", MnuFormatarTamanhodaletra26, on(&F::MnuFormatarTamanhodaletra26_Click)},
        {2, "28", MnuFormatarTamanhodaletra28, on(&F::MnuFormatarTamanhodaletra28_Click)},
        {2, "36", MnuFormatarTamanhodaletra36, on(&F::MnuFormatarTamanhodaletra36_Click)},
        {2, "48", MnuFormatarTamanhodaletra48, on(&F::MnuFormatarTamanhodaletra48_Click)},
        {2, "72", MnuFormatarTamanhodaletra72, on(&F::MnuFormatarTamanhodaletra72_Click)},
    };
    // The slots must be filled before this call, and the pop-up menu built after it.
    buildEditionMenus(MenuBar, own);

    // The pop-up menu has its own Undo, and the selection's preview last.
    buildPopUpMenu(MenuBar,
                   {
                       .undo = {{0, "&Undo", MnuPopUpAnularintroducao,
                                 on(&F::MnuPopUpAnularintroducao_Click)}},
                       .insert = {},
                       .middle = {},
                       .last = {{0, "Preview selected (source-code)", MnuPopUpPrévisualizar,
                                 on(&F::MnuVerPrévisualizarSelecçao_Click)}},
                   });
}
