// The drop-down list combo box: opening and closing its list with the mouse
// and the keys, and the notifications each way of choosing sends.
#include "ui_fixture.h"

using namespace platform;
namespace ctl = platform::controls;

namespace {

constexpr uint32_t combo_id = 30;

// Each test starts with a box of four rows, "Small", "Medium", "Large" and "Huge", row 1 selected
// and the focus on the box. Every notification from that setup is cleared, so `notes` holds only
// what the test itself causes.
class ComboTest : public UiTest {
  public: // table cases reach the fixture through a reference
    WindowId combo = 0;

    void SetUp() override {
        UiTest::SetUp();
        std::string error;
        // The rectangle makes the box 150 wide (160 - 10) and 22 tall (32 - 10). The placement
        // test relies on those sizes when it expects the list at client y 22 and 150 wide.
        combo = ctl::create_combo_box(spec({10, 10, 160, 32}, "", combo_id), error);
        ASSERT_NE(combo, 0u) << error;
        for (const char* row : {"Small", "Medium", "Large", "Huge"})
            ctl::combo_add(combo, row);
        // Starting on row 1 leaves room to step both up and down. It is also the row the "choosing
        // the selected row" case clicks, expecting no change.
        ctl::combo_set_selection(combo, 1);
        set_focus(combo);
        // Draining before clearing drops whatever the setup calls posted, so they never show up in
        // a test's expected notes.
        drain();
        notes.clear();
    }

    // The centre of a row of the open list, in the list's coordinates.
    Point row_point(int32_t row) {
        WindowId list = ctl::combo_list_window(combo);
        Rect c = client_rect(list);
        // Row height is the client height less the 2 pixels kept at the edges, shared among the
        // visible rows, at most 8 of them. For example, a 66-pixel list with 4 rows gives h = 16,
        // and row 3 lands at y = 1 + 48 + 8 = 57.
        int32_t h = (c.height() - 2) / std::min(ctl::combo_count(combo), 8);
        // The leading 1 matches one of the 2 pixels subtracted above. Adding h / 2 aims at the
        // middle of the row rather than its edge.
        return {c.width() / 2, 1 + row * h + h / 2};
    }
};

// These build the command notes the box sends with `combo_id`. Tests compare whole vectors, so
// both the order and the exact notes must match.
Note changed() {
    return command(combo_id, ctl::notify::selection_changed);
}
Note dropped() {
    return command(combo_id, ctl::notify::dropped_down);
}
Note closed() {
    return command(combo_id, ctl::notify::closed_up);
}

} // namespace

TEST_F(ComboTest, ClickingARowOfTheListChoosesIt) {
    // The point (50, 10) lies inside the 150 x 22 box.
    click(combo, {50, 10});
    ASSERT_TRUE(ctl::combo_list_shown(combo));
    WindowId list = ctl::combo_list_window(combo);
    click(list, row_point(3));
    EXPECT_FALSE(ctl::combo_list_shown(combo));
    // Closing destroys the list window rather than hiding it, so a list id kept from before is no
    // longer valid.
    EXPECT_FALSE(is_window(list));
    EXPECT_EQ(ctl::combo_selection(combo), 3);
    // The close-up note comes before the selection change, not after it.
    EXPECT_EQ(notes, (std::vector<Note>{dropped(), closed(), changed()}));
}

TEST_F(ComboTest, PressDragReleaseOnARowChoosesIt) {
    // The list opens on the press alone, and the same drag then goes on inside the list window.
    press(combo, {50, 10});
    WindowId list = ctl::combo_list_window(combo);
    ASSERT_NE(list, 0u);
    move(list, row_point(0));
    // Releasing over a row chooses it, with no separate click on the list needed.
    release(list, row_point(0));
    EXPECT_EQ(ctl::combo_selection(combo), 0);
    EXPECT_EQ(notes, (std::vector<Note>{dropped(), closed(), changed()}));
}

