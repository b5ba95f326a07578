// The looks of the text window's two boxes (colours, schemes and font, set on
// both alike and kept in the text-font settings) and the case conversion.
#include "text/EditTextFrm.h"

#include "app/MDIFrm.h"
#include "common/settings_record.h"
#include "core/text/case_convert.h"
#include "platform/common_dialog.h"
#include "platform/readable_colour.h"
#include "platform/text_box.h"
#include "platform/vb_color.h"

#include <QComboBox>
#include <QGuiApplication>

#include <cmath>

using namespace vorn::platform;

namespace {

QString word(bool on) {
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

bool isTrue(const QString& stored) {
    return stored.trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

void showFontInMainWindow() {
    MDIFrm& main = MDIFrm::instance();
    main.Combo1->setCurrentText(gTFntName);
    main.Combo2->setCurrentText(QString::number(gTFntSize));
}

} // namespace

QColor EditTextFrm::shownColour(bool back) const {
    return back ? Text1->backColor() : Text1->foreColor();
}

void EditTextFrm::paintColour(bool back, const QColor& colour) {
    // The other side, where it is still a system colour, follows the new
    // colour so that the text keeps reading.
    const QString& other = back ? gTFntColr : gTFntBckC;
    const QColor system = isVbSystemColorText(other) ? colorFromVbText(other) : QColor();
    for (TextBox* box : {Text1, Text2}) {
        back ? box->setBackColor(colour) : box->setForeColor(colour);
        if (!system.isValid()) continue;
        const QColor readable = readableOn(system, colour, kTextContrast);
        back ? box->setForeColor(readable) : box->setBackColor(readable);
    }
}

// A scheme sets both colours as they are: neither follows the other.
void EditTextFrm::paintScheme(const QColor& back, const QColor& fore) {
    for (TextBox* box : {Text1, Text2}) {
        box->setBackColor(back);
        box->setForeColor(fore);
    }
}

void EditTextFrm::EscolherFonte() {
    CommonDialog& dlg = lookDialog();
    dlg.setUpFlags(cdlCFBoth);
    dlg.Font.name = gTFntName;
    dlg.Font.size = gTFntSize;
    dlg.Font.color = storedColour(gTFntColr, Text1->foreColor());
    dlg.Font.bold = isTrue(gTFntBold);
    dlg.Font.italic = isTrue(gTFntItal);
    dlg.Font.underline = isTrue(gTFntUndl);
    dlg.Font.strikeout = isTrue(gTFntStrT);
    if (!dlg.ShowFont()) return;
    const FontChoice& chosen = dlg.Font;
    for (TextBox* box : {Text1, Text2}) {
        QFont f = box->font();
        f.setFamily(chosen.name);
        if (chosen.size > 0) f.setPointSizeF(chosen.size);
        f.setBold(chosen.bold);
        f.setItalic(chosen.italic);
        f.setUnderline(chosen.underline);
        f.setStrikeOut(chosen.strikeout);
        box->setFont(f);
        box->setForeColor(chosen.color);
    }
    gTFntName = chosen.name;
    // The setting holds whole points; a half goes to the even neighbour.
    gTFntSize = int(std::clamp(std::nearbyint(chosen.size), 1.0, 32767.0));
    gTFntColr = vbColorText(chosen.color);
    gTFntBold = word(chosen.bold);
    gTFntItal = word(chosen.italic);
    gTFntUndl = word(chosen.underline);
    gTFntStrT = word(chosen.strikeout);
    showFontInMainWindow();
}

void EditTextFrm::MnuFormatarPadrão_Click() {
    // Text2 takes the window colour of the desktop, Text1 and the setting
    // white; the next load paints both from the setting.
    const QString text = QString::number(kVbWindowText);
    const QPalette desktop = QGuiApplication::palette();
    const ShownColors onWhite = shownColors(text, QString::number(kWhite), desktop);
    const ShownColors onWindow = shownColors(text, QString::number(kVbWindowBackground), desktop);
    Text1->setBackColor(onWhite.ground);
    Text1->setForeColor(onWhite.text);
    Text2->setBackColor(onWindow.ground);
    Text2->setForeColor(onWindow.text);
    for (TextBox* box : {Text1, Text2}) {
        QFont f(QStringLiteral("VORN"));
        f.setPointSizeF(10);
        box->setFont(f);
    }
    gTFntBckC = QString::number(kWhite);
    gTFntColr = QString::number(kVbWindowText);
    gTFntName = QStringLiteral("VORN");
    gTFntSize = 10;
    gTFntBold = gTFntItal = gTFntUndl = gTFntStrT = word(false);
    showFontInMainWindow();
}

void EditTextFrm::convertSelectionCase(int command) {
    TextBox* box = boxInUse();
    if (!box) return;
    // The bytes just before the selection tell whether it starts inside a
    // style mark or a graphic cell.
    const int start = box->SelStart();
    const int context = std::min(start, 7);
    const QByteArray before = box->Text().mid(start - context, context);
    box->setSelText(
        vorn::convertCase(static_cast<vorn::CaseCommand>(command), box->SelText(), before));
}
