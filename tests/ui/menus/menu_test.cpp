// The menu bar built from a fixture image: items and their classes, the
// EnableMenuItems cycle, check marks, shortcuts, the routing of a chosen
// item, the menu entries and the bar's window. Headless platform.
#include "menu_fixture.h"

#include "platform/backend.h"
#include "runtime/objects/objects.h"
#include "runtime/ui/menus.h"
#include "runtime/ui/ui.h"
#include "runtime/ui/window_state.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace menu_fixture;
namespace menus = platform::menus;
using Texts = std::vector<std::string>;

enum Title { kFile, kEdit, kSettings, kHelp };

class MenuBar : public ::testing::Test {
  protected:
    void SetUp() override {
        fixture();
        reset();
        m_window = create(kMenus);
        ASSERT_NE(m_window, nullptr);
        pass(3);
        reset();
    }
    void TearDown() override {
        RuntimeUnlockObject(m_window);
        close_all();
        for (rt::Object* o : rt::ui::menu_items()) { // back to the described state
            menuItemCheckedSetter(o, 0, false);
            menuItemVisibleSetter(o, 0, true);
        }
        rt::ui::sync_native_menus();
        reset();
    }

    // Opens the bar as a click on a title would, and closes it again.
    void open_and_close_bar() {
        ASSERT_TRUE(menus::open_bar_menu(native_of(m_window), kFile));
        menus::close_menus();
    }

    rt::Object* m_window = nullptr;
};

TEST_F(MenuBar, BuildsTheShownMenusWithShortcutTexts) {
    EXPECT_EQ(texts(rt::ui::menu_bar_menu()), (Texts{"File", "Edit", "Settings", "Help"}));
    EXPECT_EQ(texts(pulldown(kFile)), (Texts{"New Game\tCtrl+N", "-", "Statistics\tCtrl+T",
                                             "Open Recent", "-", "Quit\tCtrl+Q"}));
    EXPECT_EQ(texts(pulldown(kSettings)),
              (Texts{"Sound\tCtrl+Shft+D", "Easy Game", "Standard Game"}));
    // The placeholder closing the Help menu makes no item.
    EXPECT_EQ(texts(pulldown(kHelp)), (Texts{"Game Instructions", "About Fixture...\tCtrl+A"}));
    menus::MenuItem recent;
    ASSERT_TRUE(menus::get_item(pulldown(kFile), 3, recent));
    EXPECT_EQ(texts(recent.submenu), (Texts{"First", "Second"}));
}

// Every shown item (separators too) gets the lowest free identifier from
// 1000 in menu order; the hidden application menu's About takes none.
TEST_F(MenuBar, ItemsGetCommandIdentifiersFrom1000) {
    std::vector<uint32_t> commands;
    for (rt::Object* o : rt::ui::menu_items())
        commands.push_back(rt::ui::menu_item_state(o)->command);
    ASSERT_EQ(commands.size(), 19u);
    for (size_t i = 0; i < commands.size(); ++i)
        EXPECT_EQ(commands[i], 1000 + i);
    EXPECT_EQ(rt::ui::menu_item_by_command(999), nullptr);
    EXPECT_EQ(rt::ui::menu_item_by_command(1019), nullptr);
}

TEST_F(MenuBar, ItemClassesAndDescribedProperties) {
    struct Case {
        const char* name;
        const char* cls;
    };
    const Case kCases[] = {
        {"GameNewGame", "LoggedItem"},
        {"FileQuit", "QuitLogged"},
        {"EditUndo", "MenuItem"},
        {"EditCut", "MenuItem"}, // a window class: a plain item
        // A subclass declared smaller than an item: the class builder gives it
        // its superclass's size, so it is an item of its own class.
        {"EditCopy", "SmallItem"},
    };
    for (const Case& c : kCases) {
        rt::Object* o = item(c.name);
        ASSERT_NE(o, nullptr) << c.name;
        EXPECT_EQ(rt::first_class_name(o->cls), c.cls) << c.name;
    }
    EXPECT_TRUE(rt::object_isa(item("FileQuit"), rt::ui::quit_menu_item_class()));
    rt::ui::MenuItemState* quit = rt::ui::menu_item_state(item("FileQuit"));
    EXPECT_EQ(quit->balloon_help, "Boss coming?");
    EXPECT_EQ(quit->command_key, "Q");
    EXPECT_EQ(menuItemIndexGetter(item("FileQuit"), 0), INT32_MIN);
    EXPECT_TRUE(menuItemVisibleGetter(item("FileQuit"), 0));
    EXPECT_FALSE(menuItemCheckedGetter(item("FileQuit"), 0));
}

