#include "planner.h"

#include "game/cards.h"
#include "game/main_routines.h"
#include "game/rules.h"

#include <algorithm>
#include <array>
#include <unordered_set>

namespace fullgame {
namespace {

using game::main_routines;
using game::MainRoutines;

constexpr int32_t kColumns = game::kBoardColumns + 1, kRows = game::kBoardRows + 1;
using Cells = std::array<std::array<int32_t, kRows>, kColumns>;

// Everything a press, a drop or a deal reads or changes.
struct Position {
    Cells cells;
    int32_t booksDone, deckPos, prevDeckPos, prevBooksDone, moveCount, dealStart;
    bool noOrphans, undoAvailable, orphanCheckDone, drawDirect, cheated, gameOver, statsPending;
};

Position save() {
    const MainRoutines& m = main_routines();
    Position p;
    for (int32_t x = 0; x < kColumns; ++x) {
        for (int32_t y = 0; y < kRows; ++y)
            p.cells[x][y] = m.grid.at(x, y);
    }
    p.booksDone = m.booksDone;
    p.deckPos = m.deckPos;
    p.prevDeckPos = m.prevDeckPos;
    p.prevBooksDone = m.prevBooksDone;
    p.moveCount = m.moveCount;
    p.dealStart = m.dealStart;
    p.noOrphans = m.noOrphans;
    p.undoAvailable = m.undoAvailable;
    p.orphanCheckDone = m.orphanCheckDone;
    p.drawDirect = m.drawDirect;
    p.cheated = m.cheated;
    p.gameOver = m.gameOver;
    p.statsPending = m.statsPending;
    return p;
}

void restore(const Position& p) {
    MainRoutines& m = main_routines();
    for (int32_t x = 0; x < kColumns; ++x) {
        for (int32_t y = 0; y < kRows; ++y)
            m.grid.set(x, y, p.cells[x][y]);
    }
    m.booksDone = p.booksDone;
    m.deckPos = p.deckPos;
    m.prevDeckPos = p.prevDeckPos;
    m.prevBooksDone = p.prevBooksDone;
    m.moveCount = p.moveCount;
    m.dealStart = p.dealStart;
    m.noOrphans = p.noOrphans;
    m.undoAvailable = p.undoAvailable;
    m.orphanCheckDone = p.orphanCheckDone;
    m.drawDirect = p.drawDirect;
    m.cheated = p.cheated;
    m.gameOver = p.gameOver;
    m.statsPending = p.statsPending;
}

struct Bounds {
    int32_t left, right, top, bottom;
    bool inside(int32_t x, int32_t y) const {
        return x >= left && x <= right && y >= top && y <= bottom;
    }
};

Bounds bounds() {
    const MainRoutines& m = main_routines();
    return {m.gridLeft, m.gridRight, m.gridTop, m.gridBottom};
}

constexpr int32_t kSteps[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};

// The ways to give the suits in `missing` one cell each of `cells`, where
// allowed[i] holds the suits cell i may take.
int matchings(const int32_t* allowed, int count, uint32_t missing) {
    if (count == 0)
        return 1;
    int ways = 0;
    for (int32_t s = 0; s < 4; ++s) {
        if ((missing & (1u << s)) && (allowed[0] & (1 << s)))
            ways += matchings(allowed + 1, count - 1, missing & ~(1u << s));
    }
    return ways;
}

// A card held only by cards of lower ranks (or by nothing, an orphan) is
// waiting to be moved: the books beside it leave before its own, and then
// it is an orphan that may go to its book. Such a card is a stray; every
// other card of a rank must lie in the rank's book square.
bool is_stray(const Cells& c, const Bounds& b, int32_t x, int32_t y) {
    const int32_t r = game::rank(c[x][y]);
    for (const auto& step : kSteps) {
        const int32_t nx = x + step[0], ny = y + step[1];
        if (b.inside(nx, ny) && c[nx][ny] != 0 && game::rank(c[nx][ny]) >= r)
            return false;
    }
    return true;
}

// How many ways the grid's cards of rank r can still become a book: every
// 2 x 2 square that holds its cards (strays aside) and is otherwise empty,
// counted once per way of giving each missing suit a free cell of the
// square whose neighbours outside it are all of that suit (a card there
// must match each of them, and no other card of the rank is there to match
// by rank). -1 when the rank has no card on the grid but strays.
int ways_to_book(const Cells& c, const Bounds& b, int32_t r) {
    int32_t min_x = 99, max_x = -1, min_y = 99, max_y = -1, count = 0;
    for (int32_t x = b.left; x <= b.right; ++x) {
        for (int32_t y = b.top; y <= b.bottom; ++y) {
            if (c[x][y] != 0 && game::rank(c[x][y]) == r && !is_stray(c, b, x, y)) {
                min_x = std::min(min_x, x);
                max_x = std::max(max_x, x);
                min_y = std::min(min_y, y);
                max_y = std::max(max_y, y);
                ++count;
            }
        }
    }
    if (count == 0)
        return -1;
    if (max_x - min_x > 1 || max_y - min_y > 1)
        return 0;
    int ways = 0;
    for (int32_t qx = std::max(b.left, max_x - 1); qx <= std::min(b.right - 1, min_x); ++qx) {
        for (int32_t qy = std::max(b.top, max_y - 1); qy <= std::min(b.bottom - 1, min_y); ++qy) {
            uint32_t missing = 0xF;
            int32_t allowed[4];
            int free = 0;
            bool usable = true;
            for (int32_t x = qx; x <= qx + 1 && usable; ++x) {
                for (int32_t y = qy; y <= qy + 1; ++y) {
                    const int32_t code = c[x][y];
                    if (code != 0 && (game::rank(code) != r || is_stray(c, b, x, y))) {
                        usable = false;
                        break;
                    }
                    if (code != 0) {
                        missing &= ~(1u << game::suit(code));
                        continue;
                    }
                    int32_t suits = 0xF;
                    for (const auto& step : kSteps) {
                        const int32_t nx = x + step[0], ny = y + step[1];
                        const bool in_square = nx >= qx && nx <= qx + 1 && ny >= qy && ny <= qy + 1;
                        if (in_square || !b.inside(nx, ny) || c[nx][ny] == 0)
                            continue;
                        suits &= 1 << game::suit(c[nx][ny]);
                    }
                    allowed[free++] = suits;
                }
            }
            if (usable)
                ways += matchings(allowed, free, missing);
        }
    }
    return ways;
}

struct Candidate {
    Action action;
    int score;
};

class Search {
  public:
    explicit Search(int64_t budget) : m_budget(budget), m_bounds(bounds()) {}

