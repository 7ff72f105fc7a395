// A whole game through the real program on the headless platform, played
// with the mouse from the splash to the victory banner.
//
// The deal is random, but a headless run seeds it from the virtual clock,
// so the same script deals the same cards. A first run waits out the splash
// and the instructions, presses the hand (the shuffle and the kings) and
// quits, which saves the game; the game's own rules, compiled as ordinary
// code, read that file and search a winning line. The second run plays the
// same opening and then every move of the line: a press and release on the
// hand to deal, a drag from the card's cell to its target. When no win is
// found the press on the hand is held a millisecond longer, for another deal.
//
// Checked: the program's saved game at the end is won and counted; the
// board at three moments equals its reviewed reference picture; the sounds
// recorded are those the rules play for the line, in the same order.
#include "../game_fixture.h"
#include "game/preferences.h"
#include "game/rules.h"
#include "game/sounds.h"
#include "planner.h"
#include "png_reader.h"
#include "quiet_presenter.h"
#include "sound_record.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace gametest {
namespace {

namespace fs = std::filesystem;
using fullgame::Action;

constexpr int kDealsTried = 40;
constexpr int64_t kSearchBudget = 20000;

// Centre of cell (x, y) in the board's client pixels.
int32_t centre_x(int32_t x) {
    return game::cell_left(x, 39, 1) + 19;
}
int32_t centre_y(int32_t y) {
    return game::cell_top(y, 55, 1) + 27;
}

// The opening: the splash goes by its timer, the instructions that follow
// it by their "w" key; a press on the hand starts the game. The press is
// held `hold_ms`: the shuffle's first random number is seeded from the
// clock at its release.
std::string opening(int hold_ms) {
    std::ostringstream s;
    s << "wait 3500\n"
         "window Quillmoor -Instructions\n"
         "key w\n"
         "wait 500\n"
         "window Quillmoor\n"
      << "down " << centre_x(14) << " " << centre_y(5) << "\n"
      << "wait " << hold_ms << "\n"
      << "up " << centre_x(14) << " " << centre_y(5) << "\n"
      << "wait 4000\n";
    return s.str();
}

struct ProgramRun {
    int status;
    std::string output;
};

// Runs the program on `script` with a preferences folder of its own.
ProgramRun run_program(const fs::path& folder, const std::string& name, const std::string& script,
                       int64_t time_limit_ms) {
    fs::create_directories(folder / "config");
    const fs::path script_path = folder / (name + ".script");
    std::ofstream(script_path) << script;
    fs::create_directories(folder / "snapshots");
    const fs::path log = folder / (name + ".log");
    std::ostringstream command;
    command << "QUILLMOOR_PLATFORM=headless QUILLMOOR_SCRIPT=" << script_path
            << " QUILLMOOR_SNAPSHOTS=" << folder / "snapshots"
            << " QUILLMOOR_SOUND_RECORD=" << folder / (name + ".wav")
            << " QUILLMOOR_TIME_LIMIT_MS=" << time_limit_ms
            << " XDG_CONFIG_HOME=" << folder / "config"
            << " HOME=" << folder << " " << GAME_PROGRAM << " >" << log << " 2>&1";
    const int status = std::system(command.str().c_str());
    std::ifstream in(log);
    std::stringstream output;
    output << in.rdbuf();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output.str()};
}

// What the second run does after one action, and how long it waits for the
// animations and sounds of that action to end.
struct Played {
    std::vector<int32_t> sounds; // in the order the board plays them
    int32_t books_after;
    bool won;
    int32_t wait_ms;
};

