// Dealing into the hand, by the player and automatically, and the cheats of
// dealing and of playing from the hand while orphans remain.
#include "game/rules.h"
#include "game_fixture.h"

#include <functional>

namespace gametest {
namespace {

// Expected recorder events: a kind word, a space, then the text the player sees. The tests look
// for them with rec().saw or compare them with rec().events.
const std::string kNoMoreCards = "info There are no more cards to deal.";
const std::string kDealingCheat = "cheat Dealing more cards when you still have playable cards in "
                                  "your hand is considered \"cheating\".";
const std::string kOrphanCheat = "cheat Playing from the hand when there are orphaned cards in the "
                                 "grid is considered \"cheating\".";

class Dealing : public GameTest {
  protected:
    // Reads the hand row, columns 14 to 17 of row 5, left to right, as cell codes. With "" in a
    // hand the code is 0.
    std::vector<int32_t> hand_codes() {
        std::vector<int32_t> out;
        for (int32_t x = 14; x <= 17; ++x)
            out.push_back(at(x, 5));
        return out;
    }
};

// dealDown only fills empty hand slots, at most one per card left in the deck. From position 48
// with one card left, it fills the first empty slot and leaves the rest at 0. A face-up card is
// kept and skipped, but a slot holding "--" stops the deal.
TEST_F(Dealing, AutomaticDealPutsNoMoreFaceDownCardsThanTheDeckHolds) {
    struct Case {
        int32_t deck_pos;
        std::vector<const char*> hand;
        std::vector<int32_t> after;
    } cases[] = {
        {48, {"9S", "", "", ""}, {card("9S"), 200, 0, 0}}, // one card left
        {47, {"", "", "", ""}, {200, 200, 0, 0}},          // two left
        {1, {"", "9S", "", ""}, {200, card("9S"), 200, 200}},
        {1, {"", "--", "", ""}, {200, 200, 0, 0}}, // a face-down card ends it
        {49, {"", "", "", ""}, {0, 0, 0, 0}},      // the deck is used up
    };
    for (const Case& c : cases) {
        start_position(c.deck_pos);
        hand(c.hand);
        game::dealDown();
        EXPECT_EQ(hand_codes(), c.after) << c.deck_pos;
        // deckPos is checked after every case, so no case may advance the deck.
        EXPECT_EQ(m().deckPos, c.deck_pos) << "dealing face down takes no card yet";
    }
}

// Each case starts from the same ready position and changes one thing. Dealing is judged by the
// rightmost hand cell, which stays 0 unless dealDown ran. A playable hand card or orphans hold it
// back. Once the player has cheated, orphans no longer do.
TEST_F(Dealing, AutomaticDealWaitsWhileAMoveOrAnOrphanRemains) {
    struct Case {
        const char* what;
        std::function<void(Dealing&)> arrange;
        bool deals;
    } cases[] = {
        {"nothing in the way", [](Dealing&) {}, true},
        {"automatic dealing off", [](Dealing& t) { t.m().autoDeal = false; }, false},
        {"a playable hand card", [](Dealing& t) { t.hand({"7S"}); }, false},
        {"orphans on the grid", [](Dealing& t) { t.m().noOrphans = false; }, false},
        {"orphans after a cheat",
         [](Dealing& t) {
             t.m().noOrphans = false;
             t.m().cheated = true;
         },
         true},
    };
    // The fixture's module keeps its fields between cases, so every flag that any case changes is
    // set again here.
    for (const Case& c : cases) {
        game::clearGrid();
        start_position(5);
        m().autoDeal = true;
        m().noOrphans = true;
        m().cheated = false;
        lay({{5, 5, "KS"}});
        c.arrange(*this);
        game::dealDown();
        EXPECT_EQ(at(17, 5) == 200, c.deals) << c.what;
    }
}

// From position 10, slots 0, 1 and 3 take deck cards 10, 11 and 12 in that order. The 9S stays,
// deckPos ends at 13, and dealStart keeps 10, where this deal began.
TEST_F(Dealing, DealingTurnsUpEmptyAndFaceDownSlotsAndKeepsFaceUpCards) {
    start_position(10);
    hand({"", "--", "9S", ""});
    game::deal();
    EXPECT_EQ(hand_codes(), (std::vector<int32_t>{m().deck.at(10), m().deck.at(11), card("9S"),
                                                  m().deck.at(12)}));
    EXPECT_EQ(m().deckPos, 13);
    EXPECT_EQ(m().dealStart, 10);
}

// From 47 only cards 47 and 48 remain: they fill the first two slots and the last two stay 0. A
// second deal changes nothing and only reports kNoMoreCards.
TEST_F(Dealing, DealingStopsAtTheEndOfTheDeck) {
    start_position(47);
    game::deal();
    EXPECT_EQ(hand_codes(), (std::vector<int32_t>{m().deck.at(47), m().deck.at(48), 0, 0}));
    EXPECT_EQ(m().deckPos, 49);

    // Cleared so that the comparison sees only the events of the second deal.
    rec().events.clear();
    game::deal();
    EXPECT_EQ(rec().events, (std::vector<std::string>{kNoMoreCards}));
    EXPECT_EQ(m().deckPos, 49);
}

// A deckPos of 0 means no game has started yet. One deal call then starts one and moves deckPos to
// 1.
TEST_F(Dealing, TheFirstPressStartsAGame) {
    ASSERT_EQ(m().deckPos, 0);
    m().showShuffling = false;
    game::deal();
    EXPECT_EQ(m().deckPos, 1);
    EXPECT_TRUE(rec().saw("title Quillmoor"));
}

// The 7S can be played, so dealing asks the cheat question whenever the warning is on. "Don't
// Cheat", or no answer at all, leaves the deck at 10. "Cheat" deals the three empty slots,
// bringing deckPos to 13, and marks the game cheated. With the warning off, the deal happens
// without a question and without the mark.
TEST_F(Dealing, DealingWithAPlayableCardInTheHandIsACheat) {
    struct Case {
        bool warning;
        std::vector<std::string> answers;
        bool asked, dealt, cheated;
    } cases[] = {
        {true, {"Don't Cheat"}, true, false, false},
        {true, {}, true, false, false}, // dismissed without an answer
        {true, {"Cheat"}, true, true, true},
        {false, {}, false, true, false},
    };
    for (const Case& c : cases) {
        game::clearGrid();
        start_position(10);
        m().cheated = false;
        m().cheatWarning = c.warning;
        lay({{5, 5, "KS"}});
        hand({"7S"}); // legal beside the king of spades
        rec().events.clear();
        // Answers are handed out in order to the questions asked; an empty list leaves the
        // question unanswered.
        rec().answers.assign(c.answers.begin(), c.answers.end());
        game::deal();
        EXPECT_EQ(rec().saw(kDealingCheat), c.asked);
        EXPECT_EQ(m().deckPos == 13, c.dealt);
        EXPECT_EQ(m().cheated, c.cheated);
    }
}

// The press is allowed without a question when there are no orphans, when the game is already
// cheated, or when the warning is off. Otherwise both answers refuse this press. "Don't Cheat"
// also flashes, while "Cheat" sets cheated instead.
TEST_F(Dealing, PressingTheHandWhileOrphansRemainIsACheat) {
    struct Case {
        bool orphans, cheated, warning;
        std::vector<std::string> answers;
        bool allowed, asked, flashed, cheated_after;
    } cases[] = {
        {false, false, true, {}, true, false, false, false},
        {true, true, true, {}, true, false, false, true},
        {true, false, false, {}, true, false, false, false},
        {true, false, true, {"Don't Cheat"}, false, true, true, false},
        {true, false, true, {"Cheat"}, false, true, false, true}, // the press is used up
    };
    for (const Case& c : cases) {
        m().noOrphans = !c.orphans;
        m().cheated = c.cheated;
        m().cheatWarning = c.warning;
        rec().events.clear();
        rec().answers.assign(c.answers.begin(), c.answers.end());
        EXPECT_EQ(game::hand_press_allowed(), c.allowed);
        EXPECT_EQ(rec().saw(kOrphanCheat), c.asked);
        EXPECT_EQ(rec().saw("flash"), c.flashed);
        EXPECT_EQ(m().cheated, c.cheated_after);
    }
}

// The first press is answered "Cheat": it is refused but sets cheated, so the second press goes
// through with no question. Dealing from 10 then fills all four empty slots, and only one cheat
// event is ever recorded.
TEST_F(Dealing, AfterCheatingPastOrphansTheNextPressDeals) {
    start_position(10);
    lay({{5, 5, "KS"}, {9, 9, "4D"}});
    m().noOrphans = false;
    rec().answers = {"Cheat"};
    ASSERT_FALSE(game::hand_press_allowed());
    ASSERT_TRUE(game::hand_press_allowed());
    game::deal();
    EXPECT_EQ(m().deckPos, 14);
    EXPECT_EQ(rec().count_prefix("cheat "), 1) << "no dealing question follows";
}

} // namespace
} // namespace gametest
