// Entry of the small windows' tests: the first call starts the runtime the
// way the program does; later calls show one window each (the message, the
// question, the cheat warning, the instructions, the About window, the
// screen check) and return once it has gone or, for the instructions, once
// it is shown.
#include "game/about_window.h"
#include "game/dialogs.h"
#include "game/instructions_window.h"
#include "game/main_routines.h"

struct DialogsImage {
    game::MainRoutines* module;
    bool screen_large_enough;
};

DialogsImage g_dialogs_image;

enum DialogsCall { kStart, kInfoBox, kDecision, kCheat, kInstructions, kAbout, kScreenCheck };

extern "C" DialogsImage* dialogs_test_main(int32_t call, game::String* text) {
    switch (call) {
    case kStart:
        RuntimeInit(image_project_record);
        DisableAutoWaitCursor();
        g_dialogs_image.module = g_main_routines;
        break;
    case kInfoBox:
        game::InfoBox(text);
        break;
    case kDecision:
        game::ask_decision(text);
        break;
    case kCheat:
        game::ask_cheat(text);
        break;
    case kInstructions:
        game::show_instructions();
        break;
    case kAbout:
        game::show_about();
        break;
    case kScreenCheck:
        g_dialogs_image.screen_large_enough = game::check_screen_size();
        break;
    default:
        break;
    }
    return &g_dialogs_image;
}
