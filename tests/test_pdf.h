#pragma once
// Reading back the PDF files that printing tests write: the page count (with
// pdfinfo where installed, else from the page objects Qt's writer emits) and
// the text of a page (pdftotext; empty when it is not installed).

#include <QByteArray>
#include <QFile>
#include <QPageLayout>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>

namespace vorn::test {

inline bool havePdfTools() {
    return !QStandardPaths::findExecutable("pdfinfo").isEmpty() &&
           !QStandardPaths::findExecutable("pdftotext").isEmpty();
}

inline int pdfPageCount(const QString& path) {
    if (havePdfTools()) {
        QProcess p;
        p.start("pdfinfo", {path});
        p.waitForFinished(30000);
        const QRegularExpressionMatch m =
            QRegularExpression("^Pages:\\s+(\\d+)", QRegularExpression::MultilineOption)
                .match(QString::fromLatin1(p.readAllStandardOutput()));
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    return int(QString::fromLatin1(f.readAll()).count(QRegularExpression("/Type\\s*/Page(?!s)")));
}

// The orientation of the first page, from its media box.
inline QPageLayout::Orientation pdfOrientation(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QPageLayout::Portrait;
    const QRegularExpressionMatch m =
        QRegularExpression("/MediaBox\\s*\\[\\s*[-\\d.]+\\s+[-\\d.]+\\s+([-\\d.]+)\\s+([-\\d.]+)")
            .match(QString::fromLatin1(f.readAll()));
    return m.hasMatch() && m.captured(1).toDouble() > m.captured(2).toDouble()
               ? QPageLayout::Landscape
               : QPageLayout::Portrait;
}

// Text of page `page` (1-based), or of the whole file for page 0.
inline QString pdfText(const QString& path, int page = 0) {
    if (!havePdfTools()) return {};
    QStringList args{"-layout"};
    if (page > 0) args << "-f" << QString::number(page) << "-l" << QString::number(page);
    args << path << "-";
    QProcess p;
    p.start("pdftotext", args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace vorn::test
