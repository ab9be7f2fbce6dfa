// The gump framework: every window of the client is a CGump.
//
// What this folder owns: the gump base class (this header, with its drawing
// helpers in GumpDraw.h, its plain type queries in GumpTypeQueries.h and
// its button callbacks in GumpCallbacks.h), the gump manager with its
// top-level list, the drawing of all gumps and the tool-tips
// (GumpManager.h), the caps on how many windows of each kind a server
// opens stay open (WindowCaps.h), effect sequences (Sequence.h), the
// weather's particles (Weather.h) and the mouse manager (MouseManager.h).
// The windows' mouse handling takes the double-click time and, mostly, the
// click rule from ClickTiming.h and moves a window through DragMove.
//
// How it meets its neighbours.  Below it lie the base services, the strings,
// the resources, the world model and the network core, which it calls
// directly; the world model meets the gumps through world/ObjectGumps.h and
// its neighbours, which this folder implements (WorldGumps.h).  What it
// asks of the modules above it (the world view, the login front end, the
// dialogs and the application) goes through one interface for each of them that answers:
// GumpsToApp.h (the dialogs it opens by kind, the session, the input
// fields' target cursor), GumpsToView.h (the screen, the software cursor,
// a sequence's effect steps), GumpsToComm.h (the speech input
// line reached through the facade of InputWindow.h) and ChoiceGump.h (the
// shard list's choice for the login screens).  The text manager, which the
// communication dialogs answer too, is reached through the facade of
// TextManager.h and the world model's world/TextManagerService.h.
//
// Each kind of gump answers for itself through the virtual operations of
// CGump: what it saves on the desktop, how it shows its container anew,
// whether it outlives a close-all, how it closes with its object, and what
// a press of one of its own buttons does (RunCallback; the callbacks of
// DialogCallbackList.h hand over to it).  The defaults do nothing (a gump
// whose object goes is deleted).  Where a kind chooses what happens, the
// framework and the modules above call its operation instead of testing
// the type and casting; the type queries (GumpTypeQueries.h) serve to find
// an open window of a kind.
//
// A gump is a rectangle with its own 16-bit pixel frames, a position relative
// to its parent, and links that put it in exactly one list: its parent's
// children or the manager's top-level list.  The head of a list is the
// front-most gump: drawing runs from the tail to the head, hit searches from
// the head to the tail.  A parent owns its children, the top-level list owns
// the top-level gumps, and a gump is freed only by `delete`, which closes its
// children first and then forgets the gump everywhere a pointer to it is
// kept (GumpManager.h, CGumpManager::ForgetGump), so no kept pointer outlives
// it.  Everything here runs on the main thread.
#pragma once

#include "MemoryManager.h"
#include "Service.h"
#include "TWTypes.h"
#include "gumps/DialogCallbackList.h"
#include "gumps/GumpCallbacks.h"
#include "gumps/GumpDraw.h"
#include "gumps/GumpHandle.h"
#include "gumps/GumpTypeQueries.h"
#include "gumps/WindowCaps.h"

class CObj;

// No tool-tip text: the art id serves instead.
constexpr int NO_TOOLTIP_ID = -123;

class CGump;
class CSequence;
class DesktopWriter;

class CGump {
public:
    CGump();
    // The sized gump: frameCount zeroed frame-table entries (the blocks are
    // made by the derived class, NewFrameBlock), not yet linked anywhere.
    CGump(int x, int y, CGump* parent, CObj* owner, int frameCount, int width, int height);
    // Closes the children, then forgets the gump wherever a pointer to it is
    // kept, unlinks it and frees its frames.
    virtual ~CGump();
    CGump(const CGump&) = delete;
    CGump& operator=(const CGump&) = delete;

