#include "sound_record.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace fullgame {
namespace {

uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
           uint32_t(b[at + 3]) << 24;
}

// Long enough that no other sound or mix of sounds repeats it by chance,
// short enough that a sound starting soon after does not hide it.
constexpr size_t kSignatureLength = 256;
constexpr uint8_t kSilence = 128;

} // namespace

std::vector<uint8_t> wav_samples(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0)
        return {};
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint32_t size = le32(bytes, at + 4);
        if (size > bytes.size() - at - 8)
            return {};
        if (std::memcmp(bytes.data() + at, "data", 4) == 0)
            return {bytes.begin() + long(at + 8), bytes.begin() + long(at + 8 + size)};
        at += 8 + size + (size & 1);
    }
    return {};
}

std::vector<KnownSound> sounds_in(const std::string& folder) {
    std::vector<KnownSound> out;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".wav" || name.size() < 3 || name[2] != '-')
            continue;
        out.push_back({std::stoi(name.substr(0, 2)), wav_samples(entry.path().string())});
    }
    std::sort(out.begin(), out.end(),
              [](const KnownSound& a, const KnownSound& b) { return a.item < b.item; });
    return out;
}

std::vector<int32_t> sounds_started(const std::vector<uint8_t>& recording,
                                    const std::vector<KnownSound>& sounds,
                                    const std::set<int32_t>& looping) {
    std::map<size_t, int32_t> starts; // position in the recording -> item
    for (const KnownSound& sound : sounds) {
        // The signature begins at the sound's first sample that is not silence.
        const auto first = std::find_if(sound.samples.begin(), sound.samples.end(),
                                        [](uint8_t s) { return s != kSilence; });
        if (sound.samples.end() - first < long(kSignatureLength))
            continue;
        const std::vector<uint8_t> signature(first, first + kSignatureLength);
        for (auto at = recording.begin();;) {
            at = std::search(at, recording.end(), signature.begin(), signature.end());
            if (at == recording.end())
                break;
            starts[size_t(at - recording.begin())] = sound.item;
            // A sound made of a repeated part (three beeps) holds its own
            // signature again: look again only after it has ended.
            at += std::min<long>(recording.end() - at, sound.samples.end() - first);
        }
    }
    // A looping sound starts again and again while it plays.
    std::vector<int32_t> out;
    for (const auto& [at, item] : starts) {
        if (out.empty() || out.back() != item || !looping.count(item))
            out.push_back(item);
    }
    return out;
}

} // namespace fullgame
