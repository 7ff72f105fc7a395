// Finds a winning line of play for the game in progress in main_routines(),
// with the game's own rules (play_card, deal) doing every move of the
// search, so that the line is one the real program plays the same way.
//
// The search never cheats: it deals only when no hand card has a legal
// space, and while orphans lie on the grid it moves only orphans. It keeps
// every rank's cards on the grid inside one 2 x 2 square that can still be
// completed (the missing suits can each have a cell whose outside
// neighbours all share that suit), except strays: cards held only by cards
// of lower ranks, which become orphans when those books leave and may then
// join their own. Moves are tried best first (a card joining its rank's
// square, then new squares that keep the others open, strays last), with
// the positions already lost remembered.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace fullgame {

struct Action {
    enum class Kind { deal, move };
    Kind kind;
    int32_t from_x, from_y; // the card moved, or the hand slot pressed to deal
    int32_t x = 0, y = 0;   // a move's target cell
};

struct SearchResult {
    std::optional<std::vector<Action>> line; // empty when no win was found
    int64_t nodes = 0;                       // positions looked at
};

// Searches from the current position, looking at no more than `node_budget`
// positions. The presenter should draw, sound and wait for nothing while it
// runs. Leaves the module as it found it.
SearchResult find_winning_line(int64_t node_budget);

// Plays `action` by the rules, as the board's press and drop would.
void play(const Action& action);

} // namespace fullgame
