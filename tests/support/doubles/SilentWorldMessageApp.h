// What the world's server messages ask of the application
// (net/WorldMessageApp.h), answered by nothing: for a program of the
// libraries below the application whose tests look at what the messages do
// to the world and the dialogs, not at the application.  Every call does
// nothing and every query answers an empty text.  A fixture installs it.
#pragma once

#include "net/WorldMessageApp.h"

namespace tw::doubles {

class SilentWorldMessageApp final : public AppForWorldMessages {
public:
    void ResetWorldState() override {}
    void ClearBackBuffer() override {}
    void SetInWorld() override {}
    void SetWarMode(int) override {}
    void ApplyWarMode(int) override {}
    void SetFightModes(int, int, int) override {}
    const char* GetVersionText() override { return ""; }
    void SetCharacterWindowTitle() override {}
    void SetGameClock(int, int, int) override {}
    void BeginServerTarget() override {}
    void EndTarget() override {}
    void OpenGump(CObj*, int, int) override {}
    void LaunchMissileObjToObj(int, CObj*, CObj*, int, int, int) override {}
    void LaunchMissileObjToPos(int, CObj*, Coords, int, int, int) override {}
    void LaunchMissilePosToObj(int, Coords, CObj*, int, int, int) override {}
    void LaunchMissilePosToPos(int, Coords, Coords, int, int, int) override {}
    void CloseFlaggedGumps() override {}
    void CloseDeathMenuGumps(BOOL) override {}
    void CloseLoginGumps() override {}
};

}  // namespace tw::doubles
