// The real game image on the headless platform, played through input: the
// splash gives way to the board, a press on the hand starts a game and
// deals, a hand card is dragged onto the grid and played by the rules, the
// modifier-key displays come and go. Results are read from the game's
// state and from the board's pixels (the canvas against boardPicture).
#include "../image/image_loader.h"
#include "board_driver.h"
#include "game/board_window.h"
#include "game/cards.h"
#include "game/main_routines.h"
#include "png_reader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <sstream>
#include <tuple>

namespace boardtest {
namespace {

using game::MainRoutines;
using game::MainWindow;

struct BoardImage {
    MainRoutines* module;
    game::Object* main_window;
    game::Object* canvas;
};

// The keys a keyboard reports: the left-hand modifiers.
// The victory animation polls the clock for seconds: the headless backend,
// which reads this when the platform starts (before any test), must not take
// that for an idle program and close the windows.
const int kIdleEndSet = setenv("QUILLMOOR_IDLE_END_MS", "600000", 0);

constexpr uint32_t kShift = 0xA0, kCtrl = 0xA2, kAlt = 0xA4;

std::vector<std::string> image_objects() {
    std::vector<std::string> out;
    std::stringstream list(GAME_IMAGE_OBJECTS);
    for (std::string path; std::getline(list, path, ',');)
        out.push_back(path);
    return out;
}

// Centre of cell (x, y) in canvas pixels.
int32_t centre_x(int32_t x) {
    return game::cell_left(x, 39, 1) + 19;
}
int32_t centre_y(int32_t y) {
    return game::cell_top(y, 55, 1) + 27;
}

// Pixels of the canvas that differ from boardPicture, outside `skip` (the
// dragged card), as "x,y" of the first and a count.
struct Difference {
    int count = 0;
    std::string first;
};
Difference compare_with_board(const std::vector<uint32_t>& shown,
                              const std::vector<uint32_t>& board, int32_t skip_left = 0,
                              int32_t skip_top = 0, int32_t skip_width = 0,
                              int32_t skip_height = 0) {
    Difference d;
    for (int32_t y = 0; y < 505; ++y) {
        for (int32_t x = 0; x < 721; ++x) {
            if (x >= skip_left && x < skip_left + skip_width && y >= skip_top &&
                y < skip_top + skip_height)
                continue;
            const size_t i = size_t(y) * 721 + size_t(x);
            if (shown[i] != board[i] && d.count++ == 0)
                d.first = std::to_string(x) + "," + std::to_string(y);
        }
    }
    return d;
}

class Board : public testing::Test {
  protected:
    void SetUp() override {
        // A preferences folder of its own: no saved game comes back, and
        // the one written when the board closes goes nowhere else.
        char folder[] = "/tmp/quillmoor-board-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        setenv("XDG_CONFIG_HOME", folder, 1);
        void* entry =
            gametest::load_image(GAME_MANIFEST, "board_test_main", image_objects(), GAME_BEVELKIT);
        ASSERT_NE(entry, nullptr);
        m_image = reinterpret_cast<BoardImage* (*)()>(entry)();
        ASSERT_NE(m_image, nullptr);
        pass(2);
    }
    // The runtime reports a fault of the image or of its use in a message
    // box ("Failed Assertion: ..."); none may come up.
    void TearDown() override {
        for (const std::string& box : take_message_boxes())
            EXPECT_EQ(box.find("Failed Assertion"), std::string::npos) << box;
    }

    MainRoutines& m() { return *m_image->module; }
    MainWindow& window() { return *reinterpret_cast<MainWindow*>(m_image->main_window); }
    Handle main() { return m_image->main_window; }
    Handle canvas() { return m_image->canvas; }
    std::vector<uint32_t> shown() { return canvas_pixels(canvas()); }
    std::vector<uint32_t> board() { return picture_pixels(window().boardPicture.get()); }

