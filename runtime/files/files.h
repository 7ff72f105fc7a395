// Folder items, text and binary streams and special folders: how the application
// reaches the file system, and the shell's "open" of documents and web
// addresses. Paths are native: "/" separators, bytes as they are.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rt {
struct Object;
struct String;
} // namespace rt

namespace rt::files {

// Registers the module's classes and the start-up hooks that make the
// folder item passed to OpenDocument.
void install_files_module();

// A new FolderItem (one reference) for `path`, kept as given but for one
// trailing "/"; an empty path stands for the application's folder.
Object* new_folder_item(std::string_view path);

// The item's full path (the application's folder for an item without a
// path). Empty for nil or an object that is not a FolderItem.
std::string folder_item_path(Object* item);

// The folder that holds the program file, without a trailing "/".
std::string application_folder();

// The per-user preferences folder ($XDG_CONFIG_HOME/quillmoor, else
// ~/.config/quillmoor), without creating it.
std::string preferences_folder_path();

} // namespace rt::files

// Runtime entries of this module (bound by name; C calling convention).
extern "C" {
rt::Object* RuntimeGetFolderItem(rt::String* path);
rt::Object* getPreferencesFolder();
rt::Object* getApplicationSupportFolder();
rt::Object* getSystemFolder();
rt::Object* getExtensionsFolder();
rt::Object* getTemporaryItemsFolder();
rt::Object* getAppleMenuFolder();
rt::Object* getControlPanelsFolder();
rt::Object* getStartupItemsFolder();
rt::Object* getDesktopFolder();
rt::Object* getTrashFolder();
rt::Object* getFontsFolder();
rt::Object* getShutdownItemsFolder();

bool fileExistsGetter(rt::Object* item, int32_t parameter);
rt::String* fileAbsolutePathGetter(rt::Object* item, int32_t parameter);
rt::String* fileNameGetter(rt::Object* item, int32_t parameter);
void fileNameSetter(rt::Object* item, int32_t parameter, rt::String* name);
int32_t fileSizeGetter(rt::Object* item, int32_t parameter);
bool fileDirectoryGetter(rt::Object* item, int32_t parameter);
bool fileLockedGetter(rt::Object* item, int32_t parameter);
int32_t fileCountGetter(rt::Object* item, int32_t parameter);
rt::Object* folderParentGetter(rt::Object* item, int32_t parameter);
rt::String* fileMacTypeGetter(rt::Object* item, int32_t parameter);
void fileMacTypeSetter(rt::Object* item, int32_t parameter, rt::String* value);
rt::String* fileMacCreatorGetter(rt::Object* item, int32_t parameter);
void fileMacCreatorSetter(rt::Object* item, int32_t parameter, rt::String* value);

rt::Object* FolderItemItem(rt::Object* folder, int32_t index);
void FolderItemDelete(rt::Object* item);
void FolderItemCreateAsFolder(rt::Object* item);
void FolderItemCopyFileTo(rt::Object* item, rt::Object* destination);
void FolderItemMoveFileTo(rt::Object* item, rt::Object* destination);
void FolderItemLaunch(rt::Object* item);
void GlobalShowURL(rt::String* address);

rt::Object* FolderItemCreateTextFile(rt::Object* item);
rt::Object* FolderItemAppendTextFile(rt::Object* item);
rt::Object* FolderItemOpenTextFile(rt::Object* item);

rt::String* TextInputStreamReadLine(rt::Object* stream);
rt::String* TextInputStreamReadAll(rt::Object* stream);
bool TextInputStreamEOF(rt::Object* stream);
void TextInputStreamClose(rt::Object* stream);

void TextOutputStreamWrite(rt::Object* stream, rt::String* text);
void TextOutputStreamWriteLine(rt::Object* stream, rt::String* text);
void TextOutputStreamClose(rt::Object* stream);
rt::Object* FolderItemOpenBinaryFile(rt::Object* item, bool read_write);
rt::Object* FolderItemCreateBinaryFile(rt::Object* item, rt::String* type);
rt::String* BinaryStreamRead(rt::Object* stream, int32_t count);
int32_t BinaryStreamReadByte(rt::Object* stream);
int32_t BinaryStreamReadShort(rt::Object* stream);
int32_t BinaryStreamReadLong(rt::Object* stream);
double BinaryStreamReadDouble(rt::Object* stream);
rt::String* BinaryStreamReadPString(rt::Object* stream);
void BinaryStreamWrite(rt::Object* stream, rt::String* bytes);
void BinaryStreamWriteByte(rt::Object* stream, int32_t value);
void BinaryStreamWriteShort(rt::Object* stream, int32_t value);
void BinaryStreamWriteLong(rt::Object* stream, int32_t value);
void BinaryStreamWriteDouble(rt::Object* stream, double value);
void BinaryStreamWritePString(rt::Object* stream, rt::String* text);
void BinaryStreamFlush(rt::Object* stream);
void BinaryStreamClose(rt::Object* stream);
int32_t binaryStreamPositionGetter(rt::Object* stream, int32_t parameter);
void binaryStreamPositionSetter(rt::Object* stream, int32_t parameter, int32_t position);
int32_t binaryStreamLengthGetter(rt::Object* stream, int32_t parameter);
void binaryStreamLengthSetter(rt::Object* stream, int32_t parameter, int32_t length);
bool binaryStreamEOFGetter(rt::Object* stream, int32_t parameter);
bool binaryStreamLittleEndianGetter(rt::Object* stream, int32_t parameter);
void binaryStreamLittleEndianSetter(rt::Object* stream, int32_t parameter, bool value);

rt::String* textOutputStreamDelimiterGetter(rt::Object* stream, int32_t parameter);
void textOutputStreamDelimiterSetter(rt::Object* stream, int32_t parameter, rt::String* value);
}
