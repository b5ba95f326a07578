// Every window of both editions shows the whole text of each of its labels,
// check boxes, radio buttons, group box titles and buttons, in the default
// font and in a larger user font.
#include "app_fixture.h"

#include "app/AboutFrm.h"
#include "app/MensagemFrm.h"
#include "app/SplashFrm.h"
#include "charset/CaracterTableFrm.h"
#include "charset/CaracterToolbarFrm.h"
#include "charset/SymbolFrm.h"
#include "common/settings.h"
#include "edition/DateTimeFrm.h"
#include "edition/EditTextFindFrm.h"
#include "edition/EditTextOptionsFrm.h"
#include "edition/EditTextWordCountFrm.h"
#include "edition/FileAssFrm.h"
#include "edition/edition_picture.h"
#include "export/EditTextExportPDFFrm.h"
#include "export/EditTextGuardarHPFrm.h"
#include "graphic/EditGraphFrm.h"
#include "graphic/EditGraphFullscreenFrm.h"
#include "graphic/EditGraphPreviewFrm.h"
#include "images/EditGraphInsertGrobFrm.h"
#include "images/EditGraphInsertImageFrm.h"
#include "images/EditGraphInsertPelzoFrm.h"
#include "images/EditTextConvImgFrm.h"
#include "images/EditTextInsertGrobFrm.h"
#include "images/EditTextInsertImageFrm.h"
#include "images/EditTextInsertPelzoFrm.h"
#include "platform/fit_text.h"
#include "platform/rich_text_box.h"
#include "platform/text_box.h"
#include "platform/ui.h"
#include "preview/EditPageSetupFrm.h"
#include "preview/EditTextPreviewFrm.h"
#include "preview/EditTextPreviewNormalFrm.h"
#include "preview/EditTextPreviewNormalMenuFrm.h"
#include "preview/WaitFrm.h"
#include "preview/preview_launchers.h"
#include "text/EditTextFrm.h"
#include "text/EditTextFullscreenFrm.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

using namespace vorn::platform;

namespace {

// Where a control draws its text (in its parent's coordinates), or nothing.
struct Caption {
    // The text as returned by withoutMnemonic, which is what gets measured and what failure
    // messages quote.
    QString text;
    // In the parent's coordinates, so it compares directly with the control's own geometry() and
    // with its siblings' geometries.
    QRect drawn;
};

// Gives nothing for text that cannot be measured as one line: word-wrapped, empty or rich-text
// labels, and every widget that is not a label, check box, radio button or group box. Push buttons
// and wrapping labels are checked separately in expectTextHasRoom.
std::optional<Caption> captionOf(const QWidget& w) {
    const QPoint at = w.pos();
    if (const auto* l = qobject_cast<const QLabel*>(&w)) {
        // An AutoText label counts as rich when Qt::mightBeRichText says so, because such a label
        // renders markup and its plain advance would mismeasure it.
        if (l->wordWrap() || l->text().isEmpty() || l->textFormat() == Qt::RichText ||
            (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text())))
            return std::nullopt;
        const QString text = withoutMnemonic(l->text());
        const QRect inner = l->contentsRect();
        // The width is the text's advance in the label's own font, and the height is the full
        // contents rect, so alignedRect places the text only by the label's alignment. For
        // example, a 100-pixel-wide contents rect, 40-pixel text and right alignment give a span
        // from x 60 to 100, which pos() then shifts into the parent.
        const QSize size(l->fontMetrics().horizontalAdvance(text), inner.height());
        return Caption{
            text,
            QStyle::alignedRect(l->layoutDirection(), l->alignment(), size, inner).translated(at)};
    }
    if (const auto* b = qobject_cast<const QAbstractButton*>(&w);
        b && (qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b))) {
        // The indicator stands before the text.
        const bool check = qobject_cast<const QCheckBox*>(b);
        const QStyle* style = b->style();
        // The text starts after the style's indicator width plus its label spacing; for example 13
        // + 4 puts it 17 pixels right of the button's left edge. The rect takes the button's whole
        // height.
        const int indicator = style->pixelMetric(check ? QStyle::PM_IndicatorWidth
                                                       : QStyle::PM_ExclusiveIndicatorWidth,
                                                 nullptr, b) +
                              style->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing
                                                       : QStyle::PM_RadioButtonLabelSpacing,
                                                 nullptr, b);
        const QString text = withoutMnemonic(b->text());
        return Caption{text, QRect(at.x() + indicator, at.y(),
                                   b->fontMetrics().horizontalAdvance(text), b->height())};
    }
    if (const auto* g = qobject_cast<const QGroupBox*>(&w)) {
        const QString text = withoutMnemonic(g->title());
        // The height of 1 means only the title's width is checked, from the box's top-left corner.
        return Caption{text, QRect(at, QSize(g->fontMetrics().horizontalAdvance(text), 1))};
    }
    return std::nullopt;
}