class FullGame : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        char pattern[] = "/tmp/quillmoor-full-game-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        m_recording = game::g_presenter;
    }
    void TearDown() override {
        if (!HasFailure())
            fs::remove_all(m_root);
        GameTest::TearDown();
    }

    // A fresh module with the settings' defaults, then the saved file of
    // the run in `folder`.
    void read_saved_game(const fs::path& folder) {
        game::setAllDefaults();
        const game::Presenter kept = game::g_presenter;
        game::g_presenter = fullgame::kQuietPresenter;
        game::clearGrid(); // nothing of an earlier game stays if the file has none
        game::g_presenter = kept;
        m().gameOver = m().cheated = false;
        rec() = Recorder{};
        setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
        game::prefsRead();
    }

    // Plays `line` from the saved game with the recording presenter: what
    // the board plays for each action, and how long the run waits after it.
    std::vector<Played> replay(const std::vector<Action>& line) {
        game::g_presenter = m_recording;
        std::vector<Played> out;
        for (const Action& action : line) {
            rec().events.clear();
            fullgame::play(action);
            Played p{{}, m().booksDone, m().gameOver, 1000};
            // The first drag step shows the card and plays the deal sound.
            if (action.kind == Action::Kind::move)
                p.sounds.push_back(game::kSndDeal);
            for (const std::string& e : rec().events) {
                if (e.rfind("play ", 0) == 0)
                    p.sounds.push_back(std::stoi(e.substr(5)));
                else if (e == "flash" && !m().noOrphans)
                    p.sounds.push_back(game::kSndOrphans);
                else if (e == "fanfare")
                    p.sounds.push_back(game::kSndFanfare);
                if (e == "play 38")
                    p.wait_ms += 500;
                if (e == "flash")
                    p.wait_ms += 1000;
            }
            if (p.won)
                p.wait_ms += 20000;
            out.push_back(p);
        }
        return out;
    }

    fs::path m_root;
    game::Presenter m_recording;
};

std::string script_for(const std::vector<Action>& line, const std::vector<Played>& played,
                       int hold_ms, int64_t& total_ms) {
    std::ostringstream s;
    s << opening(hold_ms);
    total_ms = 3500 + 500 + hold_ms + 4000;
    bool dealt = false, half = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const Action& a = line[i];
        const int32_t fx = centre_x(a.from_x), fy = centre_y(a.from_y);
        s << "down " << fx << " " << fy << "\nwait 100\n";
        if (a.kind == Action::Kind::deal) {
            s << "up " << fx << " " << fy << "\n";
        } else {
            const int32_t tx = centre_x(a.x), ty = centre_y(a.y);
            s << "move " << (fx + tx) / 2 << " " << (fy + ty) / 2 << "\nwait 100\n"
              << "move " << tx << " " << ty << "\nwait 100\n"
              << "up " << tx << " " << ty << "\n";
            total_ms += 200;
        }
        s << "wait " << played[i].wait_ms << "\n";
        total_ms += 100 + played[i].wait_ms;
        if (a.kind == Action::Kind::deal && !dealt) {
            s << "snapshot first-deal\n";
            dealt = true;
        }
        if (played[i].books_after >= 6 && !half) {
            s << "snapshot mid-game\n";
            half = true;
        }
    }
    s << "snapshot victory\nclose\n";
    return s.str();
}

std::string joined(const std::vector<int32_t>& items) {
    std::string out;
    for (int32_t item : items)
        out += (out.empty() ? "" : " ") + std::to_string(item);
    return out;
}

// Compares a snapshot with its reviewed reference picture.
void expect_like_reference(const fs::path& snapshot, const std::string& name) {
    const std::string reference = std::string(REFERENCE_DIR) + "/" + name + ".png";
    int32_t w = 0, h = 0, rw = 0, rh = 0;
    const std::vector<uint8_t> shown = test_support::read_rgb(snapshot.string(), w, h);
    const std::vector<uint8_t> wanted = test_support::read_rgb(reference, rw, rh);
    ASSERT_FALSE(shown.empty()) << "no snapshot " << snapshot;
    ASSERT_FALSE(wanted.empty()) << "no reference " << reference << "; review " << snapshot;
    ASSERT_EQ(w, rw) << name;
    ASSERT_EQ(h, rh) << name;
    size_t differing = 0, first = 0;
    for (size_t i = 0; i < shown.size(); i += 3) {
        if (shown[i] != wanted[i] || shown[i + 1] != wanted[i + 1] ||
            shown[i + 2] != wanted[i + 2]) {
            if (differing++ == 0)
                first = i / 3;
        }
    }
    EXPECT_EQ(differing, 0u) << name << ": first at " << first % size_t(w) << ","
                             << first / size_t(w) << "; compare " << snapshot << " with "
                             << reference;
}

