/*
 * Defines the module instance pointer along with its constructor and destructor. The constructor
 * sizes the four arrays; the destructor disposes of them and releases the String and picture
 * fields.
 */
#include "game/main_routines.h"

game::MainRoutines* g_main_routines;

using game::MainRoutines;

extern "C" void MainRoutines_Constructor(game::Object* self, void*) {
    MainRoutines& m = *reinterpret_cast<MainRoutines*>(self);
    m.undoHistory.create(17, 9, 100);
    m.deck.create(48);
    m.grid.create(17, 9);
    m.cardBackPictures.create(22);
}

extern "C" void MainRoutines_Destructor(game::Object* self, void*) {
    MainRoutines& m = *reinterpret_cast<MainRoutines*>(self);
    m.undoHistory.dispose();
    m.deck.dispose();
    m.grid.dispose();
    m.cardBackPictures.dispose();
    m.dialogAnswer.clear();
    m.cardBackPicture.clear();
}
