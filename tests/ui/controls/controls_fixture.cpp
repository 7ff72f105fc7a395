/*
 * Loads the controls image once, opens its windows through the runtime, drives them with simulated
 * mouse and key input on the backend, and reads the handlers' log back as text. fixture() installs
 * the runtime modules, loads the image built from kManifest and calls its entry, which returns the
 * ControlsFixture the handlers write into; every other function reaches that shared state through
 * it. open, click and press each end with settle, so queued messages have been dispatched and
 * handlers have logged before a test reads log_texts or count_of. close_all closes every window
 * and resets the reentry settings and the log, so one test's state does not reach the next.
 */
#include "controls_fixture.h"

#include "../../image/fixture_image.h"
#include "runtime/core/core.h"
#include "runtime/modules.h"
#include "runtime/ui/ui.h"
#include "runtime/ui/window_state.h"

namespace controls_fixture {
namespace {

namespace backend = platform::backend;

// Builtin classes, subclasses whose events are bound to the logging handlers of the image code,
// and the five windows whose records the image code keeps. SBlog and SLlog share SB_ValueChanged,
// and every CBlog, LBlog and PMlog also logs focus changes. Names such as CBsound, PBcancel and
// LBcardBacks repeat in more than one window, and in Wall SLdelay is an SBlog scroll bar rather
// than a slider. CBsound's Value is the string "True" in Wbuttons and the Boolean true in Wall;
// the manifest reader writes both as the same text.
const char kManifest[] = R"(
[project]
entry = "controls_main"

[[class]]
name = "Window"
builtin = true
[[class]]
name = "PushButton"
builtin = true
[[class]]
name = "CheckBox"
builtin = true
[[class]]
name = "StaticText"
builtin = true
[[class]]
name = "GroupBox"
builtin = true
[[class]]
name = "Listbox"
builtin = true
[[class]]
name = "PopupMenu"
builtin = true
[[class]]
name = "ScrollBar"
builtin = true
[[class]]
name = "Slider"
builtin = true
[[class]]
name = "EditField"
builtin = true
[[class]]
name = "Rectangle"
builtin = true

[[class]]
name = "Wcontrols"
super = "Window"
size = 20
[[class]]
name = "PBlog"
super = "PushButton"
size = 20
events = [{ name = "Action", code = "PB_Action" }, { name = "GotFocus", code = "CTL_GotFocus" },
  { name = "LostFocus", code = "CTL_LostFocus" }]
[[class]]
name = "CBlog"
super = "CheckBox"
size = 20
events = [{ name = "Action", code = "CB_Action" }, { name = "GotFocus", code = "CTL_GotFocus" },
  { name = "LostFocus", code = "CTL_LostFocus" }]
[[class]]
name = "LBlog"
super = "Listbox"
size = 20
events = [{ name = "Change", code = "LB_Change" }, { name = "DoubleClick", code = "LB_DoubleClick" },
  { name = "GotFocus", code = "CTL_GotFocus" }, { name = "LostFocus", code = "CTL_LostFocus" }]
[[class]]
name = "PMlog"
super = "PopupMenu"
size = 20
events = [{ name = "Change", code = "PM_Change" }, { name = "GotFocus", code = "CTL_GotFocus" },
  { name = "LostFocus", code = "CTL_LostFocus" }]
[[class]]
name = "SBlog"
super = "ScrollBar"
size = 20
events = [{ name = "ValueChanged", code = "SB_ValueChanged" }]
[[class]]
name = "SLlog"
super = "Slider"
size = 20
events = [{ name = "ValueChanged", code = "SB_ValueChanged" }]
[[class]]
name = "STlog"
super = "StaticText"
size = 20
events = [{ name = "AcceleratorKey", code = "ST_AcceleratorKey" },
  { name = "MouseDown", code = "ST_MouseDown" }]

[[window]]
name = "Wbuttons"
class = "Wcontrols"
properties = [["Title", "Buttons"], ["Left", 10], ["Top", 10], ["Width", 240], ["Height", 140],
  ["Frame", 0], ["Visible", true]]
[[window.control]]
class = "CBlog"
properties = [["Name", "CBsound"], ["Left", 20], ["Top", 10], ["Width", 180], ["Height", 18],
  ["Caption", "Play sounds"], ["Value", "True"]]
[[window.control]]
class = "CBlog"
properties = [["Name", "CBshuffle"], ["Left", 20], ["Top", 32], ["Width", 180], ["Height", 18],
  ["Caption", "Show shuffling"]]
[[window.control]]
class = "PBlog"
properties = [["Name", "PBoff"], ["Left", 20], ["Top", 66], ["Width", 80], ["Height", 24],
  ["Caption", "Off"], ["Enabled", false]]
[[window.control]]
class = "PBlog"
properties = [["Name", "PBapply"], ["Left", 110], ["Top", 66], ["Width", 80], ["Height", 24],
  ["Caption", "&Apply"]]
[[window.control]]
class = "PBlog"
properties = [["Name", "PBok"], ["Left", 20], ["Top", 100], ["Width", 80], ["Height", 24],
  ["Caption", "OK"], ["Default", true]]
[[window.control]]
class = "PBlog"
properties = [["Name", "PBcancel"], ["Left", 110], ["Top", 100], ["Width", 80], ["Height", 24],
  ["Caption", "Cancel"], ["Cancel", true]]

[[window]]
name = "Wlists"
class = "Wcontrols"
properties = [["Title", "Lists"], ["Left", 10], ["Top", 10], ["Width", 300], ["Height", 170],
  ["Frame", 0], ["Visible", true]]
[[window.control]]
class = "LBlog"
properties = [["Name", "LBcardBacks"], ["Left", 10], ["Top", 10], ["Width", 122], ["Height", 102],
  ["InitialValue", "Sunburst (Default)\rClassic Blue\rClassic Green\rClassic Red\rDark Blue and Gold\rDark Orange\rFancy Blue\rFancy Green\rFancy Red\rLake\rLily\rMetallic Green\rMetallic Purple\rSimple Blue\rSimple Green\rSimple Red\rSteel\rSwirls\rSwirls, Blue\rSwirls, Gold\rTartan\rYellow and Brown"],
  ["TextFont", "Geneva"], ["TextSize", 10]]
[[window.control]]
class = "LBlog"
properties = [["Name", "LBthree"], ["Left", 150], ["Top", 10], ["Width", 100], ["Height", 60],
  ["ListIndex", 2], ["InitialValue", "One\rTwo\rThree"]]
[[window.control]]
class = "PMlog"
properties = [["Name", "PMgridsize"], ["Left", 150], ["Top", 120], ["Width", 95], ["Height", 20],
  ["ListIndex", 1], ["InitialValue", "12 x 9\r10 x 9\r12 x 7\r10 x 7"]]

[[window]]
name = "Wscroll"
class = "Wcontrols"
properties = [["Title", "Scrolling"], ["Left", 10], ["Top", 10], ["Width", 300], ["Height", 130],
  ["Frame", 0], ["Visible", true]]
[[window.control]]
class = "SBlog"
properties = [["Name", "SBspeed"], ["Left", 10], ["Top", 10], ["Width", 219], ["Height", 16],
  ["Minimum", 0], ["Maximum", 100], ["LineStep", 1], ["PageStep", 10], ["Value", 90]]
[[window.control]]
class = "SBlog"
properties = [["Name", "SBempty"], ["Left", 250], ["Top", 10], ["Width", 16], ["Height", 100],
  ["Minimum", 0], ["Maximum", 0]]
[[window.control]]
class = "SBlog"
properties = [["Name", "SBlive"], ["Left", 10], ["Top", 40], ["Width", 219], ["Height", 16],
  ["Minimum", 0], ["Maximum", 100], ["LiveScroll", true]]
[[window.control]]
class = "SLlog"
properties = [["Name", "SLdelay"], ["Left", 10], ["Top", 70], ["Width", 219], ["Height", 24],
  ["Minimum", 0], ["Maximum", 100], ["LineStep", 1], ["PageStep", 10], ["Value", 90]]

[[window]]
name = "Wtext"
class = "Wcontrols"
properties = [["Title", "Text"], ["Left", 10], ["Top", 10], ["Width", 300], ["Height", 200],
  ["Frame", 0], ["Visible", true], ["HasBackColor", true], ["BackColor", 16777215]]
[[window.control]]
class = "STlog"
properties = [["Name", "STlabel"], ["Left", 10], ["Top", 10], ["Width", 120], ["Height", 16],
  ["Text", "&Difficulty:"]]
[[window.control]]
class = "STlog"
properties = [["Name", "STgrey"], ["Left", 10], ["Top", 30], ["Width", 120], ["Height", 16],
  ["Text", "MMMMMMMM"], ["Enabled", false], ["TextSize", 14], ["Bold", true]]
[[window.control]]
class = "STlog"
properties = [["Name", "STwrap"], ["Left", 150], ["Top", 10], ["Width", 60], ["Height", 60],
  ["Text", "words that wrap inside"], ["MultiLine", true], ["TextAlign", 2]]
[[window.control]]
class = "EditField"
properties = [["Name", "EFtext"], ["Left", 10], ["Top", 80], ["Width", 200], ["Height", 60],
  ["Text", "Stored before the pane"], ["MultiLine", true], ["ReadOnly", true]]
[[window.control]]
class = "Rectangle"
properties = [["Name", "RCband"], ["Left", 220], ["Top", 80], ["Width", 40], ["Height", 30],
  ["FillColor", 16711680], ["BorderWidth", 2], ["TopLeftColor", 65280],
  ["BottomRightColor", 255]]

[[window]]
name = "Wall"
class = "Wcontrols"
properties = [["Title", " Game Settings"], ["Left", 0], ["Top", 0], ["Width", 450], ["Height", 520],
  ["Frame", 1], ["Visible", true]]
[[window.control]]
class = "StaticText"
properties = [["Name", "StaticText1"], ["Left", 57], ["Top", 20], ["Width", 205], ["Height", 16],
  ["Text", "Game Settings"], ["TextFont", "System"], ["TextSize", 12], ["Bold", true]]
[[window.control]]
class = "GroupBox"
properties = [["Name", "GroupBox2"], ["Left", 11], ["Top", 53], ["Width", 207], ["Height", 135],
  ["Caption", "New Game Options"], ["TextFont", "Geneva"], ["TextSize", 10]]
[[window.control]]
class = "StaticText"
properties = [["Name", "StaticText5"], ["Left", 27], ["Top", 81], ["Width", 70], ["Height", 20],
  ["Text", "Difficulty:"], ["TextFont", "Geneva"], ["TextSize", 10]]
[[window.control]]
class = "PMlog"
properties = [["Name", "PMdifficulty"], ["Left", 108], ["Top", 78], ["Width", 95], ["Height", 20],
  ["InitialValue", "Standard\rEasy"], ["ListIndex", 0], ["TextFont", "Geneva"], ["TextSize", 10]]
[[window.control]]
class = "StaticText"
properties = [["Name", "StaticText4"], ["Left", 27], ["Top", 103], ["Width", 70], ["Height", 20],
  ["Text", "Grid Size:"], ["TextFont", "Geneva"], ["TextSize", 10]]
[[window.control]]
class = "PMlog"
properties = [["Name", "PMgridsize"], ["Left", 108], ["Top", 100], ["Width", 95], ["Height", 20],
  ["InitialValue", "12 x 9\r10 x 9\r12 x 7\r10 x 7"], ["ListIndex", 0], ["TextFont", "Geneva"],
  ["TextSize", 10]]
[[window.control]]
class = "StaticText"
properties = [["Name", "StaticText6"], ["Left", 27], ["Top", 125], ["Width", 80], ["Height", 20],
  ["Text", "Kings Start In:"], ["TextFont", "Geneva"], ["TextSize", 10]]
[[window.control]]
class = "PMlog"
properties = [["Name", "PMkingsstart"], ["Left", 108], ["Top", 122], ["Width", 95], ["Height", 20],
  ["InitialValue", "Center\rStaggered Pairs\rCorners\rInset Corners\rRandom\rCustom"],
  ["ListIndex", 0], ["TextFont", "Geneva"], ["TextSize", 10]]
[[window.control]]
class = "StaticText"
properties = [["Name", "STnewGameWarning"], ["Left", 13], ["Top", 154], ["Width", 203],
  ["Height", 20], ["Text", "changes require starting a new game"], ["TextFont", "Geneva"],
  ["TextSize", 9], ["TextAlign", 1], ["TextColor", 12582912]]
[[window.control]]
class = "GroupBox"
properties = [["Name", "GroupBox3"], ["Left", 231], ["Top", 53], ["Width", 207], ["Height", 135],
  ["Caption", "Card Backs"], ["TextFont", "Geneva"], ["TextSize", 10]]
[[window.control]]
class = "Rectangle"
properties = [["Name", "Rectangle1"], ["Left", 237], ["Top", 85], ["Width", 61], ["Height", 77],
  ["BorderWidth", 1], ["FillColor", 8421504], ["TopLeftColor", 0], ["BottomRightColor", 0]]
[[window.control]]
class = "LBlog"
properties = [["Name", "LBcardBacks"], ["Left", 304], ["Top", 74], ["Width", 122], ["Height", 102],
  ["InitialValue", "Sunburst (Default)\rClassic Blue\rClassic Green\rClassic Red\rDark Blue and Gold\rDark Orange\rFancy Blue\rFancy Green\rFancy Red\rLake\rLily\rMetallic Green\rMetallic Purple\rSimple Blue\rSimple Green\rSimple Red\rSteel\rSwirls\rSwirls, Blue\rSwirls, Gold\rTartan\rYellow and Brown"],
  ["ListIndex", 0], ["TextFont", "Geneva"], ["TextSize", 10]]
[[window.control]]
class = "GroupBox"
properties = [["Name", "GroupBox1"], ["Left", 11], ["Top", 196], ["Width", 427], ["Height", 159],
  ["Caption", "Other Options"], ["TextFont", "Geneva"], ["TextSize", 10]]
[[window.control]]
class = "CBlog"
properties = [["Name", "CBsound"], ["Left", 28], ["Top", 217], ["Width", 195], ["Height", 18],
  ["Caption", "Play sounds"], ["Value", true], ["TextFont", "Geneva"], ["TextSize", 10]]
[[window.control]]
class = "CBlog"
properties = [["Name", "CBcheatWarning"], ["Left", 28], ["Top", 237], ["Width", 195],
  ["Height", 18], ["Caption", "Warn before cheating"], ["Value", true], ["TextFont", "Geneva"],
  ["TextSize", 10]]
[[window.control]]
class = "CBlog"
properties = [["Name", "CBdimUnplayables"], ["Left", 28], ["Top", 257], ["Width", 195],
  ["Height", 18], ["Caption", "Dim unplayable cards"], ["Value", true], ["TextFont", "Geneva"],
  ["TextSize", 10]]
[[window.control]]
class = "CBlog"
properties = [["Name", "CBautoDeal"], ["Left", 231], ["Top", 217], ["Width", 195], ["Height", 20],
  ["Caption", "Automatically deal cards"], ["Value", true], ["TextFont", "Geneva"],
  ["TextSize", 10]]
[[window.control]]
class = "CBlog"
properties = [["Name", "CBgiveUpWarning"], ["Left", 231], ["Top", 237], ["Width", 195],
  ["Height", 20], ["Caption", "Warn before giving up"], ["Value", true], ["TextFont", "Geneva"],
  ["TextSize", 10]]
[[window.control]]
class = "CBlog"
properties = [["Name", "CBshowStats"], ["Left", 231], ["Top", 257], ["Width", 195],
  ["Height", 18], ["Caption", "Show statistics after each game"], ["TextFont", "Geneva"],
  ["TextSize", 10]]
[[window.control]]
class = "CBlog"
properties = [["Name", "CBshuffle"], ["Left", 120], ["Top", 293], ["Width", 288], ["Height", 20],
  ["Caption", "Show card shuffling and other movement"], ["Value", true], ["TextFont", "Geneva"],
  ["TextSize", 10]]
[[window.control]]
class = "SBlog"
properties = [["Name", "SLdelay"], ["Left", 122], ["Top", 316], ["Width", 219], ["Height", 16],
  ["Minimum", 0], ["Maximum", 100], ["LineStep", 1], ["PageStep", 10], ["Value", 90]]
[[window.control]]
class = "StaticText"
properties = [["Name", "STslow"], ["Left", 122], ["Top", 336], ["Width", 60], ["Height", 16],
  ["Text", "Slow"], ["TextFont", "Geneva"], ["TextSize", 10]]
[[window.control]]
class = "StaticText"
properties = [["Name", "STfast"], ["Left", 281], ["Top", 336], ["Width", 60], ["Height", 16],
  ["Text", "Fast"], ["TextAlign", 2], ["TextFont", "Geneva"], ["TextSize", 10]]
[[window.control]]
class = "PBlog"
properties = [["Name", "PBdefaults"], ["Left", 179], ["Top", 363], ["Width", 110], ["Height", 18],
  ["Caption", "Restore defaults"], ["TextFont", "Geneva"], ["TextSize", 10]]
[[window.control]]
class = "PBlog"
properties = [["Name", "PBnewGame"], ["Left", 50], ["Top", 402], ["Width", 95], ["Height", 20],
  ["Caption", "&New Game"], ["TextFont", "System"], ["TextSize", 12]]
[[window.control]]
class = "PBlog"
properties = [["Name", "PBcancel"], ["Left", 158], ["Top", 402], ["Width", 85], ["Height", 20],
  ["Caption", "Cancel"], ["Cancel", true], ["TextFont", "System"], ["TextSize", 12]]
[[window.control]]
class = "PBlog"
properties = [["Name", "PBdone"], ["Left", 256], ["Top", 402], ["Width", 85], ["Height", 20],
  ["Caption", "Done"], ["Default", true], ["TextFont", "System"], ["TextSize", 12]]
[[window.control]]
class = "EditField"
properties = [["Name", "EFinstructions"], ["Left", 11], ["Top", 436], ["Width", 280],
  ["Height", 74], ["MultiLine", true], ["ReadOnly", true], ["ScrollBar", true], ["Border", true],
  ["Text", "Drag cards from your hand onto the grid. Every neighbour must match the card in rank or suit. Complete books of four cards of one rank in 2 x 2 squares; when all twelve books are gone, you win."],
  ["TextFont", "Geneva"], ["TextSize", 10]]
[[window.control]]
class = "SLlog"
properties = [["Name", "SLspeed"], ["Left", 300], ["Top", 436], ["Width", 138], ["Height", 26],
  ["Minimum", 0], ["Maximum", 100], ["Value", 30]]
[[window.control]]
class = "StaticText"
properties = [["Name", "STdisabled"], ["Left", 300], ["Top", 470], ["Width", 138], ["Height", 16],
  ["Text", "A disabled label"], ["Enabled", false], ["TextFont", "Geneva"], ["TextSize", 10]]
[[window.control]]
class = "PBlog"
properties = [["Name", "PBoff"], ["Left", 300], ["Top", 490], ["Width", 80], ["Height", 20],
  ["Caption", "Disabled"], ["Enabled", false], ["TextFont", "Geneva"], ["TextSize", 10]]
[[window.control]]
class = "SBlog"
properties = [["Name", "SBoff"], ["Left", 390], ["Top", 490], ["Width", 48], ["Height", 16],
  ["Minimum", 0], ["Maximum", 0]]
)";

// Indexed by the event codes the image code logs, from Action as 1 through MouseDown as 8. Entry 0
// is unused because no handler logs code 0.
const char* const kEventNames[] = {"",         "Action",    "Change",         "ValueChanged",
                                   "GotFocus", "LostFocus", "AcceleratorKey", "DoubleClick",
                                   "MouseDown"};

// A control's name from its control state, or "?" for an object without one, such as a window.
std::string name_of(rt::Object* object) {
    if (rt::ui::ControlState* c = rt::ui::control_state(object))
        return c->name;
    return "?";
}

} // namespace

