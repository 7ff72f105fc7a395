/*
 * Reads and writes a byte stream of variable-length signed integers, big-endian words and
 * length-prefixed texts. PackedReader never reads past its size: a short stream sets the failure
 * flag and yields zero bytes, and reading goes on with those zeros.
 */
#include "runtime/image/packed_stream.h"

namespace rt {

uint8_t PackedReader::byte() {
    if (m_pos >= m_size) {
        m_failed = true;
        return 0;
    }
    return m_bytes[m_pos++];
}

uint32_t PackedReader::big_endian_word() {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | byte();
    return value;
}

// First byte: bit 7 more follows, bit 6 negative, bits 0-5 the low bits;
// each further byte adds seven bits. A magnitude of 0x80000000 stays as is.
int32_t PackedReader::integer() {
    uint8_t first = byte();
    uint32_t magnitude = first & 0x3F;
    bool negative = first & 0x40;
    bool more = first & 0x80;
    // For example, the bytes 0xA4 0x01 give 0x24 = 36, then 1 << 6 = 64, making 100; at most four
    // bytes follow the first.
    for (int shift = 6; more && shift <= 27; shift += 7) {
        uint8_t next = byte();
        magnitude |= uint32_t(next & 0x7F) << shift;
        more = next & 0x80;
    }
    if (magnitude == 0x80000000u)
        return int32_t(magnitude);
    return negative ? -int32_t(magnitude) : int32_t(magnitude);
}

std::string PackedReader::text() {
    int32_t length = integer();
    // A zero or negative length yields an empty text and consumes nothing more.
    if (length <= 0)
        return {};
    if (size_t(length) > m_size - m_pos) {
        m_failed = true;
        m_pos = m_size;
        return {};
    }
    std::string out(reinterpret_cast<const char*>(m_bytes) + m_pos, size_t(length));
    m_pos += size_t(length);
    return out;
}

void PackedWriter::big_endian_word(uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        byte(uint8_t(value >> shift));
}

void PackedWriter::integer(int32_t value) {
    uint32_t magnitude = value < 0 ? 0u - uint32_t(value) : uint32_t(value);
    uint8_t first = magnitude & 0x3F;
    // -5 becomes the single byte 0x45. The most negative value keeps the sign bit clear, and the
    // reader maps magnitude 0x80000000 back to it.
    if (value < 0 && magnitude != 0x80000000u)
        first |= 0x40;
    magnitude >>= 6;
    if (magnitude)
        first |= 0x80;
    byte(first);
    while (magnitude) {
        uint8_t next = magnitude & 0x7F;
        magnitude >>= 7;
        if (magnitude)
            next |= 0x80;
        byte(next);
    }
}

void PackedWriter::text(std::string_view value) {
    integer(int32_t(value.size()));
    for (char c : value)
        byte(uint8_t(c));
}

} // namespace rt
