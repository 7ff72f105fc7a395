// Where the preferences file lives: folder items for names in the
// preferences folder, and the two messages that say it could not be used.
#pragma once

#include "game/image_text.h"
#include "game/object_ref.h"

namespace game {

// The item for `name` in the preferences folder; nil without a folder.
Ref preferences_item(String* name);

void tell_preferences_not_loaded();
void tell_preferences_not_saved();

} // namespace game