    // ---- Links ---------------------------------------------------------------
    // Links the gump at the head of the parent's children, or of the
    // top-level list when parent is null.  A gump that is already in a list
    // is refused with a log line.  The flag is not used.
    BOOL PutInGump(CGump* parent, BOOL show = TRUE);
    // Raises the gump to the head of its list.  Flag 0 also ends the input
    // of an active gump in another window: a press on any part of the
    // window that holds the keys (its frame, a scroll bar, a button, a box)
    // leaves them where they are.
    static void BringToFront(CGump* gump, int flag);
    // The top-level window the gump is part of (itself at the top level).
    CGump* Window();
    // FALSE while the player cannot see the gump: it, or a gump it is part
    // of, is hidden, stands on a page its parent does not show, or lies in a
    // minimized window.
    BOOL Shown();
    // Minimizes and restores a gump, for the callers that name one (the
    // desktop loader, macros, the gump manager); the buttons store the
    // members Minimize() and Restore() of the callback library below.
    static void Minimize(CGump* gump);
    static void Restore(CGump* gump);

    // ---- Coordinates and hit tests ------------------------------------------
    // Add (subtract) the positions along the parent chain, and the game
    // area's screen position once when a gump of the chain lies in the game
    // area.  A null gump leaves the point alone.
    static void GumpToScreenCoords(CGump* gump, int* x, int* y);
    static void ScreenToGumpCoords(CGump* gump, int* x, int* y);
    // The front-most descendant under a point relative to this gump
    // (this gump when no child is hit), or null when this gump is missed.
    virtual CGump* GetGumpAt(int x, int y, CGump* excluded, int flag);
    // TRUE when the point (relative to the gump) hits it.
    virtual BOOL HitTest(int x, int y);
    // The gump's rectangle on the screen (its minimized size while
    // minimized).
    RECT ScreenRect();
    int DrawWidth() const { return minimized ? minimizedWidth : width; }
    int DrawHeight() const { return minimized ? minimizedHeight : height; }

    // ---- Drawing (GumpDraw.cpp) ----------------------------------------------
    // The save pass: copies the back-buffer pixels under the gump, within the
    // dirty rectangle, into the save buffer.  Top-level gumps only.
    virtual void Draw(const RECT& dirty);
    // The draw pass: the current frame, then the children back to front,
    // each clipped to its parent.
    virtual void DrawContents(const RECT& dirty);

    // Moves the gump (top TRUE) or carries it along with its parent (top
    // FALSE), with its children and the speech gumps it owns, and grows rect
    // to cover the old and the new places; clamp keeps part of a top-level
    // gump on the screen.
    void MoveBy(int dx, int dy, BOOL top, RECT& rect, BOOL clamp);

    // ---- Drag to move ----------------------------------------------------------
    // The drag that moves a window: the pointer at (px, py) has moved from the
    // grab point (fromX, fromY; both in the coordinates of the gump that took
    // the press, the window or a part of it), and the top-level gump moves
    // by as much, part of it kept on the screen.  The frame's drawing
    // repaints the old and the new places.  The press notes the grab point
    // (grabX, grabY unless the window keeps its own), the mouse manager
    // holds the capture, and the release lets go.
    void DragMove(int px, int py) { DragMove(px, py, grabX, grabY); }
    void DragMove(int px, int py, int fromX, int fromY) {
        RECT moved{0, 0, 0, 0};
        MoveBy(px - fromX, py - fromY, TRUE, moved, TRUE);
    }

    // ---- Frames ----------------------------------------------------------------
    // A zeroed block of width x height for frame `index` (an older block there
    // is freed); null when the index is outside the table or the size is not
    // positive.
    M_WORD* NewFrameBlock(int index, int width, int height);
    // The pixels of frame `index`, and its block's size; null (0) when the
    // frame has no block.  Whoever takes the pixels may write them, so both
    // NewFrameBlock and FramePixels count the gump as changed for the next
    // frame (pixelStamp); the drawing reads them through ShownPixels.
    M_WORD* FramePixels(int index) const;
    int FrameWidth(int index) const;
    int FrameHeight(int index) const;
    const M_WORD* ShownPixels(int index) const;

