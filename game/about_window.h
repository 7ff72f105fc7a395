// The About window Wabout: the product's lines over its backdrop, links to
// the manual and to the maker's mail, and the Done and Instructions buttons.
#pragma once

namespace game {

// Shows Wabout modally; returns when it has been dismissed.
void show_about();

} // namespace game
