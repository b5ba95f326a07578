#pragma once
// Process-wide hand-over values between windows. Text values are document
// bytes (Windows-1252), never translated.

#include <QByteArray>
#include <QString>
#include <cstdint>

// Save question.
inline QByteArray gSavedText;       // text of the box in use at the last save
inline int gSaveAsCancelled = 0;    // 1 after a save-as that did not write
inline int gSuppressSavePrompt = 0; // 1 while a transfer unloads a document window
inline int32_t gSavedCaretPos = 0;  // where the find window's next search starts

// Start-up.
inline QString gCommandLineDocument; // path of the document named on the command line
inline int gEditionType = 0;         // active edition: 1 textual, 2 graphical

// The document types that the registry entries name, set by every start-up.
inline QString gAssocTextExt;
inline QString gAssocGraphicExt;
inline QString gAssocTextIcon;
inline QString gAssocGraphicIcon;
inline QString gAssocTextType;
inline QString gAssocGraphicType;
inline QString gAssocExePath;

// Previews.
inline QByteArray gPreviewText;
inline int gPreviewLineBreaks = 0; // 1 with line breaks, 0 without
inline int gPreviewCancel = 0;

// Graphic document compiler.
inline QByteArray gGraphPreviewSource; // RTF
inline int gGraphPreviewMode = 0;
inline int gGraphPreviewOptimize = 0;
inline int gCompileImageCount = 0; // pictures met by the running compile
inline int gSourceViewShown = 0;   // 1 while the compiler shows its source
inline QByteArray gStyleMarkChar;  // Chr(31) once a compile has marked styles
inline QByteArray gTransferText;   // a compiled text on its way to the textual edition

// Styles.
inline QByteArray gStyleLetter;  // the letter the next AplicarEstilosDeLetra applies
inline QString gChosenStyleFont; // the face the graphical edition applies
inline int gChosenFontSize = 10;
inline int gImageOptimizeMode = 1; // 1 partial, 2 total

// Pictures being encoded or drawn. Sizes stay int: callers check the 16-bit
// limits where they matter.
inline int gPicWidth = 0;
inline int gPicHeight = 0;
inline int gPicCellCols = 0;
inline int gPicCellRows = 0;
inline int gStopConversion = 0; // the encoder's, previews' and converter's stop flag
inline QByteArray gCellText;
inline int gCellLineCount = 0;
inline int gCellCount = 0;
inline int gMaxCellCount = 0;
