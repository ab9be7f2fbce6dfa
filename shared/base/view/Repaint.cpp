// The dirty list, full invalidation and the scrolling of the ring.
#include "view/Repaint.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "FrameBuf.h"
#include "TWReport.h"
#include "resources/GraphicManager.h"
#include "view/DrawManager.h"
#include "view/Light.h"
#include "view/ViewGeometry.h"
#include "view/WorldView.h"

// Sized for the large capacity so that turning largeList on needs no other storage;
// DirtyRect_Internal decides how much of it may be used.
RECT DirtyList::rects[DirtyList::LARGE_CAPACITY];
int DirtyList::count = 0;
BOOL DirtyList::largeList = FALSE;
BOOL DirtyList::fullRepaintPending = FALSE;

namespace {

// Zero when there is no back buffer or the display has no area, and that zero makes every ring
// operation return early; the product is taken in long so that S * R cannot overflow an int.
long RingSize() {
    if (!g_backBuffer || g_displayWidth <= 0 || g_displayHeight <= 0) return 0;
    return static_cast<long>(g_displayWidth) * g_displayHeight;
}

// The ring start within 0 .. S * R - 1.
long RingStart() {
    const long total = RingSize();
    if (total == 0) return 0;
    // The % of a negative start is negative in C++, so the total is added back: with S * R = 1000
    // and a start of -30 this gives 970.
    long o = g_ringStart % total;
    return o < 0 ? o + total : o;
}

bool MissesPlayArea(const RECT& r) {
    // Rectangles are half-open, so one whose right edge is 0 only touches the play area and misses
    // it.
    return r.left >= PlayAreaWidth() || r.right <= 0 || r.top >= PlayAreaHeight() || r.bottom <= 0;
}

RECT ClampToPlayArea(RECT r) {
    // The result can be empty when the input lay outside; callers test for that themselves.
    r.left = std::max(r.left, 0);
    r.top = std::max(r.top, 0);
    r.right = std::min(r.right, PlayAreaWidth());
    r.bottom = std::min(r.bottom, PlayAreaHeight());
    return r;
}

bool Blocked() {
    // While a full repaint is pending or deathCounter is non-zero, marks and invalidations do
    // nothing.
    return DirtyList::fullRepaintPending || GraphicManager::deathCounter != 0;
}

// Zeroes `count` pixels of play-area row y from column x, in the ring.
void ClearRingRun(int x, int y, int count) {
    const long total = RingSize();
    if (total == 0 || count <= 0) return;
    // A run can cross the end of the buffer: with S * R = 1000, a run of 30 that starts at 990
    // clears 990..999 and then 20 pixels from index 0.
    long at = (RingStart() + static_cast<long>(y) * g_displayWidth + x) % total;
    if (at < 0) at += total;
    const long first = std::min<long>(count, total - at);
    std::memset(g_backBuffer + at, 0, static_cast<size_t>(first) * sizeof(M_WORD));
    if (first < count)
        std::memset(g_backBuffer, 0, static_cast<size_t>(count - first) * sizeof(M_WORD));
}

void ClearPlayRect(int left, int top, int right, int bottom) {
    // One run per row, because consecutive play-area rows lie S pixels apart in the ring, not
    // width pixels apart.
    for (int y = top; y < bottom; ++y) ClearRingRun(left, y, right - left);
}

}  // namespace

int PlayAreaWidth() {
    // A negative view position counts as 0. With a display width of 800, g_viewX 100 and an
    // 800-pixel gameplay window, the width is min(800, 700) = 700.
    const int room = g_backBuffer ? g_displayWidth - std::max(g_viewX, 0) : 0;
    return std::max(0, std::min(GraphicManager::getGameplayWindowPixelWidth(), room));
}

int PlayAreaHeight() {
    const int room = g_backBuffer ? g_displayHeight - std::max(g_viewY, 0) : 0;
    return std::max(0, std::min(GraphicManager::getGameplayWindowPixelHeight(), room));
}

