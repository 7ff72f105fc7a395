// The settings window of the game's manifest, made by the game's code
// compiled as image code with bevelkit installed, in a child process on the
// headless platform. The child drives the controls through the runtime's
// setters (which raise the window's own Change and Action handlers), pushes
// the buttons and keys, and writes what the settings, the statistics and
// the controls then are into a file the parent compares with the table.
#include "game/main_routines.h"
#include "game/presenter.h"
#include "image/image_loader.h"
#include "settings_window_probe.h"

#include "png_reader.h"
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <unistd.h>

namespace gametest {
namespace {

using test_support::read_rgb;

struct SettingsWindowFixture {
    game::Object* window;
    game::MainRoutines* module;
    game::Presenter* presenter;
    void (*show_current_values)();
    void (*set_all_defaults)();
    void (*show)();
};

SettingsWindowFixture* g_fixture;
const char* g_answer = "Cancel"; // what the question window answers
int g_questions;

std::vector<std::string> image_objects() {
    std::vector<std::string> out;
    std::stringstream list(GAME_IMAGE_OBJECTS);
    for (std::string path; std::getline(list, path, ',');)
        out.push_back(path);
    return out;
}

// A control of the window, lent by it.
game::Object* control(const char* name) {
    game::String* text = new_string(name);
    game::Object* c = RuntimeControlFetch(g_fixture->window, text);
    RuntimeUnlockString(text);
    return c;
}

bool enabled(const char* name) {
    return control_enabled(control(name));
}
bool visible(const char* name) {
    return control_visible(control(name));
}

// The presenter's question: counted and answered with g_answer.
void answer_decision(game::String*) {
    ++g_questions;
    game::String* answer = new_string(g_answer);
    g_fixture->module->dialogAnswer.set(answer);
    RuntimeUnlockString(answer);
}
void no_wait(int32_t) {
}

// The settings as defaults, the window loaded and shown (not modally).
void fresh_window() {
    g_fixture->set_all_defaults();
    game::MainRoutines& m = *g_fixture->module;
    // As at start-up, the card back picture follows the default back.
    m.cardBackPicture.set(m.cardBackPictures.at(1).get());
    m.gameOver = false;
    m.statsPending = true;
    *g_fixture->presenter->statistics() = {};
    g_questions = 0;
    g_answer = "Cancel";
    g_fixture->show_current_values();
    RuntimeShowWindow(g_fixture->window);
    settle_windows();
}

// What a row reads back after its steps.
std::string outcome() {
    const game::MainRoutines& m = *g_fixture->module;
    const game::Statistics& s = *g_fixture->presenter->statistics();
    std::ostringstream o;
    o << "rules " << m.ruleSet << " grid " << m.gridSize << " kings " << m.kingsStart << " delay "
      << m.moveDelay << " back " << m.cardBack << " sound " << m.soundOn << " cheat "
      << m.cheatWarning << " dim " << m.dimUnplayables << " deal " << m.autoDeal << " giveup "
      << m.giveUpWarning << " stats " << m.showStatsAutomatically << " shuffle " << m.showShuffling
      << " | done " << enabled("PBdone") << " note " << visible("STnewGameWarning") << " open "
      << windowVisibleGetter(g_fixture->window, 0) << " asked " << g_questions << " lost "
      << s.standardLost << " pictureOk "
      << (m.cardBackPicture.get() == m.cardBackPictures.at(m.cardBack).get());
    return o.str();
}

using Steps = std::function<void()>;

void popup(const char* name, int32_t row) {
    RuntimePopupSelectionSetter(control(name), 0, row);
}
void box(const char* name, bool value) {
    checkBoxValueSetter(control(name), 0, value);
}
void push(const char* name) {
    pushButtonPush(control(name));
}

struct Row {
    const char* name;
    Steps steps;
};

// Defaults: rules 1 grid 1 kings 1 delay 10 back 1, every box on but stats.
const Row kRows[] = {
    {"done without changes", [] { push("PBdone"); }},
    {"grid size changed", [] { popup("PMgridsize", 1); }},
    {"grid size changed, done pushed", [] { popup("PMgridsize", 1), push("PBdone"); }},
    {"grid size changed and back", [] { popup("PMgridsize", 2), popup("PMgridsize", 0); }},
    {"difficulty and kings changed, one back",
     [] { popup("PMdifficulty", 1), popup("PMkingsstart", 3), popup("PMdifficulty", 0); }},
    {"other options stored by done",
     [] {
         box("CBsound", false), box("CBcheatWarning", false), box("CBdimUnplayables", false);
         box("CBautoDeal", false), box("CBgiveUpWarning", false), box("CBshowStats", true);
         box("CBshuffle", false);
         scrollerPropSetter(control("SLdelay"), 1, 30);
         listSelectionSetter(control("LBcardBacks"), 0, 5);
         push("PBdone");
     }},
    {"cancel stores nothing",
     [] {
         box("CBsound", false), popup("PMgridsize", 3);
         listSelectionSetter(control("LBcardBacks"), 0, 8);
         push("PBcancel");
     }},
    {"new game, give up declined",
     [] { popup("PMdifficulty", 1), box("CBsound", false), push("PBnewGame"); }},
    {"new game, give up accepted",
     [] {
         g_answer = "OK";
         popup("PMdifficulty", 1), popup("PMgridsize", 3), popup("PMkingsstart", 2);
         box("CBsound", false), push("PBnewGame");
     }},
    {"new game without the warning box asks nothing",
     [] { box("CBgiveUpWarning", false), popup("PMgridsize", 2), push("PBnewGame"); }},
    {"new game after a won game asks nothing",
     [] { g_fixture->module->gameOver = true, popup("PMgridsize", 2), push("PBnewGame"); }},
    {"restore defaults, then cancel",
     [] {
         game::MainRoutines& m = *g_fixture->module;
         m.ruleSet = 2, m.gridSize = 4, m.kingsStart = 6, m.moveDelay = 55, m.cardBack = 9;
         m.soundOn = false, m.showStatsAutomatically = true;
         g_fixture->show_current_values();
         box("CBautoDeal", false), popup("PMgridsize", 1);
         push("PBdefaults");
         push("PBcancel");
     }},
};

const char* const kExpected[] = {
    "rules 1 grid 1 kings 1 delay 10 back 1 sound 1 cheat 1 dim 1 deal 1 giveup 1 stats 0 shuffle "
    "1 | done 1 note 0 open 0 asked 0 lost 0 pictureOk 1",
    "rules 1 grid 1 kings 1 delay 10 back 1 sound 1 cheat 1 dim 1 deal 1 giveup 1 stats 0 shuffle "
    "1 | done 0 note 1 open 1 asked 0 lost 0 pictureOk 1",
    "rules 1 grid 1 kings 1 delay 10 back 1 sound 1 cheat 1 dim 1 deal 1 giveup 1 stats 0 shuffle "
    "1 | done 0 note 1 open 1 asked 0 lost 0 pictureOk 1",
    "rules 1 grid 1 kings 1 delay 10 back 1 sound 1 cheat 1 dim 1 deal 1 giveup 1 stats 0 shuffle "
    "1 | done 1 note 0 open 1 asked 0 lost 0 pictureOk 1",
    "rules 1 grid 1 kings 1 delay 10 back 1 sound 1 cheat 1 dim 1 deal 1 giveup 1 stats 0 shuffle "
    "1 | done 0 note 1 open 1 asked 0 lost 0 pictureOk 1",
    "rules 1 grid 1 kings 1 delay 70 back 6 sound 0 cheat 0 dim 0 deal 0 giveup 0 stats 1 shuffle "
    "0 | done 1 note 0 open 0 asked 0 lost 0 pictureOk 1",
    "rules 1 grid 1 kings 1 delay 10 back 1 sound 1 cheat 1 dim 1 deal 1 giveup 1 stats 0 shuffle "
    "1 | done 0 note 1 open 0 asked 0 lost 0 pictureOk 1",
    "rules 1 grid 1 kings 1 delay 10 back 1 sound 1 cheat 1 dim 1 deal 1 giveup 1 stats 0 shuffle "
    "1 | done 0 note 1 open 1 asked 1 lost 0 pictureOk 1",
    "rules 2 grid 4 kings 3 delay 10 back 1 sound 0 cheat 1 dim 1 deal 1 giveup 1 stats 0 shuffle "
    "1 | done 0 note 1 open 0 asked 1 lost 1 pictureOk 1",
    "rules 1 grid 3 kings 1 delay 10 back 1 sound 1 cheat 1 dim 1 deal 1 giveup 0 stats 0 shuffle "
    "1 | done 0 note 1 open 0 asked 0 lost 1 pictureOk 1",
    "rules 1 grid 3 kings 1 delay 10 back 1 sound 1 cheat 1 dim 1 deal 1 giveup 1 stats 0 shuffle "
    "1 | done 0 note 1 open 0 asked 0 lost 0 pictureOk 1",
    "rules 1 grid 1 kings 1 delay 10 back 1 sound 1 cheat 1 dim 1 deal 1 giveup 1 stats 0 shuffle "
    "1 | done 1 note 0 open 0 asked 0 lost 0 pictureOk 1",
};
static_assert(std::size(kRows) == std::size(kExpected));

struct KeyRow {
    char key;
    bool taken;
    bool open_after; // Done (no changes) and Cancel hide the window
    int questions;   // New Game asks once (its answer is Cancel)
};
const KeyRow kKeys[] = {
    {'\r', true, false, 0}, {'n', true, true, 1},  {'N', true, true, 1},  {'.', true, false, 0},
    {'>', true, false, 0},  {'q', true, false, 0}, {'W', true, false, 0}, {'c', true, false, 0},
    {'x', false, true, 0},  {'d', false, true, 0},
};

std::string key_outcome(const KeyRow& k) {
    fresh_window();
    const bool taken = raise_key_down(g_fixture->window, std::string(1, k.key));
    std::ostringstream o;
    o << "taken " << taken << " open " << windowVisibleGetter(g_fixture->window, 0) << " asked "
      << g_questions;
    return o.str();
}

game::Object* preview_picture() {
    return canvas_backdrop(control("CVshowCardBack"));
}

[[noreturn]] void run_settings_window(const std::string& results, const std::string& shot) {
    char pattern[] = "/tmp/quillmoor-settings-XXXXXX";
    const std::string data_home = mkdtemp(pattern);
    setenv("XDG_DATA_HOME", data_home.c_str(), 1);
    void* entry =
        load_image(GAME_MANIFEST, "game_test_settings_window", image_objects(), GAME_BEVELKIT);
    if (!entry)
        std::exit(2);
    g_fixture = reinterpret_cast<SettingsWindowFixture* (*)()>(entry)();
    if (!g_fixture->window)
        std::exit(3);
    g_fixture->presenter->ask_decision = answer_decision;
    g_fixture->presenter->animation_delay = no_wait;
    std::ofstream out(results);

    for (const Row& row : kRows) {
        fresh_window();
        row.steps();
        out << row.name << ": " << outcome() << "\n";
    }
    for (const KeyRow& k : kKeys)
        out << "key " << int(k.key) << ": " << key_outcome(k) << "\n";

    // Loading the window from settings that are not the defaults.
    fresh_window();
    game::MainRoutines& m = *g_fixture->module;
    m.ruleSet = 2, m.gridSize = 3, m.kingsStart = 5, m.moveDelay = 25, m.cardBack = 7;
    m.soundOn = false, m.showShuffling = false, m.showStatsAutomatically = true;
    popup("PMgridsize", 0); // a change left from before is discarded
    g_fixture->show_current_values();
    out << "loaded: rows " << RuntimePopupSelectionGetter(control("PMdifficulty"), 0) << " "
        << RuntimePopupSelectionGetter(control("PMgridsize"), 0) << " "
        << RuntimePopupSelectionGetter(control("PMkingsstart"), 0) << " speed "
        << scrollerPropGetter(control("SLdelay"), 1) << " back row "
        << listSelectionGetter(control("LBcardBacks"), 0) << " sound "
        << checkBoxValueGetter(control("CBsound"), 0) << " stats "
        << checkBoxValueGetter(control("CBshowStats"), 0) << " shuffle "
        << checkBoxValueGetter(control("CBshuffle"), 0) << " speed enabled " << enabled("SLdelay")
        << " slow " << visible("STslow") << " fast " << visible("STfast") << " done "
        << enabled("PBdone") << " note " << visible("STnewGameWarning") << " height "
        << windowPosGetter(g_fixture->window, 3) << " preview "
        << (preview_picture() == m.cardBackPictures.at(7).get()) << "\n";
    box("CBshuffle", true);
    out << "shuffle checked: speed enabled " << enabled("SLdelay") << " slow " << visible("STslow")
        << " fast " << visible("STfast") << "\n";

    // The preview follows the selected row, and Done takes the row shown.
    fresh_window();
    int following = 0;
    for (int32_t row = 21; row >= 0; --row) {
        listSelectionSetter(control("LBcardBacks"), 0, row);
        following += preview_picture() == m.cardBackPictures.at(row + 1).get();
    }
    listSelectionSetter(control("LBcardBacks"), 0, 13);
    const bool back_unchanged = m.cardBack == 1;
    push("PBdone");
    out << "preview: rows followed " << following << " back unchanged until done " << back_unchanged
        << " back " << m.cardBack << " picture "
        << (m.cardBackPicture.get() == m.cardBackPictures.at(14).get()) << "\n";

    // The window as the player first sees it, for the snapshot.
    fresh_window();
    if (!snapshot_window(g_fixture->window, shot))
        std::exit(4);
    out.close();
    std::_Exit(0);
}

std::map<std::string, std::string> read_results(const std::string& path) {
    std::map<std::string, std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        const size_t colon = line.find(": ");
        if (colon != std::string::npos)
            lines[line.substr(0, colon)] = line.substr(colon + 2);
    }
    return lines;
}

// ctest runs each test in a process of its own, in parallel, so the files
// a run shares with its death-test child carry the number of the process
// that started it; the child (a new process) finds it in its environment.
std::string run_id() {
    if (const char* id = std::getenv("QUILLMOOR_SETTINGS_TEST_RUN"))
        return id;
    const std::string id = std::to_string(getpid());
    setenv("QUILLMOOR_SETTINGS_TEST_RUN", id.c_str(), 1);
    return id;
}

std::string snapshot_path() {
    return testing::TempDir() + "settings-window-" + run_id() + ".png";
}

// The child runs once, from whichever test comes first; each test then
// reads its lines.
const std::map<std::string, std::string>& results() {
    static std::map<std::string, std::string> lines;
    static bool ran = false;
    if (!ran) {
        ran = true;
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        const std::string path =
            testing::TempDir() + "settings-window-results-" + run_id() + ".txt";
        const std::string shot = snapshot_path();
        std::remove(path.c_str());
        EXPECT_EXIT(run_settings_window(path, shot), ::testing::ExitedWithCode(0), "");
        lines = read_results(path);
    }
    return lines;
}

std::string line(const std::string& key) {
    const auto& lines = results();
    auto it = lines.find(key);
    return it == lines.end() ? "(missing)" : it->second;
}

TEST(GameImageSettings, ButtonsStoreWhatTheTableSaysAndDoneNeedsNoNewGameChange) {
    for (size_t i = 0; i < std::size(kRows); ++i)
        EXPECT_EQ(line(kRows[i].name), kExpected[i]) << kRows[i].name;
}

TEST(GameImageSettings, KeysPushTheirButtons) {
    for (const KeyRow& k : kKeys) {
        std::ostringstream want;
        want << "taken " << k.taken << " open " << k.open_after << " asked " << k.questions;
        EXPECT_EQ(line("key " + std::to_string(int(k.key))), want.str()) << int(k.key);
    }
}

TEST(GameImageSettings, ShowingLoadsTheControlsFromTheSettings) {
    EXPECT_EQ(line("loaded"),
              "rows 1 2 4 speed 75 back row 6 sound 0 stats 1 shuffle 0 speed enabled 0 slow 0 "
              "fast 0 done 1 note 0 height 435 preview 1");
    EXPECT_EQ(line("shuffle checked"), "speed enabled 1 slow 1 fast 1");
}

TEST(GameImageSettings, CardBackPreviewFollowsTheRowAndDoneTakesIt) {
    EXPECT_EQ(line("preview"), "rows followed 22 back unchanged until done 1 back 14 picture 1");
}

// The window shown modally as the menu command shows it, driven by the
// platform's input script; the showing ends when a button hides the window.
[[noreturn]] void run_modal_window(const std::string& script_path, const char* script) {
    std::ofstream(script_path) << script;
    std::string error;
    if (!restart_platform_with_script(script_path, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(2);
    }
    char pattern[] = "/tmp/quillmoor-settings-XXXXXX";
    const std::string data_home = mkdtemp(pattern);
    setenv("XDG_DATA_HOME", data_home.c_str(), 1);
    void* entry =
        load_image(GAME_MANIFEST, "game_test_settings_window", image_objects(), GAME_BEVELKIT);
    if (!entry)
        std::exit(3);
    g_fixture = reinterpret_cast<SettingsWindowFixture* (*)()>(entry)();
    if (!g_fixture->window)
        std::exit(4);
    g_fixture->show();
    const game::MainRoutines& m = *g_fixture->module;
    std::fprintf(stderr, "after the modal showing: sound %d back %d open %d\n", m.soundOn,
                 m.cardBack, windowVisibleGetter(g_fixture->window, 0));
    std::_Exit(0);
}

struct ModalRun {
    const char* name;
    const char* script;
    const char* after;
};
// The sound box is at (36, 226); the fourth card back's row at (340, 128). The
// first input comes a virtual second in, when the window is surely up: making
// it and its pictures reads the virtual clock.
const ModalRun kModalRuns[] = {
    {"clicks, then Return pushes Done", "wait 1000\nclick 36 226\nclick 340 128\nkey Return\n",
     "sound 0 back 4 open 0"},
    {"clicks, then q (the list has the focus) pushes Cancel",
     "wait 1000\nclick 36 226\nclick 340 128\nkey q\n", "sound 1 back 1 open 0"},
    {"a click on Done", "wait 1000\nclick 340 128\nclick 390 412\n", "sound 1 back 4 open 0"},
};

TEST(GameImageSettings, ShownModallyTheWindowTakesInputAndAButtonEndsIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string script = testing::TempDir() + "settings-window-script-" + run_id() + ".txt";
    for (const ModalRun& run : kModalRuns) {
        EXPECT_EXIT(run_modal_window(script, run.script), ::testing::ExitedWithCode(0),
                    std::string("after the modal showing: ") + run.after + "\n")
            << run.name;
    }
}

// The window as first shown, with the test's card backs (flat colours),
// against a reviewed reference; QUILLMOOR_UPDATE_REFERENCES=1 rewrites the
// reference (look at it first). Glyph edges may differ a little between
// FreeType versions, so a few strongly differing pixels are allowed.
TEST(GameImageSettings, SnapshotMatchesTheReference) {
    results();
    const std::string snapshot = snapshot_path();
    if (std::getenv("QUILLMOOR_UPDATE_REFERENCES"))
        std::filesystem::copy_file(snapshot, GAME_SETTINGS_REFERENCE,
                                   std::filesystem::copy_options::overwrite_existing);
    int32_t width = 0, height = 0, reference_width = 0, reference_height = 0;
    std::vector<uint8_t> seen = read_rgb(snapshot, width, height);
    std::vector<uint8_t> expected =
        read_rgb(GAME_SETTINGS_REFERENCE, reference_width, reference_height);
    ASSERT_EQ(width, 450) << snapshot;
    ASSERT_EQ(height, 435);
    ASSERT_EQ(reference_width, width) << GAME_SETTINGS_REFERENCE;
    ASSERT_EQ(reference_height, height);
    int differing = 0;
    for (size_t at = 0; at + 2 < seen.size(); at += 3) {
        int diff = 0;
        for (int k = 0; k < 3; ++k)
            diff = std::max(diff, std::abs(int(seen[at + k]) - int(expected[at + k])));
        differing += diff > 48;
    }
    EXPECT_LE(differing, 40) << "see " << snapshot;
}

} // namespace
} // namespace gametest
