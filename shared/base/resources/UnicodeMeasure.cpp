// Measuring and line breaking of Unicode text.
#include <algorithm>
#include <vector>

#include "TWReport.h"
#include "resources/UnicodeFont.h"
#include "resources/UnicodeFontStore.h"
#include "resources/UnicodeLines.h"

namespace {

// Only pairs with a side in these ranges can break without a space; other text breaks at spaces
// and line ends, or mid-word.
bool IsCJK(M_WORD c) {
    return (c >= 0x3000 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF);
}

// Characters no line may end with.
bool IsOpening(M_WORD c) {
    static const M_WORD kOpening[] = {
        0x22,   0x24,   0x27,   0x28,   0x5B,   0x5C,   0x7B,   0xA3,   0xA5,   0x3008, 0x300A,
        0x300C, 0x300E, 0x3010, 0x3014, 0xFF04, 0xFF08, 0xFF3B, 0xFF5B, 0xFF62, 0xFFE1, 0xFFE5};
    return std::find(std::begin(kOpening), std::end(kOpening), c) != std::end(kOpening);
}

// Characters no line may start with.
bool IsClosing(M_WORD c) {
    static const M_WORD kClosing[] = {
        0x21,   0x22,   0x25,   0x27,   0x29,   0x2C,   0x2E,   0x3A,   0x3B,   0x3F,   0x5D,
        0x7D,   0xA2,   0xB0,   0x2030, 0x2032, 0x2033, 0x2103, 0x3001, 0x3002, 0x3005, 0x3009,
        0x300B, 0x300D, 0x300F, 0x3011, 0x3015, 0x309B, 0x309C, 0x309D, 0x309E, 0x30FB, 0x30FD,
        0x30FE, 0xFF01, 0xFF05, 0xFF09, 0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF1F, 0xFF3D, 0xFF5D,
        0xFF61, 0xFF63, 0xFF64, 0xFF65, 0xFF9E, 0xFF9F, 0xFFE0};
    return std::find(std::begin(kClosing), std::end(kClosing), c) != std::end(kClosing);
}

bool IsLineEnd(M_WORD c) {
    return c == 10 || c == 13;
}

// The width of n characters as UnicodeCalcInfoLine counts them (only those
// with a glyph, and the space), each glyph looked up once.
int MeasuredSpanWidth(const M_WORD* text, int n) {
    // A character without a glyph adds nothing here, unlike in UnicodeGetCharWidth; this matches
    // UnicodeCalcInfoLine's sum with one lookup per character instead of two.
    const int extra = UnicodeStyleExtra() + (UnicodeGetDrawOption() ? 0 : 1);
    int width = 0;
    for (int i = 0; i < n; ++i) {
        UnicodeGlyph g;
        if (text[i] == ' ')
            width += UnicodeGetSpaceWidth();
        else if (FindUnicodeGlyph(text[i], &g))
            width += g.xOffset + g.width + extra;
    }
    return width;
}

}  // namespace

int UnicodeGetStringWidth(const M_WORD* text) {
    int width = 0;
    for (; text && *text; ++text) width += UnicodeGetCharWidth(*text);
    return width;
}

int UnicodeGetStringWidthN(int n, const M_WORD* text) {
    int width = 0;
    for (int i = 0; text && i < n && text[i]; ++i) width += UnicodeGetCharWidth(text[i]);
    return width;
}

int UnicodeGetWordWidth(const M_WORD* text) {
    int width = 0;
    for (int i = 0; text && text[i] && text[i] != ' '; ++i) {
        width += UnicodeGetCharWidth(text[i]);
        // Stops after character i once a break is allowed between characters i + 1 and i + 2; for
        // example, in a run of three CJK characters, none opening or closing, the width is the
        // first one's alone.
        if (text[i + 1] && text[i + 2] && UnicodeCanBreakBetween(text[i + 1], text[i + 2])) break;
    }
    return width;
}

int UnicodeCountCharsInWidth(const M_WORD* text, int width) {
    int left = width, n = 0;
    for (; text && text[n]; ++n) {
        const int w = UnicodeGetCharWidth(text[n]);
        // A character is counted only if strictly more than its width is left; for example, width
        // 20 with 9-wide characters counts two (20 > 9, 11 > 9, then 2 <= 9).
        if (left <= w) break;
        left -= w;
    }
    return n;
}

void UnicodeCalcInfoLine(const M_WORD* text, int* width, int* height, int* baseline) {
    int w = 0;
    if (!text) {
        TWReport::error("UnicodeCalcInfo: text == 0. code may have crashed. setting width to 0.\n");
    } else {
        for (; *text; ++text)
            if (UnicodeGetGlyphInfo(*text)) w += UnicodeGetCharWidth(*text);
    }
    if (width) *width = w;
    if (height) *height = UNICODE_LINE_HEIGHT;
    if (baseline) *baseline = 0;
}

int UnicodeFindLineBreak(const M_WORD* text, int width) {
    if (!text) return -2;
    int total = 0, candidate = -1;
    bool haveCandidate = false;
    for (int i = 0; text[i]; ++i) {
        const M_WORD c = text[i];
        // From the third character on, a space or an allowed pair makes the character before it
        // the line's last, so a break point keeps at least two characters; the latest one wins.
        if (i >= 2 && (c == ' ' || UnicodeCanBreakBetween(text[i - 1], c))) {
            candidate = i - 1;
            haveCandidate = true;
        }
        // A line end ends the line before it; at index 0 this gives -1, an empty line.
        if (IsLineEnd(c)) return i - 1;
        total += UnicodeGetCharWidth(c);
        // Without a break point, the line is cut before the overflowing character; for example,
        // width 20 with 9-wide 'abc' overflows at c and returns 1 for 'ab'. A first character
        // wider than the width on its own returns -2, as when the text fits.
        if (total > width) {
            if (haveCandidate) return candidate;
            return i == 0 ? -2 : i - 1;
        }
    }
    return -2;
}

