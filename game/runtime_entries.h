// The runtime entries the game calls. They are bound by name when the image
// loads and follow the C calling convention of i386: arguments pushed right
// to left, results in EAX (Booleans in AL) or on the x87 stack for doubles.
// Strings and objects returned belong to the caller; arguments are borrowed.
#pragma once

#include <stdint.h>

namespace game {

// The 16-byte header every runtime object starts with; the game reads and
// writes instance fields at fixed offsets behind it.
struct Object {
    int32_t refs;
    void* cls;
    Object* prev;
    Object* next;
};
static_assert(sizeof(Object) == 16);

// A runtime String: `text` points at a length byte, the bytes and a NUL.
struct String {
    int32_t refs;
    const uint8_t* text;
    uint32_t buffer_size;
    int32_t length;
};
static_assert(sizeof(String) == 16);

// Runtime arrays are opaque records owned by the variable that holds them.
struct Array;

} // namespace game

extern "C" {
// Start-up, loop and services.
void Win32InstallPlugins(void* plugin_list);
void RuntimeInit(void* project_record);
void DisableAutoWaitCursor();
void RuntimeRun();
void RuntimeBackgroundTask();
void ApplicationQuit();
void RuntimeBeep();
void RuntimeMsgBox(game::String* text);
double RuntimeMicroseconds();

// Objects and Strings.
game::Object* RuntimeLockObject(game::Object* object);
void RuntimeUnlockObject(game::Object* object);
void RuntimeLockString(game::String* s);
void RuntimeUnlockString(game::String* s);
game::String* RuntimeAddString(game::String* a, game::String* b);
int32_t RuntimeStringCompare(game::String* a, game::String* b);
game::String* StringStr(double x);

// Numbers.
int32_t FPToInt(double x);
double IntToFP(int32_t value);
double RuntimeRound(double x);
double rnd();

// Arrays.
game::Array* RuntimeCreateArray();
game::Array* RuntimeArrayCreateAddIndex(game::Array* array, int32_t lower, int32_t upper);
void RuntimeDisposeIntArray(game::Array* array);
void RuntimeDisposeObjectArray(game::Array* array);
int32_t RuntimeDirectReadIntArray(game::Array* array, int32_t index);
void RuntimeDirectWriteIntArray(game::Array* array, int32_t index, int32_t value);
game::Object* RuntimeDirectReadObjectArray(game::Array* array, int32_t index);
void RuntimeDirectWriteObjectArray(game::Array* array, int32_t index, game::Object* value);
game::Array* RuntimeArrayStartReadAccess(game::Array* array, int32_t index);
game::Array* RuntimeArrayAddReadIndex(game::Array* array, int32_t index);
int32_t RuntimeReadIntArray(game::Array* array, int32_t index);
game::Array* RuntimeArrayStartWriteAccess(game::Array* array, int32_t index);
game::Array* RuntimeArrayAddWriteIndex(game::Array* array, int32_t index);
void RuntimeWriteIntArray(game::Array* array, int32_t index, int32_t value);
}
