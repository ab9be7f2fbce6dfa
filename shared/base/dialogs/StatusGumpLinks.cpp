// What the rest of the client asks of the status gumps: making one (gump id
// 8, the play area's drag-off) and feeding them the server's status
// messages.  The installed services of the gump framework and the network
// core hand these calls on; nothing else here knows those services.
#include <cstring>

#include "TWReport.h"
#include "dialogs/StatusGump.h"
#include "resources/GumpArt.h"
#include "world/Mobile.h"
#include "world/ObjectManager.h"

namespace {

bool ArtPresent(int art) {
    int w = 0, h = 0;
    GetGumpArtSize(art, &w, &h);
    return w > 0 && h > 0;
}

}  // namespace

CGump* MakeStatusGump(CObj* object, BOOL minimized) {
    if (!object || !object->IsMobile()) {
        TWReport::warning("CStatusGump::CStatusGump: no mobile to show; not opened.\n");
        return nullptr;
    }
    auto* mobile = static_cast<CMobile*>(object);
    const int bar = mobile->IsPlayer() ? CStatusGump::PLAYER_BAR_ART : CStatusGump::OTHER_BAR_ART;
    for (int art : {static_cast<int>(CStatusGump::SHEET_ART), bar}) {
        if (ArtPresent(art)) continue;
        TWReport::warning("CStatusGump::CStatusGump: gump art %d is missing; not opened.\n", art);
        return nullptr;
    }
    return new CStatusGump(mobile, minimized);
}

void ShowStatusRecord(M_DWORD serial, const StatusRecord& record, BOOL renameAllowed) {
    CDynamicObj* object = CObjectManager::FindObject(serial);
    if (!object || !object->IsMobile()) {
        TWReport::notice("CStatusGump::Refresh: status of 0x%08X, which is no mobile; ignored.\n",
                         static_cast<unsigned>(serial));
        return;
    }
    for (CStatusGump* g = NextStatusGump(nullptr); g; g = NextStatusGump(g)) {
        if (g->Mobile() != object) continue;
        g->record = record;
        // The name came from the server: it ends within its field.
        g->record.name[sizeof g->record.name - 1] = '\0';
        if (renameAllowed) g->BeginRename();
        // Without this, an editor left open (another window of the mobile, or
        // this one after its rename) would show its old text for good.
        g->ShowNameInEditor();
        g->Refresh();
    }
}

void UpdateStatusVitals(CMobile* mobile, int mask, const M_WORD current[3],
                        const M_WORD maximum[3]) {
    if (!mobile) return;
    // Every status gump of the mobile: a mobile keeps two, and the second
    // must not go on showing old values.
    for (CStatusGump* g = NextStatusGump(nullptr); g; g = NextStatusGump(g)) {
        if (g->Mobile() != mobile) continue;
        StatusRecord& r = g->record;
        M_WORD* pairs[3][2] = {{&r.vital1Current, &r.vital1Maximum},
                               {&r.vital2Current, &r.vital2Maximum},
                               {&r.vital3Current, &r.vital3Maximum}};
        for (int i = 0; i < 3; ++i) {
            if (!(mask & (1 << i))) continue;
            *pairs[i][0] = current[i];
            *pairs[i][1] = maximum[i];
        }
        g->Refresh();
    }
}

void RefreshStatusGumpsOf(CMobile* mobile) {
    for (CStatusGump* g = NextStatusGump(nullptr); g; g = NextStatusGump(g))
        if (mobile && g->Mobile() == mobile) g->Refresh();
}

void RefreshPlayerStatusGumps() {
    for (CStatusGump* g = NextStatusGump(nullptr); g; g = NextStatusGump(g))
        if (g->ShowsPlayer() && g->Mobile()) g->Refresh();
}
