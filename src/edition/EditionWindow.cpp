/*
 * EditionWindow holds what both editions share: the File commands, which go through one shared
 * document dialog, plus the View, Tools, Help and colour commands, and the menu bar and pop-up
 * menu built from row tables with each edition's own rows spliced in. Several document windows use
 * the same dialog (Dialog1), so each file command first calls holdDocumentPath, which sets the
 * previous holder's path aside and brings back this window's own. The box in use is picked by
 * gTxtWWrap. gSavedText records the bytes last opened or written, for deciding whether the
 * document has changed.
 */
#include "edition/EditionWindow.h"

#include "charset/quick_bar.h"
#include "common/handover.h"
#include "common/kept_copy_offer.h"
#include "common/settings_record.h"
#include "core/base/document_limits.h"
#include "core/base/save_file.h"
#include "core/text/case_convert.h"
#include "edition/DateTimeFrm.h"
#include "edition/EditTextFindFrm.h"
#include "edition/EditTextOptionsFrm.h"
#include "edition/EditTextWordCountFrm.h"
#include "edition/FileAssFrm.h"
#include "images/EditTextConvImgFrm.h"
#include "platform/common_dialog.h"
#include "platform/file_failure.h"
#include "platform/hidden_menu.h"
#include "platform/main_window_host.h"
#include "platform/menu_builder.h"
#include "platform/paths.h"
#include "platform/pop_up_keys.h"
#include "platform/rich_text_box.h"
#include "platform/seams.h"
#include "platform/shared_dialogs.h"
#include "platform/shell_services.h"
#include "platform/status_bar.h"
#include "platform/ui.h"
#include "platform/window_menu.h"
#include "preview/EditPageSetupFrm.h"
#include "preview/rich_text_printing.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>

using namespace vorn::platform;

namespace {

// The document window whose path the document dialog holds, if any.
QPointer<EditionWindow>& pathHolder() {
    // One holder for all windows. Being a QPointer, it turns null when that window is destroyed,
    // so nothing is ever stored into a window that is gone.
    static QPointer<EditionWindow> holder;
    return holder;
}

} // namespace

// For example, if window A holds "a.txt" and B calls this, "a.txt" moves into A's kept fields and
// the dialog gets B's kept path. When A calls it later, B's path goes aside and "a.txt" comes
// back. A repeated call by the current holder does nothing.
void EditionWindow::holdDocumentPath() {
    QPointer<EditionWindow>& holder = pathHolder();
    if (holder == this) return;
    CommonDialog& dlg = documentDialog();
    if (holder) {
        holder->keptPath_ = dlg.FileName;
        holder->keptTitle_ = dlg.FileTitle;
        holder->keptAside_ = true;
    }
    // With no holder, what the dialog holds was put there for this window
    // (start-up's path) unless the window held it before.
    if (holder || keptAside_) {
        dlg.FileName = keptPath_;
        dlg.FileTitle = keptTitle_;
    }
    // The kept fields are cleared because the dialog now carries the live path, and the holder's
    // path lives only there.
    keptPath_.clear();
    keptTitle_.clear();
    keptAside_ = false;
    holder = this;
}

// This window takes the dialog and then empties it, so it has no file afterwards, while other
// windows keep their set-aside paths.
void EditionWindow::dropDocumentPath() {
    holdDocumentPath();
    documentDialog().FileName.clear();
    documentDialog().FileTitle.clear();
}

// Only the holder lets go. The next caller, finding no holder, takes the dialog's current contents
// as its own unless it set a path aside earlier.
void EditionWindow::releaseDocumentPath() {
    if (pathHolder() == this) pathHolder() = nullptr;
}

// Flips a checkable item and returns its new state, so the toggles can set visibility in one line.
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

