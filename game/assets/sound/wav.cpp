/*
 * Serialises 8-bit samples into one byte string, made of a 44-byte RIFF/WAVE header (RIFF, fmt and
 * data chunk headers) followed by the data. It then writes that string to the file in one call.
 * put32 and put16 emit little-endian integers, as the format requires.
 */
#include "game/assets/sound/wav.h"

#include "game/assets/sound/synth.h"

#include <fstream>
#include <string>

namespace wav {
namespace {

void put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
}

void put16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

} // namespace

bool write(const std::filesystem::path& path, const std::vector<uint8_t>& samples) {
    const uint32_t n = static_cast<uint32_t>(samples.size());
    std::string out = "RIFF";
    // The RIFF size counts everything after its first 8 bytes: "WAVE" (4), the fmt chunk (24) and
    // the data header (8) make 36, plus the data and any pad byte. For example, 1001 samples gives
    // 1038.
    put32(out, 36 + n + (n & 1));
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, synth::kRate);
    put32(out, synth::kRate); // bytes per second
    put16(out, 1);            // block alignment
    put16(out, 8);            // bits per sample
    out += "data";
    // The data size excludes the pad byte.
    put32(out, n);
    out.append(samples.begin(), samples.end());
    if (n & 1)
        out.push_back(static_cast<char>(128)); // chunks are padded to even length
    std::ofstream file(path, std::ios::binary);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    // False if either opening or writing the file failed.
    return static_cast<bool>(file);
}

} // namespace wav
