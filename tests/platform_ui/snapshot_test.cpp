// The controls and menus as pictures: each gallery is drawn on the headless
// backend and compared with a reference PNG within a small tolerance.
// QUILLMOOR_UPDATE_REFERENCES=1 writes the references instead (look at them
// before committing).
#include "platform/controls/theme.h"
#include "ui_fixture.h"

#include <png.h>

#include <cstdio>
#include <filesystem>

using namespace platform;
namespace ctl = platform::controls;
namespace mn = platform::menus;

namespace {

// Pixels are packed three bytes each, red, green and blue, row after row.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
};

bool read_png(const std::string& path, Image& out) {
    png_image img{};
    // libpng's simplified API needs the version set before `begin_read`.
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str()))
        return false;
    // The format is set after reading the header, so the pixels come back as RGB whatever the file
    // stores. `PNG_IMAGE_SIZE` sizes the buffer for that format.
    img.format = PNG_FORMAT_RGB;
    out.width = int(img.width);
    out.height = int(img.height);
    out.rgb.resize(PNG_IMAGE_SIZE(img));
    // A row stride of 0 asks for tightly packed rows, which matches the size computed above.
    return png_image_finish_read(&img, nullptr, out.rgb.data(), 0, nullptr) != 0;
}

// Pixels whose colour differs by more than `tolerance` in some channel.
size_t differing_pixels(const Image& a, const Image& b, int tolerance) {
    size_t n = 0;
    // Both images are assumed to be the same size; `expect_matches` checks the width and height
    // before calling. The `break` makes each pixel count once, however many of its channels
    // differ.
    for (size_t i = 0; i + 2 < a.rgb.size(); i += 3) {
        for (int c = 0; c < 3; ++c) {
            if (std::abs(int(a.rgb[i + c]) - int(b.rgb[i + c])) > tolerance) {
                ++n;
                break;
            }
        }
    }
    return n;
}

class SnapshotTest : public UiTest {
  protected:
    // Compares the window's picture with the reference of that name.
    void expect_matches(WindowId window, const std::string& name) {
        // Painting first makes the snapshot show the window's current state.
        update_window(window);
        const std::string out = std::string(SNAPSHOT_OUT_DIR) + "/" + name + ".png";
        const std::string reference = std::string(REFERENCE_DIR) + "/" + name + ".png";
        std::filesystem::create_directories(SNAPSHOT_OUT_DIR);
        std::string error;
        ASSERT_TRUE(headless::snapshot(window, out, error)) << error;
        // The mere presence of the variable switches to writing references. The new picture is
        // copied over the reference and no comparison is made.
        if (std::getenv("QUILLMOOR_UPDATE_REFERENCES")) {
            std::filesystem::copy_file(out, reference,
                                       std::filesystem::copy_options::overwrite_existing);
            return;
        }
        Image got, want;
        ASSERT_TRUE(read_png(out, got)) << out;
        ASSERT_TRUE(read_png(reference, want)) << "no reference " << reference;
        ASSERT_EQ(got.width, want.width) << name;
        ASSERT_EQ(got.height, want.height) << name;
        // Font rasterising may differ by a shade at glyph edges; shapes may not.
        const size_t allowed = size_t(got.width) * got.height / 200;
        EXPECT_LE(differing_pixels(got, want, 40), allowed) << name << ": see " << out;
    }

