// What the world model asks of the gumps over the play area.
//
// The player's walk asks whether the pointer lies near the player (the mouse
// manager's), and a scroll of the play area moves the flying missiles and
// anchors the speech texts again; all of them are gumps of the framework.
// The gump framework implements it (WorldGumps, gumps/WorldGumps.h),
// InstallGumps installs it and tests install recording doubles; the world
// model reaches it only through PlayAreaGumps::Get().
#pragma once

#include "Service.h"
#include "TWTypes.h"

class PlayAreaGumps {
public:
    static constexpr const char* kServiceName = "PlayAreaGumps";
    // The installed implementation.
    static PlayAreaGumps& Get() { return tw::Service<PlayAreaGumps>::Get(); }
    virtual ~PlayAreaGumps() = default;

    // TRUE when the pointer lies near the play-area centre (walking) rather
    // than far from it (running).
    virtual BOOL IsMouseNearPlayer() = 0;
    // A view scroll moves the flying missiles, then the speech texts are
    // anchored again.
    virtual void ScrollMissiles(int dx, int dy) = 0;
    virtual void UpdateBarkPositions() = 0;
};
