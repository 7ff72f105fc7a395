// The menu bar's description: what is written reads back; damaged streams
// are refused with a reason and nothing past their end is read; a damaged
// menu bar item builds no bar and says why in a message box.
#include "platform/platform.h"
#include "runtime/image/image.h"
#include "runtime/ui/menu_description.h"
#include "runtime/ui/menus.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using rt::ui::MenuBarDescription;
using rt::ui::MenuItemDescription;

// Sets only the text, name and command key; every other field keeps MenuItemDescription's default.
// The round trip expects such an item's index to read back as kNoMenuIndex.
MenuItemDescription entry(const char* text, const char* name, const char* key = "") {
    MenuItemDescription d;
    d.text = text;
    d.name = name;
    d.command_key = key;
    return d;
}

// A hidden application menu, File with a submenu of two indexed items, and
// a placeholder closing the File menu.
MenuBarDescription sample() {
    MenuBarDescription bar;
    MenuItemDescription apple = entry("Apple", "");
    // The application menu has an empty name and the hidden kind, so the round trip checks that an
    // unnamed, hidden top menu keeps its kind.
    apple.kind = rt::ui::kMenuItemHidden;
    apple.has_submenu = true;
    apple.children.push_back(entry("About", "AppleAbout", "A"));
    MenuItemDescription file = entry("File", "FileMenu");
    file.has_submenu = true;
    MenuItemDescription quit = entry("Quit", "FileQuit", "Q");
    // Quit carries every optional field with a non-default value, so that balloon help, class
    // number and flags are each checked to survive writing and reading.
    quit.balloon_help = "Boss coming?";
    quit.disabled_balloon_help = "Not now.";
    quit.class_number = 3;
    quit.flags = 0x21;
    MenuItemDescription recent = entry("Recent", "Recent");
    recent.has_submenu = true;
    // Both children share the name RecentFile and differ only by index 0 and 1 and by text; the
    // round trip checks the second one's index and text.
    for (int32_t i = 0; i < 2; ++i) {
        MenuItemDescription r = entry(i ? "Second" : "First", "RecentFile");
        r.index = i;
        recent.children.push_back(r);
    }
    MenuItemDescription end = entry("", "");
    end.kind = rt::ui::kMenuItemPlaceholder;
    // The order fixes the positions the tests read: children[2] is Recent, [3] Quit, [4] the
    // placeholder.
    file.children = {entry("New Game", "GameNewGame", "N"), entry("-", ""), recent, quit, end};
    bar.menus = {apple, file};
    return bar;
}

// Reads from an exact-size copy, so that a read past the end would land
// outside the buffer (and be caught by the sanitizer builds).
bool read(const std::vector<uint8_t>& bytes, MenuBarDescription& out, std::string& error) {
    // One spare byte keeps the allocation non-empty for an empty stream, while the reader is still
    // told only bytes.size().
    std::unique_ptr<uint8_t[]> exact(new uint8_t[bytes.size() + 1]);
    // The copy is skipped for an empty vector, whose data() may be null.
    if (!bytes.empty())
        std::memcpy(exact.get(), bytes.data(), bytes.size());
    return rt::ui::read_menu_description(exact.get(), bytes.size(), out, error);
}

TEST(MenuDescription, WhatIsWrittenReadsBack) {
    MenuBarDescription in = sample(), back;
    std::string error;
    ASSERT_TRUE(read(rt::ui::write_menu_description(in), back, error)) << error;
    ASSERT_EQ(back.menus.size(), 2u);
    EXPECT_EQ(back.menus[0].kind, rt::ui::kMenuItemHidden);
    EXPECT_EQ(back.menus[0].children[0].name, "AppleAbout");
    const MenuItemDescription& file = back.menus[1];
    ASSERT_EQ(file.children.size(), 5u);
    EXPECT_EQ(file.children[0].command_key, "N");
    EXPECT_EQ(file.children[0].index, rt::ui::kNoMenuIndex);
    ASSERT_EQ(file.children[2].children.size(), 2u);
    EXPECT_EQ(file.children[2].children[1].index, 1);
    EXPECT_EQ(file.children[2].children[1].text, "Second");
    const MenuItemDescription& quit = file.children[3];
    EXPECT_EQ(quit.balloon_help, "Boss coming?");
    EXPECT_EQ(quit.disabled_balloon_help, "Not now.");
    EXPECT_EQ(quit.class_number, 3);
    EXPECT_EQ(quit.flags, 0x21);
    EXPECT_FALSE(quit.has_submenu);
    EXPECT_EQ(file.children[4].kind, rt::ui::kMenuItemPlaceholder);
}

