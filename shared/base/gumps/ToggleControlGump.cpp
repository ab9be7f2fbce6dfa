/*
 * A check box: the box art on the left and an optional label 4 pixels to its right, both painted
 * once into frame 0. Redraw repaints only the art's columns, choosing hover, fixed (alt) or normal
 * art from the flags and state. A left button release flips the state and reports it to the parent
 * through HandleButton, unless the box is fixed. A right button release is forwarded to the
 * parent.
 */
#include "gumps/ToggleControlGump.h"

#include <cstring>

#include "gumps/MouseManager.h"
#include "resources/BlitTarget.h"
#include "resources/FontManager.h"
#include "resources/GumpArt.h"
#include "resources/SpanHandlers.h"

namespace {

int LabelWidth(int font, const char* label) {
    int w = 0, h = 0, baseline = 0;
    if (label && *label) FontManager::GetStringSize(font, label, &w, &h, &baseline);
    return w;
}

// Rounded up to an even width: art 17 + 4 + label 0 gives 21, made 22.
int ToggleWidth(int art, int font, const char* label) {
    const int w = GumpArtWidth(art) + 4 + LabelWidth(font, label);
    return w + (w & 1);
}

}  // namespace

CToggleControlGump::CToggleControlGump(int xIn, int yIn, CGump* parentIn, int artOffIn, int artOnIn,
                                       int font, int hue, const char* label, int stateIn,
                                       int altArtOffIn, int altArtOnIn)
    : CGump(xIn, yIn, parentIn, nullptr, 1, ToggleWidth(artOffIn, font, label),
            GumpArtHeight(artOffIn)),
      artOff(artOffIn),
      artOn(artOnIn),
      altArtOff(altArtOffIn),
      altArtOn(altArtOnIn),
      state(stateIn ? 1 : 0) {
    name = "ToggleControl gump";
    M_WORD* pixels = NewFrameBlock(0, width, height);
    if (pixels && label && *label) {
        int artWidth = 0, textWidth = 0, textHeight = 0, baseline = 0;
        GetGumpArtSize(artOff, &artWidth, nullptr);
        FontManager::GetStringSize(font, label, &textWidth, &textHeight, &baseline);
        // The label is centred on the box height, lowered 2 pixels and placed by its baseline.
        FontManager::DrawString(artWidth + 4, (height - textHeight) / 2 + 2 + baseline, font, hue,
                                label, BlitTarget(pixels, pitch, width, height));
    }
    Redraw();
}

void CToggleControlGump::SetState(int on) {
    state = on ? 1 : 0;
    Redraw();
}

void CToggleControlGump::Redraw() {
    M_WORD* pixels = FramePixels(0);
    if (!pixels) return;
    int art;
    // Hover art wins over fixed and normal art, but only when both hover ids are set; a zero id
    // stands for none.
    if (hovered && hoverArtOff && hoverArtOn)
        art = state ? hoverArtOn : hoverArtOff;
    else if (fixed)
        art = state ? altArtOn : altArtOff;
    else
        art = state ? artOn : artOff;
    // Only the art's square is cleared: the label beside it stays.
    int artWidth = 0;
    // The square is sized by artOff whatever art is chosen, so on, alt and hover art must be no
    // wider than it.
    GetGumpArtSize(artOff, &artWidth, nullptr);
    if (artWidth > width) artWidth = width;
    for (int row = 0; row < height; ++row)
        memset(pixels + row * pitch, 0, static_cast<size_t>(artWidth) * sizeof(M_WORD));
    if (art > 0)
        DrawGumpArt(CopySpanTransparent, art, 0, 0, BlitTarget(pixels, pitch, width, height));
    drawn = FALSE;
}

BOOL CToggleControlGump::HitTest(int px, int py) {
    const M_WORD* pixels = FramePixels(0);
    if (!visible || !pixels || px < 0 || py < 0 || px >= width || py >= height) return FALSE;
    // Any non-zero pixel counts, so clicks on the label's letters hit the box, while clear pixels
    // of the art pass through.
    return pixels[py * pitch + px] != 0;
}

void CToggleControlGump::HandleMouseMove(int, int) {
    // Sets hovered only once per entry; without both hover arts it never becomes hovered, so
    // Redraw stays on the normal art.
    if (hovered || !(hoverArtOff && hoverArtOn)) return;
    hovered = TRUE;
    Redraw();
}

void CToggleControlGump::HandleMouseMoveAway() {
    CGump::HandleMouseMoveAway();
    if (!hovered) return;
    hovered = FALSE;
    Redraw();
}

void CToggleControlGump::HandleLButtonDown(int px, int py) {
    if (parent) CGump::BringToFront(parent, 0);
    pressed = TRUE;
    pressX = px;
    pressY = py;
}

void CToggleControlGump::HandleLButtonUp(int, int) {
    pressed = FALSE;
    // Kept, the capture would send every later click of the window to this
    // box, its buttons' among them.
    MouseManager::SetCapture(nullptr);
    if (fixed) return;
    state = state ? 0 : 1;
    Redraw();
    // Called after Redraw, so the parent sees the new state.
    if (parent) parent->HandleButton(this);
}

void CToggleControlGump::HandleRButtonUp(int px, int py) {
    // Adds the box's own position to turn its coordinates into the parent's.
    if (parent) parent->HandleRButtonUp(px + x, py + y);
}
