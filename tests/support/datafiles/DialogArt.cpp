/*
 * Draws RGB555 fixture pictures for the paperdoll, amount and item windows and registers carried
 * items in a sample world. Helpers build framed rectangles, filled ellipses and rimmed parts.
 * Body, Shirt, Pants, Hair and BackpackOnFigure share one figure size, so they stack at one
 * corner. DialogGumpArt gathers the (id, picture) pairs and appends ShopTradeGumpArt's pieces
 * last, and AddDialogGumpArt passes that list to AddGumpArt in order. AddDialogItems writes tile
 * data and encoded static art straight into the world it is given.
 */
#include "support/datafiles/DialogArt.h"

namespace tw::datafiles::dialogs {

namespace {

constexpr M_WORD kEdge = Rgb555(60, 40, 20);
constexpr M_WORD kSkin = Rgb555(222, 170, 130);
constexpr M_WORD kSkinEdge = Rgb555(150, 100, 70);
// Grey, so that a hue recolours it.
constexpr M_WORD kShirtGrey = Rgb555(176, 176, 176);
constexpr M_WORD kPantsBlue = Rgb555(60, 70, 130);
constexpr M_WORD kHairBrown = Rgb555(90, 50, 20);
constexpr M_WORD kLeather = Rgb555(140, 90, 40);

// The figure's pictures share one size: drawn at the paperdoll's figure
// corner, they lie over each other.
constexpr int kFigureWidth = 172, kFigureHeight = 244;

// A one-pixel frame of the edge colour drawn over the fill, so a 70 by 22 button keeps 68 by 20
// pixels of fill.
Image FramedPicture(int w, int h, M_WORD fill, M_WORD edge) {
    Image img(w, h, fill);
    img.fillRect(0, 0, w, 1, edge);
    img.fillRect(0, h - 1, w, 1, edge);
    img.fillRect(0, 0, 1, h, edge);
    img.fillRect(w - 1, 0, 1, h, edge);
    return img;
}

void FillEllipse(Image& img, int cx, int cy, int rx, int ry, M_WORD colour) {
    // Integer form of the test (x/rx)^2 + (y/ry)^2 <= 1, multiplied through by rx^2 * ry^2. For rx
    // 17 and ry 21, the point (17, 0) gives 289 * 441 on both sides and is drawn. Points outside
    // the image are skipped, so an ellipse may hang over an edge.
    for (int y = -ry; y <= ry; ++y)
        for (int x = -rx; x <= rx; ++x)
            if (x * x * ry * ry + y * y * rx * rx <= rx * rx * ry * ry) {
                const int px = cx + x, py = cy + y;
                if (px >= 0 && py >= 0 && px < img.width && py < img.height)
                    img.set(px, py, colour);
            }
}

// A rectangle with a darker rim, for the figure's parts.
void Part(Image& img, int x, int y, int w, int h, M_WORD fill, M_WORD rim) {
    // The rim fills the whole rectangle first, and the fill goes one pixel in over it, leaving a
    // one-pixel border.
    img.fillRect(x, y, w, h, rim);
    img.fillRect(x + 1, y + 1, w - 2, h - 2, fill);
}

Image Body(bool female) {
    Image img(kFigureWidth, kFigureHeight);
    const int shoulder = female ? 6 : 0;
    // The larger ellipse in the edge colour, then one a pixel smaller in skin, leaves a one-pixel
    // outline. Drawing them in the other order would hide the skin.
    FillEllipse(img, 86, 30, 17, 21, kSkinEdge);
    FillEllipse(img, 86, 30, 16, 20, kSkin);
    Part(img, 79, 48, 15, 12, kSkin, kSkinEdge);
    // shoulder moves both arms in by 6 and narrows the torso by 12, so arms and torso still meet.
    // Male: arm 40..55, torso 56..116, arm 117..132. Female: arm 46..61, torso 62..110, arm
    // 111..126.
    Part(img, 56 + shoulder, 58, 61 - 2 * shoulder, 84, kSkin, kSkinEdge);
    Part(img, 40 + shoulder, 62, 16, 88, kSkin, kSkinEdge);
    Part(img, 117 - shoulder, 62, 16, 88, kSkin, kSkinEdge);
    // Each hand sits under its arm's centre column (arm x + 8), at the arms' lower end, row 149.
    FillEllipse(img, 48 + shoulder, 156, 8, 8, kSkin);
    FillEllipse(img, 125 - shoulder, 156, 8, 8, kSkin);
    Part(img, 61, 140, 24, 90, kSkin, kSkinEdge);
    Part(img, 88, 140, 24, 90, kSkin, kSkinEdge);
    // Shoes in hair brown start at row 228 and overlap the legs, which end at row 229.
    Part(img, 55, 228, 30, 9, kHairBrown, kEdge);
    Part(img, 88, 228, 30, 9, kHairBrown, kEdge);
    return img;
}

Image Shirt() {
    Image img(kFigureWidth, kFigureHeight);
    // Each part is a little wider than the body part it covers. The torso spans 54..118 against
    // the male's 56..116, and the sleeves span 38..55 and 117..134 over the arms' upper rows.
    Part(img, 54, 57, 65, 88, kShirtGrey, Rgb555(96, 96, 96));
    Part(img, 38, 60, 18, 50, kShirtGrey, Rgb555(96, 96, 96));
    Part(img, 117, 60, 18, 50, kShirtGrey, Rgb555(96, 96, 96));
    return img;
}

Image Pants() {
    Image img(kFigureWidth, kFigureHeight);
    // A waistband in rows 136..155 and two legs from row 150 to 227 cover the body's legs (61..84
    // and 88..111) and stop just above the shoes.
    Part(img, 59, 136, 55, 20, kPantsBlue, kEdge);
    Part(img, 59, 150, 27, 78, kPantsBlue, kEdge);
    Part(img, 87, 150, 27, 78, kPantsBlue, kEdge);
    return img;
}

Image Hair() {
    Image img(kFigureWidth, kFigureHeight);
    // A cap over the head ellipse, which spans columns 69..103, with two locks down its sides at
    // 68..73 and 98..103.
    FillEllipse(img, 86, 20, 18, 13, kHairBrown);
    img.fillRect(68, 20, 6, 22, kHairBrown);
    img.fillRect(98, 20, 6, 22, kHairBrown);
    return img;
}

Image BackpackOnFigure() {
    Image img(kFigureWidth, kFigureHeight);
    // The pack lies right of the figure's right arm, from column 128, with one line across it and
    // a strap toward the shoulder.
    Part(img, 128, 70, 34, 56, kLeather, kEdge);
    img.fillRect(132, 90, 26, 2, kEdge);
    img.fillRect(116, 64, 14, 3, kEdge);
    return img;
}

// Static art of a carried item: a small framed shape of its colour.
Image ItemPicture(int w, int h, M_WORD fill) {
    return FramedPicture(w, h, fill, kEdge);
}

// The picture with `margin` blank columns on either side.
Image WithSideMargin(const Image& picture, int margin) {
    // Each row is copied shifted right by margin. Margin 0 gives an equal copy; margin 2 turns a
    // 10-wide bottle into 14 columns.
    Image wider(picture.width + 2 * margin, picture.height);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) wider.set(x + margin, y, picture.at(x, y));
    return wider;
}

Image Gem() {
    Image img(16, 14);
    for (int y = 0; y < 14; ++y) {
        // half grows 1..7 over rows 0..6 and shrinks 7..1 over rows 7..13. Each row spans 2 * half
        // columns centred on column 8, drawing a diamond 14 wide, light on top and dark below.
        const int half = y < 7 ? y + 1 : 14 - y;
        img.fillRect(8 - half, y, 2 * half, 1,
                     y < 7 ? Rgb555(120, 230, 240) : Rgb555(40, 150, 190));
    }
    return img;
}

}  // namespace