// Two further stored values mean "no index".
TEST(MenuDescription, StoredNoIndexValues) {
    // Each value is stored through a cast to int32_t; each of the three must read back as
    // kNoMenuIndex.
    for (uint32_t stored : {0x80000000u, 0x80000010u, 0x80100000u}) {
        MenuBarDescription bar;
        MenuItemDescription file = entry("File", "");
        MenuItemDescription item = entry("Item", "Item");
        item.index = int32_t(stored);
        file.children.push_back(item);
        bar.menus.push_back(file);
        MenuBarDescription back;
        std::string error;
        ASSERT_TRUE(read(rt::ui::write_menu_description(bar), back, error)) << error;
        EXPECT_EQ(back.menus[0].children[0].index, rt::ui::kNoMenuIndex) << std::hex << stored;
    }
}

// Every shorter stream than a whole description fails; none reads on.
TEST(MenuDescription, EveryTruncationIsRefused) {
    std::vector<uint8_t> whole = rt::ui::write_menu_description(sample());
    // Every prefix length from 0 (the empty stream) up to one byte short is tried; each must fail
    // and leave a non-empty reason.
    for (size_t n = 0; n < whole.size(); ++n) {
        MenuBarDescription out;
        std::string error;
        EXPECT_FALSE(read(std::vector<uint8_t>(whole.begin(), whole.begin() + long(n)), out, error))
            << n;
        EXPECT_FALSE(error.empty()) << n;
    }
}

// Encodes each number with PackedWriter::integer, the same form the reader expects for counts and
// lengths.
std::vector<uint8_t> packed(std::initializer_list<int32_t> numbers) {
    rt::PackedWriter out;
    for (int32_t n : numbers)
        out.integer(n);
    return out.bytes();
}

// One item record of empty texts, a given submenu byte and class.
void append_item(std::vector<uint8_t>& bytes, bool submenu) {
    // Ten bytes with only the ninth set, to 1 when the item opens a submenu.
    std::vector<uint8_t> record = {0, 0, 0, 0, 0, 0, 0, 0, uint8_t(submenu ? 1 : 0), 0};
    bytes.insert(bytes.end(), record.begin(), record.end());
}

