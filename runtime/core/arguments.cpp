/*
 * Keeps the process's argument text and splits command lines. argument_text_of drops the program
 * name and the blanks after it, and argument_tokens splits what is left into quoted or
 * space-separated tokens.
 */
#include "runtime/core/core.h"

namespace rt {
namespace {

std::string g_argument_text;

} // namespace

void set_argument_text(std::string_view text) {
    g_argument_text = text;
}
std::string_view argument_text() {
    return g_argument_text;
}

// For example, a line of "my app" -f doc gives -f doc. The space inside the quotes does not end
// the name, because quoted is true there.
std::string argument_text_of(std::string_view line) {
    size_t i = 0;
    bool quoted = false;
    for (; i < line.size(); ++i) {
        char c = line[i];
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == ' ' || c == '\t'))
            break;
    }
    // Bytes 128 to 255 count as negative and are skipped with the blanks.
    while (i < line.size() && static_cast<signed char>(line[i]) <= 32)
        ++i;
    return std::string(line.substr(i));
}

// For example, "a b" c gives the tokens a b and c. For a text of spaces only, no token is made.
std::vector<std::string> argument_tokens(std::string_view text) {
    std::vector<std::string> tokens;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        size_t end;
        if (text[i] == '"') {
            end = text.find('"', i + 1);
            tokens.emplace_back(
                text.substr(i + 1, end == std::string_view::npos ? end : end - i - 1));
            i = end == std::string_view::npos ? text.size() : end + 1;
        } else {
            end = text.find(' ', i);
            tokens.emplace_back(text.substr(i, end == std::string_view::npos ? end : end - i));
            i = end == std::string_view::npos ? text.size() : end;
        }
    }
    return tokens;
}

} // namespace rt
