/*
 * Loads the window tests' image once and gives the tests helpers to read its event log, make and
 * close windows, and step the runtime's loop on the headless platform. fixture() installs the
 * runtime modules, loads the image built from kManifest and calls its entry. The Fixture that
 * entry returns holds the window records, the window slots, the flags and the log. Every other
 * helper reaches that same Fixture through fixture(), so whichever helper runs first loads the
 * image.
 */
#include "window_fixture.h"

#include "../image/fixture_image.h"
#include "runtime/modules.h"
#include "runtime/ui/window_state.h"

namespace ui_fixture {
namespace {

// Canvases and windows with every handler the log needs. Wmain is a
// growable document window with nested canvases and anchored ones;
// Wdialog a movable modal window; Wmodal closes itself with a timer;
// Wtimers holds one timer of each mode.
const char kManifest[] = R"(
[project]
entry = "fixture_main"

[[class]]
name = "Window"
builtin = true
[[class]]
name = "Canvas"
builtin = true
[[class]]
name = "Timer"
builtin = true

[[class]]
name = "Wmain"
super = "Window"
size = 20
events = [
  { name = "Open", code = "W_Open" }, { name = "Close", code = "W_Close" },
  { name = "CancelClose", code = "W_CancelClose" }, { name = "MouseDown", code = "W_MouseDown" },
  { name = "MouseDrag", code = "W_MouseDrag" }, { name = "MouseUp", code = "W_MouseUp" },
  { name = "Resized", code = "W_Resized" }, { name = "KeyDown", code = "W_KeyDown" },
]
[[class]]
name = "CVboard"
super = "Canvas"
size = 20
events = [
  { name = "Open", code = "CV_Open" }, { name = "Close", code = "CV_Close" },
  { name = "MouseDown", code = "CV_MouseDown" }, { name = "MouseDrag", code = "CV_MouseDrag" },
  { name = "MouseUp", code = "CV_MouseUp" }, { name = "Paint", code = "CV_Paint" },
  { name = "MouseEnter", code = "CV_MouseEnter" }, { name = "MouseExit", code = "CV_MouseExit" },
  { name = "MouseMove", code = "CV_MouseMove" },
]
[[class]]
name = "TMlog"
super = "Timer"
size = 20
events = [{ name = "Open", code = "TM_Open" }, { name = "Action", code = "TM_Action" }]
[[class]]
name = "TMclose"
super = "Timer"
size = 20
events = [{ name = "Action", code = "TMclose_Action" }]
[[class]]
name = "TMsilent"
super = "Timer"
size = 20
[[class]]
name = "Wplain"
super = "Window"
size = 20
events = [{ name = "Open", code = "W_Open" }, { name = "Paint", code = "W_Paint" }]

[[window]]
name = "Wmain"
class = "Wmain"
properties = [["Title", "Main"], ["Left", 20], ["Top", 30], ["Width", 300], ["Height", 200],
  ["Frame", 0], ["Placement", 0], ["GrowIcon", true], ["MinWidth", 100], ["MinHeight", 80],
  ["MaxWidth", 600], ["MaxHeight", 500], ["Visible", true], ["MacProcID", 7]]
[[window.control]]
class = "CVboard"
properties = [["Name", "CVbig"], ["Index", "-2147483648"], ["Left", 0], ["Top", 0], ["Width", 300],
  ["Height", 200], ["LockLeft", true], ["LockTop", true], ["LockRight", true], ["LockBottom", true]]
[[window.control]]
class = "CVboard"
properties = [["Name", "CVcard"], ["Index", 0], ["Left", 10], ["Top", 10], ["Width", 40], ["Height", 60]]
[[window.control]]
class = "CVboard"
properties = [["Name", "CVcard"], ["Index", 1], ["Left", 60], ["Top", 10], ["Width", 40], ["Height", 60]]
[[window.control]]
class = "CVboard"
properties = [["Name", "CVcorner"], ["Left", 250], ["Top", 150], ["Width", 40], ["Height", 40],
  ["LockRight", true], ["LockBottom", true], ["NoSuchProperty", "x"]]
[[window.control]]
class = "CVboard"
properties = [["Name", "CVafter"], ["Left", 200], ["Top", 100], ["Width", 100], ["Height", 100],
  ["Visible", false]]
[[window.control]]
class = "CVboard"
properties = [["Name", "CVoff"], ["Left", 120], ["Top", 10], ["Width", 40], ["Height", 40],
  ["Enabled", "false"]]
[[window.control]]
class = "TMlog"
properties = [["Name", "TMidle"], ["Left", 0], ["Top", 0]]

[[window]]
name = "Wdialog"
class = "Wplain"
properties = [["Title", "Dialog"], ["Width", 200], ["Height", 100], ["Frame", 1], ["Placement", 0],
  ["Visible", true]]

[[window]]
name = "Wmodal"
class = "Wplain"
properties = [["Title", "Modal"], ["Width", 120], ["Height", 60], ["Frame", 1], ["Visible", false]]
[[window.control]]
class = "TMclose"
properties = [["Name", "TMclose"], ["Mode", 1], ["Period", 40]]

[[window]]
name = "Wtimers"
class = "Wplain"
properties = [["Title", "Timers"], ["Width", 100], ["Height", 50], ["Visible", true]]
[[window.control]]
class = "TMlog"
properties = [["Name", "TMsingle"], ["Period", 100], ["Mode", 1]]
[[window.control]]
class = "TMlog"
properties = [["Name", "TMmulti"], ["Mode", 2], ["Period", 50]]
[[window.control]]
class = "TMsilent"
properties = [["Name", "TMsilent"], ["Mode", 0], ["Period", -5]]

[[window]]
name = "Wplain"
class = "Wplain"
properties = [["Title", "Plain"], ["Width", 160], ["Height", 90], ["Frame", 0], ["Visible", true],
  ["HasBackColor", true], ["BackColor", 13421823]]
[[window.control]]
class = "CVboard"
properties = [["Name", "CVpad"], ["Left", 20], ["Top", 20], ["Width", 100], ["Height", 50]]
)";

// Indexed by LogEntry::event, so the order must follow the Code enum in window_fixture.h, which
// starts at kOpen = 1, and index 0 stays unused. For example, event 4 (kMouseDown) reads
// "MouseDown". The index is not range-checked, so each new code needs its name appended here as
// well.
const char* const kEventNames[] = {
    "",      "Open",    "Close",  "CancelClose", "MouseDown",  "MouseDrag", "MouseUp",
    "Paint", "Resized", "Action", "KeyDown",     "MouseEnter", "MouseExit", "MouseMove"};

// The body of the periodic task that pass() keeps registered, with period 1, only while its loop
// runs.
void no_op(void*) {
}

} // namespace

