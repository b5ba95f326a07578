// libFuzzer target: the graphic document compiler on any rich text. The first
// byte chooses the level and mode; the rest is the RTF. A readable document
// must compile, and what comes out must be in the string form: quoted when it
// holds anything but blanks, with no provisional mark left before a style
// letter in modes 1 and 2.
// Run with fuzz/run [seconds] graphic_compiler
#include "core/graphic/graphic_compiler.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::unique_ptr<QGuiApplication> app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "graphic_compiler_fuzz";
        static char* argv[] = {name, nullptr};
        return std::make_unique<QGuiApplication>(argc, argv);
    }();
    if (size < 1) return 0;
    const int level = 1 + data[0] % 3;
    const int mode = (data[0] / 3) % 3;
    const QByteArray rtf(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const auto r = vorn::graphic::compileGraphicDocument(rtf, level, mode);
    if (r.end == vorn::graphic::CompileResult::End::Unreadable) {
        if (r.error.isEmpty()) std::abort(); // a refusal always says why
        return 0;
    }
    if (r.end != vorn::graphic::CompileResult::End::Compiled) std::abort();
    // Space, CR and LF are the string form's blanks.
    const QByteArray& t = r.text;
    qsizetype first = 0, last = t.size() - 1;
    auto isBlank = [](char c) { return c == ' ' || c == '\r' || c == '\n'; };
    while (first < t.size() && isBlank(t[first]))
        ++first;
    while (last >= 0 && isBlank(t[last]))
        --last;
    if (first < t.size() && (t[first] != '"' || t[last] != '"')) std::abort();
    if (mode != 0)
        for (qsizetype i = 0; i + 1 < t.size(); ++i)
            if (t[i] == '\x1F' && QByteArray("VBD/|UEI").contains(t[i + 1])) std::abort();
    return 0;
}
