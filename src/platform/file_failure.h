#pragma once
// The one message for a file that could not be read or written: the path as
// the user gave it, then the system's reason on a line of its own.

#include <QString>

namespace vorn::platform {

enum class FileAccess { Read, Write };

// "The file "<path>" could not be read." (or written), CR LF, the reason.
// A reason that says nothing ("Unknown error", or none) gives way to what
// the path itself shows: a missing file or folder, a folder, no permission.
QString fileFailureMessage(FileAccess access, const QString& path, const QString& reason);
// That message in a message box with the exclamation icon and OK.
void reportFileFailure(FileAccess access, const QString& path, const QString& reason);

} // namespace vorn::platform
