/*
 * Decodes JPEG and PNG bytes into QImages with libjpeg and libpng, and reads header facts without
 * decoding any pixels. Each public function builds a reader on its own stack frame and opens it:
 * the byte count is checked, error hooks are set and the header is read. readPixels then checks
 * the dimensions and allocates the image before the pixel routine fills it. A library error jumps
 * back to the setjmp of the routine that was running, and that routine returns false. Each failure
 * gives a null image or a default-constructed info.
 */
#include "pictures.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

extern "C" {
#include <jpeglib.h>
}
#include <png.h>

// libjpeg and libpng report errors by longjmp. Each function below that calls
// setjmp keeps its state in a reader owned by its caller and has no local
// object with a destructor, so a jump out of the library skips nothing; the
// reader's destructor releases the library's memory on every path.

namespace lumora {

namespace {

// Empty input is refused, and so is input larger than kMaxPictureBytes.
bool withinLimits(qsizetype bytes)
{
    return bytes > 0 && bytes <= kMaxPictureBytes;
}

bool withinLimits(qint64 width, qint64 height)
{
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide;
}

// Takes the pixel memory for a picture within the limits and lets `read`
// fill it; a null picture when either fails.
template <typename Read>
QImage readPixels(qint64 width, qint64 height, QImage::Format format, Read read)
{
    // The header's dimensions are checked before any pixel memory is taken.
    if (!withinLimits(width, height))
        return {};
    QImage image(int(width), int(height), format);
    // The image is null when its memory could not be allocated; the library is then never asked to
    // decode.
    if (image.isNull() || !read(&image))
        return {};
    return image;
}

// ---- JPEG -------------------------------------------------------------------

struct JpegReader
{
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr errors{};
    jpeg_progress_mgr progress{};
    std::jmp_buf failed{};

    JpegReader() = default;
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;
    ~JpegReader() { jpeg_destroy_decompress(&cinfo); }
};

[[noreturn]] void jpegFail(j_common_ptr cinfo)
{
    // openJpeg set client_data to the reader, so the jump goes to the buffer of the setjmp
    // currently armed.
    std::longjmp(static_cast<JpegReader*>(cinfo->client_data)->failed, 1);
}

// Warnings (level -1) mean corrupt or missing data: the picture is refused
// rather than shown half grey. Trace messages are ignored.
void jpegMessage(j_common_ptr cinfo, int level)
{
    if (level < 0)
        jpegFail(cinfo);
}

void jpegSilent(j_common_ptr) {}

void jpegProgress(j_common_ptr cinfo)
{
    // Fails the decode once the scan number passes kMaxJpegScans, which bounds the work done on a
    // progressive file with many scans.
    if (cinfo->is_decompressor && reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxJpegScans)
        jpegFail(cinfo);
}

bool jpegReadHeader(JpegReader* reader, const unsigned char* data, std::size_t size)
{
    // The setjmp is in this frame, which stays live for the whole library call, so the jump lands
    // in a frame that still exists.
    if (setjmp(reader->failed))
        return false;
    jpeg_create_decompress(&reader->cinfo);
    // The progress hook is set after jpeg_create_decompress, which clears the struct apart from
    // err and client_data.
    reader->cinfo.progress = &reader->progress;
    jpeg_mem_src(&reader->cinfo, data, static_cast<unsigned long>(size));
    return jpeg_read_header(&reader->cinfo, TRUE) == JPEG_HEADER_OK;
}

bool jpegReadPixels(JpegReader* reader, QImage* image)
{
    if (setjmp(reader->failed))
        return false;
    // Asking for RGB gives 3 bytes a pixel, the layout of Format_RGB888; the check below turns
    // down any other output.
    reader->cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&reader->cinfo);
    if (reader->cinfo.output_components != 3 || int(reader->cinfo.output_width) != image->width()
        || int(reader->cinfo.output_height) != image->height())
        return false;
    while (reader->cinfo.output_scanline < reader->cinfo.output_height) {
        // Each row is written through scanLine because QImage pads its rows to four bytes, so the
        // rows cannot be taken as one block.
        JSAMPROW row = image->scanLine(int(reader->cinfo.output_scanline));
        if (jpeg_read_scanlines(&reader->cinfo, &row, 1) != 1)
            return false;
    }
    jpeg_finish_decompress(&reader->cinfo);
    return true;
}

bool openJpeg(JpegReader& reader, QByteArrayView bytes)
{
    if (!withinLimits(bytes.size()))
        return false;
    // The error manager and client_data must be in place before jpeg_create_decompress, because
    // failures from that call already go through them.
    reader.cinfo.err = jpeg_std_error(&reader.errors);
    reader.errors.error_exit = jpegFail;
    reader.errors.emit_message = jpegMessage;
    reader.errors.output_message = jpegSilent;
    reader.cinfo.client_data = &reader;
    reader.progress.progress_monitor = jpegProgress;
    return jpegReadHeader(&reader, reinterpret_cast<const unsigned char*>(bytes.data()),
                          static_cast<std::size_t>(bytes.size()));
}

// ---- PNG --------------------------------------------------------------------

struct PngReader
{
    png_structp png = nullptr;
    png_infop info = nullptr;
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    std::size_t offset = 0;

