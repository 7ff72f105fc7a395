// The game's sources linked as image code with the game's manifest, loaded
// and started in this process on the headless platform.
#include "game/main_routines.h"
#include "image/image_loader.h"
#include "runtime_probe.h"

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

struct NewGameResults {
    game::MainRoutines* module;
    game::String* constant;
    bool kept_game;
    int32_t deck_pos_after_question;
};

TEST(GameImage, RunsANewGameInTheMainRoutinesModule) {
    void* entry = load_image(GAME_MANIFEST, "game_test_main", image_objects(), GAME_BEVELKIT);
    ASSERT_NE(entry, nullptr);
    NewGameResults* results = reinterpret_cast<NewGameResults* (*)()>(entry)();
    ASSERT_NE(results, nullptr);
    game::MainRoutines* module = results->module;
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

    // The image's String constants are relocated records the runtime knows.
    EXPECT_EQ(text_of(results->constant), "Give up on this game?");
    EXPECT_TRUE(is_image_constant(results->constant));
    // Nobody answered the give-up question: the game was kept.
    EXPECT_TRUE(results->kept_game);
    EXPECT_EQ(results->deck_pos_after_question, 5);
    EXPECT_EQ(text_of(m.dialogAnswer.get()), "Cancel");
}

} // namespace
} // namespace gametest
