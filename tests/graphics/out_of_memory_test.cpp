// The out-of-memory end puts the device context that the current drawing
// state is attached to back into its default state before the process ends.
#include "runtime/graphics/graphics.h"
#include "runtime/objects/objects.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

platform::DcId g_dc = 0;

// The context's font and clip, written to stderr for the death test to match.
void report_context(const char* when) {
    platform::Rect clip = platform::effective_clip(g_dc).bounds();
    std::fprintf(stderr, "%s: font %u clip %d,%d-%d,%d\n", when, platform::selected_font(g_dc),
                 clip.left, clip.top, clip.right, clip.bottom);
}

TEST(GraphicsDeathTest, OutOfMemoryPutsTheAttachedContextBackIntoItsDefaultState) {
    EXPECT_EXIT(
        {
            rt::graphics::install_graphics_module();
            std::string error;
            platform::BitmapId bitmap = platform::create_bitmap(20, 10, 32, nullptr, 0, error);
            g_dc = platform::create_bitmap_dc(bitmap);
            // A Graphics on part of the context: drawing attaches its clip and font.
            rt::Object* g = rt::graphics::new_graphics(g_dc, {4, 2}, 8, 5, false);
            RuntimeGraphicsFillRect(g, 0, 0, 1, 1);
            report_context("drawing");
            rt::add_out_of_memory_step([] { report_context("ending"); });
            rt::runtime_out_of_memory();
        },
        testing::ExitedWithCode(1),
        "drawing: font [1-9][0-9]* clip 4,2-12,7\nending: font 0 clip 0,0-20,10\n");
}

} // namespace