void DirtyRect_Internal(const RECT* r) {
    if (!r) {
        TWReport::error("DirtyRect_Internal: r == 0\n");
        return;
    }
    // Nothing is clamped here: callers pass rectangles already inside the play area and not across
    // the wrap point.
    if (DirtyList::fullRepaintPending || MissesPlayArea(*r) || r->right <= r->left ||
        r->bottom <= r->top)
        return;
    const int capacity = DirtyList::largeList ? DirtyList::LARGE_CAPACITY : DirtyList::CAPACITY;
    // Full comes before covered: a full list repaints everything.
    if (DirtyList::count >= capacity) {
        InvalidateScreen();
        return;
    }
    // At the first entry that overlaps r, r is cut into the parts outside that entry. The left and
    // right parts span only the overlapping rows, and the top and bottom parts span r's full
    // width, so the parts never overlap each other. Each part goes through this function again, so
    // it is tested against the other entries. For r {0,0,10,10} and entry {5,5,20,20} the parts
    // are {0,5,5,10} and {0,0,10,5}.
    for (int i = 0; i < DirtyList::count; ++i) {
        const RECT& e = DirtyList::rects[i];
        if (!(r->right > e.left && r->left < e.right && r->bottom > e.top && r->top < e.bottom))
            continue;
        // Only the parts outside the entry are still to add.
        const RECT rect = *r;
        // Copies are taken because a recursive call can become a full repaint, which resets the
        // list and rewrites its first entry.
        const RECT entry = e;
        const int top = std::max(rect.top, entry.top);
        const int bottom = std::min(rect.bottom, entry.bottom);
        if (entry.left > rect.left) {
            const RECT part{rect.left, top, entry.left, bottom};
            DirtyRect_Internal(&part);
        }
        if (entry.right < rect.right) {
            const RECT part{entry.right, top, rect.right, bottom};
            DirtyRect_Internal(&part);
        }
        if (entry.top > rect.top) {
            const RECT part{rect.left, rect.top, rect.right, entry.top};
            DirtyRect_Internal(&part);
        }
        if (entry.bottom < rect.bottom) {
            const RECT part{rect.left, entry.bottom, rect.right, rect.bottom};
            DirtyRect_Internal(&part);
        }
        return;
    }
    // No entry overlaps and the capacity test above passed, so there is room for r.
    DirtyList::rects[DirtyList::count++] = *r;
}

void RepaintWholeWhenCheaper() {
    // Below this many items walked a frame costs little however it is cut.
    constexpr long kCrowdedScreen = 16384;
    // A single rectangle can cost no more than the whole play area.
    if (Blocked() || DirtyList::count < 2) return;
    // An ordinary frame stops at the first test, which counts the cells the
    // rectangles meet by their sizes, not their items one by one nor the
    // whole screen's.
    if (DrawManager::ItemsWalkedAtMost(DirtyList::rects, DirtyList::count, kCrowdedScreen) <=
        kCrowdedScreen)
        return;
    const RECT whole{0, 0, PlayAreaWidth(), PlayAreaHeight()};
    // The cost of one walk over the whole play area, with no limit.
    const long once = DrawManager::ItemsWalked(&whole, 1, LONG_MAX);
    // If a whole repaint walks 10000 items, the threshold is 20000; if it walks only 3000, the
    // threshold is the floor of 16384.
    const long enough = std::max(2 * once, kCrowdedScreen);
    if (DrawManager::ItemsWalked(DirtyList::rects, DirtyList::count, enough) > enough)
        InvalidateScreen();
}

void DirtyRect(const RECT* r) {
    if (!r) {
        TWReport::error("DirtyRect: r == 0\n");
        return;
    }
    if (Blocked() || MissesPlayArea(*r)) return;
    const RECT c = ClampToPlayArea(*r);
    if (c.right <= c.left || c.bottom <= c.top) return;

    const long total = RingSize();
    const long s = g_displayWidth;
    // In play-area linear index terms (y * S + x), wrap is the first pixel that lies at ring index
    // 0.
    const long wrap = total - RingStart();  // P: the first screen index at the ring's start
    const long first = static_cast<long>(c.top) * s + c.left;
    const long last = static_cast<long>(c.bottom - 1) * s + c.right - 1;
    // Linear indices grow from the first pixel to the last, so when both lie on the same side of
    // wrap, every pixel between them does too. When the ring start is 0, wrap equals S * R and no
    // rectangle straddles it.
    if (total == 0 || (first < wrap) == (last < wrap)) {
        DirtyRect_Internal(&c);
        return;
    }
    const int y = static_cast<int>(wrap / s);
    const int x = static_cast<int>(wrap % s);
    // Example with S = 100, S * R = 1000 and a ring start of 950: wrap is 50, so y = 0 and x = 50.
    // The rectangle {40,0,60,3} becomes {40,0,50,1} before the wrap, then {50,0,60,0} (empty and
    // dropped), {50,0,60,3} and {40,1,50,3}.
    if (c.left < x && x < c.right) {
        const RECT pieces[4] = {{c.left, c.top, x, y + 1},
                                {x, c.top, c.right, y},
                                {x, y, c.right, c.bottom},
                                {c.left, y + 1, x, c.bottom}};
        for (const RECT& p : pieces) DirtyRect_Internal(&p);
        return;
    }
    // If x is at or right of the rectangle, all of row y inside it comes before the wrap. If x is
    // at or left of it, all of row y comes after. Example: with wrap 250 (y 2, x 50), the
    // rectangle {60,0,80,5} splits at row 2.
    const int split = x >= c.right ? y + 1 : y;
    const RECT upper{c.left, c.top, c.right, split};
    const RECT lower{c.left, split, c.right, c.bottom};
    DirtyRect_Internal(&upper);
    DirtyRect_Internal(&lower);
}

