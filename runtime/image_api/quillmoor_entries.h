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
    // Offsets on the i386 target: refs at 0, cls at 4, prev at 8 and next at 12, so instance
    // fields start at 16.
    int32_t refs;
    void* cls;
    Object* prev;
    Object* next;
};
// This holds only with 4-byte pointers, so the header builds only for the 32-bit target its
// calling convention names.
static_assert(sizeof(Object) == 16);

// A runtime String: `text` points at a length byte, the bytes and a NUL. A
// constant in the image is a record {1, text, length, length}: a buffer size
// equal to the length tells the runtime never to free it.
struct String {
    // Offsets: refs 0, text 4, buffer_size 8, length 12. The constant "abc" is {1, text, 3, 3},
    // with its text the five bytes 3, a, b, c, NUL.
    int32_t refs;
    const uint8_t* text;
    uint32_t buffer_size;
    int32_t length;
};
// The same 16-byte size, which again needs 4-byte pointers.
static_assert(sizeof(String) == 16);

// Runtime arrays are opaque records owned by the variable that holds them.
struct Array;

} // namespace quillmoor

extern "C" {
// The project record the image builder writes; the entry function passes
// it to RuntimeInit.
extern char image_project_record[];
// The first record of the embedded plug-in list (0 when the image carries
// none); the entry function passes it to Win32InstallPlugins.
extern void* const image_plugin_list;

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
// The result is a double, so it comes back on the x87 stack instead of in EAX like RuntimeTicks.
double RuntimeMicroseconds();
void Win32InstallPlugins(void* plugin_list);

// Project items.
quillmoor::Object* RuntimeProjectObject(int32_t number);

// Objects, classes and exceptions.
quillmoor::Object* RuntimeLockObject(quillmoor::Object* object);
// Releases an object that an entry returned, such as the result of RuntimeNewObject or
// RuntimeLockObject.
void RuntimeUnlockObject(quillmoor::Object* object);
// The runtime itself calls this for module instances, with an index that read_project_record has
// checked against the class table.
quillmoor::Object* RuntimeNewObject(int32_t class_index);
void RuntimeNilObject();
// Booleans come back in AL, so image code tests AL and not all of EAX.
bool RuntimeObjectIsa(quillmoor::Object* object, int32_t class_index);
void RuntimeCheckCast(quillmoor::Object* object, int32_t class_index);
void RuntimeRaiseException(quillmoor::Object* exception);
void RuntimeReraiseException(quillmoor::Object* exception);
void* RuntimeFindHookCode(quillmoor::Object* object, int32_t key);
void* PluginVirtualTableEntry(quillmoor::Object* object, int32_t index);
// The result belongs to the caller; objSetter below borrows its value.
quillmoor::Object* objGetter(quillmoor::Object* object, int32_t offset);
void objSetter(quillmoor::Object* object, int32_t offset, quillmoor::Object* value);
int32_t RuntimeDebugObjectCount(quillmoor::Object* object);
int32_t RuntimeDebugObjectID(quillmoor::Object* object, int32_t n);
quillmoor::String* RuntimeDebugObjectClass(quillmoor::Object* object, int32_t n);
int32_t RuntimeDebugObjectRefs(quillmoor::Object* object, int32_t n);
int32_t RuntimeDebugMemoryUsed();

// Strings, string functions and numbers.
void RuntimeLockString(quillmoor::String* s);
// Takes results such as the one from RuntimeAddString; image constants may be passed too, because
// their buffer size marks them as never freed.
void RuntimeUnlockString(quillmoor::String* s);
// Both arguments are borrowed and the result is new to the caller, so for a + b + c the middle
// result must be released after the second call.
quillmoor::String* RuntimeAddString(quillmoor::String* a, quillmoor::String* b);
// A nil argument compares as the empty string.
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
// The double argument takes 8 bytes of stack, which the caller removes; the float of SingleToInt
// takes 4.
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
// Float results also come back on the x87 stack under the i386 C convention.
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

// Pictures and Graphics.
quillmoor::Object* RuntimePictureReference(int32_t number);
// The new picture belongs to the caller.
quillmoor::Object* newPicture(int32_t width, int32_t height, int32_t depth);
int32_t pictureWidthGetter(quillmoor::Object* picture, int32_t parameter);
int32_t pictureHeightGetter(quillmoor::Object* picture, int32_t parameter);
int32_t pictureTransparentGetter(quillmoor::Object* picture, int32_t parameter);
void pictureTransparentSetter(quillmoor::Object* picture, int32_t parameter, int32_t value);
quillmoor::Object* pictureGraphicsGetter(quillmoor::Object* picture, int32_t parameter);

int32_t RuntimeRGB(int32_t red, int32_t green, int32_t blue);
int32_t graphicsForeColorGetter(quillmoor::Object* g, int32_t parameter);
void graphicsForeColorSetter(quillmoor::Object* g, int32_t parameter, int32_t colour);
quillmoor::String* graphicsTextFontGetter(quillmoor::Object* g, int32_t parameter);
void graphicsTextFontSetter(quillmoor::Object* g, int32_t parameter, quillmoor::String* name);
int32_t graphicsTextSizeGetter(quillmoor::Object* g, int32_t parameter);
void graphicsTextSizeSetter(quillmoor::Object* g, int32_t parameter, int32_t size);
bool graphicsBoldGetter(quillmoor::Object* g, int32_t parameter);
void graphicsBoldSetter(quillmoor::Object* g, int32_t parameter, bool value);
bool graphicsItalicGetter(quillmoor::Object* g, int32_t parameter);
void graphicsItalicSetter(quillmoor::Object* g, int32_t parameter, bool value);
bool graphicsUnderlineGetter(quillmoor::Object* g, int32_t parameter);
void graphicsUnderlineSetter(quillmoor::Object* g, int32_t parameter, bool value);
int32_t graphicsPenWidthGetter(quillmoor::Object* g, int32_t parameter);
void graphicsPenWidthSetter(quillmoor::Object* g, int32_t parameter, int32_t width);
int32_t graphicsPenHeightGetter(quillmoor::Object* g, int32_t parameter);
void graphicsPenHeightSetter(quillmoor::Object* g, int32_t parameter, int32_t height);
int32_t graphicsCopiesGetter(quillmoor::Object* g, int32_t parameter);
int32_t graphicsFirstPageGetter(quillmoor::Object* g, int32_t parameter);
int32_t graphicsLastPageGetter(quillmoor::Object* g, int32_t parameter);
// Unlike the other accessors, x and y take the place of the parameter word; the setter then takes
// the colour.
int32_t graphicsPixelGetter(quillmoor::Object* g, int32_t x, int32_t y);
void graphicsPixelSetter(quillmoor::Object* g, int32_t x, int32_t y, int32_t colour);
int32_t graphicsWidthGetter(quillmoor::Object* g, int32_t parameter);
int32_t graphicsHeightGetter(quillmoor::Object* g, int32_t parameter);

// Five 4-byte arguments, so the caller removes 20 bytes after the call.
void RuntimeGraphicsFillRect(quillmoor::Object* g, int32_t x, int32_t y, int32_t width,
                             int32_t height);
void RuntimeGraphicsClearRect(quillmoor::Object* g, int32_t x, int32_t y, int32_t width,
                              int32_t height);
void RuntimeGraphicsDrawRect(quillmoor::Object* g, int32_t x, int32_t y, int32_t width,
                             int32_t height);
void RuntimeGraphicsDrawOval(quillmoor::Object* g, int32_t x, int32_t y, int32_t width,
                             int32_t height);
void RuntimeGraphicsFillOval(quillmoor::Object* g, int32_t x, int32_t y, int32_t width,
                             int32_t height);
void RuntimeGraphicsDrawRoundRect(quillmoor::Object* g, int32_t x, int32_t y, int32_t width,
                                  int32_t height, int32_t corner_width, int32_t corner_height);
void RuntimeGraphicsFillRoundRect(quillmoor::Object* g, int32_t x, int32_t y, int32_t width,
                                  int32_t height, int32_t corner_width, int32_t corner_height);
void RuntimeGraphicsDrawStopIcon(quillmoor::Object* g, int32_t x, int32_t y);
void RuntimeGraphicsDrawNoteIcon(quillmoor::Object* g, int32_t x, int32_t y);
void RuntimeGraphicsDrawCautionIcon(quillmoor::Object* g, int32_t x, int32_t y);
void RuntimeGraphicsDrawLine(quillmoor::Object* g, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void RuntimeGraphicsDrawString(quillmoor::Object* g, quillmoor::String* text, int32_t x, int32_t y,
                               int32_t wrap_width);
int32_t RuntimeGraphicsStringWidth(quillmoor::Object* g, quillmoor::String* text);
int32_t RuntimeGraphicsTextHeight(quillmoor::Object* g);
int32_t RuntimeGraphicsTextAscent(quillmoor::Object* g);
// Ten arguments, so the caller removes 40 bytes; the source rectangle follows the destination.
void RuntimeGraphicsDrawPicture(quillmoor::Object* g, quillmoor::Object* picture, int32_t x,
                                int32_t y, int32_t width, int32_t height, int32_t source_x,
                                int32_t source_y, int32_t source_width, int32_t source_height);

// Sounds and the note player.
void soundPlay(quillmoor::Object* sound);
void soundPlayLooping(quillmoor::Object* sound);
void soundStop(quillmoor::Object* sound);
bool soundIsPlaying(quillmoor::Object* sound);
int32_t notePlayerInstrumentGetter(quillmoor::Object* player, int32_t parameter);
void notePlayerInstrumentSetter(quillmoor::Object* player, int32_t parameter, int32_t instrument);
void notePlayerPlayNote(quillmoor::Object* player, int32_t note, int32_t velocity);

// Folder items, text and binary streams and special folders.
quillmoor::Object* RuntimeGetFolderItem(quillmoor::String* path);
quillmoor::Object* getPreferencesFolder();
quillmoor::Object* getApplicationSupportFolder();
quillmoor::Object* getSystemFolder();
quillmoor::Object* getExtensionsFolder();
quillmoor::Object* getTemporaryItemsFolder();
quillmoor::Object* getAppleMenuFolder();
quillmoor::Object* getControlPanelsFolder();
quillmoor::Object* getStartupItemsFolder();
quillmoor::Object* getDesktopFolder();
quillmoor::Object* getTrashFolder();
quillmoor::Object* getFontsFolder();
quillmoor::Object* getShutdownItemsFolder();

bool fileExistsGetter(quillmoor::Object* item, int32_t parameter);
quillmoor::String* fileAbsolutePathGetter(quillmoor::Object* item, int32_t parameter);
quillmoor::String* fileNameGetter(quillmoor::Object* item, int32_t parameter);
void fileNameSetter(quillmoor::Object* item, int32_t parameter, quillmoor::String* name);
int32_t fileSizeGetter(quillmoor::Object* item, int32_t parameter);
bool fileDirectoryGetter(quillmoor::Object* item, int32_t parameter);
bool fileLockedGetter(quillmoor::Object* item, int32_t parameter);
int32_t fileCountGetter(quillmoor::Object* item, int32_t parameter);
quillmoor::Object* folderParentGetter(quillmoor::Object* item, int32_t parameter);
quillmoor::String* fileMacTypeGetter(quillmoor::Object* item, int32_t parameter);
void fileMacTypeSetter(quillmoor::Object* item, int32_t parameter, quillmoor::String* value);
quillmoor::String* fileMacCreatorGetter(quillmoor::Object* item, int32_t parameter);
void fileMacCreatorSetter(quillmoor::Object* item, int32_t parameter, quillmoor::String* value);

quillmoor::Object* FolderItemItem(quillmoor::Object* folder, int32_t index);
void FolderItemDelete(quillmoor::Object* item);
void FolderItemCreateAsFolder(quillmoor::Object* item);
void FolderItemCopyFileTo(quillmoor::Object* item, quillmoor::Object* destination);
void FolderItemMoveFileTo(quillmoor::Object* item, quillmoor::Object* destination);
void FolderItemLaunch(quillmoor::Object* item);
void GlobalShowURL(quillmoor::String* address);

// The returned stream object belongs to the caller, like any other returned object.
quillmoor::Object* FolderItemCreateTextFile(quillmoor::Object* item);
quillmoor::Object* FolderItemAppendTextFile(quillmoor::Object* item);
quillmoor::Object* FolderItemOpenTextFile(quillmoor::Object* item);

quillmoor::String* TextInputStreamReadLine(quillmoor::Object* stream);
quillmoor::String* TextInputStreamReadAll(quillmoor::Object* stream);
bool TextInputStreamEOF(quillmoor::Object* stream);
void TextInputStreamClose(quillmoor::Object* stream);

void TextOutputStreamWrite(quillmoor::Object* stream, quillmoor::String* text);
void TextOutputStreamWriteLine(quillmoor::Object* stream, quillmoor::String* text);
void TextOutputStreamClose(quillmoor::Object* stream);
quillmoor::String* textOutputStreamDelimiterGetter(quillmoor::Object* stream, int32_t parameter);
void textOutputStreamDelimiterSetter(quillmoor::Object* stream, int32_t parameter,
                                     quillmoor::String* value);

// read_write is pushed as a full 4-byte stack slot, like every argument under this convention.
quillmoor::Object* FolderItemOpenBinaryFile(quillmoor::Object* item, bool read_write);
quillmoor::Object* FolderItemCreateBinaryFile(quillmoor::Object* item, quillmoor::String* type);
quillmoor::String* BinaryStreamRead(quillmoor::Object* stream, int32_t count);
int32_t BinaryStreamReadByte(quillmoor::Object* stream);
int32_t BinaryStreamReadShort(quillmoor::Object* stream);
int32_t BinaryStreamReadLong(quillmoor::Object* stream);
double BinaryStreamReadDouble(quillmoor::Object* stream);
quillmoor::String* BinaryStreamReadPString(quillmoor::Object* stream);
void BinaryStreamWrite(quillmoor::Object* stream, quillmoor::String* bytes);
void BinaryStreamWriteByte(quillmoor::Object* stream, int32_t value);
void BinaryStreamWriteShort(quillmoor::Object* stream, int32_t value);
void BinaryStreamWriteLong(quillmoor::Object* stream, int32_t value);
void BinaryStreamWriteDouble(quillmoor::Object* stream, double value);
void BinaryStreamWritePString(quillmoor::Object* stream, quillmoor::String* text);
void BinaryStreamFlush(quillmoor::Object* stream);
void BinaryStreamClose(quillmoor::Object* stream);
int32_t binaryStreamPositionGetter(quillmoor::Object* stream, int32_t parameter);
void binaryStreamPositionSetter(quillmoor::Object* stream, int32_t parameter, int32_t position);
int32_t binaryStreamLengthGetter(quillmoor::Object* stream, int32_t parameter);
void binaryStreamLengthSetter(quillmoor::Object* stream, int32_t parameter, int32_t length);
bool binaryStreamEOFGetter(quillmoor::Object* stream, int32_t parameter);
bool binaryStreamLittleEndianGetter(quillmoor::Object* stream, int32_t parameter);
void binaryStreamLittleEndianSetter(quillmoor::Object* stream, int32_t parameter, bool value);
// The plug-in interface: entries plug-ins reach through their resolver
// (description records and class handles are plug-in records, see
// runtime/plugins/plugin_sdk.h).
void RegisterPluginVersion(int32_t version);
void RegisterPluginExports(void* table);
void PluginRegisterMethod(void* description);
void* PluginRegisterClass(void* description);
void PluginRegisterClassExtension(void* description);
void* PluginRegisterControl(void* description);
void PluginMarkSocketUsage();
void* PluginInstanceData(quillmoor::Object* object, void* class_handle);
quillmoor::Object* PluginNewInstance(const char* class_name);
void* GetInterfaceRoutine(quillmoor::Object* object, const char* interface_name,
                          const char* method);
void* GetEventInstance(quillmoor::Object* control, void* event);
// The result is a double, returned on the x87 stack.
double VELTGetVTVersion();
bool VELTinRuntime();
quillmoor::String* PluginDefaultControlFont();
quillmoor::String* PluginDefaultControlCaption();
int32_t PluginDefaultControlFontSize();
quillmoor::String* PluginInterpretConstantValue(quillmoor::String* value);
// Unlike RuntimeLockString, which returns nothing, this lock returns its String.
quillmoor::String* VELTLockString(quillmoor::String* s);
void VELTUnlockString(quillmoor::String* s);
quillmoor::Object* VELTLockObject(quillmoor::Object* object);
void VELTUnlockObject(quillmoor::Object* object);
// Takes an explicit length alongside the bytes; the String returned belongs to the caller.
quillmoor::String* VELTBuildString(const char* bytes, int32_t length);
const char* StringGetCString(quillmoor::String* s);
void* StringGetPString(quillmoor::String* s);
int32_t VELTGraphicsDC(quillmoor::Object* graphics);
quillmoor::Object* VELTGetControlGraphics(quillmoor::Object* control);
void VELTInvalidateControl(quillmoor::Object* control);
void VELTInvalidateControlRect(quillmoor::Object* control, const void* rect);
int32_t VELTGetWindowHandle(quillmoor::Object* control);
int32_t VELTGetControlHandle(quillmoor::Object* control);
int32_t GetControlHWND(quillmoor::Object* control);
bool PluginGetControlBounds(quillmoor::Object* control, void* bounds);
bool GetControlVisible(quillmoor::Object* control);
void SetControlVisible(quillmoor::Object* control, bool visible);
bool GetTabPanelVisible(quillmoor::Object* control);
void VELTSetSpecialBackground(quillmoor::Object* control, bool special);
int32_t VELTSystemColor(int32_t index);
bool VELTControlWindowActive(quillmoor::Object* control);
// Six 4-byte arguments, so the caller removes 24 bytes.
int32_t VELTPopupMenu(quillmoor::Object* control, const void* rows, int32_t count, int32_t checked,
                      int32_t x, int32_t y);
// Windows, events and timers. Window records are reached through the data
// symbols image_window_<name> the builder defines for [[window]] tables.
// Property accessors take the object, then the parameter word (a selector
// 0 Left, 1 Top, 2 Width, 3 Height for the position accessors, else 0),
// then for setters the value.
quillmoor::Object* RuntimeCreateWindow(const void* description, quillmoor::Object** slot);
void RuntimeShowWindow(quillmoor::Object* window);
void RuntimeHideWindow(quillmoor::Object* window);
void RuntimeCloseWindow(quillmoor::Object* window);
void RuntimeShowModal(quillmoor::Object* window);
void windowTitleSetter(quillmoor::Object* window, int32_t parameter, quillmoor::String* title);
quillmoor::String* windowTitleGetter(quillmoor::Object* window, int32_t parameter);
// windowPosGetter(w, 2) reads the Width and windowPosSetter(w, 3, 200) sets the Height; the
// selector sits where other accessors put the parameter word.
int32_t windowPosGetter(quillmoor::Object* window, int32_t selector);
void windowPosSetter(quillmoor::Object* window, int32_t selector, int32_t value);
void windowHasBackColorSetter(quillmoor::Object* window, int32_t parameter, bool value);
bool windowHasBackColorGetter(quillmoor::Object* window, int32_t parameter);
void windowBackColorSetter(quillmoor::Object* window, int32_t parameter, int32_t color);
int32_t windowBackColorGetter(quillmoor::Object* window, int32_t parameter);
void windowBackdropSetter(quillmoor::Object* window, int32_t parameter, quillmoor::Object* picture);
quillmoor::Object* windowBackdropGetter(quillmoor::Object* window, int32_t parameter);
void windowFullScreenSetter(quillmoor::Object* window, int32_t parameter, bool value);
bool windowFullScreenGetter(quillmoor::Object* window, int32_t parameter);
void windowVisibleSetter(quillmoor::Object* window, int32_t parameter, bool value);
bool windowVisibleGetter(quillmoor::Object* window, int32_t parameter);
void windowBalloonHelpSetter(quillmoor::Object* window, int32_t parameter, quillmoor::String* text);
void windowMenuBarVisibleSetter(quillmoor::Object* window, int32_t parameter, bool value);
int32_t windowControlCountGetter(quillmoor::Object* window, int32_t parameter);
quillmoor::Object* windowGraphicsGetter(quillmoor::Object* window, int32_t parameter);
void formRefresh(quillmoor::Object* window);
void formMouseCursorSetter(quillmoor::Object* window, int32_t parameter, quillmoor::Object* cursor);
// The name is borrowed; the control returned belongs to the caller.
quillmoor::Object* RuntimeControlFetch(quillmoor::Object* window, quillmoor::String* name);
quillmoor::Object* RuntimeControlReference(quillmoor::Object* window, quillmoor::String* name);
void RuntimeControlRefresh(quillmoor::Object* control);
void RuntimeSetFocus(quillmoor::Object* control);
void ControlVisibleSetter(quillmoor::Object* control, int32_t parameter, bool value);
void controlEnabledSetter(quillmoor::Object* control, int32_t parameter, bool value);
// Controls use the same selectors, 0 to 3.
int32_t ctlPosGetter(quillmoor::Object* control, int32_t selector);
void ctlPosSetter(quillmoor::Object* control, int32_t selector, int32_t value);
void canvasBackdropSetter(quillmoor::Object* canvas, int32_t parameter, quillmoor::Object* picture);
quillmoor::Object* canvasGraphicsGetter(quillmoor::Object* canvas, int32_t parameter);

// Control classes: property accessors take the control, the parameter word
// and, for setters, the value.
void pushButtonPush(quillmoor::Object* button);
void pushButtonTitleSetter(quillmoor::Object* button, int32_t parameter,
                           quillmoor::String* caption);
bool checkBoxValueGetter(quillmoor::Object* check_box, int32_t parameter);
void checkBoxValueSetter(quillmoor::Object* check_box, int32_t parameter, bool value);
void staticCaptionSetter(quillmoor::Object* static_text, int32_t parameter,
                         quillmoor::String* text);
int32_t listSelectionGetter(quillmoor::Object* list, int32_t parameter);
void listSelectionSetter(quillmoor::Object* list, int32_t parameter, int32_t row);
// Not an accessor: the row and the flag follow the list directly, with no parameter word.
void listSetSelected(quillmoor::Object* list, int32_t row, bool selected);
int32_t RuntimePopupSelectionGetter(quillmoor::Object* popup, int32_t parameter);
void RuntimePopupSelectionSetter(quillmoor::Object* popup, int32_t parameter, int32_t row);
int32_t scrollerPropGetter(quillmoor::Object* scroller, int32_t selector);
void scrollerPropSetter(quillmoor::Object* scroller, int32_t selector, int32_t value);
quillmoor::String* editTextGetter(quillmoor::Object* field, int32_t parameter);
void editTextSetter(quillmoor::Object* field, int32_t parameter, quillmoor::String* text);
quillmoor::Object* getArrowCursor();
bool getMouseDown(quillmoor::Object* system);
int32_t getMouseX(quillmoor::Object* system);
int32_t getMouseY(quillmoor::Object* system);
quillmoor::Object* getKeyboardObject();
quillmoor::Object* getSystemObject();
bool keyboardAsyncKeyDown(quillmoor::Object* keyboard, int32_t code);
bool asyncModifierKeyGetter(quillmoor::Object* keyboard, int32_t selector);
quillmoor::Object* getScreen(int32_t index);
int32_t screenWidthGetter(quillmoor::Object* screen, int32_t parameter);
int32_t screenHeightGetter(quillmoor::Object* screen, int32_t parameter);
int32_t screenDepthGetter(quillmoor::Object* screen, int32_t parameter);
int32_t timerModeGetter(quillmoor::Object* timer, int32_t parameter);
void timerModeSetter(quillmoor::Object* timer, int32_t parameter, int32_t mode);
int32_t timerPeriodGetter(quillmoor::Object* timer, int32_t parameter);
void timerPeriodSetter(quillmoor::Object* timer, int32_t parameter, int32_t period);
// Menus. Items are objects of MenuItem (or QuitMenuItem); their property
// accessors take the item, the parameter word (0) and for setters the value.
quillmoor::Object* RuntimeMenuReference(quillmoor::String* name);
void RuntimeEnableMenu(quillmoor::Object* item);
void enableMenuItems();
void menuItemTextSetter(quillmoor::Object* item, int32_t parameter, quillmoor::String* text);
quillmoor::String* menuItemTextGetter(quillmoor::Object* item, int32_t parameter);
void menuItemCheckedSetter(quillmoor::Object* item, int32_t parameter, bool value);
bool menuItemCheckedGetter(quillmoor::Object* item, int32_t parameter);
void menuItemEnabledSetter(quillmoor::Object* item, int32_t parameter, bool value);
bool menuItemEnabledGetter(quillmoor::Object* item, int32_t parameter);
void menuItemVisibleSetter(quillmoor::Object* item, int32_t parameter, bool value);
bool menuItemVisibleGetter(quillmoor::Object* item, int32_t parameter);
quillmoor::String* menuItemNameGetter(quillmoor::Object* item, int32_t parameter);
int32_t menuItemIndexGetter(quillmoor::Object* item, int32_t parameter);
// The String returned belongs to the caller.
quillmoor::String* menuItemCommandKeyGetter(quillmoor::Object* item, int32_t parameter);
}
