#pragma once

#include <QByteArrayView>
#include <QImage>

namespace lumora {

// Decoders for the compiled-in pictures, straight over libjpeg and libpng.
// Every failure (bad or truncated data, a picture over the limits below)
// yields a null QImage; nothing is thrown and nothing is reported.

// Pictures wider or taller than this, or files longer than this, are refused
// before any pixel memory is taken.
inline constexpr int kMaxPictureSide = 4096;
inline constexpr qsizetype kMaxPictureBytes = 16 * 1024 * 1024;
// A progressive JPEG with more scans than this is refused (hostile files
// can make every scan cost a full pass over the picture).
inline constexpr int kMaxJpegScans = 100;

// JPEG: the picture in 8-bit RGB (QImage::Format_RGB888).
QImage decodeJpeg(QByteArrayView bytes);
// PNG: the picture in 8-bit RGBA, transparency kept (QImage::Format_RGBA8888).
QImage decodePng(QByteArrayView bytes);

// What a picture's header says, read without decoding the pixels.
struct JpegInfo
{
    bool valid = false;
    int width = 0;
    int height = 0;
    int components = 0;
    int bitsPerComponent = 0;
    bool progressive = false;
};

struct PngInfo
{
    bool valid = false;
    int width = 0;
    int height = 0;
    int bitDepth = 0;
    bool palette = false;          // colour type 3: indexed colour
    bool transparencyChunk = false; // a tRNS chunk comes before the pixel data
};

JpegInfo readJpegInfo(QByteArrayView bytes);
PngInfo readPngInfo(QByteArrayView bytes);

} // namespace lumora
