/*
 * Checks the window lifecycle on the headless platform: which messages a procedure receives on
 * creation, activation and destruction, and that destruction goes children first and leaves every
 * handle refused. Other tests cover queued messages for dead windows, creation limits, close
 * requests, owned windows in the z-order, move and size reports, coordinates through a frame band,
 * and a procedure that destroys its own window. Windows are created with the fixture's make_window
 * or directly with create_window.
 */
#include "platform_fixture.h"

using namespace platform;

namespace {
using Log = std::vector<uint32_t>;
}

TEST_F(HeadlessTest, MessageSequencesOfWindowLife) {
    Log& first = new_log();
    Log& second = new_log();
    WindowId a = make_window({10, 10, 110, 110}, &first);
    // A new top-level window is created, shown, activated and focused in that order.
    EXPECT_EQ(first, (Log{msg::create, msg::show, msg::activate, msg::set_focus}));
    first.clear();
    WindowId b = make_window({20, 20, 120, 120}, &second);
    EXPECT_EQ(second, (Log{msg::create, msg::show, msg::activate, msg::set_focus}));
    // A second window takes activation, so the first gets an activate message and loses focus.
    EXPECT_EQ(first, (Log{msg::activate, msg::kill_focus}));
    EXPECT_EQ(active_window(), b);
    first.clear();
    second.clear();
    // Closing the active window hands activation back.
    ASSERT_TRUE(destroy_window(b));
    // b loses focus before it is destroyed, and a is activated and refocused.
    EXPECT_EQ(second, (Log{msg::kill_focus, msg::destroy}));
    EXPECT_EQ(first, (Log{msg::activate, msg::set_focus}));
    EXPECT_EQ(active_window(), a);
}

TEST_F(HeadlessTest, DestroyReachesChildrenFirstAndInvalidatesEveryHandle) {
    std::vector<std::pair<WindowId, uint32_t>> order;
    // Only destroy messages are logged; everything else still goes to the default procedure.
    auto recorder = [&order](const Message& m) {
        if (m.kind == msg::destroy)
            order.push_back({m.window, m.kind});
        return default_window_proc(m);
    };
    WindowSpec spec;
    spec.rect = {0, 0, 100, 100};
    spec.proc = recorder;
    std::string error;
    WindowId top = create_window(spec, error);
    spec.parent = top;
    spec.rect = {10, 10, 50, 50};
    WindowId child = create_window(spec, error);
    spec.parent = child;
    spec.rect = {1, 1, 5, 5};
    WindowId grandchild = create_window(spec, error);
    ASSERT_TRUE(grandchild);
    ASSERT_TRUE(destroy_window(top));
    std::vector<std::pair<WindowId, uint32_t>> expected = {
        {grandchild, msg::destroy}, {child, msg::destroy}, {top, msg::destroy}};
    // Destroying the top reaches the grandchild first and the top last.
    EXPECT_EQ(order, expected);
    for (WindowId w : {top, child, grandchild}) {
        EXPECT_FALSE(is_window(w));
        EXPECT_FALSE(show_window(w, true));
        EXPECT_FALSE(set_window_rect(w, {0, 0, 1, 1}));
        EXPECT_FALSE(invalidate(w));
        EXPECT_FALSE(post_message(w, msg::user));
        EXPECT_EQ(get_window_dc(w), 0u);
        EXPECT_FALSE(set_timer(w, 1, 10));
        // Dispatching to a dead handle returns 0.
        EXPECT_EQ(dispatch_message({w, msg::user}), 0);
    }
}

TEST_F(HeadlessTest, MessagesForAWindowDestroyedWhileQueuedAreDropped) {
    WindowId w = make_window({0, 0, 50, 50}, &new_log());
    WindowId other = make_window({0, 0, 50, 50});
    drain();
    post_message(w, msg::user);
    post_message(other, msg::user + 1);
    // The message already queued for w is dropped with w, so the next message is other's.
    destroy_window(w);
    Message m;
    ASSERT_TRUE(peek_message(m));
    EXPECT_EQ(m.window, other);
    EXPECT_EQ(m.kind, msg::user + 1);
}

