/*
 * Implements buttons and scroll thumbs as child gumps that draw art and call back into their
 * owner. A button picks its art each draw from its frame, hover, flash and disabled flags, or
 * shows prebuilt frames in the labelled bar form. Its mouse handlers move it between UP and
 * PRESSED according to its type, and Activate stores the owner's value and runs the owner's member
 * callback. Tick drives auto-repeat while the button is held, and UpdateState runs the flash
 * cycle. A thumb slides between min and max positions on one axis, maps a value within a range to
 * a position, and reports drags and releases to its parent through HandleScroll and
 * HandleScrollEnd.
 */
#include "gumps/ButtonGump.h"

#include <algorithm>

#include "gumps/GumpHandle.h"
#include "gumps/MouseManager.h"
#include "gumps/TiledDraw.h"
#include "resources/FontManager.h"
#include "resources/GumpArt.h"
#include "resources/SpanHandlers.h"

namespace {

// Span handler for disabled buttons: it copies a row of pixels hued with DISABLED_HUE.
void copyDisabled(M_WORD* dst, const void* src, int count) {
    CopyPixelRowHued(dst, static_cast<const M_WORD*>(src), static_cast<unsigned>(count),
                     CButtonGump::DISABLED_HUE);
}

}  // namespace

// The size comes from upArt, or from pressedArt when upArt is 0, so a button with only pressed art
// still gets a click area.
CButtonGump::CButtonGump(int xIn, int yIn, CGump* owner, int typeIn, int state,
                         GumpCallback callbackIn, int upArt, int pressedArtIn, int pageIn)
    : CGump(xIn, yIn, owner, nullptr, 2, GumpArtWidth(upArt ? upArt : pressedArtIn),
            GumpArtHeight(upArt ? upArt : pressedArtIn)),
      type(typeIn),
      pressedArt(pressedArtIn),
      callback(callbackIn) {
    name = "Button gump";
    artId = upArt;
    page = static_cast<M_BYTE>(pageIn);
    SetState(state);
}

CButtonGump::CButtonGump(int left, int top, int right, int bottom, CGump* owner, int typeIn,
                         int state, GumpCallback callbackIn, int pageIn)
    : CGump(left, top, owner, nullptr, 2, (right - left + 1) + ((right - left + 1) & 1),
            bottom - top + 1),
      type(typeIn),
      artHitTest(FALSE),
      callback(callbackIn) {
    name = "Button gump";
    // No art to test against: the whole rectangle is the click area.
    artId = 0;
    page = static_cast<M_BYTE>(pageIn);
    SetState(state);
}

CButtonGump::CButtonGump(int xIn, int yIn, int widthIn, CGump* owner, int typeIn, int state,
                         GumpCallback callbackIn, int barArt, int pressedBarArt, const char* label,
                         int pageIn)
    : CGump(xIn, yIn, owner, nullptr, 2, widthIn, GumpArtHeight(barArt)),
      type(typeIn),
      prebuiltFrames(TRUE),
      callback(callbackIn) {
    name = "Button gump";
    page = static_cast<M_BYTE>(pageIn);
    SetState(state);
    int textWidth = 0, textHeight = 0, baseline = 0;
    if (label) FontManager::GetStringSize(1, label, &textWidth, &textHeight, &baseline);
    const int arts[2] = {barArt, pressedBarArt};
    for (int i = 0; i < 2; ++i) {
        // A frame whose block could not be made is skipped and stays undrawn.
        M_WORD* pixels = NewFrameBlock(i, width, height);
        if (!pixels) continue;
        // pixels - 2 steps back to the block's width and height words, the layout DrawTiledBar
        // takes.
        DrawTiledBar(arts[i], pixels - 2);
        if (label)
            FontManager::DrawString((width - textWidth) / 2,
                                    (height - textHeight) / 2 + baseline + 2, 1, 902, label,
                                    BlitTarget(pixels, pitch, width, height));
    }
}

