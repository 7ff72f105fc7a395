#include "game/pref_lines.h"

namespace game {
namespace {

// Lines gathered before they go to the stream in one write.
constexpr int32_t kLinesPerWrite = 64;

// Nearly every line of the file is a card code, a count or 200: their
// lines, line end included, are made once and kept for the run.
constexpr int32_t kKeptNumbers = 256;
constinit String* g_number_lines[kKeptNumbers] = {};

// The line of a number in 0 .. 255, with its line end (borrowed).
String* number_line(int32_t value) {
    String*& kept = g_number_lines[value];
    if (!kept) {
        Str text = Str::adopt(integer_text(value));
        kept = RuntimeAddString(text.get(), "\r\n"_text);
    }
    return kept;
}

} // namespace

void LineWriter::add(String* line_with_end) {
    m_pending = Str::adopt(RuntimeAddString(m_pending.get(), line_with_end));
    m_bytes += StringLen(line_with_end);
    if (++m_pending_lines == kLinesPerWrite)
        flush();
}

void LineWriter::line(String* text) {
    Str whole = Str::adopt(RuntimeAddString(text, "\r\n"_text));
    add(whole.get());
}

void LineWriter::line_int(int32_t value) {
    if (value >= 0 && value < kKeptNumbers) {
        add(number_line(value));
        return;
    }
    Str text = Str::adopt(integer_text(value));
    line(text.get());
}

void LineWriter::line_bool(bool value) {
    line(Bool2Str(value));
}

void LineWriter::flush() {
    if (m_pending_lines == 0)
        return;
    TextOutputStreamWrite(m_stream, m_pending.get());
    m_pending = Str();
    m_pending_lines = 0;
}

} // namespace game
