// The faces that stand in for classic face names, for drawing and controls.
#include "runtime/core/core.h"

#include <gtest/gtest.h>

namespace {

TEST(FontFaces, ClassicNamesMapToInstalledFaces) {
    struct Case {
        const char* asked;
        const char* face;
    };
    const Case kCases[] = {
        {"System", "DejaVu Sans"},
        {"system", "DejaVu Sans"}, // without regard to case
        {"helvetica", "Liberation Sans"},
        {"COURIER", "Liberation Mono"},
        {"Application", "DejaVu Sans"},
        {"Geneva", "DejaVu Sans"},
        {"Courier", "Liberation Mono"},
        {"Times", "Liberation Serif"},
        {"Helvetica", "Liberation Sans"},
        {"Osaka", "Noto Sans CJK JP"},
        {"Tahoma", "Tahoma"}, // other names are kept
        {"DejaVu Serif", "DejaVu Serif"},
        {"", ""},
        {"Systems", "Systems"},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(rt::font_face_for(c.asked), c.face) << c.asked;
}

} // namespace
