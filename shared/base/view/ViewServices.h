// The view's side of the interfaces that lower modules declare for what they
// must ask of it.  InstallView installs them all, in main's start-up order
// before any service starts; a test installs the one it needs with
// tw::ScopedService.  Each implementation lives for the
// process.
#pragma once

#include "gumps/GumpsToView.h"

class ConfigHooks;
class EffectMessages;
class ResourcesToView;
class ViewHooks;

// The play-area size to the graphic manager, radius and position to the
// circle of transparency.
ConfigHooks& ViewConfigHooks();
// What the resources ask of the view (resources/ResourcesToView.h): the
// per-frame screen update (UpdateViewScreen), tile-data patches handed on to
// the world model, changed art to the draw lists.
ResourcesToView& ViewForResources();
// The per-frame screen update with the death fade (GraphicScreen.cpp).
void UpdateViewScreen();

// What the world model asks of the view (world/ViewHooks.h): the draw
// lists and the animation table, the map, the light, the circle of
// transparency's see-through list and the play area.
ViewHooks& ViewWorldHooks();

// The effect and sequence messages of the network core (Effects.cpp).
EffectMessages& ViewEffectMessages();

// What the gump framework asks of the view (gumps/GumpsToView.h), each
// operation beside its work: the screen invalidation, the scroll reset, the
// mobiles' animation step and help on hover in ViewGumpScreen.cpp, the
// software cursor in MouseCursor.cpp, the effect steps of sequences in
// Effects.cpp.
class ViewGumpServices final : public GumpsToView {
public:
    void InvalidateScreen() override;
    void ResetScroll() override;
    void StepMobileAnimations() override;
    void UpdateHelpHovering() override;

    void LoadCursorArt() override;
    void FreeCursorArt() override;
    void EnableCursor(BOOL on) override;
    void GetCursorSize(int* width, int* height) override;
    void MoveCursor(BOOL takeDisplayLock) override;
    void DrawCursor() override;
    void EraseCursor() override;
    RECT TakeCursorForFrame() override;
    void GetTileUnderPoint(int x, int y, int* cellX, int* cellY) override;

    BOOL PlayEffect(M_DWORD id, int kind, const M_BYTE* bytes, int length) override;
};
// The one instance, which InstallView installs.
GumpsToView& ViewForGumps();
// Test support: help on hover back at its start (state 0, nothing hovered).
void ResetHelpHovering();

// The view's installation: every implementation above.
void InstallView();
