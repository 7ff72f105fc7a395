// The faces that stand in for the classic face names the application asks
// for. Where Debian has metric-compatible faces (Liberation for Arial,
// Courier New and Times New Roman) they are used; fontconfig substitutes
// the rest.
#include "runtime/graphics/graphics.h"

#include "runtime/objects/objects.h"

namespace rt::graphics {
namespace {

struct FaceName {
    const char* classic;
    const char* face;
};

// "MS Sans Serif" and "MS UI Gothic" have no metric-compatible free faces;
// DejaVu Sans and a Japanese sans-serif are the nearest fontconfig knows.
constexpr FaceName kFaces[] = {
    {"System", "DejaVu Sans"},     {"Application", "DejaVu Sans"},
    {"Geneva", "DejaVu Sans"},     {"Courier", "Liberation Mono"},
    {"Times", "Liberation Serif"}, {"Helvetica", "Liberation Sans"},
    {"Osaka", "Noto Sans CJK JP"},
};

} // namespace

std::string font_face_for(std::string_view text_font) {
    for (const FaceName& f : kFaces) {
        if (names_equal(f.classic, text_font))
            return f.face;
    }
    return std::string(text_font);
}

} // namespace rt::graphics
