// The parchment windows' shared parts: the strip drawn down a frame, the
// minimise and resize buttons, the minimised icon, and the left button's
// press, drag, double click and auto-repeat.
#include "comm/Parchment.h"

#include <algorithm>
#include <cstdlib>

#include "Clock.h"
#include "FrameBuf.h"
#include "comm/TextGump.h"
#include "gumps/ButtonGump.h"
#include "gumps/ClickTiming.h"
#include "gumps/MouseManager.h"
#include "resources/GumpArt.h"
#include "resources/SpanHandlers.h"

namespace {

constexpr int kBackgroundArt = 2080;  // top; 2081-2082 middle; 2083 bottom
constexpr int kMiddlePieces = 2;
constexpr int kMinimizeArt = 2093;
constexpr int kResizeArt = 2094;
constexpr int kResizeHoverArt = 2095;
constexpr int kDragDistance = 5;

}  // namespace

namespace parchment {

// One less than the minimise button's art height: the top margin the layout keeps for the strip's
// top piece.
int TopGap() {
    return GumpArtHeight(kMinimizeArt) - 1;
}
int BottomGap() {
    return GumpArtHeight(kResizeArt);
}

}  // namespace parchment

// The strip: the top piece, the middle pieces in turn down to the last
// piece, each centred on the top piece.
void parchment::DrawArtColumn(const BlitTarget& target, int frameHeight) {
    // Each later piece is centred on the top piece's width: a 260-wide top and a 240-wide piece
    // give an x offset of (260 - 240) / 2 = 10.
    const int topWidth = GumpArtWidth(kBackgroundArt);
    auto centred = [&](int art) { return (topWidth - GumpArtWidth(art)) / 2; };
    DrawGumpPixels(CopySpanTransparent, kBackgroundArt, 0, 0, target);
    // last is 2080 + 2 + 1 = 2083, the bottom piece; its bottom edge ends one row above
    // frameHeight (frame 300, piece 40 high: lastY 259).
    const int last = kBackgroundArt + kMiddlePieces + 1;
    const int lastY = frameHeight - GumpArtHeight(last) - 1;
    // The middle pieces are drawn only when the first of them has art.
    if (GumpArtWidth(kBackgroundArt + 1) > 0) {
        // The middle pieces are clipped to the rows above lastY, so the last one cannot run past
        // the bottom piece's top; max keeps the clip empty, not negative, when the frame is
        // shorter than its ends.
        const BlitTarget above = target.Clipped(RECT{0, 0, target.width, std::max(lastY, 0)});
        // Starting one row above the top piece's end makes the pieces overlap by a row.
        int y = GumpArtHeight(kBackgroundArt) - 1;
        // i alternates 0, 1, 0, so the art runs 2081, 2082, 2081 until y reaches lastY.
        for (int i = 0; y < lastY; i = (i + 1) % kMiddlePieces) {
            const int art = kBackgroundArt + 1 + i;
            const int h = GumpArtHeight(art);
            // A piece of no height would never move y, so the loop stops instead.
            if (h <= 0) break;
            DrawGumpPixels(CopySpanTransparent, art, centred(art), y, above);
            y += h;
        }
    }
    DrawGumpPixels(CopySpanTransparent, last, centred(last), lastY, target);
}

// The width is rounded up to a multiple of 8 (262 becomes 264); the minimised size is taken from
// the icon art.
CParchmentGump::CParchmentGump(int xIn, int yIn, int iconArt)
    : CGump(xIn, yIn, nullptr, nullptr, 2, (GumpArtWidth(kBackgroundArt) + 7) & ~7,
            INITIAL_HEIGHT) {
    int iw = 0, ih = 0;
    GetGumpArtSize(iconArt, &iw, &ih);
    minimizedWidth = iw;
    minimizedHeight = ih;
    // The icon frame is made and drawn only when the art has a size.
    if (M_WORD* icon = iw > 0 && ih > 0 ? NewFrameBlock(1, iw, ih) : nullptr)
        DrawGumpPixels(CopySpanTransparent, iconArt, 0, 0,
                       BlitTarget(icon, FramePitch(iw), iw, ih));
}

void CParchmentGump::AddFrameButtons() {
    // The resize button sits BottomGap + 3 rows above the foot: height 300 with a 20-row gap puts
    // it at y 277.
    auto* minimize = new CButtonGump(137, 0, this, CButtonGump::PUSH, CButtonGump::UP,
                                     &CGump::Minimize, kMinimizeArt, kMinimizeArt, 0);
    minimize->PutInGump(this);
    auto* resize = new CButtonGump(
        137, height - parchment::BottomGap() - 3, this, CButtonGump::PUSH, CButtonGump::UP,
        static_cast<GumpCallback>(&CParchmentGump::OpenResize), kResizeArt, kResizeArt, 0);
    resize->hoverArt = kResizeHoverArt;
    resize->PutInGump(this);
    // Kept so OpenResize can read where this button was grabbed.
    resizeButton_ = resize;
}

