#include "support/datafiles/OptionsData.h"

namespace tw::datafiles::options {

namespace {

const M_WORD kPaper = Rgb555(226, 214, 178), kInk = Rgb555(70, 50, 30), kEdge = Rgb555(120, 90, 50);

Image Framed(int w, int h, M_WORD fill, M_WORD edge) {
    Image image(w, h, edge);
    image.fillRect(1, 1, w - 2, h - 2, fill);
    return image;
}

// A tab: a framed tag with a bar of its own colour; the selected one is
// lighter and has a mark.
Image Tab(int n, bool selected) {
    const M_WORD colour = Rgb555(60 + 18 * n, 120 - 8 * n, 160 - 10 * n);
    Image image = Framed(47, 60, selected ? kPaper : Rgb555(180, 165, 130), kEdge);
    image.fillRect(8, 8, 31, 8 + 3 * n % 20, colour);
    if (selected) image.fillRect(8, 48, 31, 4, kInk);
    return image;
}

// A bottom-row button: a framed face with a short bar in the middle.
Image Button(M_WORD face) {
    Image image = Framed(80, 24, face, kEdge);
    image.fillRect(20, 11, 40, 2, kInk);
    return image;
}

}  // namespace

std::vector<std::pair<int, Image>> OptionsGumpArt() {
    std::vector<std::pair<int, Image>> art;
    // The paper frame: corners, edges and middle.
    for (int id = 2600; id <= 2608; ++id) {
        Image piece(16, 16, kPaper);
        if (id == 2600 || id == 2601 || id == 2602) piece.fillRect(0, 0, 16, 3, kEdge);
        if (id == 2606 || id == 2607 || id == 2608) piece.fillRect(0, 13, 16, 3, kEdge);
        if (id == 2600 || id == 2603 || id == 2606) piece.fillRect(0, 0, 3, 16, kEdge);
        if (id == 2602 || id == 2605 || id == 2608) piece.fillRect(13, 0, 3, 16, kEdge);
        art.push_back({id, piece});
    }
    // The window's side strips give its width.
    art.push_back({202, Framed(20, 40, kPaper, kEdge)});
    art.push_back({203, Framed(20, 40, kPaper, kEdge)});
    // Radio choice off and on, check box off and on, the colour swatch with
    // a transparent hole the colour fills.
    Image choiceOff = Framed(16, 16, kPaper, kEdge);
    Image choiceOn = choiceOff;
    choiceOn.fillRect(4, 4, 8, 8, kInk);
    art.push_back({208, choiceOff});
    art.push_back({209, choiceOn});
    Image checkOff = Framed(18, 18, Rgb555(245, 240, 220), kEdge);
    Image checkOn = checkOff;
    for (int i = 3; i < 15; ++i) {
        checkOn.fillRect(i, i, 2, 1, kInk);
        checkOn.fillRect(17 - i, i, 2, 1, kInk);
    }
    art.push_back({210, checkOff});
    art.push_back({211, checkOn});
    Image swatch(18, 18, kEdge);
    swatch.fillRect(2, 2, 14, 14, 0);
    art.push_back({212, swatch});
    // The slider: left end, middle piece (three of them), right end, thumb.
    Image barEnd(10, 12, kEdge);
    barEnd.fillRect(2, 5, 8, 2, kInk);
    Image barMiddle(40, 12, 0);
    barMiddle.fillRect(0, 5, 40, 2, kInk);
    art.push_back({213, barEnd});
    art.push_back({214, barMiddle});
    art.push_back({215, barEnd});
    art.push_back({216, Framed(8, 12, Rgb555(200, 80, 40), kEdge)});
    // The tabs, unselected and selected.
    constexpr int kTabArts[10][2] = {{218, 217}, {220, 219}, {222, 221}, {224, 223}, {237, 236},
                                     {226, 225}, {228, 227}, {230, 229}, {232, 231}, {235, 234}};
    for (int n = 0; n < 10; ++n) {
        art.push_back({kTabArts[n][0], Tab(n, false)});
        art.push_back({kTabArts[n][1], Tab(n, true)});
    }
    // Cancel, Apply, Default and Okay: up, pressed and hover faces.
    const M_WORD faces[4] = {Rgb555(190, 120, 100), Rgb555(120, 170, 110), Rgb555(150, 150, 190),
                             Rgb555(200, 180, 90)};
    constexpr int kButtons[4][3] = {
        {243, 241, 242}, {239, 240, 238}, {246, 244, 245}, {249, 248, 247}};
    for (int b = 0; b < 4; ++b) {
        art.push_back({kButtons[b][0], Button(faces[b])});
        art.push_back({kButtons[b][1], Button(static_cast<M_WORD>(faces[b] & 0x5EF7))});
        art.push_back({kButtons[b][2], Button(static_cast<M_WORD>(faces[b] | 0x0842))});
    }
    // The scroll bar's track pieces: top, middle and bottom.
    art.push_back({255, Framed(14, 8, Rgb555(150, 130, 100), kEdge)});
    art.push_back({256, Image(14, 8, Rgb555(150, 130, 100))});
    art.push_back({257, Framed(14, 8, Rgb555(150, 130, 100), kEdge)});
    // The word-filter page: the profanity and ignore lists' art (and their
    // rows, + 1), the password field.
    art.push_back({2431, Framed(160, 120, Rgb555(240, 232, 210), kEdge)});
    art.push_back({2432, Image(150, 110, Rgb555(235, 225, 200))});
    art.push_back({2433, Framed(160, 120, Rgb555(240, 232, 210), kEdge)});
    art.push_back({2434, Image(150, 110, Rgb555(235, 225, 200))});
    art.push_back({2440, Framed(120, 20, Rgb555(245, 240, 225), kEdge)});
    // The macro page's key field and its new, delete, previous and next
    // buttons; the password pages' OK and Cancel; the change-password
    // button.
    art.push_back({2443, Framed(100, 20, Rgb555(245, 240, 225), kEdge)});
    for (int id = 2450; id <= 2455; ++id)
        art.push_back({id, Framed(50, 20, Rgb555(150 + 10 * (id - 2450), 170, 120), kEdge)});
    for (int id = 2460; id <= 2474; ++id)
        art.push_back({id, Framed(44, 20, Rgb555(120, 140 + 6 * (id - 2460), 170), kEdge)});
    // The window's art the gump manager asks for before it opens it.
    art.push_back({5000, Framed(40, 30, kPaper, kEdge)});
    art.push_back({5001, Framed(40, 30, kPaper, kEdge)});
    return art;
}

void AddOptionsGumpArt(IndexedPair& gumps) {
    for (const auto& [id, image] : OptionsGumpArt()) AddGumpArt(gumps, id, image);
}

std::vector<std::u16string> OptionsTexts() {
    return {
        u"Some changes take effect the next time the game starts.",
        u"##",
        u"#TAB0",
        u"Sound and music",
        u"How the world sounds.",
        u"Play sound effects",
        u"#CHECKBOX %Sound",
        u"Play music",
        u"#CHECKBOX %Music",
        u"Play footstep sounds",
        u"#CHECKBOX %Footsteps",
        u"Sound volume",
        u"#SLIDER [0-255] %SoundVol",
        u"Reverse the speakers (after a restart)",
        u"#CHECKBOX %ReverseSpeakers$",
        u"##",
        u"#TAB1",
        u"Chat",
        u"The chat window's colours and font.",
        u"Colour of your own text",
        u"#COLOR %ChatColorSelfText",
        u"Chat font",
        u"#UNIFONT %ChatFontNumber",
        u"Highlight of innocents",
        u"#HUE %HighlightColorInnocent",
        u"##",
        u"#TAB2",
        u"Display",
        u"The game window.",
        u"Play window size",
        u"#RADIO [640x480|800x600] %GamePlayWindowSize",
        u"Use the circle of transparency",
        u"#CHECKBOX %UseCircleTrans",
        u"Radius of the circle",
        u"#SLIDER [2-256] %CircleTransRadius",
        u"##",
        u"#TAB4",
        u"Macros",
        u"Keys that run a list of actions.",
        u"Key",
        u"#DUMMY",
        u"Alt",
        u"#DUMMY",
        u"Ctrl",
        u"#DUMMY",
        u"Shift",
        u"#DUMMY",
        u"Actions",
        u"#DUMMY",
        u"Arguments",
        u"#DUMMY",
        u"##",
        u"#TAB9",
        u"Filters",
        u"Words to hide and people to ignore.",
        u"Hide bad language",
        u"#DUMMY",
        u"People ignored",
        u"#DUMMY",
        u"Lock with a password",
        u"#DUMMY",
        u"Password",
        u"#DUMMY",
        u"#END",
    };
}

}  // namespace tw::datafiles::options
