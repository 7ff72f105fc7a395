// The list of the game's pictures: item numbers, names and sizes as the game
// refers to them, and the routine that draws each.
#include "game/assets/art/card_backs.h"
#include "game/assets/art/card_face.h"
#include "game/assets/art/picture.h"

#include <string>

namespace art {

std::vector<Picture> all_pictures() {
    std::vector<Picture> list;
    for (int n = 1; n <= kCardBackCount; ++n) {
        list.push_back({3 + n, "cardBack" + std::to_string(n), card_back_name(n), 39, 55, false,
                        draw_card_back, n});
    }
    list.push_back({26, "cardFaces", "card faces", 507, 220, false, draw_face_sheet, 0});
    list.push_back(
        {33, "cardFacesDimmed", "card faces, dimmed", 507, 220, false, draw_face_sheet, 1});
    return list;
}

} // namespace art