// The first sibling stacked above `w` that covers part of `area`.
const QWidget* coveredBy(const QWidget& w, const QRect& area) {
    // Later children are stacked above earlier ones, so only siblings after `w` in the child list
    // can hide its text. Windows and hidden siblings are skipped.
    const QObjectList& siblings = w.parentWidget()->children();
    for (qsizetype i = siblings.indexOf(&w) + 1; i < siblings.size(); ++i) {
        const auto* other = qobject_cast<const QWidget*>(siblings[i]);
        if (other && !other->isWindow() && !other->isHidden() && other->geometry().intersects(area))
            return other;
    }
    return nullptr;
}

class CaptionsFitTest : public vorn::test::WindowsTest {
protected:
    // Every window loaded now draws the whole text of each caption inside the
    // control and uncovered by its neighbours.
    static void expectCaptionsFit(const char* opened) {
        // On failure ASSERT_FALSE returns from this helper only, so the calling test goes on to
        // the next opening.
        const QList<Form*> forms = Form::loadedForms();
        ASSERT_FALSE(forms.isEmpty()) << opened;
        for (Form* form : forms)
            for (const QWidget* w : form->findChildren<QWidget*>()) {
                // A control hidden without a size is never shown.
                if (w->isHidden() && w->size().isEmpty()) continue;
                const auto c = captionOf(*w);
                if (!c || c->text.isEmpty()) continue;
                const std::string where = std::string(opened) + ": " +
                                          form->metaObject()->className() + " \"" +
                                          c->text.toStdString() + "\"";
                // Fails when the text is wider than the control or starts beyond its edge, such as
                // a check box whose indicator pushes the text out.
                EXPECT_TRUE(w->geometry().contains(c->drawn)) << where;
                if (const QWidget* other = coveredBy(*w, c->drawn))
                    ADD_FAILURE() << where << " is covered by " << other->metaObject()->className()
                                  << " " << other->objectName().toStdString();
                // Nor does a container cut it off or draw its frame across it.
                QRect drawn = c->drawn;
                // Climbs from the control's parent to the form. `drawn` starts in the parent's
                // coordinates, which match that parent's rect(), and after each check it is
                // shifted by the container's position into the next container's coordinates. For
                // example, a label in a group box at (5,5) is checked inside the box's rect less a
                // 1-pixel frame, then moved by (5,5) and checked inside the form.
                for (const QWidget* p = w->parentWidget(); p && p != form->parentWidget();
                     p = p->parentWidget()) {
                    const QRect inside = qobject_cast<const QGroupBox*>(p)
                                             ? p->rect().adjusted(1, 1, -1, -1)
                                             : p->rect();
                    EXPECT_TRUE(inside.contains(drawn))
                        << where << " runs out of " << p->metaObject()->className();
                    drawn.translate(p->pos());
                    // Stops at the form, since its own parent lies outside the window being
                    // checked.
                    if (p == form) break;
                }
            }
    }
    // Every visible button of the loaded windows has room for its text, and
    // every word-wrapping label for its lines.
    static void expectTextHasRoom(const char* opened) {
        for (Form* form : Form::loadedForms())
            for (const QWidget* w : form->findChildren<QWidget*>()) {
                // isVisibleTo skips controls on hidden pages or inside hidden containers, whose
                // size may never be laid out.
                if (!w->isVisibleTo(form)) continue;
                const std::string where =
                    std::string(opened) + ": " + form->metaObject()->className() + " ";
                if (const auto* b = qobject_cast<const QPushButton*>(w);
                    b && !b->text().isEmpty()) {
                    const QString text = withoutMnemonic(b->text());
                    // The 8 pixels leave room beside the text: 60 pixels of text need a button at
                    // least 68 wide, and the button must also hold one line of the font.
                    EXPECT_LE(b->fontMetrics().horizontalAdvance(text) + 8, b->width())
                        << where << text.toStdString();
                    EXPECT_LE(b->fontMetrics().height(), b->height())
                        << where << text.toStdString();
                }
                if (const auto* l = qobject_cast<const QLabel*>(w);
                    l && l->wordWrap() && !l->text().isEmpty()) {
                    // heightForWidth is the height the wrapped text needs at the label's present
                    // width; any less cuts off its last lines.
                    EXPECT_LE(l->heightForWidth(l->width()), l->height())
                        << where << l->text().left(30).toStdString();
                }
            }
    }
};

