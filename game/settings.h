// The player's settings beyond their defaults (defaults.cpp): the ranges a
// stored value must lie in, the card back that follows cardBack, and the
// check-mark toggles of the Settings menu.
#pragma once

#include <stdint.h>

namespace game {

constexpr int32_t kRuleSets = 2;    // 1 Standard, 2 Easy
constexpr int32_t kGridSizes = 4;   // "12 x 9", "10 x 9", "12 x 7", "10 x 7"
constexpr int32_t kKingsStarts = 6; // Center .. Custom
constexpr int32_t kMaxMoveDelay = 100;
constexpr int32_t kCardBacks = 22;

// Sets cardBackPicture to the picture of the cardBack setting. A cardBack
// outside 1 .. 22 is first put back to 1, so no picture that does not exist
// is ever chosen.
void apply_card_back();

// The settings the Settings menu turns on and off with a check mark.
enum class SettingToggle {
    sound,
    cheatWarning,
    giveUpWarning,
    dimUnplayables,
    showShufflingEtc,
    automaticallyDeal,
    showStatsAutomatically,
};

// A Settings menu toggle: the item's check mark was `checked`; the setting
// becomes the opposite, which is returned as the item's new check mark.
// Dim Unplayable Cards also redraws the board.
bool toggle_setting(SettingToggle which, bool checked);

// The current value of the setting behind a toggle (its check mark).
bool toggle_value(SettingToggle which);

} // namespace game
