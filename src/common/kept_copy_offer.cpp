#include "common/kept_copy_offer.h"

#include "platform/ui.h"

namespace vorn {

QString fileToOpen(const QString& path, const QString& fileName, OfferedCopy& answered) {
    using namespace vorn::platform;
    const KeptCopyCheck check = checkKeptCopies(path);
    if (const QString notice = keptCopyNotice(fileName, check); !notice.isEmpty())
        msgBox(notice, vbOKOnly | vbExclamation);
    answered = check.copy;
    if (check.copy.path.isEmpty()) return path;
    if (msgBox(interruptedSaveQuestion(fileName, check.copy.path), vbYesNo | vbExclamation) ==
        vbYes) {
        answered.taken = true;
        return check.copy.path;
    }
    // Declined, the copy stays unless the user says in so many words that
    // it may go: no name tells a copy of this document from one of a clone
    // of its disk, whose only whole text it may be.
    if (msgBox(deleteKeptCopyQuestion(fileName, check.copy.path),
               vbYesNo | vbExclamation | vbDefaultButton2) == vbYes) {
        if (const QString failed = deleteKeptCopy(check.copy); !failed.isEmpty())
            msgBox(failed, vbOKOnly | vbExclamation);
        else
            answered = {};
    }
    return path;
}

} // namespace vorn
