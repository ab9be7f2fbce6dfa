// The sample's pictures that carry their own words, over the plainer ones
// of the same ids: the paperdoll's buttons, the fighting style window and
// its buttons, the framed windows' standard buttons, the titles of the
// skills window and the journal, the text menu's and the hue picker's
// buttons, the picture menu's scroll buttons, the amount window's OK, the
// course map's switch and clear button, and the bulletin board's post area,
// its scroll arrows and its messages' buttons; and the text query's entry.
#include <string>
#include <utility>

#include "Sample.h"
#include "support/datafiles/DialogArt.h"
#include "support/datafiles/LabelFont.h"
#include "support/datafiles/WrittenArt.h"

namespace mkinstall {

namespace {

using namespace tw::datafiles;

const M_WORD kWood = Rgb555(150, 110, 70);
const M_WORD kWoodEdge = Rgb555(60, 40, 20);
const M_WORD kLightInk = Rgb555(240, 226, 180);
const M_WORD kDarkInk = Rgb555(30, 20, 10);

// An arrow head pointing left (dx -1) or right (dx 1) in a w x h box.
void DrawArrowHead(Image& image, int x, int y, int w, int h, int dx, M_WORD colour) {
    const int half = h / 2;
    for (int i = 0; i < w && i <= half; ++i) {
        const int column = dx < 0 ? x + i : x + w - 1 - i;
        image.fillRect(column, y + half - i, 1, 2 * i + 1, colour);
    }
}

// The fighting style window: its title, the minimize button, the names of
// the style row and of the two sliders, their tracks and step arrows.
Image FightingWindow() {
    Image window(290, 215, kWoodEdge);
    window.fillRect(2, 2, 286, 211, kWood);
    DrawLabel(window, 20, 26, "Fighting style", kLightInk, 2);
    // The minimize button's rectangle (254, 20)-(277, 44).
    window.fillRect(254, 20, 23, 24, kWoodEdge);
    window.fillRect(256, 22, 19, 20, Rgb555(214, 196, 150));
    window.fillRect(260, 31, 11, 3, kWoodEdge);
    DrawLabel(window, 20, 73, "Style", kLightInk);
    const struct {
        int y;
        const char* name;
    } rows[] = {{108, "Value 1"}, {150, "Value 2"}};
    for (const auto& row : rows) {
        DrawLabel(window, 20, row.y + 3, row.name, kLightInk);
        // The track the thumb runs along, from x 92 to the end of its 197.
        window.fillRect(92, row.y + 5, 115, 4, kWoodEdge);
        // The step buttons' rectangles, left of and over the track's end.
        DrawArrowHead(window, 82, row.y + 1, 8, 12, -1, kLightInk);
        DrawArrowHead(window, 199, row.y + 1, 7, 12, 1, kLightInk);
    }
    return window;
}

// The board with the words of its post area (18-96 by 168-254, where a
// click opens a message to write) over the fixtures' plain board, and the
// arrows of its scroll bar at the ends of its track, where the board's
// click areas (356, 144)-(374, 156) and (356, 320)-(374, 334) scroll it.
Image Board() {
    Image board;
    for (const auto& [id, image] : written::WrittenGumpArt())
        if (id == 2170) board = image;
    DrawLabelCentred(board, 18, 176, 78, 30, "Post", kDarkInk, 2);
    DrawLabelCentred(board, 18, 206, 78, 20, "a message", kDarkInk);
    for (const auto& [top, up] : {std::pair{144, true}, std::pair{320, false}}) {
        board.fillRect(356, top, 18, 14, kWoodEdge);
        board.fillRect(357, top + 1, 16, 12, kButtonFace);
        for (int row = 0; row < 4; ++row)
            board.fillRect(364 - row, up ? top + 5 + row : top + 8 - row, 2 + 2 * row, 1, kDarkInk);
    }
    return board;
}

// The hue picker's window: the shade slider's groove and the marks of its
// two step buttons, (26, 142) and (184, 142), each 14 x 17, where the
// window has only their places.
Image HuePicker() {
    Image window(270, 170, kWoodEdge);
    window.fillRect(2, 2, 266, 166, kWood);
    window.fillRect(40, 149, 144, 3, kWoodEdge);
    for (int x : {26, 184}) window.fillRect(x, 142, 14, 17, Rgb555(200, 180, 130));
    DrawArrowHead(window, 29, 145, 7, 11, -1, kDarkInk);
    DrawArrowHead(window, 188, 145, 7, 11, 1, kDarkInk);
    DrawLabel(window, 34, 124, "Shade", kLightInk);
    return window;
}

// The picture menu's window: the strip its pictures scroll in (40, 47,
// 217 x 44), the field that names the one under the pointer (39, 103) and
// the two scroll buttons, which are click areas over the window,
// (22, 61)-(35, 79) and (261, 61)-(274, 79): the window draws them.
Image PictureMenu() {
    Image window(296, 130, kWoodEdge);
    window.fillRect(2, 2, 292, 126, kWood);
    window.fillRect(38, 45, 221, 48, kWoodEdge);
    window.fillRect(40, 47, 217, 44, Rgb555(226, 212, 170));
    window.fillRect(39, 103, 218, 16, Rgb555(226, 212, 170));
    for (int x : {22, 261}) {
        window.fillRect(x, 61, 14, 19, kWoodEdge);
        window.fillRect(x + 1, 62, 12, 17, kButtonFace);
        window.fillRect(x + 1, 62, 12, 1, Rgb555(236, 220, 180));
    }
    DrawArrowHead(window, 25, 64, 7, 13, -1, kDarkInk);
    DrawArrowHead(window, 265, 64, 7, 13, 1, kDarkInk);
    return window;
}

// The text query's entry (at 60, 130 under the description line at 125)
// and its frames under the pointer and selected: the field's box starts
// three rows down, clear of the description above it, and its text (five
// rows down) stands a row inside the box's edge.
Image QueryEntry(M_WORD paper) {
    constexpr int kClear = 3;
    Image entry(220, 24);
    entry.fillRect(0, kClear, 220, 24 - kClear, kWoodEdge);
    entry.fillRect(1, kClear + 1, 218, 22 - kClear, paper);
    return entry;
}

}  // namespace

void AddLabelledArt(IndexedPair& gumps) {
    // The paperdoll's column of buttons (70 x 22, as the fixture's): each
    // the up, pressed and lit face of its first id.
    const struct {
        int first;
        M_WORD face;
        const char* label;
    } dollButtons[] = {
        {2006, Rgb555(120, 140, 200), "Options"}, {2009, Rgb555(210, 110, 100), "Quit"},
        {2012, Rgb555(200, 180, 120), "Journal"}, {2015, Rgb555(120, 180, 130), "Skills"},
        {2018, Rgb555(180, 130, 200), "Chat"},    {2021, Rgb555(130, 190, 210), "Peace"},
        {2024, Rgb555(220, 90, 80), "War"},       {2027, Rgb555(210, 210, 130), "Status"},
        {2031, Rgb555(170, 170, 170), "Help"},
    };
    for (const auto& b : dollButtons)
        AddLabelledButton(gumps, {b.first, b.first + 1, b.first + 2}, 70, 22, b.face, b.label);

    AddGumpArt(gumps, 2110, FightingWindow());
    // The styles are toggles: pressed is chosen, so that face is green.
    AddLabelledButton(gumps, {2114, 0, 2116}, 50, 24, kButtonFace, "Simple");
    AddLabelledButton(gumps, {0, 2115, 0}, 50, 24, Rgb555(120, 190, 110), "Simple");
    AddLabelledButton(gumps, {2111, 0, 2113}, 50, 24, kButtonFace, "Custom");
    AddLabelledButton(gumps, {0, 2112, 0}, 50, 24, Rgb555(120, 190, 110), "Custom");
    AddLabelledButton(gumps, {2119, 2120, 2121}, 50, 24, kButtonFace, "Close");
    AddLabelledButton(gumps, {2122, 2123, 2124}, 50, 24, kButtonFace, "Apply");
    AddLabelledButton(gumps, {2125, 2126, 2127}, 50, 24, kButtonFace, "Reset");
    AddLabelledButton(gumps, {2128, 2129, 2130}, 50, 24, kButtonFace, "OK");

    // The framed windows' standard buttons: up, under the pointer and
    // pressed, in that order from each first id.  4014 is both the mail
    // windows' Reply and the web window's Back, one picture for both: it
    // names the mail's, the one a player meets.
    const struct {
        int first;
        const char* label;
    } frameButtons[] = {{4002, "Del card"}, {4005, "Forward"}, {4008, "Addresses"}, {4011, "New"},
                        {4014, "Reply"},    {4017, "Delete"},  {4020, "Cancel"},    {4023, "OK"},
                        {4026, "Edit"},     {4029, "Send"}};
    for (const auto& b : frameButtons)
        AddLabelledButton(gumps, {b.first, b.first + 2, b.first + 1}, 58, 18, kButtonFace, b.label);

    // The skills window's title and its new-group button; the journal's
    // title.
    AddGumpArt(gumps, 2100, Heading(60, 16, "Skills", kDarkInk, kWoodEdge));
    AddLabelledButton(gumps, {2106, 0, 0}, 50, 16, Rgb555(200, 180, 130), "New");
    AddGumpArt(gumps, 2090, Heading(60, 14, "Journal", kDarkInk));

    // The text menu's Cancel and OK (each with its pressed face) and the
    // hue picker's OK, at the sizes their windows place them by.
    AddLabelledButton(gumps, {5200, 5201, 0}, 60, 24, kButtonFace, "Cancel");
    AddLabelledButton(gumps, {5042, 5043, 0}, 60, 24, kButtonFace, "OK");
    AddGumpArt(gumps, 2310, HuePicker());
    AddLabelledButton(gumps, {2311, 2312, 2313}, 40, 24, kButtonFace, "OK");
    // The picture menu with its scroll buttons; the text query's entry.
    AddGumpArt(gumps, 2320, PictureMenu());
    AddGumpArt(gumps, 1141, QueryEntry(Rgb555(226, 212, 170)));
    AddGumpArt(gumps, 1142, QueryEntry(Rgb555(250, 240, 200)));
    AddGumpArt(gumps, 1143, QueryEntry(Rgb555(200, 220, 240)));
    // The amount window's OK, up and pressed: under the pointer it shows
    // the yes/no question's lit OK (2076), so it has that button's size and
    // face.
    AddLabelledButton(gumps, {2141, 2142, 0}, 40, 20, kButtonFace, "OK");

    // The course map's switch, off (asks to edit) and on (gives it up),
    // and its clear button.
    AddLabelledButton(gumps, {5016, 0, 0}, 60, 16, kButtonFace, "Edit");
    AddLabelledButton(gumps, {5017, 0, 0}, 60, 16, Rgb555(120, 190, 110), "Done");
    AddLabelledButton(gumps, {5018, 0, 0}, 50, 16, kButtonFace, "Clear");

    // The board and its messages: the mark of a message being written
    // (2179), Reply, Remove and Post.
    AddGumpArt(gumps, 2170, Board());
    AddGumpArt(gumps, 2179, Heading(80, 16, "New message", kDarkInk));
    AddLabelledButton(gumps, {2180, 0, 0}, 50, 20, Rgb555(120, 170, 120), "Reply");
    AddLabelledButton(gumps, {2181, 0, 0}, 50, 20, Rgb555(210, 120, 110), "Remove");
    AddLabelledButton(gumps, {2182, 0, 0}, 50, 20, Rgb555(140, 160, 210), "Post");

    // The bill's accept and clear buttons and its total say what they are,
    // over the plain bills of the dialogs' art (buy 2161, its total at x 70;
    // sell 2163, its total at x 188).
    for (const auto& [id, totalLabelX] : {std::pair{2161, 35}, std::pair{2163, 150}}) {
        Image bill;
        for (const auto& [artId, image] : dialogs::DialogGumpArt())
            if (artId == id) bill = image;
        if (bill.width == 0) continue;
        DrawLabelCentred(bill, 34, 196, 21, 23, "OK", kDarkInk);
        DrawLabelCentred(bill, 207, 200, 17, 16, "X", kDarkInk);
        DrawLabel(bill, totalLabelX, 170, "Total", kLightInk);
        AddGumpArt(gumps, id, bill);
    }
    // The paperdoll's profile picture (2002, at 27, 196): a rolled scroll,
    // the thing a double click on it opens.
    Image scroll(30, 30);
    scroll.fillRect(4, 6, 22, 18, kWoodEdge);
    scroll.fillRect(5, 7, 20, 16, Rgb555(240, 226, 180));
    for (int line = 0; line < 3; ++line) scroll.fillRect(8, 11 + 4 * line, 14, 1, kDarkInk);
    for (int rollY : {3, 22}) {
        scroll.fillRect(2, rollY, 26, 5, kWoodEdge);
        scroll.fillRect(3, rollY + 1, 24, 3, Rgb555(214, 190, 140));
    }
    AddGumpArt(gumps, 2002, scroll);

    // The spellbook's tabs, each the number of the circle it turns to, on
    // the colour of that circle's spell icons.
    for (int circle = 1; circle <= 8; ++circle) {
        static const M_WORD kCircleFaces[8] = {Rgb555(230, 150, 130), Rgb555(236, 190, 120),
                                               Rgb555(226, 226, 130), Rgb555(150, 210, 150),
                                               Rgb555(140, 206, 220), Rgb555(160, 170, 232),
                                               Rgb555(200, 160, 230), Rgb555(230, 150, 200)};
        Image tab(24, 14, kWoodEdge);
        tab.fillRect(1, 1, 22, 12, kCircleFaces[circle - 1]);
        DrawLabelCentred(tab, 0, 0, 24, 14, std::to_string(circle), kDarkInk);
        AddGumpArt(gumps, 2224 + circle, tab);
    }
}

}  // namespace mkinstall
