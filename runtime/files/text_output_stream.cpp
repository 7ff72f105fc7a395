// TextOutputStream: writes text straight to its file, each line followed
// by the stream's Delimiter or, when that is empty, CR LF.
#include "runtime/files/files_internal.h"

#include <cerrno>
#include <unistd.h>

namespace rt::files {
namespace {

// TextOutputStream objects write the bytes they are given straight to a descriptor opened
// elsewhere, with no buffering of their own. Each write goes through write_all, which loops over
// partial writes. WriteLine adds the stream's Delimiter, or CR LF when that is empty, and sends
// the line in one call. Close syncs and closes the descriptor and marks it kNoFile, so later
// writes do nothing. Destroying the object also releases the Delimiter.
void construct_output(Object* object, ClassRecord*) {
    reinterpret_cast<TextOutputStreamObject*>(object)->file = kNoFile;
}

// Closing puts the written bytes on the disk first, so that a file that
// was closed survives a crash or a power cut that follows.
void close_output(TextOutputStreamObject* stream) {
    if (stream->file != kNoFile) {
        fsync(stream->file);
        close(stream->file);
    }
    // Marking the stream kNoFile stops a later Close or the destructor from closing the descriptor
    // a second time.
    stream->file = kNoFile;
}

void destroy_output(Object* object, ClassRecord*) {
    auto* stream = reinterpret_cast<TextOutputStreamObject*>(object);
    close_output(stream);
    RuntimeUnlockString(stream->delimiter);
    stream->delimiter = nullptr;
}

ClassRecord make_output_class() {
    ClassRecord cls;
    cls.name = "TextOutputStream";
    cls.superclass = object_class();
    cls.instance_size = sizeof(TextOutputStreamObject);
    cls.constructor = construct_output;
    cls.destructor = destroy_output;
    return cls;
}

// Unlike as_input, this returns a closed stream too, so every caller checks file itself.
TextOutputStreamObject* as_output(Object* object) {
    if (!object || !object_isa(object, text_output_stream_class()))
        return nullptr;
    return reinterpret_cast<TextOutputStreamObject*>(object);
}

} // namespace

// Retries on EINTR and advances past each partial write. For example, 10 bytes with a first write
// of 6 leaves 4 for the next call. A zero write or any other error drops the rest without a
// report.
void write_all(int file, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = write(file, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        bytes.remove_prefix(size_t(n));
    }
}

ClassRecord* text_output_stream_class() {
    static ClassRecord cls = make_output_class();
    return &cls;
}

Object* new_text_output_stream(int file) {
    Object* object = new_object(text_output_stream_class());
    reinterpret_cast<TextOutputStreamObject*>(object)->file = file;
    return object;
}

} // namespace rt::files

using namespace rt;
using namespace rt::files;

extern "C" void TextOutputStreamWrite(Object* object, String* text) {
    TextOutputStreamObject* s = as_output(object);
    if (s && s->file != kNoFile)
        write_all(s->file, string_view_of(text));
}

extern "C" void TextOutputStreamWriteLine(Object* object, String* text) {
    TextOutputStreamObject* s = as_output(object);
    if (!s || s->file == kNoFile)
        return;
    std::string_view delimiter = string_view_of(s->delimiter);
    std::string line(string_view_of(text));
    // For example, "ab" with an empty Delimiter writes "ab\r\n".
    line += delimiter.empty() ? std::string_view("\r\n") : delimiter;
    write_all(s->file, line);
}

extern "C" void TextOutputStreamClose(Object* object) {
    if (TextOutputStreamObject* s = as_output(object))
        close_output(s);
}

extern "C" String* textOutputStreamDelimiterGetter(Object* object, int32_t) {
    TextOutputStreamObject* s = as_output(object);
    return s ? retain_string(s->delimiter) : nullptr;
}

extern "C" void textOutputStreamDelimiterSetter(Object* object, int32_t, String* value) {
    TextOutputStreamObject* s = as_output(object);
    if (!s)
        return;
    String* old = s->delimiter;
    // The new value is retained before the old one is released. Setting the same String again
    // therefore never releases it before it is retained.
    s->delimiter = retain_string(value);
    RuntimeUnlockString(old);
}