// Loads the image once per process, and later calls return the same fixture. The log and reentry
// settings therefore persist between tests unless close_all or clear_log resets them.
ControlsFixture& fixture() {
    static ControlsFixture* loaded = [] {
        // Modules are installed before the image's entry runs, and that entry calls RuntimeInit.
        rt::install_runtime_modules();
        // Static so the loaded image outlives this lambda and the fixture pointer into it stays
        // usable.
        static fixture::Loaded image = fixture::load(FIXTURE_CONTROLS, kManifest);
        // The manifest's entry is controls_main, which takes no arguments, initializes the runtime
        // from the project record and returns the image's ControlsFixture.
        return reinterpret_cast<ControlsFixture* (*)()>(image.entry)();
    }();
    return *loaded;
}

// One line per logged event in order, giving the event name, the control name and the value the
// handler read. For example, "Change LBthree 2" is logged when the list reports row 2.
std::vector<std::string> log_texts() {
    std::vector<std::string> out;
    ControlsFixture& f = fixture();
    // Only the first count entries are filled. The image stops logging at 256, so a longer
    // sequence is cut off silently.
    for (int i = 0; i < f.count; ++i) {
        const LogEntry& e = f.log[i];
        out.push_back(std::string(kEventNames[e.event]) + " " + name_of(e.object) + " " +
                      std::to_string(e.value));
    }
    return out;
}

