// Laying an HTMLDocument out and drawing it, measuring its words and lines,
// hit-testing its text and links, and the ring of visited links.
#include <algorithm>

#include "comm/ChatParts.h"
#include "comm/HTMLBox.h"
#include "config/Config.h"
#include "resources/UnicodeFont.h"
#include "strings/UnicodeString.h"

VisitedLinkRing VisitedLinks;

bool VisitedLinkRing::Contains(const M_WORD* href) const {
    const int n = std::min(count, HTML_VISITED_SLOTS);
    for (int i = 0; i < n; ++i)
        if (UnicodeStricmp(slots[i].data(), href) == 0) return true;
    return false;
}

void VisitedLinkRing::Add(const M_WORD* href) {
    HTMLText copy;
    for (const M_WORD* p = href; p && *p; ++p) copy.push_back(*p);
    copy.push_back(0);
    slots[count % HTML_VISITED_SLOTS] = std::move(copy);
    // The entry before the new one: where the HTML window's Back goes.
    last = count - 1;
    // The count of links ever visited; it stops short of overflowing.
    if (count < 0x7FFFFFFF) ++count;
}

void VisitedLinkRing::Reset() {
    for (HTMLText& s : slots) s.clear();
    count = 0;
    last = -1;
}

namespace {

// Saves the Unicode fonts' style and font and puts them back.
class HtmlStyleScope {
public:
    HtmlStyleScope() : style_(UnicodeGetStyle()), font_(UnicodeGetCurrentFont()) {}
    ~HtmlStyleScope() {
        UnicodeSetStyle(style_);
        UnicodeSetCurrentFont(font_);
    }

private:
    M_DWORD style_;
    int font_;
};

bool IsHtmlSpace(M_WORD c) {
    return c == ' ';
}

int HtmlAdvance(M_WORD c) {
    return c == '\n' ? 0 : UnicodeGetCharWidth(c);
}

bool HtmlCanWrap(M_DWORD flags) {
    return !(flags & (HTMLBOX_SINGLE_LINE | HTMLBOX_NO_WRAP | HTMLBOX_ELLIPSIS));
}

M_WORD HtmlPixelMask() {
    return Display565 ? 0xFFFF : 0x7FFF;
}

void HtmlInvertPixel(M_WORD* p) {
    const M_WORD v = static_cast<M_WORD>(~*p & HtmlPixelMask());
    *p = v ? v : 1;
}

// Inverts the part of the rectangle inside the target's clip.
void HtmlInvertArea(const BlitTarget& target, long left, long top, long right, long bottom) {
    const RECT& c = target.clip;
    left = std::max<long>(left, c.left);
    top = std::max<long>(top, c.top);
    right = std::min<long>(right, c.right);
    bottom = std::min<long>(bottom, c.bottom);
    for (long y = top; y < bottom; ++y)
        for (long x = left; x < right; ++x) HtmlInvertPixel(target.At(x, y));
}

// Draws c at the pen in the current style; returns its advance.
int HtmlDrawChar(const BlitTarget& target, M_WORD c, long x, long y, M_WORD colour) {
    const int advance = UnicodeGetCharWidth(c);
    int gx = 0, gy = 0, gw = 0, gh = 0;
    const M_BYTE* rows = UnicodeGetGlyphBits(c, &gx, &gy, &gw, &gh);
    const bool thick = UnicodeStyleHasMaskB();
    const bool slant = UnicodeStyleHasMaskC();
    const bool option = UnicodeGetDrawOption() != 0;
    const M_WORD dim = static_cast<M_WORD>((colour & 0x7BDE) >> 1);
    const int rowBytes = (gw + 7) / 8;
    for (int row = 0; rows && row < gh; ++row) {
        const long py = y + gy + row;
        if (py < target.clip.top || py >= target.clip.bottom) continue;
        const long shift = slant ? (gh - row - 1) / 2 : 0;
        const M_BYTE* bits = rows + static_cast<long>(row) * rowBytes;
        bool first = true;
        for (int col = 0; col < gw; ++col) {
            if (!(bits[col >> 3] & (0x80 >> (col & 7)))) continue;
            const long px = x + gx + col + shift;
            const M_WORD ink = option && first ? dim : colour;
            first = false;
            if (target.Contains(px, py)) *target.At(px, py) = ink;
            if (thick && target.Contains(px + 1, py)) *target.At(px + 1, py) = ink;
        }
    }
    if (UnicodeStyleHasMaskA()) {
        const long uy = y + UNICODE_UNDERLINE_ROW;
        if (uy >= target.clip.top && uy < target.clip.bottom)
            for (long px = std::max<long>(x, target.clip.left);
                 px < std::min<long>(x + advance, target.clip.right); ++px)
                *target.At(px, uy) = colour;
    }
    return advance;
}

M_DWORD HtmlRunStyle(const HTMLDocument& doc, int run) {
    return doc.runs[static_cast<size_t>(run)].style;
}

// Calls f(c, previous, run, index) for each character from (run, index) on,
// in each run's style, until f returns false.
template <typename F>
void HtmlWalkFrom(const HTMLDocument& doc, int run, int index, M_WORD previous, F f) {
    for (int r = run; r < doc.RunCount(); ++r) {
        const HTMLRun& hr = doc.runs[static_cast<size_t>(r)];
        UnicodeSetStyle(hr.style);
        for (int k = r == run ? index : 0; k < hr.Length(); ++k) {
            const M_WORD c = hr.text[static_cast<size_t>(k)];
            if (!f(c, previous, r, k)) return;
            previous = c;
        }
        if (doc.flags & HTMLBOX_FIRST_RUN_ONLY) return;
    }
}

int HtmlWordWidth(const HTMLDocument& doc, int run, int index) {
    if (run < 0 || run >= doc.RunCount()) return 0;
    const M_DWORD saved = UnicodeGetStyle();
    int width = 0;
    bool first = true;
    HtmlWalkFrom(doc, run, index, 0, [&](M_WORD c, M_WORD previous, int, int) {
        if (IsHtmlSpace(c) || c == '\n') return false;
        if (!first && UnicodeCanBreakBetween(previous, c)) return false;
        first = false;
        width += HtmlAdvance(c);
        return true;
    });
    UnicodeSetStyle(saved);
    return width;
}

// The word width within one run, in the current style.
int HtmlWordWidthInRun(const HTMLRun& run, int index) {
    int width = 0;
    for (int k = index; k < run.Length(); ++k) {
        const M_WORD c = run.text[static_cast<size_t>(k)];
        if (IsHtmlSpace(c) || c == '\n') break;
        if (k > index && UnicodeCanBreakBetween(run.text[static_cast<size_t>(k - 1)], c)) break;
        width += HtmlAdvance(c);
    }
    return width;
}

}  // namespace

