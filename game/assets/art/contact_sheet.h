// The contact sheet: every picture at 1x and 2x beside each other with its
// item number and name, for review.
#pragma once

#include "game/assets/art/picture.h"

#include <cairo.h>

#include <filesystem>
#include <vector>

namespace art {

struct SheetEntry {
    Picture picture;
    cairo_surface_t* surfaces[2]; // 1x and 2x, owned by the caller
};

void write_contact_sheet(const std::vector<SheetEntry>& entries, const std::filesystem::path& path);

} // namespace art
