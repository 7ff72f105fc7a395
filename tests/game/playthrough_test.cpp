// Whole games played by a random player, with the board's invariants
// checked after every step: each card is in one place, books are counted
// exactly, cells outside the grid stay empty, Undo gives back the board
// from before the move.
#include "game/rules.h"
#include "game_fixture.h"
#include "runtime_probe.h"

#include <algorithm>
#include <map>
#include <random>

namespace gametest {
namespace {

// Cell coordinates of the card to pick up (from_x, from_y) and of the grid cell it is played to
// (x, y).
struct Move {
    int32_t from_x, from_y, x, y;
};

// The whole defaulted == compares cells, deck position and books together, so an Undo must restore
// all three to match the copy taken before the move.
struct Snapshot {
    std::vector<int32_t> cells; // columns 1 .. 12 and 14 .. 17, rows 1 .. 9
    int32_t deck_pos, books_done;
    bool operator==(const Snapshot&) const = default;
};

class PlayThrough : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        m().showShuffling = false;
        m().cheatWarning = false;
    }

    // Walks columns outer and rows inner and skips column 13, so the cells come out in
    // column-major order: 16 columns × 9 rows = 144 values.
    Snapshot snapshot() {
        Snapshot s{{}, m().deckPos, m().booksDone};
        for (int32_t x = 1; x <= 17; ++x) {
            for (int32_t y = 1; y <= 9; ++y) {
                if (x != 13)
                    s.cells.push_back(at(x, y));
            }
        }
        return s;
    }

    // Inclusive bounds read from the model each call, so the grid's extent follows whatever
    // gridLeft .. gridBottom the current game set.
    bool inside(int32_t x, int32_t y) {
        return x >= m().gridLeft && x <= m().gridRight && y >= m().gridTop && y <= m().gridBottom;
    }

    // Orphans anywhere in columns 1 .. 12 are sources while noOrphans is false; face-up hand cards
    // in row 5 join them once there are no orphans or after a cheat, so both kinds can be offered
    // together.
    std::vector<Move> legal_moves() {
        std::vector<std::pair<int32_t, int32_t>> sources;
        if (!m().noOrphans) {
            for (int32_t x = 1; x <= 12; ++x) {
                for (int32_t y = 1; y <= 9; ++y) {
                    if (game::isOrphan(x, y))
                        sources.push_back({x, y});
                }
            }
        }
        if (m().noOrphans || m().cheated) {
            for (int32_t x = 14; x <= 17; ++x) {
                if (game::is_face_up(at(x, 5)))
                    sources.push_back({x, 5});
            }
        }
        std::vector<Move> out;
        // Every source is tried against every cell of the current grid, and game::legalMove alone
        // decides which pairs are kept.
        for (const auto& [fx, fy] : sources) {
            for (int32_t x = m().gridLeft; x <= m().gridRight; ++x) {
                for (int32_t y = m().gridTop; y <= m().gridBottom; ++y) {
                    if (game::legalMove(at(fx, fy), x, y))
                        out.push_back({fx, fy, x, y});
                }
            }
        }
        return out;
    }

    // How many cards of the card's rank already lie in the best 2 x 2 square
    // around (x, y): a player who builds books.
    int32_t book_score(int32_t card, int32_t x, int32_t y) {
        int32_t best = 0;
        // The up to four 2 × 2 squares holding (x, y) have their top-left corner at x-1 .. x, y-1
        // .. y; a square that leaves the grid is skipped, so a target on the grid's left edge is
        // scored only with left = x.
        for (int32_t left = x - 1; left <= x; ++left) {
            for (int32_t top = y - 1; top <= y; ++top) {
                if (!inside(left, top) || !inside(left + 1, top + 1))
                    continue;
                int32_t same = 0;
                for (int32_t cx = left; cx <= left + 1; ++cx) {
                    for (int32_t cy = top; cy <= top + 1; ++cy)
                        same += (cx != x || cy != y) && at(cx, cy) != 0 &&
                                game::rank(at(cx, cy)) == game::rank(card);
                }
                // The target cell itself is never counted, since the card would land there. Two
                // matching neighbours in one square give 2 however the other squares score.
                best = std::max(best, same);
            }
        }
        return best;
    }

    // Keeps every move tied for the highest score and picks one at random. best_score starts at
    // -1, so the first move always enters. For scores 1, 2, 2 the second and third moves remain.
    // The list must not be empty, as the modulo would divide by zero.
    Move best_of(const std::vector<Move>& moves, std::mt19937& choose) {
        std::vector<Move> best;
        int32_t best_score = -1;
        for (const Move& mv : moves) {
            const int32_t score = book_score(at(mv.from_x, mv.from_y), mv.x, mv.y);
            if (score > best_score)
                best.clear();
            if (score >= best_score) {
                best_score = score;
                best.push_back(mv);
            }
        }
        return best[choose() % best.size()];
    }

    // A deal is offered only while deckPos is 48 or less and some hand slot in row 5 is empty (0)
    // or holds the face-down code 200.
    bool can_deal() {
        if (m().deckPos > 48)
            return false;
        for (int32_t x = 14; x <= 17; ++x) {
            if (at(x, 5) == 0 || at(x, 5) == 200)
                return true;
        }
        return false;
    }