    WindowId gallery() {
        std::string error;
        auto s = [this](Rect r, const char* text, uint32_t id) { return spec(r, text, id); };
        // Creation errors are not checked here. A control that fails to appear shows up as a
        // picture mismatch.
        ctl::create_group_box(s({8, 4, 312, 232}, "&Options", 1), error);
        ctl::create_push_button(s({20, 24, 100, 47}, "&Default", 2), true, error);
        WindowId normal =
            ctl::create_push_button(s({108, 24, 188, 47}, "&Normal", 3), false, error);
        WindowId off = ctl::create_push_button(s({196, 24, 276, 47}, "Disabled", 4), false, error);
        enable_window(off, false);
        WindowId on = ctl::create_check_box(s({20, 56, 140, 74}, "&Checked", 5), error);
        ctl::set_check(on, true);
        ctl::create_check_box(s({150, 56, 290, 74}, "Unchecked", 6), error);
        WindowId grey = ctl::create_check_box(s({20, 78, 160, 96}, "Disabled, checked", 7), error);
        ctl::set_check(grey, true);
        enable_window(grey, false);
        WindowId combo = ctl::create_combo_box(s({20, 102, 160, 123}, "", 8), error);
        for (const char* row : {"Standard rules", "Easy rules", "Tournament"})
            ctl::combo_add(combo, row);
        ctl::combo_set_selection(combo, 0);
        WindowId combo_off = ctl::create_combo_box(s({168, 102, 300, 123}, "", 9), error);
        ctl::combo_add(combo_off, "Disabled");
        ctl::combo_set_selection(combo_off, 0);
        enable_window(combo_off, false);
        WindowId h = ctl::create_scroll_bar(s({20, 132, 180, 148}, "", 10), false, error);
        ctl::set_scroll_range(h, 0, 10);
        ctl::set_scroll_pos(h, 3);
        WindowId empty = ctl::create_scroll_bar(s({20, 154, 180, 170}, "", 11), false, error);
        ctl::set_scroll_range(empty, 0, 0);
        WindowId v = ctl::create_scroll_bar(s({188, 132, 204, 222}, "", 12), true, error);
        ctl::set_scroll_range(v, 0, 4);
        ctl::set_scroll_pos(v, 4);
        WindowId text = ctl::create_text_box(
            s({212, 132, 302, 222},
              "Read-only text that wraps\r\nand scrolls.\r\n\r\nMore lines follow "
              "below the box.",
              13),
            error);
        (void)text;
        // The focus goes to Normal so the picture includes a focused button, and the drain lets
        // every control paint.
        set_focus(normal);
        drain();
        // The enabled combo box is returned so a test can open its list.
        return combo;
    }
};

} // namespace

TEST_F(SnapshotTest, StandardControls) {
    gallery();
    expect_matches(top, "controls");
}

TEST_F(SnapshotTest, PressedButtonAndOpenComboList) {
    WindowId combo = gallery();
    WindowId normal = 0;
    for (WindowId c : child_windows(top)) {
        // Buttons keep the & in their text, so the search must use "&Normal".
        if (ctl::control_text(c) == "&Normal")
            normal = c;
    }
    press(normal, {10, 10}); // held down: drawn pushed in
    expect_matches(top, "controls-pressed");
    release(normal, {200, 200});
    // Opening the list gives it its own window, which is compared alone under "combo-list".
    click(combo, {10, 10});
    WindowId list = ctl::combo_list_window(combo);
    ASSERT_NE(list, 0u);
    expect_matches(list, "combo-list");
}

TEST_F(SnapshotTest, MenuBarAndPullDown) {
    mn::MenuId file = mn::create_menu();
    mn::append_item(file, {"&New Game\tCtrl+N", 1, 0, 0});
    mn::append_item(file, {"&Open...\tCtrl+O", 2, mn::item_flag::grayed, 0});
    mn::append_item(file, {"-", 0, mn::item_flag::separator, 0});
    mn::append_item(file, {"&Sound", 3, mn::item_flag::checked, 0});
    mn::append_item(file, {"&Quit\tCtrl+Q", 4, 0, 0});
    mn::MenuId bar = mn::create_menu();
    mn::append_item(bar, {"&File", 0, 0, file});
    // Edit is greyed and has an empty submenu, so the bar shows a greyed title.
    mn::append_item(bar, {"&Edit", 0, mn::item_flag::grayed, mn::create_menu()});
    mn::append_item(bar, {"&Help", 0, 0, mn::create_menu()});
    ASSERT_TRUE(mn::attach_menu_bar(top, bar));
    forward_menu_keys = true;
    backend::input_key(key::f1 + 9, true, false); // F10, then Down: File opens, New Game hot
    drain();
    key(key::down);
    key(key::down); // Open... (greyed, highlighted)
    ASSERT_TRUE(mn::menu_open());
    expect_matches(top, "menu-bar-open");
    // The pull-down is a separate window, so it needs its own reference beside the top window's.
    expect_matches(mn::open_menu_window(), "menu-pull-down");
}
