// The base of a double that answers one part of what the gump framework asks
// of the view (gumps/GumpsToView.h): every operation it does not answer goes
// on to the implementation it is given (PassOnTo, usually what was installed
// before it; with none, nothing is done and 0, FALSE, null or an empty text
// is answered), so that a fixture may hold doubles of several parts, or one
// double over the real implementation, in either order.
#pragma once

#include "gumps/GumpsToView.h"

namespace tw::doubles {

class PassOnGumpsToView : public GumpsToView {
public:
    void PassOnTo(GumpsToView* next) { next_ = next; }

    void InvalidateScreen() override {
        if (next_) next_->InvalidateScreen();
    }
    void ResetScroll() override {
        if (next_) next_->ResetScroll();
    }
    void StepMobileAnimations() override {
        if (next_) next_->StepMobileAnimations();
    }
    void UpdateHelpHovering() override {
        if (next_) next_->UpdateHelpHovering();
    }
    void LoadCursorArt() override {
        if (next_) next_->LoadCursorArt();
    }
    void FreeCursorArt() override {
        if (next_) next_->FreeCursorArt();
    }
    void EnableCursor(BOOL on) override {
        if (next_) next_->EnableCursor(on);
    }
    // With nothing to pass on to: no cursor drawn, no cell under the point.
    void GetCursorSize(int* width, int* height) override {
        if (next_)
            next_->GetCursorSize(width, height);
        else
            *width = *height = 0;
    }
    void MoveCursor(BOOL takeDisplayLock) override {
        if (next_) next_->MoveCursor(takeDisplayLock);
    }
    void DrawCursor() override {
        if (next_) next_->DrawCursor();
    }
    void EraseCursor() override {
        if (next_) next_->EraseCursor();
    }
    void GetTileUnderPoint(int x, int y, int* cellX, int* cellY) override {
        if (next_)
            next_->GetTileUnderPoint(x, y, cellX, cellY);
        else
            *cellX = *cellY = -1;
    }
    BOOL PlayEffect(M_DWORD id, int kind, const M_BYTE* bytes, int length) override {
        return next_ ? next_->PlayEffect(id, kind, bytes, length) : FALSE;
    }

private:
    GumpsToView* next_ = nullptr;
};

}  // namespace tw::doubles
