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

} // namespace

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

extern "C" void RuntimeMsgBox(rt::String* text) {
    const rt::ProjectSettings& settings = rt::project_settings();
    std::string caption = settings.multi_document ? settings.title : "Message";
    platform::message_box(rt::message_owner(), rt::string_view_of(text), caption,
                          platform::MessageBoxStyle::information_ok);
}

extern "C" void RuntimeBeep() { platform::beep(); }
