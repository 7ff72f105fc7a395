// The runtime entries, as image code calls them: the one header an
// application image needs. Every routine here is a row of the runtime's
// entry table, bound by name when the image loads; a test checks that the
// two hold the same names with the same argument and result types.
//
// Conventions (i386 C calling convention): arguments are pushed right to
// left and removed by the caller; integers, Booleans and references come
// back in EAX (Booleans in AL), doubles on the x87 stack. A String or object
// an entry returns belongs to the caller, who releases it with
// RuntimeUnlockString or RuntimeUnlockObject; arguments are borrowed. A nil
// String is the empty string. Entries may raise exceptions.
#pragma once

#include <stdint.h>

namespace quillmoor {

// The 16-byte header every runtime object starts with; image code reads and
// writes instance fields at fixed offsets behind it.
struct Object {
    int32_t refs;
    void* cls;
    Object* prev;
    Object* next;
};
static_assert(sizeof(Object) == 16);

// A runtime String: `text` points at a length byte, the bytes and a NUL. A
// constant in the image is a record {1, text, length, length}: a buffer size
// equal to the length tells the runtime never to free it.
struct String {
    int32_t refs;
    const uint8_t* text;
    uint32_t buffer_size;
    int32_t length;
};
static_assert(sizeof(String) == 16);

// Runtime arrays are opaque records owned by the variable that holds them.
struct Array;

} // namespace quillmoor

