// CStatusGump: a mobile's status.  For the player a full sheet (name, sex,
// attributes, the three vital pairs and three further numbers) that can be
// minimized to a small bar with three gauges; for any other mobile a small
// bar with its name and one gauge, tinted by its notoriety.  Small bars dock
// edge to edge and then move and close as one group.
//
// The gump keeps its own copy of the last status record (the server's
// status messages fill it, StatusGumpLinks.cpp) and Refresh redraws both
// frames from it: frame 0 is the sheet (gump art 2050), frame 1 the bar.  A
// mobile names its status gumps in its two gump links (CDynamicObj::gump,
// then gump2); the gump base clears them when the gump closes, and the
// object clears the gump's owner when it goes, so neither outlives the
// other.  The bars of mobiles other than the player are capped
// (gumps/WindowCaps.h): the ninth closes the oldest.  Main thread only.
#pragma once

#include <vector>

#include "TWTypes.h"
#include "gumps/Gump.h"
#include "net/WorldMessageState.h"

class CInputControlGump;
class CMobile;

class CStatusGump : public CGump {
public:
    // The sides a bar docks on, as seen from its partner.
    enum Side { DOCK_NONE = 0, DOCK_RIGHT = 1, DOCK_LEFT = 2, DOCK_BELOW = 4, DOCK_ABOVE = 8 };
    enum Neighbour { LEFT = 0, RIGHT = 1, TOP = 2, BOTTOM = 3 };
    // Gump art.
    static constexpr int SHEET_ART = 2050, PLAYER_BAR_ART = 2051, OTHER_BAR_ART = 2052,
                         GAUGE_ART = 2053, GAUGE_FILL_ART = 2054, WAR_BAR_ART = 2055,
                         POISONED_FILL_ART = 2056, BLESSED_FILL_ART = 2057;
    static constexpr int GAUGE_X = 34, GAUGE_WIDTH = 109;
    static constexpr int TEXT_FONT = 1, TEXT_HUE = 902;

    // The gump of the mobile, shown as the bar when minimized, placed
    // centred on the mouse and linked nowhere yet (the caller links it at
    // the top level).
    CStatusGump(CMobile* mobile, BOOL minimized);
    ~CStatusGump() override;

    // Redraws both frames from the record.
    void Refresh();
    // Opens the name editor on the bar (when none is open) and empties the
    // record's name.
    void BeginRename();
    // An open name editor that is not being typed into shows the record's
    // name: the name the server gave last, after a rename as well.
    void ShowNameInEditor();

    // The mobile shown; null once it has gone.
    CMobile* Mobile() const;
    BOOL ShowsPlayer() const { return isPlayer; }

    void DrawContents(const RECT& dirty) override;
    CGump* GetGumpAt(int x, int y, CGump* excluded, int flag) override;
    BOOL HitTest(int x, int y) override;
    void HandleLButtonDown(int x, int y) override;
    void HandleLButtonUp(int x, int y) override;
    void HandleRButtonUp(int x, int y) override;
    void HandleMouseMove(int x, int y) override;
    void HandleMouseDrag(int x, int y) override;
    void Tick() override;
    // Enter in the name editor: the rename message, or the refusal.
    void OnAccept() override;
    void StartPointerDrag() override;
    BOOL IsStatusGump() override { return TRUE; }
    // Minimized is the bar, whose name field a pet's rename is typed into.
    BOOL ControlsShownMinimized() override { return TRUE; }
    // Its desktop record, for the player's own status only: its place.
    void SaveToDesktop(DesktopWriter& writer) override;
    // The bars of other mobiles are capped; the player's sheet is one.
    WindowKind CapKind() override {
        return owner && !isPlayer ? WindowKind::StatusBar : WindowKind::Uncapped;
    }

    // ---- Docking (StatusDocking.cpp) --------------------------------------
    // The side of partner this bar may dock on where it lies now, or
    // DOCK_NONE.
    int DockSideTo(const CStatusGump* partner) const;
    // Where this bar lies once docked on that side of partner.
    void DockedPlace(const CStatusGump* partner, int side, int* px, int* py) const;
    // Makes this bar partner's neighbour on that side and a member of
    // partner's group (a new group headed by partner when it has none).
    void DockTo(CStatusGump* partner, int side);
    // Leaves the dock group: the neighbours forget it, and a group of one
    // is no group.
    void LeaveGroup();
    // The members of the group in chain order (the head first), or this
    // gump alone.
    std::vector<CStatusGump*> GroupMembers();

    // The status record shown.
    StatusRecord record;
    // The name editor (a child shown on the bar), or null.
    CInputControlGump* renameInput = nullptr;

    // Click state: button held, dragging, 0 idle / 1 pressed / 2 pressed
    // twice, the time and place of the press.
    BOOL held = FALSE;
    BOOL dragging = FALSE;
    int clickState = 0;
    M_DWORD pressTime = 0;
    int pressX = 0;
    int pressY = 0;

    // Docking: the group's head and the next member of its chain, the four
    // neighbours, and in the head the leftmost, rightmost, topmost and
    // bottommost members.  The partner and side of the dock a drag found,
    // carried out when the button is released.
    CStatusGump* groupHead = nullptr;
    CStatusGump* nextMember = nullptr;
    CStatusGump* neighbours[4] = {};
    CStatusGump* extremes[4] = {};
    CStatusGump* dockPartner = nullptr;
    int dockSide = DOCK_NONE;

private:
    // Shows the frame and the children of the current state: the name
    // editor only on the bar, the other children only on the sheet.
    void ShowState();
    void DrawSheet(int textBaseline);
    void DrawBar(int textBaseline);
    void DoubleClick();
    // Moves the bar alone, or its group with it, by (dx, dy).
    void MoveWithGroup(int dx, int dy);
    // Looks for a minimized status bar to dock to and snaps to it.
    void SeekDock();
    void RecomputeExtremes();

    BOOL isPlayer = FALSE;
};

// The status gump of the top-level list after `from` (from the head when
// from is null), or null: status gumps are always top-level gumps.
CStatusGump* NextStatusGump(CGump* from);

// ---- What the rest of the client asks of the status gumps --------------
// (StatusGumpLinks.cpp; the installed services hand these on.)

// A status gump of the object, shown minimized with minimized set; null
// (with a log line) when the object is no mobile or the gump's art is
// missing.
CGump* MakeStatusGump(CObj* object, BOOL minimized);
// Message 0x11: every status gump of the serial takes the record, opens
// its name editor when renaming is allowed, and is refreshed.
void ShowStatusRecord(M_DWORD serial, const StatusRecord& record, BOOL renameAllowed);
// Messages 0x2D and 0xA1-0xA3: the status gumps of the mobile take the
// vital pairs whose bits are set in mask (bit 0 for pair 1).
void UpdateStatusVitals(CMobile* mobile, int mask, const M_WORD current[3],
                        const M_WORD maximum[3]);
// The mobile's flags, notoriety or war mode changed.
void RefreshStatusGumpsOf(CMobile* mobile);
void RefreshPlayerStatusGumps();
