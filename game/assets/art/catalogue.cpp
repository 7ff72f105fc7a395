// The list of the game's pictures: item numbers, names and sizes as the game
// refers to them, and the routine that draws each.
#include "game/assets/art/board.h"
#include "game/assets/art/card_backs.h"
#include "game/assets/art/card_face.h"
#include "game/assets/art/diagrams.h"
#include "game/assets/art/emblem.h"
#include "game/assets/art/picture.h"
#include "game/assets/art/spaces.h"

#include <algorithm>
#include <string>

namespace art {

// Builds each picture entry with its item number, identifier, display name, pixel size, flag,
// routine and the int argument that routine receives, then returns them ordered by item number.
std::vector<Picture> all_pictures() {
    std::vector<Picture> list;
    // Backs 1 .. 22 become items 4 .. 25 (3 + n), so back 1 is item 4, named "cardBack1"; n is
    // also the argument passed to draw_card_back.
    for (int n = 1; n <= kCardBackCount; ++n) {
        list.push_back({3 + n, "cardBack" + std::to_string(n), card_back_name(n), 39, 55, false,
                        draw_card_back, n});
    }
    // Both face sheets use draw_face_sheet, with argument 0 or 1 choosing the dimmed form; 507 x
    // 220 is 13 by 4 cards of 39 x 55.
    list.push_back({26, "cardFaces", "card faces", 507, 220, false, draw_face_sheet, 0});
    list.push_back(
        {33, "cardFacesDimmed", "card faces, dimmed", 507, 220, false, draw_face_sheet, 1});
    list.push_back({28, "boardBackdrop", "board", 721, 505, true, draw_board_backdrop, 0});
    list.push_back({29, "victoryBanner", "victory banner", 454, 82, true, draw_victory_banner, 0});
    list.push_back({32, "legalMoveMark", "legal space", 39, 55, false, draw_legal_mark, 0});
    list.push_back(
        {39, "emptyGridSpace", "empty grid space", 39, 55, false, draw_empty_grid_space, 0});
    list.push_back({40, "emptySideSpace", "empty hand or books space", 39, 55, false,
                    draw_empty_side_space, 0});
    list.push_back(
        {43, "aboutBackdrop", "About and splash backdrop", 167, 300, true, draw_about_backdrop, 0});
    // The icon's routine receives kIconOnWindowFace as its argument.
    list.push_back({44, "icon", "icon", 32, 32, false, draw_icon, kIconOnWindowFace});
    list.push_back({45, "diagramBooks", "diagram: books", 270, 146, false, draw_diagram_books, 0});
    list.push_back({46, "diagramHand", "diagram: the hand", 165, 91, false, draw_diagram_hand, 0});
    list.push_back({47, "diagramLegalMoves", "diagram: legal moves", 175, 222, false,
                    draw_diagram_legal_moves, 0});
    list.push_back(
        {48, "diagramOrphans", "diagram: an orphan", 55, 71, false, draw_diagram_orphans, 0});
    list.push_back(
        {49, "diagramCheating", "diagram: cheating", 345, 148, true, draw_diagram_cheating, 0});
    list.push_back({50, "diagramStatistics", "diagram: statistics", 271, 299, true,
                    draw_diagram_statistics, 0});
    list.push_back({51, "diagramSettingsGeneral", "diagram: the Settings menu", 225, 269, false,
                    draw_diagram_settings_menu, 0});
    list.push_back({52, "diagramNewGameOptions", "diagram: new game options", 215, 142, false,
                    draw_diagram_new_game_options, 0});
    list.push_back({53, "diagramCardBacks", "diagram: card backs", 215, 142, false,
                    draw_diagram_card_backs, 0});
    list.push_back({54, "diagramOtherOptions", "diagram: other options", 345, 195, false,
                    draw_diagram_other_options, 0});
    list.push_back(
        {55, "diagramStrategy", "diagram: strategy", 175, 127, false, draw_diagram_strategy, 0});
    // Entries are pushed out of item order (33 comes before 28), so they are sorted; every item
    // number here is distinct, so the result is fully determined even though std::sort is not
    // stable.
    std::sort(list.begin(), list.end(),
              [](const Picture& a, const Picture& b) { return a.item < b.item; });
    return list;
}

} // namespace art
