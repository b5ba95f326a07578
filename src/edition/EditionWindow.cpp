#include "edition/EditionWindow.h"

#include "app/EditTextOptionsFrm.h"
#include "app/FileAssFrm.h"
#include "app/MDIFrm.h"
#include "charset/quick_bar.h"
#include "platform/common_dialog.h"
#include "platform/menu_builder.h"
#include "platform/shared_dialogs.h"
#include "platform/shell_services.h"
#include "platform/status_bar.h"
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
    MDIFrm& main = MDIFrm::instance();
    if (standard->isVisibleTo(&main) && formatting->isVisibleTo(&main)) {
        formatting->hide();
        standard->hide();
        formatting->show();
        standard->show();
    }
}

void EditionWindow::MnuVerSemprenotopo_Click() {
    SetTopmostState(MDIFrm::instance(), invert(MnuVerSemprenotopo));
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
    MDIFrm::instance().MnuAjudaAcercadoVORN_Click();
}

void EditionWindow::appendWindowAndHelpRows(std::vector<MenuRow>& rows) {
    auto on = [this](void (EditionWindow::*method)()) { return vorn::platform::on(this, method); };
    const MenuRow shared[] = {
        // Below the items, the open document windows.
        {.depth = 0,
         .caption = "&Window",
         .slot = MnuJanela,
         .aboutToShow = [](QMenu* menu) { MDIFrm::instance().listDocumentWindows(menu); }},
        {1, "Tile Vertically", MnuJanelaDispornavertical,
         MDIFrm::command(&MDIFrm::MnuJanelaDispornavertical_Click)},
        {1, "Tile &Horizontally", MnuJanelaDispornahorizontal,
         MDIFrm::command(&MDIFrm::MnuJanelaDispornahorizontal_Click)},
        {1, "&Cascade", MnuJaneladisporemcascata,
         MDIFrm::command(&MDIFrm::MnuJaneladisporemcascata_Click)},
        {1, "-"},
        {1, "&Minimize All", MnuJanelaMinimizartodas,
         MDIFrm::command(&MDIFrm::MnuJanelaMinimizartodas_Click)},
        {1, "&Restore All ", MnuJanelaRestaurartodas,
         MDIFrm::command(&MDIFrm::MnuJanelaRestaurartodas_Click)},
        {1, "Close &All", MnuJanelaFechartodas,
         MDIFrm::command(&MDIFrm::MnuJanelaFechartodas_Click)},

        {0, "&Help", MnuAjuda},
        {1, "Help", MnuAjudadovorn, on(&EditionWindow::MnuAjudadovorn_Click),
         QKeySequence(Qt::Key_F1)},
        {1, "-", MnuAjudaSeparador1},
        {1, "&About VORN", MnuAcercadovorn, on(&EditionWindow::MnuAcercadovorn_Click)},
    };
    rows.insert(rows.end(), std::begin(shared), std::end(shared));
}
