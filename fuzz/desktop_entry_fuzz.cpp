// libFuzzer target for reading the program out of a desktop entry's Exec
// key: any entry text reads without harm, and a program path quoted for the
// key reads back as itself whatever characters it holds (controls other than
// tab, CR and LF aside, which are escaped; no desktop entry holds the rest).
// fuzz-sources: src/platform/desktop_entry.cpp
// Run with fuzz/run [seconds] desktop_entry

#include "platform/desktop_entry.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray entry(reinterpret_cast<const char*>(data), qsizetype(size));
    desktopExecProgram(entry);

    QString path = QString::fromUtf8(entry);
    path.removeIf([](QChar c) {
        return c.category() == QChar::Other_Control && c != u'\t' && c != u'\n' && c != u'\r';
    });
    path = QString::fromUtf8(path.toUtf8()); // only what UTF-8 can hold
    const QByteArray written =
        "[Desktop Entry]\nName=VORN\nExec=" + (desktopExecQuoted(path) + " %f\n").toUtf8();
    if (desktopExecProgram(written) != path) std::abort();
    return 0;
}
