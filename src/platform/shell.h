#pragma once
// Handing a web address, a file or the help to the desktop: each opens in the
// user's default program. Tests install a recorder that keeps the requests
// instead of starting anything.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace vorn::platform {

// The help file beside the program: an HTML page of ours.
inline const QString kHelpFileName = QStringLiteral("VORN.html");

enum class ShellAction { OpenUrl, OpenFile, ShowHelp, RunProgram };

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

// Runs a desktop tool with fixed arguments (never through a shell) and waits
// for it, at most kProgramTimeoutMs.
inline constexpr int kProgramTimeoutMs = 30000;
struct ProgramResult {
    bool ok = false;   // started, finished in time and exited with 0
    QByteArray output; // what it wrote to its standard output
    QString error;     // why it failed, for the user
};
ProgramResult runProgram(const QString& program, const QStringList& arguments);

// While one exists, the calls record what they would open (and
// return true) instead of opening it. Refused requests are not recorded.
class ShellRecorder {
public:
    struct Request {
        ShellAction action;
        QString target; // the URL, the file's absolute path or the program
        QStringList arguments = {};
    };
    using ProgramAnswer = std::function<ProgramResult(const QString&, const QStringList&)>;
    ShellRecorder();
    ~ShellRecorder();
    ShellRecorder(const ShellRecorder&) = delete;
    ShellRecorder& operator=(const ShellRecorder&) = delete;

    const std::vector<Request>& requests() const { return requests_; }
    void record(ShellAction action, const QString& target, const QStringList& arguments = {}) {
        requests_.push_back({action, target, arguments});
    }
    // What a recorded program run answers (by default: done, no output).
    void setProgramAnswer(ProgramAnswer answer) { answer_ = std::move(answer); }
    ProgramResult answer(const QString& program, const QStringList& arguments) const {
        if (answer_) return answer_(program, arguments);
        ProgramResult r;
        r.ok = true;
        return r;
    }

private:
    std::vector<Request> requests_;
    ProgramAnswer answer_;
    ShellRecorder* previous_ = nullptr;
};

} // namespace vorn::platform
