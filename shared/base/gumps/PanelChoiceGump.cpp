// The choice panel: a small framed panel of choices without a scroll bar,
// lit as a whole while the pointer is over it.
#include <algorithm>

#include "gumps/ChoiceGump.h"
#include "gumps/GumpHandle.h"
#include "gumps/MouseManager.h"
#include "gumps/TiledDraw.h"

CPanelChoiceGump::CPanelChoiceGump(int xIn, int yIn, int widthIn, int heightIn, CGump* owner,
                                   CInputControlGump* field, int frameArtIn, BOOL wideIn)
    : CChoiceListGump(xIn, yIn, widthIn, heightIn, owner, field, frameArtIn, wideIn) {
    name = "CPanelChoiceGump";
    // Without a scroll bar, the rows fill the whole panel.
    listRect = RECT{0, 0, width, height};
    RedrawFrame();
}

// Clears the frame to 0, then draws the border and rows. Rows are lit while pointerOver is set. No
// frame pixels: nothing is drawn.
void CPanelChoiceGump::RedrawFrame() {
    M_WORD* pixels = FramePixels(0);
    if (!pixels) return;
    std::fill_n(pixels, static_cast<size_t>(pitch) * FrameHeight(0), 0);
    DrawTiledFrame(frameArt, pixels - 2, FALSE);
    PaintRows(PANEL_FONT, HOVER_HUE, pointerOver, TRUE);
}

// After the base class handles the press, the owner is told of the choice.
void CPanelChoiceGump::HandleLButtonDown(int px, int py) {
    CChoiceListGump::HandleLButtonDown(px, py);
    if (ownerGump) ownerGump.get()->HandleButton(this);
}

// A right-button release only marks the panel cancelled and frees the capture; the panel stays
// open.
void CPanelChoiceGump::HandleRButtonUp(int, int) {
    MouseManager::SetCapture(nullptr);
    cancelled = TRUE;
}

// Redraws only when the pointer first enters, not on each move.
void CPanelChoiceGump::HandleMouseMove(int px, int py) {
    if (!pointerOver) {
        pointerOver = TRUE;
        RedrawFrame();
    }
    CChoiceListGump::HandleMouseMove(px, py);
}

void CPanelChoiceGump::HandleMouseMoveAway() {
    if (pointerOver) {
        pointerOver = FALSE;
        RedrawFrame();
    }
    CChoiceListGump::HandleMouseMoveAway();
}

void CPanelChoiceGump::TakeChoiceAt(int px, int py) {
    const int row = RowAt(px, py);
    if (row < 0) return;
    // FillField may delete the panel; the handle shows whether it still exists before the owner is
    // called.
    GumpHandle self(this);
    FillField(row);
    if (self && ownerGump) ownerGump.get()->HandleButton(this);
}
