// Stand-in of the game dialogs not built yet: their gumps' operations and
// the skill tables (empty).  What the world's server messages ask of
// the built dialogs (the container, paperdoll, status gumps, the target
// bars, the skill-change notice, the spellbook and its table) is handed on
// to them.
#include "TWReport.h"
#include "dialogs/ContainerGump.h"
#include "dialogs/PaperdollGump.h"
#include "dialogs/PlayerGumps.h"
#include "dialogs/RadarGump.h"
#include "dialogs/ShopGump.h"
#include "dialogs/SkillChange.h"
#include "dialogs/SkillGump.h"
#include "dialogs/SpellBook.h"
#include "dialogs/StackGump.h"
#include "dialogs/StatusGump.h"
#include "dialogs/TargetManager.h"
#include "dialogs/TradeGump.h"
#include "net/WorldMessageEvents.h"
#include "pending/Pending.h"
#include "pending/PendingServices.h"
#include "world/Obj.h"

void CRadarGump::RenderMap() {
    TW_PENDING("CRadarGump::RenderMap");
}
void CShopGump::RemoveItem(M_DWORD) {
    TW_PENDING("CShopGump::RemoveItem");
}
void CShopGump::RedrawFrame() {
    TW_PENDING("CShopGump::RedrawFrame");
}
// With no trade window built, the serial is always 0.
M_DWORD CTradeGump::GetTradeSerial() {
    TW_PENDING("CTradeGump::GetTradeSerial");
    return 0;
}

namespace {

// One object serves both interfaces; InstallPendingDialogs installs it for DialogsService and
// WorldMessageDialogs together.
class DialogsStandIn : public DialogsService, public WorldMessageDialogs {
public:
    // A count of 0 means a caller walking the skill names finds none, which matches GetSkillName
    // giving null for every index.
    int GetSkillNameCount() override {
        TW_PENDING("CSkillGump::GetSkillNameCount");
        return 0;
    }
    const char* GetSkillName(int) override {
        TW_PENDING("CSkillGump::GetSkillName");
        return nullptr;
    }
    void NoteSkillListRequested() override { TW_PENDING("NoteSkillListRequested"); }
    // The name comes from the spell table's row; a spell with no row gives null.
    const char* GetSpellTableName(int spell) override {
        const SpellTableRow* row = GetSpellRow(spell);
        return row ? row->name : nullptr;
    }
    void ShowPaperdollWarMode(BOOL war) override { CPaperdollGump::ShowWarMode(war); }
    void OpenStringQuery(M_DWORD, M_WORD, const char*, int, int, M_DWORD, const char*) override {
        TW_PENDING("CStringQueryGump::CStringQueryGump");
    }
    void OpenHuePicker(M_DWORD, M_WORD, M_WORD) override { TW_PENDING("CHueGump::CHueGump"); }
    // No text query exists, so no name request is ever pending.
    BOOL AnswerNameRequest(const char*) override {
        TW_PENDING("CStringQueryGump::AnswerNameRequest");
        // FALSE reports that the answer was not taken by any query.
        return FALSE;
    }

    // What the world's server messages ask of the dialogs.
    void RefreshStatusGumps(CMobile* mobile) override { RefreshStatusGumpsOf(mobile); }
    // One status message both shows the record and pushes the first vital's current and maximum
    // into the target bars, so the two stay in step.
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
    // Nothing happens for a null container or one without a gump; a container gump has its whole
    // area, from (0, 0) to its width and height, filled again, a spellbook gump only redraws its
    // frame, and any other gump kind is left alone.
    void ShowContainerContents(CContainerObj* container) override {
        CGump* gump = container ? container->containerGump : nullptr;
        if (!gump) return;
        if (gump->IsContainerGump())
            gump->AddContents(RECT{0, 0, gump->width, gump->height});
        else if (gump->IsSpellBookGump())
            gump->RedrawFrame();
    }
    // The same dispatch as ShowContainerContents, but reporting whether a gump was redrawn: FALSE
    // for a null container, no gump, or a gump that is neither a container nor a spellbook.
    BOOL RedrawContainerGump(CContainerObj* container) override {
        CGump* gump = container ? container->containerGump : nullptr;
        if (!gump) return FALSE;
        if (gump->IsContainerGump()) {
            gump->AddContents(RECT{0, 0, gump->width, gump->height});
            return TRUE;
        }
        if (gump->IsSpellBookGump()) {
            gump->RedrawFrame();
            return TRUE;
        }
        return FALSE;
    }
    void OpenSpellBook(CDynamicObj* object) override {
        if (!object) return;
        // Without its art the spellbook is not created at all; only a warning is logged.
        if (!CSpellBookGump::ArtPresent()) {
            TWReport::warning(
                "CSpellBookGump: its gump art is missing; the spellbook is not opened.\n");
            return;
        }
        (new CSpellBookGump(-1, -1, object))->PutInGump(nullptr);
    }
    void CloseRadarGump() override { TW_PENDING("CRadarGump::Close"); }
    void ShowSkillChange(int index, int value) override { ::ShowSkillChange(index, value); }
    void RedrawSkillGump() override { TW_PENDING("CSkillGump::RedrawFrame"); }
    void SkillListArrived(int) override { TW_PENDING("CSkillGump::CSkillGump"); }
    void UpdateShopGumps(CMobile*, int) override { TW_PENDING("CShopGump::RedrawFrame"); }
    void OpenCourseGump(CItemObj*, int, const M_WORD*) override {
        TW_PENDING("CCourseGump::CCourseGump");
    }
    void SetLastTarget(CObj* mobile) override { TargetManager::SetLastTarget(mobile); }
    void SetServerTarget(M_DWORD serial) override { OpenServerTargetBar(serial); }
};

}  // namespace

// Installing the dialogs also installs their button callbacks, so nothing else has to install
// those separately.
void InstallPendingDialogs() {
    InstallStandIn<DialogsStandIn, DialogsService, WorldMessageDialogs>();
    InstallPendingDialogCallbacks();
}