    // ---- Events and operations (all default to doing nothing) -----------------
    // Coordinates are relative to the gump's top-left corner.
    virtual void HandleLButtonDown(int /*x*/, int /*y*/) {}
    virtual void HandleLButtonUp(int /*x*/, int /*y*/) {}
    virtual void HandleRButtonDown(int /*x*/, int /*y*/) {}
    virtual void HandleRButtonUp(int /*x*/, int /*y*/) {}
    // Every frame to the gump under the mouse.
    virtual void HandleMouseMove(int /*x*/, int /*y*/) {}
    // The mouse left the gump: the plain cursor again.
    virtual void HandleMouseMoveAway();
    // Every frame to the gump that holds the mouse capture.
    virtual void HandleMouseDrag(int /*x*/, int /*y*/) {}
    virtual void Tick() {}
    // A thumb (or slider) moved to position of range, or was let go there.
    virtual void HandleScroll(int position, int range, CGump* thumb) {
        (void)position, (void)range, (void)thumb;
    }
    virtual void HandleScrollEnd(int position, int range, CGump* thumb) {
        (void)position, (void)range, (void)thumb;
    }
    virtual void Resize(int newWidth, int newHeight, int flag) {
        (void)newWidth, (void)newHeight, (void)flag;
    }
    virtual void RequestHelp(int /*x*/, int /*y*/) {}
    // Takes a key code (navigation keys arrive as 0xE000 + code).
    virtual int HandleKey(int code) {
        (void)code;
        return 0;
    }
    // A child control was used (for a key-capture field: a key was
    // captured).
    virtual void HandleButton(CGump* child) { (void)child; }
    virtual void OnActivate() {}
    virtual void OnAccept() {}
    virtual void OnCancel() {}
    virtual void HandleChildEvent(CGump* child) { (void)child; }
    // An input field was double-clicked (a list's entry chosen).
    virtual void SelectEntry(CGump* field) { (void)field; }
    // Once a frame on every top-level gump.
    virtual void UpdateState() {}
    virtual void Reveal() {}
    // A list-mode input field asks for its list of values.
    virtual void OpenListBox(CGump* field) { (void)field; }
    // The text number of the gump's tool-tip at the mouse position (screen
    // coordinates): the tool-tip id, or the art id when none was set.
    virtual int GetTooltipId(int mouseX, int mouseY);
    virtual void HandleButtonPress(int id) { (void)id; }
    // The key-capture queries a parent answers: whether it captures keys
    // and which child is its capture field.
    virtual BOOL CapturesKeys() { return FALSE; }
    virtual CGump* GetKeyCaptureField() { return nullptr; }
    // A gump that keeps its own sorted view of a container, and rebuilds it.
    virtual BOOL KeepsSortedView() { return FALSE; }
    virtual void RebuildSortedView() {}

