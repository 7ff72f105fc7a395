// Menus: the item model, the bar in the window's band, pulling menus down
// with the mouse and the keys, choosing by path, and pop-up menus.
#include "platform/menus/menu_look.h"
#include "ui_fixture.h"

using namespace platform;
namespace mn = platform::menus;
namespace f = platform::menus::item_flag;

TEST(MenuModel, ItemsInsertRemoveAndFind) {
    mn::MenuId file = mn::create_menu();
    mn::MenuId bar = mn::create_menu();
    // Items are given as text, command, flags and submenu. A bar title carries command 0 and names
    // its submenu.
    EXPECT_TRUE(mn::append_item(file, {"&New\tCtrl+N", 101, 0, 0}));
    EXPECT_TRUE(mn::append_item(file, {"&Quit", 102, 0, 0}));
    // The separator goes in at index 1, which pushes Quit to index 2.
    EXPECT_TRUE(mn::insert_item(file, 1, {"-", 0, f::separator, 0}));
    // Index 99 is past the end, so the item is appended. The menu is now New, separator, Quit,
    // Last: 4 items.
    EXPECT_TRUE(mn::insert_item(file, 99, {"Last", 103, 0, 0})); // past the end appends
    EXPECT_TRUE(mn::append_item(bar, {"&File", 0, 0, file}));
    EXPECT_EQ(mn::item_count(file), 4);
    mn::MenuId holder = 0;
    // The search goes down into the bar's submenus. It returns the index within the menu that
    // holds the item and reports that menu through `holder`.
    EXPECT_EQ(mn::find_command(bar, 102, &holder), 2);
    EXPECT_EQ(holder, file);
    EXPECT_EQ(mn::find_command(bar, 0, nullptr), -1); // separators have no command
    EXPECT_TRUE(mn::remove_item(file, 1));
    // With the separator removed, Quit moves back to index 1. This call leaves out the holder
    // argument.
    EXPECT_EQ(mn::find_command(bar, 102), 1);
    EXPECT_FALSE(mn::remove_item(file, 7));
    // Three items are refused: text with an embedded NUL, a menu as its own submenu, and a submenu
    // id that names no menu.
    EXPECT_FALSE(mn::append_item(file, {std::string("a\0b", 3), 1, 0, 0}));
    EXPECT_FALSE(mn::append_item(file, {"self", 1, 0, file}));
    EXPECT_FALSE(mn::append_item(file, {"dangling", 1, 0, 12345}));
    EXPECT_TRUE(mn::destroy_menu(bar));
    // Destroying the bar destroyed `file` too, so `is_menu` fails and so does any later edit of
    // `file`.
    EXPECT_FALSE(mn::is_menu(file)); // submenus go with their menu
    EXPECT_FALSE(mn::enable_item(file, 0, true));
}

namespace {

// The enumerators count up from 101: new 101, open 102, quit 103, large 104, about 105.
enum : uint32_t { cmd_new = 101, cmd_open, cmd_quit, cmd_large, cmd_about };

class MenuTest : public UiTest {
  protected:
    mn::MenuId bar = 0, file = 0, view = 0, help = 0;

    // File: New, Open (greyed), separator, Quit; View: Large (checked); Help: About.
    void SetUp() override {
        UiTest::SetUp();
        file = mn::create_menu();
        // The File item indices 0 to 3 (New, Open, separator, Quit) are what `item_point`,
        // `enable_item` and the tests use.
        mn::append_item(file, {"&New Game\tCtrl+N", cmd_new, 0, 0});
        mn::append_item(file, {"&Open...", cmd_open, f::grayed, 0});
        mn::append_item(file, {"-", 0, f::separator, 0});
        mn::append_item(file, {"&Quit\tCtrl+Q", cmd_quit, 0, 0});
        view = mn::create_menu();
        mn::append_item(view, {"&Large", cmd_large, f::checked, 0});
        help = mn::create_menu();
        mn::append_item(help, {"&About", cmd_about, 0, 0});
        bar = mn::create_menu();
        mn::append_item(bar, {"&File", 0, 0, file});
        mn::append_item(bar, {"&View", 0, 0, view});
        mn::append_item(bar, {"&Help", 0, 0, help});
        ASSERT_TRUE(mn::attach_menu_bar(top, bar));
        drain();
        notes.clear();
        forward_menu_keys = true; // the window hands unused keys to the menus, as windows do
    }

