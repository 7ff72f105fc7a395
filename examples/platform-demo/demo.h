// The platform demo: a window with a menu bar, one of each standard control
// and a panel that draws text, bitmaps and raster-op copies.
#pragma once

#include "platform/platform.h"

#include <string>

namespace demo {

constexpr int32_t client_width = 721;
constexpr int32_t client_height = 505;
// The Deal button, in client coordinates; a click turns the status panel green.
constexpr platform::Rect deal_button = {446, 30, 546, 54};
constexpr platform::Rect status_panel = {446, 440, 696, 480};

// Creates the demo window with its menu bar and controls; 0 + reason.
platform::WindowId create_demo_window(std::string& error);

// Keys the window takes before the focused control sees them (what a
// runtime's keyboard handling does): Ctrl+N and Ctrl+Q, Tab between the
// controls, F10 and Alt for the menu bar. true when the key was used.
bool translate_key(const platform::Message& m);

// The pictures the panel draws (made once).
struct Art {
    platform::BitmapId gradient8 = 0;  // 8-bit, colour table
    platform::BitmapId pattern1 = 0;   // 1-bit, two colours
    platform::BitmapId gradient16 = 0; // 16-bit 5-5-5
    platform::BitmapId card = 0;       // 32-bit card face, black outside its corners
    platform::BitmapId card_mask = 0;  // 1-bit: white where the card is transparent
};
const Art& art();
// Draws the panel of pictures and text into `area` of the context.
void paint_panel(platform::DcId dc, const platform::Rect& area, int deals, bool large_text);

} // namespace demo
