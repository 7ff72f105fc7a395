// The faces that stand in for the classic face names of control text. The
// Windows faces they were mapped to are matched by metric-compatible faces
// where Debian has them (Liberation for Arial, Courier New and Times New
// Roman); fontconfig substitutes the rest.
#include "runtime/ui/names.h"
#include "runtime/ui/ui.h"

namespace rt::ui {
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
        if (same_name(f.classic, text_font))
            return f.face;
    }
    return std::string(text_font);
}

} // namespace rt::ui