int GetWordWidth(const HTMLDocument& document, int run, int index) {
    return HtmlWordWidth(document, run, index);
}

int GetLineStartX(const HTMLDocument& doc, int run, int index, int available) {
    if (run < 0 || run >= doc.RunCount()) return 0;
    const int indent = std::max(doc.runs[static_cast<size_t>(run)].indent, 0);
    const M_DWORD aligned = HtmlRunStyle(doc, run) & (HTML_RIGHT | HTML_CENTRE);
    if (!aligned) return indent;
    const M_DWORD saved = UnicodeGetStyle();
    bool left = false;
    long width = 0;
    const bool wrap = HtmlCanWrap(doc.flags);
    HtmlWalkFrom(doc, run, index, 0, [&](M_WORD c, M_WORD previous, int r, int k) {
        if (!(HtmlRunStyle(doc, r) & (HTML_RIGHT | HTML_CENTRE))) {
            left = true;
            return false;
        }
        if (c == '\n') return false;
        if (wrap && width > 0 && UnicodeCanBreakBetween(previous, c) &&
            width + indent + HtmlWordWidth(doc, r, k) >= available)
            return false;
        UnicodeSetStyle(HtmlRunStyle(doc, r));
        width += HtmlAdvance(c);
        if (wrap && IsHtmlSpace(c) && width + indent + HtmlWordWidth(doc, r, k + 1) >= available)
            return false;
        UnicodeSetStyle(HtmlRunStyle(doc, r));
        return true;
    });
    UnicodeSetStyle(saved);
    if (left) return indent;
    long free = available - width - indent - 1;
    if (aligned & HTML_CENTRE) free /= 2;
    return static_cast<int>(std::max<long>(indent + free, 0));
}

BOOL RunFitsWidth(const HTMLDocument& doc, int run, M_DWORD style, int available) {
    if (run < 0 || run >= doc.RunCount()) return TRUE;
    const HTMLRun& r = doc.runs[static_cast<size_t>(run)];
    const M_DWORD saved = UnicodeGetStyle();
    UnicodeSetStyle(style);
    long width = 0;
    bool fits = true;
    for (int k = 0; k < r.Length() && fits; ++k) {
        const M_WORD c = r.text[static_cast<size_t>(k)];
        const bool breaks =
            IsHtmlSpace(c) || (k > 0 && UnicodeCanBreakBetween(r.text[static_cast<size_t>(k - 1)], c));
        if (breaks && width + HtmlAdvance(c) + HtmlWordWidthInRun(r, k + 1) + r.indent >= available)
            fits = false;
        width += HtmlAdvance(c);
    }
    UnicodeSetStyle(saved);
    return fits && width + r.indent < available;
}

