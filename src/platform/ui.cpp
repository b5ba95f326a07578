#include "platform/ui.h"

#include "platform/keyboard_back.h"
#include "platform/ui_script.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QStyle>

#include <algorithm>

namespace vorn::platform {

namespace {
QPointer<QWidget> gParent;
QPointer<QWidget> gHolder;

QString titleOr(const QString& title) {
    return title.isEmpty() ? kProgramTitle : title;
}

// A box sizes itself to its text and buttons; a short message under a long
// title would have the window manager cut the title.
void keepTitleWhole(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    const QMargins margins = grid->contentsMargins();
    const int width = titleBarWidth(box.windowTitle()) - margins.left() - margins.right();
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}
} // namespace

int titleBarWidth(const QString& title) {
    // Title bars draw the title in bold, most at about the general size.
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setPointSizeF(std::max(font.pointSizeF(), QApplication::font().pointSizeF()));
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int button =
        std::max(metrics.height(), QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight));
    // The title is centred, so the room of the icon and the three buttons on
    // the one side is kept on the other side too.
    return metrics.horizontalAdvance(title) + 2 * 4 * button;
}

void setDialogParent(QWidget* parent) {
    gParent = parent;
}
QWidget* dialogParent() {
    // A box over the main window would drop the holding dialog behind it.
    if (gHolder && gHolder->isVisible()) return gHolder.data();
    return gParent.data();
}

void setHoldingDialog(QWidget* dialog) {
    gHolder = dialog;
}

int msgBox(const QString& text, int style, const QString& title) {
    if (UiScript::active()) {
        auto a = UiScript::take(UiKind::MsgBox, text);
        if (a) return a->button;
        // Unexpected box: the failure is recorded; answer as Escape would.
        int buttons = style & 7;
        return buttons == vbYesNo ? vbNo : (buttons == vbOKOnly ? vbOK : vbCancel);
    }

    // Over the window the message is from, which the window manager then
    // gives the keyboard back to. Whatever closes that window meanwhile
    // takes the box with it.
    KeyboardBack keyboard;
    QWidget* const parent = keyboard.boxParent();
    const QPointer<QMessageBox> shown = new QMessageBox(parent);
    const auto drop = qScopeGuard([&shown] { delete shown.data(); });
    QMessageBox& box = *shown;
    box.setWindowTitle(titleOr(title));
    // Messages carry file names and typed text: never read them as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    switch (style & 0x70) {
    case vbCritical:
        box.setIcon(QMessageBox::Critical);
        break;
    case vbQuestion:
        box.setIcon(QMessageBox::Question);
        break;
    case vbExclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case vbInformation:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    struct Btn {
        QMessageBox::StandardButton qt;
        int result;
    };
    std::vector<Btn> buttons;
    switch (style & 7) {
    case vbOKCancel:
        buttons = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
        break;
    case vbAbortRetryIgnore:
        buttons = {{QMessageBox::Abort, vbAbort},
                   {QMessageBox::Retry, vbRetry},
                   {QMessageBox::Ignore, vbIgnore}};
        break;
    case vbYesNoCancel:
        buttons = {
            {QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
        break;
    case vbYesNo:
        buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
        break;
    case vbRetryCancel:
        buttons = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
        break;
    default:
        buttons = {{QMessageBox::Ok, vbOK}};
        break;
    }
    QMessageBox::StandardButtons set;
    for (const Btn& b : buttons)
        set |= b.qt;
    box.setStandardButtons(set);
    size_t def = (style & vbDefaultButton3) ? 2 : (style & vbDefaultButton2) ? 1 : 0;
    if (def < buttons.size()) box.setDefaultButton(buttons[def].qt);
    keepTitleWhole(box);
    box.exec();
    if (!keyboard.giveBack() && parent && parent == gHolder) {
        // it keeps the keyboard and stays on top
        parent->raise();
        parent->activateWindow();
    }
    auto clicked = shown ? box.standardButton(box.clickedButton()) : QMessageBox::NoButton;
    for (const Btn& b : buttons)
        if (b.qt == clicked) return b.result;
    // Closed without a button: the escape answer.
    if (set & QMessageBox::Cancel) return vbCancel;
    if (set & QMessageBox::No) return vbNo;
    return vbOK;
}

std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                const QString& defaultText) {
    if (UiScript::active()) {
        auto a = UiScript::take(UiKind::InputBox, prompt);
        if (!a || a->cancel) return std::nullopt;
        return a->text;
    }
    const KeyboardBack keyboard;
    const QPointer<QInputDialog> shown = new QInputDialog(keyboard.boxParent());
    const auto drop = qScopeGuard([&shown] { delete shown.data(); });
    QInputDialog& dialog = *shown;
    dialog.setWindowTitle(titleOr(title));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    for (QLabel* label : dialog.findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    if (dialog.exec() != QDialog::Accepted || !shown) return std::nullopt;
    return dialog.textValue();
}

std::optional<QString> browseForFolder(const QString& title, const QString& startFolder) {
    if (UiScript::active()) {
        auto a = UiScript::take(UiKind::Folder, title);
        if (!a || a->cancel) return std::nullopt;
        return a->text;
    }
    const KeyboardBack keyboard;
    QString dir = QFileDialog::getExistingDirectory(dialogParent(), title, startFolder,
                                                    QFileDialog::ShowDirsOnly |
                                                        QFileDialog::DontUseNativeDialog);
    if (dir.isEmpty()) return std::nullopt;
    return dir;
}

} // namespace vorn::platform