// Names compare without regard to case; indexed items are not found by
// name; of the two About items only the shown one exists.
TEST_F(MenuBar, MenuReferenceFindsItemsByName) {
    EXPECT_EQ(item("gamenewgame"), item("GameNewGame"));
    EXPECT_NE(item("GameNewGame"), nullptr);
    EXPECT_EQ(item("RecentFile"), nullptr);
    EXPECT_EQ(item("NoSuchItem"), nullptr);
    rt::String* about = menuItemTextGetter(item("appleabout"), 0);
    EXPECT_EQ(rt::to_std_string(about), "About Fixture...");
    RuntimeUnlockString(about);
    int abouts = 0;
    for (rt::Object* o : rt::ui::menu_items())
        abouts += rt::ui::menu_item_state(o)->name == "AppleAbout";
    EXPECT_EQ(abouts, 1);
}

// What the handlers enable is enabled after the cycle; everything else is
// grey except Quit, which enables itself.
TEST_F(MenuBar, CycleEnablesOnlyWhatHandlersEnable) {
    struct Case {
        const char* what;
        std::vector<const char*> app, window;
        bool use_entry;
        Texts file, edit;
    };
    const Case kCases[] = {
        {"nothing enabled", {}, {}, false, {"Quit"}, {}},
        {"the application enables New Game", {"GameNewGame"}, {}, false, {"New Game", "Quit"}, {}},
        {"the window enables Undo, with RuntimeEnableMenu",
         {},
         {"EditUndo"},
         true,
         {"Quit"},
         {"Undo"}},
        {"both",
         {"GameStatistics", "EditPaste"},
         {"EditUndo"},
         false,
         {"Statistics", "Quit"},
         {"Undo", "Paste"}},
    };
    for (const Case& c : kCases) {
        reset();
        MenuFixture& f = fixture();
        for (size_t i = 0; i < c.app.size(); ++i)
            f.app_enables[i] = item(c.app[i]);
        for (size_t i = 0; i < c.window.size(); ++i)
            f.window_enables[i] = item(c.window[i]);
        f.use_entry = c.use_entry;
        open_and_close_bar();
        EXPECT_EQ(enabled_texts(pulldown(kFile)), c.file) << c.what;
        EXPECT_EQ(enabled_texts(pulldown(kEdit)), c.edit) << c.what;
        EXPECT_EQ(enabled_texts(pulldown(kSettings)), Texts{}) << c.what;
        EXPECT_TRUE(menuItemEnabledGetter(item("FileQuit"), 0)) << c.what;
    }
}

// Item EnableMenu first, then the front window's EnableMenuItems, then the
// application's; on activation as on opening the bar.
TEST_F(MenuBar, CycleOrder) {
    open_and_close_bar();
    EXPECT_EQ(log_texts(),
              (Texts{"EnableMenu GameNewGame", "window EnableMenuItems", "app EnableMenuItems"}));
    reset();
    rt::Object* second = create(kSecond);
    pass(3);
    Texts seen = log_texts();
    ASSERT_FALSE(seen.empty()) << "activating a window runs the cycle";
    EXPECT_EQ(seen.front(), "EnableMenu GameNewGame");
    EXPECT_EQ(seen.back(), "app EnableMenuItems");
    // The second window is in front and has no EnableMenuItems of its own.
    reset();
    open_and_close_bar();
    EXPECT_EQ(log_texts(), (Texts{"EnableMenu GameNewGame", "app EnableMenuItems"}));
    RuntimeUnlockObject(second);
}

TEST_F(MenuBar, RuntimeEnableMenuActsAtOnceUntilTheNextCycle) {
    open_and_close_bar();
    EXPECT_EQ(enabled_texts(pulldown(kEdit)), Texts{});
    RuntimeEnableMenu(item("EditUndo"));
    EXPECT_EQ(enabled_texts(pulldown(kEdit)), Texts{"Undo"});
    // The Enabled setter alone waits for the cycle's last step.
    menuItemEnabledSetter(item("EditPaste"), 0, true);
    EXPECT_EQ(enabled_texts(pulldown(kEdit)), Texts{"Undo"});
    open_and_close_bar();
    EXPECT_EQ(enabled_texts(pulldown(kEdit)), Texts{});
    RuntimeEnableMenu(nullptr); // nil: nothing happens
}

