// Drawing: every gump over the world picture for one dirty rectangle, and
// the two drawing passes of one gump.
#include <algorithm>

#include "FrameBuf.h"
#include "Platform.h"
#include "TWReport.h"
#include "gumps/Gump.h"
#include "gumps/GumpHandle.h"
#include "gumps/GumpManager.h"
#include "gumps/GumpsToView.h"

// Drawing every gump over the world picture for one dirty rectangle.
//
// The back buffer holds the world alone.  For a frame the pixels under the
// gumps are saved, the gumps are drawn back to front, the frame is presented
// once, and the saved pixels are put back, so the world view can repaint and
// scroll the back buffer on its own.  The back buffer is a ring: screen pixel
// (x, y) lives at ring index (y * width + x + offset) modulo width * height,
// so a screen rectangle may wrap around the buffer's end; it is drawn in up
// to four pieces that do not.
namespace {

// The ring offset of screen pixel (0, 0), in 0 .. total - 1.
long ringOffset(int width, long total) {
    long offset =
        (static_cast<long>(g_ringStart) - g_viewX - static_cast<long>(width) * g_viewY) % total;
    return offset < 0 ? offset + total : offset;
}

// Runs one pass over the top-level gumps, back to front.  The walk steps past
// a gump that closes meanwhile.
template <typename Step>
void backToFront(const char* loop, Step step) {
    GumpHandle walk(CGumpManager::tail, GumpHandle::OnClose::StepPrevious);
    while (CGump* gump = walk.get()) {
        if (!TW_VALIDATE_OBJECT(gump)) {
            TWReport::error(
                "CGumpManager::DrawAllGumps: either pointer 'pGump' is not valid, or the data it "
                "points to is not valid. breaking out of %s loop.\n",
                loop);
            return;
        }
        walk.set(gump->prev);
        step(gump);
    }
}

// Saves and draws one piece that does not wrap around the ring.
void drawPiece(const RECT& piece, int width, int height, long offset) {
    if (RectIsEmpty(piece)) return;
    const long total = static_cast<long>(width) * height;
    const long first = static_cast<long>(piece.top) * width + piece.left;
    CGumpManager::drawTarget =
        GumpDrawTarget{g_backBuffer, CGumpManager::saveBuffer.data(), width, height,
                       first >= total - offset ? offset - total : offset};
    backToFront("pre-draw", [&](CGump* g) { g->Draw(piece); });
    backToFront("draw", [&](CGump* g) { g->DrawContents(piece); });
    CGumpManager::drawTarget = GumpDrawTarget{};
}

// Splits the rectangle where it crosses the ring's end: into two pieces at a
// row, or four around the wrap point when that lies inside its columns.
void drawPieces(const RECT& r, int width, int height) {
    const long total = static_cast<long>(width) * height;
    const long offset = ringOffset(width, total);
    const long first = static_cast<long>(r.top) * width + r.left;
    const long last = static_cast<long>(r.bottom - 1) * width + r.right - 1;
    const long wrap = total - offset;
    if (!(first < wrap && wrap <= last)) {
        drawPiece(r, width, height, offset);
        return;
    }
    int wrapRow = static_cast<int>(wrap / width);
    const int wrapColumn = static_cast<int>(wrap % width);
    if (r.left < wrapColumn && wrapColumn < r.right) {
        drawPiece(RECT{r.left, r.top, wrapColumn, wrapRow + 1}, width, height, offset);
        drawPiece(RECT{wrapColumn, r.top, r.right, wrapRow}, width, height, offset);
        drawPiece(RECT{wrapColumn, wrapRow, r.right, r.bottom}, width, height, offset);
        drawPiece(RECT{r.left, wrapRow + 1, wrapColumn, r.bottom}, width, height, offset);
        return;
    }
    if (wrapColumn >= r.right) ++wrapRow;
    drawPiece(RECT{r.left, r.top, r.right, wrapRow}, width, height, offset);
    drawPiece(RECT{r.left, wrapRow, r.right, r.bottom}, width, height, offset);
}

// Puts the saved world pixels back, the last record first.
void restoreSavedPixels() {
    const int width = g_displayWidth;
    if (CGumpManager::saveBuffer.size() != static_cast<size_t>(width) * g_displayHeight) {
        // The screen changed size since the records were made.
        CGumpManager::saveRecords.clear();
        return;
    }
    const M_WORD* save = CGumpManager::saveBuffer.data();
    for (auto it = CGumpManager::saveRecords.rbegin(); it != CGumpManager::saveRecords.rend();
         ++it) {
        const int count = it->rect.right - it->rect.left;
        long index = it->index;
        for (int row = it->rect.top; row < it->rect.bottom; ++row, index += width)
            std::copy_n(save + index, count, g_backBuffer + index);
    }
    CGumpManager::saveRecords.clear();
}

}  // namespace

