// The list of target bars and the last and server targets they show.
#include <algorithm>

#include "TWReport.h"
#include "dialogs/TargetManager.h"
#include "net/ClientSock.h"
#include "net/PacketManager.h"
#include "world/Obj.h"
#include "world/ObjectManager.h"

// Every open bar, in the order AddTargetGump received them; SetVitals and CloseTargetGump walk
// this list, so a bar has to leave it before it is freed.
std::vector<TargetGump*> TargetManager::gumps;
// Each of these two points at a bar that is also in the list, and RemoveTargetGump sets it to null
// when that bar leaves.
TargetGump* TargetManager::lastTargetGump = nullptr;
TargetGump* TargetManager::serverTargetGump = nullptr;
// In this file only SetLastTarget and reset change it, so it outlasts the bar. haveLastTarget
// tells whether it is set, since 0 is also the starting value.
M_DWORD TargetManager::lastTargetSerial = 0;
BOOL TargetManager::haveLastTarget = FALSE;

namespace {

constexpr M_BYTE kTargetStatusRequest = 4;

}  // namespace

void TargetManager::AddTargetGump(TargetGump* gump) {
    gumps.push_back(gump);
}

void TargetManager::RemoveTargetGump(TargetGump* gump) {
    // These are cleared before the list search, so even a bar missing from the list leaves no
    // stale last or server pointer.
    if (gump == lastTargetGump) lastTargetGump = nullptr;
    if (gump == serverTargetGump) serverTargetGump = nullptr;
    const auto it = std::find(gumps.begin(), gumps.end(), gump);
    if (it == gumps.end()) {
        TWReport::error("TargetManager::RemoveTargetGump: the bar is not in the list.\n");
        return;
    }
    gumps.erase(it);
}

void TargetManager::CloseTargetGump(int kind) {
    for (TargetGump* g : gumps)
        if (g->kind == kind) {
            // Its destructor takes it off the list; the walk ends here.
            delete g;
            return;
        }
}

TargetGump* TargetManager::OpenBar(CObj* object, int kind) {
    // Only a dynamic object has a serial to request and show. Null or any other object opens
    // nothing and leaves the earlier bar of that kind open.
    if (!object || !object->IsDynamic()) return nullptr;
    auto* dynamic = static_cast<CDynamicObj*>(object);
    PDSTRUCT packet;
    PacketManager::BuildStatusRequest(&packet, kTargetStatusRequest, dynamic->GetSerial());
    // With no game socket the bar still opens and keeps its starting vitals.
    if (g_pGameSocket) g_pGameSocket->Write(&packet);
    // The old bar closes before the caller stores the new pointer. Its removal nulls
    // lastTargetGump or serverTargetGump, which would otherwise wipe out the new bar's pointer.
    CloseTargetGump(kind);
    auto* gump = new TargetGump(dynamic);
    // A null owner puts the bar at the top level rather than inside another gump.
    gump->PutInGump(nullptr);
    // The kind is set after construction, because the constructor makes a PLAIN bar.
    gump->kind = kind;
    return gump;
}

void TargetManager::SetLastTarget(CObj* mobile) {
    TargetGump* gump = OpenBar(mobile, TargetGump::LAST_TARGET);
    if (!gump) return;
    lastTargetGump = gump;
    lastTargetSerial = gump->serial;
    haveLastTarget = TRUE;
}

void TargetManager::SetServerTarget(CObj* mobile) {
    if (TargetGump* gump = OpenBar(mobile, TargetGump::SERVER_TARGET)) serverTargetGump = gump;
}

void TargetManager::SetVitals(M_DWORD serial, int current, int maximum) {
    // Every bar with that serial is updated, since one mobile can have both a last-target bar and
    // a server-target bar.
    for (TargetGump* g : gumps)
        if (g->serial == serial) {
            g->current = current;
            g->maximum = maximum;
        }
}

void TargetManager::reset() {
    // This only drops the pointers; no bar is deleted here.
    gumps.clear();
    lastTargetGump = serverTargetGump = nullptr;
    lastTargetSerial = 0;
    haveLastTarget = FALSE;
}

void OpenServerTargetBar(M_DWORD serial) {
    // An unknown serial opens nothing and leaves any server-target bar as it is.
    if (CDynamicObj* object = CObjectManager::FindObject(serial))
        TargetManager::SetServerTarget(object);
}
