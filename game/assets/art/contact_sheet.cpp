/*
 * Lays out each picture's block on fixed-width shelves, then paints every block onto one grey PNG.
 * Each block is a text label above the 1x and 2x surfaces. lay_out runs first because the image
 * surface needs its height at creation, and it returns that height through its reference argument.
 * draw_block then paints the blocks in entry order. Placed holds pointers into the caller's
 * vector, so the entries must outlive the drawing.
 */
#include "game/assets/art/contact_sheet.h"

#include "game/assets/art/fonts.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace art {
namespace {

constexpr int kSheetWidth = 2240;
constexpr int kMargin = 16;
constexpr int kLabelHeight = 22;
constexpr int kGap = 12;

struct Placed {
    const SheetEntry* entry;
    int x, y;
};

int block_width(const Picture& p) {
    // The 1x copy, the gap and the 2x copy side by side take w + gap + 2w. A 71-wide picture gives
    // 225, which is raised to 340.
    return std::max(3 * p.width + kGap, 340); // room for the label
}

int block_height(const Picture& p) {
    // The label row sits above the 2x copy, the taller of the two.
    return kLabelHeight + 2 * p.height;
}

// Shelf layout: blocks left to right, a new shelf when the row is full.
std::vector<Placed> lay_out(const std::vector<SheetEntry>& entries, int& height) {
    std::vector<Placed> placed;
    int x = kMargin, y = kMargin, shelf = 0;
    for (const SheetEntry& e : entries) {
        const int w = block_width(e.picture), h = block_height(e.picture);
        // The x > kMargin test keeps a block wider than the sheet on the current shelf rather than
        // opening an empty shelf before it.
        if (x + w > kSheetWidth - kMargin && x > kMargin) {
            x = kMargin;
            y += shelf + kMargin;
            shelf = 0;
        }
        placed.push_back({&e, x, y});
        x += w + kMargin;
        shelf = std::max(shelf, h);
    }
    // The last shelf's height is added here; empty input gives 2 * kMargin = 32.
    height = y + shelf + kMargin;
    return placed;
}

void draw_block(cairo_t* cr, const Placed& p) {
    const Picture& pic = p.entry->picture;
    const std::string label = "#" + std::to_string(pic.item) + " " + pic.name + " - " +
                              pic.caption + " (" + std::to_string(pic.width) + " x " +
                              std::to_string(pic.height) + ")";
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    select_font(cr, Face::Sans, 12);
    draw_text(cr, label, p.x, p.y + 14);
    const int top = p.y + kLabelHeight;
    cairo_set_source_surface(cr, p.entry->surfaces[0], p.x, top);
    cairo_paint(cr);
    // The 2x surface starts one picture width plus kGap right of the 1x surface, level with it.
    cairo_set_source_surface(cr, p.entry->surfaces[1], p.x + pic.width + kGap, top);
    cairo_paint(cr);
}

} // namespace

void write_contact_sheet(const std::vector<SheetEntry>& entries,
                         const std::filesystem::path& path) {
    int height = 0;
    const std::vector<Placed> placed = lay_out(entries, height);
    // RGB24 has no alpha; the paint below makes the whole sheet opaque grey before any block is
    // drawn.
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSheetWidth, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.78, 0.78, 0.76);
    cairo_paint(cr);
    for (const Placed& p : placed)
        draw_block(cr, p);
    cairo_destroy(cr);
    // The surface is destroyed before the throw, so a failed write does not keep it alive.
    const cairo_status_t status = cairo_surface_write_to_png(sheet, path.c_str());
    cairo_surface_destroy(sheet);
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + path.string());
}

} // namespace art
