#include "tools/imagebuild/data_writer.h"

namespace imagebuild {

void DataWriter::align(uint32_t alignment) {
    while (m_data.size() % alignment)
        m_data.push_back(0);
}

void DataWriter::word(uint32_t value) {
    for (int i = 0; i < 4; ++i)
        m_data.push_back(uint8_t(value >> (8 * i)));
}

void DataWriter::bytes(const std::vector<uint8_t>& bytes) {
    m_data.insert(m_data.end(), bytes.begin(), bytes.end());
}

void DataWriter::code_reference(uint32_t code_offset) {
    m_fixups.push_back({offset(), true});
    word(code_offset);
}

void DataWriter::data_reference(uint32_t data_offset) {
    m_fixups.push_back({offset(), false});
    word(data_offset);
}

// A String record as the runtime expects of image constants: count 1, the
// text pointer at a length-prefixed, NUL-terminated block, and the length in
// both the buffer-size and the length field.
uint32_t DataWriter::string_constant(const std::string& text) {
    auto found = m_strings.find(text);
    if (found != m_strings.end())
        return found->second;
    align(4);
    uint32_t record = offset();
    uint32_t length = uint32_t(text.size());
    word(1);
    data_reference(record + 16);
    word(length);
    word(length);
    m_data.push_back(uint8_t(length > 255 ? 255 : length));
    m_data.insert(m_data.end(), text.begin(), text.end());
    m_data.push_back(0);
    align(4);
    m_strings.emplace(text, record);
    return record;
}

} // namespace imagebuild