    // ---- What the manager asks of particular kinds ---------------------------
    // Each kind answers for itself what the Parts have the manager do by a
    // type test; the defaults do nothing.
    // Ends the gump's text input when it stops being the active gump: edit
    // fields commit, input controls redraw without their cursor.
    virtual void Deactivate() {}
    // Speech gumps: TRUE once their lifetime is over at `now` (ms); FollowOwner
    // keeps them over their speaker after the view scrolled, ArrangeStack
    // re-stacks a chain of them (its head does).
    virtual BOOL LifetimeOver(M_DWORD now) {
        (void)now;
        return FALSE;
    }
    virtual void FollowOwner() {}
    virtual void ArrangeStack() {}
    // The radar: per-frame redraw and the blink of the player's pixel.
    virtual void Update() {}
    virtual void Animate() {}
    // The pointing arrow: the map point it points at.
    virtual void SetTarget(int targetX, int targetY) { (void)targetX, (void)targetY; }
    // A shop gump's bill gump, raised with it.
    virtual CGump* GetBillGump() { return nullptr; }
    // The status gump's bar: the x of its first and second border parts and
    // the y of its third and fourth, which keep it on screen when it moves.
    virtual BOOL GetBarBorders(int* left, int* right, int* top, int* bottom) {
        (void)left, (void)right, (void)top, (void)bottom;
        return FALSE;
    }
    // The play area hands a status gump pulled off the map the pointer: the
    // gump follows it from its grab point (grabX, grabY) until the button is
    // released.
    virtual void StartPointerDrag() {}
    // A button serves either the normal or the minimized state of its parent.
    virtual BOOL ServesMinimizedState() { return FALSE; }
    // TRUE: minimized, the gump is still a window of controls (a form of its
    // own whose children it shows or hides), not an icon that hides them.
    virtual BOOL ControlsShownMinimized() { return FALSE; }
    // The item graphic (graphic + increment) whose static art an item-art gump
    // is hit-tested on: the owner object's, or -1 without one.  The drag gump
    // answers the held object's.
    virtual int GetItemArtGraphic();
    // A missile keeps its own world coordinates; a scroll of the view moves
    // them (the gump's position is moved by the manager).
    virtual void ScrollBy(int dx, int dy) { (void)dx, (void)dy; }

    // ---- Type queries: TRUE only in the class they name -----------------------
    // TRUE: pixel value 0 of the frame is transparent for drawing and hits.
    virtual BOOL UsesPixelHitTest() { return TRUE; }
    // TRUE: closed with the others (CGumpManager::CloseFlaggedGumps).
    virtual BOOL IsDisposable() { return TRUE; }
    // TRUE: hit-tested on the static art of the owner object (or of the held
    // object for a drag gump) instead of the frame.
    virtual BOOL ShowsItemArt() { return FALSE; }
    // TRUE: BringToFront leaves the gump where it is.
    virtual BOOL IsPinned() { return FALSE; }
    // The front-end gump that carries the logout button of the front-end
    // column (the account login).
    virtual BOOL IsFrontEndGump() { return FALSE; }
    // The kind of window a server can open, under whose cap the gump counts
    // while it is linked at the top level (WindowCaps.h); Uncapped for the
    // windows that are not capped.
    virtual WindowKind CapKind() { return WindowKind::Uncapped; }
    // TRUE: the window shows the player's own (the own paperdoll or profile,
    // a container, book or map the player carries), which no other's window
    // closes under the cap.
    virtual BOOL IsPlayersOwn() { return FALSE; }
    // The plain ones, listed in GumpTypeQueries.h.
    TW_GUMP_TYPE_QUERIES(TW_DECLARE_TYPE_QUERY)

    // The owner object is a mobile or a corpse (a speech gump's speaker).
    BOOL OwnerIsMobileOrCorpse() const;

