/*
 * Draws the chat gumps' artwork and fills the chat's string table for tests. ChatGumpArt pairs
 * each gump id with a small image built from framed rectangles and arrows, and AddChatGumpArt
 * stores every pair through AddGumpArt. ChatTexts returns a table indexed by string number, with
 * generic texts where only the %1 and %2 markers matter.
 */
#include "support/datafiles/ChatData.h"

namespace tw::datafiles::chat {

namespace {

// The whole image is filled with edge, then all but a one-pixel border with fill; for 14 by 14 the
// fill covers 12 by 12 from (1, 1).
Image Framed(int w, int h, M_WORD fill, M_WORD edge) {
    Image image(w, h, edge);
    image.fillRect(1, 1, w - 2, h - 2, fill);
    return image;
}

// An arrow on a button face: up (pointing up) or down.
Image Arrow(bool up, M_WORD face) {
    Image image = Framed(14, 14, face, Rgb555(40, 50, 70));
    // Row r is 2r+1 pixels wide around x 7: row 0 covers x 7 alone, row 4 covers x 3 to 11.
    // Pointing up, rows run from y 4 to 8 with the one-pixel tip on top at y 4; pointing down,
    // from y 9 to 5 with the tip at the bottom at y 9.
    for (int row = 0; row < 5; ++row) {
        const int y = up ? 4 + row : 9 - row;
        image.fillRect(7 - row, y, 2 * row + 1, 1, Rgb555(240, 240, 250));
    }
    return image;
}

}  // namespace

std::vector<std::pair<int, Image>> ChatGumpArt() {
    const M_WORD edge = Rgb555(90, 110, 150), light = Rgb555(170, 190, 230);
    Image horizontal(8, 4, edge);
    // The light line runs one pixel in from the edge: row 1 here, column 1 in the vertical piece.
    horizontal.fillRect(0, 1, 8, 1, light);
    Image vertical(4, 8, edge);
    vertical.fillRect(1, 0, 1, 8, light);
    Image track(14, 8, Rgb555(30, 36, 50));
    track.fillRect(6, 0, 2, 8, Rgb555(60, 70, 90));
    Image grip = Framed(10, 10, Rgb555(120, 130, 160), edge);
    grip.fillRect(5, 5, 4, 4, light);
    Image close = Framed(14, 14, Rgb555(170, 60, 50), edge);
    // The diagonal from (3, 3) to (10, 10).
    for (int i = 3; i < 11; ++i) close.set(i, i, Rgb555(250, 240, 240));
    Image closePressed = Framed(14, 14, Rgb555(120, 40, 30), edge);
    Image minimize = Framed(14, 14, Rgb555(90, 100, 140), edge);
    minimize.fillRect(3, 9, 8, 2, Rgb555(250, 250, 250));
    Image ok = Framed(30, 16, Rgb555(60, 140, 70), edge);
    ok.fillRect(8, 7, 14, 2, Rgb555(240, 250, 240));
    Image icon = Framed(30, 20, Rgb555(60, 80, 130), edge);
    icon.fillRect(6, 6, 18, 8, Rgb555(200, 210, 240));
    Image lit = Framed(30, 20, Rgb555(200, 170, 40), edge);
    lit.fillRect(6, 6, 18, 8, Rgb555(255, 250, 200));
    // Each id appears once, and AddChatGumpArt adds them in this order.
    return {
        {250, Arrow(true, Rgb555(80, 90, 120))},
        {251, Arrow(true, Rgb555(50, 60, 90))},
        {252, Arrow(false, Rgb555(80, 90, 120))},
        {253, Arrow(false, Rgb555(50, 60, 90))},
        {254, Framed(14, 10, Rgb555(150, 160, 200), edge)},
        {256, track},
        {2642, icon},
        {2643, lit},
        {2700, horizontal},
        {2701, vertical},
        {2703, grip},
        {2708, close},
        {2709, closePressed},
        {2710, minimize},
        {2711, Framed(14, 14, Rgb555(60, 70, 100), edge)},
        {2714, ok},
        {2715, Framed(30, 16, Rgb555(40, 100, 50), edge)},
    };
}

void AddChatGumpArt(IndexedPair& gumps) {
    for (const auto& [id, image] : ChatGumpArt()) AddGumpArt(gumps, id, image);
}

std::vector<std::u16string> ChatTexts() {
    // Indices 0 to 105; an index that no line below sets stays an empty string.
    std::vector<std::u16string> t(106);
    t[0] = u"New conference...";
    t[1] = u"No conference";
    t[2] = u"Commands";
    t[3] = u"Private message";
    t[4] = u"Ignore user";
    t[5] = u"Stop ignoring";
    t[6] = u"Toggle ignoring";
    t[7] = u"Make moderator";
    t[8] = u"Unused";
    t[9] = u"Give voice";
    t[10] = u"Remove voice";
    t[11] = u"Change password";
    t[12] = u"Kick user";
    t[13] = u"Unused";
    t[14] = u"Who is here";
    t[15] = u"Unused";
    t[16] = u"Choose the name you chat under.";
    t[17] = u"Name:";
    t[18] = u"Name the conference to join or create.";
    t[19] = u"Name:";
    t[20] = u"Password:";
    // System texts of messages 1-36 and 40-41 (string = number + 20).
    for (int n = 1; n <= 41; ++n) {
        std::string text = "Chat notice " + std::to_string(n) + ": %1 %2";
        t[20 + n] = std::u16string(text.begin(), text.end());
    }
    t[21] = u"You are already ignoring %1.";
    t[22] = u"You are no longer ignoring %1.";
    t[23] = u"%1 has left the conference.";
    t[24] = u"%1 has joined the conference.";
    t[25] = u"The conference %1 does not exist.";
    // User lines of messages 37-39.
    t[57] = u"<%1>: %2";
    t[58] = u"[%1]: %2";
    t[59] = u"%1 tells you: %2";
    // The typed command words (string 65 + letter - 'b'; 89, 92 and 93 are
    // all "z", 90 is "A"); a word ending in "$" needs no argument.
    const std::pair<int, const char16_t*> words[] = {
        {65, u"/join "},     {66, u"/create "},    {67, u"/rename "},   {68, u"/msg "},
        {69, u"/leave$"},    {70, u"/list$"},      {71, u"/ignore "},   {72, u"/voice "},
        {73, u"/devoice "},  {74, u"/listvoice$"}, {75, u"/password "}, {76, u"/kick "},
        {77, u"/moderate "}, {78, u"/allow "},     {79, u"/disallow "}, {80, u"/op "},
        {81, u"/deop "},     {82, u"/away$"},      {83, u"/toggle "},   {84, u"/unignore "},
        {85, u"/here$"},     {86, u"/emote "},     {87, u"/back$"},     {88, u"/confs$"},
        {89, u"/help$"},     {90, u"/me "},        {92, u"/?$"},        {93, u"/commands$"}};
    for (const auto& [n, word] : words) t[n] = word;
    t[94] = u"Welcome to the chat. Type /join \"Name\" to enter a conference.";
    t[95] = u"You are now in the conference %1.";
    // Strings 96 to 105, the last ten of the table; i 0 gives string 96, ending in (1):.
    for (int i = 0; i < 10; ++i) {
        std::string text = "Enter the argument for the command (" + std::to_string(i + 1) + "):";
        t[96 + i] = std::u16string(text.begin(), text.end());
    }
    return t;
}

}  // namespace tw::datafiles::chat
