// The input script of the headless backend: one command a line, each run
// at the virtual time the waits before it add up to. platform/README.md
// describes the format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::headless {

// Pointer and key input come first (up to `type`): a program busy in a
// loop may receive those without taking messages.
enum class CommandKind {
    move,
    down,
    up,
    click,
    double_click,
    wheel,
    key,
    key_down,
    key_up,
    type,
    menu,
    answer,
    snapshot,
    window,
    close,
};

struct Command {
    CommandKind kind = CommandKind::move;
    uint64_t time_ms = 0; // virtual time at which it runs
    int line = 0;
    int32_t x = 0; // numbers beyond the int32_t range are taken as its ends
    int32_t y = 0;
    int button = 0;         // 0 left, 1 right, 2 middle; wheel: the delta
    uint32_t key = 0;       // virtual key
    uint32_t modifiers = 0; // mod::shift | mod::control | mod::alt
    std::string text;       // type / menu / snapshot name / window title / answer
};

struct Script {
    std::vector<Command> commands;
    uint64_t end_ms = 0; // time after the last wait
};

// The largest script file read; a longer one is refused.
constexpr size_t kMaxScriptBytes = 16 * 1024 * 1024;

// Reads a script file whole. false + reason for a file that cannot be
// opened, is not a regular file (a directory, a device, a pipe) or is
// longer than kMaxScriptBytes.
bool read_script_file(const std::string& path, std::string& text, std::string& error);

// Parses a script (a UTF-8 byte-order mark at its start is skipped). false
// + "line N: reason" on the first bad line.
bool parse_script(std::string_view text, Script& out, std::string& error);

// The virtual key of a key name ("A", "7", "Enter", "F5", "PageUp"...), 0 if none.
uint32_t key_by_name(std::string_view name);

} // namespace platform::headless