BOOL UnicodeCanBreakBetween(M_WORD previous, M_WORD current) {
    // A pair with no CJK side never breaks here; otherwise a zero neighbour allows the break, an
    // opening first or a closing second forbids it, and the rest allow it.
    if (!IsCJK(previous) && !IsCJK(current)) return FALSE;
    if (previous == 0 || current == 0) return TRUE;
    if (IsOpening(previous)) return FALSE;
    if (IsClosing(current)) return FALSE;
    return TRUE;
}

UnicodeLineWrapper::UnicodeLineWrapper(const M_WORD* text, int wrapWidth) : wrapWidth_(wrapWidth) {
    for (; text && *text; ++text) text_.push_back(*text);
    text_.push_back(0);
}

bool UnicodeLineWrapper::NextSpan(int* start, int* length) {
    if (done_) return false;
    start_ = pos_;
    const M_WORD* rest = text_.data() + pos_;
    const int left = static_cast<int>(text_.size()) - 1 - pos_;
    int b = UnicodeFindLineBreak(rest, wrapWidth_);
    const int kMaxLine = UNICODE_LINE_BUFFER - 1;
    // A fitting rest of more than 191 characters, or a break past 191, is cut to 191 characters;
    // for example, 300 fitting characters give lines of 191 and 109, or 108 if character 191 is a
    // space and is dropped.
    if (b == -2 && left > kMaxLine) b = kMaxLine - 1;  // too long for one line
    if (b + 1 > kMaxLine) b = kMaxLine - 1;
    // The last line takes all that is left, even nothing: an empty text, or one ending in a
    // newline, ends with an empty line, so UnicodeCalcInfo gives an empty text a height of 18.
    if (b == -2) {
        *length = left;
        pos_ += left;
        done_ = true;
    } else {
        *length = b + 1;
        pos_ += b + 1;
        const M_WORD next = text_[pos_];
        if (next == ' ' || IsLineEnd(next)) ++pos_;
    }
    *start = start_;
    return true;
}

bool UnicodeLineWrapper::Next(std::vector<M_WORD>* line) {
    int start = 0, length = 0;
    if (!NextSpan(&start, &length)) return false;
    line->assign(text_.data() + start, text_.data() + start + length);
    line->push_back(0);
    return true;
}

std::vector<UnicodeWrappedLine> UnicodeWrapLines(const M_WORD* text, int wrapWidth) {
    std::vector<UnicodeWrappedLine> lines;
    if (!text) return lines;
    UnicodeLineWrapper wrapper(text, wrapWidth);
    int start = 0, length = 0;
    while (wrapper.NextSpan(&start, &length))
        lines.push_back(UnicodeWrappedLine{start, length, MeasuredSpanWidth(text + start, length)});
    return lines;
}

const std::vector<UnicodeWrappedLine>& UnicodeWrappedText::Lines(const M_WORD* text,
                                                                 int wrapWidth) {
    const UnicodeWrapKey key = UnicodeCurrentWrapKey();
    // The text pointer is not compared: asked for another text at the same width and key, it
    // returns the old lines.
    if (!valid_ || width_ != wrapWidth || !(key_ == key)) {
        lines_ = UnicodeWrapLines(text, wrapWidth);
        valid_ = true;
        width_ = wrapWidth;
        // The wrap may have mapped the fonts.
        key_ = UnicodeCurrentWrapKey();
        ++wraps_;
    }
    return lines_;
}

void UnicodeCalcInfo(const M_WORD* text, int wrapWidth, int* width, int* height, int* baseline) {
    if (!text) return;
    int maxWidth = 0, count = 0;
    for (const UnicodeWrappedLine& line : UnicodeWrapLines(text, wrapWidth)) {
        maxWidth = std::max(maxWidth, line.width);
        ++count;
    }
    if (width) *width = maxWidth;
    if (height) *height = UNICODE_LINE_HEIGHT * count;
    if (baseline) *baseline = 0;
}

void UnicodeGetStringWrapEndXY(int n, const M_WORD* text, int wrapWidth, int* x, int* y) {
    int px = 0, py = 0;
    if (text) {
        UnicodeLineWrapper lines(text, wrapWidth);
        n = std::clamp(n, 0, lines.Length());
        std::vector<M_WORD> line;
        while (lines.Next(&line)) {
            // A dropped space or line end belongs to the line before it.
            if (n < lines.End() || lines.End() >= lines.Length()) {
                px = UnicodeGetStringWidthN(n - lines.Start(), line.data());
                break;
            }
            py += UNICODE_LINE_HEIGHT;
        }
    }
    if (x) *x = px;
    if (y) *y = py;
}

int UnicodeFitStringToRect(const M_WORD* text, int wrapWidth, int maxWidth, int maxHeight) {
    if (!text) return 0;
    int length = 0;
    while (text[length]) ++length;
    // Tries each length from the whole text downwards, wrapping the whole text each time, and
    // returns the first whose end pen fits; y is the top of the pen's line, so maxHeight 18 allows
    // two lines.
    for (int n = length; n > 0; --n) {
        int x, y;
        UnicodeGetStringWrapEndXY(n, text, wrapWidth, &x, &y);
        if (x <= maxWidth && y <= maxHeight) return n;
    }
    return 0;
}