    bool run() {
        if (main_routines().gameOver)
            return true;
        if (++m_nodes > m_budget)
            return false;
        const Position here = save();
        const uint64_t key = hash(here);
        if (m_failed.count(key))
            return false;
        for (const Candidate& c : candidates(here)) {
            play(c.action);
            m_line.push_back(c.action);
            if (run())
                return true;
            m_line.pop_back();
            restore(here);
            if (m_nodes > m_budget)
                return false;
        }
        m_failed.insert(key);
        return false;
    }

    std::vector<Action> line() const { return m_line; }
    int64_t nodes() const { return m_nodes; }

  private:
    static uint64_t hash(const Position& p) {
        uint64_t h = 1469598103934665603ull;
        auto mix = [&h](uint64_t v) {
            h ^= v;
            h *= 1099511628211ull;
        };
        for (const auto& column : p.cells) {
            for (int32_t code : column)
                mix(uint64_t(code));
        }
        mix(uint64_t(p.deckPos));
        mix(p.noOrphans);
        return h;
    }

    // The moves worth trying here, best first; a deal when no card can move.
    std::vector<Candidate> candidates(const Position& here) {
        const Cells& cells = here.cells;
        std::vector<std::pair<int32_t, int32_t>> sources;
        if (here.moveCount >= 100)
            return {};
        if (here.noOrphans) {
            for (int32_t x = game::kFirstHandColumn; x <= game::kLastHandColumn; ++x) {
                if (game::is_face_up(cells[x][game::kHandRow]))
                    sources.push_back({x, game::kHandRow});
            }
        } else {
            for (int32_t x = m_bounds.left; x <= m_bounds.right; ++x) {
                for (int32_t y = m_bounds.top; y <= m_bounds.bottom; ++y) {
                    if (game::isOrphan(x, y))
                        sources.push_back({x, y});
                }
            }
        }
        std::vector<Candidate> out;
        bool any_legal = false;
        for (const auto& [fx, fy] : sources) {
            const int32_t card = cells[fx][fy];
            for (int32_t x = m_bounds.left; x <= m_bounds.right; ++x) {
                for (int32_t y = m_bounds.top; y <= m_bounds.bottom; ++y) {
                    if (!game::legalMove(card, x, y))
                        continue;
                    any_legal = true;
                    int score;
                    if (worth(cells, card, fx, fy, x, y, score))
                        out.push_back({{Action::Kind::move, fx, fy, x, y}, score});
                }
            }
        }
        if (!any_legal && here.noOrphans && here.deckPos <= game::kDeckSize) {
            for (int32_t x = game::kFirstHandColumn; x <= game::kLastHandColumn; ++x) {
                const int32_t code = cells[x][game::kHandRow];
                if (code == game::kEmpty || code == game::kFaceDown)
                    return {{{Action::Kind::deal, x, game::kHandRow}, 0}};
            }
        }
        std::stable_sort(out.begin(), out.end(),
                         [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
        if (out.size() > kBranches)
            out.resize(kBranches);
        return out;
    }

    // Whether moving `card` from (fx, fy) to (x, y) keeps every rank
    // bookable, and how good a move it is.
    bool worth(const Cells& before, int32_t card, int32_t fx, int32_t fy, int32_t x, int32_t y,
               int& score) const {
        Cells after = before;
        after[fx][fy] = 0;
        after[x][y] = card;
        const int32_t r = game::rank(card);
        int others = 0;
        int own = 0;
        for (int32_t rank = 1; rank <= game::kBooks; ++rank) {
            const int ways = ways_to_book(after, m_bounds, rank);
            if (ways == 0)
                return false;
            if (rank == r)
                own = ways;
            else if (ways > 0)
                others += std::min(ways, 4);
        }
        // Cards of its rank already on the grid (the card itself excluded).
        int companions = 0;
        for (int32_t cx = m_bounds.left; cx <= m_bounds.right; ++cx) {
            for (int32_t cy = m_bounds.top; cy <= m_bounds.bottom; ++cy) {
                if ((cx != fx || cy != fy) && before[cx][cy] != 0 &&
                    game::rank(before[cx][cy]) == r)
                    ++companions;
            }
        }
        // Kings never leave the grid: a card held by one is never orphaned.
        int kings = 0;
        for (const auto& step : kSteps) {
            const int32_t nx = x + step[0], ny = y + step[1];
            if (m_bounds.inside(nx, ny) && after[nx][ny] != 0 &&
                game::rank(after[nx][ny]) == game::kKingRank)
                ++kings;
        }
        const bool stray = companions > 0 && is_stray(after, m_bounds, x, y);
        score =
            (stray ? -1000 : companions * 1000) + std::min(own, 8) * 10 + others * 3 + kings * 5;
        return true;
    }

    static constexpr size_t kBranches = 6;
    int64_t m_budget;
    int64_t m_nodes = 0;
    Bounds m_bounds;
    std::vector<Action> m_line;
    std::unordered_set<uint64_t> m_failed;
};

} // namespace

void play(const Action& action) {
    const game::PressOutcome outcome = game::press_cell(action.from_x, action.from_y);
    if (action.kind == Action::Kind::deal) {
        if (outcome == game::PressOutcome::deal)
            game::deal();
        return;
    }
    if (outcome == game::PressOutcome::pick_up)
        game::play_card(action.from_x, action.from_y, action.x, action.y);
}

SearchResult find_winning_line(int64_t node_budget) {
    const Position start = save();
    Search search(node_budget);
    SearchResult result;
    if (search.run())
        result.line = search.line();
    result.nodes = search.nodes();
    restore(start);
    return result;
}

} // namespace fullgame
