// The front end's pictures that say what they are, over the plainer ones of
// the same ids: the title over the main menu and the login box's emblem
// under it, the column of buttons that every front-end screen shows, the
// character selection's buttons, the shard list's default and sort buttons,
// the arrows on to the next screen and back, and the buttons of the message
// boxes and questions.  They are in a warm face with dark words, as the
// other labelled buttons are.
#include <cmath>
#include <cstdlib>
#include <utility>

#include "Sample.h"
#include "support/datafiles/LabelFont.h"

namespace mkinstall {

namespace {

using namespace tw::datafiles;

const M_WORD kFrontEdge = Rgb555(60, 40, 20);
const M_WORD kFrontTitleInk = Rgb555(240, 226, 180);

// The login box's picture: no control but the emblem of the place the game
// is named for, a tower over the water on a shield, with no frame and
// nothing round it (the box draws it over the menu's background), so that
// it reads as a picture and not as a button.
Image Emblem() {
    constexpr int kWidth = 44, kHeight = 52;
    const M_WORD field = Rgb555(240, 226, 180), water = Rgb555(70, 110, 170),
                 stone = Rgb555(128, 104, 80);
    Image emblem(kWidth, kHeight);
    // The shield: straight sides, then narrowing to a point; its rim two
    // pixels of the title's brown.
    auto half = [](int y) { return y < 28 ? 22 : 22 * (kHeight - y) / (kHeight - 28); };
    for (int y = 0; y < kHeight; ++y) {
        const int h = half(y);
        emblem.fillRect(22 - h, y, 2 * h, 1, kFrontEdge);
        const int inner = y < 2 ? 0 : half(y + 2) - 2;
        if (inner > 0) emblem.fillRect(22 - inner, y, 2 * inner, 1, field);
    }
    // The water: the lower part of the field, with two lighter ripples.
    for (int y = 32; y < kHeight - 4; ++y) {
        const int inner = half(y + 2) - 2;
        if (inner > 0) emblem.fillRect(22 - inner, y, 2 * inner, 1, water);
    }
    for (int ripple : {36, 41})
        for (int x = 10; x < 34; x += 6)
            for (int dot = x; dot < x + 3; ++dot)
                if (std::abs(2 * dot + 1 - kWidth) < 2 * (half(ripple + 2) - 2))
                    emblem.set(dot, ripple, Rgb555(170, 200, 230));
    // The tower standing in it: battlements, a window and a door.
    emblem.fillRect(16, 12, 12, 22, stone);
    for (int x = 16; x < 28; x += 4) emblem.fillRect(x, 8, 2, 4, stone);
    emblem.fillRect(21, 17, 2, 4, kFrontEdge);
    emblem.fillRect(20, 27, 4, 5, kFrontEdge);
    return emblem;
}

// The starting-city map (5528, drawn at 57, 49): land in the sea, whose
// towns' names the client writes over it.  Its left 24 columns are clear,
// so that the front end's column of buttons (ending at x 78) lies beside
// it and hides no town.
Image CityMap() {
    constexpr int kSize = 380, kClear = 24;
    const M_WORD sea = Rgb555(56, 86, 128), land = Rgb555(112, 132, 84),
                 coast = Rgb555(196, 184, 132), edge = Rgb555(40, 30, 20);
    Image map(kSize, kSize);
    map.fillRect(kClear, 0, kSize - kClear, kSize, edge);
    map.fillRect(kClear + 2, 2, kSize - kClear - 4, kSize - 4, sea);
    for (int y = 10; y < kSize - 10; ++y) {
        const int left = kClear + 10 + static_cast<int>(6 * std::sin(y / 17.0));
        const int right = kSize - 16 - static_cast<int>(8 * std::sin(y / 29.0));
        map.fillRect(left, y, right - left, 1, coast);
        map.fillRect(left + 2, y, right - left - 4, 1, land);
    }
    return map;
}

}  // namespace

void AddFrontEndArt(IndexedPair& gumps) {
    // The title over the main menu, at its top left; the login box's
    // picture (1418) stands just below its right end.
    Image title = Framed(280, 40, Rgb555(90, 60, 30), Rgb555(230, 210, 150));
    DrawLabelCentred(title, 0, 0, 280, 40, "Tarrowmere", kFrontTitleInk, 3);
    AddGumpArt(gumps, 5536, title);
    AddGumpArt(gumps, 1418, Emblem());

    // The column, each the up, pressed and lit face of its first id, at x
    // 14 of every front-end screen: 64 wide, so that it ends left of what
    // those screens draw from x 80 on (the login box, the professions'
    // frame, the appearance's panels, the towns of the map).  Quit stands at
    // the top right (x 555), within the 640-pixel screen.
    constexpr int kColumnWidth = 64;
    const struct {
        ButtonIds ids;
        int width;
        const char* label;
    } column[] = {
        {{5507, 5509, 5508}, kColumnWidth, "Credits"},
        {{5510, 5512, 5511}, kColumnWidth, "Main Menu"},
        {{5513, 5515, 5514}, 80, "Quit"},
        {{5522, 5524, 5523}, kColumnWidth, "Sign Up"},
        {{5525, 5527, 5526}, kColumnWidth, "Support"},
    };
    for (const auto& b : column) AddLabelledButton(gumps, b.ids, b.width, 24, kButtonFace, b.label);
    // The account and web site buttons are always disabled, which the
    // client shows through a hue that takes only grey pixels (the sample's
    // keeps them grey): their faces are all grey, so they look out of use.
    for (const auto& [first, label] : {std::pair{5516, "Account"}, std::pair{5519, "Web Site"}}) {
        Image face = Framed(kColumnWidth, 24, Rgb555(184, 184, 184), Rgb555(112, 112, 112));
        DrawLabelCentred(face, 0, 0, kColumnWidth, 24, label, Rgb555(120, 120, 120));
        for (int id = first; id < first + 3; ++id) AddGumpArt(gumps, id, face);
    }

    // The login box's frame (5054-5062, the tutorial's too): light paper in
    // a dark edge, on which the box's dark blue words and the account's
    // outlined letters read, focused or not.
    for (int piece = 0; piece < 9; ++piece) {
        Image image(16, 16, Rgb555(232, 224, 204));
        const M_WORD edge = Rgb555(70, 60, 90), light = Rgb555(250, 246, 232);
        if (piece < 3) {
            image.fillRect(0, 3, 16, 1, light);
            image.fillRect(0, 0, 16, 3, edge);
        }
        if (piece % 3 == 0) {
            image.fillRect(3, 0, 1, 16, light);
            image.fillRect(0, 0, 3, 16, edge);
        }
        if (piece > 5) image.fillRect(0, 13, 16, 3, edge);
        if (piece % 3 == 2) image.fillRect(13, 0, 3, 16, edge);
        AddGumpArt(gumps, 5054 + piece, image);
    }

    // The appearance page's pictures round the name field (250, 63, 210 x
    // 30, whose letters stand from y 65): its caption above it (1801 at
    // 280, 53), a rule under the letters with a tick at either end (1802
    // at 240, 1803 at 247 and 1804 at 463, all at y 73); the figure's
    // shadow under its feet (1800 at the figure's place, 238, 98); and the
    // male and female buttons (at 310, 408), each saying which it is.
    const M_WORD ink = Rgb555(30, 24, 60);
    Image caption(120, 9);
    DrawLabel(caption, 0, 1, "Character name", ink);
    AddGumpArt(gumps, 1801, caption);
    Image tick(3, 14);
    tick.fillRect(0, 6, 3, 8, ink);
    AddGumpArt(gumps, 1802, tick);
    AddGumpArt(gumps, 1804, tick);
    Image rule(214, 14);
    rule.fillRect(0, 12, 214, 2, ink);
    AddGumpArt(gumps, 1803, rule);
    Image shadow(64, 176);
    for (int y = 164; y < 176; ++y) {
        const int half = 30 - std::abs(2 * y - 339) * 2;
        if (half > 0) shadow.fillRect(32 - half, y, 2 * half, 1, Rgb555(70, 80, 110));
    }
    AddGumpArt(gumps, 1800, shadow);
    AddGumpArt(gumps, 5528, CityMap());
    // The map's marks of the towns, drawn where each name starts before the
    // name is written: a rule under the name's first letters, bright under
    // the chosen town, so that no mark covers a letter.
    for (const auto& [id, colour] :
         {std::pair{1209, Rgb555(240, 226, 180)}, std::pair{1210, Rgb555(255, 250, 120)}}) {
        Image mark(24, 16);
        mark.fillRect(0, 14, 24, 2, kFrontEdge);
        mark.fillRect(1, 14, 22, 1, colour);
        AddGumpArt(gumps, id, mark);
    }

    // The professions' heading (1419, at 145, 57, left of the picture's
    // frame at 222) and the custom mode's picture, up and pressed (5504,
    // 5506), as large as the professions' own.
    Image heading = Framed(76, 20, Rgb555(232, 220, 186), kFrontEdge);
    DrawLabelCentred(heading, 0, 0, 76, 20, "Profession", Rgb555(30, 20, 10));
    AddGumpArt(gumps, 1419, heading);
    for (const auto& [id, face] :
         {std::pair{5504, Rgb555(150, 170, 120)}, std::pair{5506, Rgb555(110, 130, 90)}}) {
        Image own = Framed(60, 60, face, Rgb555(230, 210, 150));
        DrawLabelCentred(own, 0, 0, 60, 60, "?", Rgb555(250, 246, 220), 4);
        AddGumpArt(gumps, id, own);
    }
    AddLabelledButton(gumps, {1808, 1810, 1809}, 60, 24, kButtonFace, "Male");
    AddLabelledButton(gumps, {1805, 1807, 1806}, 60, 24, kButtonFace, "Female");

    // The character selection's new and delete buttons.
    AddLabelledButton(gumps, {5533, 5535, 5534}, 60, 24, kButtonFace, "New");
    AddLabelledButton(gumps, {5530, 5532, 5531}, 60, 24, kButtonFace, "Delete");
    // Back and on (also character creation's, side by side there).
    AddLabelledButton(gumps, {5537, 5539, 5538}, 24, 24, Rgb555(170, 196, 150), "<", 2);
    AddLabelledButton(gumps, {5540, 5542, 5541}, 24, 24, Rgb555(170, 196, 150), ">", 2);

    // The frame of the character creation's profession buttons, whose
    // 60-pixel pictures stand in it at (9, 8), and of the shard list's
    // default shard button (at x 150, the button 10 pixels in, the shard's
    // name after it at x 240).  Then the shard list's sort buttons by load,
    // time zone and ping.
    AddGumpArt(gumps, 1417, Framed(78, 76, Rgb555(120, 100, 76), kFrontEdge));
    AddLabelledButton(gumps, {5608, 5610, 5609}, 66, 24, kButtonFace, "Play");
    AddLabelledButton(gumps, {2363, 2364, 2365}, 60, 20, kButtonFace, "Load");
    AddLabelledButton(gumps, {2366, 2367, 2368}, 60, 20, kButtonFace, "Zone");
    AddLabelledButton(gumps, {2369, 2370, 2371}, 60, 20, kButtonFace, "Ping");

    // The message boxes' buttons, low enough that a small box's text above
    // them stays clear: "Close" (1150) on most boxes and as the delete
    // question's way out, "OK" (1153) on the others (the connection lost
    // in play, say) and as the delete question's yes.  A box stands its
    // button twice the button's height above its foot, and a small box is
    // 93 pixels high (the frame's top piece is 30) with three lines of
    // words from y 44: 10 pixels leave the button below a third line.  Then
    // the play question's and the text query's OK and Cancel.
    AddLabelledButton(gumps, {1150, 1152, 1151}, 40, 10, kButtonFace, "Close");
    AddLabelledButton(gumps, {1153, 1155, 1154}, 40, 10, kButtonFace, "OK");
    AddLabelledButton(gumps, {1147, 1148, 1149}, 60, 24, kButtonFace, "OK");
    AddLabelledButton(gumps, {1144, 1145, 1146}, 60, 24, kButtonFace, "Cancel");
}

}  // namespace mkinstall
