#pragma once
// What an open does with the whole copy that a save killed while it
// rewrote the document kept: both Opens (File > Open and the command line)
// go through here.

#include "core/base/save_file.h"

#include <QString>

namespace vorn {

// Before the document at `path`, shown as `fileName`, is read: says what
// the check for a kept copy could not look at, offers the copy where there
// is one and, declined, asks whether to delete it. Returns the file to
// read: the document, or the copy the user took. `answered` becomes the
// copy offered (`taken` where the user took it), for the window to hand to
// its saves; empty where none was offered or the user had it deleted.
QString fileToOpen(const QString& path, const QString& fileName, OfferedCopy& answered);

} // namespace vorn
