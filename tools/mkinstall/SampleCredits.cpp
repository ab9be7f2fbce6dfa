// The credits roll of the sample: "credits.dat" and the picture it rolls
// over (gump art 1280, the whole 640 x 480 screen).
#include "Sample.h"

namespace mkinstall {

namespace {

using namespace tw::datafiles;

// A night sky, darker at the top, with a few fixed stars.
Image NightSky() {
    Image sky(640, 480);
    for (int y = 0; y < 480; ++y)
        sky.fillRect(0, y, 640, 1, Rgb555(8 + y / 24, 10 + y / 20, 30 + y / 8));
    unsigned seed = 12345;
    for (int i = 0; i < 90; ++i) {
        seed = seed * 1103515245 + 12345;
        const int x = static_cast<int>(seed >> 8) % 640;
        seed = seed * 1103515245 + 12345;
        const int y = static_cast<int>(seed >> 8) % 480;
        sky.set(x, y, i % 7 ? Rgb555(150, 150, 180) : Rgb555(240, 240, 255));
    }
    return sky;
}

}  // namespace

void WriteCredits(Output& out, IndexedPair& gumps) {
    AddGumpArt(gumps, 1280, NightSky());
    // Light lines on the dark sky: titles in font 1 and gold, names in font
    // 0 and pale blue (the sample's Unicode fonts are one size).
    out.text("credits.dat",
             "! defaultcolor #E8E0C8 defaultfont 0\n"
             "! font 1 color #FFD060\n"
             "Tarrowmere\n"
             "\n"
             "The sample installation\n"
             "made by mkinstall: every picture, sound and word generated\n"
             "\n"
             "! font 1 color #FFD060\n"
             "The sample shard\n"
             "\n"
             "! color #B0D0F8\n"
             "Guard Oswin\n"
             "at the crossroads\n"
             "! color #B0D0F8\n"
             "Keeper Ama\n"
             "of the Sample Hall\n"
             "! color #B0D0F8\n"
             "Merchant Bryn\n"
             "who sells what he has\n"
             "! color #B0D0F8\n"
             "The traveller\n"
             "who trades three gems\n"
             "\n"
             "! font 1 color #FFD060\n"
             "Thank you for playing\n");
}

}  // namespace mkinstall
