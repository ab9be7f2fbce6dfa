// What the handlers of the world's server messages ask of the game dialogs
// above the network core.
//
// The handlers feed the world model directly (world/), but some of their
// effects belong to the game dialogs (status, skill, shop, spellbook,
// container, radar and course gumps), which implement this interface; main
// installs it at start-up and tests install recording doubles.  What the
// handlers ask of the application object and the windows it hands on to
// (world reset, war mode, the in-world flag, the window title, gumps opened
// by id, missiles) goes through AppForWorldMessages (WorldMessageApp.h),
// system messages through the text manager (world/TextManagerService.h).
// Operations keep the names of the operations they stand for.
#pragma once

#include "Service.h"
#include "TWTypes.h"
#include "world/Coords.h"

class CContainerObj;
class CDynamicObj;
class CItemObj;
class CMobile;
class CObj;
struct StatusRecord;

// The game dialogs.
class WorldMessageDialogs {
public:
    static constexpr const char* kServiceName = "WorldMessageDialogs";
    // The installed implementation.
    static WorldMessageDialogs& Get() { return tw::Service<WorldMessageDialogs>::Get(); }
    virtual ~WorldMessageDialogs() = default;

    // Every open status gump of the mobile is refreshed.
    virtual void RefreshStatusGumps(CMobile* mobile) = 0;
    // Every status gump of the serial takes the record (and opens its rename
    // editor when allowed) and is refreshed.
    virtual void ShowStatus(M_DWORD serial, const StatusRecord& record, BOOL renameAllowed) = 0;
    // Every shop gump takes the player's gold and redraws its bill.
    virtual void SetShopGold(M_WORD gold) = 0;
    // The target gumps of the serial take vital pair 1.
    virtual void UpdateTargetGumps(M_DWORD serial, int current, int maximum) = 0;
    // The first status gump of the mobile takes the vital pairs whose bits
    // are set in mask (bit 0 for pair 1) and is refreshed.
    virtual void UpdateStatusVitals(CMobile* mobile, int mask, const M_WORD current[3],
                                    const M_WORD maximum[3]) = 0;
    // Before a container's contents arrive: a shop gump of its holder closes.
    virtual void CloseHolderShopGump(CContainerObj* container) = 0;
    // After they arrived: a spellbook gump is redrawn, a container gump adds
    // the contents over its whole area.
    virtual void ShowContainerContents(CContainerObj* container) = 0;
    // The container's open gump is redrawn; FALSE when none is open.
    virtual BOOL RedrawContainerGump(CContainerObj* container) = 0;
    // A spellbook gump at (-1, -1) for the object, in the top-level list.
    virtual void OpenSpellBook(CDynamicObj* object) = 0;
    virtual void CloseRadarGump() = 0;
    // A skill changed (ShowSkillChange before the value is stored, then a
    // redraw of an open skill gump); a list of skills arrived (command 0 or
    // 1), read back from the skill tables of net/WorldMessageState.h.
    virtual void ShowSkillChange(int index, int value) = 0;
    virtual void RedrawSkillGump() = 0;
    virtual void SkillListArrived(int command) = 0;
    // The vendor's shop gumps: action 1 resets and redraws them, 0 closes.
    virtual void UpdateShopGumps(CMobile* vendor, int action) = 0;
    virtual void OpenCourseGump(CItemObj* map, int art, const M_WORD words[6]) = 0;
    // TargetManager: the mobile picked becomes the last target; the
    // server's target (0xAA) opens its target gump.
    virtual void SetLastTarget(CObj* mobile) = 0;
    virtual void SetServerTarget(M_DWORD serial) = 0;
};
