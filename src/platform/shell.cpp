/*
 * Opens web addresses, local files and the help file through the desktop, and runs external
 * programs to completion. An installed ShellRecorder intercepts all of them, recording each
 * request instead of acting. Recorders nest: each constructor installs itself over the previous
 * one, and its destructor restores that one.
 */
#include "platform/shell.h"

#include "platform/seams.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace vorn::platform {

namespace {

ShellRecorder* gRecorder = nullptr;

bool launch(ShellAction action, const QUrl& url, const QString& shown) {
    // A recorded request always counts as success.
    if (gRecorder) {
        gRecorder->record(action, shown);
        return true;
    }
    return QDesktopServices::openUrl(url);
}

bool openLocalFile(ShellAction action, const QString& path) {
    const QFileInfo info(path);
    // A missing file fails before reaching any recorder, so nothing is recorded for it.
    if (path.isEmpty() || !info.exists()) return false;
    const QString absolute = info.absoluteFilePath();
    return launch(action, QUrl::fromLocalFile(absolute), absolute);
}

} // namespace

bool openUrl(const QString& url) {
    const QUrl parsed(url.trimmed(), QUrl::StrictMode);
    static const QStringList kSchemes = {"http", "https", "ftp", "mailto"};
    // Only these schemes pass, compared in lower case; "file:" and any other scheme return false.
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

ProgramResult runProgram(const QString& program, const QStringList& arguments) {
    if (gRecorder) {
        gRecorder->record(ShellAction::RunProgram, program, arguments);
        return gRecorder->answer(program, arguments);
    }
    ProgramResult r;
    QProcess p;
    p.setProgram(program);
    p.setArguments(arguments);
    // A null standard input makes a program that reads input see end of file instead of waiting.
    p.setStandardInputFile(QProcess::nullDevice());
    p.start();
    if (!p.waitForStarted()) {
        r.error = QStringLiteral("%1 could not be started (%2).").arg(program, p.errorString());
        return r;
    }
    if (!p.waitForFinished(kProgramTimeoutMs)) {
        // Waiting after the kill lets the process be reaped before the object is destroyed.
        p.kill();
        p.waitForFinished();
        r.error = QStringLiteral("%1 did not finish in time.").arg(program);
        return r;
    }
    r.output = p.readAllStandardOutput();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        // Standard output is already stored even on failure; the message becomes, for example,
        // "tool failed (exit code 2): reason".
        const QString why = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        r.error = QStringLiteral("%1 failed (exit code %2)%3")
                      .arg(program)
                      .arg(p.exitCode())
                      .arg(why.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + why);
        return r;
    }
    r.ok = true;
    return r;
}

ShellRecorder::ShellRecorder() : previous_(gRecorder) {
    gRecorder = this;
}

ShellRecorder::~ShellRecorder() {
    // Restores the previous recorder only when this one is still installed.
    if (gRecorder == this) gRecorder = previous_;
}

} // namespace vorn::platform
