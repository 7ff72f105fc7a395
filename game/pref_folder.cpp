/*
 * Builds paths to items in the preferences folder and holds the file's fixed name and temporary
 * name. It also holds the two messages shown when the file cannot be loaded or saved.
 */
#include "game/pref_folder.h"

#include "game/preferences.h"
#include "game/presenter.h"

namespace game {

String* preferences_file_name() {
    return "qmw20.qmp"_text;
}

String* preferences_temporary_name() {
    return "qmw20.qmp.new"_text;
}

Ref preferences_item(String* name) {
    Ref folder = Ref::adopt(getPreferencesFolder());
    if (!folder)
        return Ref();
    Str path = Str::adopt(fileAbsolutePathGetter(folder.get(), 0));
    // An empty path is treated like a missing folder. Otherwise the name is joined after a "/".
    if (StringLen(path.get()) == 0)
        return Ref();
    path = Str::adopt(RuntimeAddString(path.get(), "/"_text));
    path = Str::adopt(RuntimeAddString(path.get(), name));
    return Ref::adopt(RuntimeGetFolderItem(path.get()));
}

void tell_preferences_not_loaded() {
    presenter().info_box("Error accessing preferences folder. Preferences were not loaded."_text);
}

void tell_preferences_not_saved() {
    presenter().info_box("Sorry, unable to create preferences file. Info cannot be saved."_text);
}

} // namespace game
