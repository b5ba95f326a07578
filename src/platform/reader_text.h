#pragma once
// The document boxes give a screen reader the characters they show: the
// calculator's characters, held as stand-ins U+F000 + code, are read out as
// the characters the faces draw for them (core/text/calculator_characters.h),
// one for one, so offsets, the caret, the selection and the length are the
// box's own. A picture that stands for text (one holding
// kPictureReadingProperty: the previews' graphic cells) is read as that text
// where Qt gives one object character; offsets, the caret and the selection
// then map between the box's positions and the reader's. The boxes' change,
// caret and selection events carry the same. What the box shows, copies and
// stores is left alone.
//
// A Qt upgrade should check: Qt 6.4 offers no public way to wrap the text
// interface it makes for a QPlainTextEdit or QTextEdit. The wrapper asks Qt
// for that interface from inside an interface factory (Qt makes it and puts
// it in its cache), then hands its own in its place; Qt's cache then holds
// both for the widget, the widget's id naming the wrapper, which deletes
// Qt's interface with itself. This relies on QAccessibleCache::insert taking
// a second interface for an object (its check is a Q_ASSERT, off in release
// builds of Qt) and on the factories being asked before Qt's own. The
// change events go through an update handler, which hands them on to the
// platform's bridge by taking itself off for the call: Qt 6.4 passes an
// event to the bridge only while no handler is installed.

#include <memory>

class QAccessibleEvent;
class QWidget;

namespace vorn::platform {

// Gives `box` (a QPlainTextEdit or QTextEdit) the wrapped text interface, in
// place of any it had. Call it in the box's constructor; it holds for each
// document the box is given.
void readCalculatorCharactersAloud(QWidget& box);

// The event a reader gets for a box's text insert, removal or update, and,
// where pictures read as text, for its caret and selection: the same change
// with the characters read aloud at the reader's offsets; nullptr for any
// other event (it goes on as it is).
std::unique_ptr<QAccessibleEvent> readerEvent(const QAccessibleEvent& event);

} // namespace vorn::platform
