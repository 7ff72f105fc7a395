// The figures of the court cards: a framed portrait of a king, queen or
// jack, robed in the colour of the suit. Each wears its own headwear (a
// pointed crown, a coronet over long hair, a cap with a feather) so the
// three read apart even at 1x.
#pragma once

#include <cairo.h>

namespace art {

// rank 11 jack, 12 queen, 13 king; the panel fills (x, y, w, h).
void draw_court_panel(cairo_t* cr, int suit, int rank, double x, double y, double w, double h);

} // namespace art
