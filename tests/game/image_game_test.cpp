// The game's sources linked as image code with the game's manifest, loaded
// and started in this process on the headless platform.
#include "game/main_routines.h"
#include "image/image_loader.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>

namespace gametest {
namespace {

std::vector<std::string> image_objects() {
    std::vector<std::string> out;
    std::stringstream list(GAME_IMAGE_OBJECTS);
    for (std::string path; std::getline(list, path, ',');)
        out.push_back(path);
    return out;
}

TEST(GameImage, RunsANewGameInTheMainRoutinesModule) {
    void* entry = load_image(GAME_MANIFEST, "game_test_main", image_objects());
    ASSERT_NE(entry, nullptr);
    auto* module = reinterpret_cast<game::MainRoutines* (*)()>(entry)();
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(instance_size_of("MainRoutines"), game::kMainRoutinesSize);

    game::MainRoutines& m = *module;
    EXPECT_EQ(m.deckPos, 1);
    EXPECT_TRUE(m.statsPending);
    std::vector<int32_t> deck;
    for (int32_t i = 1; i <= 48; ++i)
        deck.push_back(m.deck.at(i));
    std::sort(deck.begin(), deck.end());
    std::vector<int32_t> expected;
    for (int32_t code = 1; code <= 52; ++code) {
        if (code % 13 != 0)
            expected.push_back(code);
    }
    EXPECT_EQ(deck, expected);
    // Kings in the centre, four face-down cards in the hand.
    EXPECT_EQ(m.grid.at(5, 5), 13);
    EXPECT_EQ(m.grid.at(6, 5), 26);
    EXPECT_EQ(m.grid.at(7, 5), 39);
    EXPECT_EQ(m.grid.at(8, 5), 52);
    for (int32_t x = 14; x <= 17; ++x)
        EXPECT_EQ(m.grid.at(x, 5), 200) << x;
}

} // namespace
} // namespace gametest
