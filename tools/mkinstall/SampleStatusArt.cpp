// Gump art of the status gumps, the target bars and the pointer arrow, in
// place of the plain framed pictures of SampleGumpArt.cpp: the status sheet
// with its title, the values' fields and names and its minimize button,
// the bars with room for a name and three gauges, the gauges' backgrounds
// and fills, the target bar, and an arrow for each of the eight directions.
// The bars of other mobiles and the target bar are grey, so that hues tint
// them.
#include <cmath>

#include "Sample.h"
#include "support/datafiles/LabelFont.h"

namespace mkinstall {

namespace {

using namespace tw::datafiles;

const M_WORD kEdge = Rgb555(60, 40, 20);
const M_WORD kLight = Rgb555(230, 210, 150);

// A panel: fill inside a two-pixel edge, its inner line light.
Image Panel(int w, int h, M_WORD fill) {
    Image image(w, h, kEdge);
    image.fillRect(1, 1, w - 2, h - 2, kLight);
    image.fillRect(2, 2, w - 4, h - 4, fill);
    return image;
}

// The sheet: its title, and each value's field with the value's name
// before it.  The values are written from x 86 (the left column) and 173
// (the right one), the name's row from y 43 and the others in steps of 12
// from y 62: strength, dexterity, intelligence, sex and armour on the
// left; hit points, mana, stamina, gold and weight on the right.  The left
// fields hold five digits, so that the right column's names keep clear of
// both columns' fields.
Image Sheet() {
    Image sheet = Panel(280, 150, Rgb555(120, 96, 64));
    const M_WORD field = Rgb555(228, 214, 176);
    DrawLabel(sheet, 12, 12, "Status", kLight, 2);
    DrawLabel(sheet, 12, 45, "Name", kLight);
    sheet.fillRect(82, 40, 184, 16, field);
    const char* const left[] = {"Str", "Dex", "Int", "Sex", "Armour"};
    const char* const right[] = {"Hits", "Mana", "Stamina", "Gold", "Weight"};
    for (int row = 0; row < 5; ++row) {
        const int y = 59 + 12 * row;
        DrawLabel(sheet, 12, y + 2, left[row], kLight);
        sheet.fillRect(82, y, 34, 11, field);
        DrawLabel(sheet, 120, y + 2, right[row], kLight);
        sheet.fillRect(169, y, 66, 11, field);
    }
    // The minimize button.
    sheet.fillRect(240, 112, 24, 25, kEdge);
    sheet.fillRect(242, 114, 20, 21, kLight);
    sheet.fillRect(246, 122, 12, 4, kEdge);
    return sheet;
}

// The arrow of direction d: d x 45 degrees clockwise from straight up on
// the screen, a shaft and a head, light with a dark outline.
Image Arrow(int d, M_WORD fill = Rgb555(250, 230, 90)) {
    const int size = 24;
    const double angle = d * 3.14159265358979 / 4;
    const double vx = std::sin(angle), vy = -std::cos(angle);
    Image arrow(size, size);
    auto inside = [&](double px, double py) {
        const double along = px * vx + py * vy;
        const double across = std::fabs(px * -vy + py * vx);
        if (along >= -10 && along <= 3 && across <= 1.6) return true;
        return along > 3 && along <= 11 && across <= (11 - along) * 0.75;
    };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double px = x + 0.5 - size / 2.0, py = y + 0.5 - size / 2.0;
            if (inside(px, py)) {
                arrow.set(x, y, fill);
                continue;
            }
            for (int oy = -1; oy <= 1; ++oy)
                for (int ox = -1; ox <= 1; ++ox)
                    if (inside(px + ox, py + oy)) arrow.set(x, y, Rgb555(30, 20, 10));
        }
    return arrow;
}

}  // namespace

void AddStatusArt(IndexedPair& gumps) {
    AddGumpArt(gumps, 2050, Sheet());
    AddGumpArt(gumps, 2051, Panel(160, 52, Rgb555(120, 96, 64)));
    AddGumpArt(gumps, 2052, Panel(160, 52, Rgb555(224, 224, 224)));
    AddGumpArt(gumps, 2055, Panel(160, 52, Rgb555(140, 50, 40)));
    AddGumpArt(gumps, 2053, Image(109, 11, Rgb555(30, 24, 20)));
    AddGumpArt(gumps, 2054, Image(109, 11, Rgb555(60, 110, 230)));
    AddGumpArt(gumps, 2056, Image(109, 11, Rgb555(60, 200, 60)));
    AddGumpArt(gumps, 2057, Image(109, 11, Rgb555(230, 200, 60)));
    Image target(34, 8, Rgb555(40, 40, 40));
    target.fillRect(1, 1, 32, 6, Rgb555(90, 90, 90));
    AddGumpArt(gumps, 4200, target);
    AddGumpArt(gumps, 4201, Image(34, 8, Rgb555(220, 220, 220)));
    for (int d = 0; d < 8; ++d) AddGumpArt(gumps, 4500 + d, Arrow(d));
    // The professions' back button is the westward arrow (4506); under the
    // pointer it lights up (4509), pressed it darkens (4510).
    AddGumpArt(gumps, 4509, Arrow(6, Rgb555(255, 250, 190)));
    AddGumpArt(gumps, 4510, Arrow(6, Rgb555(190, 150, 50)));
}

}  // namespace mkinstall
