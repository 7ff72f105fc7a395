/*
 * Resolves each Face to a cairo font face through fontconfig, refuses any match whose family or
 * style differs from the one requested, and caches the result per face for the rest of the run.
 * select_font puts the cached face, the size and a fixed set of font options on a cairo context.
 * The three text routines measure with whatever font the context holds, so select_font has to come
 * first. draw_text and draw_text_centred place strings by their measured ink extents, and
 * text_width returns the advance.
 */
#include "game/assets/art/fonts.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <map>
#include <stdexcept>

namespace art {
namespace {

// A fontconfig name pattern to ask for, and the family and style names that the match must report
// back.
struct FaceSpec {
    const char* pattern;
    const char* family;
    const char* style;
};

FaceSpec spec_of(Face face) {
    switch (face) {
    case Face::Sans:
        return {"DejaVu Sans:style=Book", "DejaVu Sans", "Book"};
    case Face::SansBold:
        return {"DejaVu Sans:style=Bold", "DejaVu Sans", "Bold"};
    case Face::SansCondensedBold:
        return {"DejaVu Sans:style=Condensed Bold", "DejaVu Sans", "Condensed Bold"};
    case Face::Serif:
        return {"DejaVu Serif:style=Book", "DejaVu Serif", "Book"};
    case Face::SerifBold:
        return {"DejaVu Serif:style=Bold", "DejaVu Serif", "Bold"};
    case Face::SerifBoldItalic:
        return {"DejaVu Serif:style=Bold Italic", "DejaVu Serif", "Bold Italic"};
    }
    return {"", "", ""};
}

// Finds the face through fontconfig and checks that it is the one asked for.
cairo_font_face_t* load_face(Face face) {
    const FaceSpec spec = spec_of(face);
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(spec.pattern));
    // The substitutions add the configured and default properties that FcFontMatch needs to rank
    // candidates. FcFontMatch hands back the closest installed font even when the asked family is
    // absent, which is why the names are checked afterwards.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    FcChar8* family = nullptr;
    FcChar8* style = nullptr;
    // Comparing the reported names catches a fallback font. For example, a request for DejaVu
    // Serif Bold Italic that fontconfig answers with another family, or with plain Bold, fails
    // here.
    if (!match || FcPatternGetString(match, FC_FAMILY, 0, &family) != FcResultMatch ||
        FcPatternGetString(match, FC_STYLE, 0, &style) != FcResultMatch ||
        std::string(reinterpret_cast<char*>(family)) != spec.family ||
        std::string(reinterpret_cast<char*>(style)) != spec.style) {
        throw std::runtime_error(std::string("font not installed: ") + spec.pattern +
                                 " (Debian: fonts-dejavu-core, fonts-dejavu-extra)");
    }
    // The face copies what it needs from the match; the match stays ours.
    cairo_font_face_t* font_face = cairo_ft_font_face_create_for_pattern(match);
    FcPatternDestroy(match);
    return font_face;
}

cairo_font_face_t* face_of(Face face) {
    // Each face is created once and kept in this map for the whole run, so repeated select_font
    // calls reuse the same cairo face.
    static std::map<Face, cairo_font_face_t*> faces;
    auto it = faces.find(face);
    if (it != faces.end())
        return it->second;
    return faces[face] = load_face(face);
}

} // namespace

void select_font(cairo_t* cr, Face face, double size) {
    cairo_set_font_face(cr, face_of(face));
    // The size is in user units, so under the renderer's 2x or 3x scale the text grows with the
    // picture.
    cairo_set_font_size(cr, size);
    // Outlines are fitted to the pixel grid of each scale; advances are not,
    // so that text lays out the same at 1x, 2x and 3x.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

void draw_text(cairo_t* cr, const std::string& text, double x, double y, Align align) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // The ink begins x_bearing to the right of the pen, so subtracting it puts the ink edge
    // exactly at x. For example, with x_bearing 1.2 and width 40, Centre at x = 100 starts the pen
    // at 100 - 1.2 - 20 = 78.8.
    double left = x - e.x_bearing;
    if (align == Align::Centre)
        left = x - e.x_bearing - e.width / 2;
    else if (align == Align::Right)
        left = x - e.x_bearing - e.width;
    cairo_move_to(cr, left, y);
    cairo_show_text(cr, text.c_str());
    // cairo_show_text leaves a current point at the end of the text; clearing the path stops a
    // later path from starting there.
    cairo_new_path(cr);
}

void draw_text_centred(cairo_t* cr, const std::string& text, double cx, double cy) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // y_bearing is the offset from the baseline to the top of the ink and is negative, so this
    // puts the middle of the ink on cy. For example, y_bearing -8 and height 8 at cy 20 give a
    // baseline of 24.
    cairo_move_to(cr, cx - e.x_bearing - e.width / 2, cy - e.y_bearing - e.height / 2);
    cairo_show_text(cr, text.c_str());
    cairo_new_path(cr);
}

double text_width(cairo_t* cr, const std::string& text) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // The advance, not the ink width, is where the next word starts; wrapped and group_box in
    // mock_ui size with it.
    return e.x_advance;
}

} // namespace art