// Check marks set by the handlers reach the native menu at the cycle's end
// and survive later cycles that leave them alone.
TEST_F(MenuBar, CheckedStateAfterTheCycle) {
    MenuFixture& f = fixture();
    f.app_checks[0] = item("SettingsSound");
    f.app_check_values[0] = true;
    f.app_checks[1] = item("SettingsEasyGame");
    f.app_check_values[1] = true;
    open_and_close_bar();
    EXPECT_EQ(checked_texts(pulldown(kSettings)), (Texts{"Sound", "Easy Game"}));
    f.app_checks[0] = f.app_checks[1] = nullptr;
    open_and_close_bar();
    EXPECT_EQ(checked_texts(pulldown(kSettings)), (Texts{"Sound", "Easy Game"}));
    menuItemCheckedSetter(item("SettingsEasyGame"), 0, false);
    menuItemCheckedSetter(item("SettingsStandardGame"), 0, true);
    EXPECT_EQ(checked_texts(pulldown(kSettings)), (Texts{"Sound", "Easy Game"}))
        << "the setter waits for the cycle";
    open_and_close_bar();
    EXPECT_EQ(checked_texts(pulldown(kSettings)), (Texts{"Sound", "Standard Game"}));
    EXPECT_TRUE(menuItemCheckedGetter(item("SettingsSound"), 0));
}

// The text is kept exactly: no shortcut suffix is added again, and an
// item taken out and put back shows it too. Its shortcut still works.
TEST_F(MenuBar, TextSetterKeepsTheTextExactly) {
    rt::String* text = rt::make_string("About Quillmoor...");
    menuItemTextSetter(item("AppleAbout"), 0, text);
    RuntimeUnlockString(text);
    EXPECT_EQ(texts(pulldown(kHelp))[1], "About Quillmoor...");
    rt::String* back = menuItemTextGetter(item("AppleAbout"), 0);
    EXPECT_EQ(rt::to_std_string(back), "About Quillmoor...");
    RuntimeUnlockString(back);
    menuItemVisibleSetter(item("AppleAbout"), 0, false);
    open_and_close_bar();
    EXPECT_EQ(texts(pulldown(kHelp)), Texts{"Game Instructions"});
    menuItemVisibleSetter(item("AppleAbout"), 0, true);
    open_and_close_bar();
    EXPECT_EQ(texts(pulldown(kHelp)), (Texts{"Game Instructions", "About Quillmoor..."}));
    // Restore the described text for the other tests.
    text = rt::make_string("About Fixture...\tCtrl+A");
    menuItemTextSetter(item("AppleAbout"), 0, text);
    RuntimeUnlockString(text);
    rt::ui::menu_item_state(item("AppleAbout"))->text = "About Fixture...";
}

// An invisible item leaves its native menu at the next cycle and comes back
// at its place; items after it move up and down with it.
TEST_F(MenuBar, InvisibleItemsLeaveTheNativeMenu) {
    menuItemVisibleSetter(item("GameStatistics"), 0, false);
    open_and_close_bar();
    EXPECT_EQ(texts(pulldown(kFile)),
              (Texts{"New Game\tCtrl+N", "-", "Open Recent", "-", "Quit\tCtrl+Q"}));
    fixture().app_enables[0] = item("GameNewGame");
    menuItemVisibleSetter(item("GameStatistics"), 0, true);
    open_and_close_bar();
    EXPECT_EQ(texts(pulldown(kFile)), (Texts{"New Game\tCtrl+N", "-", "Statistics\tCtrl+T",
                                             "Open Recent", "-", "Quit\tCtrl+Q"}));
    EXPECT_EQ(enabled_texts(pulldown(kFile)), (Texts{"New Game", "Quit"}));
    // A hidden item's shortcut does nothing.
    menuItemVisibleSetter(item("GameNewGame"), 0, false);
    fixture().count = 0;
    platform::backend::input_key(platform::key::left_control, true, false);
    platform::backend::input_key('N', true, false);
    platform::backend::input_key('N', false, false);
    platform::backend::input_key(platform::key::left_control, false, false);
    pass(2);
    for (const std::string& seen : log_texts())
        EXPECT_NE(seen, "app GameNewGame");
}

