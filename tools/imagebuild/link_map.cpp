/*
 * Renders a link map, one line per code function: hex offset, hex size padded to six columns, then
 * the name.
 */
#include "tools/imagebuild/image_blocks.h"

#include <cstdio>

namespace imagebuild {

std::string link_map(const ImageBlocks& blocks) {
    std::string text;
    char line[32];
    for (const CodeFunction& f : blocks.functions) {
        std::snprintf(line, sizeof line, "%08x %6x ", f.offset, f.size);
        text += line + f.name + "\n";
    }
    return text;
}

} // namespace imagebuild
