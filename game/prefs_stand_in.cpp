// Stand-in for the preferences file reader: no file is read, the defaults
// that setAllDefaults gave stay. The real reader replaces this file and
// ends the same way, with show_start_screens().
#include "game/app.h"

namespace game {

void prefsRead() {
    show_start_screens();
}

} // namespace game
