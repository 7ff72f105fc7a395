// Fonts found through fontconfig and rendered with FreeType. Equal requests
// share one loaded font; styles the chosen file lacks are synthesised (bold
// by emboldening, italic by a shear).
#include "platform/base/handles.h"
#include "platform/draw/font_store.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace platform {
namespace draw {

namespace {

// The font files in use, each mapped once: FreeType would map a file again
// for every face opened on it (every size and style of a family), and each
// mapping's pages count once more in the program's memory.
struct MappedFile {
    const FT_Byte* bytes = nullptr;
    size_t size = 0;
    // users counts the faces reading this mapping; the file is unmapped when it drops to zero.
    int users = 0;
};

std::unordered_map<std::string, MappedFile>& mapped_files() {
    static std::unordered_map<std::string, MappedFile> files;
    return files;
}

const MappedFile* map_file(const std::string& path) {
    // operator[] inserts an empty entry for a new path; users == 0 marks it as not yet mapped.
    MappedFile& m = mapped_files()[path];
    if (!m.users) {
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st;
        void* p = MAP_FAILED;
        // The size must fit an FT_Long because it is handed to FT_New_Memory_Face.
        if (fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
            st.st_size <= LONG_MAX)
            p = mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        // The descriptor is closed whether or not mapping succeeded; a mapping stays valid after
        // its descriptor is closed.
        if (fd >= 0)
            close(fd);
        if (p == MAP_FAILED) {
            // A failed mapping removes the entry again, so no zero-user entry remains.
            mapped_files().erase(path);
            return nullptr;
        }
        m.bytes = static_cast<const FT_Byte*>(p);
        m.size = size_t(st.st_size);
    }
    ++m.users;
    // The returned pointer stays valid while the entry exists, because unordered_map elements keep
    // their address across rehashing.
    return &m;
}

void unmap_file(const std::string& path) {
    auto it = mapped_files().find(path);
    if (it == mapped_files().end() || --it->second.users > 0)
        return;
    munmap(const_cast<FT_Byte*>(it->second.bytes), it->second.size);
    mapped_files().erase(it);
}

struct Font {
    FontSpec spec;
    std::string key;
    std::string file;
    FT_Face face = nullptr;
    bool embolden = false;
    bool shear = false;
    FontMetrics metrics;
    int32_t underline_offset = 1;
    int32_t underline_thickness = 1;
    int uses = 0;
    // Cache of rendered glyphs by code point; misses are cached too, as glyphs with whatever
    // fields loading managed to fill.
    std::unordered_map<uint32_t, Glyph> glyphs;

    // The face is closed before its file is unmapped, since the face reads the mapped bytes. A
    // Font whose face was never opened holds no mapping.
    ~Font() {
        if (face) {
            FT_Done_Face(face);
            unmap_file(file);
        }
    }
};

base::HandleTable<Font>& fonts() {
    static base::HandleTable<Font> table;
    return table;
}

FT_Library library() {
    // The library is initialised once; if that fails it stays nullptr for the whole run, and
    // create_font reports the failure on every call.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0)
            return FT_Library(nullptr);
        return l;
    }();
    return lib;
}

// The sharing key lowers the face name and reduces the weight to bold or not bold. For example,
// "DejaVu Sans" at 12 pixels, weight 700, italic gives "dejavu sans|12|bi", and weights 400 and
// 500 share one key.
std::string key_of(const FontSpec& s) {
    std::string face;
    for (char c : s.face)
        face += char(std::tolower(static_cast<unsigned char>(c)));
    return face + "|" + std::to_string(s.pixel_height) + "|" + (s.weight >= 700 ? "b" : "") +
           (s.italic ? "i" : "") + (s.underline ? "u" : "");
}

// Asks fontconfig for the best file for the requested face; reports whether the file
// itself is bold / italic.
bool match_file(const FontSpec& s, std::string& file, int& index, bool& is_bold, bool& is_italic) {
    if (!FcInit())
        return false;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(s.face.c_str()));
    FcPatternAddDouble(pattern, FC_PIXEL_SIZE, s.pixel_height);
    FcPatternAddInteger(pattern, FC_WEIGHT, s.weight >= 700 ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, s.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // The config and default substitutions must run before FcFontMatch, or the match ignores
    // aliases and defaults. The match is a substitute when no family has the name.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return false;
    FcChar8* path = nullptr;
    bool ok = FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path;
    if (ok) {
        file = reinterpret_cast<const char*>(path);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch)
            index = 0;
        int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(match, FC_SLANT, 0, &slant);
        // Whether the chosen file is already bold or italic decides later whether those styles are
        // synthesised.
        is_bold = weight >= FC_WEIGHT_DEMIBOLD;
        is_italic = slant != FC_SLANT_ROMAN;
    }
    FcPatternDestroy(match);
    return ok;
}

