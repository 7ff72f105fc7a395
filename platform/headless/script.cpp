/*
 * Turns the text of a headless input script into a list of timed commands, and reads that text
 * from a file. read_script_file loads the bytes. parse_script then walks them line by line: it
 * drops comments after '#', adds each wait to a running virtual time and hands every other line to
 * parse_line, which fills one Command from the line's words. The number helpers use from_chars and
 * require the whole word to be consumed, so "12px" is refused. key_by_name serves the key commands
 * here and the typing in the runner.
 */
#include "platform/headless/script.h"

#include "platform/base/printable_text.h"
#include "platform/platform.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fcntl.h>
#include <limits>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::headless {

namespace {

// The unsigned char cast keeps negative char values away from tolower. It makes verbs, buttons,
// modifiers and key names case-insensitive.
std::string lower(std::string_view s) {
    std::string out;
    for (char c : s)
        out += char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Splits on any whitespace that operator>> skips, so runs of blanks, tabs and a trailing '\r'
// vanish. A blank line gives an empty vector.
std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> out;
    std::istringstream in{std::string(line)};
    std::string w;
    while (in >> w)
        out.push_back(w);
    return out;
}

// Succeeds only when the whole string is a decimal that fits int32_t, so "5x" or "99999999999"
// fail.
bool to_int(const std::string& s, int32_t& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// A whole number; one beyond the int32_t range becomes the nearest end of
// it, so that later sums with window offsets cannot overflow from here.
bool to_coordinate(const std::string& s, int32_t& out) {
    int64_t value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (end != s.data() + s.size() || (ec != std::errc() && ec != std::errc::result_out_of_range))
        return false;
    // from_chars leaves value untouched on overflow, so the sign of the text picks the end. For
    // example, "-99999999999999999999" becomes INT64_MIN, then INT32_MIN after the clamp; s is
    // never empty because it is a word.
    if (ec == std::errc::result_out_of_range)
        value =
            s[0] == '-' ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    out = int32_t(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                      std::numeric_limits<int32_t>::max()));
    return true;
}

// Unsigned, so a leading '-' is refused rather than wrapped. Used for wait durations.
bool to_milliseconds(const std::string& s, uint64_t& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

std::string quoted(std::string_view text, size_t max_bytes = 64) {
    return "\"" + printable_text(text, max_bytes) + "\"";
}

// Everything after the first word, without surrounding blanks.
std::string rest_of(std::string_view line) {
    // Trace for "  type  Hello world \r": the first search skips the leading blanks, the second
    // finds the blank after "type", the third finds 'H', and j stops at 'd', giving "Hello world"
    // with its inner blank kept. A one-word line gets npos and an empty string.
    size_t i = line.find_first_not_of(" \t");
    i = line.find_first_of(" \t", i);
    if (i == std::string_view::npos)
        return {};
    i = line.find_first_not_of(" \t", i);
    if (i == std::string_view::npos)
        return {};
    size_t j = line.find_last_not_of(" \t\r");
    return std::string(line.substr(i, j - i + 1));
}

bool parse_button(const std::string& w, int& out) {
    std::string b = lower(w);
    if (b == "left")
        out = 0;
    else if (b == "right")
        out = 1;
    else if (b == "middle")
        out = 2;
    else
        return false;
    return true;
}

// One command line into `c`; false + reason.
bool parse_line(const std::vector<std::string>& w, std::string_view line, Command& c,
                std::string& why) {
    static const struct {
        const char* name;
        CommandKind kind;
    } k_pointer[] = {{"move", CommandKind::move},
                     {"down", CommandKind::down},
                     {"up", CommandKind::up},
                     {"click", CommandKind::click},
                     {"doubleclick", CommandKind::double_click}};
    // Precondition: w holds at least one word, since parse_script skips lines that have none.
    std::string verb = lower(w[0]);
    for (const auto& p : k_pointer) {
        if (verb != p.name)
            continue;
        c.kind = p.kind;
        // Pointer commands take exactly X and Y plus at most one more word. With no button word,
        // c.button stays 0 (left).
        if (w.size() < 3 || w.size() > 4 || !to_coordinate(w[1], c.x) ||
            !to_coordinate(w[2], c.y)) {
            why = verb + " needs X Y and an optional button";
            return false;
        }
        // move takes no button, so any fourth word on a move line is rejected.
        if (w.size() == 4 && (p.kind == CommandKind::move || !parse_button(w[3], c.button))) {
            why = "unknown button " + quoted(w[3]) + " (left, right or middle)";
            return false;
        }
        return true;
    }
    if (verb == "wheel") {
        c.kind = CommandKind::wheel;
        // The wheel delta is stored in the button field and clamped like a coordinate, so "wheel
        // 10 20 -120" stores -120.
        if (w.size() != 4 || !to_coordinate(w[1], c.x) || !to_coordinate(w[2], c.y) ||
            !to_coordinate(w[3], c.button)) {
            why = "wheel needs X Y DELTA";
            return false;
        }
        return true;
    }
    if (verb == "key" || verb == "keydown" || verb == "keyup") {
        c.kind = verb == "key"       ? CommandKind::key
                 : verb == "keydown" ? CommandKind::key_down
                                     : CommandKind::key_up;
        // key_by_name returns 0 for an unknown name, and that 0 sends the assignment into the
        // error branch.
        if (w.size() < 2 || !(c.key = key_by_name(w[1]))) {
            why = w.size() < 2 ? verb + " needs a key name" : "unknown key " + quoted(w[1]);
            return false;
        }
        // Words after the key name are ORed in as modifiers. Repeats are harmless, so "key S ctrl
        // shift" sets control and shift.
        for (size_t i = 2; i < w.size(); ++i) {
            std::string m = lower(w[i]);
            if (m == "shift")
                c.modifiers |= mod::shift;
            else if (m == "ctrl" || m == "control")
                c.modifiers |= mod::control;
            else if (m == "alt")
                c.modifiers |= mod::alt;
            else {
                why = "unknown modifier " + quoted(w[i]) + " (shift, ctrl or alt)";
                return false;
            }
        }
        return true;
    }
    static const struct {
        const char* name;
        CommandKind kind;
        bool needs_text;
    } k_text[] = {{"type", CommandKind::type, true},     {"menu", CommandKind::menu, true},
                  {"answer", CommandKind::answer, true}, {"snapshot", CommandKind::snapshot, true},
                  {"window", CommandKind::window, true}, {"close", CommandKind::close, false}};
    for (const auto& t : k_text) {
        if (verb != t.name)
            continue;
        c.kind = t.kind;
        // Text comes from the line rather than the words, so inner spacing survives. For type,
        // menu and window, the caller passes the line with any '#' still in it.
        c.text = rest_of(line);
        if (t.needs_text && c.text.empty()) {
            why = verb + " needs an argument";
            return false;
        }
        if (t.kind == CommandKind::answer) {
            // Lowered so "OK" and "Cancel" are accepted, which lets the runner compare against
            // "cancel" alone.
            c.text = lower(c.text);
            if (c.text != "ok" && c.text != "cancel") {
                why = "answer is ok or cancel";
                return false;
            }
        }
        // The snapshot name is joined to the snapshot folder as a file name.
        if (t.kind == CommandKind::snapshot && c.text.find('/') != std::string::npos) {
            why = "a snapshot name cannot hold \"/\"";
            return false;
        }
        return true;
    }
    why = "unknown command " + quoted(w[0]);
    return false;
}

} // namespace

uint32_t key_by_name(std::string_view name) {
    if (name.size() == 1) {
        // Single letters and digits map to their uppercase ASCII code, so "a" and "A" both give
        // 'A'. A lone "f" ends here as the letter F.
        char c = char(std::toupper(static_cast<unsigned char>(name[0])));
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            return uint32_t(c);
    }
    std::string n = lower(name);
    // "F5" lowers to "f5", to_int reads 5, and the result is key::f1 + 4. "f0", "f25" and "fx"
    // fall through to the table and end as 0.
    if (n.size() >= 2 && n[0] == 'f') {
        int32_t f = 0;
        if (to_int(n.substr(1), f) && f >= 1 && f <= 24)
            return key::f1 + uint32_t(f - 1);
    }
    static const struct {
        const char* name;
        uint32_t key;
    } k_names[] = {
        {"enter", key::enter},
        {"return", key::enter},
        {"tab", key::tab},
        {"escape", key::escape},
        {"esc", key::escape},
        {"space", key::space},
        {"backspace", key::backspace},
        {"delete", key::del},
        {"insert", key::insert},
        {"home", key::home},
        {"end", key::end},
        {"pageup", key::page_up},
        {"pagedown", key::page_down},
        {"left", key::left},
        {"right", key::right},
        {"up", key::up},
        {"down", key::down},
        {"shift", key::left_shift},
        {"ctrl", key::left_control},
        {"control", key::left_control},
        {"alt", key::left_alt},
    };
    for (const auto& k : k_names) {
        if (n == k.name)
            return k.key;
    }
    return 0;
}

bool parse_script(std::string_view text, Script& out, std::string& error) {
    // Reset first, so on failure out holds only the commands before the bad line.
    out = {};
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    uint64_t time = 0;
    int line_no = 0;
    size_t pos = 0;
    // The <= runs the text after the last newline as a final line. When the text ends in a
    // newline, that final piece is empty and skipped.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++line_no;
        // Everything from the first '#' is left out of the word split, so "wait 100 # settle"
        // still has exactly two words.
        size_t hash = line.find('#');
        std::string_view code = line.substr(0, hash);
        std::vector<std::string> w = words(code);
        if (w.empty())
            continue;
        if (lower(w[0]) == "wait") {
            uint64_t ms = 0;
            if (w.size() != 2 || !to_milliseconds(w[1], ms)) {
                error = "line " + std::to_string(line_no) + ": wait needs a number of milliseconds";
                return false;
            }
            // Waits add up and saturate at the uint64_t maximum instead of wrapping. For example,
            // time 500 plus "wait 250" gives 750 for the next command.
            time = ms > std::numeric_limits<uint64_t>::max() - time
                       ? std::numeric_limits<uint64_t>::max()
                       : time + ms;
            continue;
        }
        Command c;
        // Commands with no wait between them share one time and run in file order.
        c.time_ms = time;
        c.line = line_no;
        std::string why;
        // Text arguments keep '#': only the words decide the command.
        std::string_view full =
            (lower(w[0]) == "type" || lower(w[0]) == "menu" || lower(w[0]) == "window") ? line
                                                                                        : code;
        if (!parse_line(w, full, c, why)) {
            error = "line " + std::to_string(line_no) + ": " + why;
            return false;
        }
        out.commands.push_back(std::move(c));
    }
    // Trailing waits count too, so a script ending in "wait 2000" lasts 2000 ms past its last
    // command.
    out.end_ms = time;
    return true;
}

bool read_script_file(const std::string& path, std::string& text, std::string& error) {
    const std::string name = "the input script " + quoted(path, 4096);
    // Not blocking, so that a pipe without a writer cannot hold the start.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = "cannot read " + name;
        return false;
    }
    struct stat st = {};
    // A FIFO, device or folder is refused here, after the non-blocking open. st is zeroed, so no
    // folder hint is added when fstat itself fails.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = name + " is not a file" +
                (S_ISDIR(st.st_mode) ? std::string(" but a folder") : std::string());
        return false;
    }
    text.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            ::close(fd);
            error = "cannot read " + name;
            return false;
        }
        if (n == 0)
            break;
        // The check comes before the append, so text never exceeds the limit. A file of exactly
        // kMaxScriptBytes loads; one more byte fails.
        if (text.size() + size_t(n) > kMaxScriptBytes) {
            ::close(fd);
            error = name + " is longer than " + std::to_string(kMaxScriptBytes / (1024 * 1024)) +
                    " MiB";
            return false;
        }
        text.append(buffer, size_t(n));
    }
    ::close(fd);
    return true;
}

} // namespace platform::headless