void CButtonGump::DrawContents(const RECT& dirty) {
    if (!visible) return;
    const RECT screen = ScreenRect();
    if (!RectsIntersect(screen, dirty)) return;
    if (prebuiltFrames) {
        CGump::DrawContents(dirty);
        return;
    }
    int art = 0;
    // Hover art is never chosen while disabled, but flash art, when chosen, is drawn without the
    // disabled tint.
    SpanHandler copy = disabled ? copyDisabled : CopySpanTransparent;
    // In the UP frame the order is hover art, then flash art (only when artId is set), then artId;
    // any other frame draws pressedArt.
    if (currentFrame == UP) {
        if (hovered && hoverArt && !disabled) {
            art = hoverArt;
            copy = CopySpanTransparent;
        } else if (artId > 0 && flashOn && flashArt) {
            art = flashArt;
            copy = CopySpanTransparent;
        } else {
            art = artId;
        }
    } else {
        art = pressedArt;
    }
    // Art 0, as in the rectangle form, draws nothing.
    if (art > 0) DrawArtOnScreen(copy, art, screen.left, screen.top, dirty);
}

BOOL CButtonGump::HitTest(int px, int py) {
    if (!visible || px < 0 || py < 0 || px >= width || py >= height) return FALSE;
    // Rectangle and bar buttons take the whole rectangle; art buttons take only the pixels
    // GumpArtHitTest reports for artId.
    if (!artHitTest || prebuiltFrames) return TRUE;
    return GumpArtHitTest(artId, px, py) != 0;
}

void CButtonGump::Activate() {
    CGump* owner = parent;
    if (!owner) return;
    // The owner's value is set before the callback runs, so the callback can read it.
    if (setOwnerValue) owner->buttonValue = ownerValue;
    if (callback) (owner->*callback)();
}

void CButtonGump::HandleLButtonDown(int, int) {
    if (parent) {
        BringToFront(parent, 0);
        parent->clickField = 0;
    }
    tracking = TRUE;
    repeatCount = 0;
    if (disabled) return;
    switch (type) {
        case PUSH:
            SetState(PRESSED);
            break;
        case AUTO_REPEAT:
            SetState(PRESSED);
            // Auto-repeat fires once on press, then waits REPEAT_DELAY ticks in Tick before
            // repeating.
            repeatCountdown = REPEAT_DELAY;
            Activate();
            break;
        default:
            break;
    }
}

void CButtonGump::HandleLButtonUp(int, int) {
    // Tracking ends and capture is released even when the button is disabled, so a disabled button
    // never keeps the mouse.
    tracking = FALSE;
    MouseManager::SetCapture(nullptr);
    if (parent) parent->clickField = 0;
    if (disabled) return;
    switch (type) {
        case PUSH:
            // A push button fires on release, not on press.
            SetState(UP);
            Activate();
            break;
        case TOGGLE: {
            // A toggle flips its state on every release and then fires.
            SetState(currentFrame == UP ? PRESSED : UP);
            // The callback may close the owner, and this button with it.
            GumpHandle self(this);
            Activate();
            if (self && parent) parent->HandleButton(this);
            break;
        }
        case AUTO_REPEAT:
            // Release ends the repeat without a further Activate.
            SetState(UP);
            break;
        default:
            break;
    }
}

void CButtonGump::HandleRButtonDown(int px, int py) {
    // Right clicks pass to the owner, so they act as they would on the window itself.
    if (parent) parent->HandleRButtonDown(px, py);
}

void CButtonGump::HandleRButtonUp(int px, int py) {
    if (parent) parent->HandleRButtonUp(px, py);
}

void CButtonGump::HandleMouseMove(int, int) {
    hovered = TRUE;
}

void CButtonGump::HandleMouseMoveAway() {
    hovered = FALSE;
}

void CButtonGump::Tick() {
    if (type != AUTO_REPEAT || disabled || !tracking) return;
    // With a delay of n, the countdown takes n ticks; after that, Activate runs on every tick
    // until release.
    if (repeatCountdown > 0)
        --repeatCountdown;
    else
        Activate();
}

