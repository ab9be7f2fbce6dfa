// The gump manager: the window stack of the client.
//
// A static class that owns the top-level gump list (g_gumpList is its head,
// tail its tail), the well-known single gumps, the active gump that receives
// keys, the modal gump that alone takes the mouse, and the drawing of every
// gump over the world picture (GumpDrawAll.cpp).  Its state lives from
// startup to shutdown; reset() restores it for tests.
//
// Every pointer to a gump that the manager keeps is cleared by ForgetGump,
// which the gump's destructor runs, so none outlives its gump.
#pragma once

#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "TWTypes.h"
#include "gumps/GumpHandle.h"

class CGump;
class CObj;
class CWaitingGump;

// Pixels that are written before they are read: the allocator leaves new
// elements unset, so that a screen-sized buffer costs no page before it is
// used.
template <class T>
struct UnsetPixelAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UnsetPixelAllocator<U>;
    };
    UnsetPixelAllocator() = default;
    template <class U>
    UnsetPixelAllocator(const UnsetPixelAllocator<U>&) noexcept {}
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};
using SavedPixels = std::vector<M_WORD, UnsetPixelAllocator<M_WORD>>;

// What a gump draws in a frame, as the frame's drawing records it before
// it draws (GumpFrame.cpp): each copy of frame pixels or of gump art onto
// the screen, with what decides its pixels.  A gump whose drawing records
// the same operations as in the frame before shows the same picture.
struct GumpDrawOp {
    const void* what = nullptr;  // the frame block, or the art's data
    // The art's copy handler (frames: null).
    void (*how)(M_WORD*, const void*, int) = nullptr;
    M_DWORD stamp = 0;      // the gump's pixel stamp, or the art id
    RECT dest{0, 0, 0, 0};  // the screen pixels written
    int a = 0, b = 0;       // where in the source they come from
    bool operator==(const GumpDrawOp& o) const {
        return what == o.what && how == o.how && stamp == o.stamp && dest.left == o.dest.left &&
               dest.top == o.dest.top && dest.right == o.dest.right &&
               dest.bottom == o.dest.bottom && a == o.a && b == o.b;
    }
};
// While the frame's drawing records (non-null), the drawing operations go
// here instead of onto the screen.  Drawing straight into the screen asks
// GumpDrawTarget::active() first, which then answers false and marks the
// gump as drawing on its own: such a gump is drawn again every frame.
extern std::vector<GumpDrawOp>* g_gumpDrawRecord;
extern bool g_gumpDrawsOnItsOwn;

// Where the drawing pass of one piece of the screen writes.  Screen pixel
// (x, y) of the piece lives at ring index y * width + x + offset of both
// buffers; for a piece the index never leaves 0 .. width * height - 1 (the
// ring split guarantees it), so no pointer outside the buffers is formed.
struct GumpDrawTarget {
    M_WORD* pixels = nullptr;  // the back buffer
    M_WORD* save = nullptr;    // the save buffer
    int width = 0;
    int height = 0;
    long offset = 0;

    bool active() const {
        if (!pixels && g_gumpDrawRecord) g_gumpDrawsOnItsOwn = true;
        return pixels != nullptr;
    }
    long Index(int x, int y) const { return static_cast<long>(y) * width + x + offset; }
};

// The copy of frame rows whose pixels of 0 are transparent, as built for each
// vector unit this processor has, the plain build first; the draw pass runs
// the last of them on rows of 32 pixels or more.  Every build writes the same
// pixels.
using GumpRowCopy = void (*)(M_WORD* dst, const M_WORD* src, int count);
int TransparentRowCopies(GumpRowCopy builds[3]);

// One area of the back buffer saved before the gumps are drawn over it.
struct GumpSaveRecord {
    long index;  // ring index of the rectangle's top-left pixel
    RECT rect;   // screen rectangle
};

// A window's saved place (the message-service windows); x of -1 means it was
// never placed.
struct SavedWindowPlace {
    int x = -1;
    int y = 0;
    int width = 0;
    int height = 0;
    BOOL minimized = FALSE;
};

// The chat window's saved place, with its pane split: the right column's
// width and the bottom row's height (0 when none was saved).
struct SavedChatPlace : SavedWindowPlace {
    int rightColumn = 0;
    int bottomRow = 0;
};

class CGumpManager {
public:
    static constexpr int MAX_SAVE_RECORDS = 32768;
    static constexpr int CONTAINER_STAGGER = 16;

    static void startup();
    static void shutdown();
    // Releases the main back buffer unless it is released, allocates it
    // again at the display size, and sizes the save buffer with it.
    static void RecreateMainBitmap();
    static void OnLoginComplete() {}

    // ---- Once a frame --------------------------------------------------------
    static void Update();
    // Closes the speech gumps whose time is up.
    static void UpdateBarks();
    // After the view scrolled: the speech gumps follow their speakers.
    static void UpdateBarkPositions();
    // Moves every top-level missile gump with a scroll of the view.
    static void ScrollMissiles(int dx, int dy);

