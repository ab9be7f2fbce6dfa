// Stand-in of the game dialogs not built yet: their gumps' operations, the
// skill and spell tables (empty).  What the world's server messages ask of
// the built dialogs (the container, paperdoll, status gumps, the target
// bars, the skill-change notice) is handed on to them.
#include "dialogs/ContainerGump.h"
#include "dialogs/CourseGump.h"
#include "dialogs/PaperdollGump.h"
#include "dialogs/PlayerGumps.h"
#include "dialogs/ShopGump.h"
#include "dialogs/SkillChange.h"
#include "dialogs/SkillGump.h"
#include "dialogs/SpellBook.h"
#include "dialogs/StackGump.h"
#include "dialogs/StatusGump.h"
#include "dialogs/TargetManager.h"
#include "dialogs/TradeGump.h"
#include "gumps/GumpManager.h"
#include "net/WorldMessageEvents.h"
#include "pending/Pending.h"
#include "pending/PendingServices.h"
#include "world/Obj.h"

void CShopGump::RemoveItem(M_DWORD) {
    TW_PENDING("CShopGump::RemoveItem");
}
void CShopGump::RedrawFrame() {
    TW_PENDING("CShopGump::RedrawFrame");
}
M_DWORD CTradeGump::GetTradeSerial() {
    TW_PENDING("CTradeGump::GetTradeSerial");
    return 0;
}

namespace {

class DialogsStandIn : public DialogsService, public WorldMessageDialogs {
public:
    int GetSkillNameCount() override {
        TW_PENDING("CSkillGump::GetSkillNameCount");
        return 0;
    }
    const char* GetSkillName(int) override {
        TW_PENDING("CSkillGump::GetSkillName");
        return nullptr;
    }
    void NoteSkillListRequested() override { TW_PENDING("NoteSkillListRequested"); }
    const char* GetSpellTableName(int) override {
        TW_PENDING("CSpellBookGump::GetSpellTableName");
        return nullptr;
    }
    void ShowPaperdollWarMode(BOOL war) override { CPaperdollGump::ShowWarMode(war); }
    void OpenStringQuery(M_DWORD, M_WORD, const char*, int, int, M_DWORD, const char*) override {
        TW_PENDING("CStringQueryGump::CStringQueryGump");
    }
    void OpenHuePicker(M_DWORD, M_WORD, M_WORD) override { TW_PENDING("CHueGump::CHueGump"); }
    // No text query exists, so no name request is ever pending.
    BOOL AnswerNameRequest(const char*) override {
        TW_PENDING("CStringQueryGump::AnswerNameRequest");
        return FALSE;
    }

    // What the world's server messages ask of the dialogs.
    void RefreshStatusGumps(CMobile* mobile) override { RefreshStatusGumpsOf(mobile); }
    void ShowStatus(M_DWORD serial, const StatusRecord& record, BOOL renameAllowed) override {
        ShowStatusRecord(serial, record, renameAllowed);
        TargetManager::SetVitals(serial, record.vital1Current, record.vital1Maximum);
    }
    void SetShopGold(M_WORD) override { TW_PENDING("CBillGump::RedrawFrame"); }
    void UpdateTargetGumps(M_DWORD serial, int current, int maximum) override {
        TargetManager::SetVitals(serial, current, maximum);
    }
    void UpdateStatusVitals(CMobile* mobile, int mask, const M_WORD* current,
                            const M_WORD* maximum) override {
        ::UpdateStatusVitals(mobile, mask, current, maximum);
    }
    void CloseHolderShopGump(CContainerObj*) override { TW_PENDING("CShopGump::Close"); }
    void ShowContainerContents(CContainerObj* container) override {
        CGump* gump = container ? container->containerGump : nullptr;
        if (!gump) return;
        if (gump->IsContainerGump())
            gump->AddContents(RECT{0, 0, gump->width, gump->height});
        else
            TW_PENDING("CSpellBookGump::RedrawFrame");
    }
    BOOL RedrawContainerGump(CContainerObj* container) override {
        CGump* gump = container ? container->containerGump : nullptr;
        if (!gump) return FALSE;
        if (gump->IsContainerGump()) {
            gump->AddContents(RECT{0, 0, gump->width, gump->height});
            return TRUE;
        }
        TW_PENDING("CSpellBookGump::RedrawFrame");
        return FALSE;
    }
    void OpenSpellBook(CDynamicObj*) override { TW_PENDING("CSpellBookGump::CSpellBookGump"); }
    void CloseRadarGump() override { delete CGumpManager::radarGump; }
    void ShowSkillChange(int index, int value) override { ::ShowSkillChange(index, value); }
    void RedrawSkillGump() override { TW_PENDING("CSkillGump::RedrawFrame"); }
    void SkillListArrived(int) override { TW_PENDING("CSkillGump::CSkillGump"); }
    void UpdateShopGumps(CMobile*, int) override { TW_PENDING("CShopGump::RedrawFrame"); }
    void OpenCourseGump(CItemObj* map, int art, const M_WORD* words) override {
        CCourseGump::Open(map, art, words);
    }
    void SetLastTarget(CObj* mobile) override { TargetManager::SetLastTarget(mobile); }
    void SetServerTarget(M_DWORD serial) override { OpenServerTargetBar(serial); }
};

}  // namespace

void InstallPendingDialogs() {
    InstallStandIn<DialogsStandIn, DialogsService, WorldMessageDialogs>();
    InstallPendingDialogCallbacks();
}
