// The program's icon for desktops: the game's icon drawn at the sizes of the
// hicolor icon theme, with transparent corners and in full colour.
#pragma once

#include <filesystem>

namespace art {

// The square pixel sizes written as PNG files.
constexpr int kDesktopIconSizes[] = {48, 128, 256};

// Writes <out>/icons/hicolor/<n>x<n>/apps/quillmoor.png for every size and
// the same drawing as vector graphics in
// <out>/icons/hicolor/scalable/apps/quillmoor.svg.
void write_desktop_icons(const std::filesystem::path& out);

} // namespace art
