// Starting a game: grid sizes, the kings layouts, the shuffle and the first
// automatic deal.
#include "game/rules.h"
#include "game_fixture.h"
#include "runtime_probe.h"

#include <algorithm>
#include <set>

namespace gametest {
namespace {

using Cells = std::vector<std::pair<int32_t, int32_t>>; // spades, diamonds, clubs, hearts

// Every setup test runs with the shuffle not shown, so newGame makes no laying-out draws or
// delays.
class Setup : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        m().showShuffling = false;
    }

    // The grid size and the kings layout must be set before newGame, which reads them.
    void new_game(int32_t grid_size, int32_t kings_start) {
        m().gridSize = grid_size;
        m().kingsStart = kings_start;
        game::newGame();
    }

    // Where the four kings are, in suit order; (0, 0) for a missing one.
    Cells kings() {
        // Starts with (0, 0) for each suit, so a king that is not found leaves that entry
        // unchanged.
        Cells out(4, {0, 0});
        // Columns 1 to 17 cover the grid and the hand in columns 14 to 17. Codes 0 (empty) and 200
        // (face down) are skipped before rank is asked.
        for (int32_t x = 1; x <= 17; ++x) {
            for (int32_t y = 1; y <= 9; ++y) {
                const int32_t code = at(x, y);
                if (code != 0 && code != 200 && game::rank(code) == 13)
                    out[game::suit(code)] = {x, y};
            }
        }
        return out;
    }

    std::vector<int32_t> sorted_deck() {
        std::vector<int32_t> out;
        // Positions 1 to 48 are the whole deck. Sorting removes the shuffle's order, so the test
        // compares contents only.
        for (int32_t i = 1; i <= 48; ++i)
            out.push_back(m().deck.at(i));
        std::sort(out.begin(), out.end());
        return out;
    }
};

// Card codes 1 to 52 without the multiples of 13, which are the four kings 13, 26, 39 and 52,
// leave 48 codes.
std::vector<int32_t> all_but_kings() {
    std::vector<int32_t> out;
    for (int32_t code = 1; code <= 52; ++code) {
        if (code % 13 != 0)
            out.push_back(code);
    }
    return out;
}

TEST_F(Setup, GridSizesSetTheActiveGrid) {
    struct Case {
        int32_t size, left, right, top, bottom;
    } cases[] = {{1, 1, 12, 1, 9}, {2, 2, 11, 1, 9}, {3, 1, 12, 2, 8}, {4, 2, 11, 2, 8}};
    for (const Case& c : cases) {
        new_game(c.size, 1);
        EXPECT_EQ((std::vector<int32_t>{m().gridLeft, m().gridRight, m().gridTop, m().gridBottom}),
                  (std::vector<int32_t>{c.left, c.right, c.top, c.bottom}))
            << c.size;
    }
    // Any other value leaves the bounds as they were.
    new_game(0, 1);
    EXPECT_EQ((std::vector<int32_t>{m().gridLeft, m().gridRight, m().gridTop, m().gridBottom}),
              (std::vector<int32_t>{2, 11, 2, 8}));
}

TEST_F(Setup, EveryKingsLayoutOnEveryGridSize) {
    // Layouts 1 and 2 and the custom layout 6 ignore the grid size. Layouts 3 and 4 follow the
    // active bounds: 3 uses the corners, 4 sits inside them.
    const Cells center = {{5, 5}, {6, 5}, {7, 5}, {8, 5}};
    const Cells staggered = {{3, 3}, {4, 3}, {9, 7}, {10, 7}};
    const Cells custom = {{14, 5}, {15, 5}, {16, 5}, {17, 5}};
    struct Case {
        int32_t size, start;
        Cells cells;
    } cases[] = {
        {1, 1, center},
        {2, 1, center},
        {3, 1, center},
        {4, 1, center},
        {1, 2, staggered},
        {2, 2, staggered},
        {3, 2, staggered},
        {4, 2, staggered},
        {1, 3, {{1, 1}, {12, 1}, {12, 9}, {1, 9}}},
        {2, 3, {{2, 1}, {11, 1}, {11, 9}, {2, 9}}},
        {3, 3, {{1, 2}, {12, 2}, {12, 8}, {1, 8}}},
        {4, 3, {{2, 2}, {11, 2}, {11, 8}, {2, 8}}},
        {1, 4, {{3, 3}, {10, 3}, {10, 7}, {3, 7}}},
        {2, 4, {{4, 3}, {9, 3}, {9, 7}, {4, 7}}},
        {3, 4, {{3, 4}, {10, 4}, {10, 6}, {3, 6}}},
        {4, 4, {{4, 4}, {9, 4}, {9, 6}, {4, 6}}},
        {1, 6, custom},
        {4, 6, custom},
        {1, 7, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}}, // no such layout: no kings
    };
    for (const Case& c : cases) {
        new_game(c.size, c.start);
        EXPECT_EQ(kings(), c.cells) << "grid size " << c.size << ", kings start " << c.start;
    }
}

