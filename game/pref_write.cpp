// Writing the preferences file: every line in its place, into a temporary
// file that replaces the old one only once it is complete.
#include "game/main_routines.h"
#include "game/pref_folder.h"
#include "game/pref_lines.h"
#include "game/preferences.h"
#include "game/presenter.h"

namespace game {
namespace {

constinit bool g_writing = false;
constinit bool g_saved_at_quit = false;

void write_statistics(LineWriter& out) {
    const Statistics& s = *presenter().statistics();
    const int32_t counters[6] = {s.standardWonCheating, s.standardLost, s.standardWon,
                                 s.easyWonCheating,     s.easyLost,     s.easyWon};
    for (int32_t value : counters)
        out.line_int(value);
}

// Columns 1 .. 17 outside, rows 1 .. 9 inside: of the board, or of one
// move record.
void write_board(LineWriter& out, int32_t move) {
    const MainRoutines& m = main_routines();
    for (int32_t x = 1; x <= 17; ++x) {
        for (int32_t y = 1; y <= 9; ++y) {
            out.line_int(move == 0 ? m.grid.at(x, y) : m.undoHistory.at(x, y, move));
            RuntimeBackgroundTask();
        }
        RuntimeBackgroundTask();
    }
}

void write_lines(LineWriter& out) {
    const MainRoutines& m = main_routines();
    out.line_int(m.ruleSet);
    out.line_int(m.kingsStart);
    out.line_int(m.gridSize);
    out.line_int(m.moveDelay);
    out.line_bool(m.soundOn);
    out.line_bool(m.showShuffling);
    out.line_bool(m.cheatWarning);
    write_statistics(out);
    write_board(out, 0);
    out.line_int(m.moveCount);
    for (int32_t k = 1; k <= m.moveCount; ++k)
        write_board(out, k);
    for (int32_t i = 1; i <= 48; ++i) {
        out.line_int(m.deck.at(i));
        RuntimeBackgroundTask();
    }
    out.line_int(m.deckPos);
    out.line_int(m.booksDone);
    out.line_bool(m.noOrphans);
    out.line_bool(m.undoAvailable);
    out.line_int(m.prevDeckPos);
    out.line_int(m.prevBooksDone);
    out.line_bool(m.orphanCheckDone);
    out.line_bool(m.showStatsAutomatically);
    write_statistics(out);
    out.line_bool(m.statsPending);
    out.line_bool(m.dimUnplayables);
    out.line_bool(m.gameOver);
    out.line_int(m.cardBack);
    out.line_bool(m.cheated);
    out.line_int(m.dealStart);
    out.line_bool(m.giveUpWarning);
    out.line_bool(m.autoDeal);
    out.line_bool(m.alwaysShowInstructions);
    out.flush();
}

// Writes the temporary file; true when it holds every byte written (a full
// disk shows as a shorter file). The stream's close syncs the file.
bool write_temporary(Object* item) {
    Ref stream = Ref::adopt(FolderItemCreateTextFile(item));
    if (!stream)
        return false;
    // The file's type and creator mean nothing here, but cost nothing.
    fileMacCreatorSetter(item, 0, "\x3F\x98\xA9\x3F"_text);
    fileMacTypeSetter(item, 0, "pref"_text);
    int32_t bytes;
    {
        LineWriter out(stream.get());
        write_lines(out);
        bytes = out.bytes();
    }
    TextOutputStreamClose(stream.get());
    return fileSizeGetter(item, 0) == bytes;
}

bool write_file() {
    Ref temporary = preferences_item(preferences_temporary_name());
    if (!temporary)
        return false;
    if (!write_temporary(temporary.get())) {
        FolderItemDelete(temporary.get());
        return false;
    }
    // The rename replaces the old file in one step.
    fileNameSetter(temporary.get(), 0, preferences_file_name());
    Ref left_behind = preferences_item(preferences_temporary_name());
    if (left_behind && fileExistsGetter(left_behind.get(), 0)) {
        FolderItemDelete(left_behind.get());
        return false;
    }
    return true;
}

} // namespace

bool prefsWrite() {
    if (g_writing)
        return false;
    g_writing = true;
    const bool written = write_file();
    g_writing = false;
    if (!written)
        tell_preferences_not_saved();
    return written;
}

void save_preferences_at_quit() {
    if (g_saved_at_quit)
        return;
    g_saved_at_quit = true;
    prefsWrite();
}

} // namespace game