    // ---- Finding gumps -----------------------------------------------------------
    // The gump under a screen point, or null.  flag: a speech gump is taken
    // only when its speaker is a mobile or a corpse.
    static CGump* GetGumpAt(int x, int y, CGump* excluded, int flag);
    // The open gump that shows the object, from the list starting at head and
    // the children of each gump.
    static CGump* FindGump(CObj* object, BOOL wantPaperdoll, BOOL wantShop, CGump* head);
    // The gump (any kind, compared by address) is still in the top-level list.
    static BOOL IsGumpOpen(const void* gump);
    // The open gump of one of the macro windows (0 configuration, 1
    // paperdoll, 2 status, 3 journal, 4 skills, 5 spellbook, 6 chat, 7
    // backpack, 8 overview, 9 mail), found by the gumps' type queries, or
    // null.
    static CGump* FindWindowGump(int window);

    // ---- Opening -----------------------------------------------------------------
    // Opens, or brings to the front, the gump of that id for the object and
    // returns it; null when none was opened.  container: an id that is not
    // in the table makes a container window.
    static CGump* OpenGump(CObj* object, int id, CGump* parent, int container);
    // A message box (CWaitingGump) for owner, made the modal gump and
    // linked at the top.
    static CWaitingGump* OpenWaitingGump(const void* text, CGump* owner, int okButton, int large,
                                         int logout, int wideText = 0);
    static void OpenGMChatGump();
    static void OpenHTMLGump();
    static void OpenMailGump();
    // The pointing arrow (server message 0xBA).
    static void SetArrow(int x, int y, BOOL show);

    // ---- Activation ----------------------------------------------------------------
    static void SetActiveGump(CGump* gump);
    static void DeactivateGump();
    // The gump that takes the keys: the active gump while the player can
    // see it.  One hidden, turned away with its page or minimized since it
    // took them has its input ended here, so that nothing is typed unseen.
    static CGump* KeyboardGump();
    // A key the player typed, handed to the active gump, whose window is
    // then one typed into (window_caps::TypedInto); FALSE when no gump is
    // active and the key is the speech line's.
    static BOOL TypeKey(int code);
    // Whether the player is typing: a gump holds the keys, or the speech line
    // holds text not yet sent.  A window a server opens takes the keys only
    // while the player is not (KeyboardLoan::Offer): what the player goes on
    // typing must not land in a window that came up meanwhile, nor be said
    // aloud because the field it was meant for lost the keys.
    static BOOL PlayerIsTyping();

    // ---- Closing in groups ---------------------------------------------------------
    // CloseFlaggedGumps (a death, the CloseGumps macro) and CloseAllGumps (a
    // login completed, a logout) close windows the player did not close:
    // each answers as its own close does (CGump::AnswerClose) before it
    // goes, and a window holding what the player is writing and has not
    // sent (CGump::HoldsUnsentText) stays open.
    static void CloseFlaggedGumps();
    static void CloseAllMissiles();
    static void CloseAllGumps();
    // Before the logout, while the server still hears: every top-level
    // window sends what the player wrote in it (CGump::SendWhatWasWritten)
    // and the answer of its close (CGump::AnswerClose), since the windows
    // close after the logout, when nothing can be sent any more.
    static void AnswerEveryWindow();
    // The windows a server opened belong to its connection: when the client
    // leaves it anywhere but the world (whose logout closes every window),
    // they close with it, answered as their close answers (on a connection
    // that is lost, nothing goes).  Left open, they would answer the next
    // server, another shard perhaps, with what the player typed for this
    // one.  The end of the connection's lifetime runs it too.
    static void CloseConnectionWindows();
    // Deletes the drag gump of a held item, if there is one.
    static void CloseDragGump();
    // The server's death menu message: the waiting gump closes (and is
    // forgotten); with everything, so do the drag gump and every speech gump.
    static void CloseDeathMenuGumps(BOOL everything);

    // ---- Container windows ---------------------------------------------------------
    static int GetContainerGumpId(int graphic);
    static void GetContainerBounds(int gumpArtId, RECT* rect);

