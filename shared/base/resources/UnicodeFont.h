// The three 1-bit Unicode fonts ("unifont.mul", "unifont1.mul",
// "unifont2.mul"), memory-mapped on the first glyph query and kept until exit,
// with a current font and a style word that chooses the font and adds
// underline, thickening and slant; measuring, word wrapping with the line
// breaking rules of Chinese, Japanese and Korean text, and single-colour
// drawing into 16-bit pixel buffers.  Texts are zero-terminated M_WORD
// strings.
//
// Font file (little-endian):
//   0              u32 offsets[65536]: byte offset of each character's glyph
//                  from the start of the file, 0 = no glyph
//   glyph offset   i8 x offset, i8 y offset, i8 width, i8 height
//   + 4            height rows of (width + 7) / 8 bytes, top row first, bit 7
//                  the leftmost pixel, 1 = ink
// The table and every glyph are checked against the file's size: a
// character whose offset entry lies past the file's end, or whose glyph does
// not lie wholly inside the file or has a negative size, has no glyph.
//
// Every line is 18 pixels high with baseline 0; the underline lies on row
// y + 14 of a line drawn at y.  The wrapping routines hold one line of at
// most 191 characters; a longer line is broken there.
//
// The font store, style, space width and draw option are process-wide and
// unguarded: main thread only.  Callers set a style, draw, and restore it
// (one level of saving).
#pragma once

#include <cstddef>
#include <vector>

#include "TWTypes.h"
#include "resources/BlitTarget.h"

constexpr int UNICODE_LINE_HEIGHT = 18;
// A glyph's offsets and height are signed bytes: its pixels lie from 128
// rows above its line's top to the 253rd row below it.
constexpr int UNICODE_GLYPH_REACH_ABOVE = 128;
constexpr int UNICODE_GLYPH_REACH_BELOW = 254;
constexpr int UNICODE_UNDERLINE_ROW = 14;
constexpr int UNICODE_LINE_BUFFER = 192;

// Font store and style.
void LoadUnicodeFont();
BOOL UnicodeFontsLoaded();
// Counts the times the fonts were mapped or forgotten: text laid out under
// another count may measure differently now.
unsigned UnicodeFontGeneration();
void UnicodeSetCurrentFont(int n);
int UnicodeGetCurrentFont();
void UnicodeSetStyle(M_DWORD style);
void UnicodeRestoreStyle();
M_DWORD UnicodeGetStyle();
BOOL UnicodeStyleHasMaskA();  // underline: any of 0x10120
BOOL UnicodeStyleHasMaskB();  // thick: any of 0xB90
BOOL UnicodeStyleHasMaskC();  // slant: any of 0x1048
BOOL UnicodeStyleHasBit15();
BOOL UnicodeStyleHasBit14();
void UnicodeSetSpaceWidth(int w);
int UnicodeGetSpaceWidth();
void UnicodeSetDrawOption(M_BYTE option);
M_BYTE UnicodeGetDrawOption();

// Glyph queries in the current font.
BOOL UnicodeGetGlyphInfo(M_WORD c);
// The glyph's offsets and size and the address of its rows; a space gives
// w = the space width, the rest 0 and null; a character without glyph gives
// all 0 and null.
const M_BYTE* UnicodeGetGlyphBits(M_WORD c, int* x, int* y, int* w, int* h);
int UnicodeGetCharWidth(M_WORD c);
// The glyphs looked up so far, to measure or to draw: what laying text out
// has cost.
unsigned long long UnicodeGlyphLookups();

