// Dealing cards into the hand: by the player, and automatically.
#include "game/cards.h"
#include "game/cheating.h"
#include "game/image_text.h"
#include "game/main_routines.h"
#include "game/presenter.h"
#include "game/rules.h"
#include "game/sounds.h"

namespace game {
namespace {

constexpr int32_t kDeckExhausted = kDeckSize + 1;

// True when `code` is legal on some cell of the active grid (columns outer,
// rows inner).
bool has_legal_space(int32_t code) {
    const MainRoutines& m = main_routines();
    for (int32_t x = m.gridLeft; x <= m.gridRight; ++x) {
        for (int32_t y = m.gridTop; y <= m.gridBottom; ++y) {
            RuntimeBackgroundTask();
            if (legalMove(code, x, y))
                return true;
        }
        RuntimeBackgroundTask();
    }
    return false;
}

// Dealing while a face-up hand card can still be played is a cheat.
bool dealing_allowed() {
    const MainRoutines& m = main_routines();
    for (int32_t c = kFirstHandColumn; c <= kLastHandColumn; ++c) {
        const int32_t code = m.grid.at(c, kHandRow);
        if (is_face_up(code) && !m.cheated && m.cheatWarning && has_legal_space(code))
            return player_chooses_to_cheat(cheat_message_dealing());
    }
    return true;
}

// Some non-empty hand slot holds a code that is legal somewhere. A face-down
// card is tested by its code like any other.
bool hand_has_a_move() {
    const MainRoutines& m = main_routines();
    for (int32_t c = kFirstHandColumn; c <= kLastHandColumn; ++c) {
        const int32_t code = m.grid.at(c, kHandRow);
        if (code != kEmpty && has_legal_space(code))
            return true;
    }
    return false;
}

} // namespace

bool hand_press_allowed() {
    MainRoutines& m = main_routines();
    if (m.noOrphans || m.cheated)
        return true;
    if (!m.cheatWarning)
        return true;
    // The press that answers the warning is used up, whatever the answer.
    if (!player_chooses_to_cheat(cheat_message_orphans()))
        presenter().flash_orphans();
    return false;
}

void deal() {
    MainRoutines& m = main_routines();
    Presenter& p = presenter();
    if (m.deckPos == 0) {
        newGame();
        return;
    }
    if (m.deckPos > kDeckSize) {
        p.info_box("There are no more cards to deal."_text);
        return;
    }
    if (!dealing_allowed())
        return;
    if (!m.showShuffling)
        play_if_sound_on(kSndDeal);
    m.dealStart = m.deckPos;
    for (int32_t c = kFirstHandColumn; c <= kLastHandColumn; ++c) {
        const int32_t code = m.grid.at(c, kHandRow);
        if (code != kEmpty && code != kFaceDown)
            continue;
        const int32_t card = m.deck.at(m.deckPos);
        m.grid.set(c, kHandRow, card);
        p.place_card(card, c, kHandRow);
        if (m.showShuffling) {
            play_if_sound_on(kSndDeal);
            p.redraw();
            p.animation_delay(2);
        }
        ++m.deckPos;
        if (m.deckPos == kDeckExhausted)
            break;
        wait_for_sound(kSndDeal);
    }
    p.redraw();
}

void dealDown() {
    MainRoutines& m = main_routines();
    Presenter& p = presenter();
    if (!m.autoDeal || m.deckPos > kDeckSize || (!m.noOrphans && !m.cheated) || hand_has_a_move())
        return;
    m.drawDirect = m.showShuffling;
    if (!m.showShuffling)
        play_if_sound_on(kSndDealDown);
    // Never more face-down cards than the deck still holds.
    int32_t empty_slots = 0;
    for (int32_t c = kFirstHandColumn; c <= kLastHandColumn; ++c) {
        const int32_t code = m.grid.at(c, kHandRow);
        if (code == kFaceDown)
            break;
        if (code != kEmpty)
            continue;
        ++empty_slots;
        if (m.deckPos + empty_slots > kDeckExhausted)
            break;
        if (m.showShuffling)
            play_if_sound_on(kSndDealDown);
        p.place_card_back(c, kHandRow);
        m.grid.set(c, kHandRow, kFaceDown);
        if (m.showShuffling)
            p.animation_delay(1);
        wait_for_sound(kSndDealDown);
    }
    p.redraw();
}

} // namespace game
