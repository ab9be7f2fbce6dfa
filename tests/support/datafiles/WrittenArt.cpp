/*
 * Draws made-up gump pictures for books, spellbooks, bulletin boards and signs from filled
 * rectangles, and gives the items that carry them tile records and static art. Local helpers build
 * single pictures. WrittenGumpArt and ParchmentArt pair each picture with its gump art id.
 * AddWrittenGumpArt hands the first list to a gump index pair, and AddWrittenItems writes into a
 * sample world. FixedWidthFont builds a font whose glyphs all share one size.
 */
#include "support/datafiles/WrittenArt.h"

namespace tw::datafiles::written {

namespace {

// kEdge draws borders, spines and creases, kPaper the pages and sheets, kWood the board, sign and
// board item.
constexpr M_WORD kEdge = Rgb555(60, 40, 20);
constexpr M_WORD kCover = Rgb555(110, 60, 30);
constexpr M_WORD kPaper = Rgb555(236, 226, 196);
constexpr M_WORD kWood = Rgb555(130, 90, 50);

// A one-pixel edge border is drawn over the fill on all four sides, so the fill shows only inside
// (1, 1)-(w - 2, h - 2).
Image Framed(int w, int h, M_WORD fill, M_WORD edge = kEdge) {
    Image img(w, h, fill);
    img.fillRect(0, 0, w, 1, edge);
    img.fillRect(0, h - 1, w, 1, edge);
    img.fillRect(0, 0, 1, h, edge);
    img.fillRect(w - 1, 0, 1, h, edge);
    return img;
}

// An open book: a cover with two pages; the pages lie under the text
// rectangles of the book gump (left 38-194, right 224-380, rows 32-210).
Image OpenBook() {
    // Pages span x 24-205 and 210-391 over rows 14-223; the spine at 205-208 is drawn last, so it
    // also covers the left page's last column.
    Image book = Framed(412, 236, kCover);
    book.fillRect(24, 14, 182, 210, kPaper);
    book.fillRect(210, 14, 182, 210, kPaper);
    book.fillRect(205, 10, 4, 218, kEdge);
    return book;
}

// A folded page corner.
Image Corner(int w, int h, bool left) {
    Image corner(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // along measures distance from the top-left corner, mirrored to top-right when left is
            // false. Only pixels with along below w are set, a triangle whose diagonal gets kEdge.
            // With w = 24, (23, 0) is edge and (0, 0) is fill.
            const int along = left ? x + y : (w - 1 - x) + y;
            if (along < w) corner.set(x, y, along == w - 1 ? kEdge : Rgb555(200, 180, 140));
        }
    return corner;
}

// The spellbook: pages over the index and spell rectangles (left 62-182,
// right 225-348, rows 10-194), with room for the tabs at row 175.
Image SpellbookPicture() {
    Image book = Framed(372, 200, Rgb555(90, 30, 40));
    // Pages span x 46-195 and 206-355 over rows 4-171, leaving plain cover below them down to the
    // border.
    book.fillRect(46, 4, 150, 168, kPaper);
    book.fillRect(206, 4, 150, 168, kPaper);
    // The spine at 198-203 sits in the gap between the pages, rows 2-173.
    book.fillRect(198, 2, 6, 172, kEdge);
    return book;
}

// Spell s's icon: a square of the circle's colour with a mark that moves
// with the spell's place in its circle.
Image SpellIcon(int s) {
    static const M_WORD circles[8] = {
        Rgb555(200, 80, 60),  Rgb555(220, 150, 60), Rgb555(200, 200, 70), Rgb555(80, 180, 90),
        Rgb555(70, 170, 190), Rgb555(80, 100, 210), Rgb555(150, 80, 200), Rgb555(200, 70, 160)};
    // s / 8 picks the colour, so s must lie in 0-63; spell 19 takes colour 2.
    Image icon = Framed(44, 44, circles[s / 8], Rgb555(20, 20, 20));
    const int place = s % 8;
    // The bar moves 4 pixels per place: spell 19, place 3, covers x 18-21; place 7 reaches x 37,
    // inside the border at 43.
    icon.fillRect(6 + place * 4, 8, 4, 28, Rgb555(250, 250, 230));
    return icon;
}

// The board: a wooden frame around a lighter sheet under the list area
// (109-354 by 159-324) with a post area on the left and a scroll track.
Image BoardPicture() {
    Image board = Framed(390, 350, kWood);
    // The sheet covers 100-361 by 150-331 around the list area; the track drawn after it overlaps
    // the sheet's columns 356-361.
    board.fillRect(100, 150, 262, 182, Rgb555(226, 214, 180));
    board.fillRect(18, 168, 78, 86, Rgb555(200, 180, 130));
    board.fillRect(356, 144, 18, 190, Rgb555(90, 60, 30));
    // A second sheet-coloured strip at 150-329 by 34-61, above the list.
    board.fillRect(150, 34, 180, 28, Rgb555(226, 214, 180));
    return board;
}

// The sign: a board on two posts with a sheet nailed over the area in
// which a sign's text is written (30-270 by 30-170).
Image SignPicture() {
    Image sign(300, 200);
    // Posts are drawn before the 184-row board is copied over rows 0-183, which hides their top
    // four rows; they show in rows 184-199.
    sign.fillRect(40, 180, 14, 20, kEdge);
    sign.fillRect(246, 180, 14, 20, kEdge);
    const Image board = Framed(300, 184, kWood);
    for (int y = 0; y < board.height; ++y)
        for (int x = 0; x < board.width; ++x) sign.set(x, y, board.at(x, y));
    // Paper 2 pixels smaller inside this edge rectangle leaves a 2-pixel border; the paper spans
    // 24-275 by 24-175, enclosing the text area.
    sign.fillRect(22, 22, 256, 156, kEdge);
    sign.fillRect(24, 24, 252, 152, kPaper);
    return sign;
}

}  // namespace

// Each id appears once in this list.
std::vector<std::pair<int, Image>> WrittenGumpArt() {
    std::vector<std::pair<int, Image>> art;
    art.push_back({kSignArt, SignPicture()});
    art.push_back({510, OpenBook()});
    art.push_back({511, Corner(24, 24, true)});
    art.push_back({512, Corner(24, 24, false)});

    art.push_back({2220, SpellbookPicture()});
    art.push_back({2234, Framed(40, 30, Rgb555(90, 30, 40))});
    art.push_back({2235, Corner(18, 18, true)});
    art.push_back({2236, Corner(18, 18, false)});
    // Ids 2225-2232, one per circle; red runs 120 + 15 × c, from 120 to 225.
    for (int c = 0; c < 8; ++c)
        art.push_back({2225 + c, Framed(24, 14, Rgb555(120 + 15 * c, 100, 60))});
    art.push_back({2221, Image(6, 10, Rgb555(200, 30, 30))});
    art.push_back({2222, Image(6, 10, Rgb555(200, 30, 30))});
    art.push_back({2223, Image(6, 14, Rgb555(200, 30, 30))});
    art.push_back({2224, Image(6, 14, Rgb555(200, 30, 30))});
    // Ids 2240-2303, one per spell 0-63, the range SpellIcon accepts.
    for (int s = 0; s < 64; ++s) art.push_back({2240 + s, SpellIcon(s)});
    art.push_back({2101, Image(30, 2, Rgb555(120, 90, 60))});

    art.push_back({2170, BoardPicture()});
    art.push_back({2088, Framed(14, 16, Rgb555(200, 170, 110))});
    art.push_back({5411, Framed(16, 16, Rgb555(240, 240, 220))});
    art.push_back({5401, Image(16, 16)});
    // Both boxes get the horizontal bar at 3-10 by 6-7; only collapsed adds the vertical bar,
    // giving a plus against expanded's minus.
    Image collapsed = Framed(14, 14, Rgb555(250, 250, 250));
    collapsed.fillRect(3, 6, 8, 2, kEdge);
    collapsed.fillRect(6, 3, 2, 8, kEdge);
    art.push_back({55, collapsed});
    Image expanded = Framed(14, 14, Rgb555(250, 250, 250));
    expanded.fillRect(3, 6, 8, 2, kEdge);
    art.push_back({56, expanded});

    art.push_back({2179, Framed(80, 16, Rgb555(170, 200, 140))});
    art.push_back({2180, Framed(50, 20, Rgb555(120, 170, 120))});
    art.push_back({2181, Framed(50, 20, Rgb555(200, 100, 90))});
    art.push_back({2182, Framed(50, 20, Rgb555(120, 140, 200))});
    return art;
}

std::vector<std::pair<int, Image>> ParchmentArt() {
    std::vector<std::pair<int, Image>> art;
    art.push_back({2080, Framed(280, 40, Rgb555(226, 214, 180))});
    // 2081 and 2082 are unframed and differ only in shade; 2084 and 2085 are identical.
    art.push_back({2081, Image(280, 40, Rgb555(226, 214, 180))});
    art.push_back({2082, Image(280, 40, Rgb555(218, 206, 172))});
    art.push_back({2083, Framed(280, 30, Rgb555(226, 214, 180))});
    art.push_back({2084, Framed(14, 14, Rgb555(180, 150, 100))});
    art.push_back({2085, Framed(14, 14, Rgb555(180, 150, 100))});
    art.push_back({2091, Image(200, 3, Rgb555(120, 90, 60))});
    art.push_back({2094, Framed(30, 10, Rgb555(160, 130, 90))});
    art.push_back({2095, Framed(30, 10, Rgb555(200, 170, 120))});
    return art;
}

void AddWrittenGumpArt(IndexedPair& gumps) {
    for (const auto& [id, image] : WrittenGumpArt()) AddGumpArt(gumps, id, image);
}

void AddWrittenItems(sample::SampleWorld& world) {
    // Initializers fill ItemTile in declaration order, so the eighth value is height: 2 for the
    // book, 12 for the board.
    constexpr M_DWORD kContainer = 0x200000;
    TileData& t = world.tiles;
    // items is indexed by graphic number; each graphic used here is below kTileCount.
    t.items[kBook] = {0, 0, 0, 0, 0, 0, 0, 2, "book"};
    t.items[kSpellbook] = {kContainer, 0, 0, 0, 0, 0, 0, 2, "spellbook"};
    t.items[kSpell] = {0, 0, 0, 0, 0, 0, 0, 1, "spell"};
    t.items[kBoard] = {kContainer, 0, 0, 0, 0, 0, 0, 12, "bulletin board"};
    t.items[kBoardMessage] = {0, 0, 0, 0, 0, 0, 0, 1, "message"};
    // Each item's static art is stored under 0x4000 plus its graphic.
    world.art.add(0x4000 + kBook, EncodeStaticArt(Framed(18, 14, Rgb555(60, 90, 160))));
    world.art.add(0x4000 + kSpellbook, EncodeStaticArt(Framed(18, 14, Rgb555(140, 40, 50))));
    world.art.add(0x4000 + kSpell, EncodeStaticArt(Framed(8, 8, Rgb555(220, 220, 160))));
    world.art.add(0x4000 + kBoard, EncodeStaticArt(Framed(30, 44, kWood)));
    world.art.add(0x4000 + kBoardMessage, EncodeStaticArt(Framed(8, 8, kPaper)));
}

BitmapFont FixedWidthFont(int width, int height, M_WORD colour) {
    BitmapFont font;
    // Codes above 126 in this range are visited but left unchanged.
    for (int c = 32; c < 32 + kGlyphCount; ++c) {
        Glyph& g = font[c];
        if (c > 126) continue;
        g.width = width;
        g.height = height;
        // Each glyph of 32-126 gets width × height pixels, all 0 at first; the space stays that
        // way.
        g.pixels.assign(static_cast<size_t>(width) * height, 0);
        if (c == ' ') continue;
        // Only interior pixels are set, leaving a one-pixel margin, and the stripes shift with c.
        // 'A' (65) lights (3, 1), (2, 2) and (1, 3), since 65 + 4 is divisible by 3. A width or
        // height below 3 leaves the glyph blank.
        for (int y = 1; y < height - 1; ++y)
            for (int x = 1; x < width - 1; ++x)
                if ((x + y + c) % 3 == 0) g.pixels[static_cast<size_t>(y) * width + x] = colour;
    }
    return font;
}

}  // namespace tw::datafiles::written
