// Measuring and wrapping of 8-bit text in the bitmap fonts.
#include <algorithm>
#include <cstring>

#include "TWReport.h"
#include "resources/FontManager.h"
#include "resources/FontText.h"

namespace {

// The byte is read as unsigned so that characters 128 to 255 give indices 128 to 255; a byte 0xE9
// gives 233, not a negative number.
inline int MeasureChar(const char* text, int i) {
    return static_cast<unsigned char>(text[i]);
}

}  // namespace

// Copies the text into a FontText cut to TEXT_BUFFER_SIZE - 1 bytes. When the text reaches that
// limit, the routine's name and the text's size counting its terminator are reported first.
FontText FontWorkingCopy(const char* text, const char* routine) {
    const size_t length = strlen(text);
    const size_t limit = FontManager::TEXT_BUFFER_SIZE - 1;
    if (length >= limit) {
        TWReport::message("%s - OVERFLOW: msg is %d bytes\n", routine,
                          static_cast<int>(length + 1));
        return FontText(text, limit);
    }
    return FontText(text, length);
}

// An indent wider than the working buffer could never have fitted beside the
// text; it counts as the buffer's width, not as a huge allocation per line.
FontLineWrapper::FontLineWrapper(int font, FontText text, int wrapWidth, int indent)
    : font_(font),
      rest_(std::move(text)),
      wrapWidth_(wrapWidth),
      indent_(std::clamp(indent, 0, FontManager::TEXT_BUFFER_SIZE - 1)) {}

// Yields one wrapped line per call. consumed_ counts only characters of the original text, while
// prefixed_ counts indent spaces at the front of rest_ that are not from it. For example, "ab cd"
// with an indent of 2 breaking after "ab" gives "ab", a consumed end of 3 and a rest of "  cd".
// The next call gives "  cd" and an end of 3 + 4 - 2 = 5.
bool FontLineWrapper::Next(FontText* line, int* consumedEnd) {
    if (done_) return false;
    lineStart_ = consumed_;
    // b is the index of the last character kept on the line, or -1 when the whole rest fits.
    const int b = FontManager::FindLineBreak(font_, rest_.c_str(), wrapWidth_);
    if (b < 0) {
        *line = rest_;
        consumed_ += static_cast<int>(rest_.size()) - prefixed_;
        *consumedEnd = consumed_;
        done_ = true;
        return true;
    }
    const size_t take = static_cast<size_t>(b) + 1;
    *line = rest_.prefix(take);
    // A single space right after the break goes with this line, so the next line does not start
    // with it.
    const size_t drop = take + (take < rest_.size() && rest_[take] == ' ' ? 1 : 0);
    // Dropped indent spaces took no original text, so only the part of drop beyond prefixed_
    // counts as consumed.
    const int original = std::max(0, static_cast<int>(drop) - prefixed_);
    consumed_ += original;
    prefixed_ = std::max(0, prefixed_ - static_cast<int>(drop));
    rest_.dropFront(drop);
    // A line made of indent alone took no text: indenting further would
    // never end, so the remaining lines go without it.
    if (original == 0) indent_ = 0;
    if (indent_ > 0) {
        rest_.insertFront(static_cast<size_t>(indent_), ' ');
        prefixed_ += indent_;
    }
    *consumedEnd = consumed_;
    return true;
}

// Sums the widths of at most n characters and stops early at a terminator; returns 0 for a bad
// font, a null text or n <= 0.
int FontManager::GetStringWidth(int font, int n, const char* text) {
    if (!ValidFont(font) || !text || n <= 0) return 0;
    int width = 0;
    for (int i = 0; i < n && text[i]; ++i) width += GetCharWidth(font, MeasureChar(text, i));
    return width;
}

// Characters below 32 and characters with no glyph add nothing. glyph[0] is the advance, and
// glyph[1] less the descent gives the ascent. Height is the largest ascent plus the largest
// descent, and an empty text gives a baseline of -1. Returns FALSE, with zeros written, when the
// font is missing.
BOOL FontManager::GetStringSize(int font, const char* text, int* width, int* height,
                                int* baseline) {
    const CFont* f = GetFont(font);
    int w = 0, ascent = 0, descent = 0;
    if (f && text) {
        for (int i = 0; text[i]; ++i) {
            const int c = MeasureChar(text, i);
            if (c < 32) continue;
            const M_WORD* glyph = f->glyphs[c - 32];
            if (!glyph) continue;
            const int d = static_cast<int>(f->descent[c - 32]);
            w += glyph[0];
            ascent = std::max(ascent, glyph[1] - d);
            descent = std::max(descent, d);
        }
    }
    if (width) *width = w;
    if (height) *height = ascent + descent;
    if (baseline) *baseline = ascent - 1;
    return f != nullptr;
}

