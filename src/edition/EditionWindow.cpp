#include "edition/EditionWindow.h"

#include "charset/quick_bar.h"
#include "edition/EditTextOptionsFrm.h"
#include "edition/FileAssFrm.h"
#include "platform/common_dialog.h"
#include "platform/main_window_host.h"
#include "platform/menu_builder.h"
#include "platform/shared_dialogs.h"
#include "platform/shell_services.h"
#include "platform/status_bar.h"
#include "platform/window_menu.h"
#include "text/EditTextWordCountFrm.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

using vorn::platform::CommonDialog;
using vorn::platform::MenuRow;

bool EditionWindow::invert(QAction* item) {
    item->setChecked(!item->isChecked());
    return item->isChecked();
}

CommonDialog& EditionWindow::documentDialog() {
    return DialogFrm::instance().Dialog1;
}

CommonDialog& EditionWindow::lookDialog() {
    return DialogFrm::instance().Dialog9;
}

QColor EditionWindow::storedColour(const QString& setting, const QColor& fallback) {
    const QColor c = vorn::platform::colorFromVbText(setting);
    return c.isValid() ? c : fallback;
}

void EditionWindow::VerBarradecaracteres() {
    vorn::VerBarradecaracteres();
}

void EditionWindow::VerTabeladecaracteres() {
    vorn::VerTabeladecaracteres();
}

void EditionWindow::MnuVerBarradeestado_Click() {
    StatusBar1->setVisible(invert(MnuVerBarradeestado));
}

void EditionWindow::MnuVerBarrasdeferramentasPadrão_Click() {
    standardToolbar()->setVisible(invert(MnuVerBarrasdeferramentasPadrão));
}

void EditionWindow::MnuVerBarrasdeferramentasFormatação_Click() {
    QToolBar* standard = standardToolbar();
    QToolBar* formatting = formattingToolbar();
    formatting->setVisible(invert(MnuVerBarrasdeferramentasFormatação));
    // Both shown: put them back in their stacking order.
    QWidget& main = vorn::platform::mainWindowHost().ownerWidget();
    if (standard->isVisibleTo(&main) && formatting->isVisibleTo(&main)) {
        formatting->hide();
        standard->hide();
        formatting->show();
        standard->show();
    }
}

void EditionWindow::MnuVerSemprenotopo_Click() {
    SetTopmostState(vorn::platform::mainWindowHost().ownerWidget(), invert(MnuVerSemprenotopo));
}

void EditionWindow::MnuFerramentasContarpalavras_Click() {
    MostrarEditTextWordCountFrm();
}

void EditionWindow::MnuFerramentasOpções_Click() {
    MostrarEditTextOptionsFrm();
}

void EditionWindow::MnuOpçõesAssociaçõesdeficheiros_Click() {
    MostrarFileAssFrm();
}

void EditionWindow::MnuAjudadovorn_Click() {
    ShowHelp();
}

void EditionWindow::MnuAcercadovorn_Click() {
    vorn::platform::mainWindowHost().showAbout();
}

void EditionWindow::appendWindowAndHelpRows(std::vector<MenuRow>& rows) {
    auto on = [this](void (EditionWindow::*method)()) { return vorn::platform::on(this, method); };
    // Below the items, the open document windows.
    vorn::platform::appendWindowMenuRows(rows,
                                         {.menu = MnuJanela,
                                          .tileVertically = MnuJanelaDispornavertical,
                                          .tileHorizontally = MnuJanelaDispornahorizontal,
                                          .cascade = MnuJaneladisporemcascata,
                                          .minimizeAll = MnuJanelaMinimizartodas,
                                          .restoreAll = MnuJanelaRestaurartodas,
                                          .closeAll = MnuJanelaFechartodas},
                                         true);
    const MenuRow help[] = {
        {0, "&Help", MnuAjuda},
        {1, "Help", MnuAjudadovorn, on(&EditionWindow::MnuAjudadovorn_Click),
         QKeySequence(Qt::Key_F1)},
        {1, "-", MnuAjudaSeparador1},
        {1, "&About VORN", MnuAcercadovorn, on(&EditionWindow::MnuAcercadovorn_Click)},
    };
    rows.insert(rows.end(), std::begin(help), std::end(help));
}
