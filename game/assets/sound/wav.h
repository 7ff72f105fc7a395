// Writes unsigned 8-bit mono PCM at 22,050 Hz as a RIFF WAVE file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace wav {

bool write(const std::filesystem::path& path, const std::vector<uint8_t>& samples);

} // namespace wav
