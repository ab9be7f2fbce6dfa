// Drawing Unicode text in one colour.
#include <algorithm>
#include <climits>
#include <vector>

#include "resources/UnicodeFont.h"
#include "resources/UnicodeFontStore.h"
#include "resources/UnicodeLines.h"

namespace {

// Counts glyphs that were found and processed, even if every pixel was clipped away. Spaces and
// characters without a glyph are not counted. Read through UnicodeGlyphsDrawn.
unsigned long long g_glyphsDrawn = 0;

void Put(const BlitTarget& target, long x, long y, M_WORD colour) {
    // Tested write, used for the thick neighbour pixel, which can fall one column past the clip.
    if (target.Contains(x, y)) *target.At(x, y) = colour;
}

// The selection: characters drawn with a glyph count from 0; those whose
// index lies in [first, last] take the selected colour.  The count runs on
// across the lines of wrapped text.
struct Selection {
    int colour;
    int selectedColour = 0;
    int first = 0;
    // With first 0 and last -1, no index lies in the range, so a default Selection selects
    // nothing.
    int last = -1;
    // Advanced by DrawLine only after a glyph that was found. A space takes the colour of the next
    // glyph's index but does not move the count.
    int index = 0;

    M_WORD Current() const {
        return static_cast<M_WORD>(index >= first && index <= last ? selectedColour : colour);
    }
};

// Clipped once: a space may be as wide as its setter asked.
void Underline(const BlitTarget& target, long from, long to, long row, M_WORD colour) {
    const RECT& clip = target.clip;
    // A one-pixel row. After clamping, from >= to writes nothing.
    if (row < clip.top || row >= clip.bottom) return;
    from = std::max<long>(from, clip.left);
    to = std::min<long>(to, clip.right);
    for (long x = from; x < to; ++x) *target.At(x, row) = colour;
}

// Where the pen goes after the glyph g drawn at pen.
long Advance(long pen, const UnicodeGlyph& g, bool option, bool thick, bool slant) {
    // Pen 10, xOffset 1, width 6, option off, thick on, slant off gives 10 + 1 + 6 + 1 + 1 = 19.
    return pen + g.xOffset + g.width + (option ? 0 : 1) + (thick ? 1 : 0) + (slant ? 1 : 0);
}

void DrawLine(const BlitTarget& target, const M_WORD* text, int x, int y, Selection& sel) {
    // The font is loaded on first use. If it still isn't loaded, or text is null, nothing is
    // drawn.
    if (!UnicodeFontsLoaded()) LoadUnicodeFont();
    if (!UnicodeFontsLoaded() || !text) return;
    const bool underline = UnicodeStyleHasMaskA();
    const bool thick = UnicodeStyleHasMaskB();
    const bool slant = UnicodeStyleHasMaskC();
    const bool option = UnicodeGetDrawOption() != 0;
    const long underlineRow = static_cast<long>(y) + UNICODE_UNDERLINE_ROW;
    long pen = x;
    for (; *text; ++text) {
        const M_WORD colour = sel.Current();
        if (*text == ' ') {
            const long next = pen + UnicodeGetSpaceWidth();
            if (underline) Underline(target, pen, next, underlineRow, colour);
            pen = next;
            continue;
        }
        UnicodeGlyph g;
        if (!FindUnicodeGlyph(*text, &g)) continue;
        ++g_glyphsDrawn;
        // 0x7BDE clears the low bit of each 5-5-5 channel, so the shift halves every channel
        // without borrowing: 0x7FFF gives 0x3DEF.
        const M_WORD dim = static_cast<M_WORD>((colour & 0x7BDE) >> 1);
        for (int row = 0; row < g.height; ++row) {
            const long py = static_cast<long>(y) + g.yOffset + row;
            if (py < target.clip.top || py >= target.clip.bottom) continue;
            // Slanted rows move right, more at the top; the clip is tested
            // after the move.
            const long shift = slant ? (g.height - row - 1) / 2 : 0;
            const M_BYTE* bits = g.rows + static_cast<long>(row) * g.rowBytes;
            bool firstInRow = true;
            for (int col = 0; col < g.width; ++col) {
                // Glyph rows are bit-packed, most significant bit first, rowBytes apart.
                if (!(bits[col >> 3] & (0x80 >> (col & 7)))) continue;
                const long px = pen + g.xOffset + col + shift;
                if (!target.Contains(px, py)) continue;
                // firstInRow only clears after a pixel passes the clip, so with the option set,
                // the dim pixel is the first visible one in the row.
                const M_WORD ink = option && firstInRow ? dim : colour;
                firstInRow = false;
                *target.At(px, py) = ink;
                if (thick) Put(target, px + 1, py, ink);
            }
        }
        const long next = Advance(pen, g, option, thick, slant);
        // The underline covers the whole advance, gaps included, in the glyph's colour.
        if (underline) Underline(target, pen, next, underlineRow, colour);
        pen = next;
        ++sel.index;
    }
}

void DrawWrapped(const BlitTarget& target, int wrapWidth, const M_WORD* text, int x, int y,
                 BOOL centre, Selection& sel) {
    if (!target.pixels || !text) return;
    // sel is shared by every line, so selection indices run on across wrapped lines.
    UnicodeLineWrapper lines(text, wrapWidth);
    std::vector<M_WORD> line;
    long top = y;
    while (lines.Next(&line)) {
        int w;
        UnicodeCalcInfoLine(line.data(), &w, nullptr, nullptr);
        const int pen = centre ? x + (wrapWidth - w) / 2 : x;
        DrawLine(target, line.data(), pen, static_cast<int>(top), sel);
        top += UNICODE_LINE_HEIGHT;
    }
}

}  // namespace

