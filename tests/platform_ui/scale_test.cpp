// The integer scale the sdl backend shows windows at.
#include "platform/sdl/sdl_scale.h"

#include <gtest/gtest.h>

TEST(WindowScale, ChosenFromTheDisplayUnlessSet) {
    struct Case {
        int width, height;
        int setting;
        int expected;
    };
    const Case cases[] = {
        {1024, 768, 0, 1},
        {1920, 1080, 0, 1},
        {1600, 1200, 0, 2},
        {2560, 1440, 0, 2},
        {3840, 2160, 0, 3},
        {7680, 4320, 0, 7},
        {640, 480, 0, 1},     // smaller than the design
                              // screen: never below 1
        {20000, 20000, 0, 8}, // never above the largest scale
        {1920, 1080, 2, 2},
        {3840, 2160, 1, 1},
        {1920, 1080, 8, 8},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::sdl::choose_scale(c.width, c.height, c.setting), c.expected)
            << c.width << "x" << c.height << " setting " << c.setting;
    }
}

// QUILLMOOR_SCALE holds a whole number 1..8 or nothing; anything else is an
// error that names the value, never silently ignored.
TEST(WindowScale, TheSettingIsAWholeNumberFromOneToEight) {
    struct Case {
        const char* setting;
        bool valid;
        int scale; // 0: the display decides
    };
    const Case cases[] = {
        {nullptr, true, 0},        {"", true, 0},         {"1", true, 1},   {"8", true, 8},
        {"abc", false, 0},         {"0", false, 0},       {"9", false, 0},  {"-2", false, 0},
        {"2x", false, 0},          {" 2", false, 0},      {"+2", false, 0}, {"2.0", false, 0},
        {"99999999999", false, 0}, {"\x1b[2J", false, 0},
    };
    for (const Case& c : cases) {
        const char* shown = c.setting ? c.setting : "(unset)";
        int scale = -1;
        std::string error;
        EXPECT_EQ(platform::sdl::read_scale_setting(c.setting, scale, error), c.valid) << shown;
        if (c.valid) {
            EXPECT_EQ(scale, c.scale) << shown;
        } else {
            EXPECT_EQ(error.rfind("QUILLMOOR_SCALE must be a whole number from 1 to 8, not \"", 0),
                      0u)
                << error;
            EXPECT_EQ(error.find('\x1b'), std::string::npos) << "the value is shown escaped";
        }
    }
}