void CParchmentGump::OpenResize() {
    // The rectangle starts where the resize button was pressed.
    if (resizeButton_) {
        // The button's grab point is relative to the button, and its position turns it into window
        // coordinates.
        grabX = resizeButton_->x + resizeButton_->grabX;
        grabY = resizeButton_->y + resizeButton_->grabY;
    }
    ResizeTextGump();
}

void CParchmentGump::TakeSize(int newWidth, int newHeight, CThumbGump* thumb, CGump* keepBoth) {
    // The width is at least 8 and rounded up to a multiple of 8 (301 becomes 304); the height is
    // at least 1.
    newWidth = (std::max(newWidth, 8) + 7) & ~7;
    newHeight = std::max(newHeight, 1);
    const int dx = newWidth - width, dy = newHeight - height;
    for (CGump* c = firstChild; c; c = c->next) {
        // The thumb moves with its range, and its y is clamped to the new range end so a shrinking
        // window leaves it in the track.
        if (c == thumb) {
            thumb->x += dx;
            thumb->minX += dx;
            thumb->maxX += dx;
            thumb->maxY += dy;
            thumb->y = std::min(thumb->y, thumb->maxY);
            continue;
        }
        // The half tests use the old size, since width and height change only after the loop: at
        // width 264 a child at x 137 (> 132) moves by dx.
        if (c == keepBoth || c->x > width / 2) c->x += dx;
        if (c == keepBoth || c->y > height / 2) c->y += dy;
    }
    width = newWidth;
    height = newHeight;
    pitch = FramePitch(width);
}

void CParchmentGump::ChaseThumb(CThumbGump* thumb, int wanted, bool upward) {
    // Upward, the thumb must still lie below the wanted top and not sit at its minimum; downward,
    // it must still lie above it. Otherwise nothing is done.
    const bool short_ = upward ? thumb->y > wanted && thumb->y > thumb->minY : thumb->y < wanted;
    if (!short_) return;
    thumb->y = std::clamp(wanted, thumb->minY, thumb->maxY);
    HandleScroll(thumb->Position(), thumb->Range(), thumb);
}

void CParchmentGump::HandleLButtonDown(int px, int py) {
    BringToFront(this, 1);
    pressX_ = px;
    pressY_ = py;
    held_ = TRUE;
    repeat_ = 0;
    // The first press starts the double-click timing (state 1); a second press inside it makes
    // state 2, which the release turns into a restore.
    if (clickState_ == 0) {
        clickState_ = 1;
        firstClickTime_ = GetTimeMs();
    } else if (clickState_ == 1) {
        clickState_ = 2;
    }
    if (!minimized) ScrollBarClick(px, py);
}

void CParchmentGump::HandleMouseDrag(int px, int py) {
    if (!held_) return;
    // A drag starts only during a first click, once the pointer has moved 5 pixels on either axis,
    // and that ends the double click.
    if (!dragging_ && clickState_ == 1 &&
        (std::abs(px - pressX_) >= kDragDistance || std::abs(py - pressY_) >= kDragDistance)) {
        dragging_ = TRUE;
        clickState_ = 0;
    }
    if (dragging_) {
        DragMove(px, py, pressX_, pressY_);
    }
}

void CParchmentGump::Tick() {
    // While the button is held, the scroll-bar press repeats on every second tick.
    if (held_ && !minimized && ++repeat_ % 2 == 0) ScrollBarClick(pressX_, pressY_);
    // When the double-click time runs out, a button still held becomes a drag.
    if (clickState_ == 1 && !WithinDoubleClick(firstClickTime_)) {
        clickState_ = 0;
        if (held_) dragging_ = TRUE;
    }
}

void CParchmentGump::HandleLButtonUp(int, int) {
    held_ = FALSE;
    MouseManager::SetCapture(nullptr);
    if (dragging_) {
        dragging_ = FALSE;
        clickState_ = 0;
    } else if (clickState_ == 2) {
        clickState_ = 0;
        if (minimized) CGump::Restore(this);
    }
}

void CParchmentGump::HandleRButtonUp(int, int) {
    MouseManager::SetCapture(nullptr);
    // Capture is released before the window deletes itself on a right release.
    delete this;
}