int LayoutHTMLDocument(HTMLDocument& doc, const BlitTarget& target, int scroll, int selStart,
                       int selEnd, BOOL fill) {
    for (HTMLLink& link : doc.links) {
        link.rects.clear();
        link.top = -1;
    }
    if (!target.pixels) return 0;
    const BlitTarget t = target;
    const RECT clip = t.clip;
    scroll = std::max(scroll, 0);
    if (fill) {
        const M_WORD bg = ChatPixel(doc.backgroundColour);
        for (long y = clip.top; y < clip.bottom; ++y)
            std::fill(t.At(clip.left, y), t.At(clip.right, y), bg);
    }
    if (!UnicodeFontsLoaded()) LoadUnicodeFont();
    if (!UnicodeFontsLoaded() || doc.RunCount() == 0) return 0;

    HtmlStyleScope keep;
    const M_DWORD flags = doc.flags;
    const bool single = flags & HTMLBOX_SINGLE_LINE;
    const bool wrap = HtmlCanWrap(flags);
    const long x0 = doc.marginLeft + clip.left;
    const long right = clip.right - doc.marginRight;
    const int available = static_cast<int>(right - x0);
    long y = static_cast<long>(doc.marginTop) + clip.top - scroll;
    const long firstTop = y;
    long x = x0;
    const int lo = std::min(selStart, selEnd), hi = std::max(selStart, selEnd);
    const bool range = lo >= 0 && lo != hi;
    const bool caret = !range && selStart >= 0;
    int index = 0;  // the character's index in the text of all runs
    M_WORD previous = 0;

    const int runCount = (flags & HTMLBOX_FIRST_RUN_ONLY) ? std::min(doc.RunCount(), 1) : doc.RunCount();
    for (int r = 0; r < runCount; ++r) {
        const HTMLRun& run = doc.runs[static_cast<size_t>(r)];
        HTMLLink* link = run.link >= 0 && run.link < doc.LinkCount()
                             ? &doc.links[static_cast<size_t>(run.link)]
                             : nullptr;
        int colour = run.colour;
        if (run.style & HTML_LINK) {
            colour = doc.linkColour;
            if (link && (link->visited || VisitedLinks.Contains(link->Href())))
                colour = doc.visitedColour;
        }
        if (colour < 0) colour = doc.textColour;
        const M_WORD ink = ChatPixel(colour);
        M_DWORD style = run.style;
        if ((flags & HTMLBOX_SHRINK) && !RunFitsWidth(doc, r, style, available)) {
            style &= ~HTML_BIG;
            if (!RunFitsWidth(doc, r, style, available)) style |= HTML_SMALL;
        }
        UnicodeSetStyle(style);
        if (link && link->top < 0) link->top = static_cast<std::int32_t>(y + scroll);
        long rectLeft = x, rectTop = y;
        auto closeRect = [&]() {
            if (!link || x <= rectLeft) return;
            if (static_cast<int>(link->rects.size()) >= HTML_MAX_LINK_RECTS) return;
            link->rects.push_back({static_cast<std::int32_t>(rectLeft),
                                   static_cast<std::int32_t>(rectTop),
                                   static_cast<std::int32_t>(std::min<long>(x, clip.right)),
                                   static_cast<std::int32_t>(rectTop + HTML_LINE_HEIGHT)});
        };
        auto newLine = [&](int nextRun, int nextIndex) {
            closeRect();
            y += HTML_LINE_HEIGHT;
            x = x0 + GetLineStartX(doc, nextRun, nextIndex, available);
            UnicodeSetStyle(style);
            rectLeft = x;
            rectTop = y;
        };
        auto mark = [&](int i, long width) {
            if (range && i >= lo && i < hi) HtmlInvertArea(t, x, y, x + width, y + HTML_LINE_HEIGHT);
            if (caret && i == selStart) HtmlInvertArea(t, x, y, x + 1, y + HTML_LINE_HEIGHT);
        };
        const int n = run.Length();
        for (int k = 0; k < n; ++k, ++index) {
            const M_WORD c = run.text[static_cast<size_t>(k)];
            if (c == '\n') {
                if (single) continue;
                mark(index, 8);
                newLine(r, k + 1);
                previous = c;
                continue;
            }
            if (flags & HTMLBOX_ELLIPSIS) {
                long next3 = 0;
                for (int j = k; j < std::min(k + 3, n); ++j)
                    next3 += HtmlAdvance(run.text[static_cast<size_t>(j)]);
                if (x + next3 >= right) {
                    for (int d = 0; d < 3; ++d) {
                        const int w = HtmlDrawChar(t, '.', x, y, ink);
                        mark(index + d, w);
                        x += w;
                    }
                    index += n - k;
                    break;
                }
            } else if (wrap && index > 0 && UnicodeCanBreakBetween(previous, c) &&
                       x + HtmlWordWidth(doc, r, k) >= right) {
                newLine(r, k);
            }
            const int w = HtmlDrawChar(t, c, x, y, ink);
            mark(index, w);
            x += w;
            previous = c;
            if (IsHtmlSpace(c) && wrap && x + HtmlWordWidth(doc, r, k + 1) >= right) {
                UnicodeSetStyle(style);
                newLine(r, k + 1);
            }
            UnicodeSetStyle(style);
        }
        closeRect();
    }
    if (caret && selStart == index) HtmlInvertArea(t, x, y, x + 1, y + HTML_LINE_HEIGHT);
    return static_cast<int>(y - firstTop) + doc.marginTop + doc.marginBottom + HTML_LINE_HEIGHT;
}

