/*
 * Tests parse_script, which turns headless script text into Commands, each stamped with the total
 * of the waits before it and with its source line, and key_by_name, which maps key names to codes.
 * Errors name the line and quote the offending word, with unprintable bytes escaped and long words
 * cut.
 */
#include "platform/headless/script.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <limits>

using namespace platform;
using namespace std::string_literals;
using namespace platform::headless;

// Times: click at 0, wait 250 puts down at 250, wait 50 puts the rest at 300; the final wait 10
// adds no command but brings end_ms to 310. Line numbers count comment and blank lines. "right"
// parses as button 1, F5 as f1+4, "Cancel" is lower-cased, and the wheel delta is stored in
// button.
TEST(Script, CommandsRunAtTheTimeTheirWaitsAddUpTo) {
    Script s;
    std::string error;
    ASSERT_TRUE(parse_script("# a comment\n"
                             "click 10 20\n"
                             "wait 250\n"
                             "down 1 2 right   # trailing comment\n"
                             "\n"
                             "wait 50\n"
                             "key F5 ctrl shift\n"
                             "type Hello # world\n"
                             "menu File/Quit\n"
                             "answer Cancel\n"
                             "snapshot board\n"
                             "window Settings\n"
                             "wheel 5 5 -120\n"
                             "wait 10\n",
                             s, error))
        << error;
    struct Expected {
        CommandKind kind;
        uint32_t time;
        int line;
    };
    const Expected expected[] = {
        {CommandKind::click, 0, 2},       {CommandKind::down, 250, 4},
        {CommandKind::key, 300, 7},       {CommandKind::type, 300, 8},
        {CommandKind::menu, 300, 9},      {CommandKind::answer, 300, 10},
        {CommandKind::snapshot, 300, 11}, {CommandKind::window, 300, 12},
        {CommandKind::wheel, 300, 13},
    };
    ASSERT_EQ(s.commands.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(s.commands[i].kind, expected[i].kind) << i;
        EXPECT_EQ(s.commands[i].time_ms, expected[i].time) << i;
        EXPECT_EQ(s.commands[i].line, expected[i].line) << i;
    }
    EXPECT_EQ(s.end_ms, 310u);
    EXPECT_EQ(s.commands[0].x, 10);
    EXPECT_EQ(s.commands[0].y, 20);
    EXPECT_EQ(s.commands[1].button, 1);
    EXPECT_EQ(s.commands[2].key, key::f1 + 4);
    EXPECT_EQ(s.commands[2].modifiers, mod::control | mod::shift);
    EXPECT_EQ(s.commands[3].text, "Hello # world"); // text arguments keep '#'
    EXPECT_EQ(s.commands[4].text, "File/Quit");
    EXPECT_EQ(s.commands[5].text, "cancel");
    EXPECT_EQ(s.commands[8].button, -120);
}