std::vector<std::pair<int, Image>> DialogGumpArt() {
    std::vector<std::pair<int, Image>> art;
    // The paperdoll: its backgrounds (own and another's), the profile
    // picture, the minimized picture.  The title is drawn from row 264 and
    // cut 22 rows above the bottom: the backgrounds leave it room.
    art.push_back({2000, FramedPicture(262, 310, Rgb555(214, 196, 150), kEdge)});
    art.push_back({2001, FramedPicture(262, 310, Rgb555(196, 196, 176), kEdge)});
    art.push_back({2002, FramedPicture(30, 30, Rgb555(240, 226, 180), kEdge)});
    art.push_back({2030, FramedPicture(96, 24, Rgb555(214, 196, 150), kEdge)});
    // The buttons, each normal, pressed and hover: options, quit, the
    // journal, skills, chat, peace, war, status, help.
    const M_WORD colours[] = {Rgb555(120, 140, 200), Rgb555(200, 90, 80),   Rgb555(190, 170, 110),
                              Rgb555(110, 170, 120), Rgb555(170, 120, 190), Rgb555(120, 180, 200),
                              Rgb555(210, 70, 60),   Rgb555(200, 200, 120), Rgb555(150, 150, 150)};
    // Triples at three-id steps fill 2006..2029, then help takes 2031..2033, so 2030 stays free
    // for the minimized picture above.
    const int firsts[] = {2006, 2009, 2012, 2015, 2018, 2021, 2024, 2027, 2031};
    for (int i = 0; i < 9; ++i) {
        const M_WORD c = colours[i];
        // Halves each 5-bit channel. The shift moves every channel down one bit, and the mask
        // clears bits 4, 9 and 14, where the next channel's lowest bit (or bit 15) would land. A
        // channel of 20 becomes 10.
        const M_WORD dark = static_cast<M_WORD>((c >> 1) & 0x3DEF);
        art.push_back({firsts[i], FramedPicture(70, 22, c, kEdge)});
        art.push_back({firsts[i] + 1, FramedPicture(70, 22, dark, kEdge)});
        // The hover picture keeps the normal fill but is framed in white.
        art.push_back({firsts[i] + 2, FramedPicture(70, 22, c, Rgb555(255, 255, 255))});
    }
    // The two human bodies and the worn items' pictures.
    art.push_back({12, Body(false)});
    art.push_back({13, Body(true)});
    // Worn items' figure pictures sit at 50000 plus their animation number, so the backpack's 460
    // lands at 50460.
    art.push_back({50000 + sample::kHairAnimation, Hair()});
    art.push_back({50000 + sample::kShirtAnimation, Shirt()});
    art.push_back({50000 + sample::kPantsAnimation, Pants()});
    art.push_back({50000 + kBackpackAnimation, BackpackOnFigure()});
    // The amount gump, its slider thumb (and lit thumb) and its button.
    Image amount = FramedPicture(168, 64, Rgb555(214, 196, 150), kEdge);
    amount.fillRect(28, 22, 110, 2, kEdge);
    amount.fillRect(26, 40, 66, 18, Rgb555(240, 230, 200));
    art.push_back({2140, amount});
    art.push_back({2117, FramedPicture(10, 14, Rgb555(150, 110, 60), kEdge)});
    art.push_back({2118, FramedPicture(10, 14, Rgb555(220, 170, 90), kEdge)});
    art.push_back({2141, FramedPicture(30, 20, Rgb555(110, 170, 120), kEdge)});
    art.push_back({2142, FramedPicture(30, 20, Rgb555(60, 100, 70), kEdge)});
    // Shop and trade pieces come last, after every piece above.
    for (auto& piece : ShopTradeGumpArt()) art.push_back(std::move(piece));
    return art;
}