TEST(MenuDescription, DamagedStreamsSayWhy) {
    // Menu count 1, one item that opens a submenu, then a child count of -3, which the reader must
    // reject as menu 0's item count.
    std::vector<uint8_t> negative_children = packed({1});
    append_item(negative_children, true);
    auto more = packed({-3});
    negative_children.insert(negative_children.end(), more.begin(), more.end());

    // After the counts, 200 is claimed where only 20 bytes of 'x' follow, so the read of menu 0
    // runs past the end.
    std::vector<uint8_t> long_text = packed({1, 0, 200});
    long_text.insert(long_text.end(), 20, 'x');

    // Builds a chain two levels past kMaxMenuDepth, each item opening a submenu with one child.
    // The last child count has no child after it, so the depth check must trip before the end of
    // the bytes does for the expected reason.
    std::vector<uint8_t> deep = packed({1});
    for (int level = 0; level < rt::ui::kMaxMenuDepth + 2; ++level) {
        append_item(deep, true);
        deep.push_back(1); // one child, which opens the next level
    }

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    const Case kCases[] = {
        {"empty", {}, "ends inside the menu count"},
        {"negative menu count", packed({-1}), "the menu count -1 runs past the end"},
        {"more menus than bytes", packed({1000, 0, 0}), "the menu count 1000 runs past the end"},
        {"negative item count", negative_children, "menu 0 item count -3 runs past the end"},
        {"a text longer than the rest", long_text, "menu 0 runs past the end"},
        {"submenus nested too deep", deep, "nest deeper than 8"},
    };
    // Reasons are matched as substrings, so the reader may add context around them.
    for (const Case& c : kCases) {
        MenuBarDescription out;
        std::string error;
        EXPECT_FALSE(read(c.bytes, out, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

// Word 0 is the kind, 2, word 1 the stated length in bytes, then the stream rounded up to whole
// words, with zero padding. For a 10-byte stream: 2 + (10 + 3) / 4 = 5 words.
std::vector<uint32_t> item_words(const std::vector<uint8_t>& stream, uint32_t length) {
    std::vector<uint32_t> words(2 + (stream.size() + 3) / 4);
    words[0] = 2;
    words[1] = length;
    std::memcpy(words.data() + 2, stream.data(), stream.size());
    return words;
}

// The item factory: a damaged item leaves no bar and a message that names
// the fault; a sound one builds the bar.
TEST(MenuBarItem, DamagedItemsBuildNoBar) {
    std::vector<uint8_t> good = rt::ui::write_menu_description(sample());
    std::vector<uint8_t> cut(good.begin(), good.begin() + long(good.size() / 2));
    struct Case {
        const char* what;
        std::vector<uint32_t> words;
        uint32_t available;
        const char* reason;
    };
    // available is the byte count the factory is allowed to read. With only 4 bytes the length
    // word itself lies outside. 4000 claims more than the 8 + size offered. The cut stream fits
    // its stated length but ends inside the description.
    std::vector<Case> cases = {
        {"only the kind word", {2}, 4, "its length runs past the end of the image"},
        {"a length past the image", item_words(good, 4000), 8 + uint32_t(good.size()),
         "its length runs past the end of the image"},
        {"a cut description", item_words(cut, uint32_t(cut.size())), 8 + uint32_t(cut.size()),
         "runs past the end of the description"},
    };
    // Drains message boxes left by earlier tests, so each case sees only its own message.
    platform::headless::take_message_box_log();
    for (const Case& c : cases) {
        rt::ui::create_menu_bar_item(c.words.data(), c.available);
        // A menu of 0 means no bar exists after the failed build.
        EXPECT_EQ(rt::ui::menu_bar_menu(), 0u) << c.what;
        std::vector<std::string> shown = platform::headless::take_message_box_log();
        ASSERT_EQ(shown.size(), 1u) << c.what;
        EXPECT_NE(shown[0].find("The menu bar could not be built: "), std::string::npos)
            << shown[0];
        EXPECT_NE(shown[0].find(c.reason), std::string::npos) << c.what << ": " << shown[0];
    }
    // A whole description whose stated length matches the bytes offered must build a bar and show
    // no message.
    std::vector<uint32_t> words = item_words(good, uint32_t(good.size()));
    rt::ui::create_menu_bar_item(words.data(), 8 + uint32_t(good.size()));
    EXPECT_NE(rt::ui::menu_bar_menu(), 0u);
    EXPECT_TRUE(platform::headless::take_message_box_log().empty());
    rt::ui::discard_menu_bar(); // the other window tests run without a bar
}

TEST(MenuShortcut, TextsOfCommandKeys) {
    struct Case {
        const char* key;
        const char* shortcut;
    };
    const Case kCases[] = {
        {"", ""},
        {"N", "Ctrl+N"},
        {"q", "Ctrl+q"},
        {"Shift N", "Ctrl+Shft+N"},
        {"Alt+Shift+F5", "Ctrl+Shft+Alt+F5"},
        {"Option Z", "Ctrl+Alt+Z"},
        {"+", "Ctrl++"},
        {"  ", ""},
    };
    // The output always orders Ctrl, Shft, Alt whatever the input order, as "Alt+Shift+F5" shows;
    // Option becomes Alt, and a blank key gives no shortcut.
    for (const Case& c : kCases)
        EXPECT_EQ(rt::ui::shortcut_of_command_key(c.key), c.shortcut) << c.key;
}

} // namespace

namespace {

// Identifiers 1000 .. 2023 go to the first 1,024 items; the items after
// them get 0 and cannot be chosen.
TEST(MenuBarItem, CommandIdentifiersRunOut) {
    MenuBarDescription bar;
    MenuItemDescription menu = entry("Many", "");
    // 1030 items in one menu, six more than the 1,024 identifiers available.
    for (int i = 0; i < 1030; ++i)
        menu.children.push_back(entry("Item", ("Item" + std::to_string(i)).c_str()));
    bar.menus.push_back(menu);
    rt::ui::build_menu_bar(bar);
    const std::vector<rt::Object*>& items = rt::ui::menu_items();
    ASSERT_EQ(items.size(), 1030u);
    // Identifiers are 1000 + position: item 0 gets 1000, item 1023 gets 2023, and items 1024 to
    // 1029 get 0.
    EXPECT_EQ(rt::ui::menu_item_state(items[0])->command, 1000u);
    EXPECT_EQ(rt::ui::menu_item_state(items[1023])->command, 2023u);
    for (size_t i = 1024; i < items.size(); ++i)
        EXPECT_EQ(rt::ui::menu_item_state(items[i])->command, 0u) << i;
    // A lookup of 0 finds nothing, so the items without an identifier can never be chosen by
    // command.
    EXPECT_EQ(rt::ui::menu_item_by_command(0), nullptr);
    EXPECT_EQ(rt::ui::menu_item_by_command(2023), items[1023]);
    // Discarding the bar also empties the item list, which later tests rely on.
    rt::ui::discard_menu_bar();
    EXPECT_TRUE(rt::ui::menu_items().empty());
}

} // namespace