// A character is counted only while the remaining width is strictly larger than it. With width 10
// and characters 4 and 6 wide, 6 is left after the first and the second stops the count at 1.
int FontManager::CountCharsInWidth(int font, const char* text, int width) {
    if (!ValidFont(font) || !text) return 0;
    int left = width, n = 0;
    for (; text[n]; ++n) {
        const int w = GetCharWidth(font, MeasureChar(text, n));
        if (left <= w) break;
        left -= w;
    }
    return n;
}

// Returns the index of the last character of the line. This is the character before the last space
// seen, otherwise the one before the overflowing character. For "ab cd" at 5 pixels each and width
// 12, the space at 2 makes 1 the candidate, the total of 15 overflows, and 1 ("ab") is returned.
int FontManager::FindLineBreak(int font, const char* text, int width) {
    if (!text) return -1;
    int total = 0, candidate = -1;
    for (int i = 0; text[i]; ++i) {
        const int c = MeasureChar(text, i);
        // Recorded before the width test: a space that overflows still counts.
        if (c == ' ' && i >= 2) candidate = i - 1;
        total += GetCharWidth(font, c);
        if (total > width) return candidate >= 0 ? candidate : i - 1;
    }
    return -1;
}

// Width is the widest wrapped line, height the sum of the line heights, and baseline the first
// nonzero line baseline.
void FontManager::CalcInfoWrap(int font, const char* text, int wrapWidth, int* width, int* height,
                               int* baseline, int indent) {
    int maxWidth = 0, total = 0, firstBaseline = 0;
    if (ValidFont(font) && text) {
        FontLineWrapper lines(font, FontWorkingCopy(text, "FontManager::CalcInfoWrap"), wrapWidth,
                              indent);
        FontText line;
        int end;
        while (lines.Next(&line, &end)) {
            int w, h, b;
            GetStringSize(font, line.c_str(), &w, &h, &b);
            maxWidth = std::max(maxWidth, w);
            total += h;
            if (firstBaseline == 0) firstBaseline = b;
        }
    }
    if (width) *width = maxWidth;
    if (height) *height = total;
    if (baseline) *baseline = firstBaseline;
}

// Gives the pixel position just after the first n characters of the wrapped text. y is the sum of
// the heights of the lines above, and x is the width of that line's characters before n.
void FontManager::GetStringWrapEndXY(int font, int n, const char* text, int wrapWidth, int* x,
                                     int* y) {
    int px = 0, py = 0;
    if (ValidFont(font) && text) {
        // Said once: an input field asks at every redraw while it is typed
        // into, which wrote a line for every key.
        static bool s_wrapEndSaid = false;
        if (!s_wrapEndSaid) {
            s_wrapEndSaid = true;
            TWReport::message("FontManager::GetStringWrapEndXY - msg is %d bytes\n",
                              static_cast<int>(strlen(text) + 1));
        }
        const FontText copy = FontWorkingCopy(text, "FontManager::GetStringWrapEndXY");
        n = std::clamp(n, 0, static_cast<int>(copy.size()));
        FontLineWrapper lines(font, copy, wrapWidth, 0);
        FontText line;
        int end;
        while (lines.Next(&line, &end)) {
            int w, h, b;
            GetStringSize(font, line.c_str(), &w, &h, &b);
            // A dropped space belongs to the end of the line before it.
            if (n < end || end >= static_cast<int>(copy.size())) {
                // The wrapper has no indent here, so n less the line's start is the count of
                // characters on this line.
                px = GetStringWidth(font, n - lines.LineStart(), line.c_str());
                break;
            }
            py += h;
        }
    }
    if (x) *x = px;
    if (y) *y = py;
}

// Tries every prefix from the full length down and returns the longest whose end position lies
// within maxWidth and maxHeight, or 0. Each try wraps the text again.
int FontManager::FitStringToRect(int font, const char* text, int wrapWidth, int maxWidth,
                                 int maxHeight) {
    if (!text) return 0;
    const int length = static_cast<int>(std::min<size_t>(strlen(text), TEXT_BUFFER_SIZE - 1));
    for (int n = length; n > 0; --n) {
        int x, y;
        GetStringWrapEndXY(font, n, text, wrapWidth, &x, &y);
        if (x <= maxWidth && y <= maxHeight) return n;
    }
    return 0;
}