void AddDialogGumpArt(IndexedPair& gumps) {
    // Each piece goes through AddGumpArt in list order.
    for (const auto& [id, image] : DialogGumpArt()) AddGumpArt(gumps, id, image);
}

void AddDialogItems(sample::SampleWorld& world, int sideMargin) {
    // Flag bits for the tile data's first field. The backpack and pouch are containers, only the
    // backpack is wearable, and only the gems are stackable.
    constexpr M_DWORD kStackable = 0x800, kContainer = 0x200000, kWearable = 0x400000;
    TileData& t = world.tiles;
    t.items[kBackpack] = {
        kContainer | kWearable, 0, kBackpackLayer, 0, 0, kBackpackAnimation, 0, 4, "backpack"};
    t.items[kPouch] = {kContainer, 0, 0, 0, 0, 0, 0, 2, "pouch"};
    t.items[kBottle] = {0, 0, 0, 0, 0, 0, 0, 2, "bottle"};
    t.items[kDagger] = {0, 0, 0, 0, 0, 0, 0, 1, "dagger"};
    t.items[kGems] = {kStackable, 0, 0, 0, 0, 0, 0, 1, "gem"};
    // Static art goes in at 0x4000 plus the item graphic. The backpack and pouch keep their plain
    // pictures; only the three items below get side margins.
    world.art.add(0x4000 + kBackpack, EncodeStaticArt(ItemPicture(26, 28, kLeather)));
    world.art.add(0x4000 + kPouch, EncodeStaticArt(ItemPicture(20, 18, Rgb555(170, 120, 70))));
    // The lambda reads sideMargin from this call, so one value widens the bottle, dagger and gem
    // alike.
    const auto carried = [&](const Image& picture) {
        return EncodeStaticArt(WithSideMargin(picture, sideMargin));
    };
    world.art.add(0x4000 + kBottle, carried(ItemPicture(10, 22, Rgb555(60, 170, 90))));
    world.art.add(0x4000 + kDagger, carried(ItemPicture(6, 24, Rgb555(200, 200, 210))));
    world.art.add(0x4000 + kGems, carried(Gem()));
}

}  // namespace tw::datafiles::dialogs