    // ---- Drawing (GumpDrawAll.cpp, GumpTooltips.cpp) -------------------------------
    // Draws every visible gump over the back buffer within the screen
    // rectangle and, with present 1, presents the frame once and puts the
    // world pixels back.
    static void DrawAllGumps(const RECT& rect, int present);
    // The gumps of one frame of the world view, presented: drawn and shown
    // only where the world was repainted (worldRects, screen coordinates;
    // all of the screen when whole) or a gump's picture differs from the
    // frame before (opened, closed, moved, raised, its pixels or art
    // changed, or a gump that draws on its own), and where the software
    // cursor is and was.  The window keeps what the frames before showed
    // elsewhere.  A frame after any other drawing (DrawAllGumps), without a
    // present or after ForgetShownFrame is drawn and shown whole.
    static void DrawFrame(const RECT* worldRects, int worldCount, BOOL whole);
    // The window lost its picture (or it was drawn another way): the next
    // DrawFrame draws and shows the whole screen.
    static void ForgetShownFrame();
    // The steps both drawings share: the rectangle cut to the screen; the
    // save buffer sized to the back buffer (FALSE: nothing to draw on); the
    // save and draw passes over one screen rectangle; and the present with
    // the world put back (TRUE when a present went out).
    static RECT ClipToScreen(const RECT& rect);
    static BOOL PrepareDrawing();
    static void DrawGumpsIn(const RECT& r);
    static BOOL PresentDrawnGumps(const RECT& r);
    // The text of a tool-tip id through the language sections, or null.
    static const M_WORD* GetTooltipText(int tooltipId);
    // The tool-tip step of a drawing pass: makes, places or drops the tip.
    static void UpdateToolTip();
    // The text of the tool-tip due in this pass, or null; the mouse position
    // and the cursor's width come back for the placement.
    static const M_WORD* DueToolTipText(int* mouseX, int* mouseY, int* cursorWidth);
    // Puts a tool-tip beside the mouse: right of the cursor (cursorWidth
    // wide) on the left half, ending at the mouse on the right half; above
    // the mouse on the lower half.
    static void PlaceToolTip(CGump* tip, int mouseX, int mouseY, int cursorWidth);
    // Looks again for the tool-tip sections found missing and forgets the
    // kept picture of the tip shown last (test support).
    static void ForgetToolTipSections();

    // ---- Closing one gump ----------------------------------------------------------
    // Clears every pointer to the gump that the client keeps (run by the
    // gump's destructor while it is still linked).
    static void ForgetGump(CGump* gump);

    // Test support: forgets every gump without closing it, frees the save
    // buffer and clears every reference and table.
    static void reset();

    // ---- State -------------------------------------------------------------------
    // The tail (back-most) of the top-level list; g_gumpList is its head.
    static CGump* tail;
    // The gump under the mouse (kept by the mouse manager).
    static CGump* mouseonGump;
    // When set, the only top-level gump the hit search considers.  It is
    // drawn in front of every other top-level gump, also of those opened or
    // raised after it, so that the player sees what holds the mouse; set it
    // with SetModalGump, which raises it.
    static CGump* modalGump;
    // Makes the gump the modal gump and, when it is linked at the top level,
    // raises it to the front.
    static void SetModalGump(CGump* gump);
    // The paperdoll that the drag gump (view/DragGump.h) marked as able to
    // wear the held item, or null.
    static CGump* highlightedPaperdoll;
    static CGump* helpTextGump;
    // The scrolling text popup of the server's popup help (one at a time).
    // A handle: it forgets the popup when the popup closes, however it
    // closes, so a later window made at the same address is never taken
    // for it.
    static GumpHandle popupHelpGump;
    // The tool-tip made and closed inside one drawing pass.
    static CGump* toolTipGump;
    // The message box the login flow keeps.
    static CGump* pWaitingGump;
    // Single gumps.
    static CGump* configGump;
    static CGump* radarGump;
    static CGump* skillGump;
    static CGump* fightingGump;
    static CGump* arrowGump;
    static CGump* pChatGump;
    static CGump* pGMChatGump;
    static CGump* pHTMLGump;
    static CGump* pMailGump;
    // The mail window's dialogs, one of each (comm/MailGumps.h), and the
    // action waiting for a message body: -1 none, 7 reply, 10 forward, 49
    // read, asked for by the mail window or by the read window.
    static CGump* pMailReadGump;
    static CGump* pMailComposeGump;
    static CGump* pMailChooserGump;
    static CGump* pMailAddressBookGump;
    static int mailPendingAction;
    static M_BYTE mailFromMailWindow;
    static M_BYTE mailFromReadWindow;
    // The open gump of the container the player wears on layer 29 (set by
    // that gump); walking closes it.
    static CGump* wornContainerGump;
    // Place of the last staggered container window.
    static int containerStaggerX;
    static int containerStaggerY;
    // 1 while the main back buffer is released.
    static BOOL mainBitmapReleased;
    static SavedChatPlace chatPlace;
    static SavedWindowPlace gmChatPlace;
    static SavedWindowPlace htmlPlace;
    static SavedWindowPlace mailPlace;

    // Drawing state: the save buffer (sized with the back buffer; a pixel of
    // it is read only where a save record wrote it), the target of the piece
    // being drawn, the save records and whether they ran out, and the
    // rectangle last presented.
    static SavedPixels saveBuffer;
    static GumpDrawTarget drawTarget;
    static std::vector<GumpSaveRecord> saveRecords;
    static BOOL saveRecordsOverflowed;
    // At most this many records (MAX_SAVE_RECORDS; tests lower it).
    static int saveRecordLimit;
    static RECT presentRect;
    // The screen rectangles the present shows, set by DrawFrame for its
    // present; empty: the whole screen.
    static std::vector<RECT> presentPieces;
    // Tool-tip state: the gump last seen under the mouse and since when.
    static CGump* toolTipCandidate;
    static M_DWORD toolTipCandidateSince;

    // Sizes the save buffer for a back buffer of width x height.
    static void SizeSaveBuffer(int width, int height);
};
