// Picture and sound items become objects at start-up; the typed reference
// returns the same Picture every time and nil for other items.
#include "runtime/graphics/graphics.h"
#include "runtime/image/image.h"
#include "runtime/objects/objects.h"
#include "runtime/sound/sound.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(PictureReference, SameObjectForEachReferenceAndNilForOtherItems) {
    rt::graphics::install_graphics_module();
    rt::sound::install_sound_module();
    // Item 1: a 3 x 2 picture; item 2: a sound; item 3: a picture whose
    // byte count disagrees with its size.
    std::vector<uint32_t> data = {1, 0,          16, 3, 2,  16, 0, 0,  0, 0, 6,
                                  4, 0x80808080, 1,  0, 16, 3,  2, 12, 0, 0, 0};
    rt::DataRange range{reinterpret_cast<const uint8_t*>(data.data()), uint32_t(data.size() * 4)};
    rt::ProjectRecord project;
    project.items = {&data[0], &data[10], &data[13]};
    rt::create_project_items(project, range);

    rt::Object* first = RuntimePictureReference(1);
    rt::Object* again = RuntimePictureReference(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, again);
    EXPECT_EQ(pictureWidthGetter(first, 0), 3);
    EXPECT_EQ(pictureHeightGetter(first, 0), 2);
    EXPECT_EQ(RuntimePictureReference(0), nullptr);
    EXPECT_EQ(RuntimePictureReference(2), nullptr); // the sound
    EXPECT_TRUE(rt::sound::is_sound(rt::project_item(2)));
    rt::Object* refused = RuntimePictureReference(3);
    EXPECT_EQ(pictureWidthGetter(refused, 0), 0);
    EXPECT_EQ(RuntimePictureReference(4), nullptr);
    EXPECT_EQ(RuntimePictureReference(-1), nullptr);
    RuntimeUnlockObject(first);
    RuntimeUnlockObject(again);
    RuntimeUnlockObject(refused);
    rt::clear_project_items();
}

} // namespace
