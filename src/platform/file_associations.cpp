#include "platform/file_associations.h"

#include "platform/desktop_entry.h"

#include "core/base/save_file.h"
#include "platform/registry.h"
#include "platform/shell.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

using vorn::platform::runProgram;

namespace {

constexpr int kMaxTempNumber = 32767; // the counter is 16-bit

QString xmlEscaped(const QString& s) {
    return s.toHtmlEscaped();
}

QByteArray mimeInfo(const QString& mime, const QString& typeName, const QString& ext) {
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
               "  <mime-type type=\"%1\">\n"
               "    <comment>%2</comment>\n"
               "    <glob pattern=\"*.%3\"/>\n"
               "  </mime-type>\n"
               "</mime-info>\n")
        .arg(mime, xmlEscaped(typeName), ext)
        .toUtf8();
}

QByteArray desktopEntry(const QString& mime, const QString& typeName, const QString& exePath,
                        const QString& iconPath) {
    QString s = QStringLiteral("[Desktop Entry]\n"
                               "Type=Application\n"
                               "Name=VORN\n"
                               "Comment=%1\n"
                               "Exec=%2 %f\n"
                               "MimeType=%3;\n"
                               "NoDisplay=true\n"
                               "Terminal=false\n")
                    .arg(typeName, desktopExecQuoted(exePath), mime);
    if (QFile::exists(iconPath)) s += QStringLiteral("Icon=%1\n").arg(iconPath);
    return s.toUtf8();
}

bool fail(QString* error, const QString& why) {
    if (error) *error = why;
    return false;
}

// The program named by a desktop entry's Exec key: its first word, unquoted.
QString execProgram(const QString& desktopFile) {
    QFile f(desktopFile);
    if (!f.open(QIODevice::ReadOnly) || f.size() > (1 << 20)) return {};
    return desktopExecProgram(f.readAll());
}

// The MIME types this process registered, by extension in lower case.
QHash<QString, QString>& registeredHere() {
    static QHash<QString, QString> types;
    return types;
}

} // namespace

bool isPlainExtension(const QString& ext) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]+$"));
    return plain.match(ext).hasMatch();
}

QString associationMimeType(const QString& ext) {
    return QStringLiteral("application/x-vorn-") + ext.toLower();
}

QString associationDesktopId(const QString& ext) {
    return QStringLiteral("vorn-") + ext.toLower() + QStringLiteral(".desktop");
}

bool RegisterFileAssociation(const QString& ext, const QString& exePath, const QString& typeName,
                             const QString& iconPath, QString* error) {
    if (!isPlainExtension(ext))
        return fail(error, QStringLiteral("\"%1\" is not a file extension.").arg(ext));
    using vorn::platform::registrySetDefault;
    // The program path is quoted, so a folder with blanks stays one word.
    const QString command = u'"' + exePath + QStringLiteral("\" %1");
    if (!registrySetDefault(typeName, typeName, error) ||
        !registrySetDefault(u'.' + ext, typeName, error) ||
        !registrySetDefault(typeName + QStringLiteral("\\shell\\open\\command"), command, error) ||
        !registrySetDefault(typeName + QStringLiteral("\\DefaultIcon"), iconPath, error))
        return false;

    // The desktop: a MIME type for the extension, and a desktop entry for it.
    QTemporaryDir dir;
    if (!dir.isValid())
        return fail(error, QStringLiteral("No temporary folder: %1").arg(dir.errorString()));
    const QString mime = associationMimeType(ext);
    const QString id = associationDesktopId(ext);
    const QString xmlPath = dir.filePath(QStringLiteral("vorn-") + ext.toLower() + ".xml");
    const QString desktopPath = dir.filePath(id);
    if (!vorn::saveFileBytes(xmlPath, mimeInfo(mime, typeName, ext), error) ||
        !vorn::saveFileBytes(desktopPath, desktopEntry(mime, typeName, exePath, iconPath), error))
        return false;
    const QString xdgMime = QStringLiteral("xdg-mime");
    const QString xdgMenu = QStringLiteral("xdg-desktop-menu");
    for (const auto& [program, args] :
         {std::pair{xdgMime, QStringList{"install", "--mode", "user", xmlPath}},
          std::pair{xdgMenu, QStringList{"install", "--mode", "user", "--novendor", desktopPath}},
          std::pair{xdgMime, QStringList{"default", id, mime}}}) {
        const auto r = runProgram(program, args);
        if (!r.ok) return fail(error, r.error);
    }
    registeredHere().insert(ext.toLower(), mime);
    return true;
}

bool MakeTempFileName(const QString& ext, QString& folder, QString& name) {
    const QString dotted = ext.startsWith(u'.') ? ext : u'.' + ext;
    folder = QDir::tempPath();
    if (!folder.endsWith(u'/')) folder += u'/';
    for (int n = 0; n <= kMaxTempNumber; ++n) {
        const QString candidate = QStringLiteral("tmp") + QString::number(n) + dotted;
        QFile f(folder + candidate);
        // Created exclusively: a name another program takes meanwhile is skipped.
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            name = candidate;
            return true;
        }
    }
    return false;
}

QString GetAssociatedExecutable(const QString& ext) {
    QString folder, name;
    if (!MakeTempFileName(ext, folder, name)) return {};
    const QString path = folder + name;
    QString program;
    // The type by the file's name, from the shared MIME database that the
    // registration writes, as file managers find it. Asked about the empty
    // file, xdg-mime without a desktop environment goes by the content and
    // answers "inode/x-empty" whatever the name.
    const QMimeDatabase db;
    QString mime;
    // The process reads the database again only every few seconds: a type
    // registered here that it does not know yet is the one the name has.
    const auto mine = registeredHere().constFind(ext.toLower());
    if (mine != registeredHere().cend() && !db.mimeTypeForName(*mine).isValid()) {
        mime = *mine;
    } else {
        const QMimeType type = db.mimeTypeForFile(path, QMimeDatabase::MatchExtension);
        if (type.isValid() && !type.isDefault()) mime = type.name();
    }
    if (!mime.isEmpty()) {
        const auto app = runProgram(QStringLiteral("xdg-mime"), {"query", "default", mime});
        const QString id = QString::fromUtf8(app.output).trimmed();
        if (app.ok && !id.isEmpty() && !id.contains(u'/')) {
            const QString file = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id);
            if (!file.isEmpty()) program = execProgram(file);
        }
    }
    QFile::remove(path);
    return program;
}
