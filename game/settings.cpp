/*
 * Maps each Settings menu toggle to its flag in main_routines() and flips it, and turns the
 * gridSize and cardBack settings into the active grid bounds and the card back picture.
 */
#include "game/settings.h"

#include "game/main_routines.h"
#include "game/presenter.h"
#include "game/rules.h"

namespace game {
namespace {

// Hands back the flag itself, so callers can both read and assign it; showStatsAutomatically, and
// any value outside the enum, reach the last return.
bool& setting_of(SettingToggle which) {
    MainRoutines& m = main_routines();
    switch (which) {
    case SettingToggle::sound:
        return m.soundOn;
    case SettingToggle::cheatWarning:
        return m.cheatWarning;
    case SettingToggle::giveUpWarning:
        return m.giveUpWarning;
    case SettingToggle::dimUnplayables:
        return m.dimUnplayables;
    case SettingToggle::showShufflingEtc:
        return m.showShuffling;
    case SettingToggle::automaticallyDeal:
        return m.autoDeal;
    case SettingToggle::showStatsAutomatically:
        break;
    }
    return m.showStatsAutomatically;
}

} // namespace

void apply_grid_size() {
    MainRoutines& m = main_routines();
    if (m.gridSize < 1 || m.gridSize > kGridSizes)
        return;
    // Size 4 is narrow and short, giving columns 2 .. 11 and rows 2 .. 8, while size 1 keeps 1 ..
    // 12 by 1 .. 9.
    const bool narrow = m.gridSize == 2 || m.gridSize == 4;
    const bool short_grid = m.gridSize == 3 || m.gridSize == 4;
    m.gridLeft = narrow ? 2 : 1;
    m.gridRight = narrow ? 11 : 12;
    m.gridTop = short_grid ? 2 : 1;
    m.gridBottom = short_grid ? 8 : 9;
}

void apply_card_back() {
    MainRoutines& m = main_routines();
    if (m.cardBack < 1 || m.cardBack > kCardBacks)
        m.cardBack = 1;
    m.cardBackPicture.set(m.cardBackPictures.at(m.cardBack).get());
}

bool toggle_setting(SettingToggle which, bool checked) {
    setting_of(which) = !checked;
    if (which == SettingToggle::dimUnplayables)
        presenter().redraw();
    return !checked;
}

bool toggle_value(SettingToggle which) {
    return setting_of(which);
}

} // namespace game
