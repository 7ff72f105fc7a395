// libFuzzer harness for the readers of files the application opens: text
// streams line by line and binary streams by count, number and
// length-prefixed text. Whatever the bytes and the requests, nothing is
// read outside the buffers, and no read gives more bytes than the file
// holds or than was asked for.
//
// Input: one byte n, then n request bytes (at most 32), then the file.
// Each request byte picks an operation (low 4 bits) and an argument (high
// 4 bits, scaled to reach past the 1,024-byte buffer and the file's end).
#include "runtime/files/files_internal.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// A descriptor on an in-memory file holding `bytes`, at position 0.
int memory_file(const uint8_t* bytes, size_t size) {
    int file = memfd_create("stream", MFD_CLOEXEC);
    if (file < 0)
        std::abort();
    rt::files::write_all(file, {reinterpret_cast<const char*>(bytes), size});
    lseek(file, 0, SEEK_SET);
    return file;
}

// Takes a returned String and checks its length against a limit.
void check_length(rt::String* s, size_t limit) {
    if (rt::string_view_of(s).size() > limit)
        std::abort();
    RuntimeUnlockString(s);
}

void run_text(const uint8_t* requests, size_t count, const uint8_t* file, size_t size) {
    rt::Object* stream = rt::files::new_text_input_stream(memory_file(file, size));
    for (size_t i = 0; i < count; ++i) {
        switch (requests[i] % 3) {
        case 0:
            check_length(TextInputStreamReadLine(stream), size);
            break;
        case 1:
            check_length(TextInputStreamReadAll(stream), size);
            break;
        default:
            TextInputStreamEOF(stream);
        }
    }
    RuntimeUnlockObject(stream);
}

void run_binary(const uint8_t* requests, size_t count, const uint8_t* file, size_t size) {
    rt::Object* stream = rt::files::new_binary_stream(memory_file(file, size), false);
    for (size_t i = 0; i < count; ++i) {
        int32_t argument = requests[i] >> 4;
        int32_t scaled = argument == 15 ? INT32_MAX : (argument - 2) * 97; // negative too
        switch (requests[i] & 15) {
        case 0:
            check_length(BinaryStreamRead(stream, scaled), scaled < 0 ? 0 : size_t(scaled));
            break;
        case 1:
            check_length(BinaryStreamReadPString(stream), 255);
            break;
        case 2:
            BinaryStreamReadByte(stream);
            break;
        case 3:
            BinaryStreamReadShort(stream);
            break;
        case 4:
            BinaryStreamReadLong(stream);
            break;
        case 5:
            BinaryStreamReadDouble(stream);
            break;
        case 6:
            binaryStreamPositionSetter(stream, 0, scaled);
            break;
        case 7:
            binaryStreamLittleEndianSetter(stream, 0, argument & 1);
            break;
        case 8:
            if (binaryStreamLengthGetter(stream, 0) != int32_t(size))
                std::abort();
            break;
        default:
            binaryStreamEOFGetter(stream, 0);
        }
    }
    RuntimeUnlockObject(stream);
}

} // namespace

// Nothing the harness calls raises exceptions; the unwinder is not linked.
void rt::raise_nil_object() {
    __builtin_trap();
}
void rt::raise_illegal_cast() {
    __builtin_trap();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    size_t count = std::min<size_t>(data[0] % 33, size - 1);
    const uint8_t* requests = data + 1;
    const uint8_t* file = requests + count;
    size_t file_size = size - 1 - count;
    run_text(requests, count, file, file_size);
    run_binary(requests, count, file, file_size);
    return 0;
}