// Counts entries with this event code whose control has this name. Matching is by name alone, so
// same-named controls in different open windows are counted together.
int count_of(int event, const std::string& name) {
    ControlsFixture& f = fixture();
    int n = 0;
    for (int i = 0; i < f.count; ++i)
        n += f.log[i].event == event && name_of(f.log[i].object) == name;
    return n;
}

// Resets only the count. Older entries are overwritten by the next handlers, and the 256-entry cap
// applies again from zero.
void clear_log() {
    fixture().count = 0;
}

// Brings the runtime and backend to rest: pending window changes are applied, queued messages are
// dispatched, and then every window is updated.
void settle() {
    // Window changes the runtime has held back are applied before the queue is read.
    rt::runtime_hooks().apply_pending_window_changes();
    platform::Message m;
    // The loop runs until peek_message finds nothing, so messages posted while dispatching are
    // handled in the same call.
    while (platform::peek_message(m)) {
        // A quit message is dropped instead of dispatched, and the loop goes on.
        if (m.kind == platform::msg::quit)
            continue;
        // A message the keyboard filter takes is not dispatched again; all others go through
        // normal dispatch.
        if (!rt::runtime_hooks().filter_keyboard(&m))
            platform::dispatch_message(m);
    }
    backend::update_all_windows();
}

