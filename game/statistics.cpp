/*
 * Builds the statistics window's number text for each rule set, clears the six counters through
 * the presenter after an OK, and checks counters read back for negatives.
 */
#include "game/statistics.h"

#include "game/image_text.h"
#include "game/main_routines.h"
#include "game/pref_lines.h"

namespace game {

// For 5, 1 and 3 the text is "5", a carriage return, "1", a carriage return, "3".
String* statistics_lines(int32_t won, int32_t won_cheating, int32_t lost) {
    Str cr = Str::adopt(StringDBCSChr(13));
    Str text = Str::adopt(integer_text(won));
    const int32_t rest[2] = {won_cheating, lost};
    for (int32_t n : rest) {
        text = Str::adopt(RuntimeAddString(text.get(), cr.get()));
        Str number = Str::adopt(integer_text(n));
        text = Str::adopt(RuntimeAddString(text.get(), number.get()));
    }
    String* out = text.get();
    // Locked before text's Str goes out of scope, so the caller receives a string it owns.
    RuntimeLockString(out);
    return out;
}

String* standard_statistics_text(const Statistics& s) {
    return statistics_lines(s.standardWon, s.standardWonCheating, s.standardLost);
}

String* easy_statistics_text(const Statistics& s) {
    return statistics_lines(s.easyWon, s.easyWonCheating, s.easyLost);
}

void clearStats() {
    Presenter& p = presenter();
    *p.statistics() = Statistics{};
    p.refresh_statistics();
}

bool clear_stats_command() {
    MainRoutines& m = main_routines();
    // Closing the question without an answer changes nothing.
    m.dialogAnswer.set("Cancel"_text);
    presenter().ask_decision("Clear all stats?  There is no Undo available."_text);
    // Any answer but OK, the preset Cancel included, leaves the counters untouched.
    if (!same_text(m.dialogAnswer.get(), "OK"_text))
        return false;
    clearStats();
    return true;
}

bool statistics_are_counts(const Statistics& s) {
    return s.standardWon >= 0 && s.standardWonCheating >= 0 && s.standardLost >= 0 &&
           s.easyWon >= 0 && s.easyWonCheating >= 0 && s.easyLost >= 0;
}

} // namespace game