    void click(int32_t x, int32_t y) {
        mouse_down(main(), x, y);
        mouse_up(main(), x, y);
        pass(2);
    }
    void dismiss_splash_by_timer() {
        advance(3400);
        ASSERT_TRUE(visible(main()));
    }
    // Starts a game and deals the hand face up.
    void start_and_deal() {
        click(centre_x(14), centre_y(5));
        click(centre_x(14), centre_y(5));
    }

    BoardImage* m_image = nullptr;
};

// ---- The splash ------------------------------------------------------------

enum class Dismissal { timer, click, key };

// Each way the splash goes, with the alwaysShowInstructions setting off
// and on: the board comes, and the instructions in front of it when wanted.
class Splash : public Board, public testing::WithParamInterface<std::tuple<Dismissal, bool>> {};

TEST_P(Splash, ShowsTheBoardWhenItGoes) {
    const auto [dismissal, instructions] = GetParam();
    m().alwaysShowInstructions = instructions;
    Handle splash = front_window();
    ASSERT_NE(splash, nullptr);
    ASSERT_NE(splash, main());
    EXPECT_TRUE(visible(splash));
    EXPECT_FALSE(visible(main())) << "the board waits for the splash";
    advance(3000);
    EXPECT_TRUE(open(splash)) << "the timer fires after 3,300 ms, not before";
    switch (dismissal) {
    case Dismissal::timer:
        advance(400);
        break;
    case Dismissal::click:
        mouse_down(splash, 20, 20);
        mouse_up(splash, 20, 20);
        pass(2);
        break;
    case Dismissal::key:
        type_key(splash, 'A');
        pass(2);
        break;
    }
    EXPECT_FALSE(open(splash));
    EXPECT_TRUE(visible(main()));
    if (instructions) {
        Handle front = front_window();
        EXPECT_NE(front, main()) << "the instructions come in front of the board";
        EXPECT_TRUE(visible(front));
    } else {
        EXPECT_EQ(front_window(), main());
    }
    EXPECT_EQ(m().deckPos, 0) << "no game before the first press on the hand";
}

std::string dismissal_name(const testing::TestParamInfo<std::tuple<Dismissal, bool>>& info) {
    const std::string instructions =
        std::get<1>(info.param) ? "WithInstructions" : "WithoutInstructions";
    switch (std::get<0>(info.param)) {
    case Dismissal::timer:
        return "ByTimer" + instructions;
    case Dismissal::click:
        return "ByClick" + instructions;
    case Dismissal::key:
        return "ByKey" + instructions;
    }
    return "";
}

INSTANTIATE_TEST_SUITE_P(Board, Splash,
                         testing::Combine(testing::Values(Dismissal::timer, Dismissal::click,
                                                          Dismissal::key),
                                          testing::Bool()),
                         dismissal_name);

// ---- The board after the splash --------------------------------------------

// The empty board as the player first sees it, against a reviewed reference.
// QUILLMOOR_UPDATE_REFERENCES=1 rewrites the reference (look at it first).
TEST_F(Board, TheFirstBoardMatchesItsReference) {
    dismiss_splash_by_timer();
    pass(2);
    const std::vector<uint32_t> pixels = shown();
    const Difference d = compare_with_board(pixels, board());
    EXPECT_EQ(d.count, 0) << "the canvas shows boardPicture; first difference at " << d.first;

    const std::string snapshot_path = SNAPSHOT_DIR "/board-after-splash.png";
    const std::string reference = REFERENCE_DIR "/board-after-splash.png";
    std::string error;
    ASSERT_TRUE(snapshot(main(), snapshot_path, error)) << error;
    if (std::getenv("QUILLMOOR_UPDATE_REFERENCES")) {
        ASSERT_TRUE(snapshot(main(), reference, error)) << error;
        return;
    }
    int32_t sw = 0, sh = 0, rw = 0, rh = 0;
    const std::vector<uint8_t> taken = test_support::read_rgb(snapshot_path, sw, sh);
    const std::vector<uint8_t> expected = test_support::read_rgb(reference, rw, rh);
    ASSERT_FALSE(expected.empty()) << "no reference " << reference;
    EXPECT_EQ(sw, rw);
    EXPECT_EQ(sh, rh);
    EXPECT_TRUE(taken == expected) << "compare " << snapshot_path << " with " << reference;
}

// A press on the hand starts the game, the next deals it face up; a hand
// card dragged onto the space above its king is played: the grid, the hand
// and the undo state follow, and the board shown is boardPicture throughout
// the drag except where the card is drawn.
TEST_F(Board, DealDragAndDropPlayTheCard) {
    dismiss_splash_by_timer();
    click(centre_x(15), centre_y(5));
    EXPECT_EQ(m().deckPos, 1);
    for (int32_t s = 0; s < 4; ++s)
        EXPECT_EQ(m().grid.at(5 + s, 5), game::king_of(s));
    for (int32_t x = 14; x <= 17; ++x)
        EXPECT_EQ(m().grid.at(x, 5), game::kFaceDown) << x;

    click(centre_x(15), centre_y(5));
    EXPECT_EQ(m().deckPos, 5);
    for (int32_t x = 14; x <= 17; ++x)
        EXPECT_TRUE(game::is_face_up(m().grid.at(x, 5))) << x;
    EXPECT_EQ(compare_with_board(shown(), board()).count, 0);

    const int32_t card = m().grid.at(14, 5);
    const int32_t target_x = 5 + game::suit(card), target_y = 4;
    ASSERT_EQ(m().grid.at(target_x, target_y), game::kEmpty);

    // Press, then move in small steps in every direction (so that both
    // strips are needed), then to the target: the screen equals
    // boardPicture (with the source cell empty) everywhere but under the
    // dragged card.
    mouse_down(main(), centre_x(14), centre_y(5));
    pass();
    ASSERT_TRUE(captured()) << "a press on a hand card starts a drag";
    const int32_t to_x = centre_x(target_x), to_y = centre_y(target_y);
    std::vector<std::pair<int32_t, int32_t>> path;
    int32_t x = centre_x(14), y = centre_y(5);
    for (auto [dx, dy] : {std::pair{7, 5}, {7, 5}, {-3, 9}, {0, -6}, {-11, 0}, {5, -4}}) {
        x += dx, y += dy;
        path.push_back({x, y});
    }
    const int32_t from_x = x, from_y = y, steps = 24;
    for (int32_t i = 1; i <= steps; ++i)
        path.push_back(
            {from_x + (to_x - from_x) * i / steps, from_y + (to_y - from_y) * i / steps});
    for (size_t i = 0; i < path.size(); ++i) {
        const auto [px, py] = path[i];
        mouse_move(main(), px, py);
        pass();
        EXPECT_TRUE(window().dragging);
        EXPECT_EQ(window().dragLeft, px - 19);
        EXPECT_EQ(window().dragTop, py - 27);
        const Difference d =
            compare_with_board(shown(), board(), window().dragLeft, window().dragTop, 39, 55);
        EXPECT_EQ(d.count, 0) << "step " << i << ": stale pixels from " << d.first;
    }
    EXPECT_EQ(m().grid.at(14, 5), card) << "the state does not change during a drag";
    mouse_up(main(), to_x, to_y);
    pass(2);

    EXPECT_FALSE(captured());
    EXPECT_FALSE(window().dragging);
    EXPECT_EQ(m().grid.at(target_x, target_y), card);
    EXPECT_NE(m().grid.at(14, 5), card);
    EXPECT_EQ(m().moveCount, 1);
    EXPECT_TRUE(m().undoAvailable);
    const std::vector<uint32_t> after = shown();
    EXPECT_EQ(compare_with_board(after, board()).count, 0) << "the board is redrawn";
    // The card shows where it went: that cell no longer looks like an
    // empty space in the same row.
    const size_t played = size_t(centre_y(target_y)) * 721 + size_t(centre_x(target_x));
    const size_t empty = size_t(centre_y(target_y)) * 721 + size_t(centre_x(1));
    EXPECT_NE(after[played], after[empty]);
}

// A drop that the rules refuse (an occupied space, a side cell) changes
// nothing and shows the card back in its cell.
TEST_F(Board, RefusedDropsPutTheCardBack) {
    dismiss_splash_by_timer();
    start_and_deal();
    const std::vector<uint32_t> before = shown();
    const int32_t card = m().grid.at(16, 5);
    struct Drop {
        const char* what;
        int32_t x, y;
    } drops[] = {
        {"on a king", centre_x(5), centre_y(5)},
        {"on the books", centre_x(15), centre_y(8)},
        {"on column 13", 500, 250},
        {"outside the board", 700, 10},
    };
    for (const Drop& d : drops) {
        mouse_down(main(), centre_x(16), centre_y(5));
        pass();
        mouse_move(main(), d.x, d.y);
        pass();
        mouse_up(main(), d.x, d.y);
        pass(2);
        EXPECT_EQ(m().grid.at(16, 5), card) << d.what;
        EXPECT_EQ(m().moveCount, 0) << d.what;
        EXPECT_TRUE(shown() == before) << d.what;
    }
}

// Presses that start nothing: no drag, no change of state.
TEST_F(Board, PressesOutsideTheRulesDoNothing) {
    dismiss_splash_by_timer();
    start_and_deal();
    struct Press {
        const char* what;
        int32_t x, y;
    } presses[] = {
        {"column 13", 485, 250},         {"bottom row of pixels (row 10)", 100, 504},
        {"an empty grid space", 20, 20}, {"a king while no orphans lie", centre_x(5), centre_y(5)},
        {"the books area", 540, 400},    {"right of the hand", 715, 250},
    };
    const std::vector<uint32_t> before = shown();
    for (const Press& p : presses) {
        mouse_down(main(), p.x, p.y);
        pass();
        EXPECT_FALSE(captured()) << p.what;
        mouse_up(main(), p.x, p.y);
        pass();
        EXPECT_EQ(m().deckPos, 5) << p.what;
        EXPECT_EQ(m().moveCount, 0) << p.what;
        EXPECT_TRUE(shown() == before) << p.what;
    }
    // A won game ignores the board.
    m().gameOver = true;
    mouse_down(main(), centre_x(14), centre_y(5));
    pass();
    EXPECT_FALSE(captured());
    mouse_up(main(), centre_x(14), centre_y(5));
    pass();
}

// An orphan (a card left without neighbours) blinks when the player presses
// anything but an orphan: three times dimmed and back, then the board is as
// before and nothing else happens.
TEST_F(Board, APressElsewhereFlashesTheOrphans) {
    dismiss_splash_by_timer();
    start_and_deal();
    const int32_t orphan = game::card_of(2, 7);
    m().grid.set(2, 2, orphan);
    m().noOrphans = false;
    m().showShuffling = true;
    repaint(main());
    const std::vector<uint32_t> before = shown();
    const size_t at = size_t(centre_y(2)) * 721 + size_t(centre_x(2));
    const uint32_t normal = before[at];
    // Counts the changes of the orphan's look while the press is handled.
    int changes = 0;
    uint32_t last = normal;
    watch([&] {
        const uint32_t now = canvas_pixel(canvas(), centre_x(2), centre_y(2));
        changes += now != last;
        last = now;
    });
    mouse_down(main(), centre_x(9), centre_y(8));
    pass();
    stop_watching();
    mouse_up(main(), centre_x(9), centre_y(8));
    pass(2);
    EXPECT_EQ(changes, 6) << "three times dimmed and back";
    EXPECT_FALSE(captured());
    EXPECT_EQ(m().grid.at(2, 2), orphan);
    EXPECT_EQ(m().moveCount, 0);
    EXPECT_TRUE(shown() == before);

    // A press on the orphan itself picks it up instead.
    changes = 0;
    watch([&] { changes += canvas_pixel(canvas(), centre_x(2), centre_y(2)) != normal; });
    mouse_down(main(), centre_x(2), centre_y(2));
    pass();
    stop_watching();
    EXPECT_TRUE(captured());
    mouse_up(main(), centre_x(2), centre_y(2));
    pass(2);
    EXPECT_EQ(m().grid.at(2, 2), orphan) << "dropped where it was: refused";
}

// Holding Shift, Alt or Ctrl while pressing a hand card shows its legal
// spaces, its suit or its rank until the button is up, then the board is as
// before; no drag starts. Shift wins over Alt.
TEST_F(Board, ModifierDisplaysLastWhileTheButtonIsHeld) {
    dismiss_splash_by_timer();
    start_and_deal();
    const int32_t card = m().grid.at(17, 5);
    const int32_t s = game::suit(card);
    struct Display {
        const char* what;
        std::vector<uint32_t> keys;
        int32_t changed_x, changed_y; // a cell the display draws over
    } displays[] = {
        {"Shift: the space below the king of its suit is legal", {kShift}, 5 + s, 6},
        {"Shift and Alt: Shift first", {kShift, kAlt}, 5 + s, 6},
        {"Alt: the king of its suit is dimmed", {kAlt}, 5 + s, 5},
        {"Ctrl: no grid card of its rank, nothing dimmed", {kCtrl}, 0, 0},
    };
    const std::vector<uint32_t> before = shown();
    for (const Display& d : displays) {
        for (uint32_t k : d.keys)
            key(k, true);
        std::vector<uint32_t> during;
        mouse_down(main(), centre_x(17), centre_y(5));
        release_while_busy(main(), centre_x(17), centre_y(5), [&] { during = shown(); });
        pass(2);
        for (uint32_t k : d.keys)
            key(k, false);
        pass();
        ASSERT_FALSE(during.empty()) << d.what << ": the display did not wait for the button";
        EXPECT_FALSE(captured()) << d.what;
        EXPECT_TRUE(shown() == before) << d.what << ": the board is as before";
        EXPECT_EQ(m().grid.at(17, 5), card);
        if (d.changed_x) {
            const size_t i = size_t(centre_y(d.changed_y)) * 721 + size_t(centre_x(d.changed_x));
            EXPECT_NE(during[i], before[i]) << d.what;
        } else {
            EXPECT_TRUE(during == before) << d.what;
        }
        const size_t far = size_t(centre_y(1)) * 721 + size_t(centre_x(1));
        EXPECT_EQ(during[far], before[far]) << d.what;
    }
}

// The menu update: the rule-set items only after a won game, Undo only
// while there is something to undo, the toggles' check marks from the
// settings.
TEST_F(Board, EnableMenuItemsFollowsTheState) {
    dismiss_splash_by_timer();
    struct State {
        const char* what;
        bool game_over, undo_available;
        int32_t rule_set;
        bool sound, cheat_warning, dim;
    } states[] = {
        {"before the first game", false, false, 1, true, true, true},
        {"a game in progress with a move", false, true, 2, false, true, false},
        {"a won game, Standard rules", true, false, 1, true, false, true},
        {"a won game, Easy rules", true, false, 2, false, false, false},
    };
    const char* always[] = {"GameNewGame",
                            "GameGameSettings",
                            "GameStatistics",
                            "HelpInstructions",
                            "SettingsSound",
                            "SettingsCheatWarning",
                            "SettingsGiveUpWarning",
                            "SettingsDimUnplayables",
                            "SettingsShowShufflingEtc",
                            "SettingsAutomaticallyDeal",
                            "SettingsShowStatsAutomatically"};
    for (const State& st : states) {
        m().gameOver = st.game_over;
        m().undoAvailable = st.undo_available;
        m().ruleSet = st.rule_set;
        m().soundOn = st.sound;
        m().cheatWarning = st.cheat_warning;
        m().dimUnplayables = st.dim;
        update_menus();
        for (const char* name : always)
            EXPECT_TRUE(menu_enabled(name)) << st.what << ": " << name;
        EXPECT_EQ(menu_enabled("EditUndo"), st.undo_available) << st.what;
        EXPECT_EQ(menu_enabled("SettingsEasyGame"), st.game_over) << st.what;
        EXPECT_EQ(menu_enabled("SettingsStandardGame"), st.game_over) << st.what;
        EXPECT_EQ(menu_checked("SettingsStandardGame"), st.rule_set == 1) << st.what;
        EXPECT_EQ(menu_checked("SettingsEasyGame"), st.rule_set == 2) << st.what;
        EXPECT_EQ(menu_checked("SettingsSound"), st.sound) << st.what;
        EXPECT_EQ(menu_checked("SettingsCheatWarning"), st.cheat_warning) << st.what;
        EXPECT_EQ(menu_checked("SettingsDimUnplayables"), st.dim) << st.what;
        EXPECT_FALSE(menu_enabled("EditCut")) << st.what << ": no handler enables it";
    }
}

// Ctrl+Z undoes the move just played; then Undo is disabled and Ctrl+D
// turns the sound off.
TEST_F(Board, ShortcutsUndoAndToggle) {
    dismiss_splash_by_timer();
    start_and_deal();
    const int32_t card = m().grid.at(14, 5);
    const int32_t target_x = 5 + game::suit(card);
    mouse_down(main(), centre_x(14), centre_y(5));
    pass();
    mouse_move(main(), centre_x(target_x), centre_y(4));
    pass();
    mouse_up(main(), centre_x(target_x), centre_y(4));
    pass(2);
    ASSERT_EQ(m().grid.at(target_x, 4), card);
    update_menus();
    EXPECT_TRUE(menu_enabled("EditUndo"));

    shortcut(main(), 'Z');
    pass(3);
    EXPECT_EQ(m().grid.at(target_x, 4), game::kEmpty);
    EXPECT_EQ(m().grid.at(14, 5), card);
    EXPECT_EQ(m().moveCount, 0);
    EXPECT_FALSE(m().undoAvailable);
    update_menus();
    EXPECT_FALSE(menu_enabled("EditUndo"));
    EXPECT_EQ(compare_with_board(shown(), board()).count, 0);

    ASSERT_TRUE(m().soundOn);
    shortcut(main(), 'D');
    pass(2);
    EXPECT_FALSE(m().soundOn);
    EXPECT_FALSE(menu_checked("SettingsSound"));
}

// ---- Input at random ----------------------------------------------------------

// Presses anywhere (outside the board, on column 13, on the bottom row of
// pixels, on cards and spaces), drags of any length, modifiers held, keys
// and shortcuts between them, at random. Whenever the button is up, the
// board shows what boardPicture holds, a repaint from `grid` changes
// nothing, and every card lies in one place.
class RandomInput : public Board {
  protected:
    int32_t pick(int32_t low, int32_t high) {
        return std::uniform_int_distribution<int32_t>(low, high)(m_random);
    }
    std::pair<int32_t, int32_t> some_point() {
        switch (pick(0, 4)) {
        case 0:
        case 4:
            return {centre_x(pick(14, 17)), centre_y(5)};
        case 1:
            return {pick(-10, 730), pick(-10, 514)};
        default:
            return {centre_x(pick(1, 12)) + pick(-19, 19), centre_y(pick(1, 9)) + pick(-27, 27)};
        }
    }
    // The centre of an empty grid space next to cards that all match `card`
    // in rank or suit (0: any card), where a drop may be taken; any point
    // when there is none.
    std::pair<int32_t, int32_t> space_by_cards(int32_t card) {
        std::vector<std::pair<int32_t, int32_t>> spaces;
        for (int32_t x = 2; x <= 11; ++x) {
            for (int32_t y = 2; y <= 8; ++y) {
                if (m().grid.at(x, y) != game::kEmpty)
                    continue;
                int32_t cards = 0, matching = 0;
                for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                    const int32_t next = m().grid.at(x + dx, y + dy);
                    if (next < 1 || next > 52)
                        continue;
                    ++cards;
                    matching += card == 0 || game::rank(next) == game::rank(card) ||
                                game::suit(next) == game::suit(card);
                }
                if (cards > 0 && matching == cards)
                    spaces.push_back({centre_x(x), centre_y(y)});
            }
        }
        if (spaces.empty())
            return some_point();
        return spaces[size_t(pick(0, int32_t(spaces.size()) - 1))];
    }
    void press_and_drag() {
        const auto [x, y] = some_point();
        const uint32_t modifiers[] = {kShift, kAlt, kCtrl};
        const uint32_t held = pick(0, 4) == 0 ? modifiers[pick(0, 2)] : 0;
        if (held)
            key(held, true);
        // A deal or a modifier display waits for the release.
        release_if_busy(main(), x, y, 30);
        mouse_down(main(), x, y);
        pass();
        if (held)
            key(held, false);
        const int32_t held_card =
            captured() ? m().grid.at(window().dragFromX, window().dragFromY) : 0;
        const auto [to_x, to_y] = pick(0, 3) ? space_by_cards(held_card) : some_point();
        const int32_t steps = pick(0, 4);
        for (int32_t i = 1; i <= steps; ++i) {
            mouse_move(main(), x + (to_x - x) * i / steps, y + (to_y - y) * i / steps);
            pass();
        }
        disarm_release();
        mouse_up(main(), to_x, to_y);
        pass(2);
    }
    void some_key() {
        const uint32_t plain[] = {0x1B, 0x0D, 0x20, 0x25, 0x28, 'W', 'A'};
        // Undo and Sound, and now and then New Game.
        const uint32_t shortcuts[] = {'Z', 'D', 'D', 'D', 'Z', 'D', 'N'};
        if (pick(0, 1)) {
            type_key(main(), plain[pick(0, 6)]);
        } else {
            shortcut(main(), shortcuts[pick(0, 6)]);
        }
        pass(2);
    }
    void expect_board_true_to_grid() {
        ASSERT_FALSE(captured());
        const std::vector<uint32_t> before = shown();
        const Difference drawn = compare_with_board(before, board());
        EXPECT_EQ(drawn.count, 0) << "the screen differs from boardPicture from " << drawn.first;
        repaint(main());
        const Difference again = compare_with_board(before, shown());
        EXPECT_EQ(again.count, 0) << "a redraw from grid differs from " << again.first;
        std::map<int32_t, int> seen;
        for (int32_t x = 1; x <= 17; ++x) {
            for (int32_t y = 1; y <= 9; ++y) {
                const int32_t code = m().grid.at(x, y);
                if (code >= 1 && code <= 52) {
                    EXPECT_EQ(++seen[code], 1) << "card " << code << " twice, at " << x << "," << y;
                }
            }
        }
    }

