// Target bars: a small bar that floats under an object in the play area and
// shows the first vital pair of a mobile (current of maximum) as a filled
// fraction, tinted by its notoriety.  TargetManager keeps every bar in one
// list and the two it maintains: the last target (the mobile the player
// last picked with a target cursor, or chose with the next-target macro) and
// the server's target (message 0xAA).
//
// A bar names its object by serial and looks it up again on every update,
// so it never holds a pointer the world may free; it closes itself once the
// object is gone.  The list lives for the process; a bar leaves it in its
// destructor.  Main thread only.
#pragma once

#include <vector>

#include "TWTypes.h"
#include "gumps/Gump.h"

class CDynamicObj;

class TargetGump : public CGump {
public:
    enum Kind { PLAIN = 0, LAST_TARGET = 1, SERVER_TARGET = 2 };
    static constexpr int BAR_ART = 4200, FILL_ART = 4201;
    static constexpr int FILL_WIDTH = 34;
    // The fill's hue-table indices: normal, and poisoned (status flag 0x04).
    static constexpr int FILL_HUE = 89, POISONED_FILL_HUE = 63;

    // A bar of kind PLAIN for the object, drawn, in the manager's list, with
    // a status request sent for it; linked nowhere yet.
    explicit TargetGump(CDynamicObj* object);
    ~TargetGump() override;

    // Draws the bar from the values into the frame.
    void DrawBar(CDynamicObj* object);
    // Follows the object to its place on the screen.
    void Place(CDynamicObj* object);

    // Shown over the play area with half of its colour.
    void DrawContents(const RECT& dirty) override;
    // Clicks only release the mouse capture.
    void HandleLButtonDown(int x, int y) override;
    void HandleLButtonUp(int x, int y) override;
    void HandleRButtonDown(int x, int y) override;
    void HandleRButtonUp(int x, int y) override;
    // Once a frame: closes the bar once its object has gone, else redraws
    // and places it.
    void UpdateState() override;
    BOOL IsTargetGump() override { return TRUE; }

    int kind = PLAIN;
    // The first vital pair, both 1 until the server sends them.
    int maximum = 1;
    int current = 1;
    M_DWORD serial = 0;
};

class TargetManager {
public:
    // Sends a status request for the mobile, replaces the last target's bar
    // by a new one at the top level and remembers the mobile as the last
    // target.
    static void SetLastTarget(CObj* mobile);
    // The same for the server's target, without touching the last target.
    static void SetServerTarget(CObj* mobile);
    static void AddTargetGump(TargetGump* gump);
    // Takes the bar off the list; a bar that is not listed is logged.
    static void RemoveTargetGump(TargetGump* gump);
    // Closes the first bar of that kind, if any.
    static void CloseTargetGump(int kind);
    // Every bar of the serial takes the first vital pair (messages 0x11,
    // 0x2D, 0xA1).
    static void SetVitals(M_DWORD serial, int current, int maximum);

    // Test support: forgets the list and the last target (the bars are the
    // gump manager's).
    static void reset();

    static std::vector<TargetGump*> gumps;
    static TargetGump* lastTargetGump;
    static TargetGump* serverTargetGump;
    static M_DWORD lastTargetSerial;
    static BOOL haveLastTarget;

private:
    static TargetGump* OpenBar(CObj* object, int kind);
};

// The server named its target (message 0xAA): the target bar of the object
// with that serial opens.
void OpenServerTargetBar(M_DWORD serial);
