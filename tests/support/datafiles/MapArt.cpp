#include "support/datafiles/MapArt.h"

#include <cmath>
#include <cstdlib>

namespace tw::datafiles {

namespace {

// A square radar background: a dark wooden frame round the key diamond,
// its edge lit.
Image RadarBackground(int side) {
    Image image(side, side, Rgb555(70, 50, 30));
    const int c = side / 2;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const int d = std::abs(x - c) + std::abs(y - c);
            if (d < c - 2)
                image.set(x, y, kRadarKey);
            else if (d < c)
                image.set(x, y, Rgb555(200, 170, 110));
        }
    return image;
}

// A button: a light face in a dark edge, a mark in its middle.
Image Button(int w, int h, M_WORD face, M_WORD mark) {
    Image image(w, h, Rgb555(60, 40, 20));
    image.fillRect(1, 1, w - 2, h - 2, face);
    image.fillRect(w / 2 - 4, h / 2 - 1, 8, 3, mark);
    return image;
}

// The pin: a red round head with a dark rim, transparent round it.
Image Pin() {
    Image image(11, 11);
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 11; ++x) {
            const int d = (x - 5) * (x - 5) + (y - 5) * (y - 5);
            if (d <= 12)
                image.set(x, y, Rgb555(220, 40, 30));
            else if (d <= 25)
                image.set(x, y, Rgb555(60, 10, 10));
        }
    return image;
}

// The compass: a cross with a north point.
Image Compass() {
    Image image(21, 21);
    image.fillRect(10, 2, 1, 17, Rgb555(40, 30, 20));
    image.fillRect(2, 10, 17, 1, Rgb555(40, 30, 20));
    image.fillRect(9, 0, 3, 5, Rgb555(200, 30, 30));
    return image;
}

}  // namespace

void AddMapGumpArt(IndexedPair& gumps) {
    AddGumpArt(gumps, 5010, RadarBackground(160));
    AddGumpArt(gumps, 5011, RadarBackground(120));
    AddGumpArt(gumps, 5016, Button(60, 16, Rgb555(200, 180, 130), Rgb555(120, 90, 50)));
    AddGumpArt(gumps, 5017, Button(60, 16, Rgb555(240, 220, 120), Rgb555(180, 40, 30)));
    AddGumpArt(gumps, 5018, Button(50, 16, Rgb555(200, 180, 130), Rgb555(40, 40, 40)));
    AddGumpArt(gumps, 5020, Pin());
    AddGumpArt(gumps, 5021, Compass());
    // The border: corners and edges of 16 pixels, a parchment middle.
    const M_WORD parchment = Rgb555(226, 208, 160), edge = Rgb555(110, 80, 45);
    for (int id = 5170; id <= 5178; ++id) {
        Image piece(16, 16, id == 5174 ? parchment : edge);
        if (id != 5174) piece.fillRect(3, 3, 10, 10, Rgb555(150, 115, 70));
        AddGumpArt(gumps, id, piece);
    }
    Image sheet(200, 160, parchment);
    sheet.fillRect(0, 0, 200, 3, edge);
    sheet.fillRect(0, 157, 200, 3, edge);
    sheet.fillRect(0, 0, 3, 160, edge);
    sheet.fillRect(197, 0, 3, 160, edge);
    AddGumpArt(gumps, 5022, sheet);
}

void AddMapItem(sample::SampleWorld& world) {
    constexpr M_DWORD kItemObject = 0x100000;
    world.tiles.items[kMapItem] = {kItemObject, 0, 0, 0, 0, 0, 0, 1, "map"};
    Image rolled(24, 12);
    rolled.fillRect(0, 2, 24, 8, Rgb555(226, 208, 160));
    rolled.fillRect(0, 0, 4, 12, Rgb555(180, 150, 100));
    rolled.fillRect(20, 0, 4, 12, Rgb555(180, 150, 100));
    rolled.fillRect(8, 5, 8, 1, Rgb555(120, 80, 40));
    world.art.add(0x4000 + kMapItem, EncodeStaticArt(rolled));
}

std::vector<bool> SampleContinent() {
    const int w = kWorldPictureColumns, h = kWorldPictureRows;
    std::vector<bool> land(static_cast<size_t>(w) * h, false);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // A coast that wanders round (100, 90), an inland lake, and a
            // string of islands to the south-east.
            const double a = std::atan2(y - 90.0, x - 100.0);
            const double r = std::hypot(x - 100.0, y - 90.0);
            const double coast = 95 + 18 * std::sin(3 * a) + 9 * std::sin(7 * a + 1);
            bool here = r < coast && std::hypot(x - 80.0, y - 110.0) > 14;
            for (int i = 0; i < 5; ++i)
                here = here || std::hypot(x - (200.0 + 30 * i), y - (190.0 + 22 * i)) < 12 - i;
            land[static_cast<size_t>(y) * w + x] = here;
        }
    return land;
}

}  // namespace tw::datafiles