    // An ASSERT here returns only from this helper, so play() checks HasFatalFailure to stop the
    // game after a broken invariant.
    void check_invariants(const std::string& when) {
        SCOPED_TRACE(when);
        std::map<int32_t, int> seen;
        int non_kings = 0, kings = 0, face_down = 0;
        for (int32_t x = 1; x <= 17; ++x) {
            for (int32_t y = 1; y <= 9; ++y) {
                const int32_t code = at(x, y);
                // Cards are counted only in the grid columns 1 .. 12 and in the hand cells of row
                // 5; the book cells elsewhere in columns 14 .. 17 are checked in the loop below.
                const bool grid = x <= 12, in_hand = x >= 14 && y == 5;
                if (grid && !inside(x, y))
                    ASSERT_EQ(code, 0) << "outside the grid at " << x << "," << y;
                if (!(grid || in_hand) || code == 0)
                    continue;
                if (code == 200) {
                    ASSERT_TRUE(in_hand);
                    ++face_down;
                    continue;
                }
                ASSERT_TRUE(code >= 1 && code <= 52) << code;
                ASSERT_EQ(++seen[code], 1) << "card " << code << " twice";
                const int32_t r = game::rank(code);
                // A non-king whose book cell is filled must no longer lie on the board or in the
                // hand.
                if (r != 13)
                    ASSERT_EQ(at(game::book_column(r), game::book_row(r)), 0)
                        << "card " << code << " of a removed book";
                (game::rank(code) == 13 ? kings : non_kings) += 1;
            }
        }
        int books = 0;
        for (int32_t r = 1; r <= 12; ++r) {
            const int32_t cell = at(game::book_column(r), game::book_row(r));
            ASSERT_TRUE(cell == 0 || cell == r) << "book cell of " << r << " holds " << cell;
            books += cell == r;
        }
        ASSERT_EQ(books, m().booksDone);
        ASSERT_EQ(kings, 4);
        // The 48 non-kings are split between board and hand, 4 per finished book, and the 49 -
        // deckPos still in the deck. With deckPos 49 and two books, 40 must be visible. Face-down
        // cards are not in non_kings, so they count against the deck, as the next check bounds.
        ASSERT_EQ(non_kings + 4 * m().booksDone + (49 - m().deckPos), 48);
        ASSERT_LE(face_down, 49 - m().deckPos);
        ASSERT_GE(m().moveCount, 0);
        ASSERT_LE(m().moveCount, 100);
        if (m().noOrphans) {
            for (int32_t x = 1; x <= 12; ++x) {
                for (int32_t y = 1; y <= 9; ++y)
                    ASSERT_FALSE(game::isOrphan(x, y))
                        << "an orphan went unnoticed at " << x << "," << y;
            }
        }
    }

    // Plays one game; returns the books it removed.
    int32_t play(int32_t seed) {
        // choose drives the player and seed_random drives the game's own shuffle, both from one
        // seed, so a failing game repeats from the seed named in the trace.
        std::mt19937 choose(seed);
        seed_random(seed);
        game::newGame();
        check_invariants("new game");
        // One snapshot is pushed per move played and popped per Undo, so its size must track
        // moveCount.
        std::vector<Snapshot> before_moves;
        for (int step = 0; step < 400 && !m().gameOver && !HasFatalFailure(); ++step) {
            rec().events.clear();
            const std::string at_step =
                "seed " + std::to_string(seed) + " step " + std::to_string(step);
            // About one step in eight undoes the last move when the game allows it, and the board
            // must then equal the snapshot taken before that move.
            if (m().undoAvailable && !before_moves.empty() && choose() % 8 == 0) {
                EXPECT_FALSE(game::undo_command());
                EXPECT_EQ(snapshot(), before_moves.back()) << at_step << ": undo";
                before_moves.pop_back();
            } else if (std::vector<Move> moves = legal_moves();
                       !moves.empty() && m().moveCount < 100) {
                // One move in five is chosen at random, the rest by book-building. The random
                // branch draws from choose twice.
                const Move mv =
                    choose() % 5 == 0 ? moves[choose() % moves.size()] : best_of(moves, choose);
                before_moves.push_back(snapshot());
                game::play_card(mv.from_x, mv.from_y, mv.x, mv.y);
                // Each played card adds exactly one move to the count, matching the snapshot stack
                // after the push.
                EXPECT_EQ(m().moveCount, int32_t(before_moves.size())) << at_step;
            } else if (can_deal() && game::hand_press_allowed()) {
                game::deal();
            } else {
                break; // no move left: the game waits for a new one
            }
            check_invariants(at_step);
        }
        return m().booksDone;
    }
};

// Six settings × six seeds make 36 games. seed * 31 + rule_set gives, for example, 64 for seed 2
// under rule set 2; cases with the same rule set share their seeds and differ only in grid size
// and starting kings.
TEST_F(PlayThrough, RandomGamesKeepTheBoardConsistent) {
    struct Case {
        int32_t rule_set, grid_size, kings_start;
    } cases[] = {{1, 1, 1}, {2, 1, 1}, {2, 2, 3}, {1, 3, 5}, {2, 4, 6}, {2, 1, 2}};
    int32_t books = 0, wins = 0;
    for (const Case& c : cases) {
        m().ruleSet = c.rule_set;
        m().gridSize = c.grid_size;
        m().kingsStart = c.kings_start;
        for (int32_t seed = 1; seed <= 6; ++seed) {
            books += play(seed * 31 + c.rule_set);
            wins += m().gameOver;
            // Stops at the first fatal failure so the trace of the failing seed is the last one
            // reported.
            if (HasFatalFailure())
                return;
        }
    }
    // The games got somewhere: books were made and removed.
    EXPECT_GT(books, 10);
    // Books and wins are written into the test report for every run, not only on failure.
    RecordProperty("books", books);
    RecordProperty("wins", wins);
}

} // namespace
} // namespace gametest