void CGumpManager::DrawAllGumps(const RECT& rect, int present) {
    // What the window shows is no longer what the frame's drawing recorded.
    ForgetShownFrame();
    const RECT r = ClipToScreen(rect);
    if (!RectIsEmpty(r) && PrepareDrawing()) {
        UpdateToolTip();
        DrawGumpsIn(r);
        delete toolTipGump;  // closing it clears toolTipGump
    }
    if (present) PresentDrawnGumps(r);
}

RECT CGumpManager::ClipToScreen(const RECT& rect) {
    // Only the real screen is drawn; the rectangle's parts beyond it would
    // land elsewhere in the ring.
    return RECT{std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, g_displayWidth),
                std::min(rect.bottom, g_displayHeight)};
}

BOOL CGumpManager::PrepareDrawing() {
    const int width = g_displayWidth;
    const int height = g_displayHeight;
    if (!g_backBuffer || width <= 0 || height <= 0) return FALSE;
    // The save buffer follows the back buffer's size; records of another
    // size would not fit it.
    if (saveBuffer.size() != static_cast<size_t>(width) * height) {
        saveRecords.clear();
        SizeSaveBuffer(width, height);
    }
    return TRUE;
}

void CGumpManager::DrawGumpsIn(const RECT& r) {
    if (!RectIsEmpty(r)) drawPieces(r, g_displayWidth, g_displayHeight);
}

BOOL CGumpManager::PresentDrawnGumps(const RECT& r) {
    const BOOL shown = !mainBitmapReleased;
    if (shown) {
        presentRect = r;
        GumpsToView::Get().StepMobileAnimations();
        // The frame is presented once, after every piece is drawn.
        PresentBackBuffer();
    }
    presentPieces.clear();
    if (g_backBuffer) restoreSavedPixels();
    saveRecords.clear();
    if (saveRecordsOverflowed) {
        // Gump pixels that no record kept stay in the back buffer: the world
        // is repainted next frame.
        saveRecordsOverflowed = FALSE;
        GumpsToView::Get().InvalidateScreen();
    }
    return shown;
}

// The two drawing passes of one gump (CGumpManager::DrawAllGumps runs them
// over every top-level gump): the save pass keeps the world pixels under
// the gump, the draw pass blits the gump's frame and its children.
// The state of the piece being drawn; see GumpDrawAll.cpp.
GumpDrawTarget CGumpManager::drawTarget;
std::vector<GumpSaveRecord> CGumpManager::saveRecords;
BOOL CGumpManager::saveRecordsOverflowed = FALSE;
int CGumpManager::saveRecordLimit = CGumpManager::MAX_SAVE_RECORDS;

namespace {

// The frame copies of the draw pass: whole rows, or rows whose pixels of 0
// are transparent.  Kept apart from the resources' span handlers so that the
// gump base links without the hue tables those carry.
void copyOpaque(M_WORD* dst, const M_WORD* src, int count) {
    std::copy_n(src, count, dst);
}
inline void copyTransparentLoop(M_WORD* dst, const M_WORD* src, int count) {
    // A select rather than a branch, so that the loop vectorises.
    for (int i = 0; i < count; ++i) dst[i] = src[i] ? src[i] : dst[i];
}

// The same loop compiled, on x86, for the wider vector units the processor
// in use may have (picked when first needed).
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx2"))) void copyTransparentAvx2(M_WORD* dst, const M_WORD* src,
                                                         int count) {
    copyTransparentLoop(dst, src, count);
}
__attribute__((target("avx512f,avx512bw,avx512vl"))) void copyTransparentAvx512(M_WORD* dst,
                                                                                const M_WORD* src,
                                                                                int count) {
    copyTransparentLoop(dst, src, count);
}
int builds(GumpRowCopy out[3]) {
    int n = 0;
    out[n++] = copyTransparentLoop;
    __builtin_cpu_init();
    if (!__builtin_cpu_supports("avx2")) return n;
    out[n++] = copyTransparentAvx2;
    if (__builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl"))
        out[n++] = copyTransparentAvx512;
    return n;
}
#else
int builds(GumpRowCopy out[3]) {
    out[0] = copyTransparentLoop;
    return 1;
}
#endif

GumpRowCopy widestTransparentRows() {
    GumpRowCopy all[3];
    return all[builds(all) - 1];
}

void copyTransparent(M_WORD* dst, const M_WORD* src, int count) {
    if (count < 32) {
        copyTransparentLoop(dst, src, count);
        return;
    }
    static const GumpRowCopy widest = widestTransparentRows();
    widest(dst, src, count);
}

// The ring index of a run of count pixels from screen (x, y), or -1 when the
// run would leave the ring (never for a piece the ring split made).
long runIndex(const GumpDrawTarget& target, int x, int y, int count) {
    const long index = target.Index(x, y);
    const long total = static_cast<long>(target.width) * target.height;
    if (index < 0 || count < 0 || index + count > total) {
        TWReport::error("CGump: a run of %d pixels at (%d, %d) leaves the back buffer.\n", count, x,
                        y);
        return -1;
    }
    return index;
}

// The part of rect that lies on the screen and inside clip; empty when none.
RECT clipped(const RECT& rect, const RECT& clip, const GumpDrawTarget& target) {
    return RECT{std::max({rect.left, clip.left, 0}), std::max({rect.top, clip.top, 0}),
                std::min({rect.right, clip.right, target.width}),
                std::min({rect.bottom, clip.bottom, target.height})};
}

}  // namespace

