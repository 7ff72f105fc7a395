// Line breaking of the read-only text box, and its scrolling by bar, wheel
// and keys.
#include "platform/controls/text_layout.h"
#include "ui_fixture.h"

using namespace platform;
namespace ctl = platform::controls;

TEST(TextLayout, BreaksParagraphsAndWrapsAtSpaces) {
    // Every byte is 1 pixel wide, so widths are character counts.
    auto width = [](std::string_view s) { return int32_t(s.size()); };
    struct Case {
        const char* name;
        std::string text;
        int32_t width;
        std::vector<std::string> lines;
    };
    // A 10-letter word at width 4 gives lines of 4, 4 and 2. At width 0 each line still takes one
    // character. In the UTF-8 case a line of width 3 holds only one two-byte character, since a
    // third byte would split the next.
    const std::vector<Case> cases = {
        {"fits", "one two", 20, {"one two"}},
        {"wraps at a space", "one two three", 8, {"one two", "three"}},
        {"CR LF is one break", "a\r\nb", 20, {"a", "b"}},
        {"CR and LF alone break", "a\rb\nc", 20, {"a", "b", "c"}},
        {"empty paragraphs are lines", "a\r\n\r\nb", 20, {"a", "", "b"}},
        {"trailing break gives an empty last line", "a\n", 20, {"a", ""}},
        {"a long word is broken", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"spaces at a break are dropped", "aaa    bbb", 5, {"aaa", "bbb"}},
        {"nothing", "", 10, {""}},
        {"width below one character still progresses", "abc", 0, {"a", "b", "c"}},
        {"UTF-8 characters are not split",
         "\xC3\xA9\xC3\xA9\xC3\xA9",
         3,
         {"\xC3\xA9", "\xC3\xA9", "\xC3\xA9"}},
    };
    for (const Case& c : cases) {
        // Each line is a start and a length into the given text, with no break characters or
        // dropped spaces, so the expected strings are cut from c.text.
        std::vector<ctl::TextLine> lines = ctl::layout_text(c.text, c.width, width);
        std::vector<std::string> got;
        for (const ctl::TextLine& l : lines)
            got.push_back(c.text.substr(l.start, l.length));
        EXPECT_EQ(got, c.lines) << c.name;
    }
}

namespace {

class TextBoxTest : public UiTest {
  public: // table cases reach the fixture through a reference
    WindowId box = 0;
    void SetUp() override {
        UiTest::SetUp();
        std::string text;
        // Forty lines each ending with CR LF: 40 lines of text and an empty 41st.
        for (int i = 1; i <= 40; ++i)
            text += "Line " + std::to_string(i) + "\r\n";
        std::string error;
        // The fixture's spec helper makes the box a child of the dialog window, with id 50.
        box = ctl::create_text_box(spec({10, 10, 210, 110}, text, 50), error);
        ASSERT_NE(box, 0u) << error;
        drain();
    }
};

} // namespace

TEST_F(TextBoxTest, CountsLinesAndScrollsWithinTheText) {
    EXPECT_EQ(ctl::text_line_count(box), 41); // the text ends with a break
    EXPECT_EQ(ctl::text_first_line(box), 0);
    // Scrolling past the end is clamped; the bounds are loose because the exact last first line
    // depends on how many lines the box shows.
    ctl::text_scroll_to(box, 1000);
    const int32_t last_first = ctl::text_first_line(box);
    EXPECT_GT(last_first, 30);
    EXPECT_LT(last_first, 41);
    // A negative target clamps to the first line.
    ctl::text_scroll_to(box, -5);
    EXPECT_EQ(ctl::text_first_line(box), 0);
}

// The cases share one box and run in order, each starting where the last one left off: the wheel
// goes to 3 and back to 0, the keys to 1 and back.
TEST_F(TextBoxTest, WheelKeysAndBarScrollIt) {
    struct Case {
        const char* name;
        std::function<void(TextBoxTest&)> act;
        int32_t first_line;
    };
    const std::vector<Case> cases = {
        {"wheel down a notch",
         [](TextBoxTest& t) {
             // The point is translated into the dialog's frame; a delta of -120 is one notch down,
             // which moves three lines.
             backend::input_mouse_wheel(t.top, t.frame_point(t.box, {50, 50}), -120);
             t.drain();
         },
         3},
        {"wheel up a notch",
         [](TextBoxTest& t) {
             backend::input_mouse_wheel(t.top, t.frame_point(t.box, {50, 50}), 120);
             t.drain();
         },
         0},
        {"down key", [](TextBoxTest& t) { t.key(key::down); }, 1},
        {"up key", [](TextBoxTest& t) { t.key(key::up); }, 0},
        {"bar's lower arrow",
         [](TextBoxTest& t) {
             WindowId b = ctl::text_scroll_bar(t.box);
             // Four pixels above the bar's client bottom is taken to be on its lower arrow.
             t.click(b, {8, client_rect(b).bottom - 4});
         },
         1},
        {"bar's upper arrow",
         [](TextBoxTest& t) {
             t.click(ctl::text_scroll_bar(t.box), {8, 4});
         },
         0},
    };
    // The box needs focus for the Up and Down keys to reach it.
    set_focus(box);
    drain();
    for (const Case& c : cases) {
        c.act(*this);
        EXPECT_EQ(ctl::text_first_line(box), c.first_line) << c.name;
    }
    ctl::ScrollState s;
    ASSERT_TRUE(ctl::scroll_state(ctl::text_scroll_bar(box), s));
    EXPECT_EQ(s.position, 0);
    // Page Down moves more than one line, and the bar's position then equals the text's first
    // line.
    key(key::page_down);
    ctl::scroll_state(ctl::text_scroll_bar(box), s);
    EXPECT_EQ(s.position, ctl::text_first_line(box)); // the bar follows the text
    EXPECT_GT(s.position, 1);
}

TEST_F(TextBoxTest, TheBarIsDisabledWhileEverythingFits) {
    // One short line fits the box, so the bar is shown inactive; 2000 letters wrap into many lines
    // and turn it on.
    ctl::set_control_text(box, "Short.");
    EXPECT_EQ(ctl::text_line_count(box), 1);
    EXPECT_FALSE(ctl::scroll_bar_active(ctl::text_scroll_bar(box)));
    ctl::set_control_text(box, std::string(2000, 'x'));
    EXPECT_TRUE(ctl::scroll_bar_active(ctl::text_scroll_bar(box)));
    // Wrapping does not change the text the box hands back.
    EXPECT_EQ(ctl::control_text(box), std::string(2000, 'x'));
}

TEST_F(TextBoxTest, NarrowingTheBoxWrapsTheTextAgain) {
    ctl::set_control_text(box, "The quick brown fox jumps over the lazy dog.");
    const int32_t wide = ctl::text_line_count(box);
    // The box gets narrower, and the drain handles the resize, which lays the text out again,
    // before the count is read.
    set_window_rect(box, {10, 10, 80, 110});
    drain();
    EXPECT_GT(ctl::text_line_count(box), wide);
}
