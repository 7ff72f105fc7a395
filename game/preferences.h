// The preferences file "qmw20.qmp" in the preferences folder: the settings,
// the statistics and the whole game in progress, one value per line, read
// once at start-up and written when the program quits.
#pragma once

#include "game/runtime_entries.h"

namespace game {

// Reads the file, if there is one, into the settings, the statistics and
// the game. Called once, after setAllDefaults. Values the game would never
// have written leave their defaults: a setting out of its range its own
// default; an unusable statistics copy gives way to the other one; a game
// that is not sound in every line and every card leaves no game at all.
// Without a preferences folder, or with a file that cannot be read, the
// player is told "Error accessing preferences folder. Preferences were not
// loaded." and the defaults stay.
void prefsRead();

// The reading itself, from a stream opened on the file.
void read_preferences(Object* stream);

// Writes the whole file. The lines go to a temporary file beside it, which
// is synced and then renamed over the old file, so that the old file stays
// whole until the new one is complete. Returns true when the file was
// written; otherwise the player is told "Sorry, unable to create preferences
// file. Info cannot be saved." and the old file is left as it was. A call
// made while a write is running (a quit request answered from inside it)
// does nothing and returns false.
bool prefsWrite();

// The saving of every way the program ends: the Quit command, the
// application's Close (which a session end or a termination signal raises)
// and the main window's close box. Writes the file the first time it is
// called in a run and does nothing after that, so that a quit that passes
// through several of these writes once.
void save_preferences_at_quit();

// The file's name and the temporary name it is written under.
String* preferences_file_name();
String* preferences_temporary_name();

} // namespace game
