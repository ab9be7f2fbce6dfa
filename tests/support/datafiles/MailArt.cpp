/*
 * Builds the mail windows' fixture pictures as lists of (art id, image) pairs; each function
 * paints fresh Images by filling a base colour and layering rectangles over it, sharing no state,
 * so they can be called in any order.
 */
#include "support/datafiles/MailArt.h"

namespace tw::datafiles::mail {

// Each edge piece has a two-pixel face strip on the side towards the centre, so the nine pieces,
// listed row by row from 3500 (top left) to 3508 (bottom right), frame one face.
std::vector<std::pair<int, Image>> MailListArt() {
    const M_WORD edge = Rgb555(120, 100, 70), face = Rgb555(236, 226, 200);
    Image corner(6, 6, edge);
    Image top(8, 6, edge);
    top.fillRect(0, 4, 8, 2, face);
    Image bottom(8, 6, edge);
    bottom.fillRect(0, 0, 8, 2, face);
    Image left(6, 8, edge);
    left.fillRect(4, 0, 2, 8, face);
    Image right(6, 8, edge);
    right.fillRect(0, 0, 2, 8, face);
    Image centre(8, 8, face);
    return {{3500, corner}, {3501, top},    {3502, corner}, {3503, left},  {3504, centre},
            {3505, right},  {3506, corner}, {3507, bottom}, {3508, corner}};
}

std::vector<std::pair<int, Image>> MailButtonArt() {
    std::vector<std::pair<int, Image>> art;
    const M_WORD edge = Rgb555(60, 50, 40);
    // Three faces per button: normal, hovered, pressed.
    const M_WORD faces[3] = {Rgb555(200, 180, 130), Rgb555(230, 210, 160), Rgb555(150, 130, 90)};
    for (int id = 4002; id <= 4031; ++id) {
        // Thirty ids make ten buttons of three faces; e.g. id 4010 gives 8 / 3 = button 2 and 8 %
        // 3 = face 2, so the third colour and three dots.
        const int button = (id - 4002) / 3, face = (id - 4002) % 3;
        Image image(40, 18, edge);
        // Dots for button 9, the last, end at x 32, inside this face.
        image.fillRect(1, 1, 38, 16, faces[face]);
        // A row of dots, one per button number, to tell the buttons apart.
        for (int k = 0; k <= button; ++k) image.fillRect(4 + 3 * k, 8, 2, 2, edge);
        art.push_back({id, image});
    }
    return art;
}

std::vector<std::pair<int, Image>> MailFrameArt() {
    const M_WORD dark = Rgb555(70, 55, 40), wood = Rgb555(140, 110, 70);
    const M_WORD paper = Rgb555(96, 78, 58);
    Image topLeft(20, 30, dark), top(16, 30, dark), topRight(20, 30, dark);
    topLeft.fillRect(4, 4, 16, 22, wood);
    top.fillRect(0, 4, 16, 22, wood);
    topRight.fillRect(0, 4, 16, 22, wood);
    // The top pieces end in a four-pixel paper strip and the side pieces in four paper columns, so
    // the border's inner rim meets the paper middle.
    top.fillRect(0, 26, 16, 4, paper);
    topLeft.fillRect(16, 26, 4, 4, paper);
    topRight.fillRect(0, 26, 4, 4, paper);
    Image left(20, 16, dark), middle(16, 16, paper), right(20, 16, dark);
    left.fillRect(4, 0, 12, 16, wood);
    left.fillRect(16, 0, 4, 16, paper);
    right.fillRect(4, 0, 12, 16, wood);
    right.fillRect(0, 0, 4, 16, paper);
    Image icon(30, 20, dark), unread(30, 20, dark);
    icon.fillRect(2, 2, 26, 16, paper);
    // The two icons differ only in their inner fill: 4000 yellow, 4001 paper.
    unread.fillRect(2, 2, 26, 16, Rgb555(250, 210, 90));
    // The check box as every window has it: 210 empty, 211 ticked.
    Image box(14, 14, dark), checked(14, 14, dark);
    box.fillRect(2, 2, 10, 10, paper);
    checked.fillRect(2, 2, 10, 10, paper);
    checked.fillRect(4, 4, 6, 6, dark);
    return {{2600, topLeft}, {2601, top},    {2602, topRight}, {2603, left}, {2604, middle},
            {2605, right},   {4000, unread}, {4001, icon},     {210, box},   {211, checked}};
}

}  // namespace tw::datafiles::mail
