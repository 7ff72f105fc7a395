// Finding and opening the preferences file at start-up.
#include "game/object_ref.h"
#include "game/pref_folder.h"
#include "game/preferences.h"

namespace game {
namespace {

// The largest file the game writes is about 50 kB (100 move records); a
// file many times that size is none of its own and is not read.
constexpr int32_t kLargestFile = 4 << 20;

} // namespace

void prefsRead() {
    Ref item = preferences_item(preferences_file_name());
    if (!item) {
        tell_preferences_not_loaded();
        return;
    }
    if (!fileExistsGetter(item.get(), 0))
        return;
    Ref stream;
    if (fileSizeGetter(item.get(), 0) <= kLargestFile)
        stream = Ref::adopt(FolderItemOpenTextFile(item.get()));
    if (!stream) {
        tell_preferences_not_loaded();
        return;
    }
    read_preferences(stream.get());
    TextInputStreamClose(stream.get());
}

} // namespace game