int FindLinkAt(HTMLDocument& doc, int x, int y, HTMLText& href) {
    href.assign(1, 0);
    HTMLLink* hit = nullptr;
    for (HTMLLink& link : doc.links) {
        for (const HTMLLinkRect& r : link.rects)
            if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) {
                hit = &link;
                break;
            }
        if (hit) break;
    }
    if (!hit || !hit->href[0]) return -1;
    hit->visited = 1;
    if (hit->href[0] == '#') {
        for (const HTMLLink& link : doc.links)
            if (UnicodeStricmp(link.Name(), hit->Href() + 1) == 0) return link.top;
        return -1;
    }
    href = hit->href;
    VisitedLinks.Add(hit->Href());
    return hit->internal ? 1 : 0;
}

namespace {

// Walks the first run's text as the layout places it in area; f(index, x,
// y, advance) sees every character (line feeds with advance 0) and the end
// (index = length); it returns false to stop.
template <typename F>
void HtmlWalkText(const HTMLDocument& doc, const RECT& area, int scroll, F f) {
    if (doc.RunCount() == 0) return;
    HtmlStyleScope keep;
    const HTMLRun& run = doc.runs[0];
    UnicodeSetStyle(run.style);
    const bool single = doc.flags & HTMLBOX_SINGLE_LINE;
    const bool wrap = HtmlCanWrap(doc.flags);
    const long x0 = static_cast<long>(doc.marginLeft) + area.left + std::max(run.indent, 0);
    const long right = area.right - doc.marginRight;
    long x = x0, y = static_cast<long>(doc.marginTop) + area.top - scroll;
    M_WORD previous = 0;
    const int n = run.Length();
    for (int k = 0; k < n; ++k) {
        const M_WORD c = run.text[static_cast<size_t>(k)];
        if (c == '\n' && single) continue;
        if (c == '\n') {
            if (!f(k, x, y, 0)) return;
            x = x0;
            y += HTML_LINE_HEIGHT;
            previous = c;
            continue;
        }
        if (wrap && k > 0 && UnicodeCanBreakBetween(previous, c) &&
            x + HtmlWordWidthInRun(run, k) >= right) {
            x = x0;
            y += HTML_LINE_HEIGHT;
        }
        const int w = HtmlAdvance(c);
        if (!f(k, x, y, w)) return;
        x += w;
        previous = c;
        if (IsHtmlSpace(c) && wrap && x + HtmlWordWidthInRun(run, k + 1) >= right) {
            x = x0;
            y += HTML_LINE_HEIGHT;
        }
    }
    f(n, x, y, 0);
}

}  // namespace

int HitTestText(const HTMLDocument& doc, int x, int y, const RECT& area, int scroll) {
    if (doc.RunCount() == 0 || (doc.flags & HTMLBOX_READ_ONLY)) return -1;
    if (y < static_cast<long>(doc.marginTop) + area.top - scroll) return -1;
    int found = doc.runs[0].Length();
    HtmlWalkText(doc, area, scroll, [&](int k, long cx, long cy, int w) {
        if (y < cy || y >= cy + HTML_LINE_HEIGHT) return true;
        const bool lineFeed = k < doc.runs[0].Length() && doc.runs[0].text[static_cast<size_t>(k)] == '\n';
        if (lineFeed || (x >= cx && x < cx + w)) {
            found = k;
            return false;
        }
        return true;
    });
    return found;
}

void GetCaretPosition(const HTMLDocument& doc, int index, int* x, int* y, const RECT& area,
                      int scroll) {
    long px = static_cast<long>(doc.marginLeft) + area.left;
    long py = static_cast<long>(doc.marginTop) + area.top - scroll;
    HtmlWalkText(doc, area, scroll, [&](int k, long cx, long cy, int) {
        px = cx;
        py = cy;
        return k < index;
    });
    if (x) *x = static_cast<int>(px);
    if (y) *y = static_cast<int>(py);
}
