/*
 * Draws one picture into a cairo image surface in memory and saves it as JPEG or PNG, depending on
 * the ending of its path. Drawing errors are checked before any directory or file is created, and
 * failures to draw or to open the output are thrown as runtime_error.
 */
#include "output.h"

#include <cmath>
#include <cstdio>
#include <jpeglib.h>
#include <memory>
#include <stdexcept>

namespace quenbrill::artwork {

namespace {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// The masks and the home picture are JPEG files; they have no transparency, so the picture is
// laid over black first.
void writeJpeg(cairo_surface_t* surface, const std::filesystem::path& file) {
    // Finishes pending drawing, so that the pixel memory read below is up to date.
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);

    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.c_str(), "wb"));
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out.get());
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so it must be set before this call; the quality then
    // adjusts those defaults.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
    // jpeg_write_scanlines advances next_scanline, which is what ends this loop.
    while (info.next_scanline < info.image_height) {
        // The stride counts bytes and may include padding, so it is added before the cast to
        // 32-bit pixels.
        const auto* pixels =
            reinterpret_cast<const std::uint32_t*>(data + info.next_scanline * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixels[x]; // premultiplied over black already
            // Each pixel is a native-endian 32-bit value with alpha on top, so shifts work on
            // either byte order: 0xff204060 gives 0x20, 0x40, 0x60.
            row[x * 3 + 0] = static_cast<unsigned char>((p >> 16) & 0xff);
            row[x * 3 + 1] = static_cast<unsigned char>((p >> 8) & 0xff);
            row[x * 3 + 2] = static_cast<unsigned char>(p & 0xff);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
}

} // namespace

void writePng(cairo_surface_t* surface, const std::filesystem::path& file) {
    if (cairo_surface_write_to_png(surface, file.c_str()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

void render(const Picture& picture, const std::filesystem::path& root) {
    // Rounds to whole pixels: a width of 25 at scale 0.5 is 12.5 and becomes 13.
    const int pw = static_cast<int>(std::lround(picture.width * picture.scale));
    const int ph = static_cast<int>(std::lround(picture.height * picture.scale));
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph));
    cairo_t* cr = cairo_create(surface.get());
    // Lets draw work in unscaled picture units, whatever the pixel size.
    cairo_scale(cr, picture.scale, picture.scale);
    const bool jpeg = picture.path.ends_with(".jpg");
    if (jpeg) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
    }
    picture.draw(cr);
    // A cairo context keeps its first error, so one check after drawing covers the earlier calls
    // too, including a failed surface creation. It must be read before the context is destroyed.
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(picture.path + ": " + cairo_status_to_string(status));
    }
    const std::filesystem::path file = root / picture.path;
    std::filesystem::create_directories(file.parent_path());
    if (jpeg) {
        writeJpeg(surface.get(), file);
    } else {
        writePng(surface.get(), file);
    }
}

} // namespace quenbrill::artwork
