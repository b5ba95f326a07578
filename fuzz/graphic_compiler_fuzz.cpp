// libFuzzer target: the graphic document compiler on any rich text. The first
// byte chooses the level and mode; the rest is the RTF. A readable document
// must compile, and what comes out must be in the string form: quoted when it
// holds anything but blanks, with no provisional mark left before a style
// letter in modes 1 and 2.
//
// Build and run (clang, ASan + UBSan):
//   clang++ -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined -Isrc \
//     $(pkg-config --cflags Qt6Gui) fuzz/graphic_compiler_fuzz.cpp \
//     src/core/graphic/graphic_compiler.cpp src/core/base/byte_text.cpp \
//     src/core/base/save_file.cpp src/core/export/hp_string.cpp \
//     src/core/images/picture_encoder.cpp src/core/images/graphic_cell.cpp \
//     src/core/images/cell_drawing.cpp src/core/text/optimise_cells.cpp \
//     src/core/text/style_marks.cpp src/core/rtf/*.cpp \
//     $(pkg-config --libs Qt6Gui) -o graphic_compiler_fuzz
//   ./graphic_compiler_fuzz -max_total_time=60 -max_len=65536 -dict=fuzz/rtf.dict fuzz/seeds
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
