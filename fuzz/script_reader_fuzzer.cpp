// libFuzzer harness for the headless backend's input script reader: the
// parser of script text and the escaping of text shown in its messages.
//
// Input: the bytes of a script.
#include "platform/base/printable_text.h"
#include "platform/headless/script.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::headless::Script script;
    std::string error;
    if (platform::headless::parse_script(text, script, error)) {
        uint64_t last = 0;
        for (const platform::headless::Command& c : script.commands) {
            if (c.time_ms < last || c.time_ms > script.end_ms || c.line < 1)
                std::abort(); // times go forward and stay within the script's end
            last = c.time_ms;
        }
    } else if (error.rfind("line ", 0) != 0) {
        std::abort(); // every refusal names its line
    }
    const std::string shown = platform::printable_text(text, size_t(data[0] % 128));
    for (unsigned char c : shown) {
        if (c < 0x20 || c == 0x7F)
            std::abort(); // nothing that could steer a terminal gets through
    }
    return 0;
}
