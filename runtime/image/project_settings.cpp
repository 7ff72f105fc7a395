/*
 * Parses the packed settings stream and keeps the runtime-wide copy. The fields come in a fixed
 * order: a layout byte, a reserved word, the script code, counted document types of four texts
 * each, counted messages, a multi-document byte and the title. apply_project_settings parses
 * straight into the global, so a failed parse leaves it partly updated.
 */
#include "runtime/image/project_settings.h"

#include "runtime/image/packed_stream.h"

namespace rt {
namespace {

ProjectSettings g_settings;

} // namespace

const ProjectSettings& project_settings() {
    return g_settings;
}

void reset_project_settings() {
    g_settings = ProjectSettings{};
}

int32_t charset_for_script(uint32_t script_code) {
    switch (script_code) {
    case 12:
        return 177; // Hebrew
    case 13:
        return 128; // Japanese
    case 14:
        return 178; // Arabic
    case 16:
        return 161; // Greek
    case 19:
        return 162; // Turkish
    case 21:
        return 136; // traditional Chinese
    case 24:
        return 222; // Thai
    case 34:
        return 204; // Cyrillic
    // Any other code, 0 included, gives the same default that ProjectSettings starts with.
    default:
        return 1; // the default character set
    }
}

bool apply_project_settings(const uint8_t* stream, uint32_t length) {
    return read_project_settings(stream, length, g_settings);
}

bool read_project_settings(const uint8_t* stream, uint32_t length, ProjectSettings& s) {
    PackedReader in(stream, length);
    s.layout_flag = in.byte();
    in.big_endian_word(); // reserved
    s.script_code = in.big_endian_word();
    s.font_charset = charset_for_script(s.script_code);
    int32_t types = in.integer();
    s.file_types.clear();
    // A truncated stream reads as zeros, so each loop stops once the reader fails; a negative
    // count reads nothing.
    for (int32_t i = 0; i < types && !in.failed(); ++i) {
        DocumentType t;
        t.name = in.text();
        t.creator = in.text();
        t.type = in.text();
        t.extensions = in.text();
        s.file_types.push_back(std::move(t));
    }
    int32_t messages = in.integer();
    s.messages.clear();
    for (int32_t i = 0; i < messages && !in.failed(); ++i)
        s.messages.push_back(in.text());
    s.multi_document = in.byte() != 0;
    s.title = in.text();
    return !in.failed();
}

// The view points into g_settings, so a later apply or reset can leave it dangling.
std::string_view project_message(int number) {
    if (number < 0 || size_t(number) >= g_settings.messages.size())
        return {};
    return g_settings.messages[size_t(number)];
}

} // namespace rt
