// Pieces of the game's windows in the platform's classic look (grey faces,
// bevelled edges, navy title bars), for the instruction diagrams that show
// a window or a menu. Coordinates are pixel edges at 1x.
#pragma once

#include <cairo.h>

#include <string>

namespace art::ui {

void font(cairo_t* cr, double size = 11, bool bold = false);

void raised_edge(cairo_t* cr, double x, double y, double w, double h);
void sunken_edge(cairo_t* cr, double x, double y, double w, double h);

// A window: frame, title bar with `title`, grey client area.
void window(cairo_t* cr, double x, double y, double w, double h, const std::string& title);
constexpr double kTitleHeight = 18;
constexpr double kFrame = 3;

void group_box(cairo_t* cr, double x, double y, double w, double h, const std::string& label);
void check_box(cairo_t* cr, double x, double y, const std::string& label, bool checked,
               double size = 11);
void button(cairo_t* cr, double x, double y, double w, double h, const std::string& label,
            bool is_default = false);
void popup(cairo_t* cr, double x, double y, double w, double h, const std::string& text);
void label(cairo_t* cr, double x, double baseline, const std::string& text, double size = 11);

// Draws `text` wrapped to `width`, first baseline at y; returns the next
// baseline.
double wrapped(cairo_t* cr, const std::string& text, double x, double y, double width,
               double line_height);

} // namespace art::ui
