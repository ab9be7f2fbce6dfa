// The front end's pictures that say what they are, over the plainer ones of
// the same ids: the title over the main menu and the login box's emblem
// under it, the column of buttons that every front-end screen shows, the
// character selection's buttons, the shard list's default and sort buttons,
// the arrows on to the next screen and back, and the buttons of the message
// boxes and questions.  They are in a warm face with dark words, as the
// other labelled buttons are.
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

}  // namespace

void AddFrontEndArt(IndexedPair& gumps) {
    // The title over the main menu, at its top left; the login box's
    // picture (1418) stands just below its right end.
    Image title = Framed(280, 40, Rgb555(90, 60, 30), Rgb555(230, 210, 150));
    DrawLabelCentred(title, 0, 0, 280, 40, "Tarrowmere", kFrontTitleInk, 3);
    AddGumpArt(gumps, 5536, title);
    AddGumpArt(gumps, 1418, Emblem());

    // The column, each the up, pressed and lit face of its first id.  Quit
    // stands at the top right (x 555): narrower, so that it ends on the
    // 640-pixel screen.
    const struct {
        ButtonIds ids;
        int width;
        const char* label;
    } column[] = {
        {{5507, 5509, 5508}, 100, "Credits"}, {{5510, 5512, 5511}, 100, "Main Menu"},
        {{5513, 5515, 5514}, 80, "Quit"},     {{5522, 5524, 5523}, 100, "Sign Up"},
        {{5525, 5527, 5526}, 100, "Support"},
    };
    for (const auto& b : column) AddLabelledButton(gumps, b.ids, b.width, 24, kButtonFace, b.label);
    // The account and web site buttons are always disabled, which the
    // client shows through a hue that takes only grey pixels (the sample's
    // keeps them grey): their faces are all grey, so they look out of use.
    for (const auto& [first, label] : {std::pair{5516, "Account"}, std::pair{5519, "Web Site"}}) {
        Image face = Framed(100, 24, Rgb555(184, 184, 184), Rgb555(112, 112, 112));
        DrawLabelCentred(face, 0, 0, 100, 24, label, Rgb555(120, 120, 120));
        for (int id = first; id < first + 3; ++id) AddGumpArt(gumps, id, face);
    }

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
    // in play, say) and as the delete question's yes.  Then the play
    // question's and the text query's OK and Cancel.
    AddLabelledButton(gumps, {1150, 1152, 1151}, 40, 16, kButtonFace, "Close");
    AddLabelledButton(gumps, {1153, 1155, 1154}, 40, 16, kButtonFace, "OK");
    AddLabelledButton(gumps, {1147, 1148, 1149}, 60, 24, kButtonFace, "OK");
    AddLabelledButton(gumps, {1144, 1145, 1146}, 60, 24, kButtonFace, "Cancel");
}

}  // namespace mkinstall
