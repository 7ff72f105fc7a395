// The platform variables of the headless backend, and the WAV writer of
// the sound recording.
#include "platform/base/printable_text.h"
#include "platform/headless/headless_state.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sys/stat.h>

namespace platform::headless {

namespace {
// An unset variable and one set to the empty string both come back empty, and every caller treats
// both as unset.
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

std::string shown(const std::string& value) {
    return "\"" + printable_text(value, 4096) + "\"";
}

// An empty variable leaves the default in out. Otherwise the whole value must parse as Number,
// which is uint32_t for both callers, so "5s", "-1" and values past its maximum are refused.
template <typename Number> bool number(const char* name, Number& out, std::string& error) {
    std::string v = env(name);
    if (v.empty())
        return true;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    if (ec != std::errc() || end != v.data() + v.size()) {
        error = std::string(name) + " must be a whole number of milliseconds (at most " +
                std::to_string(std::numeric_limits<Number>::max()) + "), not " + shown(v);
        return false;
    }
    return true;
}

// WIDTHxHEIGHT, each side from the smallest screen the runtime is laid out
// for up to the largest bitmap.
bool screen_size(const std::string& v, int32_t& width, int32_t& height) {
    // Parses text such as "1280x720": width stops at 'x', and height must run to the end. An
    // uppercase 'X', a missing side, or a side outside 640 to 16384 fails.
    const char* end = v.data() + v.size();
    auto [x, ec] = std::from_chars(v.data(), end, width);
    if (ec != std::errc() || x == end || *x != 'x')
        return false;
    auto [stop, ec2] = std::from_chars(x + 1, end, height);
    return ec2 == std::errc() && stop == end && width >= 640 && height >= 480 && width <= 16384 &&
           height <= 16384;
}

bool is_folder(const std::string& path) {
    struct stat st = {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The folder a file is to be written into exists, and the path is no folder.
bool can_be_written_later(const std::string& path) {
    // Examples: "rec.wav" has no slash and is accepted for the current folder; "/rec.wav" checks
    // "/"; "out/rec.wav" needs out to be a folder. Only the folder's existence is checked here.
    if (is_folder(path))
        return false;
    const size_t slash = path.rfind('/');
    return slash == std::string::npos || is_folder(slash == 0 ? "/" : path.substr(0, slash));
}
} // namespace

bool read_settings(Settings& out, std::string& error) {
    // Starts from the defaults, so values from an earlier call never remain. Checks run in a fixed
    // order, and the first failure sets error and returns false.
    out = Settings{};
    out.script_path = env("QUILLMOOR_SCRIPT");
    out.snapshot_dir = env("QUILLMOOR_SNAPSHOTS");
    out.sound_record = env("QUILLMOOR_SOUND_RECORD");
    const std::string audio = env("QUILLMOOR_AUDIO");
    if (!audio.empty() && audio != "none") {
        error = "QUILLMOOR_AUDIO must be none or unset, not " + shown(audio);
        return false;
    }
    // Sound is on when QUILLMOOR_AUDIO is unset. Its one accepted value, "none", turns sound off.
    out.audio = audio.empty();
    if (!out.snapshot_dir.empty() && !is_folder(out.snapshot_dir)) {
        error = "QUILLMOOR_SNAPSHOTS must name an existing folder, not " + shown(out.snapshot_dir);
        return false;
    }
    if (!out.sound_record.empty() && !can_be_written_later(out.sound_record)) {
        error = "QUILLMOOR_SOUND_RECORD must name a file in an existing folder, not " +
                shown(out.sound_record);
        return false;
    }
    if (!number("QUILLMOOR_IDLE_END_MS", out.idle_end_ms, error) ||
        !number("QUILLMOOR_TIME_LIMIT_MS", out.time_limit_ms, error))
        return false;
    std::string screen = env("QUILLMOOR_SCREEN");
    if (!screen.empty() && !screen_size(screen, out.screen_width, out.screen_height)) {
        error =
            "QUILLMOOR_SCREEN must be WIDTHxHEIGHT (640x480 to 16384x16384), not " + shown(screen);
        return false;
    }
    return true;
}

bool write_wav(const std::string& path, const std::vector<uint8_t>& samples, std::string& error) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = "cannot create \"" + path + "\"";
        return false;
    }
    auto u32 = [f](uint32_t v) {
        uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
        std::fwrite(b, 1, 4, f);
    };
    auto u16 = [f](uint16_t v) {
        uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)};
        std::fwrite(b, 1, 2, f);
    };
    // Writes a 44-byte header for 8-bit mono PCM. The byte rate equals sound_rate because each
    // sample is one byte, and the block align is 1. For 1000 samples the RIFF size field is 1036
    // and the file is 1044 bytes.
    uint32_t n = uint32_t(samples.size());
    std::fwrite("RIFF", 1, 4, f);
    u32(36 + n);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(sound_rate);
    u32(sound_rate);
    u16(1);
    u16(8);
    std::fwrite("data", 1, 4, f);
    u32(n);
    if (!samples.empty()) // an empty vector may have no buffer at all
        std::fwrite(samples.data(), 1, samples.size(), f);
    // Buffered write errors surface at fclose, and that is the one failure checked after the file
    // opens.
    if (std::fclose(f) != 0) {
        error = "cannot finish \"" + path + "\"";
        return false;
    }
    return true;
}

} // namespace platform::headless
