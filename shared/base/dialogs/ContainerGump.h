// CContainerGump: the window that shows the inside of a container object (a
// container item, a corpse, the container the player wears on layer 29):
// the container's gump art with every contained item drawn at its own
// position in it.  The player picks items up from it, drops items into it
// or onto items in it, single-clicks an item to ask for its name,
// double-clicks to use it and right-clicks to close the window.
//
// The gump manager opens it (OpenGump with a container's gump art, through
// Create); while it is open the container's gump link names it.  The object
// manager owns the container and its contents: the gump never deletes the
// container, and the hovered (or pressed) item is held as the object itself
// (ObjectRef), so an item the server deletes meanwhile is simply gone, and
// one it sends again under the same serial is another item, never picked up
// by a press that was on the first.  Closing a container that is not a
// corpse forgets its contents locally; the server sends them again when the
// container is opened again.
#pragma once

#include "TWTypes.h"
#include "gumps/ClickTiming.h"
#include "gumps/Gump.h"
#include "world/ObjectRef.h"

class CDynamicObj;
struct HeldObject;

class CContainerGump : public CGump {
public:
    // Gump art 9 shows an animation; 60 can be minimized (to art 80); 2330
    // and 2350 show their items as gump art (graphic - 11369), 2330 with
    // its background 20 pixels down.
    static constexpr int kAnimatedArt = 9;
    static constexpr int kMinimizableArt = 60;
    static constexpr int kMinimizedArt = 80;
    static constexpr int kTallPictureArt = 2330;
    static constexpr int kPictureArt = 2350;
    // The hue the item under the pointer is drawn in.
    static constexpr int kHoverHue = 53;

    CContainerGump(int x, int y, CGump* parent, CDynamicObj* container, int frameCount, int width,
                   int height, int backgroundArt);
    ~CContainerGump() override;

    // The window the gump manager opens for a container, at its size of the
    // art; null, with one log line, when the art is missing.
    static CContainerGump* Create(int x, int y, CGump* parent, CDynamicObj* container,
                                  int backgroundArt);

    void DrawContents(const RECT& dirty) override;
    BOOL HitTest(int x, int y) override;
    void HandleLButtonDown(int x, int y) override;
    void HandleLButtonUp(int x, int y) override;
    void HandleRButtonUp(int x, int y) override;
    void HandleMouseMove(int x, int y) override;
    void HandleMouseMoveAway() override;
    void HandleMouseDrag(int x, int y) override;
    void Tick() override;
    void UpdateState() override;
    BOOL AcceptsItems() override { return TRUE; }
    BOOL IsContainerGump() override { return TRUE; }
    WindowKind CapKind() override { return WindowKind::Container; }
    // A container the player wears or carries (the backpack, its bags).
    BOOL IsPlayersOwn() override;

    // The object manager's news: an object entered the container (its
    // rectangle), or left an area of it.  Unless the whole contents are
    // arriving, the area is repainted before the window is next drawn or
    // hit, with every other area noted meanwhile.
    void AddToGump(CObj* object) override;
    void ObjectLeft(const RECT& area) override;
    // Places the objects that fall in an area again, at once.
    void AddContents(const RECT& area) override;
    // Places every item again.
    BOOL RedrawContents() override {
        repaintPending_ = FALSE;
        AddContents(RECT{0, 0, width, height});
        return TRUE;
    }

    // The contained object under a gump point (first in the list on top), or
    // null.
    CDynamicObj* GetChildObjectAt(int x, int y);
    // The held item released over the gump at (x, y): sends the drop (0x08)
    // into a sub-container, onto an equal stack or into this container;
    // FALSE when the drop is refused or nothing could be sent.
    BOOL HandleDrop(int x, int y);

    // Where an item dropped into a container at (pointerX, pointerY) lands:
    // the drag picture centred on the point, kept inside the art's item area.
    static void DropPlace(const RECT& area, int pointerX, int pointerY, int dragWidth,
                          int dragHeight, int* x, int* y);
    // The held item goes onto the object as one stack: both amounts and
    // both tiles stackable, equal art and hue.
    static BOOL TakesStack(CDynamicObj* onto, const HeldObject& held);

    // The item under the pointer (or pressed), while it lies in this
    // container; null otherwise.
    CDynamicObj* HoveredItem() const;

    // Set by the secure-trade window for its two sides: only its own side
    // gives and takes items.
    CGump* ownerTrade = nullptr;
    BOOL tradeOwnSide = FALSE;

private:
    CDynamicObj* Container() const;
    BOOL IsPictureLayout() const {
        return backgroundArt_ == kTallPictureArt || backgroundArt_ == kPictureArt;
    }
    BOOL RefusesTrade() const { return ownerTrade && !tradeOwnSide; }
    // The rectangle an item is drawn in (both copies of a doubled one);
    // empty for an item without art.
    RECT ItemRect(CObj* item);
    void RepaintItem(CDynamicObj* item);
    void SetHovered(CDynamicObj* item);
    void PickUp();
    void SingleClick();
    void SendDrop(M_DWORD target, int x, int y, int z);
    // The area the news asks to repaint grows by area; RepaintNoted
    // repaints it.
    void NoteRepaint(const RECT& area);
    void RepaintNoted();
    void PaintItems(const RECT& area, M_WORD* pixels);
    void DrawItem(CObj* item, const RECT& area, M_WORD* pixels, BOOL hovered);

    int backgroundArt_;
    int topOffset_ = 0;
    ObjectRef hovered_;
    BOOL closing_ = FALSE;
    BOOL repaintPending_ = FALSE;
    RECT pendingArea_{0, 0, 0, 0};
    ClickTiming click_;
    int animationCounter_ = 0;
    int animationPhase_ = 0;
};
