// A MainRoutines module of its own for each test, the settings at their
// defaults, and a presenter that records what the rules draw, play and ask,
// and answers their questions from a script.
#pragma once

#include "game/cards.h"
#include "game/main_routines.h"
#include "game/presenter.h"

#include <deque>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace gametest {

// A card by name: rank A 2 .. 9 T J Q K, then suit S D C H ("5H", "KS").
int32_t card(const char* name);

// What the recording presenter saw, in order: "redraw", "draw <code> <x>
// <y>", "back <x> <y>", "delay <units>", "flash", "fanfare", "play <item>",
// "loop <item>", "stop <item>", "beep", "info <text>", "cheat <text>",
// "decision <text>", "title <text>", "statistics shown", "statistics
// refreshed", "menus", "quit".
struct Recorder {
    std::vector<std::string> events;
    std::deque<std::string> answers; // given in order to the questions
    game::Statistics statistics{};
    int mouse_presses_pending = 0; // the button reads down this many times

    int count(const std::string& event) const;
    int count_prefix(const std::string& prefix) const;
    bool saw(const std::string& event) const { return count(event) > 0; }
    // The events that start with `prefix`, in order.
    std::vector<std::string> with_prefix(const std::string& prefix) const;
};

Recorder& recorder();

struct Placed {
    int32_t x, y;
    const char* card; // a card name, or "--" for a face-down card
};

class GameTest : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

  public:
    game::MainRoutines& m() { return *g_main_routines; }
    Recorder& rec() { return recorder(); }

    int32_t at(int32_t x, int32_t y) { return m().grid.at(x, y); }
    void put(int32_t x, int32_t y, int32_t code) { m().grid.set(x, y, code); }
    void lay(const std::vector<Placed>& cards);
    // Puts the cards into the hand slots 14 .. 17 ("" leaves a slot empty).
    void hand(const std::vector<const char*>& cards);
    // A game in progress: deck 1 .. 48 in order, deckPos at `deck_pos`.
    void start_position(int32_t deck_pos);
    // The cells of the 12 x 9 area that hold something, as "x,y=code".
    std::vector<std::string> grid_contents();
    std::string answer() const;

  private:
    alignas(16) unsigned char m_storage[sizeof(game::MainRoutines)];
    game::Presenter m_saved;
};

} // namespace gametest