// Each opening runs once in the default font and once at 11 pt. After each one, every loaded
// window is checked and then all are closed, so the next opening sees only its own windows.
TEST_F(CaptionsFitTest, EveryWindowShowsItsWholeCaptionsAndFixedOnesDoNotMaximise) {
    // The literal is split so that the \x9E escape ends there; otherwise the following hex digits
    // would join the escape.
    const QByteArray cells = "\x9E"
                             "F00000";
    std::vector<vorn::test::WindowOpening> windows = {
        {"start", [] { MostrarQuestionFrm(); }},
        {"message", [] { MostrarMensagemFrm(); }},
        {"splash", [] { SplashFrm::instance(); }},
        {"about", [] { MostrarAboutFrm(); }},
        {"options", [] { MostrarEditTextOptionsFrm(); }},
        {"file types", [] { MostrarFileAssFrm(); }},
        {"text tools",
         [] {
             // These tools are all loaded together over one shown text window, so a single pass
             // checks all their captions.
             EditTextFrm::showWindow();
             MostrarDateTimeFrm();
             MostrarEditTextWordCountFrm();
             MostrarEditTextFindFrm();
             MostrarCaracterTableFrm();
             MostrarCaracterToolbar();
             MostrarEditTextConvImgFrm();
             MostrarEditPageSetupFrm();
         }},
        {"symbols",
         [] {
             EditTextFrm::showWindow();
             MostrarSymbolFrm();
         }},
        {"previews",
         [] {
             // The preview text is set before the preview window and the wait window are created.
             gPreviewText = "\"line\r\n*Heading\"";
             EditTextPreviewFrm::instance();
             MostrarWaitFrm();
         }},
        {"normal preview",
         [] {
             gPreviewText = "\"line\r\n*Heading\"";
             gPreviewLineBreaks = 1;
             ShowNormalPreviewWithWait();
             showHeadingNavigator();
         }},
        {"graphic window", [] { MostrarEditGraphPreviewFrm(); }},
        {"graphic picture",
         [this] {
             // The scripted file answer is queued before the dialog is called, and the dialog uses
             // it when it asks for a file.
             ui_->expect(UiAnswer::openFile(bmp()));
             MostrarEditGraphInsertImageFrm();
         }},
        {"graphic GROB",
         [this] {
             ui_->expect(UiAnswer::openFile(file("b.grb", "GROB 8 2 FFFF")));
             MostrarEditGraphInsertGrobFrm();
         }},
        {"graphic PELZO",
         [this, cells] {
             ui_->expect(UiAnswer::openFile(file("b.vni", cells)));
             MostrarEditGraphInsertPelzoFrm();
         }},
        {"graphic full screen", [] { vorn::showGraphicFullScreen(); }},
    };
    // Adds the fixture's openings for the text edition's picture dialogs, exports and full screen.
    for (vorn::test::WindowOpening& w : textEditionWindows())
        windows.push_back(std::move(w));
    // The font Qt gives a program on a desktop that sets none, and a user's
    // larger one.
    for (const double points : {0.0, 11.0}) {
        // The optional stays empty for the default-font pass; for the 11-point pass the font is
        // built once and lives through the whole loop over the windows.
        std::optional<vorn::test::AppFont> font;
        if (points > 0) font.emplace(QStringLiteral("DejaVu Sans"), points);
        for (const auto& w : windows) {
            SCOPED_TRACE(points > 0 ? "at 11 pt" : "at the default font");
            // Openings whose name starts with "graphic" get the graphic window shown first; the
            // text openings show their own window.
            if (QString(w.name).startsWith("graphic")) EditGraphFrm::showWindow();
            w.open();
            expectCaptionsFit(w.name);
            expectTextHasRoom(w.name);
            for (const Form* f : Form::loadedForms())
                if (f->isWindow() && f->minimumSize() == f->maximumSize()) {
                    EXPECT_FALSE(f->windowFlags() & Qt::WindowMaximizeButtonHint)
                        << w.name << ": " << f->metaObject()->className();
                }
            closeEveryWindow();
        }
    }
}

