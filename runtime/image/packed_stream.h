// The description-stream encoding of project settings, window descriptions
// and menus: packed integers and counted texts. The reader never reads past
// the end of its bytes; a truncated stream reads as zeros and sets failed().
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class PackedReader {
  public:
    PackedReader(const uint8_t* bytes, size_t size) : m_bytes(bytes), m_size(size) {}

    uint8_t byte();
    uint32_t big_endian_word();
    int32_t integer();
    std::string text();

    bool failed() const { return m_failed; }
    size_t position() const { return m_pos; }
    bool at_end() const { return m_pos >= m_size; }

  private:
    const uint8_t* m_bytes;
    size_t m_size;
    size_t m_pos = 0;
    bool m_failed = false;
};

class PackedWriter {
  public:
    void byte(uint8_t value) { m_bytes.push_back(value); }
    void big_endian_word(uint32_t value);
    void integer(int32_t value);
    void text(std::string_view value);

    const std::vector<uint8_t>& bytes() const { return m_bytes; }

  private:
    std::vector<uint8_t> m_bytes;
};

} // namespace rt
