// A picture of the application image: its item number, name, size at 1x and
// the routine that draws it in 1x units.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

namespace art {

struct Picture {
    int item;
    std::string name;    // file name part, e.g. "cardFaces"
    std::string caption; // what the contact sheet says about it
    int width, height;   // at 1x
    bool dither;         // ordered dithering when reduced to 5-5-5 (gradients)
    void (*draw)(cairo_t* cr, int variant);
    int variant; // passed to draw (the card back number, ...)
};

// Every picture of the game, by item number.
std::vector<Picture> all_pictures();

} // namespace art
