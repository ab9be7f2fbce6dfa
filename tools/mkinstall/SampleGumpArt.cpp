// Gump art: simple framed pictures for the windows, buttons and frames the
// client's screens name.  The sizes are plausible, not those of any real
// artwork.
#include <utility>

#include "Sample.h"
#include "support/datafiles/ChatData.h"
#include "support/datafiles/CreationArt.h"
#include "support/datafiles/DialogArt.h"
#include "support/datafiles/MapArt.h"
#include "support/datafiles/WrittenArt.h"

namespace mkinstall {

namespace {

using namespace tw::datafiles;

M_WORD shade(int id) {
    int v = 8 + id % 12;
    return static_cast<M_WORD>(v << 10 | (v + 2) << 5 | (v + 4));
}

struct Range {
    int first;
    int last;
    int width;
    int height;
};

// Nine-piece frames (corners, edges, middle) and the single pictures.  The
// appearance gump is hit where its art 1260 is, so that art spans the
// screen; the creation arrows 5537-5542 stand side by side; the question
// of the quit button (2070) holds its no and yes buttons.
constexpr Range kFrames[] = {
    {2600, 2608, 16, 16}, {3500, 3508, 16, 16}, {5054, 5062, 16, 16},
    {3600, 3608, 16, 16}, {5100, 5110, 16, 16}, {3000, 3008, 16, 16},
    {5170, 5178, 16, 16}, {2700, 2715, 16, 16}, {9200, 9208, 16, 16},
};
// clang-format off
constexpr Range kPictures[] = {
    {10, 11, 260, 240},   {30, 31, 60, 60},       {40, 40, 60, 60},       {55, 57, 40, 40},
    {80, 80, 40, 40},     {92, 97, 30, 30},       {120, 120, 40, 40},     {202, 216, 20, 20},
    {250, 257, 20, 20},   {300, 300, 40, 40},     {400, 401, 40, 40},     {510, 510, 40, 40},
    {987, 987, 40, 40},   {1140, 1155, 40, 30},   {1209, 1210, 10, 10},   {1260, 1260, 640, 480},
    {1280, 1280, 40, 30}, {1417, 1419, 30, 30},   {1800, 1808, 30, 30},   {1847, 1849, 30, 30},
    {1889, 1890, 30, 30}, {2000, 2002, 120, 80},  {2021, 2026, 30, 20},   {2030, 2030, 30, 20},
    {2050, 2055, 30, 20}, {2070, 2070, 180, 110}, {2071, 2076, 40, 20},   {2086, 2089, 30, 20},   {2100, 2131, 30, 20},
    {2140, 2142, 30, 20}, {2150, 2153, 30, 20},   {2160, 2161, 250, 200}, {2170, 2182, 30, 20},
    {2220, 2240, 30, 20}, {2310, 2311, 220, 140}, {2320, 2329, 30, 20},   {2331, 2349, 30, 20},
    {2351, 2371, 30, 20}, {2400, 2405, 30, 20},   {2431, 2462, 16, 16},   {2472, 2479, 16, 16},
    {2508, 2516, 30, 20}, {2642, 2643, 30, 20},   {4000, 4001, 30, 20},   {4200, 4201, 30, 20},
    {4500, 4506, 30, 20}, {5000, 5021, 40, 30},   {5031, 5031, 40, 30},   {5042, 5042, 40, 30},
    {5050, 5052, 40, 30}, {5200, 5210, 40, 30},   {5401, 5411, 40, 30},   {5504, 5504, 200, 60},
    {5507, 5527, 100, 24}, {5528, 5528, 380, 380}, {5529, 5536, 60, 24}, {5537, 5542, 24, 24}, {5543, 5545, 60, 24}, {5608, 5610, 40, 30},   {6000, 6001, 40, 30},   {6040, 6040, 40, 30},
    {8270, 8270, 40, 30}, {8487, 8487, 40, 30},   {14001, 14001, 40, 30}, {14027, 14027, 40, 30},
    // The standard buttons of the HTML and mail windows (normal, pressed
    // and hovered art of OK, Cancel, Back, Send, Reply, Delete, ...).
    {4002, 4031, 30, 20},
};
// clang-format on

// The list boxes' art columns (2480 and 2485): a top piece, three middle
// pieces repeated below it and a bottom piece, without borders so that
// the middle pieces join.
constexpr Range kColumns[] = {
    {2480, 2480, 140, 10}, {2481, 2483, 130, 14}, {2484, 2484, 140, 10},
    {2485, 2485, 140, 10}, {2486, 2488, 130, 14}, {2489, 2489, 140, 10},
};

// Container windows: each a little larger than the area its items lie in.
struct ContainerArt {
    int id;
    int width;
    int height;
};
constexpr ContainerArt kContainers[] = {
    {9, 140, 210},  {60, 200, 175},   {61, 150, 140},   {62, 160, 160}, {63, 200, 140},
    {64, 170, 140}, {65, 160, 130},   {66, 180, 190},   {67, 200, 140}, {68, 185, 115},
    {71, 165, 150}, {72, 170, 110},   {73, 180, 190},   {74, 180, 190}, {75, 200, 140},
    {76, 210, 200}, {77, 155, 85},    {78, 210, 165},   {79, 210, 165}, {81, 170, 110},
    {82, 120, 75},  {2330, 290, 240}, {2350, 290, 220},
};

// The journal's parchment: a strip whose top, middle and bottom pieces
// join without seams, the buttons on it and its minimised icon.  The strip
// is as wide as the windows' fixed places ask: the thumb at x 256 and the
// scroll bar's 24 pixels beside the text, whose right edge lies 50 pixels
// in from the strip's, and a tip's lines wrapped at 214 pixels from x 38.
// The middle pieces carry the scroll bars' groove, the track their thumbs
// run in: the parchment windows place their arrows at x 249, 56 down and
// 62 (the skills window 76) above the foot, and the top and bottom pieces
// are as tall as those ends, so the groove runs from arrow to arrow.  The
// arrows show 8 pixels in from their place, over the groove; the journal's
// thumb (31) is drawn at 257, the skills window's (2088, the board's and
// the shop's too) two pixels further left.
constexpr int kGrooveLeft = 261, kGrooveWidth = 6;
constexpr int kArrowInset = 8;

void WriteJournalArt(IndexedPair& gumps) {
    const M_WORD parchment = Rgb555(222, 206, 164), edge = Rgb555(120, 90, 50);
    const M_WORD face = Rgb555(200, 180, 130);
    constexpr int kWidth = 304;
    auto strip = [&](int height, bool top, bool bottom) {
        Image piece(kWidth, height, parchment);
        piece.fillRect(0, 0, 3, height, edge);
        piece.fillRect(kWidth - 3, 0, 3, height, edge);
        if (top) piece.fillRect(0, 0, kWidth, 3, edge);
        if (bottom) piece.fillRect(0, height - 3, kWidth, 3, edge);
        if (!top && !bottom) {
            piece.fillRect(kGrooveLeft, 0, kGrooveWidth, height, Rgb555(176, 150, 108));
            piece.fillRect(kGrooveLeft, 0, 1, height, Rgb555(140, 112, 72));
        }
        return piece;
    };
    AddGumpArt(gumps, 2080, strip(57, true, false));
    AddGumpArt(gumps, 2081, strip(30, false, false));
    AddGumpArt(gumps, 2082, strip(30, false, false));
    AddGumpArt(gumps, 2083, strip(52, false, true));
    // The scroll arrows, pointing up and down, and the thumb, each 14
    // pixels wide; the title, its underline and the follow toggle.
    for (const auto& [id, up] : {std::pair{2084, true}, std::pair{2085, false}}) {
        Image arrow(kArrowInset + 14, 16);
        arrow.fillRect(kArrowInset, 0, 14, 16, edge);
        arrow.fillRect(kArrowInset + 1, 1, 12, 14, face);
        for (int row = 0; row < 5; ++row)
            arrow.fillRect(kArrowInset + 6 - row, up ? 5 + row : 10 - row, 2 + 2 * row, 1, edge);
        AddGumpArt(gumps, id, arrow);
    }
    AddGumpArt(gumps, 31, Thumb(14, 16));
    AddGumpArt(gumps, 2090, Framed(60, 14, Rgb555(200, 180, 130), edge));
    AddGumpArt(gumps, 2091, Image(200, 2, edge));
    AddGumpArt(gumps, 2092, Framed(12, 12, Rgb555(160, 60, 40), edge));
    // Minimise, resize (and its lit form), the minimised icon.
    AddGumpArt(gumps, 2093, Framed(20, 12, Rgb555(180, 160, 120), edge));
    AddGumpArt(gumps, 2094, Framed(20, 10, Rgb555(180, 160, 120), edge));
    AddGumpArt(gumps, 2095, Framed(20, 10, Rgb555(230, 210, 150), edge));
    AddGumpArt(gumps, 2096, Framed(30, 30, parchment, edge));
}

// The skills window's own pieces (they replace the plain pictures of the
// same ids): a group's arrows (open, closed), the title, the foot's rule, a
// skill's use button (and pressed), the minimised icon and the new-group
// button.
void AddSkillWindowArt(IndexedPair& gumps) {
    const M_WORD edge = Rgb555(90, 60, 30), parchment = Rgb555(226, 212, 170);
    AddGumpArt(gumps, 2086, Framed(10, 10, Rgb555(90, 140, 80), edge));
    AddGumpArt(gumps, 2087, Framed(10, 10, Rgb555(160, 90, 60), edge));
    AddGumpArt(gumps, 2100, Framed(60, 16, Rgb555(200, 180, 130), edge));
    AddGumpArt(gumps, 2102, Image(200, 2, edge));
    AddGumpArt(gumps, 2103, Framed(10, 10, Rgb555(80, 90, 170), edge));
    AddGumpArt(gumps, 2104, Framed(10, 10, Rgb555(130, 140, 230), edge));
    AddGumpArt(gumps, 2105, Framed(40, 30, parchment, edge));
    AddGumpArt(gumps, 2106, Framed(50, 16, Rgb555(200, 180, 130), edge));
}

// The close (2708, pressed 2709) and minimize (2710, 2711) buttons of the
// chat windows and the framed windows: as tall as a scroll arrow (20), the
// height of the chat windows' title row, which they end, so that the row is
// whole under them.
void AddFrameCornerButtons(IndexedPair& gumps) {
    const M_WORD edge = Rgb555(90, 110, 150), ink = Rgb555(250, 246, 240);
    for (const bool pressed : {false, true}) {
        Image close(20, 20, edge);
        close.fillRect(1, 1, 18, 18, pressed ? Rgb555(120, 40, 30) : Rgb555(170, 60, 50));
        for (int i = 5; i < 15; ++i) {
            close.fillRect(i, i, 2, 1, ink);
            close.fillRect(19 - i - 1, i, 2, 1, ink);
        }
        AddGumpArt(gumps, pressed ? 2709 : 2708, close);
        Image minimize(20, 20, edge);
        minimize.fillRect(1, 1, 18, 18, pressed ? Rgb555(60, 70, 100) : Rgb555(90, 100, 140));
        minimize.fillRect(5, 13, 10, 2, ink);
        AddGumpArt(gumps, pressed ? 2711 : 2710, minimize);
    }
}

}  // namespace

void WriteGumpArt(Output& out) {
    IndexedPair gumps;
    // The front end's background fills the whole 640 x 480 screen: a light
    // blue, a little deeper towards the foot, under the dark labels of the
    // screens (the shard list's heading, the version line).
    Image background(640, 480);
    for (int y = 0; y < 480; ++y)
        background.fillRect(0, y, 640, 1, Rgb555(150 - y / 16, 176 - y / 16, 222 - y / 24));
    AddGumpArt(gumps, 5500, background);
    // The tile under the main menu and the title picture over it.
    AddGumpArt(gumps, 3604, Image(64, 64, Rgb555(20, 30, 60)));
    AddGumpArt(gumps, 5536, Framed(400, 60, Rgb555(90, 60, 30), Rgb555(230, 210, 150)));
    for (const Range& r : kFrames)
        for (int id = r.first; id <= r.last; ++id)
            AddGumpArt(gumps, id, Image(r.width, r.height, shade(id)));
    for (const Range& r : kColumns)
        for (int id = r.first; id <= r.last; ++id)
            AddGumpArt(gumps, id, Image(r.width, r.height, shade(id)));
    // The tool-tip frame must have its exact sizes, or no tool-tip shows;
    // it is also the frame of the one-line text boxes (the mail windows'
    // recipient and subject), whose text is dark: a light centre, and the
    // tool tips' text dark too ("tw.cfg").
    for (ToolTipFramePiece piece : ToolTipFrameArt()) {
        for (M_WORD& p : piece.image.pixels)
            if (p == Rgb555(24, 24, 40)) p = Rgb555(240, 232, 208);
        AddGumpArt(gumps, piece.id, piece.image);
    }
    // The frame of the text boxes, the mail lists, the shard list and the
    // creation's choices (3500-3508), all written in dark text: light paper
    // inside a dark edge, the pieces 16 pixels square as before, which the
    // lists' insets and the choices' places follow.
    for (int i = 0; i < 9; ++i) {
        Image piece(16, 16, Rgb555(238, 228, 204));
        if (i < 3) piece.fillRect(0, 0, 16, 2, Rgb555(120, 100, 70));
        if (i > 5) piece.fillRect(0, 14, 16, 2, Rgb555(120, 100, 70));
        if (i % 3 == 0) piece.fillRect(0, 0, 2, 16, Rgb555(120, 100, 70));
        if (i % 3 == 2) piece.fillRect(14, 0, 2, 16, Rgb555(120, 100, 70));
        AddGumpArt(gumps, 3500 + i, piece);
    }
    for (const ContainerArt& c : kContainers)
        AddGumpArt(gumps, c.id, Framed(c.width, c.height, shade(c.id), Rgb555(120, 90, 50)));
    WriteJournalArt(gumps);
    for (const Range& r : kPictures)
        for (int id = r.first; id <= r.last; ++id)
            AddGumpArt(gumps, id, Framed(r.width, r.height, shade(id), Rgb555(230, 210, 150)));
    AddStatusArt(gumps);
    AddSkillWindowArt(gumps);
    // Character creation: the figure pieces of the appearance preview and
    // the profession pictures of "prof.txt" (each with its pressed picture).
    for (const auto& [id, image] : CreationFigureArt()) AddGumpArt(gumps, id, image);
    for (int id = 5800; id <= 5807; ++id)
        AddGumpArt(gumps, id, Framed(60, 60, shade(id * 3), Rgb555(230, 210, 150)));
    // The flicker effect's frames 20000 to 20009 (the weather's snow uses
    // the pictures 6000 and 6001 above).
    for (int id = 20000; id <= 20009; ++id) {
        Image spark(9, 9);
        spark.fillRect(4, 4 - id % 5, 1, 1 + 2 * (id % 5), Rgb555(255, 240, 120));
        spark.fillRect(4 - id % 4, 4, 1 + 2 * (id % 4), 1, Rgb555(255, 240, 120));
        AddGumpArt(gumps, id, spark);
    }
    // The container, paperdoll and amount gumps' own pictures (they replace
    // the plain ones above of the same ids).
    dialogs::AddDialogGumpArt(gumps);
    // Another mobile's paperdoll background is larger than the player's:
    // each paperdoll takes the size and place of the background it draws.
    AddGumpArt(gumps, 2001, Framed(280, 320, Rgb555(196, 196, 176), Rgb555(60, 40, 20)));
    AddMapGumpArt(gumps);
    // The book, spellbook and bulletin board pictures, likewise; the thumb
    // of the board's, the shop's and the skills window's scroll bars as the
    // journal's.
    tw::datafiles::written::AddWrittenGumpArt(gumps);
    AddGumpArt(gumps, 2088, Thumb(14, 16));
    // The chat windows' edges, buttons and icon; their scroll bars keep the
    // arrows, thumb and track (250 to 256) every list above already draws.
    for (const auto& [id, image] : chat::ChatGumpArt())
        if (id < 250 || id > 256) AddGumpArt(gumps, id, image);
    AddFrameCornerButtons(gumps);
    // The options window's pictures (its frame is also the framed windows'
    // and two front-end screens'), then those that carry their own words,
    // the front end's and the smaller windows' last.
    AddOptionsArt(gumps);
    AddLabelledArt(gumps);
    AddFrontEndArt(gumps);
    AddSmallWindowArt(gumps);
    WriteCredits(out, gumps);
    out.pair("gumpidx.mul", "gumpart.mul", gumps);
}

}  // namespace mkinstall
