// Measuring an HTMLDocument's words and lines, hit-testing its text and
// links, and the ring of visited links.  The layout and drawing are
// HTMLPaint.cpp.
#include <algorithm>

#include "comm/HTMLBox.h"
#include "comm/HTMLLayoutRules.h"
#include "resources/UnicodeFont.h"
#include "strings/UnicodeString.h"

// One ring shared by every HTML box and the HTML window: FindLinkAt adds to it, and Contains tells
// which links were visited.
VisitedLinkRing VisitedLinks;

bool VisitedLinkRing::Contains(const M_WORD* href) const {
    // Only the slots filled so far are searched, and the comparison is case-blind.
    const int n = std::min(count, HTML_VISITED_SLOTS);
    for (int i = 0; i < n; ++i)
        if (UnicodeStricmp(slots[i].data(), href) == 0) return true;
    return false;
}

void VisitedLinkRing::Add(const M_WORD* href) {
    HTMLText copy;
    // A null href is stored as an empty entry.
    for (const M_WORD* p = href; p && *p; ++p) copy.push_back(*p);
    copy.push_back(0);
    // Once every slot is used, each new entry overwrites the oldest.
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

M_DWORD HtmlRunStyle(const HTMLDocument& doc, int run) {
    return doc.runs[static_cast<size_t>(run)].style;
}

// Calls f(c, previous, run, index) for each character from (run, index) on,
// in each run's style, until f returns false.
template <typename F>
void HtmlWalkFrom(const HTMLDocument& doc, int run, int index, M_WORD previous, F f) {
    // Each run's style is set before its characters are measured, because HtmlAdvance measures in
    // the current style. With HTMLBOX_FIRST_RUN_ONLY the walk stops after its first run.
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
    // The word ends at a blank, a line feed or a break point, and it may go on across runs. The
    // first character is never a break point. The caller's style is saved and restored because the
    // walk changes it.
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
    // A negative indent counts as 0. Runs with no alignment start at their indent.
    const int indent = std::max(doc.runs[static_cast<size_t>(run)].indent, 0);
    const M_DWORD aligned = HtmlRunStyle(doc, run) & (HTML_RIGHT | HTML_CENTRE);
    if (!aligned) return indent;
    const M_DWORD saved = UnicodeGetStyle();
    bool left = false;
    long width = 0;
    const bool wrap = HtmlCanWrap(doc.flags);
    // Measures the line from (run, index) with the same wrap rule as the layout: it stops at a
    // line feed, before a word that would pass available, or after a blank whose next word would.
    // An unaligned run on the same line makes the whole line start at the indent.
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
    // Example: available 200, width 60, indent 0. Right alignment starts at 139, centring at 69.
    // Text wider than the space starts at 0.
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
        const bool breaks = IsHtmlSpace(c) || (k > 0 && UnicodeCanBreakBetween(
                                                            r.text[static_cast<size_t>(k - 1)], c));
        // The run does not fit if any break point would wrap: the text so far, the breaking
        // character and the next word, plus the indent, reach available.
        if (breaks && width + HtmlAdvance(c) + HtmlWordWidthInRun(r, k + 1) + r.indent >= available)
            fits = false;
        width += HtmlAdvance(c);
    }
    UnicodeSetStyle(saved);
    // The whole run must also stay below available: with indent 10 and width 90 in 100 it does not
    // fit.
    return fits && width + r.indent < available;
}

int FindLinkAt(HTMLDocument& doc, int x, int y, HTMLText& href) {
    href.assign(1, 0);
    HTMLLink* hit = nullptr;
    // The first link in document order with a rectangle holding the point wins.
    for (HTMLLink& link : doc.links) {
        for (const HTMLLinkRect& r : link.rects)
            if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) {
                hit = &link;
                break;
            }
        if (hit) break;
    }
    // No link there, or an anchor with no href: -1, and nothing is marked.
    if (!hit || !hit->href[0]) return -1;
    hit->visited = 1;
    // A "#name" link returns the top of the anchor with that name, case-blind, or -1, and it is
    // not added to the ring.
    if (hit->href[0] == '#') {
        for (const HTMLLink& link : doc.links)
            if (UnicodeStricmp(link.Name(), hit->Href() + 1) == 0) return link.top;
        return -1;
    }
    href = hit->href;
    VisitedLinks.Add(hit->Href());
    // Other links copy their href out, go into the ring, and return 1 when INT was given, else 0.
    return hit->internal ? 1 : 0;
}

namespace {

// Walks the first run's text as the layout places it in area; f(index, x,
// y, advance) sees every character (line feeds with advance 0) and the end
// (index = length); it returns false to stop.
template <typename F>
void HtmlWalkText(const HTMLDocument& doc, const RECT& area, int scroll, F f) {
    // Only the first run is walked, as the layout places a box's own editable text.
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
        // A single-line box draws no line feeds, so they get no callback.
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
    // The end position reaches f even after an earlier stop, with index n and advance 0.
    f(n, x, y, 0);
}

}  // namespace

int HitTestText(const HTMLDocument& doc, int x, int y, const RECT& area, int scroll) {
    // Read-only boxes and empty documents have no caret place, and a point above the text has none
    // either.
    if (doc.RunCount() == 0 || (doc.flags & HTMLBOX_READ_ONLY)) return -1;
    if (y < static_cast<long>(doc.marginTop) + area.top - scroll) return -1;
    // By default the caret goes to the end, for a point below the last line or right of a line
    // with no line feed.
    int found = doc.runs[0].Length();
    HtmlWalkText(doc, area, scroll, [&](int k, long cx, long cy, int w) {
        if (y < cy || y >= cy + HTML_LINE_HEIGHT) return true;
        const bool lineFeed =
            k < doc.runs[0].Length() && doc.runs[0].text[static_cast<size_t>(k)] == '\n';
        // A line's line feed catches a point right of that line's characters, putting the caret at
        // that line's end.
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
    // The walk stops on the character at index, so the caret sits at its left edge. An index past
    // the text gets the end position. An empty document gives the text area's top-left corner
    // inside the margins.
    HtmlWalkText(doc, area, scroll, [&](int k, long cx, long cy, int) {
        px = cx;
        py = cy;
        return k < index;
    });
    if (x) *x = static_cast<int>(px);
    if (y) *y = static_cast<int>(py);
}
