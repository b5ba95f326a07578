#include "platform/shell.h"

#include "platform/seams.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace vorn::platform {

namespace {

ShellRecorder* gRecorder = nullptr;

bool launch(ShellAction action, const QUrl& url, const QString& shown) {
    if (gRecorder) {
        gRecorder->record(action, shown);
        return true;
    }
    return QDesktopServices::openUrl(url);
}

bool openLocalFile(ShellAction action, const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) return false;
    const QString absolute = info.absoluteFilePath();
    return launch(action, QUrl::fromLocalFile(absolute), absolute);
}

} // namespace

bool openUrl(const QString& url) {
    const QUrl parsed(url.trimmed(), QUrl::StrictMode);
    static const QStringList kSchemes = {"http", "https", "ftp", "mailto"};
    if (!parsed.isValid() || !kSchemes.contains(parsed.scheme().toLower())) return false;
    return launch(ShellAction::OpenUrl, parsed, parsed.toString());
}

bool openFile(const QString& path) {
    return openLocalFile(ShellAction::OpenFile, path);
}

QString helpFilePath() {
    return programFolder() + "/" + kHelpFileName;
}

void showHelp() {
    openLocalFile(ShellAction::ShowHelp, helpFilePath());
}

ShellRecorder::ShellRecorder() {
    gRecorder = this;
}

ShellRecorder::~ShellRecorder() {
    if (gRecorder == this) gRecorder = nullptr;
}

} // namespace vorn::platform
