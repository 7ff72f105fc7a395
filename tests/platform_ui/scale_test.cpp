// The integer scale the sdl backend shows windows at.
#include "platform/sdl/sdl_scale.h"

#include <gtest/gtest.h>

TEST(WindowScale, ChosenFromTheDisplayUnlessSet) {
    struct Case {
        int width, height;
        const char* setting;
        int expected;
    };
    const Case cases[] = {
        {1024, 768, nullptr, 1},    {1920, 1080, nullptr, 1}, {1600, 1200, nullptr, 2},
        {2560, 1440, nullptr, 2},   {3840, 2160, nullptr, 3}, {7680, 4320, nullptr, 7},
        {640, 480, nullptr, 1},     // smaller than the design screen: never below 1
        {20000, 20000, nullptr, 8}, // never above the largest scale
        {1920, 1080, "2", 2},       {3840, 2160, "1", 1},     {1920, 1080, "8", 8},
        {1920, 1080, "0", 1},       {1920, 1080, "9", 1},     {3840, 2160, "2x", 3},
        {3840, 2160, "", 3},        {3840, 2160, "-2", 3},    {3840, 2160, " 2", 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::sdl::choose_scale(c.width, c.height, c.setting), c.expected)
            << c.width << "x" << c.height << " setting " << (c.setting ? c.setting : "(none)");
    }
}
