// Questions about the open gumps that other modules ask.
#include "gumps/Gump.h"
#include "gumps/GumpManager.h"
#include "world/Mobile.h"
#include "world/ObjectManager.h"
#include "world/ObjectQueries.h"

namespace {

constexpr int kBackpackLayer = 21;

// Maps a window number from 0 to 9 to a gump test. Cases 1, 2 and 7 match only gumps of the
// player, or of its item at layer 21, so they match nothing while pPlayerObject is null; a number
// outside 0 to 9 matches nothing.
bool isWindow(CGump* g, int window) {
    CObj* player = pPlayerObject;
    switch (window) {
        case 0:
            return g->IsOptionsGump() || g->IsClientCfgGump();
        case 1:
            return g->IsPaperdollGump() && player && g->owner == player;
        case 2:
            return g->IsStatusGump() && player && g->owner == player;
        case 3:
            return g->IsTextGump();
        case 4:
            return g->IsSkillGump();
        case 5:
            return g->IsSpellBookGump();
        case 6:
            // Either the manager's chat gump by its pointer or any gump answering IsChatGump.
            return g == CGumpManager::pChatGump || g->IsChatGump();
        case 7:
            return g->IsContainerGump() && player &&
                   g->owner == GetEquippedItem(player, kBackpackLayer);
        case 8:
            return g->IsRadarGump();
        case 9:
            return g == CGumpManager::pMailGump;
        default:
            return false;
    }
}

}  // namespace

// Only the top-level chain is walked, so a gump linked as another gump's child answers FALSE.
BOOL CGumpManager::IsGumpOpen(const void* gump) {
    // Compared by address only: the pointer may name a gump long closed.
    for (const CGump* g = g_gumpList; g; g = g->next)
        if (static_cast<const void*>(g) == gump) return TRUE;
    return FALSE;
}

// Returns the first top-level gump in list order that isWindow accepts, or null when none does.
CGump* CGumpManager::FindWindowGump(int window) {
    for (CGump* g = g_gumpList; g; g = g->next)
        if (isWindow(g, window)) return g;
    return nullptr;
}
