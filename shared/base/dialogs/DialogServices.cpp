// What the world's server messages ask of the game dialogs (the container,
// status and shop gumps, the target bars, the skill gump, the skill-change
// notice, the spellbook, the radar and the course map), handed on to them.
#include "dialogs/DialogServices.h"

#include "Service.h"
#include "TWReport.h"
#include "dialogs/ContainerGump.h"
#include "dialogs/CourseGump.h"
#include "dialogs/DialogLinks.h"
#include "dialogs/DialogMessages.h"
#include "dialogs/PaperdollGump.h"
#include "dialogs/ShopGump.h"
#include "dialogs/SkillChange.h"
#include "dialogs/SkillGump.h"
#include "dialogs/SpellBook.h"
#include "dialogs/StackGump.h"
#include "dialogs/StatusGump.h"
#include "dialogs/TargetManager.h"
#include "gumps/GumpManager.h"
#include "net/WorldMessageEvents.h"
#include "world/Obj.h"

namespace {

// What the world's server messages ask of the dialogs.
class GameDialogs : public WorldMessageDialogs {
public:
    void RefreshStatusGumps(CMobile* mobile) override { RefreshStatusGumpsOf(mobile); }
    void ShowStatus(M_DWORD serial, const StatusRecord& record, BOOL renameAllowed) override {
        ShowStatusRecord(serial, record, renameAllowed);
        // A target bar asks for its mobile's status as it opens, and this
        // is the answer: without it the new bar would show 1 of 1.
        TargetManager::SetVitals(serial, record.vital1Current, record.vital1Maximum);
    }
    void SetShopGold(M_WORD gold) override { ::SetShopGold(gold); }
    void UpdateTargetGumps(M_DWORD serial, int current, int maximum) override {
        TargetManager::SetVitals(serial, current, maximum);
    }
    void UpdateStatusVitals(CMobile* mobile, int mask, const M_WORD* current,
                            const M_WORD* maximum) override {
        ::UpdateStatusVitals(mobile, mask, current, maximum);
    }
    void CloseHolderShopGump(CContainerObj* container) override {
        ::CloseHolderShopGump(container);
    }
    void ShowContainerContents(CContainerObj* container) override {
        if (CGump* gump = container ? container->containerGump : nullptr) gump->RedrawContents();
    }
    // Any window open on the container answers: a second window on it (a
    // spellbook over a board) would take the container's one link.
    BOOL RedrawContainerGump(CContainerObj* container) override {
        CGump* gump = container ? container->containerGump : nullptr;
        if (!gump) return FALSE;
        gump->RedrawContents();
        return TRUE;
    }
    void OpenSpellBook(CDynamicObj* object) override {
        if (!object) return;
        if (!CSpellBookGump::ArtPresent()) {
            TWReport::warning(
                "CSpellBookGump: its gump art is missing; the spellbook is not opened.\n");
            return;
        }
        (new CSpellBookGump(-1, -1, object))->PutInGump(nullptr);
    }
    void CloseRadarGump() override { delete CGumpManager::radarGump; }
    void ShowSkillChange(int index, int value) override { ::ShowSkillChange(index, value); }
    void RedrawSkillGump() override { RedrawOpenSkillGump(); }
    void SkillListArrived(int command) override { ::SkillListArrived(command); }
    void UpdateShopGumps(CMobile* vendor, int action) override {
        ::UpdateShopGumps(vendor, action);
    }
    void OpenCourseGump(CItemObj* map, int art, const M_WORD* words) override {
        CCourseGump::Open(map, art, words);
    }
    void SetLastTarget(CObj* mobile) override { TargetManager::SetLastTarget(mobile); }
    void SetServerTarget(M_DWORD serial) override { OpenServerTargetBar(serial); }
};

}  // namespace

void InstallDialogs() {
    static GameDialogs dialogs;
    tw::Service<WorldMessageDialogs>::Install(&dialogs);
    tw::Service<DragDropTargets>::Install(&DialogsDropTargets());
    RegisterDialogMessageHandlers();
}