unsigned long long UnicodeGlyphsDrawn() {
    return g_glyphsDrawn;
}

RECT UnicodeLineInkBox(const M_WORD* text, int x, int y) {
    return UnicodeLineInkBoxFrom(text, x, y, 0);
}

RECT UnicodeLineInkBoxFrom(const M_WORD* text, int x, int y, size_t first) {
    if (!UnicodeFontsLoaded()) LoadUnicodeFont();
    RECT box{0, 0, 0, 0};
    if (!UnicodeFontsLoaded() || !text) return box;
    const bool underline = UnicodeStyleHasMaskA();
    const bool thick = UnicodeStyleHasMaskB();
    const bool slant = UnicodeStyleHasMaskC();
    const bool option = UnicodeGetDrawOption() != 0;
    long left = LONG_MAX, top = LONG_MAX, right = LONG_MIN, bottom = LONG_MIN;
    auto add = [&](long l, long t, long r, long b) {
        // Empty boxes, such as a zero-width glyph, are ignored.
        if (l >= r || t >= b) return;
        left = std::min(left, l);
        top = std::min(top, t);
        right = std::max(right, r);
        bottom = std::max(bottom, b);
    };
    const long underlineRow = static_cast<long>(y) + UNICODE_UNDERLINE_ROW;
    long pen = x;
    // index counts every character, spaces and glyphless ones included, unlike the selection
    // index. Characters before first still move the pen but add nothing to the box.
    for (size_t index = 0; *text; ++text, ++index) {
        const bool counted = index >= first;
        long next = pen;
        if (*text == ' ') {
            next = pen + UnicodeGetSpaceWidth();
        } else {
            UnicodeGlyph g;
            if (!FindUnicodeGlyph(*text, &g)) continue;
            // As DrawLine puts its pixels: slanted rows move right by up to
            // half the height, a thick pixel has its neighbour.
            const long glyphLeft = pen + g.xOffset;
            const long glyphTop = static_cast<long>(y) + g.yOffset;
            if (counted)
                add(glyphLeft, glyphTop,
                    glyphLeft + g.width + (slant ? (g.height - 1) / 2 : 0) + (thick ? 1 : 0),
                    glyphTop + g.height);
            next = Advance(pen, g, option, thick, slant);
        }
        if (underline && counted) add(pen, underlineRow, next, underlineRow + 1);
        pen = next;
    }
    // Nothing was added, since left is still LONG_MAX, so the result is all zeros.
    if (left > right) return box;
    auto toInt = [](long v) {
        // Clamped to half the int range so that the difference of two edges still fits in an int.
        return static_cast<int>(std::clamp<long>(v, INT_MIN / 2, INT_MAX / 2));
    };
    return RECT{toInt(left), toInt(top), toInt(right), toInt(bottom)};
}

void UnicodeDrawString(const BlitTarget& target, const M_WORD* text, int x, int y, int colour) {
    if (!target.pixels) return;
    // Only colour is set, so nothing is selected.
    Selection sel{colour};
    DrawLine(target, text, x, y, sel);
}

void UnicodeDrawLinesReaching(const BlitTarget& target, const M_WORD* text,
                              const std::vector<UnicodeWrappedLine>& lines, int x,
                              long long firstTop, long long rows, int colour) {
    const long long count = static_cast<long long>(lines.size());
    // Line i reaches row 0 or below once firstTop + 18 i + 254 > 0.
    const long long behind = -firstTop - UNICODE_GLYPH_REACH_BELOW;
    long long first = behind < 0 ? 0 : behind / UNICODE_LINE_HEIGHT + 1;
    std::vector<M_WORD> line;
    for (long long i = first; i < count; ++i) {
        const long long top = firstTop + i * UNICODE_LINE_HEIGHT;
        // Lines are in order, so once one starts at or below the last row, every later one does
        // too.
        if (top - UNICODE_GLYPH_REACH_ABOVE >= rows) break;
        const UnicodeWrappedLine& span = lines[static_cast<size_t>(i)];
        // DrawLine reads up to a 0, so each line is copied and terminated. Every line is drawn at
        // x, with no selection.
        line.assign(text + span.start, text + span.start + span.length);
        line.push_back(0);
        UnicodeDrawString(target, line.data(), x, static_cast<int>(top), colour);
    }
}

void UnicodeDrawStringSelected(const BlitTarget& target, const M_WORD* text, int x, int y,
                               int colour, int selectedColour, int first, int last) {
    if (!target.pixels) return;
    Selection sel{colour, selectedColour, first, last};
    DrawLine(target, text, x, y, sel);
}

void UnicodeDrawStringBuf(const BlitTarget& target, int wrapWidth, const M_WORD* text, int x, int y,
                          int colour, BOOL centre) {
    Selection sel{colour};
    DrawWrapped(target, wrapWidth, text, x, y, centre, sel);
}

void UnicodeDrawStringBufSelected(const BlitTarget& target, int wrapWidth, const M_WORD* text,
                                  int x, int y, int colour, int selectedColour, int first,
                                  int last) {
    Selection sel{colour, selectedColour, first, last};
    // Selected text is never centred.
    DrawWrapped(target, wrapWidth, text, x, y, FALSE, sel);
}
