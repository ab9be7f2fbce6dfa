/*
 * Draws short labels into an Image with a built-in block font: a table of capitals, digits and a
 * few punctuation marks, each a grid of rows where '#' marks a dot. Text is matched without regard
 * to case, and each dot becomes a scale-by-scale square. Every character advances by its width
 * plus one blank column. LabelWidth measures with the same advances DrawLabel uses, and
 * DrawLabelCentred uses that width to place text in a box.
 */
#include "support/datafiles/LabelFont.h"

#include <cctype>

namespace tw::datafiles {

namespace {

struct LabelGlyph {
    char c;
    const char* rows[kLabelHeight];
};

// '#' is a dot.
constexpr LabelGlyph kLabelGlyphs[] = {
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
    {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
    {'G', {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"}},
    {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'I', {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'J', {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "}},
    {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    {'N', {"#   #", "#   #", "##  #", "# # #", "#  ##", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
    {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "# # #", " # # "}},
    {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
    {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
    {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {'3', {"#### ", "    #", "    #", " ### ", "    #", "    #", "#### "}},
    {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
    {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
    {'6', {" ### ", "#    ", "#    ", "#### ", "#   #", "#   #", " ### "}},
    {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
    {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
    {'9', {" ### ", "#   #", "#   #", " ####", "    #", "    #", " ### "}},
    {'.', {"     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "}},
    {',', {"     ", "     ", "     ", "     ", " ##  ", "  #  ", " #   "}},
    {':', {"     ", " ##  ", " ##  ", "     ", " ##  ", " ##  ", "     "}},
    {'-', {"     ", "     ", "     ", "#####", "     ", "     ", "     "}},
    {'+', {"     ", "  #  ", "  #  ", "#####", "  #  ", "  #  ", "     "}},
    {'/', {"    #", "    #", "   # ", "  #  ", " #   ", "#    ", "#    "}},
    {'\'', {"  #  ", "  #  ", " #   ", "     ", "     ", "     ", "     "}},
    {'!', {"  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "     ", "  #  "}},
    {'?', {" ### ", "#   #", "    #", "   # ", "  #  ", "     ", "  #  "}},
    {'(', {"   # ", "  #  ", " #   ", " #   ", " #   ", "  #  ", "   # "}},
    {')', {" #   ", "  #  ", "   # ", "   # ", "   # ", "  #  ", " #   "}},
    {'<', {"   # ", "  #  ", " #   ", "#    ", " #   ", "  #  ", "   # "}},
    {'>', {" #   ", "  #  ", "   # ", "    #", "   # ", "  #  ", " #   "}},
};

// A space is narrower than a glyph.
constexpr int kLabelSpaceWidth = 3;

// The cast to unsigned char keeps std::toupper's argument in range for bytes above 127. Lower case
// finds its capital. A character missing from the table gives nullptr after a linear search.
const LabelGlyph* FindLabelGlyph(char c) {
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const LabelGlyph& g : kLabelGlyphs)
        if (g.c == upper) return &g;
    return nullptr;
}

// A space advances its narrow width; every other character, even one without a glyph, advances a
// full glyph width. Each also adds one blank column.
int LabelAdvance(char c) {
    return (c == ' ' ? kLabelSpaceWidth : kLabelGlyphWidth) + 1;
}

}  // namespace

int LabelWidth(const std::string& text, int scale) {
    int w = 0;
    for (char c : text) w += LabelAdvance(c);
    // The last character's trailing blank column is dropped before scaling, so two spaces measure
    // (4 + 4 - 1) * scale, 14 pixels at scale 2.
    return text.empty() ? 0 : (w - 1) * scale;
}

void DrawLabel(Image& image, int x, int y, const std::string& text, M_WORD colour, int scale) {
    for (char c : text) {
        // Spaces skip the lookup. An unknown character draws nothing but still moves x on, so the
        // drawn text matches LabelWidth.
        if (const LabelGlyph* g = c == ' ' ? nullptr : FindLabelGlyph(c))
            for (int row = 0; row < kLabelHeight; ++row)
                for (int col = 0; col < kLabelGlyphWidth; ++col)
                    if (g->rows[row][col] == '#')
                        image.fillRect(x + col * scale, y + row * scale, scale, scale, colour);
        x += LabelAdvance(c) * scale;
    }
}

void DrawLabelCentred(Image& image, int x, int y, int w, int h, const std::string& text,
                      M_WORD colour, int scale) {
    // Both offsets use integer division, so an odd leftover pixel falls on the right or bottom:
    // text 21 wide in a box 40 wide starts 9 pixels in. Text wider than the box gets a negative
    // offset and starts left of x.
    DrawLabel(image, x + (w - LabelWidth(text, scale)) / 2, y + (h - kLabelHeight * scale) / 2,
              text, colour, scale);
}

}  // namespace tw::datafiles
