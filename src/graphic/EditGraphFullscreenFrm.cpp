/*
 * Supplies the graphical edition's hooks to the shared full-screen window templates. makeBox
 * creates a rich text box in the design's look, copy carries rich text and caret between the
 * document's box and the full-screen one, and boxShown sets the margin and the background when a
 * box appears. The explicit instantiations compile the template code for this window and its leave
 * window in this file.
 */
#include "graphic/EditGraphFullscreenFrm.h"

#include "core/preview/preview_document.h"
#include "edition/full_screen_window_impl.h"
#include "graphic/EditGraphFrm.h"
#include "platform/readable_colour.h"
#include "platform/rich_text_box.h"

#include <QApplication>
#include <QHash>
#include <QTextBlock>
#include <QTextDocument>

#include <optional>

using vorn::platform::RichTextBox;

template class vorn::edition::FullScreenWindow<EditGraphFullscreenFrm, EditGraphFullscreenLeaveFrm,
                                               vorn::platform::RichTextBox>;
template class vorn::edition::FullScreenLeave<EditGraphFullscreenFrm, EditGraphFullscreenLeaveFrm>;

// wrap chooses wrapping at the widget's width or no wrapping at all.
RichTextBox* EditGraphFullscreenFrm::makeBox(QWidget* parent, bool wrap) {
    auto* box = new RichTextBox(parent);
    designLook(*box, wrap);
    box->setLineWrapMode(wrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    box->keepUnderlinesClear(vorn::preview::kUnderlinePaperAtAnyScale);
    return box;
}

// Only the caret position is carried; the selection length is not, so the target ends with an
// empty selection at the same offset.
void EditGraphFullscreenFrm::copy(RichTextBox& from, RichTextBox& to) {
    const int caret = from.SelStart();
    to.setTextRTF(from.TextRTF());
    to.setSelStart(caret);
}

namespace {

// The colour most of the document's characters have of their own, if any.
std::optional<QRgb> mostUsedTextColour(const QTextDocument& doc) {
    // Counts characters, not fragments: 30 red characters in one run beat 10 blue ones spread over
    // many runs. Images, fragments with no foreground of their own and NoBrush foregrounds are
    // skipped.
    QHash<QRgb, qint64> counts;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat format = f.charFormat();
            if (format.isImageFormat() || !format.hasProperty(QTextFormat::ForegroundBrush) ||
                format.foreground().style() == Qt::NoBrush)
                continue;
            counts[format.foreground().color().rgb()] += f.length();
        }
    }
    // Stays empty for an empty document or one with no coloured characters; on a tie the strict
    // comparison keeps whichever colour the hash yields first.
    std::optional<QRgb> most;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (!most || it.value() > counts.value(*most)) most = it.key();
    return most;
}

} // namespace

void EditGraphFullscreenFrm::boxShown(RichTextBox& box) {
    // The margin is taken from the box's width at the time it is shown.
    if (&box == Text2) box.setRightMargin(vorn::platform::pixelsToTwips(box.width()) + 100000);
    // The ground is the desktop's window colour: it gives way where the
    // document's own text colour would not read on it.
    if (const std::optional<QRgb> text = mostUsedTextColour(*box.document())) {
        // The Active Base colour of the box's own palette is the starting ground.
        const QColor desktop = QApplication::palette(&box).color(QPalette::Active, QPalette::Base);
        box.setBackColor(
            vorn::platform::readableOn(desktop, QColor(*text), vorn::platform::kTextContrast));
    }
}

// The flags and 255 are passed as they stand to the shared leave window.
EditGraphFullscreenLeaveFrm::EditGraphFullscreenLeaveFrm()
    : FullScreenLeave(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint, 255) {}