TEST_F(ComboTest, ReleasingOnTheBoxKeepsTheListOpen) {
    click(combo, {50, 10});
    EXPECT_TRUE(ctl::combo_list_shown(combo));
    // A press and release on the box only drops the list down; there is no closed note.
    EXPECT_EQ(notes, std::vector<Note>{dropped()});
}

TEST_F(ComboTest, ClosingWithoutAChoiceChangesNothing) {
    struct Case {
        const char* name;
        std::function<void(ComboTest&)> close;
    };
    const std::vector<Case> cases = {
        {"click outside the list",
         [](ComboTest& t) {
             // (300, 200) in the top window is outside both the box and its list.
             t.click(t.top, {300, 200});
         }},
        {"click on the box again",
         [](ComboTest& t) {
             t.click(t.combo, {50, 10});
         }},
        {"Escape", [](ComboTest& t) { t.key(key::escape); }},
        {"choosing the selected row",
         [](ComboTest& t) { t.click(ctl::combo_list_window(t.combo), t.row_point(1)); }},
    };
    for (const Case& c : cases) {
        // Each case reopens the list from the same state, selection 1 with notes cleared, so no
        // case depends on the one before.
        notes.clear();
        click(combo, {50, 10});
        ASSERT_TRUE(ctl::combo_list_shown(combo)) << c.name;
        c.close(*this);
        EXPECT_FALSE(ctl::combo_list_shown(combo)) << c.name;
        EXPECT_EQ(ctl::combo_selection(combo), 1) << c.name;
        EXPECT_EQ(notes, (std::vector<Note>{dropped(), closed()})) << c.name;
    }
}

TEST_F(ComboTest, KeysStepTheSelectionWhileClosed) {
    struct Case {
        uint32_t key;
        int32_t expected;
        bool notifies;
    };
    // The rows run in order and share the selection. Starting at 1, they move it to 2, 3, 3, 2, 0,
    // 0, 3, 0 and 0. Only a real move sends a note, so Down at the last row, Up at the first and
    // Tab send none.
    const std::vector<Case> cases =
        {
            {key::down, 2, true},    {key::down, 3, true},
            {key::down, 3, false}, // stops at the last row
            {key::up, 2, true},      {key::home, 0, true},
            {key::up, 0, false},     {key::end, 3, true},
            {key::page_up, 0, true}, {key::tab, 0, false}, // not a combo key
        };
    for (const Case& c : cases) {
        notes.clear();
        key(c.key);
        EXPECT_EQ(ctl::combo_selection(combo), c.expected) << "key " << c.key;
        EXPECT_EQ(notes, c.notifies ? std::vector<Note>{changed()} : std::vector<Note>{})
            << "key " << c.key;
    }
}

TEST_F(ComboTest, KeysMoveTheHotRowOfTheOpenListAndEnterChooses) {
    // `key::f1 + 3` stands for F4 only because the function-key codes are consecutive, as the code
    // assumes.
    key(key::f1 + 3); // F4 opens
    ASSERT_TRUE(ctl::combo_list_shown(combo));
    key(key::down);
    key(key::down);
    // The hot row starts at the selection and two Downs take it from 1 to 3. The selection itself
    // waits for Enter.
    EXPECT_EQ(ctl::combo_selection(combo), 1); // only the hot row moved
    key(key::enter);
    EXPECT_FALSE(ctl::combo_list_shown(combo));
    EXPECT_EQ(ctl::combo_selection(combo), 3);
    EXPECT_EQ(notes, (std::vector<Note>{dropped(), closed(), changed()}));
}

TEST_F(ComboTest, TypingALetterSelectsTheNextRowStartingWithIt) {
    // "Mini" becomes row 4.
    ctl::combo_add(combo, "Mini");
    // The search starts after the selection, row 1. Rows 2 and 3 don't begin with m, so row 4
    // ("Mini") is chosen, which also shows case is ignored.
    type('m'); // from "Medium" on: the next "m" row
    EXPECT_EQ(ctl::combo_selection(combo), 4);
    // From row 4 the search wraps to row 0 ("Small"), which is passed over, then reaches row 1
    // ("Medium").
    type('M');
    EXPECT_EQ(ctl::combo_selection(combo), 1); // wraps round
    // No row begins with z, so the selection stays put and no note is sent. That leaves exactly
    // two changed notes.
    type('z');
    EXPECT_EQ(ctl::combo_selection(combo), 1);
    EXPECT_EQ(notes, (std::vector<Note>{changed(), changed()}));
}