// A chosen item goes to the front window's handler, then the application's
// (with the item's Index when it has one), then the item's Action; a true
// result stops the walk.
TEST_F(MenuBar, ChoiceRoutingOrder) {
    struct Case {
        const char* what;
        const char* name;
        int submenu_item; // -1: by name
        bool window_result, app_result;
        Texts expected;
    };
    const Case kCases[] = {
        {"window, then application",
         "EditUndo",
         -1,
         false,
         false,
         {"window EditUndo", "app EditUndo"}},
        {"the window takes it", "EditUndo", -1, true, false, {"window EditUndo"}},
        {"application, then the item's Action",
         "GameNewGame",
         -1,
         false,
         false,
         {"app GameNewGame", "Action GameNewGame"}},
        {"the application takes it", "GameNewGame", -1, false, true, {"app GameNewGame"}},
        {"window only", "GameStatistics", -1, false, false, {"window GameStatistics"}},
        {"no handler anywhere", "EditPaste", -1, false, false, {}},
        {"indexed item", "", 1, false, false, {"app RecentFile 1"}},
        {"quit: FileQuit first, then the quit item's Action",
         "FileQuit",
         -1,
         false,
         false,
         {"app FileQuit", "Action FileQuit"}},
        {"quit: FileQuit stops it", "FileQuit", -1, false, true, {"app FileQuit"}},
    };
    for (const Case& c : kCases) {
        reset();
        MenuFixture& f = fixture();
        f.window_result = c.window_result;
        f.app_result = c.app_result;
        f.action_result = true; // the quit item's Action keeps the test running
        rt::Object* chosen = nullptr;
        if (c.submenu_item >= 0) {
            menus::MenuItem recent;
            menus::get_item(pulldown(kFile), 3, recent);
            menus::MenuItem entry;
            menus::get_item(recent.submenu, c.submenu_item, entry);
            chosen = rt::ui::menu_item_by_command(entry.command);
        } else {
            chosen = item(c.name);
        }
        ASSERT_NE(chosen, nullptr) << c.what;
        // As the platform reports a choice: a command to the bar's window.
        platform::post_message(native_of(m_window), platform::msg::command,
                               rt::ui::menu_item_state(chosen)->command, 0, 0, 0);
        pass();
        EXPECT_EQ(log_texts(), c.expected) << c.what;
        EXPECT_EQ(rt::ui::open_window_count(), 1) << c.what;
    }
}

void press(uint32_t key, bool shift = false) {
    using platform::backend::input_key;
    input_key(platform::key::left_control, true, false);
    if (shift)
        input_key(platform::key::left_shift, true, false);
    input_key(key, true, false);
    input_key(key, false, false);
    if (shift)
        input_key(platform::key::left_shift, false, false);
    input_key(platform::key::left_control, false, false);
}

// A shortcut runs the cycle, then chooses its item when the item is
// enabled; the key is taken either way and never reaches KeyDown.
TEST_F(MenuBar, ShortcutsChooseEnabledItems) {
    struct Case {
        const char* what;
        uint32_t key;
        bool shift;
        const char* enabled; // what the application enables
        Texts handlers;      // what ran after the cycle
    };
    const Case kCases[] = {
        {"Ctrl+N, enabled", 'N', false, "GameNewGame", {"app GameNewGame", "Action GameNewGame"}},
        {"Ctrl+Z, disabled", 'Z', false, "GameNewGame", {}},
        {"Ctrl+Z, enabled", 'Z', false, "EditUndo", {"window EditUndo", "app EditUndo"}},
        {"Ctrl+Shift+D, a command key of two words",
         'D',
         true,
         "SettingsSound",
         {"app SettingsSound"}},
        {"Ctrl+D is not Ctrl+Shift+D", 'D', false, "SettingsSound", {"window KeyDown"}},
    };
    for (const Case& c : kCases) {
        reset();
        fixture().app_enables[0] = item(c.enabled);
        press(c.key, c.shift);
        pass(2);
        Texts handlers;
        for (const std::string& seen : log_texts()) {
            if (seen.find("EnableMenu") == std::string::npos)
                handlers.push_back(seen);
        }
        EXPECT_EQ(handlers, c.handlers) << c.what;
    }
}

