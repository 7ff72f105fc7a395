/*
 * Writes the game icon as a PNG at each size in kDesktopIconSizes and as one SVG, under the
 * hicolor theme folders of out. Each writer gets its file path from icon_path, which also creates
 * the folder. draw_scaled then scales the 32-unit drawing to fill the surface. A failure while
 * drawing or writing throws runtime_error naming the file.
 */
#include "game/assets/art/desktop_icon.h"

#include "game/assets/art/emblem.h"

#include <cairo-svg.h>
#include <cairo.h>

#include <stdexcept>
#include <string>

namespace art {
namespace {

constexpr double kIconUnits = 32; // draw_icon draws in a 32 x 32 square

std::filesystem::path icon_path(const std::filesystem::path& out, const std::string& size,
                                const char* file) {
    std::filesystem::path folder = out / "icons" / "hicolor" / size / "apps";
    // create_directories does nothing when the folder already exists and throws filesystem_error
    // when it cannot create it.
    std::filesystem::create_directories(folder);
    return folder / file;
}

// Draws the icon over the whole of a surface `size` units square.
void draw_scaled(cairo_surface_t* surface, int size, const std::filesystem::path& path) {
    cairo_t* cr = cairo_create(surface);
    // At size 48 the scale is 1.5, so the 32 units fill 48 pixels.
    cairo_scale(cr, size / kIconUnits, size / kIconUnits);
    draw_icon(cr, kIconClearCorners);
    // cairo keeps the first error on the context, so one check after drawing catches a failure at
    // any step.
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot draw " + path.string());
}

void write_png(int size, const std::filesystem::path& out) {
    // A size of 128 gives the folder name "128x128".
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path path = icon_path(out, folder, "quillmoor.png");
    // ARGB32 starts fully transparent; the drawing covers all but the corners.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    draw_scaled(surface, size, path);
    const cairo_status_t written = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (written != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + path.string());
}

void write_svg(const std::filesystem::path& out) {
    const std::filesystem::path path = icon_path(out, "scalable", "quillmoor.svg");
    // The drawing's own paths and gradients, 256 units square.
    constexpr int kSize = 256;
    cairo_surface_t* surface = cairo_svg_surface_create(path.c_str(), kSize, kSize);
    // Pixel units make the SVG's stated size 256 px.
    cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
    draw_scaled(surface, kSize, path);
    // Finishing flushes the SVG to the file, so the status read next also reports write errors.
    cairo_surface_finish(surface);
    const cairo_status_t written = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (written != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + path.string());
}

} // namespace

void write_desktop_icons(const std::filesystem::path& out) {
    // The PNGs are written in the order 48, 128, 256 and the SVG last; a throw stops the remaining
    // files.
    for (int size : kDesktopIconSizes)
        write_png(size, out);
    write_svg(out);
}

} // namespace art
