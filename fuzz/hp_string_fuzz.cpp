// libFuzzer target for the integrity test and the HP48 name rules on any
// document and any file title. The corrected text is in the string form
// (testing it again inserts and replaces nothing), is the document with
// only the inserted quotes added, and a name check says why exactly when it
// refuses or asks.
// Run with fuzz/run [seconds] hp_string

#include "core/export/hp_string.h"

#include <cstdint>
#include <cstdlib>

using namespace vorn;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray document(reinterpret_cast<const char*>(data), qsizetype(size));
    const HpIntegrityResult r = verifyHpString(document);
    const HpStringForm again = toHpStringForm(r.corrected);
    if (again.text != r.corrected || !again.replacedQuotes.empty()) std::abort();
    if (!r.report.endsWith("Number of errors found: " + QByteArray::number(r.errors) + "\r\n"))
        std::abort();
    const HpStringForm form = toHpStringForm(document.isEmpty() ? QByteArray(2, '"') : document);
    const qsizetype length = document.isEmpty() ? 2 : document.size();
    if (form.text != r.corrected ||
        form.text.size() != length + form.openingInserted + form.closingInserted)
        std::abort();

    for (const QString& title :
         {QString::fromLatin1(document.left(64)), QString::fromUtf8(document.left(64))}) {
        const Hp48NameCheck check = checkHp48Name(title);
        if ((check.verdict == Hp48NameVerdict::Valid) != check.message.isEmpty()) std::abort();
    }
    if (hpStringFileBytes(document) != document + "\r\n") std::abort();
    return 0;
}
