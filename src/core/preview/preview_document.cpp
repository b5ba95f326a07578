/*
 * Builds and adjusts the QTextDocument shown for a compiled preview. buildPreviewDocument turns
 * the compiled characters into text runs of one face each, inline images registered as document
 * resources, and paragraph breaks. pictureReadings gathers each picture's screen-reader text in
 * text order, and setPictureReadings pairs those readings, in the same order, with the document's
 * image characters. keepUnderlinesClearOfInverse gives a paragraph a line distance of gap where
 * its underline would meet ink at the top of that paragraph or the one below, and takes it away
 * where it is no longer needed.
 */
#include "core/preview/preview_document.h"

#include "core/base/byte_text.h"
#include "core/text/calculator_characters.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextImageFormat>
#include <QUrl>
#include <array>
#include <vector>

namespace vorn::preview {

// Consecutive characters of one face go in as one insertText call, not one per character. When
// step is set, it is called at i = 4096 and then again once i is at least 4096 past the previous
// call.
std::unique_ptr<QTextDocument> buildPreviewDocument(const CompiledPreview& preview,
                                                    const PreviewFaces& faces, const QColor& paper,
                                                    const QColor& ink,
                                                    const std::function<void()>& step) {
    auto doc = std::make_unique<QTextDocument>();
    doc->setUndoRedoEnabled(false);
    doc->setDefaultFont(faces.baseFont());
    doc->setDocumentMargin(2);

    // There is one format for each value of Face, indexed by that value. The ten entries cover
    // None through Index, so formats[size_t(face)] never goes out of range.
    std::array<QTextCharFormat, 10> formats;
    for (size_t i = 0; i < formats.size(); ++i)
        formats[i] = faces.format(static_cast<Face>(i), paper, ink);

    QTextCursor cursor(doc.get());
    cursor.beginEditBlock();
    const std::vector<PreviewChar>& text = preview.text;
    QString run;
    Face runFace = Face::Base;
    // Any pending run has to be flushed before an image or a block break is inserted, or the text
    // would come out of order.
    auto flush = [&] {
        if (!run.isEmpty()) cursor.insertText(run, formats[size_t(runFace)]);
        run.clear();
    };
    constexpr size_t kStepEvery = 4096;
    size_t nextStep = kStepEvery;
    for (size_t i = 0; i < text.size(); ++i) {
        if (step && i >= nextStep) {
            step();
            nextStep = i + kStepEvery;
        }
        const PreviewChar& c = text[i];
        if (c.picture >= 0) {
            flush();
            const CellPicture& pic = preview.pictures[size_t(c.picture)];
            // Each picture gets a resource name from its index, so picture 3 is named
            // "vorn-cells:3". The image is shown at twice its calculator size, so a 131 by 64
            // picture appears 262 by 128.
            const QString name = QStringLiteral("vorn-cells:%1").arg(c.picture);
            doc->addResource(QTextDocument::ImageResource, QUrl(name), pic.image);
            QTextImageFormat image;
            image.merge(formats[size_t(c.face)]);
            image.setName(name);
            image.setWidth(pic.width * 2);
            image.setHeight(pic.height * 2);
            cursor.insertImage(image);
            continue;
        }
        // Only a CR followed by a byte LF becomes a paragraph break, and ++i then skips the LF. A
        // CR followed by a picture, or standing alone inside the text, stays in the text as a
        // character.
        const bool lineEnd = c.byte == '\r' && i + 1 < text.size() && text[i + 1].picture < 0 &&
                             text[i + 1].byte == '\n';
        // The compiled text ends with the CR of the line end the compiler
        // added: it closes the last line.
        const bool finalCr = c.byte == '\r' && i + 1 == text.size();
        if (lineEnd || finalCr) {
            flush();
            // The paragraph break takes the CR's own face as its character format.
            cursor.insertBlock(QTextBlockFormat(), formats[size_t(c.face)]);
            if (lineEnd) ++i;
            continue;
        }
        if (c.face != runFace) {
            flush();
            runFace = c.face;
        }
        run.append(QChar(displayCharOf(c.byte)));
    }
    flush();
    cursor.endEditBlock();
    return doc;
}

QStringList pictureReadings(const CompiledPreview& preview) {
    QStringList readings;
    for (size_t i = 0; i < preview.text.size(); ++i)
        if (preview.text[i].picture >= 0) readings << pictureReading(preview, i);
    return readings;
}

void setPictureReadings(QTextDocument& document, const QStringList& readings) {
    std::vector<int> pictures; // their positions, found before any is changed
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Like pictures side by side share a fragment.
            if (fragment.charFormat().isImageFormat())
                for (int i = 0; i < fragment.length(); ++i)
                    pictures.push_back(fragment.position() + i);
        }
    // Said first: a reader asks for the text at each change below.
    document.setProperty(kPictureReadingsSet, document.property(kPictureReadingsSet).toInt() + 1);
    // Marked outside the undo history: the property changes no look.
    const bool undo = document.isUndoRedoEnabled();
    // The modified flag is restored afterwards, so adding the readings does not mark the document
    // as edited.
    const bool modified = document.isModified();
    document.setUndoRedoEnabled(false);
    // One edit block: a document a box shows is laid out again once, not at
    // every picture (which grows with the square of the pictures).
    QTextCursor block(&document);
    block.beginEditBlock();
    // Readings are paired with pictures by order. If the counts differ, the extra pictures or
    // readings are left out. Merging a single property keeps each picture's image format.
    for (size_t k = 0; k < pictures.size() && qsizetype(k) < readings.size(); ++k) {
        QTextCursor one(&document);
        one.setPosition(pictures[k]);
        one.setPosition(pictures[k] + 1, QTextCursor::KeepAnchor);
        QTextCharFormat reading;
        reading.setProperty(kPictureReadingProperty, readings[qsizetype(k)]);
        one.mergeCharFormat(reading);
    }
    block.endEditBlock();
    document.setUndoRedoEnabled(undo);
    document.setModified(modified);
}