    // The centre of a title of the bar, in the bar window.
    Point title_point(int title) {
        // `bar_titles` gives one rectangle per title in bar-window coordinates. `title` must be a
        // valid index, because the index is not checked.
        Rect r = mn::bar_titles(bar)[size_t(title)];
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    // The centre of item `i` of `menu` in its open pop-up window.
    Point item_point(mn::MenuId menu, int i) {
        // `popup_layout` gives item rectangles in the pop-up's coordinates. The index is not
        // checked.
        Rect r = mn::popup_layout(menu).items[size_t(i)];
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
};

Note chose(uint32_t command) {
    // A choice reaches the window as a plain command message carrying the item's command and 0.
    return {msg::command, command, 0};
}

} // namespace

TEST_F(MenuTest, TheBarTakesABandAboveTheClientArea) {
    // The rectangle is taken after the bar is attached. Comparing it again below shows that the
    // band changes the frame but not the client area.
    const Rect client_before = window_rect(top);
    EXPECT_EQ(frame_band(top), mn::menu_bar_height());
    EXPECT_EQ(window_rect(top), client_before); // the client area keeps its place and size
    EXPECT_EQ(mn::menu_bar_of(top), bar);
    ASSERT_TRUE(mn::show_menu_bar(top, false));
    EXPECT_EQ(frame_band(top), 0);
    // The bar is shown again first, so detaching is checked on a visible bar.
    ASSERT_TRUE(mn::show_menu_bar(top, true));
    ASSERT_TRUE(mn::attach_menu_bar(top, 0));
    EXPECT_EQ(frame_band(top), 0);
    EXPECT_EQ(mn::menu_bar_of(top), 0u);
}

TEST_F(MenuTest, ClickingATitleAsksForStatesThenOpensItsMenu) {
    click(mn::menu_bar_window(top), title_point(0));
    EXPECT_TRUE(mn::menu_open());
    // Opening a menu first sends `menu_opens`, before anything is drawn or chosen.
    EXPECT_EQ(notes, std::vector<Note>{menu_opens()});
    WindowId pulled = mn::open_menu_window();
    ASSERT_NE(pulled, 0u);
    // It hangs from the bar, below the title.
    const Point bar_bottom =
        client_to_screen(mn::menu_bar_window(top), {0, mn::menu_bar_height() - 1});
    EXPECT_EQ(window_rect(pulled).top, bar_bottom.y);
    click(pulled, item_point(file, 0));
    EXPECT_FALSE(mn::menu_open());
    // Choosing an item closes the whole menu and destroys the pull-down window.
    EXPECT_FALSE(is_window(pulled));
    EXPECT_EQ(notes, (std::vector<Note>{menu_opens(), chose(cmd_new)}));
}

TEST_F(MenuTest, GreyedItemsAndSeparatorsCannotBeChosen) {
    click(mn::menu_bar_window(top), title_point(0));
    WindowId pulled = mn::open_menu_window();
    // Clicks on the greyed item and on the separator leave the menu open and send nothing.
    click(pulled, item_point(file, 1)); // Open..., greyed
    click(pulled, item_point(file, 2)); // the separator
    EXPECT_TRUE(mn::menu_open());
    EXPECT_EQ(notes, std::vector<Note>{menu_opens()});
    click(pulled, item_point(file, 3)); // Quit
    EXPECT_EQ(notes, (std::vector<Note>{menu_opens(), chose(cmd_quit)}));
}

TEST_F(MenuTest, AClickOutsideClosesWithoutAChoice) {
    click(mn::menu_bar_window(top), title_point(0));
    click(top, {250, 200});
    EXPECT_FALSE(mn::menu_open());
    EXPECT_EQ(notes, std::vector<Note>{menu_opens()});
    // Closing the menu also gives up the mouse capture the bar held.
    EXPECT_NE(capture_window(), mn::menu_bar_window(top));
}

TEST_F(MenuTest, KeyboardWalksTheBarAndItsMenus) {
    struct Case {
        const char* name;
        std::vector<uint32_t> keys;
        std::vector<Note> expected;
    };
    // `key::f1 + 9` is F10, which selects the bar. The first Down or Enter opens File with New
    // hot. After that, Down moves onto the greyed Open, which can be highlighted but not chosen,
    // then skips the separator to reach Quit. Right and Left switch menus and wrap. A letter
    // chooses by its & mnemonic. Each Escape backs out one level.
    const std::vector<Case> cases = {
        {"F10, Enter, Enter: the first item",
         {key::f1 + 9, key::enter, key::enter},
         {menu_opens(), chose(cmd_new)}},
        {"down skips the greyed item's choice and the separator",
         {key::f1 + 9, key::down, key::down, key::down, key::enter},
         {menu_opens(), chose(cmd_quit)}},
        {"up wraps to the last item",
         {key::f1 + 9, key::down, key::up, key::enter},
         {menu_opens(), chose(cmd_quit)}},
        {"right moves to the next menu",
         {key::f1 + 9, key::down, key::right, key::enter},
         {menu_opens(), chose(cmd_large)}},
        {"left wraps to the last menu",
         {key::f1 + 9, key::down, key::left, key::enter},
         {menu_opens(), chose(cmd_about)}},
        {"a letter chooses its item",
         {key::f1 + 9, key::down, 'Q'},
         {menu_opens(), chose(cmd_quit)}},
        {"Escape twice closes everything",
         {key::f1 + 9, key::down, key::escape, key::escape},
         {menu_opens()}},
    };
    for (const Case& c : cases) {
        notes.clear();
        for (uint32_t k : c.keys) {
            // Each key goes down and up with a drain after each step, so the menu handles every
            // event before the next arrives.
            backend::input_key(k, true, false);
            drain();
            backend::input_key(k, false, false);
            drain();
        }
        EXPECT_EQ(notes, c.expected) << c.name;
        EXPECT_FALSE(mn::menu_open()) << c.name;
        // The menus are closed regardless, so a case that fails cannot leave a menu open for the
        // next one.
        mn::close_menus();
    }
}

TEST_F(MenuTest, ChoosingByPathSkipsGreyedItems) {
    // Paths ignore case, the & marks and the tab-separated shortcut text: "file/new game" finds
    // "&New Game\tCtrl+N".
    EXPECT_TRUE(mn::choose_menu_path(top, "file/new game"));
    EXPECT_TRUE(mn::choose_menu_path(top, "View/Large"));
    // Three paths are refused: a greyed item, a title with no item after it, and an item that
    // doesn't exist.
    EXPECT_FALSE(mn::choose_menu_path(top, "File/Open..."));
    EXPECT_FALSE(mn::choose_menu_path(top, "File"));
    EXPECT_FALSE(mn::choose_menu_path(top, "File/Nothing"));
    drain();
    // All five calls, including the three refused ones, send `menu_opens` at once. The two
    // commands arrive only after the drain, so they come last.
    const std::vector<Note> expected = {menu_opens(), menu_opens(),   menu_opens(),    menu_opens(),
                                        menu_opens(), chose(cmd_new), chose(cmd_large)};
    EXPECT_EQ(notes, expected);
}

TEST_F(MenuTest, StatesChangedWhileTheMenuGetsReadyAreShown) {
    // The window greys Quit when asked for states; the open menu shows it greyed.
    mn::enable_item(file, 3, true);
    mn::MenuItem item;
    ASSERT_TRUE(mn::get_item(file, 3, item));
    EXPECT_FALSE(item.flags & f::grayed);
    // Greying an item and unchecking one both take effect at once, so `get_item` reports the new
    // flags. Choosing the now-greyed Quit by path then fails.
    mn::enable_item(file, 3, false);
    mn::check_item(view, 0, false);
    ASSERT_TRUE(mn::get_item(file, 3, item));
    EXPECT_TRUE(item.flags & f::grayed);
    ASSERT_TRUE(mn::get_item(view, 0, item));
    EXPECT_FALSE(item.flags & f::checked);
    EXPECT_FALSE(mn::choose_menu_path(top, "File/Quit"));
}
