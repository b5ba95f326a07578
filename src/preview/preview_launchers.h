#pragma once
// The preview launchers: the progress window first, then the preview window,
// whose load compiles gPreviewText; a cancelled preview is unloaded again.

void ShowHp48PreviewWithWait();

// Show procedures of the progress and HP48-style preview windows.
void MostrarWaitFrm();
void MostrarEditTextPreviewFrm();