// The lambda runs only on the first call. The modules are installed before the image loads. The
// image sits in a function-local static, so the entry's code and the Fixture it returns stay valid
// for the whole run.
Fixture& fixture() {
    static Fixture* loaded = [] {
        rt::install_runtime_modules();
        static fixture::Loaded image = fixture::load(FIXTURE_WINDOWS, kManifest);
        return reinterpret_cast<Fixture* (*)()>(image.entry)();
    }();
    return *loaded;
}

// A control gives its key, such as "CVbig" or "CVcard$0". Any other object with a class gives that
// class's first name, such as "Wmain". Null or classless objects give "nil".
std::string name_of(rt::Object* object) {
    if (rt::ui::ControlState* c = rt::ui::control_state(object))
        return rt::ui::control_key(c->name, c->index);
    if (object && object->cls)
        return std::string(rt::first_class_name(object->cls));
    return "nil";
}

// Only the first count entries are read. The point in a and b is added only for the four mouse
// events that carry one, so a press at 20,30 on Wmain reads "MouseDown Wmain 20,30".
std::vector<std::string> log_texts(bool with_coordinates) {
    std::vector<std::string> out;
    Fixture& f = fixture();
    for (int i = 0; i < f.count; ++i) {
        const LogEntry& e = f.log[i];
        std::string text = std::string(kEventNames[e.event]) + " " + name_of(e.object);
        bool has_point = e.event == kMouseDown || e.event == kMouseDrag || e.event == kMouseUp ||
                         e.event == kMouseMove;
        if (with_coordinates && has_point)
            text += " " + std::to_string(e.a) + "," + std::to_string(e.b);
        out.push_back(text);
    }
    return out;
}

// Entries stay in the array; resetting count is enough because log_texts reads no further than it.
void clear_log() {
    fixture().count = 0;
}

// records and slots are indexed by WindowNumber, kMain through kPlain, which fits their five
// entries; the runtime puts the new window in slots[n].
rt::Object* create(WindowNumber n) {
    Fixture& f = fixture();
    return RuntimeCreateWindow(f.records[n], &f.slots[n]);
}

// Closes the front window until none is open. It then sets mouse_down_result,
// window_mouse_down_result and cancel_close back to true, false and false, the values each test
// starts from.
void close_all() {
    while (rt::ui::open_window_count() > 0)
        RuntimeCloseWindow(rt::ui::front_window());
    Fixture& f = fixture();
    f.mouse_down_result = true;
    f.window_mouse_down_result = false;
    f.cancel_close = false;
}

// Each turn applies pending window changes, tracks the mouse, dispatches the queued messages the
// keyboard filter does not take, then runs the periodic tasks. A quit message is never dispatched
// and only ends the drain. A timer or left-button release also ends it and leaves later messages
// for the next turn, which is why tests often call pass(3) after input.
void pass(int times) {
    rt::PeriodicTask* keep_turning = rt::add_periodic_task(no_op, nullptr, 1);
    rt::RuntimeHooks& hooks = rt::runtime_hooks();
    for (int i = 0; i < times; ++i) {
        hooks.apply_pending_window_changes();
        hooks.track_mouse();
        platform::Message m;
        while (platform::peek_message(m)) {
            if (m.kind == platform::msg::quit)
                break;
            if (!hooks.filter_keyboard(&m))
                platform::dispatch_message(m);
            if (m.kind == platform::msg::timer || m.kind == platform::msg::left_up)
                break; // one pass takes what one loop pass would
        }
        rt::run_periodic_tasks();
    }
    rt::remove_periodic_task(keep_turning);
}

// Gives 0 when the object has no window state, and also when its state holds no native window.
platform::WindowId native_of(rt::Object* window) {
    rt::ui::WindowState* w = rt::ui::window_state(window);
    return w ? w->native : 0;
}

} // namespace ui_fixture