TEST_F(HeadlessTest, CreationRefusesBadRequests) {
    WindowId top = make_window({0, 0, 50, 50});
    WindowId child = make_window({0, 0, 10, 10}, nullptr, style::visible, top);
    WindowId gone = make_window({0, 0, 10, 10});
    destroy_window(gone);
    struct Case {
        const char* what;
        WindowSpec spec;
    };
    auto spec = [](WindowId parent, WindowId owner, Rect r, uint32_t styles = style::visible) {
        WindowSpec s;
        s.parent = parent;
        s.owner = owner;
        s.rect = r;
        s.styles = styles;
        return s;
    };
    // Each case must fail with an error: a dead parent or owner, a child that also has an owner, a
    // rect with right or bottom before left or top, a width of 100000, and a frame child whose
    // parent is itself a child.
    const Case cases[] = {
        {"destroyed parent", spec(gone, 0, {0, 0, 10, 10})},
        {"destroyed owner", spec(0, gone, {0, 0, 10, 10})},
        {"child with an owner", spec(top, top, {0, 0, 10, 10})},
        {"negative size", spec(0, 0, {10, 10, 0, 0})},
        {"absurd size", spec(0, 0, {0, 0, 100000, 10})},
        {"frame child of a child", spec(child, 0, {0, 0, 10, 10}, style::frame_child)},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(create_window(c.spec, error), 0u) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST_F(HeadlessTest, CloseRequestDestroysUnlessTheProcedureDeclines) {
    bool allow = false;
    WindowSpec spec;
    spec.rect = {0, 0, 40, 40};
    spec.proc = [&allow](const Message& m) {
        // Returning 0 without passing the request on keeps the window; the default procedure
        // destroys it.
        if (m.kind == msg::close_request && !allow)
            return 0;
        return default_window_proc(m);
    };
    std::string error;
    WindowId w = create_window(spec, error);
    post_message(w, msg::close_request);
    drain();
    EXPECT_TRUE(is_window(w));
    allow = true;
    post_message(w, msg::close_request);
    drain();
    EXPECT_FALSE(is_window(w));
}

TEST_F(HeadlessTest, OwnedWindowStaysInFrontAndGoesWithItsOwner) {
    WindowId owner = make_window({0, 0, 200, 200});
    WindowId dialog = make_window({20, 20, 120, 120}, nullptr, style::visible, 0, owner);
    WindowId other = make_window({0, 0, 50, 50});
    bring_to_front(owner);
    // The list runs front to back: bringing the owner forward puts its owned dialog ahead of it.
    std::vector<WindowId> z = top_level_windows();
    ASSERT_EQ(z.size(), 3u);
    EXPECT_EQ(z[0], dialog);
    EXPECT_EQ(z[1], owner);
    EXPECT_EQ(z[2], other);
    destroy_window(owner);
    // Destroying the owner takes the owned window with it.
    EXPECT_FALSE(is_window(dialog));
}

TEST_F(HeadlessTest, MoveAndSizeAreReported) {
    std::vector<Message> seen;
    WindowSpec spec;
    spec.rect = {0, 0, 40, 40};
    spec.proc = [&seen](const Message& m) {
        if (m.kind == msg::move || m.kind == msg::size)
            seen.push_back(m);
        return default_window_proc(m);
    };
    std::string error;
    WindowId w = create_window(spec, error);
    // Only the origin changes, so only a move is reported, carrying the new position (5, 6).
    set_window_rect(w, {5, 6, 45, 46});  // moved only
    set_window_rect(w, {5, 6, 105, 56}); // sized only
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].kind, msg::move);
    EXPECT_EQ(std::make_pair(seen[0].x, seen[0].y), std::make_pair(5, 6));
    EXPECT_EQ(seen[1].kind, msg::size);
    // A size message carries the new width and height: {5, 6, 105, 56} is 100 by 50.
    EXPECT_EQ(std::make_pair(seen[1].x, seen[1].y), std::make_pair(100, 50));
    BitmapInfo surface;
    ASSERT_TRUE(backend::window_surface(w, surface));
    EXPECT_EQ(surface.width, 100);
    EXPECT_EQ(surface.height, 50);
}

TEST_F(HeadlessTest, CoordinatesThroughTheFrameBand) {
    WindowId top = make_window({100, 50, 300, 250});
    WindowId child = make_window({10, 20, 60, 70}, nullptr, style::visible, top);
    // The band lies above the client area: the window's rect keeps its client origin at (100, 50),
    // the client stays 200 by 200, and the band covers screen rows 26 to 50.
    ASSERT_TRUE(set_frame_band(top, 24));
    EXPECT_EQ(client_rect(top), (Rect{0, 0, 200, 200}));
    // The child's client origin is top's origin plus the child's offset, (100 + 10, 50 + 20), so
    // (1, 2) maps to (111, 72).
    EXPECT_EQ(client_to_screen(child, {1, 2}), (Point{111, 72}));
    EXPECT_EQ(screen_to_client(child, {111, 72}), (Point{1, 2}));
    WindowId bar = make_window({0, 0, 200, 24}, nullptr, style::visible | style::frame_child, top);
    // y = 30 is above the client top at 50, inside the band where the frame child bar sits.
    EXPECT_EQ(window_at({150, 30}), bar);   // in the band
    EXPECT_EQ(window_at({115, 75}), child); // in the child
    EXPECT_EQ(window_at({290, 240}), top);
    EXPECT_EQ(window_at({5, 5}), 0u);
    BitmapInfo surface;
    backend::window_surface(top, surface);
    // The surface holds the client plus the band: 200 + 24 rows.
    EXPECT_EQ(surface.height, 224);
}

// A procedure may destroy its own window and go on using what it captured.
TEST_F(HeadlessTest, ProcedureOutlivesTheWindowItDestroys) {
    std::vector<std::string> trail;
    WindowSpec spec;
    spec.rect = {0, 0, 20, 20};
    // Forty characters exceed the small-string buffer, so the copy captured by the lambda lives on
    // the heap.
    std::string name(40, 'w'); // long enough to live on the heap
    spec.proc = [name, &trail](const Message& m) {
        if (m.kind == msg::user) {
            destroy_window(m.window);
            trail.push_back(name + " after destroy");
        }
        return default_window_proc(m);
    };
    std::string error;
    WindowId w = create_window(spec, error);
    post_message(w, msg::user);
    drain();
    EXPECT_FALSE(is_window(w));
    // The captured name still reads correctly after the window was destroyed from inside its own
    // procedure.
    EXPECT_EQ(trail, (std::vector<std::string>{name + " after destroy"}));
}
