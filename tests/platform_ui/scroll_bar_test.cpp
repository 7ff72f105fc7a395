// Scroll bars: where their parts lie, which requests the mouse and the keys
// send to the parent, thumb tracking, auto-repeat, and the disabled look of
// an empty range.
#include "platform/controls/scroll_geometry.h"
#include "ui_fixture.h"

using namespace platform;
namespace ctl = platform::controls;
using ctl::scroll::bottom;
using ctl::scroll::end_scroll;
using ctl::scroll::line_down;
using ctl::scroll::line_up;
using ctl::scroll::page_down;
using ctl::scroll::page_up;
using ctl::scroll::thumb_position;
using ctl::scroll::thumb_track;

TEST(ScrollGeometry, PartsAlongTheBar) {
    struct Case {
        const char* name;
        int32_t length, thickness;
        ctl::ScrollState state;
        ctl::ScrollLayout expected; // arrow, track start, track end, thumb start, thumb length
    };
    const std::vector<Case> cases = {
        {"square thumb at the start", 116, 16, {0, 10, 0, 0}, {16, 16, 100, 16, 16}},
        {"square thumb at the end", 116, 16, {0, 10, 10, 0}, {16, 16, 100, 84, 16}},
        {"square thumb half way", 116, 16, {0, 10, 5, 0}, {16, 16, 100, 50, 16}},
        {"position clamped into the range", 116, 16, {0, 10, 99, 0}, {16, 16, 100, 84, 16}},
        {"negative range", 116, 16, {-10, 10, 0, 0}, {16, 16, 100, 50, 16}},
        {"proportional thumb", 116, 16, {0, 99, 0, 25}, {16, 16, 100, 16, 21}},
        {"proportional thumb at its last position",
         116,
         16,
         {0, 99, 75, 25},
         {16, 16, 100, 79, 21}},
        {"tiny page keeps a visible thumb", 116, 16, {0, 9999, 0, 1}, {16, 16, 100, 16, 8}},
        {"empty range: no thumb", 116, 16, {0, 0, 0, 0}, {16, 16, 100, 0, 0}},
        {"maximum below minimum: no thumb", 116, 16, {5, 2, 5, 0}, {16, 16, 100, 0, 0}},
        {"page covers everything: no thumb", 116, 16, {0, 9, 0, 10}, {16, 16, 100, 0, 0}},
        {"too short for a thumb", 40, 16, {0, 10, 0, 0}, {16, 16, 24, 0, 0}},
        {"too short for square arrows", 20, 16, {0, 10, 0, 0}, {10, 10, 10, 0, 0}},
    };
    for (const Case& c : cases) {
        ctl::ScrollLayout l = ctl::scroll_layout(c.length, c.thickness, c.state);
        EXPECT_EQ(l.arrow, c.expected.arrow) << c.name;
        EXPECT_EQ(l.track_start, c.expected.track_start) << c.name;
        EXPECT_EQ(l.track_end, c.expected.track_end) << c.name;
        EXPECT_EQ(l.thumb_start, c.expected.thumb_start) << c.name;
        EXPECT_EQ(l.thumb_length, c.expected.thumb_length) << c.name;
    }
}

TEST(ScrollGeometry, ThumbPositionsRoundTrip) {
    // With at least a pixel per position every position comes back exactly;
    // with more positions than pixels, within half a pixel's worth of them
    // (0..1000 over 152 pixels: 6.6 positions a pixel).
    struct Case {
        ctl::ScrollState state;
        int32_t slack;
    };
    for (Case c : {Case{{0, 10, 0, 0}, 0}, Case{{-50, 50, 0, 0}, 0}, Case{{3, 7, 0, 0}, 0},
                   Case{{0, 199, 0, 20}, 1}, Case{{0, 1000, 0, 0}, 4}}) {
        ctl::ScrollState s = c.state;
        // `max_position` is the last reachable position. With a page it is below `maximum`, as 75
        // is for 0..99 with page 25.
        for (int32_t p = s.minimum; p <= ctl::max_position(s); ++p) {
            s.position = p;
            ctl::ScrollLayout l = ctl::scroll_layout(200, 16, s);
            EXPECT_NEAR(ctl::position_for_thumb(l, s, l.thumb_start), p, c.slack)
                << s.minimum << ".." << s.maximum;
        }
        ctl::ScrollLayout l = ctl::scroll_layout(200, 16, s);
        // Thumb offsets beyond either end of the track clamp to the first and last positions.
        EXPECT_EQ(ctl::position_for_thumb(l, s, -1000), s.minimum);
        EXPECT_EQ(ctl::position_for_thumb(l, s, 1000), ctl::max_position(s));
    }
}

namespace {

constexpr uint32_t bar_id = 40;

class ScrollBarTest : public UiTest {
  protected:
    WindowId bar = 0;

    // A horizontal bar 116 x 16 at (10, 10): arrows 0..16 and 100..116,
    // range 0..10, position 5 (thumb 50..66).
    void SetUp() override {
        UiTest::SetUp();
        std::string error;
        // The last argument chooses a horizontal bar here; the snapshot gallery passes true for
        // its vertical one.
        bar = ctl::create_scroll_bar(spec({10, 10, 126, 26}, "", bar_id), false, error);
        ASSERT_NE(bar, 0u) << error;
        ctl::set_scroll_range(bar, 0, 10);
        ctl::set_scroll_pos(bar, 5);
        drain();
        notes.clear();
    }
};

} // namespace