// Dialogs keep their controls inside the window, clear of its edges, and
// the about box stands centred under its icon.
TEST_F(CaptionsFitTest, ControlsKeepClearOfTheWindowEdges) {
    const QByteArray cells = "\x9E"
                             "F00000";
    const struct {
        const char* name;
        std::function<Form*()> open;
    } dialogs[] = {
        {"text GROB",
         [this] {
             EditTextFrm::showWindow();
             ui_->expect(UiAnswer::openFile(file("a.grb", "GROB 8 2 FFFF")));
             MostrarEditTextInsertGrobFrm();
             return EditTextInsertGrobFrm::loaded();
         }},
        {"HP file",
         [] {
             EditTextFrm::showWindow().Text1->setText("\"abc\"");
             MostrarEditTextGuardarHPFrm();
             return EditTextGuardarHPFrm::loaded();
         }},
        {"graphic PELZO",
         [this, cells] {
             EditGraphFrm::showWindow();
             ui_->expect(UiAnswer::openFile(file("b.vni", cells)));
             MostrarEditGraphInsertPelzoFrm();
             return EditGraphInsertPelzoFrm::loaded();
         }},
        {"about",
         [] {
             MostrarAboutFrm();
             return AboutFrm::loaded();
         }},
    };
    for (const auto& d : dialogs) {
        Form* form = d.open();
        ASSERT_TRUE(form) << d.name;
        // What draws an edge of its own: buttons, boxes, bars.
        const QRect inside = form->rect().adjusted(4, 4, -4, -4);
        // Only direct children are checked, because controls inside a group box are bounded by the
        // box, which is checked itself.
        for (const QWidget* c : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!c->isHidden() && !c->isWindow() &&
                (qobject_cast<const QAbstractButton*>(c) || qobject_cast<const QGroupBox*>(c) ||
                 qobject_cast<const QAbstractScrollArea*>(c) || qobject_cast<const QLineEdit*>(c) ||
                 qobject_cast<const QProgressBar*>(c))) {
                EXPECT_TRUE(inside.contains(c->geometry()))
                    << d.name << ": " << c->metaObject()->className() << " "
                    << c->objectName().toStdString();
            }
        // A button's text keeps room on both sides.
        for (const QPushButton* b : form->findChildren<QPushButton*>())
            EXPECT_GE(b->width(),
                      b->fontMetrics().horizontalAdvance(withoutMnemonic(b->text())) + 16)
                << d.name << ": " << b->text().toStdString();
        closeEveryWindow();
    }
    // The comma operator shows About first and then takes its instance; each listed control's
    // horizontal centre must lie within one pixel of the window's centre.
    AboutFrm& about = (MostrarAboutFrm(), AboutFrm::instance());
    for (const QWidget* c :
         {static_cast<QWidget*>(about.Image1), static_cast<QWidget*>(about.Label1),
          static_cast<QWidget*>(about.Picture1)})
        EXPECT_LE(std::abs(c->geometry().center().x() - about.rect().center().x()), 1);
}

} // namespace
