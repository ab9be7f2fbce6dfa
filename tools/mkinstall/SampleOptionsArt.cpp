// The options window's pictures in the sample: the fixture's slider,
// radio choices, swatch, lists and fields, and the sample's own where a
// picture carries words (the tabs' names, the buttons) or serves other
// windows too.  The frame (2600-2608) is also the frame of the mail and
// web windows, which write light text on it, and of the front end's
// character selection and questions, which write dark text as the options
// window does: its face is a middle tone that both stand out from.  The
// check boxes (210 empty, 211 ticked) are also the login screen's and the
// mail window's.
#include <tuple>

#include "Sample.h"
#include "support/datafiles/LabelFont.h"
#include "support/datafiles/OptionsData.h"

namespace mkinstall {

namespace {

using namespace tw::datafiles;

const M_WORD kFrameFace = Rgb555(138, 116, 88);
const M_WORD kFrameEdge = Rgb555(72, 50, 30);
const M_WORD kFrameLight = Rgb555(176, 154, 118);
const M_WORD kTabInk = Rgb555(40, 28, 16);

// One piece of the nine: the face, with the outer edge (3 pixels dark and
// a light line inside it) on the sides named.  The top pieces are 30
// pixels high, room for a title in the border.
Image FramePiece(int w, int h, bool top, bool bottom, bool left, bool right) {
    Image piece(w, h, kFrameFace);
    if (top) {
        piece.fillRect(0, 3, w, 1, kFrameLight);
        piece.fillRect(0, 0, w, 3, kFrameEdge);
    }
    if (bottom) {
        piece.fillRect(0, h - 4, w, 1, kFrameLight);
        piece.fillRect(0, h - 3, w, 3, kFrameEdge);
    }
    if (left) {
        piece.fillRect(3, top ? 3 : 0, 1, h - (top ? 3 : 0) - (bottom ? 3 : 0), kFrameLight);
        piece.fillRect(0, 0, 3, h, kFrameEdge);
    }
    if (right) {
        piece.fillRect(w - 4, top ? 3 : 0, 1, h - (top ? 3 : 0) - (bottom ? 3 : 0), kFrameLight);
        piece.fillRect(w - 3, 0, 3, h, kFrameEdge);
    }
    return piece;
}

// A tab: a tag with its name, the chosen one lighter and marked.  The
// tabs of the right column stand where the column's scroll bar begins 27
// pixels in: they are 27 wide, their names written downwards.
Image Tab(const std::string& name, bool chosen, bool right) {
    const int w = right ? 27 : 47;
    Image tab = Framed(w, 60, chosen ? Rgb555(232, 220, 186) : Rgb555(176, 160, 126), kFrameEdge);
    if (right) {
        const int top = (60 - 8 * static_cast<int>(name.size()) + 1) / 2;
        for (size_t i = 0; i < name.size(); ++i)
            DrawLabelCentred(tab, 0, top + 8 * static_cast<int>(i), w, kLabelHeight,
                             name.substr(i, 1), kTabInk);
        if (chosen) tab.fillRect(3, 3, 2, 54, kTabInk);
    } else {
        DrawLabelCentred(tab, 1, 0, w - 2, 60, name, kTabInk);
        if (chosen) tab.fillRect(6, 42, 35, 2, kTabInk);
    }
    return tab;
}

// A scroll bar's arrow: a raised face (sunk while pressed) with a dark
// triangle pointing the way it scrolls.
Image ScrollArrow(bool up, bool pressed) {
    constexpr int kSize = 20;
    const M_WORD face = pressed ? Rgb555(176, 154, 108) : Rgb555(214, 192, 142);
    Image arrow = Framed(kSize, kSize, face, kFrameEdge);
    arrow.fillRect(1, 1, kSize - 2, 1, pressed ? Rgb555(140, 116, 80) : Rgb555(240, 226, 190));
    const int drop = pressed ? 1 : 0;
    for (int row = 0; row < 6; ++row)
        arrow.fillRect(9 - row, (up ? 6 + row : 13 - row) + drop, 2 + 2 * row, 1, kTabInk);
    return arrow;
}

}  // namespace

void AddOptionsArt(IndexedPair& gumps) {
    // The fixture's pieces that carry no words.
    for (const auto& [id, image] : options::OptionsGumpArt()) {
        const bool wordless = id == 208 || id == 209 || id == 212 || id == 2440;
        if (wordless) AddGumpArt(gumps, id, image);
    }
    // The word list (2431, its rows' background 2430 under its entries) and
    // the ignore list (2433, its rows' 2434) end above the switch and the
    // button below them (y 242): five rows each.
    const M_WORD list = Rgb555(240, 232, 210), rows = Rgb555(235, 225, 200);
    AddGumpArt(gumps, 2431, Framed(160, 96, list, kFrameEdge));
    AddGumpArt(gumps, 2433, Framed(160, 96, list, kFrameEdge));
    AddGumpArt(gumps, 2430, Image(150, 86, rows));
    AddGumpArt(gumps, 2432, Image(150, 86, rows));
    AddGumpArt(gumps, 2434, Image(150, 86, rows));
    // The macro page's key field ends before the label after it (x 212);
    // an action row's action and argument fields.
    const M_WORD field = Rgb555(245, 240, 225);
    AddGumpArt(gumps, 2443, Framed(66, 20, field, kFrameEdge));
    AddGumpArt(gumps, 2445, Framed(110, 20, field, kFrameEdge));
    AddGumpArt(gumps, 2446, Framed(150, 20, field, kFrameEdge));
    // The scroll bars' track (the top, middle and bottom pieces of the
    // options window's bar and of every list's), joined without seams.
    Image track(20, 8, Rgb555(120, 100, 76));
    track.fillRect(0, 0, 1, 8, kFrameEdge);
    track.fillRect(19, 0, 1, 8, kFrameEdge);
    Image trackTop = track, trackBottom = track;
    trackTop.fillRect(0, 0, 20, 1, kFrameEdge);
    trackBottom.fillRect(0, 7, 20, 1, kFrameEdge);
    AddGumpArt(gumps, 257, trackTop);
    AddGumpArt(gumps, 256, track);
    AddGumpArt(gumps, 255, trackBottom);
    // Their arrows (250 up, 252 down, each with its pressed face) and thumb
    // (254), as wide as the track: every scroll bar of the options window,
    // the lists, the chat windows, the popup help, the mail windows and the
    // description boxes shows which way each end scrolls.
    for (const auto& [id, up, pressed] :
         {std::tuple{250, true, false}, std::tuple{251, true, true}, std::tuple{252, false, false},
          std::tuple{253, false, true}})
        AddGumpArt(gumps, id, ScrollArrow(up, pressed));
    AddGumpArt(gumps, 254, Thumb(20, 16));

    // The top-left piece is wider than the others (its face runs on as the
    // top edge's): the message boxes take their width from it, and a small
    // box's text stands 44 pixels in and wraps 115 pixels on.
    const bool top[] = {true, true, true, false, false, false, false, false, false};
    const bool bottom[] = {false, false, false, false, false, false, true, true, true};
    for (int i = 0; i < 9; ++i) {
        const bool left = i % 3 == 0, right = i % 3 == 2;
        AddGumpArt(gumps, 2600 + i,
                   FramePiece(i == 0 ? 44 : 16, top[i] ? 30 : 16, top[i], bottom[i], left, right));
    }

    // The slider (213, 214 three times, 215, its thumb 216), also the
    // character creation's: pieces 20 pixels square, as the creation's
    // sliders and their stats' places are laid out for.
    Image trackEnd(20, 20), trackMiddle(20, 20);
    trackEnd.fillRect(0, 6, 3, 9, kFrameEdge);
    trackEnd.fillRect(0, 9, 20, 3, kFrameEdge);
    trackMiddle.fillRect(0, 9, 20, 3, kFrameEdge);
    Image trackStart = trackEnd;
    trackEnd = Image(20, 20);
    trackEnd.fillRect(17, 6, 3, 9, kFrameEdge);
    trackEnd.fillRect(0, 9, 20, 3, kFrameEdge);
    AddGumpArt(gumps, 213, trackStart);
    AddGumpArt(gumps, 214, trackMiddle);
    AddGumpArt(gumps, 215, trackEnd);
    Image thumb(20, 20);
    thumb.fillRect(5, 2, 10, 16, kFrameEdge);
    thumb.fillRect(6, 3, 8, 14, Rgb555(214, 120, 60));
    AddGumpArt(gumps, 216, thumb);

    AddGumpArt(gumps, 210, CheckBox(false));
    AddGumpArt(gumps, 211, CheckBox(true));
    // The macro page's modifier keys and the filter page's switches: off,
    // off under the pointer, on, on under the pointer.
    AddGumpArt(gumps, 2151, CheckBox(false));
    AddGumpArt(gumps, 2152, CheckBox(false, true));
    AddGumpArt(gumps, 2153, CheckBox(true));
    AddGumpArt(gumps, 2154, CheckBox(true, true));

    // The tabs (their names those of the sample's layout), unchosen and
    // chosen.
    constexpr struct {
        int unchosen, chosen;
        const char* name;
    } kTabs[] = {{218, 217, "Sound"},  {220, 219, "Chat"},   {222, 221, "View"},
                 {224, 223, "Help"},   {237, 236, "Macros"}, {226, 225, "Colour"},
                 {228, 227, "People"}, {230, 229, "Speech"}, {232, 231, "Play"},
                 {235, 234, "Filter"}};
    for (int tab = 0; tab < 10; ++tab) {
        AddGumpArt(gumps, kTabs[tab].unchosen, Tab(kTabs[tab].name, false, tab >= 5));
        AddGumpArt(gumps, kTabs[tab].chosen, Tab(kTabs[tab].name, true, tab >= 5));
    }

    // The bottom row, the macro page's and the password pages' buttons.
    AddLabelledButton(gumps, {243, 241, 242}, 80, 24, Rgb555(214, 150, 120), "Cancel");
    AddLabelledButton(gumps, {239, 240, 238}, 80, 24, Rgb555(150, 196, 130), "Apply");
    AddLabelledButton(gumps, {246, 244, 245}, 80, 24, Rgb555(170, 170, 210), "Default");
    AddLabelledButton(gumps, {249, 248, 247}, 80, 24, Rgb555(220, 196, 110), "Okay");
    AddLabelledButton(gumps, {2460, 2461, 2462}, 44, 20, kButtonFace, "New");
    AddLabelledButton(gumps, {2463, 2464, 2465}, 50, 20, kButtonFace, "Delete");
    AddLabelledButton(gumps, {2466, 2467, 2468}, 56, 20, kButtonFace, "Previous");
    AddLabelledButton(gumps, {2469, 2470, 2471}, 44, 20, kButtonFace, "Next");
    // The password's button stands before its label (x 332).
    AddLabelledButton(gumps, {2472, 2473, 2474}, 28, 20, kButtonFace, "Set");
    AddLabelledButton(gumps, {2450, 2451, 2452}, 50, 20, kButtonFace, "OK");
    AddLabelledButton(gumps, {2455, 2454, 2453}, 50, 20, kButtonFace, "Cancel");
}

}  // namespace mkinstall