// The focused control's class enables the items it serves in the cycle and
// takes their commands before any menu handler.
int g_control_commands = 0;
TEST_F(MenuBar, TheFocusedControlServesItsItems) {
    rt::ui::ControlMenuOps ops;
    ops.enable_items = [](rt::Object*) { rt::ui::enable_menu_item_named("editcopy"); };
    ops.command = [](rt::Object*, std::string_view name) {
        ++g_control_commands;
        return name == "EditCopy";
    };
    rt::ui::register_control_menu_ops(rt::ui::ui_class("Canvas"), ops);
    rt::String* name = rt::make_string("CVfocus");
    rt::Object* canvas = RuntimeControlFetch(m_window, name);
    RuntimeUnlockString(name);
    ASSERT_NE(canvas, nullptr);
    platform::set_focus(rt::ui::control_state(canvas)->pane);
    open_and_close_bar();
    EXPECT_EQ(enabled_texts(pulldown(kEdit)), Texts{"Copy"});
    reset();
    g_control_commands = 0;
    for (const char* chosen : {"EditCopy", "EditUndo"})
        platform::post_message(native_of(m_window), platform::msg::command,
                               rt::ui::menu_item_state(item(chosen))->command, 0, 0, 0);
    pass();
    EXPECT_EQ(g_control_commands, 2);
    EXPECT_EQ(log_texts(), (Texts{"window EditUndo", "app EditUndo"}));
    platform::set_focus(0);
    open_and_close_bar();
    EXPECT_EQ(enabled_texts(pulldown(kEdit)), Texts{}) << "without the focus it serves nothing";
    rt::ui::register_control_menu_ops(rt::ui::ui_class("Canvas"), {});
}

// The first document window holds the bar; a later one does not take it.
// MenuBarVisible hides and shows the bar.
TEST_F(MenuBar, TheFirstDocumentWindowHoldsTheBar) {
    rt::Object* second = create(kSecond);
    pass(2);
    EXPECT_EQ(menus::menu_bar_of(native_of(m_window)), rt::ui::menu_bar_menu());
    EXPECT_EQ(menus::menu_bar_of(native_of(second)), 0u);
    platform::WindowId band = menus::menu_bar_window(native_of(m_window));
    EXPECT_TRUE(platform::is_visible(band));
    windowMenuBarVisibleSetter(m_window, 0, false);
    EXPECT_FALSE(platform::is_visible(band));
    windowMenuBarVisibleSetter(m_window, 0, true);
    EXPECT_TRUE(platform::is_visible(band));
    // Once the holder closes, the next document window takes the bar.
    RuntimeCloseWindow(m_window);
    pass();
    rt::Object* third = create(kMenus);
    pass();
    EXPECT_EQ(menus::menu_bar_of(native_of(third)), rt::ui::menu_bar_menu());
    RuntimeUnlockObject(third);
    RuntimeUnlockObject(second);
}

// The mouse path: a press on the bar's title opens the pull-down after the
// cycle; a release on an item chooses it.
TEST_F(MenuBar, ChoosingWithTheMouse) {
    fixture().app_enables[0] = item("GameNewGame");
    fixture().window_result = true;
    platform::WindowId native = native_of(m_window);
    platform::backend::input_mouse_button(native, {20, 8}, 0, true);
    pass();
    ASSERT_TRUE(menus::menu_open());
    EXPECT_EQ(enabled_texts(pulldown(kFile)), (Texts{"New Game", "Quit"}));
    // "Statistics" is the third row, below a separator; it is grey, so the
    // release chooses nothing; then New Game.
    platform::WindowId popup = menus::open_menu_window();
    platform::Rect r = platform::window_rect(popup);
    int32_t item_height = (r.height() - 6 - 2 * 9) / 4; // 4 items, 2 separators, the borders
    platform::Point new_game{20, 3 + item_height / 2};
    fixture().count = 0;
    platform::backend::input_mouse_move(popup, new_game);
    platform::backend::input_mouse_button(popup, new_game, 0, false);
    pass();
    EXPECT_FALSE(menus::menu_open());
    EXPECT_EQ(log_texts(), (Texts{"app GameNewGame", "Action GameNewGame"}));
}

} // namespace
