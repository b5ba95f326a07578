#pragma once
// PELZO image files (*.vni): one graphic-cell text, written in one piece with
// CR LF after it, no header. Readers take CR LF or a lone CR as a line end (a
// lone LF is an ordinary byte), join the lines with CR LF and drop the final
// CR LF, so what was written reads back exactly. ASCII GROB files are read
// the same way.

#include "core/images/cell_drawing.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>

namespace vorn {

// The largest GROB or PELZO file read: a screen picture is under 3 KB and the
// tallest picture shown about 40 KB, so anything near this is not a picture.
inline constexpr qint64 kMaxPictureFileBytes = 4 * 1024 * 1024;

struct PictureTextFile {
    enum Status {
        Ok,
        Empty,      // nothing to read: no text, and no error to show
        Unreadable, // could not be opened or read (error says why)
        TooLarge,   // above kMaxPictureFileBytes; nothing was read
    };
    Status status = Unreadable;
    QByteArray text; // the lines joined with CR LF, without the final one
    QString error;
};

// Reads a GROB or PELZO file whole, refusing a file above the limit before
// reading it.
PictureTextFile readPictureTextFile(const QString& path);

// The file's bytes for a cell text: the text and CR LF.
QByteArray pelzoFileBytes(const QByteArray& cellText);

// Writes a PELZO file through a temporary file, so a failed write leaves the
// old file whole. False with the reason in error otherwise.
bool writePelzoFile(const QString& path, const QByteArray& cellText, QString* error = nullptr);

struct PelzoPicture {
    enum Status {
        Ok,
        TooLarge, // wider or taller than kMaxCellDrawingPixels: no image
        Stopped,  // keepGoing said no
    };
    Status status = Ok;
    CellBlockSize size;
    int32_t width = 0, height = 0; // cells x 4 by bands x 6 pixels
    // One pixel per calculator pixel, white with the set bits black; null
    // when the picture has no cell. A stop while drawing keeps what was drawn.
    QImage image;
};

// Measures a cell text and draws it, the way the viewers do: one band per
// CR LF plus one, as wide as the band with most lead bytes; digits fill the
// cells six at a time (walkCellText). keepGoing, when given, runs before each
// byte of both passes; false stops there.
PelzoPicture drawPelzo(const QByteArray& cellText, const std::function<bool()>& keepGoing = {});

} // namespace vorn