extern "C" {
// The project record the image builder writes; the entry function passes
// it to RuntimeInit.
extern char image_project_record[];

// Start-up, the main loop and services.
void RuntimeInit(void* project_record);
void RuntimeRun();
void RuntimeBackgroundTask();
void RuntimeStackCheck();
void DisableAutoWaitCursor();
void ApplicationQuit();
void ApplicationNewDocument(quillmoor::Object* app);
void ApplicationOpenDocument(quillmoor::Object* app, quillmoor::Object* folder_item);
void RuntimeMsgBox(quillmoor::String* text);
void RuntimeBeep();
int32_t RuntimeTicks();
double RuntimeMicroseconds();
void Win32InstallPlugins(void* plugin_list);

// Project items.
quillmoor::Object* RuntimeProjectObject(int32_t number);

// Objects, classes and exceptions.
quillmoor::Object* RuntimeLockObject(quillmoor::Object* object);
void RuntimeUnlockObject(quillmoor::Object* object);
quillmoor::Object* RuntimeNewObject(int32_t class_index);
void RuntimeNilObject();
bool RuntimeObjectIsa(quillmoor::Object* object, int32_t class_index);
void RuntimeCheckCast(quillmoor::Object* object, int32_t class_index);
void RuntimeRaiseException(quillmoor::Object* exception);
void RuntimeReraiseException(quillmoor::Object* exception);
void* RuntimeFindHookCode(quillmoor::Object* object, int32_t key);
void* PluginVirtualTableEntry(quillmoor::Object* object, int32_t index);
quillmoor::Object* objGetter(quillmoor::Object* object, int32_t offset);
void objSetter(quillmoor::Object* object, int32_t offset, quillmoor::Object* value);
int32_t RuntimeDebugObjectCount(quillmoor::Object* object);
int32_t RuntimeDebugObjectID(quillmoor::Object* object, int32_t n);
quillmoor::String* RuntimeDebugObjectClass(quillmoor::Object* object, int32_t n);
int32_t RuntimeDebugObjectRefs(quillmoor::Object* object, int32_t n);
int32_t RuntimeDebugMemoryUsed();

// Strings, string functions and numbers.
void RuntimeLockString(quillmoor::String* s);
void RuntimeUnlockString(quillmoor::String* s);
quillmoor::String* RuntimeAddString(quillmoor::String* a, quillmoor::String* b);
int32_t RuntimeStringCompare(quillmoor::String* a, quillmoor::String* b);
quillmoor::String* stringGetter(quillmoor::Object* object, int32_t offset);
void stringSetter(quillmoor::Object* object, int32_t offset, quillmoor::String* value);
quillmoor::String* StringLeft(quillmoor::String* s, int32_t n);
quillmoor::String* StringRight(quillmoor::String* s, int32_t n);
quillmoor::String* StringMid2(quillmoor::String* s, int32_t start);
quillmoor::String* StringMid3(quillmoor::String* s, int32_t start, int32_t n);
int32_t StringLen(quillmoor::String* s);
int32_t StringAsc(quillmoor::String* s);
quillmoor::String* StringChr(int32_t code);
quillmoor::String* StringUCase(quillmoor::String* s);
quillmoor::String* StringLCase(quillmoor::String* s);
quillmoor::String* StringTitleCase(quillmoor::String* s);
int32_t StringInStr(int32_t start, quillmoor::String* s, quillmoor::String* find);
int32_t StringInStrB(int32_t start, quillmoor::String* s, quillmoor::String* find);
quillmoor::String* StringNthField(quillmoor::String* s, quillmoor::String* separator, int32_t n);
int32_t StringCountFields(quillmoor::String* s, quillmoor::String* separator);
quillmoor::String* StringReplace(quillmoor::String* s, quillmoor::String* find,
                                 quillmoor::String* replacement);
quillmoor::String* StringReplaceAll(quillmoor::String* s, quillmoor::String* find,
                                    quillmoor::String* replacement);
int32_t StringStrCompare(quillmoor::String* a, quillmoor::String* b, int32_t mode);
double StringVal(quillmoor::String* s);
quillmoor::String* StringStr(double x);
quillmoor::String* StringFormat(double x, quillmoor::String* format);
quillmoor::String* runCStr(double x);
double runCDbl(quillmoor::String* s);
quillmoor::String* RuntimeHex(int32_t value);
quillmoor::String* RuntimeOct(int32_t value);
quillmoor::String* runTrim(quillmoor::String* s);
quillmoor::String* runLTrim(quillmoor::String* s);
quillmoor::String* runRTrim(quillmoor::String* s);
quillmoor::String* StringDBCSLeft(quillmoor::String* s, int32_t n);
quillmoor::String* StringDBCSRight(quillmoor::String* s, int32_t n);
quillmoor::String* StringDBCSMid2(quillmoor::String* s, int32_t start);
quillmoor::String* StringDBCSMid3(quillmoor::String* s, int32_t start, int32_t n);
int32_t StringDBCSLen(quillmoor::String* s);
int32_t StringDBCSInStr(int32_t start, quillmoor::String* s, quillmoor::String* find);
int32_t StringDBCSAsc(quillmoor::String* s);
quillmoor::String* StringDBCSChr(int32_t code);
int32_t FPToInt(double x);
int32_t SingleToInt(float x);
double IntToFP(int32_t value);
double RuntimeRound(double x);
double RuntimeAbs(double x);
double RuntimeMax(double a, double b);
double RuntimeMin(double a, double b);
double RuntimeSqrt(double x);
double RuntimeSin(double x);
double RuntimeCos(double x);
double RuntimeTan(double x);
double RuntimeATan(double x);
double RuntimeATan2(double y, double x);
double RuntimeASin(double x);
double RuntimeACos(double x);
double RuntimeExp(double x);
double RuntimeLog(double x);
double RuntimePow(double x, double y);
double RuntimeCeil(double x);
double RuntimeFloor(double x);
double rnd();

// Arrays.
quillmoor::Array* RuntimeCreateArray();
quillmoor::Array* RuntimeArrayCreateAddIndex(quillmoor::Array* array, int32_t lower, int32_t upper);
void RuntimeDisposeIntArray(quillmoor::Array* array);
void RuntimeDisposeSingleArray(quillmoor::Array* array);
void RuntimeDisposeDoubleArray(quillmoor::Array* array);
void RuntimeDisposeStringArray(quillmoor::Array* array);
void RuntimeDisposeObjectArray(quillmoor::Array* array);
int32_t RuntimeUBound(quillmoor::Array* array);
int32_t RuntimeDirectReadIntArray(quillmoor::Array* array, int32_t index);
float RuntimeDirectReadSingleArray(quillmoor::Array* array, int32_t index);
double RuntimeDirectReadDoubleArray(quillmoor::Array* array, int32_t index);
quillmoor::String* RuntimeDirectReadStringArray(quillmoor::Array* array, int32_t index);
quillmoor::Object* RuntimeDirectReadObjectArray(quillmoor::Array* array, int32_t index);
void RuntimeDirectWriteIntArray(quillmoor::Array* array, int32_t index, int32_t value);
void RuntimeDirectWriteSingleArray(quillmoor::Array* array, int32_t index, float value);
void RuntimeDirectWriteDoubleArray(quillmoor::Array* array, int32_t index, double value);
void RuntimeDirectWriteStringArray(quillmoor::Array* array, int32_t index,
                                   quillmoor::String* value);
void RuntimeDirectWriteObjectArray(quillmoor::Array* array, int32_t index,
                                   quillmoor::Object* value);
quillmoor::Array* RuntimeArrayStartReadAccess(quillmoor::Array* array, int32_t index);
quillmoor::Array* RuntimeArrayAddReadIndex(quillmoor::Array* array, int32_t index);
quillmoor::Array* RuntimeArrayStartWriteAccess(quillmoor::Array* array, int32_t index);
quillmoor::Array* RuntimeArrayAddWriteIndex(quillmoor::Array* array, int32_t index);
int32_t RuntimeReadIntArray(quillmoor::Array* array, int32_t index);
float RuntimeReadSingleArray(quillmoor::Array* array, int32_t index);
double RuntimeReadDoubleArray(quillmoor::Array* array, int32_t index);
quillmoor::String* RuntimeReadStringArray(quillmoor::Array* array, int32_t index);
quillmoor::Object* RuntimeReadObjectArray(quillmoor::Array* array, int32_t index);
void RuntimeWriteIntArray(quillmoor::Array* array, int32_t index, int32_t value);
void RuntimeWriteSingleArray(quillmoor::Array* array, int32_t index, float value);
void RuntimeWriteDoubleArray(quillmoor::Array* array, int32_t index, double value);
void RuntimeWriteStringArray(quillmoor::Array* array, int32_t index, quillmoor::String* value);
void RuntimeWriteObjectArray(quillmoor::Array* array, int32_t index, quillmoor::Object* value);
void RuntimeIntArrayAppend(quillmoor::Array* array, int32_t value);
void RuntimeSingleArrayAppend(quillmoor::Array* array, float value);
void RuntimeDoubleArrayAppend(quillmoor::Array* array, double value);
void RuntimeStringArrayAppend(quillmoor::Array* array, quillmoor::String* value);
void RuntimeObjectArrayAppend(quillmoor::Array* array, quillmoor::Object* value);
void RuntimeIntArrayInsert(quillmoor::Array* array, int32_t index, int32_t value);
void RuntimeSingleArrayInsert(quillmoor::Array* array, int32_t index, float value);
void RuntimeDoubleArrayInsert(quillmoor::Array* array, int32_t index, double value);
void RuntimeStringArrayInsert(quillmoor::Array* array, int32_t index, quillmoor::String* value);
void RuntimeObjectArrayInsert(quillmoor::Array* array, int32_t index, quillmoor::Object* value);
void RuntimeIntArrayRemove(quillmoor::Array* array, int32_t index);
void RuntimeStringArrayRemove(quillmoor::Array* array, int32_t index);
void RuntimeObjectArrayRemove(quillmoor::Array* array, int32_t index);
void RuntimeIntArraySort(quillmoor::Array* array);
void RuntimeSingleArraySort(quillmoor::Array* array);
void RuntimeDoubleArraySort(quillmoor::Array* array);
void RuntimeStringArraySort(quillmoor::Array* array);
void RuntimeRedimIntArrayLevel(quillmoor::Array* array, int32_t dimension, int32_t upper_bound);
void RuntimeRedimStringArrayLevel(quillmoor::Array* array, int32_t dimension, int32_t upper_bound);
void RuntimeRedimObjectArrayLevel(quillmoor::Array* array, int32_t dimension, int32_t upper_bound);
}