TEST_F(Setup, RandomKingsLieOnFourCellsInsideTheGrid) {
    struct Bounds {
        int32_t size, left, right, top, bottom;
    } sizes[] = {{1, 1, 12, 1, 9}, {2, 2, 11, 1, 9}, {3, 1, 12, 2, 8}, {4, 2, 11, 2, 8}};
    for (const Bounds& b : sizes) {
        std::set<std::pair<int32_t, int32_t>> seen;
        // Layout 5 places the kings at random. Across 150 seeds per size, each deal must give four
        // different cells inside the bounds, and together they must touch every edge.
        for (int32_t seed = 1; seed <= 150; ++seed) {
            seed_random(seed);
            new_game(b.size, 5);
            const Cells cells = kings();
            const std::set<std::pair<int32_t, int32_t>> distinct(cells.begin(), cells.end());
            ASSERT_EQ(distinct.size(), 4u) << "seed " << seed;
            for (const auto& [x, y] : cells) {
                ASSERT_TRUE(x >= b.left && x <= b.right && y >= b.top && y <= b.bottom)
                    << "size " << b.size << " seed " << seed << ": " << x << "," << y;
                seen.insert({x, y});
            }
        }
        // The edges of the grid are reached too.
        const auto reached = [&](auto pred) { return std::any_of(seen.begin(), seen.end(), pred); };
        EXPECT_TRUE(reached([&](auto c) { return c.first == b.left; }));
        EXPECT_TRUE(reached([&](auto c) { return c.first == b.right; }));
        EXPECT_TRUE(reached([&](auto c) { return c.second == b.top; }));
        EXPECT_TRUE(reached([&](auto c) { return c.second == b.bottom; }));
    }
}

TEST_F(Setup, TheDeckHoldsEveryCardButTheKingsOnce) {
    // The seeds include large values, so a seed's size does not change the deck's contents.
    for (int32_t seed : {1, 2, 77, 12345, 999999}) {
        seed_random(seed);
        new_game(1, 1);
        EXPECT_EQ(sorted_deck(), all_but_kings()) << seed;
    }
}

// The pick is rounded, with 0 moved to 1: the first remaining card comes up
// with about 1.5 times, the last with about half the chance of the others.
TEST_F(Setup, TheShuffleFavoursTheFirstRemainingCard) {
    seed_random(4242);
    // 12000 shuffles of 48 cards give 12000 / 48 = 250 per card when the shuffle is uniform. The
    // accepted windows lie around 375, 250 and 125.
    const int runs = 12000;
    int first = 0, middle = 0, last = 0;
    for (int i = 0; i < runs; ++i) {
        game::shuffle();
        const int32_t top = m().deck.at(1);
        // In the trailing comments, temp index = suit * 12 + rank. So card_of(2,1) is 2*12+1 = 25
        // and card_of(3,12) is 3*12+12 = 48.
        first += top == game::card_of(0, 1);  // temp(1)
        middle += top == game::card_of(2, 1); // temp(25)
        last += top == game::card_of(3, 12);  // temp(48)
    }
    // Writes the three counts into the test report, so the spread can be read even when the test
    // passes.
    RecordProperty("first", first);
    RecordProperty("middle", middle);
    RecordProperty("last", last);
    // Expected 375, 250 and 125 of 12000; a uniform shuffle gives 250 each.
    EXPECT_GT(first, 320);
    EXPECT_LT(first, 430);
    EXPECT_GT(middle, 200);
    EXPECT_LT(middle, 300);
    EXPECT_GT(last, 90);
    EXPECT_LT(last, 160);
}

