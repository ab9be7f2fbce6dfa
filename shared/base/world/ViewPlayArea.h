// What the world model asks of the world view's play area: the whole
// screen and its scroll, what is on it, the object under the pointer, the
// path walker and the drag gump of the item just picked up.
// The view implements it (ViewForWorld, view/ViewServices.h) and
// InstallView installs it; tests install recording doubles.  The
// operations keep the names of the view's own functions.
#pragma once

#include "Service.h"
#include "TWTypes.h"

class CGump;
class CObj;

class ViewPlayArea {
public:
    static constexpr const char* kServiceName = "ViewPlayArea";
    // The installed implementation.
    static ViewPlayArea& Get() { return tw::Service<ViewPlayArea>::Get(); }
    virtual ~ViewPlayArea() = default;

    // Marks the whole screen dirty and clears the back buffer.
    virtual void InvalidateScreen() = 0;
    // Scrolls the play area by pixels and repaints the uncovered strip.
    virtual void ScrollView(int dx, int dy) = 0;
    // The mobiles other than the player, and the corpses, whose screen
    // rectangle lies in the gameplay window; at most max of them.
    virtual int GetMobilesOnScreen(CObj** out, int max) = 0;
    virtual int GetCorpsesOnScreen(CObj** out, int max) = 0;
    // An object that goes stops being the object under the pointer.
    virtual void ForgetPointerObject(const CObj* object) = 0;
    // Reading a mobile's state value above 99 turns the criminal warning off.
    virtual void ClearCriminalWarning() = 0;
    // Turns the path manager's current path round for walking: every node's
    // back link to its predecessor, from the head.
    virtual void RelinkPathBackPointers() = 0;

    // The drag gump (CDragGump, view/DragGump.h) of the item just picked
    // up: it picks through the world, so the view makes it.
    virtual CGump* MakeDragGump() = 0;
};
