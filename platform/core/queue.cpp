// The message queue: posted and input messages in order, then paint
// messages, then due timers; the quit message once a quit was posted.
#include "platform/core/window_store.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace platform::core {

// Appends without checking the target; take_queued drops the message later if its window is gone
// by the time it comes out.
void push_message(const Message& m) {
    state().queue.push_back(m);
}

namespace {
// Built anew on each call, so every take after the quit repeats it. The code is cast to unsigned,
// so a quit code of -1 arrives as 0xFFFFFFFF in wparam.
Message quit_message() {
    Message m;
    m.kind = msg::quit;
    m.wparam = uint32_t(state().quit_code);
    m.time_ms = now();
    return m;
}

// Loops rather than returning false at the first stale entry, so one message for a destroyed
// window does not hide the ones behind it; window 0 means no window and is always kept.
bool take_queued(Message& out) {
    auto& q = state().queue;
    while (!q.empty()) {
        out = q.front();
        q.pop_front();
        if (out.window == 0 || find_window(out.window))
            return true; // messages for windows destroyed meanwhile are dropped
    }
    return false;
}

// The order of this chain is the queue's priority. Nothing here clears quit_posted, so once a quit
// is posted, paint and timer messages are no longer returned, though queued messages still come
// out first.
bool take_any(Message& out) {
    if (take_queued(out))
        return true;
    if (state().quit_posted) {
        out = quit_message();
        return true;
    }
    if (Window* w = next_to_paint()) {
        out = {w->handle, msg::paint, 0, 0, now(), 0, 0};
        return true;
    }
    return take_due_timer(out);
}
} // namespace

} // namespace platform::core

namespace platform {

using core::state;

// Pending drawing is presented and the backend pumped before looking, so input that arrived since
// the last call is queued first. If nothing is found, the backend's idle hook gets one chance to
// produce something before giving up.
bool peek_message(Message& out) {
    core::State& s = state();
    if (!s.initialized)
        return false;
    present_pending();
    backend::close_idle_audio();
    if (s.backend->pump)
        s.backend->pump();
    if (core::take_any(out)) {
        ++s.messages_taken;
        return true;
    }
    if (s.backend->idle) {
        s.backend->idle();
        if (core::take_any(out)) {
            ++s.messages_taken;
            return true;
        }
    }
    return false;
}

// The wait is bounded by the audio deadline and the nearest timer, a negative value meaning no
// bound. Example: audio gives 20, timer due at 1050 with now 1000 gives 50, so the wait is 20.
// Without a backend wait it sleeps at most 10 ms per round.
Message wait_message() {
    core::State& s = state();
    for (;;) {
        Message m;
        if (peek_message(m))
            return m;
        if (!s.initialized) {
            m.kind = msg::quit;
            return m;
        }
        int32_t timeout = backend::close_idle_audio();
        uint32_t due;
        if (backend::next_timer_due(due)) {
            uint32_t t = core::now();
            // A timer already due, or due now, gives 0 so the next peek finds it at once; the cap
            // keeps the value positive as an int32.
            int32_t until_timer = due > t ? int32_t(std::min<uint32_t>(due - t, 0x7FFFFFFF)) : 0;
            timeout = timeout < 0 ? until_timer : std::min(timeout, until_timer);
        }
        if (s.backend->wait)
            s.backend->wait(timeout);
        else
            std::this_thread::sleep_for(
                std::chrono::milliseconds(timeout < 0 ? 10 : std::min(timeout, 10)));
    }
}

// The procedure is copied into a local shared_ptr so it stays alive even if the window is
// destroyed during its own call.
int32_t dispatch_message(const Message& m) {
    core::Window* w = core::find_window(m.window);
    if (!w || w->destroying)
        return 0;
    std::shared_ptr<WindowProc> proc = w->proc;
    int32_t result = proc ? (*proc)(m) : default_window_proc(m);
    // The window is looked up again because the procedure may have destroyed it.
    if (m.kind == msg::paint) {
        // A procedure that never began painting leaves the area invalid;
        // validate it so the queue does not repeat the paint forever.
        if (core::Window* again = core::find_window(m.window); again && !again->painting)
            validate(m.window, nullptr);
    }
    return result;
}

// Calls the procedure at once, bypassing the queue. Unlike dispatch_message it does not skip
// windows marked destroying, which destroy_tree needs to deliver msg::destroy.
int32_t send_message(WindowId window, uint32_t kind, uint32_t wparam, int32_t lparam, int32_t x,
                     int32_t y) {
    core::Window* w = core::find_window(window);
    if (!w)
        return 0;
    Message m{window, kind, wparam, lparam, core::now(), x, y};
    std::shared_ptr<WindowProc> proc = w->proc;
    return proc ? (*proc)(m) : default_window_proc(m);
}

// Window 0 is accepted and gives a message with no window.
bool post_message(WindowId window, uint32_t kind, uint32_t wparam, int32_t lparam, int32_t x,
                  int32_t y) {
    if (!state().initialized || (window && !core::find_window(window)))
        return false;
    core::push_message({window, kind, wparam, lparam, core::now(), x, y});
    return true;
}

// A later call overwrites the code; nothing in the queue clears the flag.
void post_quit_message(int code) {
    state().quit_posted = true;
    state().quit_code = code;
}

bool quit_posted() {
    return state().quit_posted;
}

int32_t default_window_proc(const Message& m) {
    core::Window* w = core::find_window(m.window);
    if (!w)
        return 0;
    switch (m.kind) {
    case msg::close_request:
        destroy_window(m.window);
        return 0;
    case msg::erase_background:
        // wparam carries the device context to fill; the result is 1 only when the fill succeeded.
        return fill_rect(DcId(m.wparam), client_rect(m.window), w->background) ? 1 : 0;
    case msg::paint: {
        PaintInfo info;
        // Beginning and ending painting validates the area, so an unhandled paint does not repeat.
        if (begin_paint(m.window, info))
            end_paint(m.window, info);
        return 0;
    }
    case msg::set_cursor:
        // The parent decides first, as a frame decides for the controls in it.
        if (w->parent && send_message(w->parent, msg::set_cursor, m.wparam, m.lparam, m.x, m.y))
            return 1;
        set_cursor(system_cursor(SystemCursor::arrow));
        return 1;
    default:
        return 0;
    }
}

} // namespace platform

namespace platform::backend {
bool queue_has_messages() {
    return !core::state().queue.empty();
}
uint64_t messages_taken() {
    return core::state().messages_taken;
}
} // namespace platform::backend
