// The gump framework's answers to the world model's news about objects, and
// the framework's lists and slots.
#include "gumps/WorldGumps.h"

#include "MemoryManager.h"
#include "TWReport.h"
#include "gumps/Gump.h"
#include "gumps/GumpHandle.h"
#include "gumps/GumpManager.h"
#include "gumps/InputWindow.h"
#include "gumps/MouseManager.h"
#include "gumps/Sequence.h"
#include "gumps/Weather.h"
#include "world/Mobile.h"
#include "world/ObjectManager.h"

// Animations are recorded only while this is set and a current sequence exists.
BOOL g_sequencing = FALSE;
CSequence* g_currentSequence = nullptr;
CInputWindow* g_inputWindow = nullptr;

namespace {

// The amount gump's id for CGumpManager::OpenGump.
constexpr int kAmountGumpId = 49;

// A gump pointer is checked for the freed-memory fill and its guard word
// before use (the check logs what failed).
bool GumpOk(CGump* gump) {
    // The guard word is read only when isValidPointer accepts the pointer, so an invalid pointer
    // is never dereferenced here.
    const M_DWORD guard = MemoryManager::isValidPointer(gump) ? gump->validation : 0;
    return MemoryManager::validateRawPointer(gump, guard, __FILE__, __LINE__);
}

// Calls visit for every top-level gump and every gump one level inside one.
template <typename Visit>
void ForTopTwoLevels(Visit visit) {
    // Gumps nested deeper than one level below the top are not visited.
    for (CGump* g = g_gumpList; g; g = g->next) {
        visit(g);
        for (CGump* child = g->firstChild; child; child = child->next) visit(child);
    }
}

}  // namespace

void WorldGumps::DeleteGump(CGump* gump) {
    delete gump;
}

// A null or failing pointer is ignored. Otherwise the gump is unlinked from its parent's child
// list before it is deleted. Walking by link pointer also handles the gump being the first child.
void WorldGumps::CloseContainerGump(CGump* gump) {
    if (!gump || !GumpOk(gump)) return;
    if (CGump* parent = gump->parent) {
        for (CGump** link = &parent->firstChild; *link; link = &(*link)->next)
            if (*link == gump) {
                *link = gump->next;
                break;
            }
    }
    delete gump;
}

void WorldGumps::DeleteOwnedGumps(CGump** chain) {
    // The head is detached before it is deleted, so the chain stays whole during the destructor
    // and ends up empty.
    while (CGump* g = *chain) {
        *chain = g->nextOwned;
        g->nextOwned = nullptr;
        delete g;
    }
}

void WorldGumps::CloseStatusGumps(CMobile* mobile) {
    // Deleting a gump may take others with it: walk again from the head.
    for (CGump* g = g_gumpList; g;) {
        if (g->IsStatusGump() && g->owner == mobile) {
            delete g;
            g = g_gumpList;
        } else {
            g = g->next;
        }
    }
}

// The gump closes itself by its own rules.
void WorldGumps::CloseObjectGump(CGump* gump) {
    gump->CloseWithOwner();
}

// Clears every owner pointer naming the object: in its two gump slots and in the top two levels of
// the gump list.
void WorldGumps::ForgetObject(CDynamicObj* object) {
    if (object->gump && object->gump->owner == object) object->gump->owner = nullptr;
    if (object->gump2 && object->gump2->owner == object) object->gump2->owner = nullptr;
    ForTopTwoLevels([object](CGump* g) {
        if (g->owner == object) g->owner = nullptr;
    });
}

// Returns FALSE and rebuilds nothing when the gump keeps no sorted view.
BOOL WorldGumps::RebuildSortedView(CGump* containerGump) {
    if (!containerGump->KeepsSortedView()) return FALSE;
    containerGump->RebuildSortedView();
    return TRUE;
}

void WorldGumps::AddToGump(CGump* containerGump, CObj* object) {
    containerGump->AddToGump(object);
}

BOOL WorldGumps::IsBulletinBoard(CGump* gump) {
    return gump->IsBBGump();
}

void WorldGumps::AddContents(CContainerObj* holder, const RECT& area) {
    // Every gump in the top two levels that shows holder is sent ObjectLeft with the area.
    ForTopTwoLevels([holder, &area](CGump* g) {
        if (g->owner == holder) g->ObjectLeft(area);
    });
}

