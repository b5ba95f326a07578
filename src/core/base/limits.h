#pragma once
// Every limit on what outside input may cost, in one place. A reader that
// meets input past one of these refuses it with a message (or, where the
// document can still be shown, puts a placeholder in its place) instead of
// running out of memory or time.

#include <QtGlobal>
#include <cstdint>

namespace vorn {

// ---- documents on disk --------------------------------------------------------
// The largest textual document (*.vnt) opened: the edit box holds it as
// UTF-16 with its layout, some ten times the file's size.
inline constexpr qint64 kMaxTextDocumentBytes = qint64(64) << 20;
// The largest rich-text document (*.vng) opened: its RTF grows into a
// QTextDocument many times its size.
inline constexpr qint64 kMaxRichTextDocumentBytes = qint64(32) << 20;
// The longest line (bytes between CR LF pairs) an edit box keeps responsive
// on: the box lays out a changed paragraph whole, about 45 ms a keystroke at
// this length and growing with it. Opening a document with a longer line
// asks first.
inline constexpr qint64 kMaxResponsiveLineBytes = qint64(128) << 10;
// The most lines a textual document opens with: the edit box spends some
// 120 bytes and 4 microseconds on each line however short, so a file of
// nothing but line ends would take seconds and hundreds of megabytes a
// megabyte. A 64 MB document of lines the calculator's width has fewer.
inline constexpr qint64 kMaxTextDocumentLines = 2000000;
// The longest line a textual document opens with, in bytes: a key typed in
// a line this long takes the wrapping box some 0.7 s when the line has no
// space to wrap at, and the time grows with the square of the length (1.2 s
// at 256 KB, minutes at a few megabytes).
inline constexpr qint64 kMaxTextLineBytes = qint64(192) << 10;
// The largest settings file read; a larger one is taken as a bad one.
inline constexpr qint64 kMaxSettingsFileBytes = qint64(1) << 20;

// The largest file-type store read; a larger one is not one of ours.
inline constexpr qint64 kMaxRegistryStoreBytes = qint64(1) << 20;

// The most of a process's status (/proc/<pid>/status) read to name the
// holder of a save's lock: its name and user stand in its first lines.
inline constexpr qint64 kMaxProcessStatusBytes = 4096;

// ---- symbol lists ---------------------------------------------------------------
// A list holds at most this many symbols (its count is 16-bit); a larger
// symbol file is refused before it is read.
inline constexpr int kMaxSymbols = 32767;
inline constexpr qint64 kMaxSymbolFileBytes = qint64(16) << 20;
// The longest symbol title, in bytes: the title box takes no more, and a
// file with a longer one is refused (the list box lays every title out).
inline constexpr int kMaxSymbolTitleBytes = 255;
// The longest symbol code read (one graphic cell is 7 bytes): the window
// draws a code's every digit, a dot or more each.
inline constexpr int kMaxSymbolCodeBytes = 1024;

// ---- PDF export -------------------------------------------------------------------
// Texts larger than this are refused before any work is done; the largest
// page side a PDF reader accepts, in points (200 inches).
inline constexpr qint64 kMaxPdfInputBytes = qint64(64) << 20;
inline constexpr int kMaxPdfPagePoints = 14400;

// ---- RTF ----------------------------------------------------------------------
// The largest RTF the reader takes at all (the clipboard's included).
inline constexpr qsizetype kMaxRtfBytes = qsizetype(256) << 20;
inline constexpr int kMaxRtfDepth = 1000;
inline constexpr int kMaxRtfFonts = 4096;
inline constexpr int kMaxRtfColors = 4096;

// ---- pictures -------------------------------------------------------------------
// One picture's data (all its hex digits and \bin chunks together), its
// pixels and its side; a larger picture is refused.
inline constexpr qsizetype kMaxPictureBytes = qsizetype(64) << 20;
inline constexpr qint64 kMaxPicturePixels = 40 * 1000 * 1000;
inline constexpr int kMaxPictureSide = 32767;
// The decoded pictures of one rich-text document together, at 4 bytes a
// pixel; past it the remaining pictures become small placeholders.
inline constexpr qint64 kMaxDocumentPictureBytes = qint64(256) << 20;
// The pictures of one rich-text document, blank ones included, that are
// kept each on its own; past this many the rest with data become the same
// placeholders and blank ones are left out, so that a small file of
// countless tiny pictures still opens in seconds and takes keys at once.
inline constexpr qint64 kMaxDocumentPictures = 20000;

// The shown size of a picture in a rich-text document, in screen pixels: at
// most this a side, and the pictures together with the lines of text (as a
// narrow window wraps them) at most this high; the box's layout stops
// advancing once a document passes some eight million pixels. A picture past
// either is shown smaller.
inline constexpr double kMaxShownPictureSide = 8192;
inline constexpr double kMaxShownDocumentHeight = 6000000;
// The narrowest the graphical edition's text wraps, in screen pixels: its
// window keeps a minimum width for it, so that a document's height can be
// bounded when it is read. At 12 points that is some 38 characters a line.
inline constexpr int kNarrowestTextWrapPixels = 320;

// ---- graphic cells ----------------------------------------------------------------
// The largest block drawn at full scale, in calculator pixels on each axis
// (273 cells, 182 bands); larger blocks are clipped to their top-left part.
inline constexpr int32_t kMaxCellDrawingPixels = 1092;
// One preview cell picture drawn at one image pixel per calculator pixel,
// in bytes at 4 a pixel; past it the block keeps its width and loses rows.
inline constexpr qint64 kMaxPreviewCellPictureBytes = qint64(256) << 20;
// All cell pictures of one preview together; past it the remaining blocks
// are drawn as framed placeholders of their size.
inline constexpr qint64 kMaxPreviewPicturesBytes = qint64(256) << 20;

} // namespace vorn
