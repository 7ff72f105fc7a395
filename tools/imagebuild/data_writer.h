// Appends generated records (String constants, class records, the project
// record and its items) to the data block, remembering their fix-ups.
#pragma once

#include "tools/imagebuild/image_blocks.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace imagebuild {

class DataWriter {
  public:
    DataWriter(std::vector<uint8_t>& data, std::vector<DataFixup>& fixups)
        : m_data(data), m_fixups(fixups) {}

    uint32_t offset() const { return uint32_t(m_data.size()); }
    void align(uint32_t alignment);
    void word(uint32_t value);
    void bytes(const std::vector<uint8_t>& bytes);
    void code_reference(uint32_t code_offset);
    void data_reference(uint32_t data_offset);

    // Offset of a String constant record holding `text`; one record per text.
    uint32_t string_constant(const std::string& text);

  private:
    std::vector<uint8_t>& m_data;
    std::vector<DataFixup>& m_fixups;
    std::map<std::string, uint32_t> m_strings;
};

} // namespace imagebuild
