// The platform variables of the headless backend, and the WAV writer of
// the sound recording.
#include "platform/headless/headless_state.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform::headless {

namespace {
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

template <typename Number> bool number(const char* name, Number& out, std::string& error) {
    std::string v = env(name);
    if (v.empty())
        return true;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    if (ec != std::errc() || end != v.data() + v.size()) {
        error = std::string(name) + " must be a number of milliseconds, not \"" + v + "\"";
        return false;
    }
    return true;
}
} // namespace

bool read_settings(Settings& out, std::string& error) {
    out = Settings{};
    out.script_path = env("QUILLMOOR_SCRIPT");
    out.snapshot_dir = env("QUILLMOOR_SNAPSHOTS");
    out.sound_record = env("QUILLMOOR_SOUND_RECORD");
    out.audio = env("QUILLMOOR_AUDIO") != "none";
    if (!number("QUILLMOOR_IDLE_END_MS", out.idle_end_ms, error) ||
        !number("QUILLMOOR_TIME_LIMIT_MS", out.time_limit_ms, error))
        return false;
    std::string screen = env("QUILLMOOR_SCREEN");
    if (!screen.empty()) {
        int w = 0, h = 0;
        char tail = 0;
        if (std::sscanf(screen.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 640 || h < 480 ||
            w > 16384 || h > 16384) {
            error =
                "QUILLMOOR_SCREEN must be WIDTHxHEIGHT (at least 640x480), not \"" + screen + "\"";
            return false;
        }
        out.screen_width = w;
        out.screen_height = h;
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
    std::fwrite(samples.data(), 1, samples.size(), f);
    if (std::fclose(f) != 0) {
        error = "cannot finish \"" + path + "\"";
        return false;
    }
    return true;
}

} // namespace platform::headless
