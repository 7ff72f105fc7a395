/*
 * Runs the About window. show_about creates Wabout on first use and shows it modally. Its Done and
 * Instructions buttons show the board or the instructions before closing it, and its two link
 * labels take their captions and targets from the help texts.
 */
#include "game/about_window.h"

#include "game/board_window.h"
#include "game/help_texts.h"
#include "game/instructions_window.h"
#include "game/link_label.h"

extern "C" const char image_window_Wabout[];

namespace game {
namespace {

// The implicit instance, cleared by the runtime when the window closes.
Object* g_about;

Object* about_window() {
    // The call fills g_about through the address given, which is then returned; the reference the
    // call itself returns is released at once.
    if (!g_about)
        RuntimeUnlockObject(RuntimeCreateWindow(image_window_Wabout, &g_about));
    return g_about;
}

} // namespace

void show_about() {
    RuntimeShowModal(about_window());
}

} // namespace game

using game::Object;

extern "C" {

void Wabout_PBdone_Action(Object*) {
    RuntimeShowWindow(game::main_window());
    RuntimeCloseWindow(game::g_about);
}

void Wabout_PBinstructions_Action(Object*) {
    game::show_instructions();
    RuntimeCloseWindow(game::g_about);
}

void Wabout_CVweb_Open(Object* self) {
    game::set_up_link_label(self, &game::help_texts::kWebCaption, &game::help_texts::kWebURL);
}

void Wabout_CVemail_Open(Object* self) {
    game::set_up_link_label(self, &game::help_texts::kMailCaption, &game::help_texts::kMailURL);
}
}
