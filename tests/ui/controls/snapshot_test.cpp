// A settings-like window holding every kind of control, drawn on the
// headless platform and compared with a reviewed reference image; and the
// pixels that say what a control draws (the greyed label, the rectangle's
// frames, the list's selected row).
#include "controls_fixture.h"

#include "platform/controls/theme.h"
#include "runtime/ui/ui.h"

#include "png_reader.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

using namespace controls_fixture;

namespace {

using test_support::read_rgb;

platform::Color pixel(platform::WindowId target, int32_t x, int32_t y) {
    platform::DcId dc = platform::get_window_dc(target);
    platform::Color c = 0xDEADBEEF;
    EXPECT_TRUE(platform::get_pixel(dc, {x, y}, c)) << x << "," << y;
    platform::release_dc(dc);
    return c & 0xFFFFFF;
}

class EveryControl : public testing::Test {
  protected:
    void SetUp() override {
        fixture();
        m_window = open(kAll);
        ASSERT_NE(m_window, nullptr);
    }
    void TearDown() override {
        close_all();
        RuntimeUnlockObject(m_window);
    }
    rt::Object* m_window = nullptr;
};

// QUILLMOOR_UPDATE_REFERENCES=1 rewrites the reference (look at it before
// committing it). Glyph edges may differ a little between FreeType
// versions, so a few strongly differing pixels are allowed.
TEST_F(EveryControl, SnapshotMatchesTheReference) {
    const std::string snapshot = SNAPSHOT_DIR "/every-control.png";
    const std::string reference = CONTROLS_DIR "/every-control.png";
    std::string error;
    platform::WindowId native = native_of(m_window);
    ASSERT_TRUE(platform::headless::snapshot(native, snapshot, error)) << error;
    if (std::getenv("QUILLMOOR_UPDATE_REFERENCES"))
        ASSERT_TRUE(platform::headless::snapshot(native, reference, error)) << error;
    int32_t width = 0, height = 0, reference_width = 0, reference_height = 0;
    std::vector<uint8_t> seen = read_rgb(snapshot, width, height);
    std::vector<uint8_t> expected = read_rgb(reference, reference_width, reference_height);
    ASSERT_EQ(reference_width, width) << reference;
    ASSERT_EQ(reference_height, height);
    int differing = 0;
    for (size_t at = 0; at + 2 < seen.size(); at += 3) {
        int diff = 0;
        for (int k = 0; k < 3; ++k)
            diff = std::max(diff, std::abs(int(seen[at + k]) - int(expected[at + k])));
        differing += diff > 48;
    }
    EXPECT_LE(differing, 40) << "see " << snapshot;
}

// The rectangle's fill inside its one-pixel black frame; the list's first
// row selected in the selection colour; the disabled label drawn in the
// greyed colour of black and nothing darker.
TEST_F(EveryControl, ControlsDrawWhatTheirPropertiesSay) {
    platform::WindowId rectangle = pane_of(control(m_window, "Rectangle1"));
    EXPECT_EQ(pixel(rectangle, 0, 0), 0x000000u);
    EXPECT_EQ(pixel(rectangle, 60, 76), 0x000000u);
    EXPECT_EQ(pixel(rectangle, 1, 1), 0x808080u);
    EXPECT_EQ(pixel(rectangle, 30, 40), 0x808080u);

    platform::WindowId list = pane_of(control(m_window, "LBcardBacks"));
    EXPECT_EQ(pixel(list, 4, 4), platform::theme::selection);

    platform::WindowId label = pane_of(control(m_window, "STdisabled"));
    int greyed = 0, darker = 0;
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 100; ++x) {
            platform::Color c = pixel(label, x, y);
            greyed += c == platform::rgb(0x60, 0x60, 0x60);
            darker += (c & 0xFF) < 0x60;
        }
    EXPECT_GT(greyed, 10);
    EXPECT_EQ(darker, 0);
}

} // namespace
