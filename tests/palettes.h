#pragma once
// The desktop palettes the windows are tried under: the style's own, two
// dark schemes (the colours of qt6ct's "darker", and a common mid-grey one
// with a bright highlight), and two high-contrast ones. A test runs under one
// through PerPalette, which sets it for the whole application, as a desktop
// theme does, and puts the one before it back when the test ends.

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

// A palette the windows are tried under. It is built when a test asks for
// it, never with the table: the table is made before the application exists,
// when the style's own palette is not known yet (an empty palette then,
// which would only show the style's colours by taking them from the
// application's).
struct NamedPalette {
    std::string name; // a test name's part: letters and digits only
    QPalette (*make)() = nullptr;
    bool dark = false; // window text lighter than the window

    QPalette palette() const { return make(); }
};

// A failing case names its palette rather than dumping its bytes.
inline void PrintTo(const NamedPalette& palette, std::ostream* out) {
    *out << palette.name;
}

// The style's own palette: every window looks as it does without a theme.
inline QPalette stylesOwnPalette() {
    if (!QApplication::instance() || !QApplication::style()) {
        ADD_FAILURE() << "the style's palette is asked for before the application exists";
        return QPalette();
    }
    return QApplication::style()->standardPalette();
}

inline NamedPalette defaultPalette() {
    return {"Default", &stylesOwnPalette, false};
}

// qt6ct's "darker" scheme.
inline NamedPalette darkerPalette() {
    return {"Darker",
            [] {
                return paletteFromRoles(
                    {"#ffffff", "#424245", "#979797", "#5e5c5b", "#302f2e", "#4a4947", "#ffffff",
                     "#ffffff", "#ffffff", "#3d3d3d", "#222020", "#e7e4e0", "#12608a", "#f9f9f9",
                     "#0986d3", "#a70b06", "#5c5b5a", "#ffffff", "#3f3f36", "#ffffff", "#b0b0b0"},
                    "#808080");
            },
            true};
}

// A common mid-grey dark scheme: light text on a grey window, a darker base,
// and a bright blue highlight under near-white highlighted text (2.43:1).
inline NamedPalette midGreyDarkPalette() {
    return {"MidGreyDark",
            [] {
                return paletteFromRoles(
                    {"#eff0f1", "#31363b", "#474d54", "#3a4045", "#1a1c1e", "#2b2f33", "#eff0f1",
                     "#ffffff", "#eff0f1", "#232629", "#31363b", "#121415", "#3daee9", "#fcfcfc",
                     "#1d99f3", "#9b59b6", "#31363b", "#000000", "#31363b", "#eff0f1", "#a1a9b1"},
                    "#6e7175");
            },
            true};
}

// Light text on black with a yellow highlight.
inline NamedPalette highContrastDarkPalette() {
    return {"HighContrastDark",
            [] {
                return paletteFromRoles(
                    {"#ffffff", "#000000", "#ffffff", "#c0c0c0", "#808080", "#a0a0a0", "#ffffff",
                     "#ffffff", "#ffffff", "#000000", "#000000", "#000000", "#ffff00", "#000000",
                     "#00ffff", "#ff80ff", "#202020", "#000000", "#000000", "#ffffff", "#c0c0c0"},
                    "#a0a0a0");
            },
            true};
}

// Black on white with a strong (navy) highlight.
inline NamedPalette highContrastLightPalette() {
    return {"HighContrastLight",
            [] {
                return paletteFromRoles(
                    {"#000000", "#ffffff", "#ffffff", "#e0e0e0", "#404040", "#808080", "#000000",
                     "#000000", "#000000", "#ffffff", "#ffffff", "#000000", "#000080", "#ffffff",
                     "#0000c0", "#800080", "#f0f0f0", "#000000", "#ffffff", "#000000", "#505050"},
                    "#606060");
            },
            false};
}

// Every palette, the style's own first.
inline std::array<NamedPalette, 5> allPalettes() {
    return {defaultPalette(), darkerPalette(), midGreyDarkPalette(), highContrastDarkPalette(),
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
        palette_.emplace(this->GetParam().palette());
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
