#pragma once
// Seams between the program and its surroundings: yielding to the event
// loop, the clock, the program folder and the program's end. Tests replace
// each one so that long loops, times, files and shutdown are under control.

#include <QDateTime>
#include <QString>
#include <functional>

namespace vorn::platform {

// Lets pending events run inside a long loop (throttled), then calls the
// test hook, if any, with the number of yields so far. Loops test their
// stop flag after it.
void doEvents();
// The same, but keys and clicks wait until the loop is over: for work that
// has no Cancel and must not be edited under (loading a document).
void doEventsExceptInput();
void setDoEventsHook(std::function<void(long step)> hook);
// How many steps a loop whose steps cost nanoseconds takes between two
// doEvents() calls: `fast` in the program, 1 while a test hook counts steps.
long doEventsStride(long fast);
long doEventsCount();

// The current date and time; tests fix it.
QDateTime now();
void setClock(std::function<QDateTime()> clock);

// The program folder, without a trailing separator: the binary's folder,
// or what a test set.
QString programFolder();
void setProgramFolder(const QString& folder);

// Ends the program at once (after the main window has written its settings).
// Tests install a hook that records the call instead.
void endProgram();
void setEndHook(std::function<void()> hook);

} // namespace vorn::platform