namespace {

struct BlockInk {
    bool underline = false;
    bool inkAtTop = false; // an inverse run or a picture
};

// Only the first font family of each fragment is compared against the face names. An underline
// comes from the Underline face or the underline attribute. Ink at the top comes from the Inverse
// face, an image, or any background brush.
BlockInk inkOf(const QTextBlock& block) {
    static const QString underlineFace = faceName(Face::Underline);
    static const QString inverseFace = faceName(Face::Inverse);
    BlockInk ink;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat f = it.fragment().charFormat();
        const QStringList families = f.fontFamilies().toStringList();
        const QString face = families.isEmpty() ? QString() : families.first();
        ink.underline = ink.underline || face == underlineFace || f.fontUnderline();
        ink.inkAtTop = ink.inkAtTop || face == inverseFace || f.isImageFormat() ||
                       f.background().style() != Qt::NoBrush;
    }
    return ink;
}

// Paper this pass set, and only that: nothing else gives a paragraph a line
// distance.
bool hasPaper(const QTextBlockFormat& format, qreal gap) {
    return format.lineHeightType() == QTextBlockFormat::LineDistanceHeight &&
           format.lineHeight() == gap;
}

} // namespace

int keepUnderlinesClearOfInverse(QTextDocument& document, int firstBlock, int lastBlock,
                                 qreal gap) {
    // The first pass only collects changes, so no block is rewritten while blocks are still being
    // read. For example, an underlined block above a block holding a picture gets paper, while an
    // underlined plain block above plain text has any earlier paper removed.
    std::vector<std::pair<QTextBlock, bool>> changes;
    QTextBlock block = document.findBlockByNumber(qMax(0, firstBlock));
    BlockInk ink = inkOf(block);
    // A negative firstBlock is clamped to 0, and a lastBlock past the end stops at the first
    // invalid block. Each block's ink is worked out once and carried forward through ink = below.
    for (int number = block.blockNumber(); block.isValid() && number <= lastBlock; ++number) {
        const QTextBlock next = block.next();
        const BlockInk below = next.isValid() ? inkOf(next) : BlockInk{};
        const bool paper = ink.underline && (ink.inkAtTop || below.inkAtTop);
        if (paper != hasPaper(block.blockFormat(), gap)) changes.emplace_back(block, paper);
        block = next;
        ink = below;
    }
    if (changes.empty()) return 0;
    // After an edit the paper joins it in the undo history, so that undoing
    // the edit takes both back; with no history, it goes unrecorded.
    const bool undo = document.isUndoRedoEnabled();
    // The paper edit joins the previous step only when there is an undo step to join.
    const bool join = undo && document.availableUndoSteps() > 0;
    const bool modified = document.isModified();
    if (!join) document.setUndoRedoEnabled(false);
    QTextCursor edit(&document);
    if (join)
        edit.joinPreviousEditBlock();
    else
        edit.beginEditBlock(); // laid out again once
    for (const auto& [at, paper] : changes) {
        QTextBlockFormat format = at.blockFormat();
        if (paper) {
            format.setLineHeight(gap, QTextBlockFormat::LineDistanceHeight);
        } else {
            // Clearing both properties brings back the default line height, which hasPaper then
            // reads as having no paper.
            format.clearProperty(QTextFormat::LineHeight);
            format.clearProperty(QTextFormat::LineHeightType);
        }
        QTextCursor(at).setBlockFormat(format);
    }
    edit.endEditBlock();
    if (!join) document.setUndoRedoEnabled(undo);
    document.setModified(modified);
    return int(changes.size());
}

int keepUnderlinesClearOfInverse(QTextDocument& document, qreal gap) {
    // This overload covers the whole document, blocks 0 through blockCount() - 1, and returns how
    // many blocks changed.
    return keepUnderlinesClearOfInverse(document, 0, document.blockCount() - 1, gap);
}

} // namespace vorn::preview
