// Finding and opening the preferences file at start-up.
#include "game/object_ref.h"
#include "game/pref_folder.h"
#include "game/preferences.h"
#include "game/settings.h"

namespace game {
namespace {

// The largest file the game writes is about 50 kB (100 move records); a
// file many times that size is none of its own and is not read.
constexpr int32_t kLargestFile = 4 << 20;

// The file opened for reading; nil, after telling the player when there is
// something to tell, when there is nothing to read.
Ref open_preferences() {
    Ref item = preferences_item(preferences_file_name());
    if (!item) {
        tell_preferences_not_loaded();
        return Ref();
    }
    if (!fileExistsGetter(item.get(), 0))
        return Ref(); // the first run
    Ref stream;
    if (fileSizeGetter(item.get(), 0) <= kLargestFile)
        stream = Ref::adopt(FolderItemOpenTextFile(item.get()));
    if (!stream)
        tell_preferences_not_loaded();
    return stream;
}

} // namespace

void prefsRead() {
    if (Ref stream = open_preferences()) {
        read_preferences(stream.get());
        TextInputStreamClose(stream.get());
    }
    // The card back picture follows cardBack also when nothing was read.
    apply_card_back();
}

} // namespace game
