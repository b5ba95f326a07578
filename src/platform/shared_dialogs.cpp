#include "platform/shared_dialogs.h"

#include <stdexcept>

DialogFrm& DialogFrm::instance() {
    // Never destroyed: a printer set up in Dialog1 must not outlive the
    // application object in a static destructor.
    static DialogFrm* holder = new DialogFrm;
    return *holder;
}

DialogFrm::Dialog& DialogFrm::dialog(int n) {
    Dialog* all[] = {&Dialog1, &Dialog2, &Dialog3, &Dialog4,  &Dialog5,  &Dialog6,
                     &Dialog7, &Dialog8, &Dialog9, &Dialog10, &Dialog11, &Dialog12};
    if (n < 1 || n > 12) throw std::out_of_range("DialogFrm has dialogs 1 to 12");
    return *all[n - 1];
}
