/*
 * A dialog that associates file extensions with the program: VNT, VNG and one more extension the
 * user types. The constructor lays out fixed widgets in twips and wires the field and the three
 * buttons. Form_Load ticks each of the two known types only when the associated executable is
 * already gAssocExePath, and it holds the main window until Form_Unload releases it. Both
 * Associate and OK go through registerType, which validates, registers and reports.
 */
#include "edition/FileAssFrm.h"

#include "common/handover.h"
#include "edition/edition_picture.h"
#include "platform/file_associations.h"
#include "platform/main_window_host.h"
#include "platform/twips.h"
#include "platform/ui.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using vorn::platform::twipsRect;
using vorn::platform::twipsToPixels;

namespace {

// Plain text, so that a caption holding markup-like characters is shown as it is written rather
// than read as rich text.
QLabel* label(const QString& text, QWidget* parent, const QRect& r) {
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(r);
    return l;
}

// A vertical grey rule that separates the columns of the associations table.
QFrame* greyLine(QWidget* parent, const QRect& r) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setStyleSheet(QStringLiteral("color: grey"));
    line->setGeometry(r);
    return line;
}

} // namespace

FileAssFrm::FileAssFrm() : SingleForm(nullptr, Qt::Dialog) {
    setWindowTitle(QStringLiteral("VORN"));
    // Sizes are given in twips, as every geometry below is, and converted to pixels.
    setFixedSize(twipsToPixels(6375), twipsToPixels(4410));

    Label9 = label(QStringLiteral("In the list bellow select the type of files you wish to "
                                  "associate with VORN, allowing direct opening in Windows "
                                  "Explorer (double click)."),
                   this, twipsRect(1200, 120, 5040, 720));
    Label9->setWordWrap(true);
    Picture1 = new vorn::EditionPicture(vorn::Edition::Textual, this);
    Picture1->setGeometry(twipsRect(240, 240, 735, 735));

    Frame1 = new QGroupBox(QStringLiteral("File associations"), this);
    Frame1->setGeometry(twipsRect(120, 1080, 6135, 2520));
    Label2 = label(QStringLiteral(" Format: "), Frame1, twipsRect(120, 300, 1200, 255));
    Label3 = label(QStringLiteral("Description: "), Frame1, twipsRect(1440, 300, 2400, 255));
    Label4 = label(QStringLiteral(" Extension: "), Frame1, twipsRect(4200, 300, 1500, 255));
    Line1 = greyLine(Frame1, twipsRect(1350, 300, 30, 2100));
    Line2 = greyLine(Frame1, twipsRect(4110, 300, 30, 2100));

    Check1 = new QCheckBox(QStringLiteral("VNT"), Frame1);
    Check1->setGeometry(twipsRect(120, 720, 1150, 300));
    Label5 = label(QStringLiteral("VORN Text Format"), Frame1, twipsRect(1440, 750, 2600, 255));
    Label7 = label(QStringLiteral("vnt"), Frame1, twipsRect(4320, 750, 1500, 255));
    Check2 = new QCheckBox(QStringLiteral("VNG"), Frame1);
    Check2->setGeometry(twipsRect(120, 1200, 1150, 300));
    Label6 = label(QStringLiteral("VORN Graphic Format"), Frame1, twipsRect(1440, 1230, 2600, 255));
    Label8 = label(QStringLiteral("vng"), Frame1, twipsRect(4320, 1230, 1500, 255));
    Check3 = new QCheckBox(QStringLiteral("Other:"), Frame1);
    Check3->setGeometry(twipsRect(120, 1680, 1150, 300));
    Text1 = new QLineEdit(Frame1);
    Text1->setGeometry(twipsRect(1440, 1680, 900, 315));
    Label1 = label(QStringLiteral("(Example \"txt\")"), Frame1, twipsRect(2460, 1710, 1600, 255));
    // The field's own name, not its group's; the example beside it is its
    // description.
    Text1->setAccessibleName(QStringLiteral("Other extension"));
    Text1->setAccessibleDescription(QStringLiteral("Example \"txt\""));

    Command1 = new QPushButton(QStringLiteral("Associate"), this);
    Command1->setGeometry(twipsRect(120, 3840, 1335, 375));
    Command2 = new QPushButton(QStringLiteral("OK"), this);
    Command2->setGeometry(twipsRect(3480, 3840, 1335, 375));
    Command2->setDefault(true);
    Command3 = new QPushButton(QStringLiteral("Cancel"), this);
    Command3->setGeometry(twipsRect(4920, 3840, 1335, 375));

    // Every edit passes through Text1_Change, which keeps the field at three characters or fewer.
    connect(Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    closeOnEscape(Command3);
}

void FileAssFrm::Form_Load() {
    // As the holding dialog, its boxes and file dialogs open over it and give
    // the keyboard back to it as they close.
    vorn::holdMainWindow(this);
    vorn::centreOnMainWindow(*this);
    const QString program = gAssocExePath;
    // The box is ticked only on an exact match, so a type associated with another program, or with
    // none, starts unticked.
    Check1->setChecked(GetAssociatedExecutable(gAssocTextExt) == program);
    Check2->setChecked(GetAssociatedExecutable(gAssocGraphicExt) == program);
    // "Other" starts unticked with an empty field on each load, whatever was registered before.
    Check3->setChecked(false);
    Text1->clear();
}

// The cancel flag is left untouched, so unloading always goes ahead. It ends the hold taken in
// Form_Load, and hide keeps the form object for its next load.
void FileAssFrm::Form_Unload(int&) {
    vorn::releaseMainWindow();
    hide();
}

void FileAssFrm::Text1_Change() {
    // A fourth character empties the whole field rather than being cut off: typing "txta" leaves
    // "".
    if (Text1->text().size() > 3) Text1->clear();
}

bool FileAssFrm::registerType(const QString& ext, const QString& typeName, const QString& icon) {
    // When isPlainExtension rejects the text, nothing is registered and the user sees the expected
    // form.
    if (!isPlainExtension(ext)) {
        vorn::platform::msgBox(
            QStringLiteral("Type the extension as letters and digits only, without the dot "
                           "(for example \"txt\")."),
            vorn::platform::vbExclamation);
        return false;
    }
    QString error;
    // On failure, RegisterFileAssociation's error text is shown under the extension's name.
    if (RegisterFileAssociation(ext, gAssocExePath, typeName, icon, &error)) return true;
    vorn::platform::msgBox(
        QStringLiteral("The file type \"%1\" could not be associated with VORN.\r\n%2")
            .arg(ext, error),
        vorn::platform::vbExclamation);
    return false;
}

void FileAssFrm::Command1_Click() {
    // Types are tried in the order VNT, VNG, other, and the first failure stops the rest, so a
    // later type is never registered after an earlier one has failed.
    if (Check1->isChecked() && !registerType(gAssocTextExt, gAssocTextType, gAssocTextIcon)) return;
    if (Check2->isChecked() &&
        !registerType(gAssocGraphicExt, gAssocGraphicType, gAssocGraphicIcon))
        return;
    // The result is not checked, since nothing follows it and the window stays open either way.
    if (Check3->isChecked())
        registerType(Text1->text(), QStringLiteral("VORN Associated File"), gAssocTextIcon);
}

void FileAssFrm::Command2_Click() {
    // Only the two known types are registered here, and a failure leaves the dialog open so the
    // user can read the message.
    if (Check1->isChecked() && !registerType(gAssocTextExt, gAssocTextType, gAssocTextIcon)) return;
    if (Check2->isChecked() &&
        !registerType(gAssocGraphicExt, gAssocGraphicType, gAssocGraphicIcon))
        return;
    unload();
}

void FileAssFrm::Command3_Click() {
    unload();
}
