// The colours shared by several pictures. None of them is pure white, which
// the image format reserves for transparency.
#pragma once

#include "game/assets/art/colour.h"

namespace art::palette {

// The felt is flat and exactly a 5-5-5 colour: empty spaces, card corners
// and the backdrop between them must agree pixel for pixel.
constexpr Rgb kFelt{24, 99, 57};        // the table the cards lie on
constexpr Rgb kFeltDark{16, 74, 41};    // an empty space pressed into the felt
constexpr Rgb kFeltLight{49, 132, 82};  // the lit rim of an empty space
constexpr Rgb kCardFace{247, 245, 236}; // ivory, not white
constexpr Rgb kCardEdge{96, 96, 88};
constexpr Rgb kGold{214, 172, 58};
constexpr Rgb kGoldLight{244, 218, 120};
constexpr Rgb kGoldDark{140, 100, 24};
constexpr Rgb kInk{24, 24, 30};
constexpr Rgb kCream{244, 238, 214};
constexpr Rgb kBlocked{100, 0, 0}; // the game fills cells outside the grid with it

// Window colours of the platform's classic look, with its white lowered to
// an off-white.
constexpr Rgb kUiFace{192, 192, 192};
constexpr Rgb kUiLight{223, 223, 223};
constexpr Rgb kUiHighlight{244, 244, 244};
constexpr Rgb kUiShadow{128, 128, 128};
constexpr Rgb kUiDark{0, 0, 0};
constexpr Rgb kUiWindow{244, 244, 244};
constexpr Rgb kUiSelection{0, 0, 128};
constexpr Rgb kUiTitle{0, 0, 128};

} // namespace art::palette
