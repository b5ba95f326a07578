#pragma once
// The preview launchers: the progress window first, then the preview window,
// whose load compiles gPreviewText; a cancelled preview is unloaded again.

void ShowHp48PreviewWithWait();
void ShowNormalPreviewWithWait();
