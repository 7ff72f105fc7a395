// Message boxes of the runtime: RuntimeMsgBox, the assertion dialog and the
// beep.
#include "runtime/core/core.h"

#include "platform/platform.h"
#include "runtime/image/image.h"
#include "runtime/objects/objects.h"

#include <cstdio>
#include <cstdlib>

namespace rt {
namespace {

platform::WindowId message_owner() {
    auto owner = runtime_hooks().message_box_owner;
    return owner ? owner() : 0;
}

std::string message_caption() {
    const ProjectSettings& settings = project_settings();
    return settings.multi_document ? settings.title : "Message";
}

} // namespace

void end_with_damaged_image(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    platform::message_box(message_owner(), message, message_caption(),
                          platform::MessageBoxStyle::information_ok);
    std::fflush(nullptr);
    std::_Exit(1);
}

void show_assertion_dialog(int code, const char* file, int line) {
    char text[512];
    std::snprintf(text, sizeof text,
                  "Failed Assertion: %d\nPress OK to Continue\nPress Cancel to Quit.\n\n"
                  "Please report what caused this error\nalong with the information below.\n\n"
                  " %s : %d",
                  int(int16_t(code)), file ? file : "", line);
    auto answer = platform::message_box(message_owner(), text, "",
                                        platform::MessageBoxStyle::error_ok_cancel);
    if (answer == platform::MessageBoxResult::cancel) {
        std::fflush(nullptr);
        std::_Exit(0); // the user chose to quit
    }
}

} // namespace rt

// The text is usually one of the image's String constants: one that starts
// inside the data block must lie there whole before its bytes are read.
extern "C" void RuntimeMsgBox(rt::String* text) {
    rt::DataRange data = rt::image_data_range();
    if (data.contains(text, 1) && !rt::is_string_record_inside(text, data))
        rt::end_with_damaged_image(
            "The application image is damaged: a String record runs past the end of the data "
            "block.");
    platform::message_box(rt::message_owner(), rt::string_view_of(text), rt::message_caption(),
                          platform::MessageBoxStyle::information_ok);
}

extern "C" void RuntimeBeep() {
    platform::beep();
}