void InvalidateScreen() {
    if (Blocked()) return;
    // Resetting the ring start to 0 puts the wrap point at the buffer's end. The whole rectangle
    // is added while the pending flag is still clear, because DirtyRect_Internal ignores marks
    // once the flag is set.
    g_ringStart = 0;
    DirtyList::count = 0;
    const RECT whole{0, 0, PlayAreaWidth(), PlayAreaHeight()};
    DirtyRect(&whole);
    DirtyList::fullRepaintPending = TRUE;
    if (const long total = RingSize())
        std::memset(g_backBuffer, 0, static_cast<size_t>(total) * sizeof(M_WORD));
}

void thelightthingie::ResetScroll() {
    // The flag is cleared first; otherwise InvalidateScreen would see Blocked() and do nothing.
    DirtyList::fullRepaintPending = FALSE;
    InvalidateScreen();
}

void thelightthingie::ScrollBackBuffer(int dx, int dy) {
    if (DirtyList::fullRepaintPending) return;
    const int w = PlayAreaWidth(), h = PlayAreaHeight();
    const int cx = std::min(std::abs(dx), w), cy = std::min(std::abs(dy), h);
    // The strips that leave the play area are cleared before the ring
    // start moves: the row strip over the whole width, the column strip
    // over the remaining rows.
    int rowTop = 0, rowBottom = h;
    if (dy > 0) {
        ClearPlayRect(0, h - cy, w, h);
        rowBottom = h - cy;
    } else if (dy < 0) {
        ClearPlayRect(0, 0, w, cy);
        rowTop = cy;
    }
    if (dx > 0)
        ClearPlayRect(w - cx, rowTop, w, rowBottom);
    else if (dx < 0)
        ClearPlayRect(0, rowTop, cx, rowBottom);

    const long total = RingSize();
    if (total > 0) {
        // Moving the start back by dy * S + dx shows each pixel (dx, dy) further on, and the wrap
        // point moves the same way. With S = 100, a start of 0, dy = 3 and S * R = 1000, the start
        // becomes 700.
        long o = (RingStart() - (static_cast<long>(dy) * g_displayWidth + dx)) % total;
        if (o < 0) o += total;
        g_ringStart = static_cast<int>(o);
    }
    // The dirty rectangles move with the picture and are cut back to the play area.
    for (int i = 0; i < DirtyList::count; ++i)
        DirtyList::rects[i] = ClampToPlayArea(Offset(DirtyList::rects[i], dx, dy));
}

void thelightthingie::ScrollView(int dx, int dy) {
    const int w = PlayAreaWidth(), h = PlayAreaHeight();
    // A step as wide as the play area uncovers all of it.
    if (std::abs(dx) >= w || std::abs(dy) >= h) {
        // When the play area has no size, zero steps leave everything as it is.
        if (dx != 0 || dy != 0) InvalidateScreen();
        return;
    }
    ScrollBackBuffer(dx, dy);
    if (DirtyList::fullRepaintPending) return;
    RECT strips[2];
    int n = 0;
    if (dx < 0)
        strips[n++] = {w + dx, 0, w, h};
    else if (dx > 0)
        strips[n++] = {0, 0, dx, h};
    // The row strip leaves out the columns the column strip already holds, so the two strips never
    // overlap. With w 640, h 480, dx -8 and dy 4, the strips are {632,0,640,480} and {0,0,632,4}.
    const int left = dx > 0 ? dx : 0;
    const int right = dx < 0 ? w + dx : w;
    if (dy < 0)
        strips[n++] = {left, h + dy, right, h};
    else if (dy > 0)
        strips[n++] = {left, 0, right, dy};
    for (int i = 0; i < n; ++i) DirtyRect(&strips[i]);
}
