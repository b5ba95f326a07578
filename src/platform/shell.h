#pragma once
// Handing a web address, a file or the help to the desktop: each opens in the
// user's default program. Tests install a recorder that keeps the requests
// instead of starting anything.

#include <QString>
#include <vector>

namespace vorn::platform {

// The help file beside the program: an HTML page of ours.
inline const QString kHelpFileName = QStringLiteral("VORN.html");

enum class ShellAction { OpenUrl, OpenFile, ShowHelp };

// Opens a web or mail address (http, https, ftp, mailto) in the default
// program. Anything else (a local path, a script URL, malformed text) is
// refused: returns false and starts nothing.
bool openUrl(const QString& url);
// Opens a local file with the program the desktop associates with it. The
// path is always taken as a file path, never as an address or a command.
// Returns false when the file does not exist or nothing could open it.
bool openFile(const QString& path);
// Shows the help file of the program folder; nothing at all when there is
// none, and no message whatever the viewer does.
void showHelp();
QString helpFilePath();

// While one exists, the three calls record what they would open (and
// return true) instead of opening it. Refused requests are not recorded.
class ShellRecorder {
public:
    struct Request {
        ShellAction action;
        QString target; // the URL, or the file's absolute path
    };
    ShellRecorder();
    ~ShellRecorder();
    ShellRecorder(const ShellRecorder&) = delete;
    ShellRecorder& operator=(const ShellRecorder&) = delete;

    const std::vector<Request>& requests() const { return requests_; }
    void record(ShellAction action, const QString& target) {
        requests_.push_back({action, target});
    }

private:
    std::vector<Request> requests_;
};

} // namespace vorn::platform
