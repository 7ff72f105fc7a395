// TextInputStream: reads a text file line by line through a 1,024-byte
// buffer. CR, LF and CR LF all end a line, also when the CR is the last
// byte of one buffer fill and the LF the first of the next.
#include "runtime/files/files_internal.h"

#include <cerrno>
#include <unistd.h>

namespace rt::files {
namespace {

// A line longer than this is returned in pieces, so that a file without
// line ends cannot make one String of unbounded size.
constexpr size_t kMaxLineBytes = 16u << 20;
// ReadAll stops after this many bytes for the same reason.
constexpr size_t kMaxReadAllBytes = 64u << 20;

void construct_input(Object* object, ClassRecord*) {
    reinterpret_cast<TextInputStreamObject*>(object)->file = kNoFile;
}

void close_input(TextInputStreamObject* stream) {
    if (stream->file != kNoFile)
        close(stream->file);
    stream->file = kNoFile;
    stream->position = stream->fill = 0;
}

void destroy_input(Object* object, ClassRecord*) {
    close_input(reinterpret_cast<TextInputStreamObject*>(object));
}

ClassRecord make_input_class() {
    ClassRecord cls;
    cls.name = "TextInputStream";
    cls.superclass = object_class();
    cls.instance_size = sizeof(TextInputStreamObject);
    cls.constructor = construct_input;
    cls.destructor = destroy_input;
    return cls;
}

TextInputStreamObject* as_input(Object* object) {
    if (!object || !object_isa(object, text_input_stream_class()))
        return nullptr;
    auto* stream = reinterpret_cast<TextInputStreamObject*>(object);
    return stream->file == kNoFile ? nullptr : stream;
}

// Refills the used-up buffer; false at the end of the file (or on an error,
// which reads as the end).
bool refill(TextInputStreamObject* s) {
    ssize_t n;
    do {
        n = read(s->file, s->buffer, kReadBufferSize);
    } while (n < 0 && errno == EINTR);
    s->position = 0;
    s->fill = n > 0 ? int32_t(n) : 0;
    return s->fill > 0;
}

bool is_line_end(uint8_t byte) {
    return byte == '\r' || byte == '\n';
}

} // namespace

ClassRecord* text_input_stream_class() {
    static ClassRecord cls = make_input_class();
    return &cls;
}

Object* new_text_input_stream(int file) {
    Object* object = new_object(text_input_stream_class());
    reinterpret_cast<TextInputStreamObject*>(object)->file = file;
    return object;
}

} // namespace rt::files

using namespace rt;
using namespace rt::files;

// The next line without its line end; "" once the file is used up or the
// stream closed.
extern "C" String* TextInputStreamReadLine(Object* object) {
    TextInputStreamObject* s = as_input(object);
    if (!s)
        return nullptr;
    std::string line;
    for (;;) {
        if (s->position >= s->fill && !refill(s))
            return make_string(line);
        const uint8_t* begin = s->buffer + s->position;
        const uint8_t* end = s->buffer + s->fill;
        const uint8_t* p = begin;
        while (p < end && !is_line_end(*p))
            ++p;
        line.append(reinterpret_cast<const char*>(begin), size_t(p - begin));
        s->position = int32_t(p - s->buffer);
        if (p < end) {
            uint8_t ending = *p;
            ++s->position;
            if (ending == '\r' && (s->position < s->fill || refill(s)) &&
                s->buffer[s->position] == '\n')
                ++s->position;
            return make_string(line);
        }
        if (line.size() >= kMaxLineBytes)
            return make_string(line);
    }
}

// The rest of the file, the buffered bytes first.
extern "C" String* TextInputStreamReadAll(Object* object) {
    TextInputStreamObject* s = as_input(object);
    if (!s)
        return nullptr;
    std::string text;
    while ((s->position < s->fill || refill(s)) && text.size() < kMaxReadAllBytes) {
        text.append(reinterpret_cast<const char*>(s->buffer + s->position),
                    size_t(s->fill - s->position));
        s->position = s->fill;
    }
    return make_string(text);
}

// True when the buffer is used up and the file is at its end (or closed).
extern "C" bool TextInputStreamEOF(Object* object) {
    TextInputStreamObject* s = as_input(object);
    return !s || (s->position >= s->fill && !refill(s));
}

extern "C" void TextInputStreamClose(Object* object) {
    if (object && object_isa(object, text_input_stream_class()))
        close_input(reinterpret_cast<TextInputStreamObject*>(object));
}
