/*
 * Turns a preview face into a character format. When the VORN family is installed, each face is
 * named alone at the fixed pixel size. Otherwise the face name is followed by a system monospaced
 * family at a pixel size measured to fit a column, and the style is imitated with a plain
 * attribute. detect looks the family up and make measures the fallback size; baseFont and format
 * only read that stored state.
 */
#include "core/preview/preview_faces.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>

namespace vorn::preview {

PreviewFaces PreviewFaces::detect() {
    // The static is initialised on the first call only, so the font database is queried once per
    // process and later calls reuse that answer.
    static const bool installed = QFontDatabase::hasFamily(QStringLiteral("VORN"));
    return make(installed);
}

PreviewFaces PreviewFaces::make(bool installed) {
    PreviewFaces f;
    f.installed_ = installed;
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setStyleHint(QFont::Monospace);
    f.fallbackFamily_ = QFontInfo(mono).family();
    // The largest size whose columns are no wider than the calculator's.
    for (int px = kPreviewPixelSize; px >= 6; --px) {
        QFont probe(f.fallbackFamily_);
        probe.setPixelSize(px);
        // The size is stored before the test, so if no size down to 6 fits, 6 is left. Example: if
        // 'M' advances 8.2 at 13 px and 7.6 at 12 px, 12 is kept.
        f.fallbackPixelSize_ = px;
        if (QFontMetricsF(probe).horizontalAdvance(QLatin1Char('M')) <= kColumnPixels) break;
    }
    return f;
}

QFont PreviewFaces::baseFont() const {
    QFont font;
    if (installed_) {
        font.setFamilies({faceName(Face::Base)});
        font.setPixelSize(kPreviewPixelSize);
    } else {
        // The face name stays first in the list, with the measured monospaced family behind it for
        // when that name is not found.
        font.setFamilies({faceName(Face::Base), fallbackFamily_});
        font.setPixelSize(fallbackPixelSize_);
    }
    font.setStyleHint(QFont::Monospace);
    return font;
}

QTextCharFormat PreviewFaces::format(Face face, const QColor& paper, const QColor& ink) const {
    QTextCharFormat f;
    if (installed_) {
        f.setFontFamilies(QStringList{faceName(face)});
        f.setProperty(QTextFormat::FontPixelSize, kPreviewPixelSize);
        return f;
    }
    f.setFontFamilies(QStringList{faceName(face), fallbackFamily_});
    f.setProperty(QTextFormat::FontPixelSize, fallbackPixelSize_);
    switch (face) {
    case Face::Bold:
        f.setFontWeight(QFont::Bold);
        break;
    case Face::ItalicRight:
    case Face::ItalicLeft:
        f.setFontItalic(true);
        break;
    case Face::Underline:
        f.setFontUnderline(true);
        break;
    case Face::Inverse:
        // Inverse swaps the caller's paper and ink instead of using fixed colours, so it follows
        // whatever box colours are passed.
        f.setBackground(ink);
        f.setForeground(paper);
        break;
    case Face::Double:
        // Two columns per character, as the double-width face has.
        f.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        f.setFontLetterSpacing(kColumnPixels);
        break;
    case Face::Exponent:
        f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        break;
    case Face::Index:
        f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        break;
    // Base and any other face keep the plain monospaced look.
    default:
        break;
    }
    return f;
}

} // namespace vorn::preview
