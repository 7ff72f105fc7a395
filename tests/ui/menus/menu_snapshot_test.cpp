// An open pull-down menu after its EnableMenuItems cycle, against a reviewed
// reference image: New Game checked and enabled with its shortcut, the grey
// Statistics, separators, the submenu's arrow and Quit.
// QUILLMOOR_UPDATE_REFERENCES=1 rewrites the reference (look at it before
// committing it).
#include "menu_fixture.h"

#include "platform/backend.h"
#include "runtime/ui/menus.h"

#include "png_reader.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

using test_support::read_rgb;

using namespace menu_fixture;
namespace menus = platform::menus;

TEST(MenuSnapshot, OpenPullDownMatchesTheReference) {
    MenuFixture& f = fixture();
    reset();
    rt::Object* window = create(kMenus);
    ASSERT_NE(window, nullptr);
    pass(3);
    f.app_enables[0] = item("GameNewGame");
    f.app_enables[1] = item("OpenRecent");
    f.app_checks[0] = item("GameNewGame");
    f.app_check_values[0] = true;
    // A press on the title opens it as the mouse does: no item is hot.
    platform::backend::input_mouse_button(native_of(window), {20, 8}, 0, true);
    pass();
    platform::backend::update_all_windows();
    platform::WindowId popup = menus::open_menu_window();
    ASSERT_NE(popup, 0u);

    const std::string snapshot = SNAPSHOT_DIR "/open-file-menu.png";
    const std::string reference = MENUS_DIR "/open-file-menu.png";
    std::string error;
    ASSERT_TRUE(platform::headless::snapshot(popup, snapshot, error)) << error;
    if (std::getenv("QUILLMOOR_UPDATE_REFERENCES"))
        ASSERT_TRUE(platform::headless::snapshot(popup, reference, error)) << error;
    menus::close_menus();
    platform::backend::input_mouse_button(native_of(window), {200, 150}, 0, false);
    pass();
    RuntimeUnlockObject(window);
    close_all();
    reset();

    int32_t width = 0, height = 0, reference_width = 0, reference_height = 0;
    std::vector<uint8_t> seen = read_rgb(snapshot, width, height);
    std::vector<uint8_t> expected = read_rgb(reference, reference_width, reference_height);
    ASSERT_EQ(reference_width, width) << reference;
    ASSERT_EQ(reference_height, height);
    // Glyph edges may differ a little between FreeType versions; the face,
    // the bevels, the greyed text and the marks must not.
    int differing = 0;
    for (size_t at = 0; at < seen.size(); at += 3) {
        int diff = 0;
        for (int k = 0; k < 3; ++k)
            diff = std::max(diff, std::abs(int(seen[at + k]) - int(expected[at + k])));
        differing += diff > 48;
    }
    EXPECT_LE(differing, 20) << "see " << snapshot;
}

} // namespace