TEST_F(FullGame, TheMousePlaysAWholeGameFromTheSplashToTheVictoryBanner) {
    // The first deal the search can win, and its line.
    std::vector<Action> line;
    int hold_ms = 0;
    for (int attempt = 0; attempt < kDealsTried && line.empty(); ++attempt) {
        hold_ms = 100 + attempt;
        const fs::path folder = m_root / ("deal-" + std::to_string(attempt));
        const ProgramRun deal = run_program(folder, "deal", opening(hold_ms) + "close\n", 60000);
        ASSERT_EQ(deal.status, 0) << deal.output;
        read_saved_game(folder);
        ASSERT_EQ(m().deckPos, 1) << "no game was saved:\n" << deal.output;
        game::g_presenter = fullgame::kQuietPresenter;
        fullgame::SearchResult found = fullgame::find_winning_line(kSearchBudget);
        if (found.line)
            line = *found.line;
    }
    ASSERT_FALSE(line.empty()) << "none of " << kDealsTried << " deals was won by the search";

    // What each action plays, from the same saved game under the rules.
    const fs::path deal_folder = m_root / ("deal-" + std::to_string(hold_ms - 100));
    read_saved_game(deal_folder);
    int32_t face_down = 0;
    for (int32_t x = game::kFirstHandColumn; x <= game::kLastHandColumn; ++x)
        face_down += m().grid.at(x, game::kHandRow) == game::kFaceDown;
    const std::vector<Played> played = replay(line);
    ASSERT_TRUE(m().gameOver) << "the line does not win under the rules";

    int64_t total_ms = 0;
    const std::string script = script_for(line, played, hold_ms, total_ms);
    const fs::path folder = m_root / "game";
    const ProgramRun game_run = run_program(folder, "game", script, total_ms + 60000);
    ASSERT_EQ(game_run.status, 0) << game_run.output;
    EXPECT_EQ(game_run.output, "");

    // The saved game is won: the grid empty, the kings in the hand, the win
    // counted once in the Standard statistics.
    read_saved_game(folder);
    EXPECT_TRUE(m().gameOver);
    EXPECT_EQ(m().booksDone, 12);
    EXPECT_FALSE(m().cheated);
    EXPECT_EQ(grid_contents(), std::vector<std::string>{});
    for (int32_t s = 0; s < 4; ++s)
        EXPECT_EQ(m().grid.at(game::kFirstHandColumn + s, game::kHandRow), game::king_of(s));
    EXPECT_EQ(rec().statistics.standardWon, 1);
    EXPECT_EQ(rec().statistics.standardWonCheating + rec().statistics.standardLost, 0);

    for (const char* name : {"first-deal", "mid-game", "victory"})
        expect_like_reference(folder / "snapshots" / (std::string(name) + ".png"), name);

    // The sounds in their roles: the shuffle and the cards dealt face down
    // of the opening, then what the rules play for each action (the deal
    // sound of each drag's first step first), the fanfare and the victory.
    std::vector<int32_t> expected = {game::kSndShuffle};
    expected.insert(expected.end(), size_t(face_down), game::kSndDealDown);
    for (const Played& p : played)
        expected.insert(expected.end(), p.sounds.begin(), p.sounds.end());
    const std::vector<fullgame::KnownSound> sounds = fullgame::sounds_in(GAME_SOUNDS_DIR);
    ASSERT_EQ(sounds.size(), 11u);
    const std::vector<uint8_t> recording = fullgame::wav_samples((folder / "game.wav").string());
    ASSERT_FALSE(recording.empty());
    EXPECT_EQ(
        joined(fullgame::sounds_started(recording, sounds, {game::kSndHold, game::kSndFanfare})),
        joined(expected));
    RecordProperty("actions", int(line.size()));
    RecordProperty("virtual_ms", std::to_string(total_ms));
}

} // namespace
} // namespace gametest