TEST_F(Setup, ANewGameResetsThePlayAndDealsFaceDown) {
    // Every counter and flag is first set away from a new game's value, so each expectation below
    // shows that newGame resets it.
    start_position(30);
    lay({{3, 3, "9C"}});
    m().booksDone = 3;
    m().moveCount = 17;
    m().undoAvailable = true;
    m().gameOver = true;
    m().cheated = true;
    m().statsPending = false;
    m().dealStart = 25;
    m().noOrphans = false;
    new_game(1, 1);
    EXPECT_EQ(m().deckPos, 1);
    EXPECT_EQ(m().booksDone, 0);
    EXPECT_EQ(m().moveCount, 0);
    EXPECT_FALSE(m().undoAvailable);
    EXPECT_FALSE(m().gameOver);
    EXPECT_FALSE(m().cheated);
    EXPECT_TRUE(m().statsPending);
    EXPECT_EQ(m().dealStart, 0);
    EXPECT_TRUE(m().noOrphans);
    // Layout 1 on grid 1 leaves only the four kings, codes 13, 26, 39 and 52, in row 5. The
    // automatic deal puts face-down cards (200) in hand columns 14 to 17.
    EXPECT_EQ(grid_contents(), (std::vector<std::string>{"5,5=13", "6,5=26", "7,5=39", "8,5=52"}));
    for (int32_t x = 14; x <= 17; ++x)
        EXPECT_EQ(at(x, 5), 200);
}

TEST_F(Setup, CustomKingsStartInTheHandWithNothingDealt) {
    m().autoDeal = true;
    new_game(1, 6);
    // With layout 6 the kings start in the hand, so the automatic deal is skipped and deckPos
    // stays 1.
    EXPECT_TRUE(grid_contents().empty());
    EXPECT_EQ(m().deckPos, 1);
    // Only a king can be the first card on the grid.
    EXPECT_TRUE(game::legalMove(card("KS"), 6, 4));
    EXPECT_FALSE(game::legalMove(card("AS"), 6, 4));
}

TEST_F(Setup, WithoutAutomaticDealingTheHandStartsEmpty) {
    m().autoDeal = false;
    new_game(1, 1);
    for (int32_t x = 14; x <= 17; ++x)
        EXPECT_EQ(at(x, 5), 0);
    game::deal();
    for (int32_t x = 14; x <= 17; ++x)
        EXPECT_EQ(at(x, 5), m().deck.at(x - 13));
}

TEST_F(Setup, TheTitleFollowsTheRuleSet) {
    struct Case {
        int32_t rule_set;
        const char* title;
    } cases[] = {{1, "title Quillmoor"},
                 {2, "title Quillmoor - Current Game: Easy Rules"},
                 {3, "title Quillmoor - Current Game: Easy Rules"}};
    for (const Case& c : cases) {
        rec().events.clear();
        m().ruleSet = c.rule_set;
        new_game(1, 1);
        EXPECT_EQ(rec().with_prefix("title "), (std::vector<std::string>{c.title}));
    }
}

TEST_F(Setup, StatisticsAreShownBeforeTheShuffleWhenAsked) {
    for (bool show : {false, true}) {
        rec().events.clear();
        m().showStatsAutomatically = show;
        new_game(1, 1);
        const auto& e = rec().events;
        const auto shown = std::find(e.begin(), e.end(), "statistics shown");
        // play 36 is the shuffle sound. When statistics are shown, their event must come earlier
        // in the log.
        const auto shuffle_sound = std::find(e.begin(), e.end(), "play 36");
        EXPECT_EQ(shown != e.end(), show);
        EXPECT_NE(shuffle_sound, e.end());
        if (show)
            EXPECT_LT(shown, shuffle_sound);
    }
}

TEST_F(Setup, TheShuffleIsShownUntilTheMouseIsPressed) {
    // Without movement: only the empty board, and still the shuffle sound.
    game::shuffle();
    EXPECT_EQ(rec().count_prefix("draw 200 "), 0);
    EXPECT_EQ(rec().count("play 36"), 1);

    // With movement: 48 cards laid face down in rows 2, 4, 6, 8, then each
    // taken away, one delay unit each.
    m().showShuffling = true;
    rec().events.clear();
    game::shuffle();
    EXPECT_EQ(rec().count_prefix("draw 200 "), 48);
    EXPECT_TRUE(rec().saw("draw 200 1 2"));
    EXPECT_TRUE(rec().saw("draw 200 12 8"));
    // 96 delays are 48 for laying the cards out and 48 for taking them away. (1,2) is the first
    // cell and (12,8) the last.
    EXPECT_EQ(rec().count("delay 1"), 96);
    EXPECT_TRUE(m().showShuffling);

    // A press cuts it short; the setting comes back afterwards.
    rec().events.clear();
    // One pending press stops the show after the first card and its delay. The setting is then
    // restored, and drawDirect is left false.
    rec().mouse_presses_pending = 1;
    game::shuffle();
    EXPECT_EQ(rec().count_prefix("draw 200 "), 1);
    EXPECT_EQ(rec().count("delay 1"), 1);
    EXPECT_TRUE(m().showShuffling);
    EXPECT_FALSE(m().drawDirect);
}

} // namespace
} // namespace gametest
