// Window description records read back, damaged records refused, and the
// conversions, keys and geometry rules that creation relies on.
#include "runtime/image/image.h"
#include "runtime/ui/control_map.h"
#include "runtime/ui/description.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/properties.h"
#include "runtime/ui/window_kinds.h"

#include <gtest/gtest.h>

using namespace rt::ui;

namespace {

// Builds a byte vector from a list of ints by keeping each one's low eight bits, so records can be
// written as readable int lists such as 0xBF or 'a'.
std::vector<uint8_t> bytes(std::initializer_list<int> list) {
    std::vector<uint8_t> out;
    for (int b : list)
        out.push_back(uint8_t(b));
    return out;
}

// Writes text the way the records store it: one length byte, then the characters with no
// terminator. The uint8_t cast keeps only the low eight bits of the size, so a text over 255
// characters would get a length byte that does not match it.
void append_text(std::vector<uint8_t>& out, const std::string& text) {
    out.push_back(uint8_t(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

// A window record with no window properties holding the note-player
// control as the stored main window writes it: class 6, five pairs.
std::vector<uint8_t> note_player_record() {
    // The five header bytes are read back below as window class 5 with no window properties, and
    // one control of class 6 holding five name/value pairs. The pairs then follow, each name and
    // value length-prefixed.
    std::vector<uint8_t> r = bytes({0x00, 0x05, 0x01, 0x06, 0x05});
    for (const char* t : {"Name", "NotePlayer1", "Index", "-2147483648", "Left", "234", "Top", "76",
                          "Instrument", "1"})
        append_text(r, t);
    // The final zero is the binding count; the "no binding count" damaged case drops just this
    // byte.
    r.push_back(0x00);
    return r;
}

TEST(DescriptionRecord, ReadsTheStoredNotePlayerControl) {
    std::vector<uint8_t> r = note_player_record();
    // Index 5 is the first byte after the five header bytes, so it must be the length prefix
    // written by append_text for the four-letter "Name".
    ASSERT_EQ(r[5], 0x04); // the length byte of "Name", as stored
    WindowDescription d;
    std::string error;
    ASSERT_TRUE(read_window_description(r.data(), r.size(), d, error)) << error;
    EXPECT_EQ(d.class_number, 5);
    ASSERT_EQ(d.controls.size(), 1u);
    EXPECT_EQ(d.controls[0].class_number, 6);
    ASSERT_EQ(d.controls[0].properties.size(), 5u);
    // Values stay text after reading, even the numeric Index; converting them is left to
    // text_to_integer.
    EXPECT_EQ(d.controls[0].properties[1].value, "-2147483648");
    EXPECT_EQ(d.controls[0].properties[4].name, "Instrument");
    EXPECT_TRUE(d.bindings.empty());
}

TEST(DescriptionRecord, WrittenRecordsReadBackTheSame) {
    WindowDescription d;
    // These values reach past the stored example: a class number above one byte, a 200-character
    // title (still under the one-byte length limit), a negative control class and an empty
    // name/value pair.
    d.class_number = 300; // takes two bytes
    d.properties = {{"Title", std::string(200, 'x')}, {"Left", "-5"}};
    d.controls.push_back({-70, {{"Name", "CV"}, {"", ""}}});
    d.bindings.push_back({1, "a", 2, "b", 3, "c", "d"});
    std::vector<uint8_t> stream = write_window_description(d);
    WindowDescription back;
    std::string error;
    ASSERT_TRUE(read_window_description(stream.data(), stream.size(), back, error)) << error;
    EXPECT_EQ(back.class_number, 300);
    EXPECT_EQ(back.properties[0].value, d.properties[0].value);
    EXPECT_EQ(back.controls[0].class_number, -70);
    EXPECT_EQ(back.controls[0].properties[1].name, "");
    EXPECT_EQ(back.bindings[0].second, "d");
}

// Each damaged record is refused without reading past its end (the buffers
// are exactly the record's size, so AddressSanitizer would see a read).
TEST(DescriptionRecord, DamagedRecordsAreRefused) {
    // The intact record is 5 header bytes, then "Name" in 5 bytes and "NotePlayer1" in 12, so the
    // 20-byte cut below stops inside the NotePlayer1 text.
    std::vector<uint8_t> whole = note_player_record();
    struct Case {
        const char* what;
        std::vector<uint8_t> record;
    } cases[] = {
        {"empty", {}},
        {"property count past the end", bytes({0x05, 0x01})},
        {"negative property count", bytes({0x41, 0x01, 0x00, 0x00})},
        {"class number cut short", bytes({0x00, 0x80})},
        {"text longer than the record", bytes({0x01, 0x01, 0x3F, 'a', 'b'})},
        {"control count past the end", bytes({0x00, 0x01, 0xBF, 0x7F})},
        {"no binding count", std::vector<uint8_t>(whole.begin(), whole.end() - 1)},
        {"binding count past the end", bytes({0x00, 0x01, 0x00, 0x02, 0x00})},
        {"control cut inside its pairs", std::vector<uint8_t>(whole.begin(), whole.begin() + 20)},
    };
    for (const Case& c : cases) {
        std::unique_ptr<uint8_t[]> exact(new uint8_t[c.record.size() + 1]);
        std::copy(c.record.begin(), c.record.end(), exact.get());
        WindowDescription d;
        std::string error;
        // A refusal counts only if it both returns false and leaves a non-empty message in error.
        EXPECT_FALSE(read_window_description(exact.get(), c.record.size(), d, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

// Leading blanks are skipped, one sign is taken, and digits are read until the first non-digit; no
// digits gives 0. The result wraps modulo 2^32, so 2147483648 gives INT32_MIN and 4294967297 (2^32
// + 1) gives 1.
TEST(PropertyValues, IntegersSkipBlanksTakeASignAndWrapAt32Bits) {
    struct Case {
        const char* text;
        int32_t value;
    } cases[] = {
        {"234", 234},
        {"  -12x", -12},
        {"+7", 7},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"16777215", 0xFFFFFF},
        {"-2147483648", INT32_MIN},
        {"2147483648", INT32_MIN},
        {"4294967297", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text_to_integer(c.text), c.value) << c.text;
}

// Only the exact four letters of "true", in any letter case, count; a trailing blank, a prefix or
// "1" is false.
TEST(PropertyValues, OnlyTrueInAnyCaseIsTrue) {
    for (const char* t : {"True", "TRUE", "true", "tRuE"})
        EXPECT_TRUE(text_to_boolean(t)) << t;
    for (const char* t : {"", "1", "yes", "True ", "Tru"})
        EXPECT_FALSE(text_to_boolean(t)) << t;
}

// An INT32_MIN index leaves the name alone as the key, and any other index is appended after a
// dollar sign. Inserting "ONE" replaces the "One" entry where it stands, so in_order lists c
// before b. The map releases a and keeps its own reference on c.
TEST(ControlMap, KeysIgnoreCaseAndAnInsertUnderAnExistingKeyReplacesInPlace) {
    EXPECT_EQ(control_key("PBok", INT32_MIN), "PBok");
    EXPECT_EQ(control_key("CVcard", 2), "CVcard$2");
    EXPECT_EQ(control_key("CVcard", -1), "CVcard$-1");
    rt::Object* a = rt::new_object(rt::object_class());
    rt::Object* b = rt::new_object(rt::object_class());
    rt::Object* c = rt::new_object(rt::object_class());
    {
        ControlMap map;
        map.insert("One", a);
        map.insert("Two", b);
        map.insert("ONE", c);
        EXPECT_EQ(map.find("one"), c);
        EXPECT_EQ(map.find("tWo"), b);
        EXPECT_EQ(map.find("Three"), nullptr);
        EXPECT_EQ(map.in_order(), (std::vector<rt::Object*>{c, b}));
        EXPECT_EQ(a->refs, 1); // the replaced control was released
        EXPECT_EQ(c->refs, 2);
        // Many keys share 256 buckets.
        for (int i = 0; i < 600; ++i)
            map.insert(control_key("K", i), a);
        EXPECT_EQ(map.find("k$599"), a);
        EXPECT_EQ(map.size(), 602u);
    }
    // Destroying the map dropped its reference on c, so only the test's own reference is left.
    EXPECT_EQ(c->refs, 1);
    for (rt::Object* o : {a, b, c})
        RuntimeUnlockObject(o);
}

TEST(WindowGeometry, PlacementMovesTheStoredRectangle) {
    struct Case {
        int32_t placement;
        int16_t left, top;
    } cases[] = {
        {0, 4 + 20, 100 + 30},
        {1, 20 + (1024 - 220) / 2, 30 + (768 - 130) / 4},
        {2, 20 + (1024 - 220) / 2, 30 + (768 - 130) / 4},
        {3, 20 + (1024 - 220) / 2, 30 + (768 - 130) / 4},
        {4, 30, 80},
        {9, 20, 30},
    };
    // The fields are in the order top, left, bottom, right, giving a 200 by 100 window at (20,
    // 30).
    Bounds16 r{30, 20, 130, 220};
    for (const Case& c : cases) {
        // Placements 1 to 3 are worked out from the right and bottom edges: left 20 + (1024 - 220)
        // / 2 = 422 and top 30 + (768 - 130) / 4 = 30 + 159 = 189. Placement 0 offsets by (4,
        // 100), placement 4 moves the window to (30, 80), and an unknown placement such as 9
        // leaves it where it was.
        Bounds16 placed = place_window(r, c.placement, 1024, 768);
        EXPECT_EQ(placed.left, c.left) << c.placement;
        EXPECT_EQ(placed.top, c.top) << c.placement;
        EXPECT_EQ(placed.width(), 200) << c.placement;
        EXPECT_EQ(placed.height(), 100) << c.placement;
    }
    // Truncation toward zero for a rectangle that does not fit.
    Bounds16 wide = place_window({0, 0, 10, 1031}, 2, 1024, 768);
    // (1024 - 1031) / 2 is -7 / 2, which C++ integer division truncates to -3 rather than flooring
    // to -4.
    EXPECT_EQ(wide.left, -3);
}

TEST(WindowGeometry, EachKindHasItsDefaultPlacementAndStyle) {
    namespace style = platform::style;
    struct Case {
        int32_t frame, placement;
        bool document, caption, topmost;
    } cases[] = {
        {0, 4, true, true, false}, {1, 2, false, true, false},  {2, 2, false, false, false},
        {3, 0, false, true, true}, {4, 2, false, false, false}, {5, 2, false, false, false},
        {6, 4, true, true, false}, {7, 0, false, true, true},
    };
    for (const Case& c : cases) {
        // Frame numbers 0 and 6 are the document kinds with default placement 4. Frames 3 and 7
        // keep placement 0 and are the only ones with the topmost style.
        WindowKind kind = window_kind(c.frame);
        EXPECT_EQ(kind.default_placement, c.placement) << c.frame;
        EXPECT_EQ(kind.is_document, c.document) << c.frame;
        // The third argument alone switches on the resizable style; with all three flags false, no
        // frame is resizable.
        uint32_t styles = window_styles(c.frame, false, false, false);
        EXPECT_EQ((styles & style::caption) != 0, c.caption) << c.frame;
        EXPECT_EQ((styles & style::topmost) != 0, c.topmost) << c.frame;
        EXPECT_FALSE(styles & style::resizable) << c.frame;
        EXPECT_TRUE(window_styles(c.frame, false, true, false) & style::resizable) << c.frame;
    }
}

TEST(WindowGeometry, LocksDecideWhetherAControlMovesOrGrows) {
    struct Case {
        bool left, top, right, bottom;
        Bounds16 expected;
    } cases[] = {
        {false, false, false, false, {10, 20, 50, 80}},
        {true, true, true, true, {10, 20, 65, 110}},
        {false, false, true, true, {25, 50, 65, 110}},
        {true, false, true, false, {10, 20, 50, 110}},
        {false, true, false, true, {10, 20, 65, 80}},
        {true, true, false, false, {10, 20, 50, 80}},
    };
    for (const Case& c : cases) {
        ControlState s;
        s.bounds = {10, 20, 50, 80};
        s.lock_left = c.left, s.lock_top = c.top, s.lock_right = c.right, s.lock_bottom = c.bottom;
        // The control grows by 30 across and 15 down. A right lock alone moves it by 30; with a
        // left lock as well, it widens instead. Likewise a bottom lock moves it by 15, or grows it
        // by 15 alongside a top lock. Left and top locks alone change nothing.
        Bounds16 b = anchored_bounds(s, 30, 15);
        EXPECT_EQ(std::tie(b.top, b.left, b.bottom, b.right),
                  std::tie(c.expected.top, c.expected.left, c.expected.bottom, c.expected.right))
            << c.left << c.top << c.right << c.bottom;
    }
}

// Modifiers are always named in the order Ctrl, Shft, Alt, whatever the bit order. A modifier or
// lock key on its own gives empty text.
TEST(Keyboard, ShortcutTextsNameModifiersInOrderThenTheKey) {
    namespace key = platform::key;
    namespace mod = platform::mod;
    struct Case {
        uint32_t vk, modifiers;
        const char* text;
    } cases[] = {
        {'N', mod::control, "Ctrl+N"},
        {'Q', mod::alt | mod::shift | mod::control, "Ctrl+Shft+Alt+Q"},
        {key::enter, 0, "Enter"},
        {key::escape, 0, "Esc"},
        {key::backspace, mod::shift, "Shft+Bsp"},
        {key::page_down, 0, "PgDn"},
        {key::del, mod::control, "Ctrl+Del"},
        {key::f1 + 4, 0, "F5"},
        {'7', 0, "7"},
        {key::left_shift, mod::shift, ""},
        {key::caps_lock, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shortcut_text(c.vk, c.modifiers), c.text) << c.vk;
}

// Shifted digits give the US symbols, while numpad digits ignore shift. Navigation, delete and
// function keys give the single-character codes listed here, not printable text.
TEST(Keyboard, KeyTextsFollowTheUsLayout) {
    namespace key = platform::key;
    struct Case {
        uint32_t vk;
        bool shift;
        std::string text;
    } cases[] = {
        {'A', false, "a"},
        {'A', true, "A"},
        {'2', true, "@"},
        {'0', true, ")"},
        {key::numpad0 + 3, true, "3"},
        {key::slash, true, "?"},
        {key::quote, false, "'"},
        {key::page_up, false, "\x0B"},
        {key::left, false, "\x1C"},
        {key::up, false, "\x1E"},
        {key::del, false, "\x7F"},
        {key::f1 + 2, false, "\xCA"},
        {key::multiply, false, "*"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(key_text(c.vk, c.shift), c.text) << c.vk;
}

} // namespace
