// The MainRoutines module instance: the settings, the board and the state of
// the game in progress. The runtime creates the one instance from the
// image's project items and stores it in g_main_routines; the game reads and
// writes its fields directly.
#pragma once

#include "game/arrays.h"
#include "game/image_text.h"
#include "game/object_ref.h"
#include "game/runtime_entries.h"

namespace game {

// Field layout of the instance, after the object header. Names are the
// game's property names. The manifest's instance size must equal
// sizeof(MainRoutines) (kMainRoutinesSize).
struct MainRoutines {
    Object header;

    // Settings.
    int32_t ruleSet;    // 1 Standard, 2 Easy
    int32_t gridSize;   // 1 .. 4
    int32_t kingsStart; // 1 .. 6
    int32_t moveDelay;  // milliseconds per animation delay unit
    int32_t cardBack;   // 1 .. 22
    bool soundOn;
    bool showShuffling;
    bool cheatWarning;
    bool dimUnplayables;
    bool autoDeal;
    bool giveUpWarning;
    bool showStatsAutomatically;
    bool alwaysShowInstructions;

    // The active part of the playing grid and the card geometry.
    int32_t gridLeft;
    int32_t gridRight;
    int32_t gridTop;
    int32_t gridBottom;
    int32_t cardWidth;
    int32_t cardHeight;
    int32_t cardGap;

    // The board (0 .. 17, 0 .. 9), the deck (0 .. 48), the move records
    // (0 .. 17, 0 .. 9, 0 .. 100) and the card back pictures (0 .. 22).
    IntArray2 grid;
    IntArray1 deck;
    IntArray3 undoHistory;
    ObjectArray1 cardBackPictures;

    // The game in progress.
    int32_t booksDone;
    int32_t deckPos;
    int32_t prevDeckPos;
    int32_t prevBooksDone;
    bool noOrphans;
    bool undoAvailable;
    bool orphanCheckDone;
    bool drawDirect;
    int32_t moveCount;
    bool cheated;
    bool gameOver;
    bool statsPending;
    StringField dialogAnswer;
    ObjectField cardBackPicture;
    int32_t dealStart;
};

constexpr int32_t kMainRoutinesSize = 128;
static_assert(sizeof(MainRoutines) == kMainRoutinesSize, "keep the manifest's size in step");

} // namespace game

// The module instance, stored here by the runtime when it creates the
// project items.
extern "C" game::MainRoutines* g_main_routines;

namespace game {

inline MainRoutines& main_routines() {
    return *g_main_routines;
}

} // namespace game

// Construction makes the four arrays; destruction disposes of them and
// drops the module's String and picture.
extern "C" void MainRoutines_Constructor(game::Object* self, void* cls);
extern "C" void MainRoutines_Destructor(game::Object* self, void* cls);