// A setting that is neither a system colour nor valid colour text also falls back to the colour
// shown.
QColor EditionWindow::storedColour(const QString& setting, const QColor& fallback) {
    // A system colour opens on the colour shown, which may have given way to
    // its ground: taking the dialog as it opens keeps the look.
    if (vorn::platform::isVbSystemColorText(setting)) return fallback;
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

// gTxtWWrap 1 or 2 picks editBoxes_[0] or [1]. Any other value gives null, and then the open, save
// and key commands do nothing.
QWidget* EditionWindow::boxWidget() const {
    return gTxtWWrap == 1 || gTxtWWrap == 2 ? editBoxes_[gTxtWWrap - 1] : nullptr;
}

void EditionWindow::keepAsSavedCopy() {
    gSavedText = documentBytes();
}

void EditionWindow::setUpDocumentDialog(const QString& title, int flags) {
    CommonDialog& dlg = documentDialog();
    dlg.setUp({.title = title, .filter = documentFilter_, .folder = gDefltDir, .flags = flags});
}

// The panel is repainted at once because the read does not return to the event loop between steps.
void EditionWindow::showOpeningProgress(int percent) {
    StatusBar1->setPanelText(1, "Opening file... " + QString::number(percent) + "%");
    StatusBar1->panelLabel(1)->repaint();
    // The rest of the window repaints too; keys and clicks wait.
    doEventsExceptInput();
}

// Open: take the dialog, ask for a file, read it, show it, and only then commit the new path,
// caption, default folder and saved copy.
void EditionWindow::FicheiroAbrir() {
    if (!boxWidget()) return;
    holdDocumentPath();
    CommonDialog& dlg = documentDialog();
    // A failed open leaves the document with the file it had.
    const QString previousPath = dlg.FileName;
    const QString previousTitle = dlg.FileTitle;
    setUpDocumentDialog(QStringLiteral("Open"), cdlOFNFileMustExist);
    if (!dlg.ShowOpen()) {
        openCancelled();
        return;
    }
    const QString path = dlg.FileName;
    // A save killed while it rewrote this file may have left it short; the
    // whole document from before that save was kept aside.
    vorn::OfferedCopy answered;
    // source may differ from path when the user takes the kept copy of a file left short by an
    // interrupted save. answered records that offer.
    const QString source = vorn::fileToOpen(path, dlg.FileTitle, answered);
    QString why;
    // Reading and showing can each end in a step other than Done. Only Failed is reported, and
    // every other step quietly restores the earlier path.
    OpenStep step = readDocumentFile(source, why);
    StatusBar1->setPanelText(1, QString());
    if (step == OpenStep::Done) step = showDocumentRead(why);
    if (step != OpenStep::Done) {
        dlg.FileName = previousPath;
        dlg.FileTitle = previousTitle;
        if (step == OpenStep::Failed) reportFileFailure(FileAccess::Read, source, why);
        return;
    }
    // The default folder follows the name the user chose, not the copy that was actually read.
    gDefltDir = absoluteFolderPrefixOf(path);
    setCaption(dlg.FileTitle);
    // Closing the document unchanged asks nothing; the copy, under the
    // document's name, is a change until it is saved there.
    keepAsSavedCopy();
    if (source != path) gSavedText.clear();
    // Offered and answered: the next good save removes it where it was taken.
    answeredCopy_ = answered;
}

// The box must exist, the user must accept any question, and the write must succeed. If any of
// these fails, the result is false and gSavedText and answeredCopy_ stay as they were.
bool EditionWindow::writeDocument(const QString& path) {
    if (!boxWidget()) return false;
    // Taken once: the same bytes go to the file and to gSavedText.
    const QByteArray document = documentBytes();
    const QByteArray file = fileBytes(document);
    // A file the open command would refuse is written only when the user
    // says so: one question, on the first limit it passes.
    const vorn::DocumentKind kind = documentKind();
    // Past the open limit, the size question replaces the reopen question. An empty question means
    // nothing is asked. vbDefaultButton2 makes No the default, so Enter writes nothing.
    const QString question = file.size() > vorn::documentOpenLimit(kind)
                                 ? vorn::saveTooLargeQuestion(file.size(), kind)
                                 : reopenQuestion(file);
    if (!question.isEmpty() &&
        msgBox(question, vbYesNo | vbExclamation | vbDefaultButton2) != vbYes)
        return false;
    QString why;
    if (!vorn::saveFileBytes(path, file, &why, &answeredCopy_)) {
        reportFileFailure(FileAccess::Write, path, why);
        return false;
    }
    answeredCopy_ = {};
    gSavedText = document;
    return true;
}

// A document with no path is sent to Save As.
void EditionWindow::FicheiroGuardar() {
    holdDocumentPath();
    const QString path = documentDialog().FileName;
    if (path.isEmpty()) {
        FicheiroGuardarComo();
        return;
    }
    // The caption changes only after a successful write.
    if (writeDocument(path)) setCaption(fileTitleOf(path));
}

void EditionWindow::FicheiroGuardarComo() {
    holdDocumentPath();
    CommonDialog& dlg = documentDialog();
    const QString previousPath = dlg.FileName;
    const QString previousTitle = dlg.FileTitle;
    setUpDocumentDialog(QStringLiteral("Save As"), cdlOFNOverwritePrompt | cdlOFNFileMustExist);
    // Set to 1 before the dialog and cleared only at the end, so a cancelled dialog, an empty name
    // or a failed write each leave it at 1 for the caller.
    gSaveAsCancelled = 1;
    if (!dlg.ShowSave() || dlg.FileName.isEmpty()) return;
    const QString path = dlg.FileName;
    if (!writeDocument(path)) {
        // The document keeps the file it had.
        dlg.FileName = previousPath;
        dlg.FileTitle = previousTitle;
        return;
    }
    gDefltDir = folderPrefixOf(path);
    setCaption(dlg.FileTitle);
    gSaveAsCancelled = 0;
}

// The path is cleared before the unload, so this window's file name does not stay in the shared
// dialog.
void EditionWindow::FicheiroFechar() {
    holdDocumentPath();
    documentDialog().FileName.clear();
    answeredCopy_ = {};
    unload();
}

// The program ends only if askToSave allows it. A cancel keeps everything open.
void EditionWindow::AbandonarPrograma() {
    holdDocumentPath();
    if (askToSave() == Leaving::Allowed) endProgram();
}

void EditionWindow::endProgram() {
    // Nothing here can refuse: the document is saved or dropped.
    vorn::platform::mainWindowHost().ownerWidget().close();
}

// The edition type is set before the host swaps toolbars, since the find window and other code
// read gEditionType.
void EditionWindow::enterEdition(int editionType) {
    gEditionType = editionType;
    holdDocumentPath();
    vorn::platform::mainWindowHost().enterEdition(standardToolbar(), formattingToolbar());
    vorn::restoreQuickBarAndTable();
}

// With gSuppressSavePrompt at 1, nothing is asked and the path stays in the dialog. NoBox releases
// without the exit steps. Cancelled sets cancel so the window stays and keeps the dialog. Allowed
// runs the exit steps and drops the path and the copy offer.
void EditionWindow::Form_Unload(int& cancel) {
    if (gSuppressSavePrompt == 1) {
        OperaçõesDeSaída();
        releaseDocumentPath();
        return;
    }
    holdDocumentPath();
    switch (askToSave()) {
    case Leaving::NoBox:
        releaseDocumentPath();
        return;
    case Leaving::Cancelled:
        cancel = 1;
        return;
    case Leaving::Allowed:
        break;
    }
    OperaçõesDeSaída();
    documentDialog().FileName.clear();
    answeredCopy_ = {};
    releaseDocumentPath();
}

// The find window is unloaded here because it works on whichever edition box is active, and this
// edition is leaving.
void EditionWindow::OperaçõesDeSaída() {
    // The quick bar's form and the character table's place are kept for the
    // next document window, then both are hidden with the edition's toolbars.
    vorn::recordAndHideQuickBarAndTable();
    vorn::platform::mainWindowHost().leaveEdition(standardToolbar(), formattingToolbar());
    if (EditTextFindFrm* find = EditTextFindFrm::loaded(); find && find->isVisible())
        find->unload();
    closeOwnWindows();
}

// Selects all of Text3 so the print dialog offers Selection. An empty Text3 gives a selection
// length of 0, and the flag is then left off.
void EditionWindow::printText3() {
    Text3->setSelStart(0);
    Text3->setSelLength(Text3->textLength());
    int flags = vorn::preview::kPrintDialogFlags;
    if (Text3->SelLength() > 0) flags |= cdlPDSelection;
    vorn::preview::printWithPrintDialog(*Text3, flags);
}

void EditionWindow::MnuFicheiroConfigurarpágina_Click() {
    MostrarEditPageSetupFrm();
}

// The box gets focus first so the keystroke lands in it.
void EditionWindow::sendToBox(Keystroke key) {
    QWidget* box = boxWidget();
    if (!box) return;
    box->setFocus();
    sendKeystroke(key, box);
}

void EditionWindow::EditarLocalizarESubstituir() {
    vorn::showFindWindow();
}

void EditionWindow::MnuInserirDataehora_Click() {
    MostrarDateTimeFrm();
}

void EditionWindow::MnuFerramentasConverterformatos_Click() {
    MostrarEditTextConvImgFrm();
}

// back picks the background (gTFntBckC) or the text colour (gTFntColr). A cancelled dialog changes
// neither the setting nor the screen.
void EditionWindow::chooseColour(bool back) {
    CommonDialog& dlg = lookDialog();
    dlg.setUpFlags(cdlCCFullOpen | cdlCCRGBInit | cdlCCAnyColor);
    QString& stored = back ? gTFntBckC : gTFntColr;
    dlg.Color = storedColour(stored, shownColour(back));
    if (!dlg.ShowColor()) return;
    // Stored first: the painting reads the other colour's setting.
    stored = vbColorText(dlg.Color);
    paintColour(back, dlg.Color);
}

// The background is painted before the text colour.
void EditionWindow::paintScheme(const QColor& back, const QColor& fore) {
    paintColour(true, back);
    paintColour(false, fore);
}

// System colours come from the desktop's palette, never from a box's own,
// which an earlier look has changed.
void EditionWindow::MnuFormatarAltocontraste_Click() {
    // The colour numbers are stored as decimal text, which storedColour reads back through
    // colorFromVbText.
    paintScheme(colorFromVb(0), colorFromVb(kHighContrastText));
    gTFntBckC = QStringLiteral("0");
    gTFntColr = QString::number(kHighContrastText);
}

void EditionWindow::MnuFormatarHp48_Click() {
    paintScheme(colorFromVb(kHp48Screen), colorFromVb(0));
    gTFntBckC = QString::number(kHp48Screen);
    gTFntColr = QStringLiteral("0");
}

// The case commands pass their enum as an int.
void EditionWindow::MnuFormatarMaiusculasminusculasMai_Click() {
    convertSelectionCase(int(vorn::CaseCommand::Capitals));
}
void EditionWindow::MnuFormatarMaiusculasminusculasMin_Click() {
    convertSelectionCase(int(vorn::CaseCommand::Small));
}
void EditionWindow::MnuFormatarMaiusculasminusculasInverter_Click() {
    convertSelectionCase(int(vorn::CaseCommand::Invert));
}
void EditionWindow::MnuFormatarMaiusculasminusculasRetAcent_Click() {
    convertSelectionCase(int(vorn::CaseCommand::RemoveAccents));
}

// Each row's first number is its depth: 0 for a bar menu, 1 for an item, 2 for a submenu item. The
// rows vector is the menu order, and each edition's own rows are spliced in at the fixed points
// where addOwn is called.
void EditionWindow::buildEditionMenus(QMenuBar* bar, const OwnRows& own, QWidget* shortcutHolder) {
    // Items with nothing to do here (Send to > Microsoft Word, New drawing)
    // have no handler and stay disabled.
    using F = EditionWindow;
    // Binds a member-function pointer to this window as a menu handler.
    auto on = [this](void (F::*method)()) { return vorn::platform::on(this, method); };
    const auto ctrl = [](Qt::Key key) { return QKeySequence(Qt::CTRL | key); };
    // style(n) calls applyStyle(n). Indexes 0 to 8 follow the Style items' order, and the pop-up
    // reuses these same rows.
    auto style = [this](int item) { return [this, item] { applyStyle(item); }; };
    // Sets a row's initial check. Word Wrap and both toolbars start checked, as do Status Bar and
    // Always on Top through their fifth field.
    auto checked = [](MenuRow row, Check check) {
        row.check = check;
        return row;
    };
    std::vector<MenuRow> rows;
    auto add = [&rows](std::initializer_list<MenuRow> more) { rows.insert(rows.end(), more); };
    auto addOwn = [&rows](const std::vector<MenuRow>& more) {
        rows.insert(rows.end(), more.begin(), more.end());
    };

    add({
        {0, "&File", MnuFicheiro},
        {1, "&New...", MnuFicheiroNovo, on(&F::MnuFicheiroNovo_Click), ctrl(Qt::Key_O)},
        {1, "&Open...", MnuFicheiroAbrir, on(&F::MnuFicheiroAbrir_Click), ctrl(Qt::Key_A)},
        {1, "&Close", MnuFicheiroFechar, on(&F::MnuFicheiroFechar_Click)},
        {1, "-", MnuFicheiroSeparador1},
        {1, "&Save", MnuFicheiroGuardar, on(&F::MnuFicheiroGuardar_Click), ctrl(Qt::Key_G)},
        {1, "Save &As", MnuFicheiroGuardarcomo, on(&F::MnuFicheiroGuardarcomo_Click)},
    });
    addOwn(own.afterSaveAs);
    add({
        {1, "-", MnuFicheiroSeparador2},
        {1, "Page Set&up", MnuFicheiroConfigurarpágina, on(&F::MnuFicheiroConfigurarpágina_Click)},
        {1, "&Print...", MnuFicheiroImprimir, on(&F::MnuFicheiroImprimir_Click), ctrl(Qt::Key_P)},
        {1, "-", MnuFicheiroSeparador6},
        {1, "&Send to", MnuFicheiroEnviarpara},
    });
    addOwn(own.sendTo);
    add({
        {2, "Microsoft Word", MnuFicheiroEnviarparaMicrosoftword},
        {1, "-", MnuFicheiroSeparador5},
    });
    addOwn(own.beforeExit);
    add({
        {1, "E&xit", MnuFicheiroSair, on(&F::MnuFicheiroSair_Click)},

        {.depth = 0, .caption = "&Edit", .slot = MnuEditar, .aboutToShow = own.editShowing},
        {1, "&Undo", MnuEditarAnularintrodução, on(&F::MnuEditarAnularintrodução_Click)},
        {1, "-"},
        {1, "Cu&t", MnuEditarCortar, on(&F::MnuEditarCortar_Click)},
        {1, "&Copy", MnuEditarCopiar, on(&F::MnuEditarCopiar_Click)},
        {1, "&Paste", MnuEditarColar, on(&F::MnuEditarColar_Click)},
        {1, "-"},
        {1, "Select &All", MnuEditarSeleccionartudo, on(&F::MnuEditarSeleccionartudo_Click)},
        {1, "-"},
        {1, "&Find and replace", MnuEditarLocalizar, on(&F::MnuEditarLocalizar_Click)},
        {1, "-"},
        checked({1, "&Word Wrap", MnuEditarTranslinearpalavras,
                 on(&F::MnuEditarTranslinearpalavras_Click)},
                Check::On),

        {0, "&View", MnuVer},
        {1, "&Status Bar", MnuVerBarradeestado, on(&F::MnuVerBarradeestado_Click), {}, Check::On},
        {1, "&Quick bar", MnuVerBarradecaracteres, on(&F::MnuVerBarradecaracteres_Click)},
        {1, "&Character table", MnuVerTabeladecaracteres, on(&F::MnuVerTabeladecaracteres_Click)},
        {1, "-"},
        {1, "&Toolbar", MnuVerBarrasdeferramentas},
        checked({2, "Default", MnuVerBarrasdeferramentasPadrão,
                 on(&F::MnuVerBarrasdeferramentasPadrão_Click)},
                Check::On),
        checked({2, "Format", MnuVerBarrasdeferramentasFormatação,
                 on(&F::MnuVerBarrasdeferramentasFormatação_Click)},
                Check::On),
        {1, "-"},
        {1, "Always on Top", MnuVerSemprenotopo, on(&F::MnuVerSemprenotopo_Click), {}, Check::Off},
        {1, "-"},
    });
    addOwn(own.preview);
    add({
        {1, "-"},
        {1, "F&ull Screen", MnuVerEcrainteiro, on(&F::MnuVerEcrainteiro_Click)},

        {0, "&Insert", MnuInserir},
        {1, "&Date and time...", MnuInserirDataehora, on(&F::MnuInserirDataehora_Click)},
        {1, "-"},
    });
    addOwn(own.insert);
    add({
        {1, "&Image", MnuInserirImagem},
        {2, "&BMP GIF JPG ...", MnuInserirImagemBmpgifjpg, on(&F::MnuInserirImagemBmpgifjpg_Click)},
        {2, "&HP GROB", MnuInserirImagemGrob, on(&F::MnuInserirImagemGrob_Click)},
        {2, "&VORN Image", MnuInserirImagemFormatopelzo,
         on(&F::MnuInserirImagemFormatopelzo_Click)},
        {2, "-"},
        {2, "&New drawing", MnuInserirImagemNovodesenho},
        {1, "-"},
        {1, "&Horizontal line", MnuInserirLinhahorizontal, on(&F::MnuInserirLinhahorizontal_Click)},

        {0, "F&ormat", MnuFormatar},
    });
    addOwn(own.formatFirst);
    add({
        {1, "&Style", MnuFormatarEstilo},
        {2, "&Normal (clean)", MnuFormatarEstiloNormal, style(0)},
        {2, "&Bold", MnuFormatarEstiloNegrito, style(1)},
        {2, "&Italic", MnuFormatarEstiloItálico, style(2)},
        {2, "&Underline", MnuFormatarEstiloSublinhado, style(3)},
        {2, "&Left italic", MnuFormatarEstiloItálicoàesquerda, style(4)},
        {2, "&Double size", MnuFormatarEstiloDuplalargura, style(5)},
        {2, "&Invert", MnuFormatarEstiloInverso, style(6)},
        {2, "&Exponent", MnuFormatarEstiloSuperioràlinha, style(7)},
        {2, "&Index", MnuFormatarEstiloInferioràlinha, style(8)},
        {1, "-"},
        {1, "&Capital/small letters...", MnuFormatarMaiusculasminusculas},
        {2, "&Capital", MnuFormatarMaiusculasminusculasMai,
         on(&F::MnuFormatarMaiusculasminusculasMai_Click)},
        {2, "&Small", MnuFormatarMaiusculasminusculasMin,
         on(&F::MnuFormatarMaiusculasminusculasMin_Click)},
        {2, "I&nvert", MnuFormatarMaiusculasminusculasInverter,
         on(&F::MnuFormatarMaiusculasminusculasInverter_Click)},
        {1, "Clean &accentuation", MnuFormatarMaiusculasminusculasRetAcent,
         on(&F::MnuFormatarMaiusculasminusculasRetAcent_Click)},
        {1, "-"},
        {1, "&Background color", MnuFormatarCordefundo, on(&F::MnuFormatarCordefundo_Click)},
        {1, "&Foreground color", MnuFormatarCordotexto, on(&F::MnuFormatarCordotexto_Click)},
        {1, "-"},
        {1, "&Default", MnuFormatarPadrão, on(&F::MnuFormatarPadrão_Click)},
        {1, "H&igh contrast", MnuFormatarAltocontraste, on(&F::MnuFormatarAltocontraste_Click)},
        {1, "&HP48", MnuFormatarHp48, on(&F::MnuFormatarHp48_Click)},

        {0, "&Tools", MnuFerramentas},
        {1, "&Convert image formats", MnuFerramentasConverterformatos,
         on(&F::MnuFerramentasConverterformatos_Click)},
    });
    addOwn(own.tools);
    add({
        {1, "-"},
        {1, "&Count words", MnuFerramentasContarpalavras,
         on(&F::MnuFerramentasContarpalavras_Click)},
        {1, "-"},
        {1, "&Options", MnuFerramentasOpções, on(&F::MnuFerramentasOpções_Click)},
        {1, "F&ile Associations", MnuOpçõesAssociaçõesdeficheiros,
         on(&F::MnuOpçõesAssociaçõesdeficheiros_Click)},
    });
    // Window and Help come after Tools, so they are always the last menus.
    appendWindowAndHelpRows(rows);
    buildMenuBar(bar, rows, this, shortcutHolder);
    // Ctrl+A is File > Open here, not select all: the boxes leave every
    // menu key to the menus.
    for (QWidget* box : editBoxes_)
        if (box) vorn::platform::leaveMenuShortcutsToMenus(box, bar);
}

// The pop-up starts with the edition's undo rows and then copies the shared Edit, Insert and Style
// items. Depth 0 here is the pop-up's top level.
void EditionWindow::buildPopUpMenu(QMenuBar* bar, const PopUpRows& own) {
    auto on = [this](void (EditionWindow::*method)()) { return vorn::platform::on(this, method); };
    std::vector<MenuRow> rows = own.undo;
    auto add = [&rows](std::initializer_list<MenuRow> more) { rows.insert(rows.end(), more); };
    auto addOwn = [&rows](const std::vector<MenuRow>& more) {
        rows.insert(rows.end(), more.begin(), more.end());
    };
    // Never shown in the bar, opened by a right-button press. Its items are
    // those of the menus it copies, but for the edition's own.
    MnuPopUp = new QMenu(QStringLiteral("MnuPopUp"), this);
    add({
        {0, "-"},
        copyOf(0, MnuEditarCortar),
        copyOf(0, MnuEditarCopiar),
        copyOf(0, MnuEditarColar),
        {0, "-"},
        copyOf(0, MnuEditarSeleccionartudo),
        {0, "-"},
        {0, "&Insert", MnuPopUpInserir},
        {1, "&Image", MnuPopUpInserirImagem},
        {2, "&BMP GIF JPG ICO CUR", MnuPopUpInserirImagemBmpgifjpg,
         on(&EditionWindow::MnuInserirImagemBmpgifjpg_Click)},
        copyOf(2, MnuInserirImagemGrob),
        copyOf(2, MnuInserirImagemFormatopelzo),
    });
    addOwn(own.insert);
    add({{1, "-"}, copyOf(1, MnuInserirLinhahorizontal)});
    addOwn(own.middle);
    add({
        {0, "&Style", MnuPopUpEstilo},
        copyOf(1, MnuFormatarEstiloNormal),
        copyOf(1, MnuFormatarEstiloNegrito),
        copyOf(1, MnuFormatarEstiloItálico),
        copyOf(1, MnuFormatarEstiloSublinhado),
        copyOf(1, MnuFormatarEstiloItálicoàesquerda),
        copyOf(1, MnuFormatarEstiloDuplalargura),
        copyOf(1, MnuFormatarEstiloInverso),
        copyOf(1, MnuFormatarEstiloSuperioràlinha),
        copyOf(1, MnuFormatarEstiloInferioràlinha),
    });
    addOwn(own.last);
    buildPopupMenu(MnuPopUp, rows, this);
    // In the bar all the same, hidden there, so that a screen reader reaches it.
    vorn::platform::addHiddenMenu(*bar, *MnuPopUp);
    // Each existing box opens the pop-up from the keyboard at the point that openPopUpMenu
    // receives.
    for (QWidget* box : editBoxes_)
        if (box)
            vorn::platform::openPopUpOnKeys(*box, *MnuPopUp,
                                            [this](const QPoint& at) { openPopUpMenu(at); });
}

void EditionWindow::appendWindowAndHelpRows(std::vector<MenuRow>& rows) {
    auto on = [this](void (EditionWindow::*method)()) { return vorn::platform::on(this, method); };
    // Below the items, the open document windows.
    vorn::platform::appendWindowMenuRows(rows, *this, true);
    // F1 is bound to the Help item here, in the same table as the Help menu.
    const MenuRow help[] = {
        {0, "&Help", MnuAjuda},
        {1, "Help", MnuAjudadovorn, on(&EditionWindow::MnuAjudadovorn_Click),
         QKeySequence(Qt::Key_F1)},
        {1, "-", MnuAjudaSeparador1},
        {1, "&About VORN", MnuAcercadovorn, on(&EditionWindow::MnuAcercadovorn_Click)},
    };
    rows.insert(rows.end(), std::begin(help), std::end(help));
}