    PngReader() = default;
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;
    ~PngReader() { png_destroy_read_struct(&png, &info, nullptr); }
};

[[noreturn]] void pngFail(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void pngSilent(png_structp, png_const_charp) {}

void pngRead(png_structp png, png_bytep out, std::size_t length)
{
    auto* reader = static_cast<PngReader*>(png_get_io_ptr(png));
    // The remaining byte count is computed by subtraction, which holds because offset never passes
    // size: with size 10, offset 8 and length 4, 4 > 2 and the read fails.
    if (length > reader->size - reader->offset)
        png_error(png, "truncated");
    std::memcpy(out, reader->data + reader->offset, length);
    reader->offset += length;
}

bool pngReadHeader(PngReader* reader)
{
    // png_jmpbuf is the buffer pngFail jumps to through png_longjmp.
    if (setjmp(png_jmpbuf(reader->png)))
        return false;
    png_read_info(reader->png, reader->info);
    return true;
}

bool pngReadPixels(PngReader* reader, QImage* image)
{
    if (setjmp(png_jmpbuf(reader->png)))
        return false;
    png_structp png = reader->png;
    // Together these give 8-bit RGBA for each input type: a 16-bit grey image is cut to 8 bits,
    // widened to RGB and given an opaque alpha, which is 4 bytes a pixel for Format_RGBA8888.
    png_set_expand(png); // palette and low bit depths to 8-bit, tRNS to alpha
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    // An interlaced image takes several passes; reading every row on each pass lets libpng build
    // the full rows in the image's own memory.
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, reader->info);
    // The transformed row width must be exactly 4 bytes for each image column, or the rows would
    // not fit the scan lines.
    if (png_get_rowbytes(png, reader->info) != std::size_t(image->width()) * 4)
        return false;
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < image->height(); ++y)
            png_read_row(png, image->scanLine(y), nullptr);
    png_read_end(png, nullptr);
    return true;
}

bool openPng(PngReader& reader, QByteArrayView bytes)
{
    if (!withinLimits(bytes.size()))
        return false;
    // pngFail never returns, and pngSilent drops warnings, so only errors stop the read.
    reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngFail, pngSilent);
    if (!reader.png)
        return false;
    reader.info = png_create_info_struct(reader.png);
    if (!reader.info)
        return false;
    reader.data = reinterpret_cast<const unsigned char*>(bytes.data());
    reader.size = static_cast<std::size_t>(bytes.size());
    png_set_read_fn(reader.png, &reader, pngRead);
    // libpng then refuses a header whose width or height is above kMaxPictureSide.
    png_set_user_limits(reader.png, kMaxPictureSide, kMaxPictureSide);
    return pngReadHeader(&reader);
}

} // namespace

QImage decodeJpeg(QByteArrayView bytes)
{
    JpegReader reader;
    if (!openJpeg(reader, bytes))
        return {};
    // The header's dimensions size the image, and jpegReadPixels checks that the decoder's output
    // matches them.
    return readPixels(reader.cinfo.image_width, reader.cinfo.image_height, QImage::Format_RGB888,
                      [&reader](QImage* image) { return jpegReadPixels(&reader, image); });
}

QImage decodePng(QByteArrayView bytes)
{
    PngReader reader;
    if (!openPng(reader, bytes))
        return {};
    return readPixels(png_get_image_width(reader.png, reader.info), png_get_image_height(reader.png, reader.info),
                      QImage::Format_RGBA8888, [&reader](QImage* image) { return pngReadPixels(&reader, image); });
}

JpegInfo readJpegInfo(QByteArrayView bytes)
{
    JpegReader reader;
    if (!openJpeg(reader, bytes))
        return {};
    const jpeg_decompress_struct& c = reader.cinfo;
    // A successful open gives true first; a failed one returns the default-constructed info.
    return {true, int(c.image_width), int(c.image_height), c.num_components, c.data_precision,
            c.progressive_mode != FALSE};
}

PngInfo readPngInfo(QByteArrayView bytes)
{
    PngReader reader;
    if (!openPng(reader, bytes))
        return {};
    return {true,
            int(png_get_image_width(reader.png, reader.info)),
            int(png_get_image_height(reader.png, reader.info)),
            png_get_bit_depth(reader.png, reader.info),
            png_get_color_type(reader.png, reader.info) == PNG_COLOR_TYPE_PALETTE,
            png_get_valid(reader.png, reader.info, PNG_INFO_tRNS) != 0};
}

} // namespace lumora
