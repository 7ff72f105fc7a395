// quillmoor-art: draws every picture of the game at 1x, 2x and 3x into PNG
// files, a contact sheet of them all and the program's desktop icons.
//
//   quillmoor-art --out <folder> [--item <n>] [--zoom <n>]
//
// --item draws only that item (for work on one picture; item 44 with the
// desktop icons); --zoom also writes each 1x picture magnified n times
// without smoothing, to look at pixels.
#include "game/assets/art/contact_sheet.h"
#include "game/assets/art/desktop_icon.h"
#include "game/assets/art/picture.h"
#include "game/assets/art/render.h"

#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kIconItem = 44; // the desktop icons are drawn from it

std::string file_name(const art::Picture& p, int scale) {
    char number[8];
    std::snprintf(number, sizeof number, "%02d", p.item);
    std::string name = std::string(number) + "-" + p.name;
    if (scale > 1)
        name += "@" + std::to_string(scale) + "x";
    return name + ".png";
}

void write_png(cairo_surface_t* surface, const std::filesystem::path& path) {
    if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + path.string());
}

// Magnifies a 1x picture without smoothing.
void write_zoomed(cairo_surface_t* surface, int zoom, const std::filesystem::path& path) {
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    cairo_surface_t* big = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w * zoom, h * zoom);
    cairo_t* cr = cairo_create(big);
    cairo_scale(cr, zoom, zoom);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_destroy(cr);
    write_png(big, path);
    cairo_surface_destroy(big);
}

int run(int argc, char** argv) {
    std::filesystem::path out;
    int only = 0, zoom = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--out")
            out = argv[i + 1];
        else if (arg == "--item")
            only = std::atoi(argv[i + 1]);
        else if (arg == "--zoom")
            zoom = std::atoi(argv[i + 1]);
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: quillmoor-art --out <folder> [--item <n>] [--zoom <n>]\n");
        return 2;
    }
    const std::filesystem::path pictures = out / "pictures";
    std::filesystem::create_directories(pictures);
    std::vector<art::SheetEntry> sheet;
    for (const art::Picture& p : art::all_pictures()) {
        if (only && p.item != only)
            continue;
        art::SheetEntry entry{p, {}};
        for (int scale = 1; scale <= 3; ++scale) {
            cairo_surface_t* s = art::render(p, scale);
            write_png(s, pictures / file_name(p, scale));
            if (scale == 1 && zoom > 1)
                write_zoomed(s, zoom, out / ("zoom-" + file_name(p, 1)));
            if (scale <= 2)
                entry.surfaces[scale - 1] = s;
            else
                cairo_surface_destroy(s);
        }
        sheet.push_back(entry);
    }
    if (!only)
        art::write_contact_sheet(sheet, out / "contact-sheet.png");
    if (!only || only == kIconItem)
        art::write_desktop_icons(out);
    for (art::SheetEntry& e : sheet) {
        cairo_surface_destroy(e.surfaces[0]);
        cairo_surface_destroy(e.surfaces[1]);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quillmoor-art: %s\n", e.what());
        return 1;
    }
}
