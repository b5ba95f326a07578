// The file writers against stored files: each folder of tests/fixtures holds
// one format, each case an input file and the bytes it must give. On a
// mismatch the bytes written are left beside the test program to compare.
#include "core/export/hp_string.h"
#include "core/export/html_page.h"
#include "core/images/bmp_writer.h"
#include "core/images/gif_writer.h"
#include "core/images/grob.h"
#include "core/images/pelzo.h"
#include "core/symbols/symbol_list.h"

#include "test_bytes.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <functional>
#include <gtest/gtest.h>

using namespace vorn;
using vorn::test::readFile;

namespace {

// A picture from lines of "#" (black) and "." (white).
QImage pictureFromRows(const QByteArray& text) {
    const QList<QByteArray> rows = text.trimmed().split('\n');
    QImage image(int(rows.value(0).size()), int(rows.size()), QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < rows.size(); ++y)
        for (int x = 0; x < rows[y].size() && x < image.width(); ++x)
            if (rows[y][x] == '#') image.setPixel(x, y, qRgb(0, 0, 0));
    return image;
}

// A symbol list from lines of title and code, one line each.
SymbolList symbolsFromLines(const QByteArray& text) {
    SymbolList list;
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
        list.titles.push_back(lines[i]);
        list.codes.push_back(lines[i + 1]);
    }
    return list;
}

struct Format {
    const char* folder;
    const char* input;    // suffix of the input files
    const char* expected; // suffix of the expected output beside each
    std::function<QByteArray(const QByteArray&)> write;
};

const Format kFormats[] = {
    {"html_page", ".txt", ".html", [](const QByteArray& in) { return htmlPageFileBytes(in, {}); }},
    {"hp_string", ".txt", ".hp", [](const QByteArray& in) { return hpStringFileBytes(in); }},
    {"pelzo", ".txt", ".vni", [](const QByteArray& in) { return pelzoFileBytes(in); }},
    {"symbol_list", ".txt", ".lst",
     [](const QByteArray& in) {
         return writeSymbolList(symbolsFromLines(in)).value_or(QByteArray("refused"));
     }},
    {"grob", ".rows", ".grob",
     [](const QByteArray& in) {
         const QImage picture = pictureFromRows(in);
         return encodeGrob(picture, picture.width(), picture.height()).text;
     }},
    {"bmp", ".rows", ".bmp",
     [](const QByteArray& in) { return indexedBitmapBytes(pictureFromRows(in), 2); }},
    {"gif", ".rows", ".gif", [](const QByteArray& in) { return gifBytes(pictureFromRows(in)); }},
};

} // namespace

TEST(GoldenFiles, EveryWriterGivesItsStoredFiles) {
    for (const Format& format : kFormats) {
        const QDir dir(QStringLiteral(VORN_FIXTURES "/") + format.folder);
        const QStringList inputs =
            dir.entryList({QStringLiteral("*") + format.input}, QDir::Files, QDir::Name);
        EXPECT_FALSE(inputs.isEmpty()) << "no cases in " << dir.path().toStdString();
        for (const QString& name : inputs) {
            const QString base = name.chopped(int(qstrlen(format.input)));
            SCOPED_TRACE(dir.filePath(name).toStdString());
            const QString expectedPath = dir.filePath(base + format.expected);
            EXPECT_TRUE(QFileInfo::exists(expectedPath))
                << "missing " << expectedPath.toStdString();
            const QByteArray actual = format.write(readFile(dir.filePath(name)));
            if (actual != readFile(expectedPath)) {
                const QString written =
                    QString("%1-%2%3").arg(format.folder, base, format.expected);
                vorn::test::writeFile(written, actual);
                ADD_FAILURE() << "differs from " << expectedPath.toStdString() << "; written to "
                              << QFileInfo(written).absoluteFilePath().toStdString();
            }
        }
    }
}