int32_t ceil26(FT_Pos v) {
    // Rounds a 26.6 fixed-point value up to whole pixels: 640 gives 10, and 641 gives 11.
    return int32_t((v + 63) >> 6);
}

void compute_metrics(Font& f) {
    const FT_Size_Metrics& m = f.face->size->metrics;
    f.metrics.ascent = ceil26(m.ascender);
    // FreeType's descender is negative below the baseline, hence the negation.
    f.metrics.descent = ceil26(-m.descender);
    f.metrics.height = f.metrics.ascent + f.metrics.descent;
    f.metrics.line_height = std::max(f.metrics.height, ceil26(m.height));
    if (FT_Load_Char(f.face, 'x', FT_LOAD_DEFAULT) == 0)
        f.metrics.average_width = int32_t((f.face->glyph->advance.x + 32) >> 6);
    if (FT_IS_SCALABLE(f.face)) {
        // y_scale is a 16.16 factor from font units to 26.6 pixels, so dividing by 65536 and then
        // 64 gives pixels per font unit. The underline values are kept at least 1 pixel.
        double scale = double(m.y_scale) / 65536.0 / 64.0;
        f.underline_offset = std::max(1, int32_t(std::lround(-f.face->underline_position * scale)));
        f.underline_thickness =
            std::max(1, int32_t(std::lround(f.face->underline_thickness * scale)));
    }
}

Font* find_font(FontId id) {
    return fonts().get(id);
}

} // namespace

const Glyph* glyph_of(FontId id, uint32_t code_point) {
    Font* f = find_font(id);
    if (!f)
        return nullptr;
    auto it = f->glyphs.find(code_point);
    if (it != f->glyphs.end())
        return &it->second;
    Glyph g;
    // An unmapped code point gets glyph index 0, the font's missing-glyph shape.
    FT_UInt index = FT_Get_Char_Index(f->face, code_point);
    // The shear transform is set on the face before each load of a synthesised italic.
    if (f->shear) {
        FT_Matrix shear{0x10000, 0x3800, 0, 0x10000}; // about 12 degrees
        FT_Set_Transform(f->face, &shear, nullptr);
    }
    // FT_LOAD_NO_BITMAP forces outlines, so emboldening and the shear apply to every glyph.
    if (FT_Load_Glyph(f->face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) == 0) {
        FT_GlyphSlot slot = f->face->glyph;
        if (f->embolden && slot->format == FT_GLYPH_FORMAT_OUTLINE)
            FT_Outline_Embolden(&slot->outline,
                                std::max<FT_Pos>(64, f->face->size->metrics.y_ppem * 2));
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0) {
            const FT_Bitmap& bm = slot->bitmap;
            g.left = slot->bitmap_left;
            g.top = slot->bitmap_top;
            g.width = int32_t(bm.width);
            g.rows = int32_t(bm.rows);
            g.coverage.resize(size_t(g.width) * size_t(g.rows));
            for (int32_t y = 0; y < g.rows; ++y) {
                // Rows are copied one at a time because the FreeType pitch can be wider than the
                // glyph's width.
                const uint8_t* src = bm.buffer + y * bm.pitch;
                std::copy(src, src + g.width, g.coverage.begin() + size_t(y) * g.width);
            }
        }
        g.advance = int32_t((slot->advance.x + 32) >> 6);
        // An emboldened glyph is widened by one twelfth of the ascent, at least one pixel, so the
        // thicker strokes do not crowd the next glyph.
        if (f->embolden)
            g.advance += std::max(1, f->metrics.ascent / 12);
    }
    return &f->glyphs.emplace(code_point, std::move(g)).first->second;
}