int TransparentRowCopies(GumpRowCopy out[3]) {
    return builds(out);
}

void CGump::Draw(const RECT& dirty) {
    GumpDrawTarget& target = CGumpManager::drawTarget;
    if (!visible || !target.active()) return;
    const RECT r = clipped(ScreenRect(), dirty, target);
    if (RectIsEmpty(r)) return;
    drawn = TRUE;
    if (static_cast<int>(CGumpManager::saveRecords.size()) >= CGumpManager::saveRecordLimit) {
        // Pixels that no record restores would stay in the world picture:
        // save nothing more, and have the world repainted after the present.
        CGumpManager::saveRecordsOverflowed = TRUE;
        return;
    }
    const int count = r.right - r.left;
    const long first = runIndex(target, r.left, r.top, count);
    if (first < 0 || runIndex(target, r.left, r.bottom - 1, count) < 0) return;
    CGumpManager::saveRecords.push_back(GumpSaveRecord{first, r});
    long index = first;
    for (int row = r.top; row < r.bottom; ++row, index += target.width)
        std::copy_n(target.pixels + index, count, target.save + index);
}

void CGump::DrawContents(const RECT& dirty) {
    GumpDrawTarget& target = CGumpManager::drawTarget;
    // While the frame's drawing records, the target has no pixels.
    std::vector<GumpDrawOp>* const record = g_gumpDrawRecord;
    if (!visible || (!record && !target.active())) return;
    const RECT screen = ScreenRect();
    const RECT inside = clipped(screen, dirty, target);
    if (RectIsEmpty(inside)) return;

    const M_WORD* pixels = ShownPixels(currentFrame);
    if (pixels) {
        // Only the block's own pixels: it may be smaller than the gump, and
        // start below its top.
        const int blockWidth = FrameWidth(currentFrame);
        const int blockPitch = FramePitch(blockWidth);
        const int blockTop = screen.top + frameTop;
        RECT r = inside;
        r.right = std::min(r.right, screen.left + blockWidth);
        r.top = std::max(r.top, blockTop);
        r.bottom = std::min(r.bottom, blockTop + FrameHeight(currentFrame));
        const bool transparent = UsesPixelHitTest() != FALSE;
        void (*copy)(M_WORD*, const M_WORD*, int) = transparent ? copyTransparent : copyOpaque;
        const int count = r.right - r.left;
        if (record) {
            if (count > 0 && r.bottom > r.top)
                record->push_back(GumpDrawOp{pixels, nullptr, pixelStamp, r, r.left - screen.left,
                                             (r.top - blockTop) * 2 + (transparent ? 1 : 0)});
        }
        for (int row = r.top; !record && count > 0 && row < r.bottom; ++row) {
            const long index = runIndex(target, r.left, row, count);
            if (index < 0) break;
            copy(target.pixels + index,
                 pixels + static_cast<long>(row - blockTop) * blockPitch + (r.left - screen.left),
                 count);
        }
    }

    // Children are drawn back to front, clipped to this gump: the save pass
    // kept only the pixels under the top-level gump.
    // A child on a page other than 0 shows only while that page is shown.
    for (CGump* c = lastChild; c; c = c->prev)
        if (c->page == 0 || c->page == page) c->DrawContents(inside);
}
