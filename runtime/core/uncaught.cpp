// The last resort for exceptions that nothing catches.
#include "runtime/core/core.h"

#include "runtime/image/image.h"
#include "runtime/objects/objects.h"

#include <cstdio>
#include <cstdlib>

namespace rt {

void end_uncaught_end_exception() {
    destroy_service_objects();
}

// Message 4 with every "%1" replaced by the class name, then the process
// ends at once. It ends with exit code 1, so that whoever started the
// program can tell the failure apart from a normal end.
void end_uncaught_exception(std::string_view class_name) {
    std::string text(project_message(4));
    for (size_t at = text.find("%1"); at != std::string::npos; at = text.find("%1", at)) {
        text.replace(at, 2, class_name);
        at += class_name.size();
    }
    String* message = make_string(text);
    RuntimeMsgBox(message);
    RuntimeUnlockString(message);
    destroy_service_objects();
    std::fflush(nullptr);
    std::_Exit(1);
}

} // namespace rt
