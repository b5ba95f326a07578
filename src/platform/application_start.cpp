/*
 * Runs the four application-wide set-ups in one fixed order: keyboard tracking, Alt-only menu
 * closing, focus style, then the calculator fonts.
 */
#include "platform/application_start.h"

#include "platform/active_window.h"
#include "platform/focus_style.h"
#include "platform/fonts.h"
#include "platform/held_keys.h"

#include <QString>

namespace vorn::platform {

void setUpApplication(const QString& fontFolder) {
    keepActiveWindowWithKeyboard();
    closeMenusOnlyByAltPressedInThem();
    installFocusStyle();
    addCalculatorFonts(fontFolder);
}

} // namespace vorn::platform
