// The control classes from a fixture image on the headless platform: their
// stored state before the pane, the entries, the events they raise (and do
// not raise again from inside their own handlers), clicks, keys and focus.
#include "controls_fixture.h"

#include "platform/controls/controls.h"
#include "runtime/ui/control_kit.h"
#include "runtime/ui/ui.h"

using namespace controls_fixture;
using rt::Object;
namespace controls = platform::controls;
namespace key = platform::key;

namespace {

class Controls : public testing::Test {
  protected:
    void SetUp() override {
        fixture();
        m_window = open(m_which);
        ASSERT_NE(m_window, nullptr);
        clear_log();
    }
    void TearDown() override {
        close_all();
        RuntimeUnlockObject(m_window);
    }
    Object* get(const char* name) {
        Object* found = control(m_window, name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // The client rectangle of a control in its window.
    platform::Rect bounds(Object* c) {
        return {ctlPosGetter(c, 0), ctlPosGetter(c, 1), ctlPosGetter(c, 0) + ctlPosGetter(c, 2),
                ctlPosGetter(c, 1) + ctlPosGetter(c, 3)};
    }

    WindowNumber m_which = kButtons;
    Object* m_window = nullptr;
};

class Buttons : public Controls {};

class Lists : public Controls {
  protected:
    Lists() { m_which = kLists; }
    // The first row the list shows, read from its scroll bar.
    int32_t first_shown(Object* list) {
        std::vector<platform::WindowId> children = platform::child_windows(pane_of(list));
        if (children.empty())
            return -1;
        controls::ScrollState s;
        controls::scroll_state(children.front(), s);
        return s.position;
    }
};

class Scrolling : public Controls {
  protected:
    Scrolling() { m_which = kScroll; }
    // A scroll request from the bar, as its window receives it.
    void request(Object* bar, uint32_t code, int32_t thumb = 0) {
        platform::WindowId pane = pane_of(bar);
        platform::send_message(native_of(m_window), platform::msg::scroll, code, thumb,
                               int32_t(pane), 0);
    }
};

class Texts : public Controls {
  protected:
    Texts() { m_which = kText; }
};

// ---- Check boxes ------------------------------------------------------------------

// checkBoxValueSetter raises Action once whatever the value was, and the
// handler sees the new value.
TEST_F(Buttons, CheckBoxSetterRaisesActionOnceEvenWithoutAChange) {
    struct Case {
        bool before, set;
    };
    const Case kCases[] = {{false, false}, {false, true}, {true, true}, {true, false}};
    Object* box = get("CBshuffle");
    for (const Case& c : kCases) {
        checkBoxValueSetter(box, 0, c.before);
        clear_log();
        checkBoxValueSetter(box, 0, c.set);
        EXPECT_EQ(log_texts(),
                  std::vector<std::string>{"Action CBshuffle " + std::to_string(int(c.set))})
            << c.before << " -> " << c.set;
        EXPECT_EQ(checkBoxValueGetter(box, 0), c.set);
        EXPECT_EQ(controls::is_checked(pane_of(box)), c.set);
    }
}

// An Action handler that sets the value again is not re-entered, and its
// value is the one that stays (box and getter agree).
TEST_F(Buttons, CheckBoxActionHandlerSettingTheValueIsNotReentered) {
    fixture().reentering = true;
    Object* box = get("CBshuffle");
    checkBoxValueSetter(box, 0, true);
    EXPECT_EQ(log_texts(), std::vector<std::string>{"Action CBshuffle 1"});
    EXPECT_FALSE(checkBoxValueGetter(box, 0));
    EXPECT_FALSE(controls::is_checked(pane_of(box)));
}

// A click toggles the mark and raises Action once with the new value.
TEST_F(Buttons, ClickingACheckBoxTogglesItAndRaisesAction) {
    Object* box = get("CBsound");
    ASSERT_TRUE(checkBoxValueGetter(box, 0)) << "Value from the description";
    ASSERT_TRUE(controls::is_checked(pane_of(box))) << "the pane took the stored value";
    platform::Rect r = bounds(box);
    click(m_window, r.left + 6, r.top + 9);
    click(m_window, r.left + 6, r.top + 9);
    EXPECT_EQ(log_texts(), (std::vector<std::string>{"Action CBsound 0", "Action CBsound 1"}));
    EXPECT_TRUE(checkBoxValueGetter(box, 0));
}

// Without a pane the setter only stores.
TEST_F(Buttons, CheckBoxWithoutAPaneStoresOnly) {
    Object* box = nullptr;
    for (int32_t i = 0; i < rt::image_class_count() && !box; ++i) {
        rt::ClassRecord* cls = rt::image_class(i);
        if (cls && rt::first_class_name(cls) == "CBlog")
            box = rt::new_object(cls);
    }
    ASSERT_NE(box, nullptr);
    checkBoxValueSetter(box, 0, true);
    EXPECT_TRUE(checkBoxValueGetter(box, 0));
    EXPECT_TRUE(log_texts().empty());
    RuntimeUnlockObject(box);
}

// ---- Push buttons --------------------------------------------------------------------

TEST_F(Buttons, PushRaisesActionOnlyOnAnEnabledButton) {
    pushButtonPush(get("PBok"));
    pushButtonPush(get("PBoff"));
    EXPECT_EQ(log_texts(), std::vector<std::string>{"Action PBok 0"});
    controlEnabledSetter(get("PBok"), 0, false);
    pushButtonPush(get("PBok"));
    EXPECT_EQ(count_of(kAction, "PBok"), 1);
}

// Return pushes the Default button, Escape the Cancel button, Alt+A the
// button captioned "&Apply"; a click pushes the button under it.
TEST_F(Buttons, KeysAndClicksPushTheirButtons) {
    press(key::enter);
    press(key::escape);
    press('A', key::left_alt);
    Object* ok = get("PBok");
    platform::Rect r = bounds(ok);
    click(m_window, r.left + 10, r.top + 10);
    press('A'); // no Alt: nothing
    std::vector<std::string> actions;
    for (const std::string& e : log_texts()) {
        if (e.rfind("Action", 0) == 0)
            actions.push_back(e);
    }
    EXPECT_EQ(actions, (std::vector<std::string>{"Action PBok 0", "Action PBcancel 0",
                                                 "Action PBapply 0", "Action PBok 0"}));
}

// The caption set later moves the accelerator with it.
TEST_F(Buttons, TitleSetterMovesTheAccelerator) {
    rt::String* caption = rt::make_string("Appl&y");
    pushButtonTitleSetter(get("PBapply"), 0, caption);
    RuntimeUnlockString(caption);
    EXPECT_EQ(controls::control_text(pane_of(get("PBapply"))), "Appl&y");
    press('A', key::left_alt);
    press('Y', key::left_alt);
    EXPECT_EQ(count_of(kAction, "PBapply"), 1);
}

// Tab and the arrow keys walk the panes that take the focus, in the order
// of the description, past the disabled button.
TEST_F(Buttons, TabAndArrowsMoveTheFocus) {
    RuntimeSetFocus(get("CBsound"));
    settle();
    clear_log();
    press(key::tab);
    press(key::down);
    press(key::tab, key::left_shift);
    press(key::up);
    EXPECT_EQ(log_texts(),
              (std::vector<std::string>{"LostFocus CBsound 0", "GotFocus CBshuffle 0",
                                        "LostFocus CBshuffle 0", "GotFocus PBapply 0",
                                        "LostFocus PBapply 0", "GotFocus CBshuffle 0",
                                        "LostFocus CBshuffle 0", "GotFocus CBsound 0"}));
}

// The window gives the focus to its first pane that takes it, remembers
// the focused pane while another window is in front and gives it back;
// a label never takes the focus.
TEST_F(Buttons, WindowsRememberTheirFocusedPane) {
    EXPECT_EQ(platform::focus_window(), pane_of(get("CBsound")));
    RuntimeSetFocus(get("PBok"));
    settle();
    clear_log();
    Object* other = open(kText);
    ASSERT_NE(other, nullptr);
    RuntimeSetFocus(control(other, "STlabel"));
    settle();
    EXPECT_NE(platform::focus_window(), pane_of(control(other, "STlabel")));
    RuntimeCloseWindow(other);
    RuntimeUnlockObject(other);
    settle();
    EXPECT_EQ(log_texts(), (std::vector<std::string>{"LostFocus PBok 0", "GotFocus PBok 0"}));
    EXPECT_EQ(platform::focus_window(), pane_of(get("PBok")));
}

// Fetching controls: letter case does not matter; unknown names and a nil
// window give nil.
TEST_F(Buttons, ControlFetchIgnoresLetterCase) {
    struct Case {
        const char* name;
        const char* found;
    };
    const Case kCases[] = {{"CBsound", "CBsound"},
                           {"cbSOUND", "CBsound"},
                           {"pbok", "PBok"},
                           {"PBOK ", nullptr},
                           {"", nullptr}};
    for (const Case& c : kCases) {
        Object* found = control(m_window, c.name);
        if (!c.found) {
            EXPECT_EQ(found, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(found, nullptr) << c.name;
        EXPECT_EQ(found, get(c.found)) << c.name;
    }
    EXPECT_EQ(control(nullptr, "CBsound"), nullptr);
}

// Entries given nil or a control of another class answer as without a
// pane and change nothing.
TEST_F(Buttons, EntriesOnTheWrongClassOrNilDoNothing) {
    Object* button = get("PBok");
    Object* box = get("CBsound");
    EXPECT_FALSE(checkBoxValueGetter(button, 0));
    checkBoxValueSetter(button, 0, true);
    checkBoxValueSetter(nullptr, 0, true);
    pushButtonPush(box);
    pushButtonPush(nullptr);
    EXPECT_EQ(listSelectionGetter(box, 0), -1);
    EXPECT_EQ(listSelectionGetter(nullptr, 0), -1);
    listSelectionSetter(box, 0, 1);
    listSetSelected(nullptr, 0, true);
    EXPECT_EQ(RuntimePopupSelectionGetter(button, 0), -1);
    RuntimePopupSelectionSetter(nullptr, 0, 1);
    EXPECT_EQ(scrollerPropGetter(box, 1), 0);
    scrollerPropSetter(nullptr, 2, 5);
    EXPECT_EQ(editTextGetter(button, 0), nullptr);
    editTextSetter(nullptr, 0, nullptr);
    staticCaptionSetter(button, 0, nullptr);
    pushButtonTitleSetter(box, 0, nullptr);
    EXPECT_TRUE(log_texts().empty());
    EXPECT_EQ(controls::control_text(pane_of(box)), "Play sounds");
}

// ---- Lists -------------------------------------------------------------------------

// listSelectionSetter and listSetSelected on a list of three rows: the
// lowest selected row after each step and how many Change events it gave.
TEST_F(Lists, SelectionEntriesAndChangeCounts) {
    enum Op { kSet, kAdd, kRemove };
    struct Step {
        Op op;
        int32_t row;
        int32_t lowest;
        int changes;
    };
    const Step kSteps[] = {
        {kSet, 5, -1, 1}, // out of range: cleared
        {kSet, 1, 1, 1},     {kAdd, 2, 1, 1},    {kAdd, 0, 0, 1},
        {kRemove, 0, 1, 1},  {kRemove, 1, 2, 1}, {kAdd, 7, 2, 0}, // out of range: ignored
        {kRemove, -1, 2, 0}, {kSet, -1, -1, 1},  {kSet, 2, 2, 1},
    };
    Object* list = get("LBthree");
    int step = 0;
    for (const Step& s : kSteps) {
        clear_log();
        if (s.op == kSet)
            listSelectionSetter(list, 0, s.row);
        else
            listSetSelected(list, s.row, s.op == kAdd);
        EXPECT_EQ(listSelectionGetter(list, 0), s.lowest) << "step " << step;
        EXPECT_EQ(count_of(kChange, "LBthree"), s.changes) << "step " << step;
        ++step;
    }
}

// The ListIndex of the description (given before the rows) is selected
// once the pane exists; the 22-row list starts with nothing selected.
TEST_F(Lists, StoredSelectionReachesThePane) {
    EXPECT_EQ(listSelectionGetter(get("LBthree"), 0), 2);
    EXPECT_EQ(listSelectionGetter(get("LBcardBacks"), 0), -1);
    EXPECT_EQ(RuntimePopupSelectionGetter(get("PMgridsize"), 0), 1);
    EXPECT_EQ(controls::combo_count(pane_of(get("PMgridsize"))), 4);
    EXPECT_EQ(controls::combo_row(pane_of(get("PMgridsize")), 3), "10 x 7");
}

// A Change handler that selects again is not re-entered.
TEST_F(Lists, ChangeHandlerIsNotReentered) {
    fixture().reenter = 0;
    Object* list = get("LBcardBacks");
    listSelectionSetter(list, 0, 5);
    EXPECT_EQ(log_texts(), std::vector<std::string>{"Change LBcardBacks 5"});
    EXPECT_EQ(listSelectionGetter(list, 0), 0);
}

// Setting a row out of sight scrolls the list so that it shows.
TEST_F(Lists, SelectingARowScrollsItIntoView) {
    Object* list = get("LBcardBacks");
    EXPECT_EQ(first_shown(list), 0);
    listSelectionSetter(list, 0, 21);
    int32_t top = first_shown(list);
    EXPECT_GT(top, 0);
    EXPECT_LE(top, 21);
    listSelectionSetter(list, 0, 3);
    EXPECT_EQ(first_shown(list), 3);
}

// Clicks select the row under them (Change only when it changed; a double
// click also raises DoubleClick); the keys move from there.
TEST_F(Lists, ClicksAndKeysSelectRows) {
    Object* list = get("LBcardBacks");
    platform::Rect r = bounds(list);
    click(m_window, r.left + 20, r.top + 4);
    int32_t first = listSelectionGetter(list, 0);
    EXPECT_EQ(first, 0);
    click(m_window, r.left + 20, r.top + 4);
    EXPECT_EQ(count_of(kChange, "LBcardBacks"), 1);
    press(key::down);
    press(key::down);
    EXPECT_EQ(listSelectionGetter(list, 0), 2);
    press(key::up);
    EXPECT_EQ(listSelectionGetter(list, 0), 1);
    press(key::end);
    EXPECT_EQ(listSelectionGetter(list, 0), 21);
    EXPECT_GT(first_shown(list), 0);
    press(key::down); // already at the end: no change
    press(key::home);
    EXPECT_EQ(listSelectionGetter(list, 0), 0);
    EXPECT_EQ(first_shown(list), 0);
    EXPECT_EQ(count_of(kChange, "LBcardBacks"), 6);
    EXPECT_EQ(platform::focus_window(), pane_of(list));
    clear_log();
    click(m_window, r.left + 20, r.top + 4, true);
    EXPECT_EQ(count_of(kDoubleClick, "LBcardBacks"), 1);
}

// ---- Pop-up menus ---------------------------------------------------------------------

TEST_F(Lists, PopupSetterRaisesChangeOnceWithoutReentry) {
    Object* popup = get("PMgridsize");
    fixture().reenter = 0;
    RuntimePopupSelectionSetter(popup, 0, 3);
    EXPECT_EQ(log_texts(), std::vector<std::string>{"Change PMgridsize 3"});
    EXPECT_EQ(RuntimePopupSelectionGetter(popup, 0), 0) << "the handler's row";
    fixture().reenter = -1;
    clear_log();
    RuntimePopupSelectionSetter(popup, 0, 9);
    EXPECT_EQ(RuntimePopupSelectionGetter(popup, 0), -1);
    EXPECT_EQ(count_of(kChange, "PMgridsize"), 1);
}

// Choosing a row with the keys raises Change with the new row.
TEST_F(Lists, ChoosingAPopupRowRaisesChange) {
    Object* popup = get("PMgridsize");
    RuntimeSetFocus(popup);
    settle();
    clear_log();
    press(key::down);
    EXPECT_EQ(log_texts(), std::vector<std::string>{"Change PMgridsize 2"});
}

// ---- Scroll bars and sliders -----------------------------------------------------------

// Each request moves the position; ValueChanged comes only when it moved.
TEST_F(Scrolling, RequestsMoveThePosition) {
    namespace scroll = controls::scroll;
    struct Case {
        const char* bar;
        uint32_t code;
        int32_t thumb;
        int32_t value;
        int changes;
    };
    const Case kCases[] = {
        {"SBspeed", scroll::line_down, 0, 91, 1},
        {"SBspeed", scroll::page_down, 0, 100, 1}, // clamped at the maximum
        {"SBspeed", scroll::page_down, 0, 100, 0},
        {"SBspeed", scroll::line_up, 0, 99, 1},
        {"SBspeed", scroll::page_up, 0, 89, 1},
        {"SBspeed", scroll::top, 0, 0, 1},
        {"SBspeed", scroll::thumb_track, 40, 0, 0}, // not live: on release only
        {"SBspeed", scroll::thumb_position, 40, 40, 1},
        {"SBspeed", scroll::bottom, 0, 100, 1},
        {"SBspeed", scroll::end_scroll, 0, 100, 0},
        {"SBlive", scroll::thumb_track, 30, 30, 1},
        {"SBlive", scroll::thumb_position, 30, 30, 0},
    };
    for (const Case& c : kCases) {
        clear_log();
        request(get(c.bar), c.code, c.thumb);
        EXPECT_EQ(scrollerPropGetter(get(c.bar), 1), c.value) << c.bar << " " << c.code;
        EXPECT_EQ(count_of(kValueChanged, c.bar), c.changes) << c.bar << " " << c.code;
    }
}

// A maximum not above the minimum disables the bar; a range again enables
// it. Properties from the description reach the native bar.
TEST_F(Scrolling, EmptyRangeDisablesTheBar) {
    Object* empty = get("SBempty");
    EXPECT_FALSE(controls::scroll_bar_active(pane_of(empty)));
    scrollerPropSetter(empty, 2, 10);
    EXPECT_TRUE(controls::scroll_bar_active(pane_of(empty)));
    scrollerPropSetter(empty, 2, -5);
    EXPECT_FALSE(controls::scroll_bar_active(pane_of(empty)));
    Object* speed = get("SBspeed");
    controls::ScrollState s;
    ASSERT_TRUE(controls::scroll_state(pane_of(speed), s));
    EXPECT_EQ(s.minimum, 0);
    EXPECT_EQ(s.maximum, 100);
    EXPECT_EQ(s.position, 90);
    EXPECT_EQ(scrollerPropGetter(speed, 3), 1);
    EXPECT_EQ(scrollerPropGetter(speed, 4), 10);
    std::vector<platform::WindowId> none;
    EXPECT_TRUE(log_texts().empty()) << "creation reports nothing";
}

// Setting a property raises ValueChanged when the position differs from
// the last reported one: a new value, or a range that moves the position.
TEST_F(Scrolling, SettersReportPositionChanges) {
    struct Step {
        int32_t selector, value;
        int32_t position;
        int changes;
    };
    const Step kSteps[] = {
        {1, 90, 90, 0}, {1, 50, 50, 1},  {2, 40, 40, 1},   {0, 45, 45, 1},
        {3, 7, 45, 0},  {2, 200, 45, 0}, {1, 500, 200, 1},
    };
    Object* speed = get("SBspeed");
    for (const Step& s : kSteps) {
        clear_log();
        scrollerPropSetter(speed, s.selector, s.value);
        EXPECT_EQ(scrollerPropGetter(speed, 1), s.position) << s.selector << "=" << s.value;
        EXPECT_EQ(count_of(kValueChanged, "SBspeed"), s.changes) << s.selector << "=" << s.value;
    }
}

TEST_F(Scrolling, ValueChangedHandlerIsNotReentered) {
    fixture().reenter = 10;
    Object* speed = get("SBspeed");
    scrollerPropSetter(speed, 1, 20);
    EXPECT_EQ(log_texts(), std::vector<std::string>{"ValueChanged SBspeed 20"});
    EXPECT_EQ(scrollerPropGetter(speed, 1), 10);
}

// The slider: keys by LineStep and PageStep, a click beside the thumb by
// a page towards it.
TEST_F(Scrolling, SliderKeysAndClicks) {
    Object* slider = get("SLdelay");
    EXPECT_EQ(scrollerPropGetter(slider, 1), 90);
    RuntimeSetFocus(slider);
    settle();
    press(key::right);
    EXPECT_EQ(scrollerPropGetter(slider, 1), 91);
    press(key::page_up);
    EXPECT_EQ(scrollerPropGetter(slider, 1), 81);
    press(key::end);
    EXPECT_EQ(scrollerPropGetter(slider, 1), 100);
    platform::Rect r = bounds(slider);
    click(m_window, r.left + 5, r.top + 12);
    EXPECT_EQ(scrollerPropGetter(slider, 1), 90);
    EXPECT_EQ(count_of(kValueChanged, "SLdelay"), 4);
}

// ---- Text ------------------------------------------------------------------------------

TEST_F(Texts, EditFieldTextGoesToThePaneAndBack) {
    Object* field = get("EFtext");
    rt::String* text = editTextGetter(field, 0);
    EXPECT_EQ(rt::string_view_of(text), "Stored before the pane");
    RuntimeUnlockString(text);
    rt::String* lines = rt::make_string("one\rtwo\r\nthree");
    editTextSetter(field, 0, lines);
    RuntimeUnlockString(lines);
    EXPECT_EQ(controls::control_text(pane_of(field)), "one\rtwo\r\nthree");
    text = editTextGetter(field, 0);
    EXPECT_EQ(rt::string_view_of(text), "one\rtwo\r\nthree");
    RuntimeUnlockString(text);
}

// Alt + the "&" character of a label raises its AcceleratorKey; a click
// on it reaches its MouseDown.
TEST_F(Texts, StaticTextAcceleratorAndClick) {
    press('D', key::left_alt);
    Object* label = get("STlabel");
    platform::Rect r = bounds(label);
    click(m_window, r.left + 3, r.top + 3);
    EXPECT_EQ(log_texts(),
              (std::vector<std::string>{"AcceleratorKey STlabel 0", "MouseDown STlabel 0"}));
}

// The greyed colour of disabled text, worked out by hand from 16-bit
// components: c16 = c8 * 257, (c16 + 98304) / 4, back to 8 bits.
TEST(StaticTextColour, DisabledTextIsGreyed) {
    struct Case {
        uint32_t color;
        platform::Color greyed;
    };
    const Case kCases[] = {
        {0x000000, platform::rgb(0x60, 0x60, 0x60)},
        {0xFFFFFF, platform::rgb(0x9F, 0x9F, 0x9F)},
        {0x808080, platform::rgb(0x80, 0x80, 0x80)},
        {0xFF0000, platform::rgb(0x9F, 0x60, 0x60)},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(rt::ui::greyed_text_color(c.color) & 0xFFFFFF, c.greyed) << std::hex << c.color;
}

} // namespace
