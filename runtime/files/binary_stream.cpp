// BinaryStream: bytes, numbers and length-prefixed texts read and written
// at a position in a file. Reads past the end give what is there (numbers
// read missing bytes as 0); a closed stream reads "" and 0 and writes
// nothing; nothing is reported as an exception.
#include "runtime/files/files_internal.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt::files {
namespace {

// Read gives at most this many bytes at once, whatever count it is asked
// for, so that a count taken from a damaged file cannot ask for gigabytes.
constexpr int32_t kMaxReadBytes = 64 << 20;

void construct_binary(Object* object, ClassRecord*) {
    auto* s = reinterpret_cast<BinaryStreamObject*>(object);
    s->file = kNoFile;
    s->little_endian = 1;
}

void close_binary(BinaryStreamObject* s) {
    if (s->file != kNoFile)
        close(s->file);
    s->file = kNoFile;
}

void destroy_binary(Object* object, ClassRecord*) {
    close_binary(reinterpret_cast<BinaryStreamObject*>(object));
}

ClassRecord make_binary_class() {
    ClassRecord cls;
    cls.name = "BinaryStream";
    cls.superclass = object_class();
    cls.instance_size = sizeof(BinaryStreamObject);
    cls.constructor = construct_binary;
    cls.destructor = destroy_binary;
    return cls;
}

// The stream when it is a BinaryStream with an open file.
BinaryStreamObject* as_open(Object* object) {
    if (!object || !object_isa(object, binary_stream_class()))
        return nullptr;
    auto* s = reinterpret_cast<BinaryStreamObject*>(object);
    return s->file == kNoFile ? nullptr : s;
}

BinaryStreamObject* as_writable(Object* object) {
    BinaryStreamObject* s = as_open(object);
    return s && s->writable ? s : nullptr;
}

// Reads up to `count` bytes; the number read (short at the end of the file
// or on an error).
int32_t read_some(int file, uint8_t* out, int32_t count) {
    int32_t done = 0;
    while (done < count) {
        ssize_t n = read(file, out + done, size_t(count - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += int32_t(n);
    }
    return done;
}

int32_t position_of(int file) {
    off_t at = lseek(file, 0, SEEK_CUR);
    return at < 0 ? 0 : int32_t(std::min<off_t>(at, INT32_MAX));
}

int32_t length_of(int file) {
    struct stat st;
    if (fstat(file, &st) != 0 || st.st_size < 0)
        return 0;
    return int32_t(std::min<off_t>(st.st_size, INT32_MAX));
}

// An unsigned number of `size` bytes (1, 2, 4 or 8) in the stream's byte
// order; bytes past the end of the file read as 0.
uint64_t read_number(BinaryStreamObject* s, int32_t size) {
    uint8_t bytes[8] = {};
    read_some(s->file, bytes, size);
    uint64_t v = 0;
    for (int32_t i = 0; i < size; ++i) {
        int32_t at = s->little_endian ? size - 1 - i : i;
        v = v << 8 | bytes[at];
    }
    return v;
}

void write_number(BinaryStreamObject* s, uint64_t v, int32_t size) {
    uint8_t bytes[8];
    for (int32_t i = 0; i < size; ++i) {
        int32_t at = s->little_endian ? i : size - 1 - i;
        bytes[at] = uint8_t(v >> (8 * i));
    }
    write_all(s->file, {reinterpret_cast<const char*>(bytes), size_t(size)});
}

String* read_bytes(BinaryStreamObject* s, int32_t count) {
    int32_t left = std::max(length_of(s->file) - position_of(s->file), 0);
    count = std::min({count, left, kMaxReadBytes});
    if (count <= 0)
        return nullptr;
    std::string bytes(size_t(count), '\0');
    bytes.resize(size_t(read_some(s->file, reinterpret_cast<uint8_t*>(bytes.data()), count)));
    return make_string(bytes);
}

// A regular file opened with `flags`; kNoFile for anything else.
int open_regular(Object* item, int flags) {
    std::string path = folder_item_path(item);
    if (path.empty())
        return kNoFile;
    int file = open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0644);
    if (file < 0)
        return kNoFile;
    struct stat st;
    if (fstat(file, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(file);
        return kNoFile;
    }
    // Reads of a regular file never block; the flag only kept open() from
    // waiting on a FIFO.
    fcntl(file, F_SETFL, fcntl(file, F_GETFL) & ~O_NONBLOCK);
    return file;
}

} // namespace

ClassRecord* binary_stream_class() {
    static ClassRecord cls = make_binary_class();
    return &cls;
}

Object* new_binary_stream(int file, bool writable) {
    Object* object = new_object(binary_stream_class());
    auto* s = reinterpret_cast<BinaryStreamObject*>(object);
    s->file = file;
    s->writable = writable ? 1 : 0;
    return object;
}

} // namespace rt::files

using namespace rt;
using namespace rt::files;

// An existing regular file, for reading or for reading and writing; nil
// when it cannot be opened so.
extern "C" Object* FolderItemOpenBinaryFile(Object* item, bool read_write) {
    int file = open_regular(item, read_write ? O_RDWR : O_RDONLY);
    return file == kNoFile ? nullptr : new_binary_stream(file, read_write);
}

// Creates the file or empties an existing one, for reading and writing.
// The type is a file type of another system and is not used here.
extern "C" Object* FolderItemCreateBinaryFile(Object* item, String*) {
    int file = open_regular(item, O_RDWR | O_CREAT | O_TRUNC);
    return file == kNoFile ? nullptr : new_binary_stream(file, true);
}

// Up to `count` bytes from the position.
extern "C" String* BinaryStreamRead(Object* stream, int32_t count) {
    BinaryStreamObject* s = as_open(stream);
    return s ? read_bytes(s, count) : nullptr;
}

// One byte, 0 to 255.
extern "C" int32_t BinaryStreamReadByte(Object* stream) {
    BinaryStreamObject* s = as_open(stream);
    return s ? int32_t(read_number(s, 1)) : 0;
}

// A signed 16-bit number.
extern "C" int32_t BinaryStreamReadShort(Object* stream) {
    BinaryStreamObject* s = as_open(stream);
    return s ? int32_t(int16_t(read_number(s, 2))) : 0;
}

// A signed 32-bit number.
extern "C" int32_t BinaryStreamReadLong(Object* stream) {
    BinaryStreamObject* s = as_open(stream);
    return s ? int32_t(uint32_t(read_number(s, 4))) : 0;
}

// An IEEE double of 8 bytes.
extern "C" double BinaryStreamReadDouble(Object* stream) {
    BinaryStreamObject* s = as_open(stream);
    if (!s)
        return 0;
    uint64_t bits = read_number(s, 8);
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// A text preceded by its length in one byte.
extern "C" String* BinaryStreamReadPString(Object* stream) {
    BinaryStreamObject* s = as_open(stream);
    return s ? read_bytes(s, int32_t(read_number(s, 1))) : nullptr;
}

extern "C" void BinaryStreamWrite(Object* stream, String* bytes) {
    if (BinaryStreamObject* s = as_writable(stream))
        write_all(s->file, string_view_of(bytes));
}

extern "C" void BinaryStreamWriteByte(Object* stream, int32_t value) {
    if (BinaryStreamObject* s = as_writable(stream))
        write_number(s, uint32_t(value), 1);
}

extern "C" void BinaryStreamWriteShort(Object* stream, int32_t value) {
    if (BinaryStreamObject* s = as_writable(stream))
        write_number(s, uint32_t(value), 2);
}

extern "C" void BinaryStreamWriteLong(Object* stream, int32_t value) {
    if (BinaryStreamObject* s = as_writable(stream))
        write_number(s, uint32_t(value), 4);
}

extern "C" void BinaryStreamWriteDouble(Object* stream, double value) {
    if (BinaryStreamObject* s = as_writable(stream)) {
        uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        write_number(s, bits, 8);
    }
}

// The text's length in one byte, then the text; a text longer than 255
// bytes is cut to 255.
extern "C" void BinaryStreamWritePString(Object* stream, String* text) {
    BinaryStreamObject* s = as_writable(stream);
    if (!s)
        return;
    std::string_view bytes = string_view_of(text).substr(0, 255);
    write_number(s, bytes.size(), 1);
    write_all(s->file, bytes);
}

// Nothing is buffered in the stream: writes are in the file already.
extern "C" void BinaryStreamFlush(Object*) {
}

extern "C" void BinaryStreamClose(Object* stream) {
    if (stream && object_isa(stream, binary_stream_class()))
        close_binary(reinterpret_cast<BinaryStreamObject*>(stream));
}

extern "C" int32_t binaryStreamPositionGetter(Object* stream, int32_t) {
    BinaryStreamObject* s = as_open(stream);
    return s ? position_of(s->file) : 0;
}

// Moves to `position` (a negative one is 0); beyond the end, reads find
// nothing and a write extends the file.
extern "C" void binaryStreamPositionSetter(Object* stream, int32_t, int32_t position) {
    if (BinaryStreamObject* s = as_open(stream))
        lseek(s->file, std::max(position, 0), SEEK_SET);
}

extern "C" int32_t binaryStreamLengthGetter(Object* stream, int32_t) {
    BinaryStreamObject* s = as_open(stream);
    return s ? length_of(s->file) : 0;
}

// Cuts or extends (with zero bytes) a writable stream's file; a failure
// is not reported.
extern "C" void binaryStreamLengthSetter(Object* stream, int32_t, int32_t length) {
    BinaryStreamObject* s = as_writable(stream);
    if (s && length >= 0) {
        int result = ftruncate(s->file, length);
        (void)result;
    }
}

// True at or past the end of the file, and for a closed stream.
extern "C" bool binaryStreamEOFGetter(Object* stream, int32_t) {
    BinaryStreamObject* s = as_open(stream);
    return !s || position_of(s->file) >= length_of(s->file);
}

extern "C" bool binaryStreamLittleEndianGetter(Object* stream, int32_t) {
    if (!stream || !object_isa(stream, binary_stream_class()))
        return false;
    return reinterpret_cast<BinaryStreamObject*>(stream)->little_endian != 0;
}

extern "C" void binaryStreamLittleEndianSetter(Object* stream, int32_t, bool value) {
    if (stream && object_isa(stream, binary_stream_class()))
        reinterpret_cast<BinaryStreamObject*>(stream)->little_endian = value ? 1 : 0;
}
