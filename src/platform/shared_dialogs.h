#pragma once
// The shared common dialogs. Twelve dialogs, each assigned to one use or one
// group of uses, live for the whole run so that each keeps its filter, folder
// and last file name between uses. Dialog1's FileName is the path of the open
// document in both editions.

#include "platform/common_dialog.h"

class DialogFrm {
public:
    // The one holder, created on first use and never unloaded.
    static DialogFrm& instance();

    using Dialog = vorn::platform::CommonDialog;
    Dialog Dialog1;  // EditTextFrm: the document path, printing, HTML export
    Dialog Dialog2;  // SymbolFrm: symbol lists
    Dialog Dialog3;  // EditTextConvImgFrm: the converter, the graphical PC-picture insert
    Dialog Dialog4;  // EditTextExportPDFFrm
    Dialog Dialog5;  // EditTextGuardarHPFrm: HP48 files of the textual edition
    Dialog Dialog6;  // EditTextInsertPelzoFrm: PELZO inserts of both editions
    Dialog Dialog7;  // EditTextInsertGrobFrm: GROB inserts of both editions
    Dialog Dialog8;  // EditTextInsertImageFrm
    Dialog Dialog9;  // colours of both editions and the textual font
    Dialog Dialog10; // EditTextPreviewNormalFrm: RTF open and save
    Dialog Dialog11; // EditGraphPreviewFrm: HP48 files of the graphical edition
    Dialog Dialog12; // EditTextOptionsFrm: the symbol file chooser

    // Dialog n, 1 to 12.
    Dialog& dialog(int n);

    DialogFrm(const DialogFrm&) = delete;
    DialogFrm& operator=(const DialogFrm&) = delete;

private:
    DialogFrm() = default;
};
