// One value per line: how the preferences file spells integers and
// booleans, a reader that takes them one line at a time from a text stream
// and says whether each line held a value the game writes, and a writer
// that gathers lines and counts the bytes it hands to the stream.
#pragma once

#include "game/image_text.h"
#include "game/runtime_entries.h"

namespace game {

// "on" or "off".
String* Bool2Str(bool value);

// True for "on" or "true" in any case; false for anything else.
bool Str2Bool(String* text);

// The decimal text of `value` (owned): StringStr's text, which is plain
// decimal up to a million; beyond that the digits are spelt out in full so
// that no counter loses digits to the exponent form.
String* integer_text(int32_t value);

// The value of a line the game wrote as an integer: an optional "-" and
// 1 .. 10 digits without leading zeros, within 32 bits. False for anything
// else (an empty line, spaces, a fraction, an exponent, other text).
bool integer_value(String* line, int32_t& value);

// Reads a stream line by line. Each read says whether the line held what
// was asked for; past the end of the file every line is empty.
class LineReader {
  public:
    explicit LineReader(Object* stream) : m_stream(stream) {}

    // An integer line within [low, high]. `value` is left alone otherwise.
    bool read_int(int32_t& value, int32_t low, int32_t high);
    // A boolean line: any text is one (see Str2Bool), an empty line false.
    // Past the end of the file there is no line and `value` is left alone.
    bool read_bool(bool& value);
    // True when the stream has nothing after the lines read so far.
    bool at_end() const { return TextInputStreamEOF(m_stream); }
    // True when a line was asked for after the end of the file.
    bool ran_out() const { return m_ran_out; }

  private:
    // The next line (owned); nil, and ran_out(), past the end.
    String* next_line();

    Object* m_stream;
    bool m_ran_out = false;
};

// Writes lines to a stream in pieces of many lines, each line ended with
// CR LF as TextOutputStreamWriteLine ends it, and counts the bytes so that
// the caller can check the file holds all of them.
class LineWriter {
  public:
    explicit LineWriter(Object* stream) : m_stream(stream) {}
    ~LineWriter() { flush(); }

    void line(String* text);
    void line_int(int32_t value);
    void line_bool(bool value);
    // Hands the gathered lines to the stream.
    void flush();

    int32_t bytes() const { return m_bytes; }

  private:
    void add(String* line_with_end);

    Object* m_stream;
    Str m_pending;
    int32_t m_pending_lines = 0;
    int32_t m_bytes = 0;
};

} // namespace game
