// Runtime-wide values from the image's project settings item.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

struct DocumentType {
    std::string name, creator, type, extensions;
};

struct ProjectSettings {
    uint8_t layout_flag = 0;
    uint32_t script_code = 0;
    int32_t font_charset = 1; // the default character set
    std::vector<DocumentType> file_types;
    std::vector<std::string> messages; // runtime message templates by number
    bool multi_document = false;
    std::string title;
};

const ProjectSettings& project_settings();

// Reads a settings stream into `out`. false when the stream ends early (the
// fields read so far are kept).
bool read_project_settings(const uint8_t* stream, uint32_t length, ProjectSettings& out);

// Reads a settings stream into the runtime-wide settings, as above.
bool apply_project_settings(const uint8_t* stream, uint32_t length);

// The font character set a script code selects.
int32_t charset_for_script(uint32_t script_code);

// Message template `number`, or "" when the image has none.
std::string_view project_message(int number);

void reset_project_settings();

} // namespace rt
