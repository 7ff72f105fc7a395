/*
 * Wraps text into lines: it splits at CR LF, CR or LF into paragraphs, then wraps each greedily
 * word by word. Words too wide for a line are cut at UTF-8 character boundaries. Each TextLine
 * holds a byte offset into the whole text, so the caller can draw straight from its own string.
 * Every paragraph gives at least one line, even when it is empty.
 */
#include "platform/controls/text_layout.h"

namespace platform::controls {

namespace {

// Longest prefix of `word` (at least one byte, whole UTF-8 characters) that fits.
size_t fitting_prefix(std::string_view word, int32_t width,
                      const std::function<int32_t(std::string_view)>& width_of) {
    size_t fit = 0;
    for (size_t end = 1; end <= word.size(); ++end) {
        // Bytes of the form 10xxxxxx continue a character, so cuts fall only at character starts.
        if (end < word.size() && (static_cast<unsigned char>(word[end]) & 0xC0) == 0x80)
            continue; // inside a character
        if (width_of(word.substr(0, end)) > width)
            break;
        fit = end;
    }
    // If even the first character is too wide, it is taken whole anyway, so wrapping always
    // advances.
    if (fit == 0) {
        fit = 1;
        while (fit < word.size() && (static_cast<unsigned char>(word[fit]) & 0xC0) == 0x80)
            ++fit;
    }
    return fit;
}

void layout_paragraph(std::string_view text, uint32_t base, int32_t width,
                      const std::function<int32_t(std::string_view)>& width_of,
                      std::vector<TextLine>& out) {
    size_t line_start = 0;
    while (true) {
        // Grow the line word by word while it fits.
        size_t end = line_start, shown = line_start;
        while (end < text.size()) {
            // Words are split at spaces only. shown marks the end of the last word that fits, and
            // end marks the point after the spaces that follow it.
            size_t word_end = text.find(' ', end);
            if (word_end == std::string_view::npos)
                word_end = text.size();
            // Once the line holds a word, the next word that would overflow starts a new line.
            if (shown > line_start &&
                width_of(text.substr(line_start, word_end - line_start)) > width)
                break;
            if (shown == line_start &&
                width_of(text.substr(line_start, word_end - line_start)) > width) {
                // A single word wider than the line: break inside it.
                const size_t fit =
                    fitting_prefix(text.substr(line_start, word_end - line_start), width, width_of);
                // The rest of the word starts the next line.
                shown = end = line_start + fit;
                break;
            }
            shown = word_end;
            end = word_end;
            while (end < text.size() && text[end] == ' ')
                ++end;
        }
        // Trailing spaces are left out of the line; the next line starts after them.
        out.push_back({base + uint32_t(line_start), uint32_t(shown - line_start)});
        if (end >= text.size())
            return;
        line_start = end;
    }
}

} // namespace

std::vector<TextLine> layout_text(std::string_view text, int32_t width,
                                  const std::function<int32_t(std::string_view)>& width_of) {
    std::vector<TextLine> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find_first_of("\r\n", start);
        const size_t stop = end == std::string_view::npos ? text.size() : end;
        layout_paragraph(text.substr(start, stop - start), uint32_t(start), width, width_of, lines);
        if (end == std::string_view::npos)
            break;
        start =
            end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }
    return lines;
}

} // namespace platform::controls