TEST_F(ScrollBarTest, ClicksOnEachPartSendItsRequest) {
    struct Case {
        const char* name;
        Point at;
        std::vector<Note> expected;
    };
    const std::vector<Case> cases = {
        {"left arrow", {8, 8}, {scrolled(line_up, 5), scrolled(end_scroll, 5)}},
        {"right arrow", {108, 8}, {scrolled(line_down, 5), scrolled(end_scroll, 5)}},
        {"track before the thumb", {30, 8}, {scrolled(page_up, 5), scrolled(end_scroll, 5)}},
        {"track after the thumb", {80, 8}, {scrolled(page_down, 5), scrolled(end_scroll, 5)}},
        {"thumb without moving", {58, 8}, {scrolled(thumb_position, 5), scrolled(end_scroll, 5)}},
    };
    for (const Case& c : cases) {
        notes.clear();
        click(bar, c.at);
        EXPECT_EQ(notes, c.expected) << c.name;
        ctl::ScrollState s;
        ctl::scroll_state(bar, s);
        EXPECT_EQ(s.position, 5) << c.name << ": the bar waits for its parent to move it";
    }
}

TEST_F(ScrollBarTest, DraggingTheThumbTracksAndReleasesAtThePosition) {
    press(bar, {58, 8});
    // y 30 is below the 16-pixel bar, yet tracking continues because the held button keeps the bar
    // in charge of the mouse.
    move(bar, {66, 30}); // 8 px right: one step of 8.4 px rounds to position 6
    move(bar, {67, 30}); // still position 6: no request
    move(bar, {500, 8}); // far right: the last position
    release(bar, {500, 8});
    // Tracking reports each new position only once. The final `end_scroll` carries 5 because the
    // bar itself never moved.
    const std::vector<Note> expected = {scrolled(thumb_track, 6), scrolled(thumb_track, 10),
                                        scrolled(thumb_position, 10), scrolled(end_scroll, 5)};
    EXPECT_EQ(notes, expected);
    // Releasing the button gives up the capture.
    EXPECT_NE(capture_window(), bar);
}

TEST_F(ScrollBarTest, HeldArrowRepeatsWhileTheMouseStaysOnIt) {
    press(bar, {108, 8});
    // Advancing the fake clock by 400 ms and draining lets the repeat timer fire at least once.
    headless::advance_clock(400);
    drain();
    move(bar, {60, 60}); // off the arrow: repeating pauses
    headless::advance_clock(200);
    drain();
    release(bar, {60, 60});
    ASSERT_GE(notes.size(), 3u);
    EXPECT_EQ(notes.front(), scrolled(line_down, 5));
    EXPECT_EQ(notes.back(), scrolled(end_scroll, 5));
    // The press's own request comes first and `end_scroll` comes last. Everything between them is
    // a repeat.
    const size_t repeats = notes.size() - 2;
    EXPECT_GE(repeats, 1u);
    for (size_t i = 1; i + 1 < notes.size(); ++i)
        EXPECT_EQ(notes[i], scrolled(line_down, 5));
}

TEST_F(ScrollBarTest, KeysSendRequestsWhenFocused) {
    set_focus(bar);
    drain();
    const std::vector<std::pair<uint32_t, uint32_t>> cases = {
        {key::left, line_up},          {key::up, line_up},      {key::right, line_down},
        {key::down, line_down},        {key::page_up, page_up}, {key::page_down, page_down},
        {key::home, ctl::scroll::top}, {key::end, bottom},
    };
    for (auto [k, code] : cases) {
        notes.clear();
        key(k);
        EXPECT_EQ(notes, (std::vector<Note>{scrolled(code, 5), scrolled(end_scroll, 5)}))
            << "key " << k;
    }
}

TEST_F(ScrollBarTest, AnEmptyRangeDisablesTheBar) {
    // A range with maximum below minimum, such as 7..3, counts as empty just as 0..0 does.
    for (auto [minimum, maximum] : {std::pair{0, 0}, std::pair{7, 3}}) {
        ctl::set_scroll_range(bar, minimum, maximum);
        EXPECT_FALSE(ctl::scroll_bar_active(bar));
        notes.clear();
        // Clicks on the arrow and the thumb, and a key with the focus, all send nothing while the
        // range is empty.
        click(bar, {8, 8});
        click(bar, {58, 8});
        set_focus(bar);
        key(key::right);
        EXPECT_TRUE(notes.empty()) << minimum << ".." << maximum;
    }
    ctl::set_scroll_range(bar, 0, 3);
    EXPECT_TRUE(ctl::scroll_bar_active(bar));
    // A disabled window makes the bar inactive even with a valid range.
    enable_window(bar, false);
    EXPECT_FALSE(ctl::scroll_bar_active(bar));
}

TEST_F(ScrollBarTest, PositionIsClampedToTheRange) {
    ctl::ScrollState s;
    // Positions outside 0..10 are pulled to the nearer end.
    ctl::set_scroll_pos(bar, 50);
    ctl::scroll_state(bar, s);
    EXPECT_EQ(s.position, 10);
    ctl::set_scroll_pos(bar, -3);
    ctl::scroll_state(bar, s);
    EXPECT_EQ(s.position, 0);
    ctl::set_scroll_pos(bar, 8);
    ctl::set_scroll_range(bar, 0, 4); // shrinking the range pulls the position in
    ctl::scroll_state(bar, s);
    EXPECT_EQ(s.position, 4);
}