TEST_F(ComboTest, LosingTheFocusClosesTheList) {
    click(combo, {50, 10});
    // Passing 0 takes the focus from every window. The drain lets the box handle losing it and
    // close the list.
    set_focus(0);
    drain();
    EXPECT_FALSE(ctl::combo_list_shown(combo));
}

TEST_F(ComboTest, TheListOpensBelowTheBoxOrAboveItNearTheScreenBottom) {
    ScreenInfo screen;
    ASSERT_TRUE(screen_info(0, screen));
    click(combo, {50, 10});
    Rect below = window_rect(ctl::combo_list_window(combo));
    // Client y 22 is the box's bottom edge, so the list hangs directly below the box.
    EXPECT_EQ(below.top, client_to_screen(combo, {0, 22}).y);
    EXPECT_EQ(below.width(), 150);
    key(key::escape);
    // Moving the window down to the bottom of the work area leaves no room below the box. The list
    // must then open above it, with its bottom at the box's top.
    set_window_rect(top, make_rect(100, screen.work_area.bottom - 40, 320, 40));
    drain();
    click(combo, {50, 10});
    Rect above = window_rect(ctl::combo_list_window(combo));
    EXPECT_EQ(above.bottom, client_to_screen(combo, {0, 0}).y);
}

TEST_F(ComboTest, SettingTheSelectionDoesNotNotifyAndOutOfRangeClearsIt) {
    EXPECT_TRUE(ctl::combo_set_selection(combo, 2));
    EXPECT_EQ(ctl::combo_selection(combo), 2);
    // An out-of-range index is accepted, returns true, and leaves no row selected (-1).
    EXPECT_TRUE(ctl::combo_set_selection(combo, 9));
    EXPECT_EQ(ctl::combo_selection(combo), -1);
    EXPECT_EQ(ctl::combo_row(combo, 9), "");
    // A row containing a NUL byte is refused, and `combo_add` returns -1.
    EXPECT_EQ(ctl::combo_add(combo, std::string_view("a\0b", 3)), -1);
    EXPECT_TRUE(ctl::combo_clear(combo));
    EXPECT_EQ(ctl::combo_count(combo), 0);
    key(key::down); // nothing to step to
    // Empty notes here also show that `combo_set_selection` and `combo_clear` send no
    // notifications themselves.
    EXPECT_TRUE(notes.empty());
}

TEST_F(ComboTest, ALongListScrollsWithItsBar) {
    ctl::combo_clear(combo);
    // Twenty rows exceed the 8 the list shows at once, so the list gets a scroll bar.
    for (int i = 0; i < 20; ++i)
        ctl::combo_add(combo, "Row " + std::to_string(i));
    ctl::combo_set_selection(combo, 0);
    click(combo, {50, 10});
    WindowId list = ctl::combo_list_window(combo);
    ASSERT_NE(list, 0u);
    std::vector<WindowId> kids = child_windows(list);
    ASSERT_EQ(kids.size(), 1u); // the scroll bar
    Rect bar = window_rect(kids[0]);
    // A click on the bar's lower arrow scrolls one row; the list keeps the mouse.
    click(list, {bar.left + 5, bar.bottom - 5});
    EXPECT_TRUE(ctl::combo_list_shown(combo));
    EXPECT_EQ(capture_window(), list);
    ctl::ScrollState s;
    ASSERT_TRUE(ctl::scroll_state(kids[0], s));
    // One line scrolled moves the bar's position from 0 to 1.
    EXPECT_EQ(s.position, 1);
    // After scrolling, the first visible row is "Row 1", so `row_point(0)` picks it.
    click(list, row_point(0)); // now "Row 1"
    EXPECT_EQ(ctl::combo_selection(combo), 1);
}
