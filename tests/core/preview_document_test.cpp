#include "core/preview/preview_document.h"
#include "core/rtf/rtf_writer.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextImageFormat>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vorn::preview;

namespace {

// One paragraph per string: "u" an underlined run, "v" an inverse one, "p" a
// picture, "n" plain text; "U" and "V" the underline attribute and a
// background, as an opened RTF file or the stand-in faces give them.
std::unique_ptr<QTextDocument> paragraphs(const std::vector<std::string>& kinds) {
    auto doc = std::make_unique<QTextDocument>();
    QTextCursor c(doc.get());
    for (size_t i = 0; i < kinds.size(); ++i) {
        if (i > 0) c.insertBlock();
        for (const char kind : kinds[i]) {
            QTextCharFormat f;
            switch (kind) {
            case 'u':
                f.setFontFamilies(QStringList{faceName(Face::Underline)});
                break;
            case 'v':
                f.setFontFamilies(QStringList{faceName(Face::Inverse)});
                break;
            case 'U':
                f.setFontUnderline(true);
                break;
            case 'V':
                f.setBackground(Qt::black);
                break;
            case 'p': {
                QTextImageFormat image;
                image.setName(QStringLiteral("picture"));
                c.insertImage(image);
                continue;
            }
            default:
                f.setFontFamilies(QStringList{faceName(Face::Base)});
            }
            c.insertText(QStringLiteral("ab"), f);
        }
    }
    return doc;
}

// The paragraphs given paper under their lines.
std::vector<int> spaced(const QTextDocument& doc) {
    std::vector<int> out;
    int n = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next(), ++n)
        if (b.blockFormat().lineHeightType() == QTextBlockFormat::LineDistanceHeight) {
            EXPECT_EQ(b.blockFormat().lineHeight(), 1.0) << n;
            out.push_back(n);
        }
    return out;
}

} // namespace

// Paper goes under an underlined paragraph only where what follows it may
// be ink at its top (an inverse run, a picture), in the next paragraph or in
// its own lines when it wraps; other layouts stay as they were.
TEST(PreviewDocument, PaperUnderAnUnderlineOnlyAboveWhatMayTouchIt) {
    const struct Case {
        std::vector<std::string> kinds;
        std::vector<int> spaced;
    } cases[] = {
        {{"u", "v"}, {0}}, {{"nun", "nvn"}, {0}},
        {{"U", "V"}, {0}}, {{"u", "p"}, {0}},
        {{"uv"}, {0}},     {{"vu"}, {0}},
        {{"v", "u"}, {}},  {{"u", "u"}, {}},
        {{"u", "n"}, {}},  {{"u", "", "v"}, {}},
        {{"n", "v"}, {}},  {{"u", "v", "u", "v", "v"}, {0, 2}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<QTextDocument> doc = paragraphs(c.kinds);
        keepUnderlinesClearOfInverse(*doc);
        std::string name;
        for (const std::string& k : c.kinds)
            name += "[" + k + "]";
        EXPECT_EQ(spaced(*doc), c.spaced) << name;
    }
}

// What the paper changes is the layout alone: the RTF written from the
// document (saved, copied, sent to the graphical edition) keeps every byte,
// and a document just loaded stays unmodified.
TEST(PreviewDocument, PaperLeavesTheRtfAndTheModifiedFlag) {
    const std::unique_ptr<QTextDocument> doc = paragraphs({"nu", "vn", "u", "v"});
    const QByteArray before = vorn::writeRtf(*doc);
    doc->setModified(false);
    const qreal height = doc->size().height();
    keepUnderlinesClearOfInverse(*doc);
    EXPECT_EQ(spaced(*doc), (std::vector<int>{0, 2}));
    EXPECT_EQ(vorn::writeRtf(*doc), before);
    EXPECT_FALSE(doc->isModified());
    EXPECT_GT(doc->size().height(), height);
}
