// What the handlers of the world's server messages ask of the application.
//
// The handlers (RegisterWorldHandlers) sit below the gump framework, the
// view, the login screens and the application object.  Where a message
// must reach one of those (the world is reset, war mode changes, the game
// clock is set, the server asks for a target, a gump opens by id, a missile
// flies, the login screens close as the world is entered), it asks the
// application, which does its own part (its world reset, war mode, in-world
// flag, game clock and target cursor, all CApp's static state) and hands
// each call for a window on to the module that owns it (the gump manager,
// the missiles, the login screens).  The connection's own asks are
// NetToApp's (NetToApp.h), the game dialogs' WorldMessageDialogs
// (WorldMessageEvents.h), the effects' EffectMessages (EffectMessages.h)
// and system messages go to the text manager (world/TextManagerService.h).
// The application implements it (AppWorldMessages, app/AppServices.h) and
// InstallApp installs it; tests install recording doubles.  Operations keep
// the names of the operations they stand for.
#pragma once

#include "Service.h"
#include "TWTypes.h"
#include "world/Coords.h"

class CObj;

class AppForWorldMessages {
public:
    static constexpr const char* kServiceName = "AppForWorldMessages";
    // The installed implementation.
    static AppForWorldMessages& Get() { return tw::Service<AppForWorldMessages>::Get(); }
    virtual ~AppForWorldMessages() = default;

    // ---- The application object ---------------------------------------------
    virtual void ResetWorldState() = 0;
    virtual void ClearBackBuffer() = 0;
    // Sets the in-world flag (keep-alive, desktop save).
    virtual void SetInWorld() = 0;
    virtual void SetWarMode(int mode) = 0;
    virtual void ApplyWarMode(int mode) = 0;
    // The three fight-mode settings the client sends with its own war mode.
    virtual void SetFightModes(int first, int second, int third) = 0;
    // The client version text of the version manager.
    virtual const char* GetVersionText() = 0;
    // The window's title names the character in play and its shard, as the
    // login screens hold them: "Character (Shard)".
    virtual void SetCharacterWindowTitle() = 0;
    // The game clock (0x5B), stored as it comes.
    virtual void SetGameClock(int hour, int minute, int step) = 0;
    // The server's target request: the target cursor on, and the play
    // area's pick answered by PacketManager::SendTargetResponse.
    virtual void BeginServerTarget() = 0;
    // CApp::EndTarget: the target cursor off.
    virtual void EndTarget() = 0;

    // ---- The windows ----------------------------------------------------------
    // CGumpManager::OpenGump(object, id, no parent, flag).
    virtual void OpenGump(CObj* object, int id, int flag) = 0;
    // One moving effect: fixedDirection keeps its art unrotated, arrival
    // makes a follow-on effect at the target.
    virtual void LaunchMissileObjToObj(int graphic, CObj* source, CObj* target, int speed,
                                       int fixedDirection, int arrival) = 0;
    virtual void LaunchMissileObjToPos(int graphic, CObj* source, Coords target, int speed,
                                       int fixedDirection, int arrival) = 0;
    virtual void LaunchMissilePosToObj(int graphic, Coords source, CObj* target, int speed,
                                       int fixedDirection, int arrival) = 0;
    virtual void LaunchMissilePosToPos(int graphic, Coords source, Coords target, int speed,
                                       int fixedDirection, int arrival) = 0;
    virtual void CloseFlaggedGumps() = 0;
    // The death menu: the waiting gump alone, or (everything) the drag gump,
    // the waiting gump and every speech gump.
    virtual void CloseDeathMenuGumps(BOOL everything) = 0;
    // Entering the world: the gump manager's login value is cleared and the
    // gumps of the login and character screens are closed and forgotten.
    virtual void CloseLoginGumps() = 0;
};
