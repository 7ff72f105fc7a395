// The preferences file: its lines in their places, round trips through a
// fresh module, damaged files, and a write that fails or is cut short.
#include "game/preferences.h"
#include "game/rules.h"
#include "game_fixture.h"
#include "runtime_probe.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace gametest {
namespace {

namespace fs = std::filesystem;

// Exact text of the info event logged when reading fails; the tests compare recorded events
// against it and against kNotSaved.
const std::string kNotLoaded =
    "info Error accessing preferences folder. Preferences were not loaded.";
const std::string kNotSaved =
    "info Sorry, unable to create preferences file. Info cannot be saved.";

// Binary mode keeps the CR LF bytes as written, so whole files can be compared byte for byte.
std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream out;
    out << in.rdbuf();
    return out.str();
}

// The stream is a temporary that truncates, writes and closes the file within this one statement.
void write_bytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The lines of a file written with CR LF line ends.
std::vector<std::string> lines_of(const std::string& bytes) {
    // Splits only at CR LF, so a bare LF stays inside a line. "a\r\nb" gives {"a", "b"}; a
    // trailing CR LF adds no empty last line.
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(bytes.substr(start));
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Each line, including the last, is followed by end, so joined(lines_of(x)) gives back x for any
// file that ends in CR LF.
std::string joined(const std::vector<std::string>& lines, const char* end = "\r\n") {
    std::string out;
    for (const std::string& line : lines)
        out += line + end;
    return out;
}

// Line numbers (from 1) of the file's fixed places.
constexpr int kFirstGridLine = 14;
constexpr int kCountLine = 167;
// For example, grid_line(5, 5) = 14 + 4 × 9 + 4 = 54.
int grid_line(int x, int y) {
    return kFirstGridLine + (x - 1) * 9 + (y - 1);
}
// Records of 153 lines follow the count line, laid out like the board: record_line(3, 3, 5) = 167
// + 1 + 306 + 18 + 4 = 496.
int record_line(int k, int x, int y) {
    return kCountLine + 1 + (k - 1) * 153 + (x - 1) * 9 + (y - 1);
}

class PrefsFile : public GameTest {
  protected:
    // Each test gets its own folder from mkdtemp, and XDG_CONFIG_HOME points there. The old value,
    // or its absence, is kept for TearDown.
    void SetUp() override {
        GameTest::SetUp();
        char pattern[] = "/tmp/quillmoor-prefs-XXXXXX";
        m_config = mkdtemp(pattern);
        const char* old = std::getenv("XDG_CONFIG_HOME");
        m_saved_config = old ? old : "";
        m_had_config = old != nullptr;
        setenv("XDG_CONFIG_HOME", m_config.c_str(), 1);
    }
    void TearDown() override {
        // Runs before the folder is removed, since the file to be copied lives inside it.
        keep_as_fuzzer_seed();
        if (m_had_config)
            setenv("XDG_CONFIG_HOME", m_saved_config.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        fs::remove_all(m_config);
        GameTest::TearDown();
    }

    // fuzz/build.sh seeds the reader's fuzzer with the files these tests
    // leave behind, gathered in $QUILLMOOR_PREFS_SEEDS.
    void keep_as_fuzzer_seed() const {
        const char* seeds = std::getenv("QUILLMOOR_PREFS_SEEDS");
        // Nothing is copied unless the variable is set and the file is a regular file, which
        // leaves out a folder left at the file's path.
        if (!seeds || !fs::is_regular_file(file()))
            return;
        // Each test's file is stored under the test's name, replacing the copy of an earlier run.
        const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::copy_file(file(), fs::path(seeds) / name, fs::copy_options::overwrite_existing);
    }

    fs::path folder() const { return fs::path(m_config) / "quillmoor"; }
    fs::path file() const { return folder() / "qmw20.qmp"; }
    std::string bytes() const { return read_bytes(file()); }
    std::vector<std::string> lines() const { return lines_of(bytes()); }
    void put_file(const std::string& content) {
        fs::create_directories(folder());
        write_bytes(file(), content);
    }

    // A fresh module and recorder, as at the next start, that reads the file.
    void restart_and_read() {
        // Only the base fixture is torn down and set up again, so the temporary folder and
        // XDG_CONFIG_HOME survive into the read.
        GameTest::TearDown();
        GameTest::SetUp();
        game::prefsRead();
    }

    // A game in progress with three moves: the kings in the centre, the
    // spades ace, two and three played to their left, the four in the hand.
    void three_moves_played() {
        // The hand cards at 14, 15 and 16 go to 4, 3 and 2 in row 5, which leaves the four of
        // spades alone at 17, 5.
        start_position(5);
        m().showShuffling = false;
        m().dealStart = 1;
        lay({{5, 5, "KS"}, {6, 5, "KD"}, {7, 5, "KC"}, {8, 5, "KH"}});
        hand({"AS", "2S", "3S", "4S"});
        game::play_card(14, 5, 4, 5);
        game::play_card(15, 5, 3, 5);
        game::play_card(16, 5, 2, 5);
        ASSERT_EQ(m().moveCount, 3);
        ASSERT_EQ(at(2, 5), card("3S"));
    }

    void some_statistics() {
        // Six distinct values let each counter's line be told apart; the golden file shows them in
        // the order 2, 3, 1, 5, 6, 4.
        rec().statistics = {.standardWon = 1,
                            .standardWonCheating = 2,
                            .standardLost = 3,
                            .easyWon = 4,
                            .easyWonCheating = 5,
                            .easyLost = 6};
    }

    std::string m_config;
    std::string m_saved_config;
    bool m_had_config = false;
};

// Field order of the statistics struct, so a restored set compares with {1, 2, 3, 4, 5, 6}.
std::vector<int32_t> counters(const game::Statistics& s) {
    return {s.standardWon, s.standardWonCheating, s.standardLost,
            s.easyWon,     s.easyWonCheating,     s.easyLost};
}

TEST_F(PrefsFile, FirstRunWithoutAFileKeepsTheDefaultsSilently) {
    game::prefsRead();
    // A missing file is a normal first start, and no info event is logged.
    EXPECT_TRUE(rec().events.empty());
    EXPECT_EQ(m().ruleSet, 1);
    EXPECT_EQ(m().deckPos, 0);
    EXPECT_EQ(m().cardBack, 1);
    EXPECT_TRUE(m().alwaysShowInstructions);
}

// The lines of a file written before any game, with the settings changed
// from their defaults, spelt out from the file's layout.
TEST_F(PrefsFile, AFileWithoutMovesHas238LinesInTheirPlaces) {
    // Each setting gets a value unlike its default, so a line read from the wrong place would
    // show.
    m().ruleSet = 2;
    m().kingsStart = 3;
    m().gridSize = 4;
    m().moveDelay = 25;
    m().soundOn = false;
    m().cardBack = 17;
    m().showStatsAutomatically = true;
    m().alwaysShowInstructions = false;
    some_statistics();
    ASSERT_TRUE(game::prefsWrite());

    std::vector<std::string> golden = {"2", "3", "4", "25", "off", "on", "on",
                                       "2", "3", "1", "5",  "6",   "4"};
    for (int i = 0; i < 153; ++i)
        golden.push_back("0"); // the empty board
    golden.push_back("0");     // no move records
    for (int i = 0; i < 48; ++i)
        golden.push_back("0"); // no deck before the first game
    for (const char* line :
         {"0",   "0",  "on",  "off", "1",   "0", "on", "on",           // deckPos .. stats option
          "2",   "3",  "1",   "5",   "6",   "4",                       // statistics again
          "off", "on", "off", "17",  "off", "0", "on", "on", "off"}) { // statsPending ..
        golden.push_back(line);
    }
    // 13 leading lines + 153 board lines + 1 count + 48 deck lines + 23 closing lines = 238.
    ASSERT_EQ(golden.size(), 238u);
    EXPECT_EQ(bytes(), joined(golden));
    // A successful write leaves no temporary file beside the preferences file.
    EXPECT_FALSE(fs::exists(folder() / "qmw20.qmp.new"));
}

TEST_F(PrefsFile, AGameWithThreeMovesHas697LinesWithItsRecords) {
    three_moves_played();
    ASSERT_TRUE(game::prefsWrite());
    const std::vector<std::string> l = lines();
    // 238 lines plus 3 records × 153 = 697.
    ASSERT_EQ(l.size(), 697u);
    auto line = [&](int n) { return l[size_t(n - 1)]; };
    EXPECT_EQ(line(grid_line(5, 5)), "13");
    EXPECT_EQ(line(grid_line(2, 5)), std::to_string(card("3S")));
    EXPECT_EQ(line(grid_line(17, 5)), std::to_string(card("4S")));
    // The ace was played from this hand cell, so it is empty on the board, while record 1 still
    // holds it.
    EXPECT_EQ(line(grid_line(14, 5)), "0");
    EXPECT_EQ(line(kCountLine), "3");
    // Record 1 is the board before the first move: the ace still in hand.
    EXPECT_EQ(line(record_line(1, 14, 5)), "1");
    EXPECT_EQ(line(record_line(1, 4, 5)), "0");
    EXPECT_EQ(line(record_line(3, 3, 5)), "2");
    EXPECT_EQ(line(record_line(3, 2, 5)), "0");
    // Column 13 of a record: books done and the deck position.
    EXPECT_EQ(line(record_line(2, 13, 1)), "0");
    EXPECT_EQ(line(record_line(2, 13, 2)), "5");
    // The deck follows the records, then deckPos.
    EXPECT_EQ(line(record_line(4, 1, 1)), "1");
    // The 48th deck line holds 51, the last non-king; the line after it is deckPos.
    EXPECT_EQ(line(record_line(4, 1, 1) + 47), "51");
    EXPECT_EQ(line(record_line(4, 1, 1) + 48), "5");
}

// 100 records give 238 + 100 × 153 = 15538 lines, and the board read back must match the one
// written.
TEST_F(PrefsFile, AFullHistoryOf100MovesHas15538LinesAndComesBack) {
    m().showShuffling = false;
    seed_random(11);
    game::newGame();
    for (int32_t k = 0; k < 100; ++k)
        ASSERT_TRUE(game::updateUndo());
    ASSERT_TRUE(game::prefsWrite());
    EXPECT_EQ(lines().size(), 15538u);
    const std::vector<std::string> before = grid_contents();
    restart_and_read();
    EXPECT_EQ(m().moveCount, 100);
    EXPECT_EQ(grid_contents(), before);
}

TEST_F(PrefsFile, RestartRestoresTheGameUndoAndStatisticsAndRewritesTheSameBytes) {
    three_moves_played();
    m().cheated = true;
    m().dealStart = 1;
    some_statistics();
    m().cardBack = 9;
    ASSERT_TRUE(game::prefsWrite());
    const std::string first = bytes();

    restart_and_read();
    EXPECT_TRUE(rec().events.empty());
    EXPECT_EQ(m().moveCount, 3);
    EXPECT_EQ(m().deckPos, 5);
    EXPECT_EQ(at(4, 5), card("AS"));
    EXPECT_EQ(at(17, 5), card("4S"));
    EXPECT_EQ(at(5, 5), card("KS"));
    EXPECT_TRUE(m().cheated);
    EXPECT_TRUE(m().statsPending);
    EXPECT_TRUE(m().undoAvailable);
    EXPECT_EQ(m().cardBack, 9);
    EXPECT_EQ(counters(rec().statistics), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
    for (int32_t i = 1; i <= 48; ++i)
        EXPECT_EQ(m().deck.at(i), i <= 12 ? i : i <= 24 ? i + 1 : i <= 36 ? i + 2 : i + 3);

    ASSERT_TRUE(game::prefsWrite());
    // Writing the restored state gives the same bytes, so nothing is lost or reordered in a round
    // trip.
    EXPECT_EQ(bytes(), first);

    // Undo works on the restored records: the three comes back to the hand.
    // The record's counters stay out of the board's column 13, and the
    // game saved after the Undo comes back too.
    EXPECT_FALSE(game::undo_command());
    EXPECT_EQ(at(2, 5), 0);
    EXPECT_EQ(at(16, 5), card("3S"));
    EXPECT_EQ(m().moveCount, 2);
    // Column 13 of the board stays empty after an Undo that restores a record, even though records
    // keep their counters in that column.
    for (int32_t y = 1; y <= 9; ++y)
        EXPECT_EQ(at(13, y), 0) << "row " << y;
    ASSERT_TRUE(game::prefsWrite());
    restart_and_read();
    EXPECT_EQ(m().moveCount, 2);
    EXPECT_EQ(at(16, 5), card("3S"));
}

TEST_F(PrefsFile, BooleanSpellings) {
    const struct {
        const char* text;
        bool value;
    } cases[] = {{"on", true},   {"On", true},   {"TRUE", true}, {"true", true},
                 {"off", false}, {"yes", false}, {"", false},    {"1", false}};
    for (const auto& c : cases) {
        // The value written first is the opposite of the one expected, so a reader that skipped
        // the line would fail.
        m().soundOn = !c.value;
        ASSERT_TRUE(game::prefsWrite());
        std::vector<std::string> l = lines();
        // Index 4 is the file's fifth line.
        l[4] = c.text; // soundOn
        put_file(joined(l));
        restart_and_read();
        EXPECT_EQ(m().soundOn, c.value) << '"' << c.text << '"';
    }
}

TEST_F(PrefsFile, LineFeedEndsReadLikeCarriageReturnLineFeed) {
    three_moves_played();
    ASSERT_TRUE(game::prefsWrite());
    // The same lines with bare LF ends must load the game unchanged.
    put_file(joined(lines(), "\n"));
    restart_and_read();
    EXPECT_EQ(m().moveCount, 3);
    EXPECT_EQ(at(2, 5), card("3S"));
}

// What is left after reading a file with one kind of damage: the settings
// one by one, the statistics by copy, the game as a whole.
TEST_F(PrefsFile, DamagedFilesKeepWhatIsStillSound) {
    struct Expect {
        int32_t rule_set, card_back, move_delay;
        int32_t standard_won; // 1 from the second copy, 10 from the first, 0 from none
        bool game_kept;
        bool sound_on;
    };
    // The values written before each case's damage. game_kept means the three-move game survives.
    const Expect kept{2, 9, 30, 1, true, false};
    struct Case {
        const char* name;
        void (*damage)(std::vector<std::string>& l);
        Expect expect;
    } cases[] = {
        {"untouched", [](std::vector<std::string>&) {}, kept},
        {"rule set 3", [](std::vector<std::string>& l) { l[0] = "3"; }, {1, 9, 30, 1, true, false}},
        {"grid size 5", [](std::vector<std::string>& l) { l[2] = "5"; }, kept},
        {"kings start 0", [](std::vector<std::string>& l) { l[1] = "0"; }, kept},
        {"move delay 101",
         [](std::vector<std::string>& l) { l[3] = "101"; },
         {2, 9, 10, 1, true, false}},
        {"move delay -1",
         [](std::vector<std::string>& l) { l[3] = "-1"; },
         {2, 9, 10, 1, true, false}},
        {"card back 23",
         [](std::vector<std::string>& l) { l[l.size() - 6] = "23"; },
         {2, 1, 30, 1, true, false}},
        {"card back 0",
         [](std::vector<std::string>& l) { l[l.size() - 6] = "0"; },
         {2, 1, 30, 1, true, false}},
        {"N 101",
         [](std::vector<std::string>& l) { l[kCountLine - 1] = "101"; },
         {2, 1, 30, 10, false, false}},
        {"N -1",
         [](std::vector<std::string>& l) { l[kCountLine - 1] = "-1"; },
         {2, 1, 30, 10, false, false}},
        {"N 4 with three records",
         [](std::vector<std::string>& l) { l[kCountLine - 1] = "4"; },
         {2, 1, 30, 10, false, false}},
        {"N 2 with three records",
         [](std::vector<std::string>& l) { l[kCountLine - 1] = "2"; },
         {2, 1, 30, 10, false, false}},
        {"huge number",
         [](std::vector<std::string>& l) { l[kCountLine - 1] = "99999999999999"; },
         {2, 1, 30, 10, false, false}},
        {"a card twice",
         [](std::vector<std::string>& l) { l[grid_line(1, 1) - 1] = "13"; },
         {2, 9, 30, 1, false, false}},
        {"card 53",
         [](std::vector<std::string>& l) { l[grid_line(9, 9) - 1] = "53"; },
         {2, 9, 30, 1, false, false}},
        {"a card lost",
         [](std::vector<std::string>& l) { l[grid_line(2, 5) - 1] = "0"; },
         {2, 9, 30, 1, false, false}},
        // Counters an Undo of earlier versions left in the board's column 13.
        {"counters in the board's column 13",
         [](std::vector<std::string>& l) {
             l[grid_line(13, 1) - 1] = "0";
             l[grid_line(13, 2) - 1] = "5";
         },
         kept},
        {"a number lower in the board's column 13",
         [](std::vector<std::string>& l) { l[grid_line(13, 3) - 1] = "5"; },
         {2, 9, 30, 1, false, false}},
        {"a record with a card twice",
         [](std::vector<std::string>& l) { l[record_line(2, 1, 1) - 1] = "52"; },
         {2, 9, 30, 1, false, false}},
        {"a deck card twice",
         [](std::vector<std::string>& l) { l[record_line(4, 1, 1)] = "1"; },
         {2, 9, 30, 1, false, false}},
        {"a fraction",
         [](std::vector<std::string>& l) { l[grid_line(1, 1) - 1] = "0.5"; },
         {2, 9, 30, 1, false, false}},
        {"second statistics copy negative",
         [](std::vector<std::string>& l) { l[l.size() - 15] = "-4"; },
         {2, 9, 30, 10, true, false}},
        {"both statistics copies broken",
         [](std::vector<std::string>& l) {
             l[l.size() - 15] = "x";
             l[7] = "";
         },
         {2, 9, 30, 0, true, false}},
        {"an extra line",
         [](std::vector<std::string>& l) { l.push_back("0"); },
         {2, 1, 30, 10, false, false}},
        {"cut in the records",
         [](std::vector<std::string>& l) { l.resize(400); },
         {2, 1, 30, 10, false, false}},
        {"cut in the first statistics",
         [](std::vector<std::string>& l) { l.resize(10); },
         {2, 1, 30, 0, false, false}},
        {"cut after the settings",
         [](std::vector<std::string>& l) { l.resize(5); },
         {2, 1, 30, 0, false, false}},
        {"not the game's file",
         [](std::vector<std::string>& l) {
             // A file in no known layout leaves every setting at its default, including sound on.
             l = {"[Settings]", "sound=on", "3"};
         },
         {1, 1, 10, 0, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from no file and a fresh module, so nothing carries over from the case
        // before.
        fs::remove(file());
        restart_and_read(); // a clean module to write from
        three_moves_played();
        m().ruleSet = 2;
        m().moveDelay = 30;
        m().cardBack = 9;
        m().soundOn = false;
        some_statistics();
        ASSERT_TRUE(game::prefsWrite());
        std::vector<std::string> l = lines();
        // Makes the two statistics copies differ, so standard_won shows which copy was used.
        l[9] = "10"; // standardWon of the first copy
        c.damage(l);
        put_file(joined(l));

        restart_and_read();
        // Damage is handled silently; only an unreadable file produces a message.
        EXPECT_TRUE(rec().events.empty());
        EXPECT_EQ(m().ruleSet, c.expect.rule_set);
        EXPECT_EQ(m().cardBack, c.expect.card_back);
        EXPECT_EQ(m().moveDelay, c.expect.move_delay);
        EXPECT_EQ(m().soundOn, c.expect.sound_on);
        EXPECT_EQ(m().gridSize, 1);
        EXPECT_EQ(m().kingsStart, 1);
        EXPECT_EQ(rec().statistics.standardWon, c.expect.standard_won);
        if (c.expect.game_kept) {
            EXPECT_EQ(m().moveCount, 3);
            EXPECT_EQ(at(2, 5), card("3S"));
            for (int32_t y = 1; y <= 9; ++y)
                EXPECT_EQ(at(13, y), 0) << "row " << y;
        } else {
            EXPECT_EQ(m().moveCount, 0);
            EXPECT_EQ(m().deckPos, 0);
            EXPECT_FALSE(m().statsPending);
            EXPECT_TRUE(grid_contents().empty());
            for (int32_t x = 14; x <= 17; ++x)
                EXPECT_EQ(at(x, 5), 0);
        }
    }
}

TEST_F(PrefsFile, AFileThatCannotBeReadIsLikeNoneWithAMessage) {
    const struct {
        const char* name;
        void (*make)(const fs::path& file);
    } cases[] = {
        {"a folder", [](const fs::path& file) { fs::create_directories(file); }},
        {"5 MB of lines",
         [](const fs::path& file) {
             std::string big;
             // About 1.7 million lines of 3 bytes, about 5 MB. Like a folder at the file's path,
             // this is refused as unreadable.
             for (int i = 0; i < 1700000; ++i)
                 big += "1\r\n";
             write_bytes(file, "2\r\n" + big);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(file());
        fs::create_directories(folder());
        c.make(file());
        restart_and_read();
        EXPECT_EQ(rec().events, (std::vector<std::string>{kNotLoaded}));
        EXPECT_EQ(m().ruleSet, 1);
        EXPECT_EQ(m().deckPos, 0);
    }
    // Without this, TearDown would copy the 5 MB file as a fuzzer seed.
    fs::remove_all(file());
}

TEST_F(PrefsFile, WithoutAPreferencesFolderReadingAndWritingSaySo) {
    // A regular file used as the config home means the folder cannot exist. The read logs
    // kNotLoaded and the failed write adds kNotSaved.
    const fs::path blocker = fs::path(m_config) / "not-a-folder";
    write_bytes(blocker, "x");
    setenv("XDG_CONFIG_HOME", blocker.c_str(), 1);
    game::prefsRead();
    EXPECT_FALSE(game::prefsWrite());
    EXPECT_EQ(rec().events, (std::vector<std::string>{kNotLoaded, kNotSaved}));
}

TEST_F(PrefsFile, AFailedWriteLeavesTheOldFileWhole) {
    some_statistics();
    ASSERT_TRUE(game::prefsWrite());
    const std::string old = bytes();
    three_moves_played();

    // The temporary name is taken by a folder: the file cannot be created.
    fs::create_directories(folder() / "qmw20.qmp.new");
    EXPECT_FALSE(game::prefsWrite());
    EXPECT_EQ(rec().with_prefix("info"), (std::vector<std::string>{kNotSaved}));
    EXPECT_EQ(bytes(), old);
    fs::remove(folder() / "qmw20.qmp.new");

    // The disk fills up after 1,000 bytes (a file size limit in a child).
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the
        // child, and the 697-line file is well past 1,000 bytes. Exit status 0 means prefsWrite
        // reported failure.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{1000, 1000};
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(game::prefsWrite() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the short file was reported as written";
    EXPECT_EQ(bytes(), old);
    EXPECT_FALSE(fs::exists(folder() / "qmw20.qmp.new"));
}

// A process killed at any moment of a write leaves the old file or the new
// one, never a mixture or a piece. The child writes two versions in turn
// for as long as it lives.
TEST_F(PrefsFile, AKillDuringTheWriteLeavesTheOldOrTheNewFile) {
    three_moves_played();
    some_statistics();
    ASSERT_TRUE(game::prefsWrite());
    const std::string first = bytes();
    rec().statistics.easyLost = 7;
    ASSERT_TRUE(game::prefsWrite());
    const std::string second = bytes();
    ASSERT_NE(first, second);

    int old_seen = 0, new_seen = 0;
    // Kill times grow from 1 ms at i = 0 to 1000 + 120 × 39² ≈ 183 ms at i = 39, so the kills land
    // at different points of the cycle.
    for (int i = 0; i < 40; ++i) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int32_t n = 0;; ++n) {
                // The child alternates easyLost between 6 and 7, so every finished write produces
                // either second or first. It never leaves the loop and ends only by the kill.
                rec().statistics.easyLost = n % 2 ? 7 : 6;
                game::prefsWrite();
            }
        }
        usleep(useconds_t(1000 + 120 * i * i)); // 1 .. 183 ms
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        const std::string now = bytes();
        EXPECT_TRUE(now == first || now == second) << "after " << i << ": " << now.size();
        (now == first ? old_seen : new_seen)++;
    }
    // Both versions must turn up at least once, showing that kills land between finished writes of
    // either kind.
    EXPECT_GT(old_seen, 0);
    EXPECT_GT(new_seen, 0);
}

// A quit request answered from the writer's own background task (a
// termination signal arrives while it writes) reaches the saving again;
// that inner write does nothing and says nothing, and the outer one ends.
TEST_F(PrefsFile, AWriteStartedDuringAWriteDoesNothing) {
    // The lambda captures nothing, so the counters it updates are static and are reset by hand
    // here.
    static int inner_calls, inner_written;
    inner_calls = inner_written = 0;
    m().showShuffling = false;
    game::newGame();
    // 100 records make the write 15538 lines long, giving the background task time to run while it
    // is in progress.
    for (int32_t k = 0; k < 100; ++k)
        ASSERT_TRUE(game::updateUndo());
    void* task = run_in_background([] {
        ++inner_calls;
        inner_written += game::prefsWrite();
    });
    const bool written = game::prefsWrite();
    stop_background(task);
    EXPECT_TRUE(written);
    EXPECT_GT(inner_calls, 0);
    EXPECT_EQ(inner_written, 0);
    EXPECT_EQ(rec().count_prefix("info"), 0);
    // The outer write finished whole despite the inner attempts.
    EXPECT_EQ(lines().size(), 15538u);
}

TEST_F(PrefsFile, AQuitWritesOnceHoweverManyWaysItPasses) {
    game::save_preferences_at_quit();
    ASSERT_TRUE(fs::exists(file()));
    fs::remove(file());
    // The second call writes nothing, even though the file is gone.
    game::save_preferences_at_quit();
    EXPECT_FALSE(fs::exists(file()));
}

} // namespace
} // namespace gametest