    // ---- The world model's news about the objects a gump shows --------------
    // Each kind of gump answers its own and the others do nothing.
    // A container gump shows a new object of its container (AddToGump), and
    // places again the objects that fall in an area an object left
    // (ObjectLeft): it repaints them before it is next drawn or hit, all at
    // once, so that a server streaming objects into an open container costs
    // a repaint a frame, not one an object.  AddContents repaints an area
    // at once.
    virtual void AddToGump(CObj* object) { (void)object; }
    virtual void ObjectLeft(const RECT& area) { (void)area; }
    virtual void AddContents(const RECT& area) { (void)area; }
    // A paperdoll marks itself for rebuilding (its mobile's equipment
    // changed), a shop gump for redrawing, each before it is next drawn.
    virtual void Invalidate() {}
    // A shop gump in its second state ignores removals; otherwise it drops
    // an item of its list, then redraws (at once with RedrawFrame, before
    // it is next drawn after Invalidate).
    virtual BOOL IgnoresRemovals() { return FALSE; }
    virtual void RemoveItem(M_DWORD serial) { (void)serial; }
    virtual void RedrawFrame() {}
    // A bulletin board removes the entry of one of its messages.
    virtual void RemoveMessage(CGump* messageGump) { (void)messageGump; }
    // The radar and the course map redraw their pictures.
    virtual void RenderMap() {}
    // The course map takes the server's answer to an edit request: its pins
    // may be edited (TRUE) or not.
    virtual void SetPinEditState(BOOL editing) { (void)editing; }
    // The amount gump puts its slider in the middle and lays itself out.
    virtual void CenterAmountSlider() {}
    // The secure-trade gump's serial, which names the trade in the trade
    // messages; 0 for other gumps.
    virtual M_DWORD GetTradeSerial() { return 0; }
    // The object the gump shows is gone and the gump closes with it; a
    // board's message line leaves through its board instead.
    virtual void CloseWithOwner() { delete this; }
    // Makes this gump the window an object's link (a gump field of the
    // object the gump shows) names.  A window the link named before closes
    // as it would with its object: the object no longer names it, so its
    // going would leave that window open over nothing.  An object keeps one
    // window in each link.
    void TakeObjectLink(CGump*& link);
    // Shows the gump's container anew (a container gump places every item
    // again, a spellbook redraws its pages): FALSE for a gump that shows no
    // container's contents.
    virtual BOOL RedrawContents() { return FALSE; }

    // ---- What each kind answers for itself -----------------------------------
    // Adds the gump's record to a saved desktop (DesktopFile.h); the kinds
    // the desktop reopens write one, the others nothing.
    virtual void SaveToDesktop(DesktopWriter& writer) { (void)writer; }
    // TRUE: the gump stays open when every window closes
    // (CGumpManager::CloseAllGumps): the play area, its frame, the speech
    // line and the pointer arrow.
    virtual BOOL OutlivesCloseAll() { return FALSE; }
    // The window closes without the player's choice, as a right click, its
    // cap, a death, a login completed again or a logout closes it: it sends
    // the server the answer its close gives (a server gump's reply 0 with
    // its entries, a query's or a trade's cancel, a menu's "no choice"),
    // once: a window that answered already, by a button or an earlier close,
    // sends nothing.  A right click that answers alike, and the destructor
    // of a window that answers however it closes, answer through it too.
    // The window stays open: the caller closes it.  The windows no server
    // waits on send nothing.
    virtual void AnswerClose() {}
    // TRUE while the window holds what the player is writing and has not
    // sent (a post, a mail): its close would ask the player first, which no
    // closing of every window can do for the player, so such a closing
    // leaves it open with what was written.
    virtual BOOL HoldsUnsentText() const { return FALSE; }
    // The player closes the window (its close button, a right click on a
    // window whose click closes it).  A window that holds what the player
    // wrote and has not sent asks first, and stays open until answered;
    // every other window closes at once.
    virtual void CloseByPlayer() { delete this; }
    // Sends now what the player wrote that the window sends when it closes
    // (a book's changed pages, an edited profile), so that the logout's
    // message does not go first: the windows close after it, when nothing
    // can be sent any more.  Once sent, the window's close sends it no more.
    virtual void SendWhatWasWritten() {}
    // A press of a button whose callback belongs to one kind of window
    // (DialogCallbackList.h), on the gump that holds the button: the kind
    // that owns such buttons acts, any other does nothing.  The gump may be
    // closed by it.
    virtual void RunCallback(DialogCallback which) { (void)which; }

    // ---- The button-callback library -------------------------------------------
    // Buttons store these members and call them on the gump that holds the
    // button; GumpCallbacks.h lists them by the library that defines them.
#define TW_DECLARE_CALLBACK(name) void name();
    TW_FRONT_END_CALLBACKS(TW_DECLARE_CALLBACK)
    TW_WINDOW_CALLBACKS(TW_DECLARE_CALLBACK)
    TW_GAME_DIALOG_CALLBACKS(TW_DECLARE_CALLBACK)
    TW_DIALOG_CALLBACKS(TW_DECLARE_CALLBACK)
#undef TW_DECLARE_CALLBACK