// n indexes records and slots in the order the image code set them up: Wbuttons, Wlists, Wscroll,
// Wtext, Wall. The window is created from its record with that window's slot, then settled, so its
// initial messages and any handlers they trigger have run before the caller looks.
rt::Object* open(WindowNumber n) {
    ControlsFixture& f = fixture();
    // The slot belongs to the fixture, so the same one is passed each time that window number is
    // opened.
    rt::Object* window = RuntimeCreateWindow(f.records[n], &f.slots[n]);
    settle();
    return window;
}

// Closes the front window until none is open, so each RuntimeCloseWindow must lower
// open_window_count or the loop never ends.
void close_all() {
    while (rt::ui::open_window_count() > 0)
        RuntimeCloseWindow(rt::ui::front_window());
    settle();
    ControlsFixture& f = fixture();
    // -1 turns reentry off, because the list, popup and scroll handlers set their control again
    // only when reenter is zero or more.
    f.reenter = -1;
    // Stops CB_Action from flipping the check box back from inside its handler.
    f.reentering = false;
    // Empties the log as clear_log does, so the next test starts counting from zero.
    f.count = 0;
}

// Looks a control up by name in one window. The key string is made for the fetch and unlocked
// right after it.
rt::Object* control(rt::Object* window, const char* name) {
    rt::String* key = rt::make_string(name);
    rt::Object* found = RuntimeControlFetch(window, key);
    RuntimeUnlockString(key);
    return found;
}