void CButtonGump::UpdateState() {
    // With off 3 and on 2, counts 1 to 3 are off and 4 to 6 are on, and the sixth also resets the
    // counter to 0.
    flashOn = FALSE;
    ++flashCounter;
    if (flashCounter <= flashOffPeriod) return;
    flashOn = TRUE;
    if (flashCounter > flashOffPeriod + flashOnPeriod) flashCounter = 0;
}

// ---- The thumb ------------------------------------------------------------

CThumbGump::CThumbGump(int xIn, int yIn, BOOL verticalIn, int trackEnd, CGump* owner, int art)
    : CGump(xIn, yIn, owner, nullptr, 1, GumpArtWidth(art), GumpArtHeight(art)),
      vertical(verticalIn) {
    name = "Thumb gump";
    artId = art;
    // The thumb moves on one axis only; on the other axis min and max are equal.
    minX = xIn;
    if (vertical) {
        maxX = xIn;
        minY = yIn;
        // This keeps the whole thumb on the track: a track ending at 200 with a thumb 20 pixels
        // high stops at 180.
        maxY = trackEnd - height;
    } else {
        maxX = trackEnd - width;
        minY = maxY = yIn;
    }
}

int CThumbGump::SetValue(int value, int range) {
    // With lo 10 and hi 109, value 50 of range 100 gives 10 + 100 * 50 / 100 = 60; value 100 gives
    // 110, which is capped at 109.
    const int lo = vertical ? minY : minX, hi = vertical ? maxY : maxX;
    // An empty list has nothing to scroll.
    int position = range != 0 ? lo + (hi - lo + 1) * value / range : lo;
    position = std::min(position, hi);
    (vertical ? y : x) = position;
    return position;
}

void CThumbGump::UpdateFromText(int heightBefore, int offset, int totalHeight) {
    // With minY 10 and maxY 109, a position of 300 in a total of 600 gives 10 + 300 * 100 / 600 =
    // 60; no text leaves it at minY.
    y = totalHeight > 0 ? minY + (heightBefore + offset) * (maxY - minY + 1) / totalHeight : minY;
}

void CThumbGump::DrawContents(const RECT& dirty) {
    if (!visible) return;
    const RECT screen = ScreenRect();
    if (!RectsIntersect(screen, dirty)) return;
    // The held art is shown while dragging, then the hover art, then artId.
    const int art = dragging && heldArt ? heldArt : hovered && hoverArt ? hoverArt : artId;
    DrawArtOnScreen(CopySpanTransparent, art, screen.left + 1, screen.top, dirty);
}

BOOL CThumbGump::HitTest(int px, int py) {
    return px >= 0 && py >= 0 && px < width && py < height;
}

void CThumbGump::HandleLButtonDown(int px, int py) {
    if (!enabled) return;
    dragging = TRUE;
    grabX = px;
    grabY = py;
}

void CThumbGump::HandleLButtonUp(int, int) {
    dragging = FALSE;
    MouseManager::SetCapture(nullptr);
    // The parent learns the final position only on release; drags are reported through
    // HandleScroll.
    if (parent) parent->HandleScrollEnd(Position(), Range(), this);
}

void CThumbGump::HandleRButtonDown(int px, int py) {
    if (parent) parent->HandleRButtonDown(px, py);
}

void CThumbGump::HandleRButtonUp(int px, int py) {
    if (parent) parent->HandleRButtonUp(px, py);
}

void CThumbGump::HandleMouseMove(int, int) {
    hovered = TRUE;
}

void CThumbGump::HandleMouseMoveAway() {
    hovered = FALSE;
}

void CThumbGump::HandleMouseDrag(int px, int py) {
    if (!dragging) return;
    // The position follows the mouse from the grab point and is clamped to the track; max(min,
    // max) keeps the bounds in order when the track is shorter than the thumb.
    const int nx = std::clamp(x + px - grabX, minX, std::max(minX, maxX));
    const int ny = std::clamp(y + py - grabY, minY, std::max(minY, maxY));
    RECT moved{0, 0, 0, 0};
    MoveBy(nx - x, ny - y, TRUE, moved, FALSE);
    if (parent) parent->HandleScroll(Position(), Range(), this);
}