bool underline_of(FontId id, int32_t& offset, int32_t& thickness) {
    Font* f = find_font(id);
    if (!f)
        return false;
    offset = f->underline_offset;
    thickness = f->underline_thickness;
    return true;
}

bool is_underlined(FontId id) {
    Font* f = find_font(id);
    return f && f->spec.underline;
}

FontId default_font() {
    // The cached handle is checked through font_metrics because the font may have been released
    // since. A fresh font is created when the handle no longer resolves.
    static FontId font = 0;
    FontMetrics m;
    if (font && font_metrics(font, m))
        return font;
    std::string error;
    FontSpec spec;
    spec.face = "DejaVu Sans";
    spec.pixel_height = 12;
    font = create_font(spec, error);
    return font;
}

} // namespace draw

FontId create_font(const FontSpec& spec, std::string& error) {
    if (spec.pixel_height < 1 || spec.pixel_height > 1000) {
        error = "font height " + std::to_string(spec.pixel_height) + " is out of range";
        return 0;
    }
    // The face name is passed to fontconfig as a C string, so an embedded NUL is refused rather
    // than cutting the name short.
    if (spec.face.find('\0') != std::string::npos) {
        error = "font face name holds a NUL byte";
        return 0;
    }
    std::string key = draw::key_of(spec);
    // A linear search over the live fonts by key; a hit shares the loaded face and counts one more
    // use.
    for (FontId id : draw::fonts().handles()) {
        draw::Font* f = draw::find_font(id);
        if (f->key == key) {
            ++f->uses;
            return id;
        }
    }
    if (!draw::library()) {
        error = "FreeType could not be initialised";
        return 0;
    }
    auto font = std::make_unique<draw::Font>();
    font->spec = spec;
    font->key = key;
    int index = 0;
    bool is_bold = false, is_italic = false;
    if (!draw::match_file(spec, font->file, index, is_bold, is_italic)) {
        error = "no font file found for \"" + spec.face + "\"";
        return 0;
    }
    const draw::MappedFile* bytes = draw::map_file(font->file);
    if (!bytes || FT_New_Memory_Face(draw::library(), bytes->bytes, FT_Long(bytes->size), index,
                                     &font->face) != 0) {
        // Only a successful mapping is undone here; with the face reset to null, the Font's
        // destructor releases nothing further.
        if (bytes)
            draw::unmap_file(font->file);
        font->face = nullptr;
        error = "font file \"" + font->file + "\" cannot be loaded";
        return 0;
    }
    // On this failure the face is already open, so destroying the unregistered Font closes it and
    // releases the file mapping.
    if (FT_Set_Pixel_Sizes(font->face, 0, FT_UInt(spec.pixel_height)) != 0) {
        error = "font \"" + font->file + "\" has no size " + std::to_string(spec.pixel_height);
        return 0;
    }
    font->embolden = spec.weight >= 700 && !is_bold;
    font->shear = spec.italic && !is_italic;
    draw::compute_metrics(*font);
    font->uses = 1;
    FontId id = draw::fonts().add(std::move(font));
    if (!id)
        error = "too many fonts";
    return id;
}

bool release_font(FontId font) {
    draw::Font* f = draw::find_font(font);
    if (!f)
        return false;
    // The last release removes the font, which frees its face, its glyph cache and its share of
    // the mapped file. The handle then resolves to nothing.
    if (--f->uses <= 0)
        draw::fonts().remove(font);
    return true;
}

bool font_metrics(FontId font, FontMetrics& out) {
    draw::Font* f = draw::find_font(font);
    if (!f)
        return false;
    out = f->metrics;
    return true;
}

std::string font_file(FontId font) {
    draw::Font* f = draw::find_font(font);
    return f ? f->file : std::string();
}

} // namespace platform
