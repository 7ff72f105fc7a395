// Entries of the test image that raise from inside the game's code.
#include "game/cards.h"
#include "game/main_routines.h"
#include "game/rules.h"

namespace {

// Each level keeps values live across the call below it; GCC holds them in
// EBX, ESI and EDI, which it saves right under the frame pointer. The
// EndException raised at the bottom goes up through every level uncaught
// and the raise returns, so each level then goes on with what it kept.
__attribute__((noinline)) int32_t quit_at_depth(int32_t depth, int32_t seed) {
    if (depth == 0) {
        ApplicationQuit();
        return seed;
    }
    const int32_t a = seed * 3 + depth;
    const int32_t b = seed ^ 0x55;
    const int32_t c = seed + depth * 7;
    const int32_t below = quit_at_depth(depth - 1, a + b);
    return below + a * 5 + b * 11 + c * 13;
}

} // namespace

// Starts a game, then moves the active grid past the end of the grid array:
// the automatic deal's search for a legal space for the hand's cards reads
// outside the array several calls deep in the game's code.
extern "C" void game_test_out_of_bounds() {
    RuntimeInit(image_project_record);
    game::setAllDefaults();
    game::main_routines().showShuffling = false;
    game::newGame();
    game::MainRoutines& m = game::main_routines();
    m.gridLeft = game::kGridColumns + 10;
    m.gridRight = m.gridLeft;
    game::dealDown();
}

extern "C" int32_t game_test_quit_through_frames(int32_t seed) {
    return quit_at_depth(4, seed);
}