// The backend pane of a control, or 0 when the object has no control state.
platform::WindowId pane_of(rt::Object* control) {
    rt::ui::ControlState* c = rt::ui::control_state(control);
    return c ? c->pane : 0;
}

// The native window of a runtime window, or 0 when the object has no window state.
platform::WindowId native_of(rt::Object* window) {
    rt::ui::WindowState* w = rt::ui::window_state(window);
    return w ? w->native : 0;
}

// Presses and releases mouse button 0 at a point given in window content coordinates. twice
// repeats the whole click, which a double-click test needs.
void click(rt::Object* window, int32_t x, int32_t y, bool twice) {
    platform::WindowId top = native_of(window);
    // y is shifted down by the window's frame band: with a band of 20, click(w, 30, 40) sends the
    // backend {30, 60}.
    platform::Point at = {x, y + platform::frame_band(top)};
    for (int i = 0; i < (twice ? 2 : 1); ++i) {
        backend::input_mouse_button(top, at, 0, true);
        // Settling between press and release lets handlers that run on button down, such as
        // MouseDown, log before the release is queued.
        settle();
        backend::input_mouse_button(top, at, 0, false);
        settle();
    }
}

// Sends one key stroke, wrapped in a modifier press and release when modifier_key is nonzero.
void press(uint32_t virtual_key, uint32_t modifier_key) {
    if (modifier_key)
        backend::input_key(modifier_key, true, false);
    backend::input_key(virtual_key, true, false);
    // The key goes up before the modifier, so the modifier is still down for both key events.
    backend::input_key(virtual_key, false, false);
    if (modifier_key)
        backend::input_key(modifier_key, false, false);
    // All queued key events are dispatched by this one settle, after the modifier is released.
    settle();
}

} // namespace controls_fixture
