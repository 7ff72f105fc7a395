/*
 * Builds a fresh game module in test-owned storage before each test and swaps in a presenter that
 * logs every hook call as a text event. Dialog answers and mouse presses are served from queues in
 * a shared Recorder. Helpers turn two-letter card names into codes and lay out hands, grids and
 * decks. TearDown destroys the module and puts the saved presenter back.
 */
#include "game_fixture.h"

#include "game/rules.h"
#include "runtime_probe.h"

#include <algorithm>
#include <cstring>

namespace gametest {
namespace {

// The presenter's lambdas capture nothing, so they can reach the recorder only through this
// global. SetUp resets it for every test.
Recorder g_recorder;

void note(const std::string& event) {
    g_recorder.events.push_back(event);
}
std::string num(int32_t n) {
    return std::to_string(n);
}

// Logs the question, then takes the oldest queued answer and stores it as the module's dialog
// answer. If the queue is empty, the dialog answer is left as it was.
void ask(const char* kind, game::String* message) {
    note(std::string(kind) + " " + text_of(message));
    if (g_recorder.answers.empty())
        return; // dismissed without an answer
    game::String* answer = new_string(g_recorder.answers.front());
    g_recorder.answers.pop_front();
    g_main_routines->dialogAnswer.set(answer);
    RuntimeUnlockString(answer);
}

const game::Presenter kRecording = {
    .place_card = [](int32_t code, int32_t x,
                     int32_t y) { note("draw " + num(code) + " " + num(x) + " " + num(y)); },
    .place_card_back = [](int32_t x, int32_t y) { note("back " + num(x) + " " + num(y)); },
    .redraw = [] { note("redraw"); },
    .animation_delay = [](int32_t units) { note("delay " + num(units)); },
    .flash_orphans = [] { note("flash"); },
    .fanfare =
        [] {
            note("fanfare");
            game::finish_victory_board();
        },
    .play_sound = [](int32_t item) { note("play " + num(item)); },
    .loop_sound = [](int32_t item) { note("loop " + num(item)); },
    .stop_sound = [](int32_t item) { note("stop " + num(item)); },
    .sound_playing = [](int32_t) { return false; },
    .beep = [] { note("beep"); },
    .info_box = [](game::String* message) { note("info " + text_of(message)); },
    .ask_cheat = [](game::String* message) { ask("cheat", message); },
    .ask_decision = [](game::String* message) { ask("decision", message); },
    .statistics = [] { return &g_recorder.statistics; },
    .refresh_statistics = [] { note("statistics refreshed"); },
    .show_statistics = [] { note("statistics shown"); },
    .set_main_title = [](game::String* title) { note("title " + text_of(title)); },
    .refresh_menus = [] { note("menus"); },
    .mouse_button_down =
        [] {
            // Reports exactly as many presses as a test has queued, then reports none.
            if (g_recorder.mouse_presses_pending == 0)
                return false;
            --g_recorder.mouse_presses_pending;
            return true;
        },
    .quit = [] { note("quit"); },
};

// Suits map in the order S, D, C, H to 0 to 3. An unknown letter fails the test and falls back to
// 0.
int32_t suit_index(char s) {
    switch (s) {
    case 'S':
        return 0;
    case 'D':
        return 1;
    case 'C':
        return 2;
    case 'H':
        return 3;
    }
    ADD_FAILURE() << "no suit " << s;
    return 0;
}

// The rank is the letter's index plus one, so 'T' gives 10 and 'K' gives 13. The r == 0 check is
// needed because strchr finds the string's terminator when searching for '\0'.
int32_t rank_value(char r) {
    const char* ranks = "A23456789TJQK";
    const char* found = std::strchr(ranks, r);
    if (!found || r == 0) {
        ADD_FAILURE() << "no rank " << r;
        return 1;
    }
    return int32_t(found - ranks) + 1;
}

} // namespace

// "--" stands for a face-down card. Otherwise the first letter is the rank and the second the
// suit, so "QH" gives card_of(3, 12).
int32_t card(const char* name) {
    if (std::strcmp(name, "--") == 0)
        return game::kFaceDown;
    return game::card_of(suit_index(name[1]), rank_value(name[0]));
}

int Recorder::count(const std::string& event) const {
    return int(std::count(events.begin(), events.end(), event));
}

int Recorder::count_prefix(const std::string& prefix) const {
    return int(with_prefix(prefix).size());
}

std::vector<std::string> Recorder::with_prefix(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& e : events) {
        // rfind from position 0 matches only at the start, which makes this a prefix test.
        if (e.rfind(prefix, 0) == 0)
            out.push_back(e);
    }
    return out;
}

Recorder& recorder() {
    return g_recorder;
}

void GameTest::SetUp() {
    // The module is built in zeroed storage with one reference, then made the global module and
    // given its defaults. The presenter in use is saved so TearDown can restore it.
    std::memset(m_storage, 0, sizeof m_storage);
    auto* module = reinterpret_cast<game::MainRoutines*>(m_storage);
    module->header.refs = 1;
    MainRoutines_Constructor(&module->header, nullptr);
    g_main_routines = module;
    game::setAllDefaults();
    m_saved = game::g_presenter;
    game::g_presenter = kRecording;
    g_recorder = Recorder{};
}

void GameTest::TearDown() {
    MainRoutines_Destructor(&m().header, nullptr);
    g_main_routines = nullptr;
    game::g_presenter = m_saved;
}

void GameTest::lay(const std::vector<Placed>& cards) {
    for (const Placed& p : cards)
        put(p.x, p.y, card(p.card));
}

void GameTest::hand(const std::vector<const char*>& cards) {
    int32_t x = game::kFirstHandColumn;
    for (const char* name : cards) {
        // An empty name leaves that hand slot empty, which lets a test skip slots.
        put(x, game::kHandRow, *name ? card(name) : game::kEmpty);
        ++x;
    }
}

void GameTest::start_position(int32_t deck_pos) {
    // The deck is laid suit by suit, ranks 1 to 12, so slot 1 holds card_of(0, 1) and slot 48
    // holds card_of(3, 12). Marking statistics pending makes the game count as in progress.
    int32_t i = 1;
    for (int32_t s = 0; s < 4; ++s) {
        for (int32_t r = 1; r <= 12; ++r)
            m().deck.set(i++, game::card_of(s, r));
    }
    m().deckPos = deck_pos;
    m().statsPending = true;
}

std::vector<std::string> GameTest::grid_contents() {
    std::vector<std::string> out;
    // Lists each occupied cell of columns 1 to 12 and rows 1 to 9 as "x,y=code", column by column.
    for (int32_t x = 1; x <= 12; ++x) {
        for (int32_t y = 1; y <= 9; ++y) {
            if (at(x, y) != 0)
                out.push_back(num(x) + "," + num(y) + "=" + num(at(x, y)));
        }
    }
    return out;
}

std::string GameTest::answer() const {
    return text_of(g_main_routines->dialogAnswer.get());
}

} // namespace gametest
