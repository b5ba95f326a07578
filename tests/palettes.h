#pragma once
// The desktop palettes the windows are tried under: the style's own, a dark
// scheme (the colours of qt6ct's "darker"), and two high-contrast ones. A
// test sets one for the whole application, as a desktop theme does, and puts
// the one before it back when it ends.

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QString>
#include <QStyle>
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>

namespace vorn::test {

// A palette from 21 colours in QPalette's role order (WindowText, Button,
// Light, Midlight, Dark, Mid, Text, BrightText, ButtonText, Base, Window,
// Shadow, Highlight, HighlightedText, Link, LinkVisited, AlternateBase,
// NoRole, ToolTipBase, ToolTipText, PlaceholderText), the form of a qt6ct
// colour scheme; the disabled group greys the text roles to `disabledText`.
inline QPalette paletteFromRoles(std::initializer_list<const char*> roles,
                                 const char* disabledText) {
    QPalette palette;
    int role = 0;
    for (const char* colour : roles) {
        palette.setColor(QPalette::All, static_cast<QPalette::ColorRole>(role++), QColor(colour));
    }
    for (QPalette::ColorRole text : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, text, QColor(disabledText));
    }
    return palette;
}

struct NamedPalette {
    std::string name; // a test name's part: letters and digits only
    QPalette palette;
    bool dark = false; // window text lighter than the window
};

// A failing case names its palette rather than dumping its bytes.
inline void PrintTo(const NamedPalette& palette, std::ostream* out) {
    *out << palette.name;
}

// The style's own palette: every window looks as it does without a theme.
inline NamedPalette defaultPalette() {
    return {"Default",
            QApplication::style() ? QApplication::style()->standardPalette() : QPalette(), false};
}

inline NamedPalette darkerPalette() {
    return {"Darker",
            paletteFromRoles({"#ffffff", "#424245", "#979797", "#5e5c5b", "#302f2e", "#4a4947",
                              "#ffffff", "#ffffff", "#ffffff", "#3d3d3d", "#222020", "#e7e4e0",
                              "#12608a", "#f9f9f9", "#0986d3", "#a70b06", "#5c5b5a", "#ffffff",
                              "#3f3f36", "#ffffff", "#b0b0b0"},
                             "#808080"),
            true};
}

// Light text on black with a yellow highlight.
inline NamedPalette highContrastDarkPalette() {
    return {"HighContrastDark",
            paletteFromRoles({"#ffffff", "#000000", "#ffffff", "#c0c0c0", "#808080", "#a0a0a0",
                              "#ffffff", "#ffffff", "#ffffff", "#000000", "#000000", "#000000",
                              "#ffff00", "#000000", "#00ffff", "#ff80ff", "#202020", "#000000",
                              "#000000", "#ffffff", "#c0c0c0"},
                             "#a0a0a0"),
            true};
}

// Black on white with a strong (navy) highlight.
inline NamedPalette highContrastLightPalette() {
    return {"HighContrastLight",
            paletteFromRoles({"#000000", "#ffffff", "#ffffff", "#e0e0e0", "#404040", "#808080",
                              "#000000", "#000000", "#000000", "#ffffff", "#ffffff", "#000000",
                              "#000080", "#ffffff", "#0000c0", "#800080", "#f0f0f0", "#000000",
                              "#ffffff", "#000000", "#505050"},
                             "#606060"),
            false};
}

// Every palette, the style's own first.
inline std::array<NamedPalette, 4> allPalettes() {
    return {defaultPalette(), darkerPalette(), highContrastDarkPalette(),
            highContrastLightPalette()};
}

// Sets `palette` for the whole application while it lives, as a desktop
// theme would before the windows are made, and puts the earlier one back.
class ScopedPalette {
public:
    explicit ScopedPalette(const QPalette& palette) : saved_(QApplication::palette()) {
        QApplication::setPalette(palette);
    }
    ~ScopedPalette() { QApplication::setPalette(saved_); }
    ScopedPalette(const ScopedPalette&) = delete;
    ScopedPalette& operator=(const ScopedPalette&) = delete;

private:
    QPalette saved_;
};

// The fixture `Base` tried under each palette of its parameter: the palette
// is set before Base's SetUp makes any window, as a desktop theme is, and put
// back after its TearDown.
template <class Base>
class PerPalette : public Base, public ::testing::WithParamInterface<NamedPalette> {
protected:
    void SetUp() override {
        palette_.emplace(this->GetParam().palette);
        Base::SetUp();
    }
    void TearDown() override {
        Base::TearDown();
        palette_.reset();
    }

private:
    std::optional<ScopedPalette> palette_;
};

// For INSTANTIATE_TEST_SUITE_P over allPalettes(): the palette's name.
struct PaletteName {
    template <class Info> std::string operator()(const Info& info) const { return info.param.name; }
};

} // namespace vorn::test
