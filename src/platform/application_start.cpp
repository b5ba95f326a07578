#include "platform/application_start.h"

#include "platform/active_window.h"
#include "platform/focus_style.h"
#include "platform/fonts.h"

#include <QString>

namespace vorn::platform {

void setUpApplication(const QString& fontFolder) {
    keepActiveWindowWithKeyboard();
    installFocusStyle();
    addCalculatorFonts(fontFolder);
}

} // namespace vorn::platform