TEST(Script, BadLinesAreReportedWithTheirNumber) {
    struct Case {
        std::string text;
        std::string error;
    };
    // Bytes are escaped as \xNN with upper-case hex while valid UTF-8 stays; a 500-character word
    // is cut to 64 plus "...". A single wait of 2^64 is out of range and rejected, unlike waits
    // whose sum passes that limit, which saturate below.
    const Case cases[] = {
        {"jump 1 2", "line 1: unknown command \"jump\""},
        // Bytes that would garble a terminal are shown escaped; UTF-8 stays.
        {"ju\0mp\x01\xFF 1"s, "line 1: unknown command \"ju\\x00mp\\x01\\xFF\""s},
        {"key A\x1B[31m", "line 1: unknown key \"A\\x1B[31m\""},
        {"saut\xC3\xA9 1", "line 1: unknown command \"saut\xC3\xA9\""},
        {std::string(500, 'z'), "line 1: unknown command \"" + std::string(64, 'z') + "...\""},
        {"move 1x 2", "line 1: move needs X Y and an optional button"},
        {"wait 18446744073709551616", "line 1: wait needs a number of milliseconds"},
        {"\nclick 10", "line 2: click needs X Y and an optional button"},
        {"click 1 2 sideways", "line 1: unknown button \"sideways\" (left, right or middle)"},
        {"wait -5", "line 1: wait needs a number of milliseconds"},
        {"wait soon", "line 1: wait needs a number of milliseconds"},
        {"key NoSuchKey", "line 1: unknown key \"NoSuchKey\""},
        {"key A meta", "line 1: unknown modifier \"meta\" (shift, ctrl or alt)"},
        {"answer maybe", "line 1: answer is ok or cancel"},
        {"snapshot ../escape", "line 1: a snapshot name cannot hold \"/\""},
        {"menu", "line 1: menu needs an argument"},
        {"move 1 2 left", "line 1: unknown button \"left\" (left, right or middle)"},
    };
    // Each case must fail and give exactly the expected error text.
    for (const Case& c : cases) {
        Script s;
        std::string error;
        EXPECT_FALSE(parse_script(c.text, s, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

// Numbers past their range saturate instead of wrapping: coordinates at the
// ends of int32_t, times in 64 bits.
TEST(Script, NumbersAtAndBeyondTheirLimits) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    struct Case {
        const char* text;
        CommandKind kind;
        int32_t x, y, button;
        uint64_t time;
    };
    // A leading UTF-8 byte-order mark is skipped. Coordinates clamp to the ends of int32_t, and so
    // does the wheel delta. Two waits of 2147483647 plus 2 total exactly 2^32, showing times do
    // not wrap at 32 bits; the largest uint64_t plus 1 stays at the largest.
    const Case cases[] = {
        {"\xEF\xBB\xBF"
         "click 1 2",
         CommandKind::click, 1, 2, 0, 0}, // a byte-order mark
        {"move 99999999999 -99999999999", CommandKind::move, kMax, kMin, 0, 0},
        {"click 2147483648 -2147483649 right", CommandKind::click, kMax, kMin, 1, 0},
        {"move 2147483647 -2147483648", CommandKind::move, kMax, kMin, 0, 0},
        {"wheel 0 0 -99999999999999999999999", CommandKind::wheel, 0, 0, kMin, 0},
        {"wait 2147483647\nwait 2147483647\nwait 2\nclick 0 0", CommandKind::click, 0, 0, 0,
         uint64_t(1) << 32},
        {"wait 4294967296000\nmove 0 0", CommandKind::move, 0, 0, 0, 4294967296000},
        {"wait 18446744073709551615\nwait 1\nmove 0 0", CommandKind::move, 0, 0, 0,
         std::numeric_limits<uint64_t>::max()},
    };
    for (const Case& c : cases) {
        Script s;
        std::string error;
        ASSERT_TRUE(parse_script(c.text, s, error)) << c.text << ": " << error;
        ASSERT_EQ(s.commands.size(), 1u) << c.text;
        const Command& got = s.commands[0];
        EXPECT_EQ(got.kind, c.kind) << c.text;
        EXPECT_EQ(got.x, c.x) << c.text;
        EXPECT_EQ(got.y, c.y) << c.text;
        EXPECT_EQ(got.button, c.button) << c.text;
        EXPECT_EQ(got.time_ms, c.time) << c.text;
    }
}

// Letters match either case and map to upper-case codes; "Enter" and "return" are one key; F1 to
// F24 exist but F0 and F25 do not; unknown names and the empty string give 0.
TEST(Script, KeyNames) {
    struct Case {
        const char* name;
        uint32_t key;
    };
    const Case cases[] = {{"a", 'A'},
                          {"Z", 'Z'},
                          {"7", '7'},
                          {"Enter", key::enter},
                          {"return", key::enter},
                          {"Esc", key::escape},
                          {"F1", key::f1},
                          {"f24", key::f1 + 23},
                          {"PageDown", key::page_down},
                          {"F25", 0},
                          {"F0", 0},
                          {"", 0},
                          {"#", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(key_by_name(c.name), c.key) << c.name;
}
