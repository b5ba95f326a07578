#pragma once
// Window layouts are given in twips sized for narrower fonts than ours. After a
// window's load, every label, check box, radio button and group box title
// whose text is wider than its rectangle is widened to show the whole text,
// into the free room beside it on its row: it never grows over a neighbour
// or past its container.

#include <QString>

class QWidget;

namespace vorn::platform {

// The caption as drawn: "&&" shows one "&", a single "&" marks the mnemonic.
QString withoutMnemonic(const QString& caption);

// The width that `control` needs to show its whole text (0: nothing to fit,
// such as a word-wrapping label, a picture or a control placed by a layout).
int textWidthNeeded(const QWidget& control);

// Widens every control under `window` whose text does not fit.
void fitTextToWidth(QWidget& window);

} // namespace vorn::platform
