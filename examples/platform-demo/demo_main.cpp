// platform-demo: opens the demo window on the backend QUILLMOOR_PLATFORM
// names and runs until it is closed. Without a display it says so and exits
// non-zero.
#include "examples/platform-demo/demo.h"
#include "platform/menus/menus.h"

#include <cstdio>

int main() {
    std::string error;
    if (!platform::initialize(error)) {
        std::fprintf(stderr, "platform-demo: %s\n", error.c_str());
        return 1;
    }
    platform::WindowId w = demo::create_demo_window(error);
    if (!w) {
        std::fprintf(stderr, "platform-demo: cannot open the window: %s\n", error.c_str());
        platform::shutdown();
        return 1;
    }
    const int32_t band = platform::frame_band(w);
    // Where to click and look, in window-frame pixels, for scripts driving the demo.
    const platform::Rect b = demo::deal_button, s = demo::status_panel;
    std::printf("platform-demo: ready on %s; deal button at %d,%d; status panel at %d,%d\n",
                std::string(platform::backend_name()).c_str(), (b.left + b.right) / 2,
                band + (b.top + b.bottom) / 2, (s.left + s.right) / 2, band + s.top + 6);
    std::fflush(stdout);
    int code = 0;
    while (true) {
        platform::Message m = platform::wait_message();
        if (m.kind == platform::msg::quit) {
            code = int(m.wparam);
            break;
        }
        if (!demo::translate_key(m))
            platform::dispatch_message(m);
    }
    platform::shutdown();
    return code;
}
