/*
 * Installs each built-in control class once, in a fixed order; later calls return at once.
 */
#include "runtime/ui/control_classes.h"

namespace rt::ui {

void install_control_classes() {
    static bool done = false;
    if (done)
        return;
    // Set before the installs, so a call made during installation returns at once.
    done = true;
    install_push_button();
    install_check_box();
    install_static_text();
    install_group_box();
    install_rectangle();
    install_list_box();
    install_popup_menu();
    install_scroll_bar();
    install_slider();
    install_edit_field();
}

} // namespace rt::ui