    // ---- Fields ----------------------------------------------------------------
    // 0xfeedbeef while the gump lives, 0 once its destructor has run.
    M_DWORD validation = MemoryManager::VALID_OBJECT_BIT_PATTERN;
    const char* name = "normal gump";
    // Written by child buttons (their owner value when they fire; 0 on every
    // press and release).
    int buttonValue = 0;
    int clickField = 0;
    int currentFrame = 0;
    int frameCount = 0;
    // Pixels per row of the gump's own frames: FramePitch(width).
    int pitch = 0;
    int width = 0;
    int height = 0;
    // The gump row on which the frame blocks start: a gump far taller than
    // the screen may keep only a band of its rows (its blocks are then
    // shorter than the gump, and the rows outside them are not drawn).
    int frameTop = 0;
    int minimizedWidth = 0;
    int minimizedHeight = 0;
    // Position relative to the parent (top level: the screen, or the game
    // area when IsInGameArea).
    int x = 0;
    int y = 0;
    // The object the gump shows, or null.
    CObj* owner = nullptr;
    GumpFrame* frames = nullptr;
    CGump* next = nullptr;
    CGump* prev = nullptr;
    CGump* firstChild = nullptr;
    CGump* parent = nullptr;
    CGump* lastChild = nullptr;
    // Gump art drawn into the frame by the derived class and hit-tested
    // instead of the frame; -1 none.
    int artId = -1;
    // On a child, the page it belongs to (0 = every page); on a parent, the
    // page shown.
    M_BYTE page = 0;
    BOOL drawn = FALSE;
    BOOL minimized = FALSE;
    BOOL visible = TRUE;
    int restoreX = 0;
    int restoreY = 0;
    int iconX = 0;
    int iconY = 0;
    // The minimized-icon place taken from the shared table (0, 0 = none),
    // and whether the table still holds it for this gump: a restore gives
    // it back, and a place given back must not be given back again (it may
    // be another gump's by then).
    int iconSlotX = 0;
    int iconSlotY = 0;
    BOOL iconSlotHeld = FALSE;
    int tooltipId = NO_TOOLTIP_ID;
    // Where (in gump coordinates) the left button went down on the gump, for
    // the controls that follow a drag.
    int grabX = 0;
    int grabY = 0;
    // The gump this one speaks for (speech) or waits on (message boxes), or
    // null; cleared when that gump closes, without a walk over every gump.
    GumpHandle ownerGump;
    // The handles that point at this gump (GumpHandle.h).
    GumpHandle* handlesOnGump = nullptr;
    // The next gump of the chain a mobile owns.
    CGump* nextOwned = nullptr;
    // 0 blocks the gump's input while a request or a message box is pending.
    BOOL inputEnabled = TRUE;
    // Raised (from one count for every gump) whenever the frames' pixels may
    // have changed; the frame's drawing compares it with the stamp it drew.
    mutable M_DWORD pixelStamp = 0;
    // The kind the gump is counted under while it is open (WindowCaps.h).
    WindowKind countedKind = WindowKind::Uncapped;
    // The player typed into the window (window_caps::TypedInto).
    BOOL typedInto = FALSE;

private:
    void FreeFrames();
};

// The active gump (the one that receives keys), or null.
extern CGump* g_focusGump;
// The head (front-most) of the top-level gump list.
extern CGump* g_gumpList;
// The teardown flag, raised while a gump closes its children and while the
// program shuts down (world objects then skip their own clean-up of lists
// and gumps, and the closing gumps do not commit their input), lives with
// the world objects whose destructors read it: g_gumpTeardown of world/Obj.h.
