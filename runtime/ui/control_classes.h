// The built-in control classes the application's windows hold: each adds
// its data, property declarations, pane and notifications to the generic
// control. Installed once with the window module.
#pragma once

namespace rt {
struct ClassRecord;
}

namespace rt::ui {

void install_control_classes();

void install_push_button();
void install_check_box();
void install_static_text();
void install_group_box();
void install_rectangle();
void install_list_box();
void install_popup_menu();
void install_scroll_bar();
void install_slider();
void install_edit_field();

} // namespace rt::ui
