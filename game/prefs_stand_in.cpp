// Stand-in for the preferences file: no file is read or written, the
// defaults that setAllDefaults gave stay. The real reader and writer
// replace this file; the reader ends the same way, with
// show_start_screens().
#include "game/app.h"

namespace game {

void prefsRead() {
    show_start_screens();
}

void prefsWrite() {
}

} // namespace game