// Measuring.
int UnicodeGetStringWidth(const M_WORD* text);
int UnicodeGetStringWidthN(int n, const M_WORD* text);
int UnicodeGetWordWidth(const M_WORD* text);
int UnicodeCountCharsInWidth(const M_WORD* text, int width);
void UnicodeCalcInfoLine(const M_WORD* text, int* width, int* height, int* baseline);
// Index of the last character of the first line, or -2 when the text fits
// or is empty (-1: the line before a leading newline is empty).
int UnicodeFindLineBreak(const M_WORD* text, int width);
BOOL UnicodeCanBreakBetween(M_WORD previous, M_WORD current);
void UnicodeCalcInfo(const M_WORD* text, int wrapWidth, int* width, int* height, int* baseline);
// One line of a wrapped text: the index of its first character, how many
// characters it holds, and its width as UnicodeCalcInfoLine measures it.
// Line i of the text lies UNICODE_LINE_HEIGHT * i rows below the first.
struct UnicodeWrappedLine {
    int start;
    int length;
    int width;
};
// The lines every wrapping routine cuts the text into at wrapWidth, in the
// current font and style; none for a null text.  What shows only part of a
// long text keeps them and draws only the lines it shows.
std::vector<UnicodeWrappedLine> UnicodeWrapLines(const M_WORD* text, int wrapWidth);
// What a wrap depends on beside the text and the width: the fonts mapped,
// the current font, the style, the space width and the draw option.  Two
// wraps of one text at one width under equal keys cut the same lines.
struct UnicodeWrapKey {
    unsigned generation = 0;
    int font = -1;
    M_DWORD style = 0;
    int spaceWidth = 0;
    M_BYTE drawOption = 0;
    bool operator==(const UnicodeWrapKey&) const = default;
};
UnicodeWrapKey UnicodeCurrentWrapKey();
// The wrapped lines of one unchanging text, kept until it is asked for them
// at another width or under another key: what shows a long text again and
// again wraps it once.
class UnicodeWrappedText {
public:
    const std::vector<UnicodeWrappedLine>& Lines(const M_WORD* text, int wrapWidth);
    // The wraps made so far.
    int Wraps() const { return wraps_; }

private:
    bool valid_ = false;
    int width_ = 0;
    UnicodeWrapKey key_;
    std::vector<UnicodeWrappedLine> lines_;
    int wraps_ = 0;
};
void UnicodeGetStringWrapEndXY(int n, const M_WORD* text, int wrapWidth, int* x, int* y);
int UnicodeFitStringToRect(const M_WORD* text, int wrapWidth, int maxWidth, int maxHeight);

// Drawing in one colour (selected characters, by index among the characters
// drawn with a glyph, in selectedColour), clipped to the target's clip.
void UnicodeDrawString(const BlitTarget& target, const M_WORD* text, int x, int y, int colour);
// Draws, of a text's wrapped lines (UnicodeWrapLines), those whose glyphs
// may reach the first `rows` rows of target, line i with its left at x and
// its top at row firstTop + UNICODE_LINE_HEIGHT * i: what shows a band of a
// long text draws only the lines that reach it.
void UnicodeDrawLinesReaching(const BlitTarget& target, const M_WORD* text,
                              const std::vector<UnicodeWrappedLine>& lines, int x,
                              long long firstTop, long long rows, int colour);
// The box (right and bottom exclusive) that UnicodeDrawString of the line at
// (x, y) may write to, unclipped; empty when it writes nothing.  What draws
// a long line into a small part of a large area needs only this much.
RECT UnicodeLineInkBox(const M_WORD* text, int x, int y);
// The same box for the characters from index first on, the pen moved over
// the ones before it as drawing moves it.  A glyph's pixels depend on it and
// its pen position alone, so two lines that agree up to first differ only
// within their boxes from first.
RECT UnicodeLineInkBoxFrom(const M_WORD* text, int x, int y, size_t first);
void UnicodeDrawStringSelected(const BlitTarget& target, const M_WORD* text, int x, int y,
                               int colour, int selectedColour, int first, int last);
void UnicodeDrawStringBuf(const BlitTarget& target, int wrapWidth, const M_WORD* text, int x, int y,
                          int colour, BOOL centre);
void UnicodeDrawStringBufSelected(const BlitTarget& target, int wrapWidth, const M_WORD* text,
                                  int x, int y, int colour, int selectedColour, int first,
                                  int last);
// The characters with a glyph that the drawing routines have drawn (clipped
// or not) since the start: what showing text has cost.
unsigned long long UnicodeGlyphsDrawn();

// Text routines.
int ParseUnicodeNumber(const M_WORD* text);
int ParseHTMLColor(const M_WORD* text);
int LookupHTMLColorName(const M_WORD* text);
M_WORD UnicodeMapChar(M_WORD c);
// The case fold of case-blind comparisons: a few capitals of Latin
// Extended-A to their small letters, then A-Z and 0xC0-0xDD raised by 32.
M_WORD UnicodeFold(M_WORD c);

// Test support: unmaps the fonts and restores every start value.
void ResetUnicodeFontsForTests();
