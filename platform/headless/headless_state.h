// Internal: the state of the headless backend.
#pragma once

#include "platform/backend.h"
#include "platform/headless/script.h"

#include <deque>
#include <string>
#include <vector>

namespace platform::headless {

struct Settings {
    std::string script_path;         // QUILLMOOR_SCRIPT
    std::string snapshot_dir;        // QUILLMOOR_SNAPSHOTS
    std::string sound_record;        // QUILLMOOR_SOUND_RECORD: WAV file written at the end
    uint32_t idle_end_ms = 1000;     // QUILLMOOR_IDLE_END_MS
    uint32_t time_limit_ms = 600000; // QUILLMOOR_TIME_LIMIT_MS
    int32_t screen_width = 1024;     // QUILLMOOR_SCREEN=WxH
    int32_t screen_height = 768;
    bool audio = true; // QUILLMOOR_AUDIO=none: no sound device
};

struct HeadlessState {
    Settings settings;
    bool has_script = false;
    Script script;
    size_t next_command = 0;
    uint32_t clock_ms = 0;
    uint64_t mixed_samples = 0;
    bool audio_open = false;
    bool audio_opened_before = false;
    std::vector<uint8_t> recording;
    std::deque<MessageBoxResult> answers;
    std::vector<std::string> box_log;
    std::string target_title; // empty: the active window
    uint32_t idle_since = 0;
    bool idling = false;
    uint64_t idle_messages = 0; // messages_taken() when the idle spell began
    int end_rounds = 0;
    MenuChooser menu_chooser;
};

HeadlessState& hstate();
// Reads the platform variables; false + reason for a bad value.
bool read_settings(Settings& out, std::string& error);
// Moves the virtual clock forward to `t` (never back), mixing the sound
// that plays meanwhile into the recording.
void advance_to(uint32_t t);
// Runs the next script command if it is due; true when one ran.
bool run_due_command();
// The window script coordinates and snapshots refer to.
WindowId target_window();
// Begins the end of the run: close requests to the windows, or quit.
void end_round();
bool write_wav(const std::string& path, const std::vector<uint8_t>& samples, std::string& error);

} // namespace platform::headless