    std::mt19937 m_random{20261213};
};

TEST_F(RandomInput, KeepsTheBoardTrueToTheGrid) {
    dismiss_splash_by_timer();
    m().giveUpWarning = false; // New Game asks nothing
    m().cheatWarning = false;  // a hand card taken while orphans lie asks nothing
    m().moveDelay = 1;
    int32_t most_moves = 0;
    for (int step = 0; step < 300 && !HasFailure(); ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        if (pick(0, 9) < 7)
            press_and_drag();
        else
            some_key();
        most_moves = std::max(most_moves, m().moveCount);
        expect_board_true_to_grid();
    }
    RecordProperty("most_moves", most_moves);
    RecordProperty("books", m().booksDone);
    EXPECT_GT(most_moves, 0) << "the input played cards";
}

// The last book: eleven books are done, three queens lie in a square above
// the kings and the fourth is in the hand. Dropping it completes the game.
class Victory : public Board {
  protected:
    void SetUp() override {
        Board::SetUp();
        dismiss_splash_by_timer();
        start_and_deal();
        for (int32_t x = 1; x <= 17; ++x)
            for (int32_t y = 1; y <= 9; ++y)
                m().grid.set(x, y, game::kEmpty);
        for (int32_t s = 0; s < 4; ++s)
            m().grid.set(5 + s, 5, game::king_of(s));
        for (int32_t r = 1; r <= 11; ++r)
            m().grid.set(game::book_column(r), game::book_row(r), game::kFaceDown);
        m().grid.set(5, 4, game::card_of(0, 12));
        m().grid.set(6, 4, game::card_of(1, 12));
        m().grid.set(5, 3, game::card_of(2, 12));
        m().grid.set(14, 5, game::card_of(3, 12));
        m().booksDone = 11;
        m().deckPos = 49;
        m().noOrphans = true;
        repaint(main());
    }
    void drop_last_queen() {
        mouse_down(main(), centre_x(14), centre_y(5));
        pass();
        mouse_move(main(), centre_x(6), centre_y(3));
        pass();
        mouse_up(main(), centre_x(6), centre_y(3));
    }
    void expect_won_board(const char* what) {
        ASSERT_TRUE(open(main())) << what;
        EXPECT_TRUE(m().gameOver) << what;
        EXPECT_EQ(m().booksDone, 12) << what;
        for (int32_t x = 1; x <= 12; ++x)
            for (int32_t y = 1; y <= 9; ++y)
                EXPECT_EQ(m().grid.at(x, y), game::kEmpty) << what << " " << x << "," << y;
        for (int32_t s = 0; s < 4; ++s)
            EXPECT_EQ(m().grid.at(14 + s, 5), game::king_of(s)) << what;
        const std::vector<uint32_t> pixels = shown();
        EXPECT_EQ(compare_with_board(pixels, board()).count, 0) << what;
        // The banner lies over the empty grid: its middle is not felt.
        const size_t banner = size_t(212 + 41) * 721 + size_t(13 + 227);
        const size_t felt = size_t(centre_y(9)) * 721 + size_t(centre_x(1));
        EXPECT_NE(pixels[banner], pixels[felt]) << what;
    }
};

// Both passes over the 108 cells and the kings take at least 2.8 s of
// delay units (10 ms each); a press cuts that short.
constexpr uint32_t kWholeAnimationMs = (2 * 108 + 4 * 16) * 10;

TEST_F(Victory, TheLastBookEndsTheGameWithTheBanner) {
    const uint32_t start = clock_ms();
    drop_last_queen();
    pass(3);
    EXPECT_GE(clock_ms() - start, kWholeAnimationMs);
    expect_won_board("after the whole animation");
}

// A press during the victory animation ends it at once; the press itself
// is ignored, as every press on a won board is. The sound is off: the
// waits for the drop's and the book's sounds are not the animation's and a
// press does not shorten them.
TEST_F(Victory, APressEndsTheAnimationAtOnce) {
    m().soundOn = false;
    press_while_busy(main(), centre_x(2), centre_y(2), 50);
    const uint32_t start = clock_ms();
    drop_last_queen();
    pass(3);
    EXPECT_LT(clock_ms() - start, kWholeAnimationMs / 2);
    mouse_up(main(), centre_x(2), centre_y(2));
    pass(2);
    expect_won_board("after a press in the animation");
    EXPECT_FALSE(captured());
}

} // namespace
} // namespace boardtest
