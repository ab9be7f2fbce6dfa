// The view's side of the interfaces that lower modules declare for what they
// must ask of it.  InstallView installs them all, in main's start-up order
// before any service starts; a test installs the one it needs with
// tw::ScopedService.  Each implementation lives for the
// process.
#pragma once

class ConfigHooks;
class EffectMessages;
class SequenceEffects;
class GumpScreen;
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

// The effect and sequence messages of the network core, and the effect
// steps of sequences (Effects.cpp).
EffectMessages& ViewEffectMessages();
SequenceEffects& ViewSequenceEffects();
// What the gump framework asks of the view (gumps/GumpHooks.h): the screen
// invalidation, the scroll reset, the mobiles' animation step and help on
// hover.  The software cursor is ViewMouseCursor (view/MouseCursor.h).
GumpScreen& ViewGumpScreen();
// Test support: help on hover back at its start (state 0, nothing hovered).
void ResetHelpHovering();

// The view's installation: every implementation above, the software cursor
// (ViewMouseCursor) among them.
void InstallView();