void WorldGumps::RemoveFromShopGumps(CMobile* vendor, M_DWORD serial, BOOL firstOnly) {
    for (CGump* g = g_gumpList; g; g = g->next) {
        // Only shop gumps of this vendor that accept removals are changed. firstOnly stops after
        // the first such gump.
        if (!g->IsShopGump() || g->owner != vendor || g->IgnoresRemovals()) continue;
        g->RemoveItem(serial);
        g->Invalidate();
        if (firstOnly) return;
    }
}

void WorldGumps::InvalidatePaperdolls(CMobile* mobile) {
    for (CGump* g = g_gumpList; g; g = g->next)
        if (g->IsPaperdollGump() && g->owner == mobile) g->Invalidate();
}

void WorldGumps::RenderRadar() {
    if (CGumpManager::radarGump) CGumpManager::radarGump->RenderMap();
}

M_DWORD WorldGumps::GetTradeSerial(CGump* tradeGump) {
    return tradeGump->GetTradeSerial();
}

void WorldGumps::BringToFront(CGump* gump) {
    CGump::BringToFront(gump, 0);
}

CGump* WorldGumps::OpenAmountGump(CDynamicObj* stack) {
    // Returns null when the amount gump could not be opened.
    CGump* gump = CGumpManager::OpenGump(stack, kAmountGumpId, nullptr, FALSE);
    if (!gump) return nullptr;
    // The player picked the stack up: the amount is the next thing typed.
    CGumpManager::SetActiveGump(gump);
    gump->CenterAmountSlider();
    return gump;
}

void WorldGumps::CloseContainersOutOfReach() {
    // The slot is cleared before the delete, so the slot never names a gump being destroyed.
    if (CGump* worn = CGumpManager::wornContainerGump) {
        CGumpManager::wornContainerGump = nullptr;
        delete worn;
    }
    // A container's window closes the windows of the containers it holds
    // (it forgets its contents): the walk holds the next gump in a handle.
    GumpHandle walk(g_gumpList, GumpHandle::OnClose::StepNext);
    while (CGump* g = walk.get()) {
        // The next gump is taken before g may be deleted. Only containers whose shown object is
        // dynamic are checked for reach.
        walk.set(g->next);
        CObj* shown = g->owner;
        if (g->IsContainerGump() && shown && shown->IsDynamic() &&
            !CObjectManager::CanReachObject(static_cast<CDynamicObj*>(shown)))
            delete g;
    }
}

BOOL WorldGumps::IsMouseNearPlayer() {
    return MouseManager::IsMouseNearPlayer();
}

// Returns the first top-level gump showing holder: a paperdoll when worn, a container otherwise. A
// gump that fails validation is logged, and the search stops there with null.
CGump* WorldGumps::FindHolderGump(CContainerObj* holder, BOOL worn) {
    for (CGump* g = g_gumpList; g; g = g->next) {
        M_DWORD guard = MemoryManager::isValidPointer(g) ? g->validation : 0;
        if (!MemoryManager::validateRawPointer(g, guard, "shared/base/graphic", 0)) {
            TWReport::error(
                "GraphicManager::FindOwnerGump: either pointer 'pGump' is not valid, "
                "or the data it points to is not valid. breaking out of loop.\n");
            break;
        }
        if (g->owner == holder && (worn ? g->IsPaperdollGump() : g->IsContainerGump())) return g;
    }
    return nullptr;
}

void WorldGumps::ScrollMissiles(int dx, int dy) {
    CGumpManager::ScrollMissiles(dx, dy);
}

void WorldGumps::UpdateBarkPositions() {
    CGumpManager::UpdateBarkPositions();
}

BOOL WorldGumps::IsRecordingSequence() {
    return g_sequencing && g_currentSequence;
}

void WorldGumps::RecordAnimation(const M_BYTE* bytes, int length, CMobile* itself) {
    CSequence::AddPacket(g_currentSequence, CSequence::ANIMATION_RECORD, bytes, length, itself);
}

// Forgets the framework's lists and slots without closing the gumps they name.
void ResetGumpFramework() {
    g_focusGump = nullptr;
    g_gumpList = nullptr;
    CSequence::reset();
    g_inputWindow = nullptr;
    CGumpManager::radarGump = nullptr;
    CGumpManager::wornContainerGump = nullptr;
}

void InstallGumps() {
    // One static instance, alive until program exit, answers all four services.
    static WorldGumps gumps;
    tw::Service<ObjectGumps>::Install(&gumps);
    tw::Service<PlayAreaGumps>::Install(&gumps);
    tw::Service<SequenceRecording>::Install(&gumps);
    tw::Service<WeatherParticles>::Install(&gumps);
}
