// Gump art of the shop, bill, secure trade, picker, text query, hue picker,
// fighting style, profile and edit list windows.  Shapes, sizes and colours
// are made up; each window leaves room where its texts and controls go.
#include "support/datafiles/DialogArt.h"

namespace tw::datafiles::dialogs {

namespace {

constexpr M_WORD kShopTradeArtEdge = Rgb555(60, 40, 20);
constexpr M_WORD kShopTradeArtPaper = Rgb555(226, 212, 170);
constexpr M_WORD kShopTradeArtWood = Rgb555(150, 110, 70);

Image ShopTradeArtPanel(int w, int h, M_WORD fill) {
    Image img(w, h, kShopTradeArtEdge);
    img.fillRect(2, 2, w - 4, h - 4, fill);
    return img;
}

Image ShopTradeArtButton(int w, int h, M_WORD fill) {
    Image img(w, h, kShopTradeArtEdge);
    img.fillRect(1, 1, w - 2, h - 2, fill);
    return img;
}

// A list window: a frame with a light list area and a scroll track right
// of it, the up arrow above and the down arrow below the track.
Image ShopTradeArtListWindow(int w, int h, RECT list, int trackTop, int trackBottom) {
    Image img = ShopTradeArtPanel(w, h, kShopTradeArtWood);
    img.fillRect(list.left, list.top, list.right - list.left, list.bottom - list.top,
                 kShopTradeArtPaper);
    img.fillRect(238, trackTop, 10, trackBottom - trackTop, Rgb555(110, 80, 50));
    img.fillRect(234, trackTop - 14, 16, 12, Rgb555(190, 160, 110));
    img.fillRect(234, trackBottom + 4, 16, 12, Rgb555(190, 160, 110));
    return img;
}

}  // namespace

std::vector<std::pair<int, Image>> ShopTradeGumpArt() {
    std::vector<std::pair<int, Image>> art;
    // Shop (buy 2160, sell 2162) and bill (2161, 2163).
    for (int id : {2160, 2162})
        art.push_back({id, ShopTradeArtListWindow(262, 250, RECT{30, 58, 228, 236}, 62, 192)});
    for (int id : {2161, 2163}) {
        Image bill = ShopTradeArtListWindow(262, 232, RECT{32, 66, 228, 156}, 66, 154);
        bill.fillRect(34, 196, 21, 23, Rgb555(90, 150, 90));   // accept
        bill.fillRect(207, 200, 17, 16, Rgb555(170, 80, 60));  // clear
        bill.fillRect(66, 166, 60, 16, kShopTradeArtPaper);    // total
        bill.fillRect(184, 166, 50, 16, kShopTradeArtPaper);
        bill.fillRect(70, 192, 130, 20, kShopTradeArtPaper);  // the signature line
        art.push_back({id, bill});
    }
    art.push_back({57, Image(4, 4, kShopTradeArtEdge)});
    art.push_back({58, Image(8, 4, Rgb555(120, 90, 60))});
    art.push_back({59, Image(4, 4, kShopTradeArtEdge)});
    art.push_back({2088, ShopTradeArtButton(10, 14, Rgb555(200, 170, 100))});
    art.push_back({55, ShopTradeArtButton(16, 15, Rgb555(110, 170, 110))});
    art.push_back({56, ShopTradeArtButton(16, 15, Rgb555(190, 100, 90))});
    // Secure trade: the window, its accept boxes (off, lit off, on, lit on)
    // and the offers' container art.
    Image trade = ShopTradeArtPanel(320, 200, kShopTradeArtWood);
    trade.fillRect(40, 84, 132, 86, Rgb555(120, 90, 60));
    trade.fillRect(186, 66, 132, 86, Rgb555(120, 90, 60));
    art.push_back({2150, trade});
    art.push_back({2151, ShopTradeArtButton(16, 16, kShopTradeArtPaper)});
    art.push_back({2152, ShopTradeArtButton(16, 16, Rgb555(250, 240, 200))});
    art.push_back({2153, ShopTradeArtButton(16, 16, Rgb555(80, 170, 80))});
    art.push_back({2154, ShopTradeArtButton(16, 16, Rgb555(120, 220, 120))});
    art.push_back({82, ShopTradeArtButton(120, 75, Rgb555(170, 130, 90))});
    // The pickers: the object strip window, the radio boxes and buttons of
    // the text menu (its frame is the 9-piece frame 5100).
    Image strip = ShopTradeArtPanel(296, 130, kShopTradeArtWood);
    strip.fillRect(40, 47, 217, 44, kShopTradeArtPaper);
    strip.fillRect(39, 103, 218, 16, kShopTradeArtPaper);
    art.push_back({2320, strip});
    for (int id = 5100; id <= 5108; ++id) art.push_back({id, Image(16, 16, kShopTradeArtWood)});
    art.push_back({5002, ShopTradeArtButton(14, 14, kShopTradeArtPaper)});
    art.push_back({5003, ShopTradeArtButton(14, 14, Rgb555(80, 170, 80))});
    for (int id : {5042, 5043, 5200, 5201})
        art.push_back({id, ShopTradeArtButton(60, 24, Rgb555(190, 160, 110))});
    // The text query, its entry and buttons.
    art.push_back({1140, ShopTradeArtPanel(340, 230, kShopTradeArtWood)});
    for (int id : {1141, 1142, 1143})
        art.push_back({id, ShopTradeArtButton(220, 24, kShopTradeArtPaper)});
    for (int id = 1144; id <= 1149; ++id)
        art.push_back({id, ShopTradeArtButton(60, 24, Rgb555(190, 160, 110))});
    // The hue picker and its OK button.
    art.push_back({2310, ShopTradeArtPanel(270, 170, kShopTradeArtWood)});
    for (int id : {2311, 2312, 2313})
        art.push_back({id, ShopTradeArtButton(40, 24, Rgb555(190, 160, 110))});
    // Fighting style: window, style buttons, the four bottom buttons, the
    // minimized picture.
    Image fight = ShopTradeArtPanel(290, 215, kShopTradeArtWood);
    fight.fillRect(92, 112, 106, 4, kShopTradeArtEdge);
    fight.fillRect(92, 155, 106, 4, kShopTradeArtEdge);
    art.push_back({2110, fight});
    for (int id = 2111; id <= 2116; ++id)
        art.push_back({id, ShopTradeArtButton(
                               50, 24, id % 3 == 2 ? Rgb555(90, 160, 90) : Rgb555(190, 160, 110))});
    for (int id = 2119; id <= 2130; ++id)
        art.push_back({id, ShopTradeArtButton(50, 24, Rgb555(190, 160, 110))});
    art.push_back({2131, ShopTradeArtPanel(60, 40, kShopTradeArtWood)});
    // Profile: the dividers (the second one's ends are knobs that stand
    // above and below its bar, which is drawn 9 rows lower), the scroll
    // thumb, the minimized picture.
    for (int id : {92, 93, 94, 96})
        art.push_back({id, Image(id % 3 == 0 ? 8 : 12, 4, kShopTradeArtEdge)});
    for (int id : {95, 97}) {
        Image knob(12, 22);
        knob.fillRect(0, 9, 12, 4, kShopTradeArtEdge);
        knob.fillRect(3, 0, 6, 22, kShopTradeArtEdge);
        art.push_back({id, knob});
    }
    art.push_back({31, ShopTradeArtButton(12, 16, Rgb555(200, 170, 100))});
    art.push_back({2516, ShopTradeArtPanel(60, 40, kShopTradeArtPaper)});
    // An edit list's art (and its rows' background, art + 1).
    for (int id = 2435; id <= 2438; ++id)
        art.push_back({id, ShopTradeArtButton(12, 12, Rgb555(190, 160, 110))});
    art.push_back({kEditListArt, ShopTradeArtPanel(170, 110, kShopTradeArtPaper)});
    art.push_back({kEditListArt + 1, Image(150, 110, Rgb555(240, 232, 200))});
    return art;
}

std::vector<std::pair<int, Image>> SharedDialogPieceArt() {
    std::vector<std::pair<int, Image>> art;
    // The text menu's 9-piece frame (edged on its outer sides), radio boxes
    // and buttons.
    for (int id = 5100; id <= 5108; ++id) {
        Image piece(16, 16, kShopTradeArtWood);
        const int k = id - 5100;
        if (k < 3) piece.fillRect(0, 0, 16, 2, kShopTradeArtEdge);
        if (k > 5) piece.fillRect(0, 14, 16, 2, kShopTradeArtEdge);
        if (k % 3 == 0) piece.fillRect(0, 0, 2, 16, kShopTradeArtEdge);
        if (k % 3 == 2) piece.fillRect(14, 0, 2, 16, kShopTradeArtEdge);
        art.push_back({id, piece});
    }
    art.push_back({5002, ShopTradeArtButton(14, 14, kShopTradeArtPaper)});
    art.push_back({5003, ShopTradeArtButton(14, 14, Rgb555(80, 170, 80))});
    for (int id : {5042, 5043, 5200, 5201})
        art.push_back({id, ShopTradeArtButton(60, 24, Rgb555(190, 160, 110))});
    // The skill group editor's buttons: Rename (5050, pressed 5051), Delete
    // and Cancel (5052, pressed 5053).
    for (int id : {5050, 5051})
        art.push_back({id, ShopTradeArtButton(40, 24, Rgb555(120, 170, 110))});
    for (int id : {5052, 5053})
        art.push_back({id, ShopTradeArtButton(40, 24, Rgb555(190, 120, 100))});
    // The text query, its entry and buttons.
    art.push_back({1140, ShopTradeArtPanel(340, 230, kShopTradeArtWood)});
    // The entry (1141) and its frames while hovered (1142) and selected
    // (1143).
    art.push_back({1141, ShopTradeArtButton(220, 24, kShopTradeArtPaper)});
    art.push_back({1142, ShopTradeArtButton(220, 24, Rgb555(250, 240, 200))});
    art.push_back({1143, ShopTradeArtButton(220, 24, Rgb555(200, 220, 240))});
    for (int id = 1144; id <= 1149; ++id)
        art.push_back({id, ShopTradeArtButton(60, 24, Rgb555(190, 160, 110))});
    // The profile's parchment column (top, two middle pieces, bottom), its
    // minimize and resize buttons.
    art.push_back({2080, ShopTradeArtPanel(270, 40, kShopTradeArtPaper)});
    art.push_back({2081, Image(266, 30, kShopTradeArtPaper)});
    art.push_back({2082, Image(266, 30, kShopTradeArtPaper)});
    art.push_back({2083, ShopTradeArtPanel(270, 40, kShopTradeArtPaper)});
    art.push_back({2093, ShopTradeArtButton(20, 12, Rgb555(180, 160, 120))});
    art.push_back({2094, ShopTradeArtButton(20, 10, Rgb555(180, 160, 120))});
    art.push_back({2095, ShopTradeArtButton(20, 10, Rgb555(230, 210, 150))});
    // The edit list's arrows.
    for (int id = 2435; id <= 2438; ++id)
        art.push_back({id, ShopTradeArtButton(12, 12, Rgb555(190, 160, 110))});
    // The macro editor's action and argument fields and their choice
    // lists' columns (top, three middle pieces, bottom).
    art.push_back({2445, ShopTradeArtButton(110, 20, kShopTradeArtPaper)});
    art.push_back({2446, ShopTradeArtButton(140, 20, kShopTradeArtPaper)});
    for (int id = 2480; id <= 2489; ++id) art.push_back({id, Image(144, 6, kShopTradeArtWood)});
    // The skill window's own pieces beside the parchment column: scroll
    // arrows, group arrows, rule, title, leader, foot, use button,
    // minimized icon and the new-group button.
    const M_WORD ink = Rgb555(90, 60, 30);
    art.push_back({2084, ShopTradeArtButton(12, 12, Rgb555(180, 160, 120))});
    art.push_back({2085, ShopTradeArtButton(12, 12, Rgb555(180, 160, 120))});
    art.push_back({2086, ShopTradeArtButton(10, 10, Rgb555(60, 120, 60))});
    art.push_back({2087, ShopTradeArtButton(10, 10, Rgb555(120, 60, 60))});
    art.push_back({2091, Image(200, 2, ink)});
    art.push_back({2100, ShopTradeArtButton(40, 16, Rgb555(170, 140, 90))});
    art.push_back({2101, Image(4, 1, ink)});
    art.push_back({2102, Image(200, 2, ink)});
    art.push_back({2103, ShopTradeArtButton(10, 10, Rgb555(70, 70, 160))});
    art.push_back({2104, ShopTradeArtButton(10, 10, Rgb555(110, 110, 220))});
    art.push_back({2105, ShopTradeArtButton(40, 30, kShopTradeArtPaper)});
    art.push_back({2106, ShopTradeArtButton(50, 16, Rgb555(170, 140, 90))});
    // The group editor's name field.
    art.push_back({5210, ShopTradeArtButton(160, 20, kShopTradeArtPaper)});
    art.push_back({5213, ShopTradeArtButton(160, 20, kShopTradeArtPaper)});
    return art;
}

}  // namespace tw::datafiles::dialogs
