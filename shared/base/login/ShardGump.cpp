// The shard list: its default-shard rule, the shard choice message and the
// sort buttons' orders.
#include <cstdio>
#include <cstring>

#include "config/Config.h"
#include "gumps/ButtonGump.h"
#include "gumps/ChoiceGump.h"
#include "gumps/GumpManager.h"
#include "gumps/MouseManager.h"
#include "login/FrontEnd.h"
#include "login/FrontEndSort.h"
#include "login/LoginRoad.h"
#include "login/LoginToApp.h"
#include "net/ClientSock.h"
#include "net/PacketManager.h"
#include "net/ServerPing.h"
#include "world/Obj.h"

using login::g_road;

// The open shard list, or null; its destructor clears this pointer when it is the one closing.
CShardChoiceGump* pShardGump = nullptr;

// An index outside the road's shard count gives 0, so an empty list yields a default id of 0.
int CShardChoiceGump::GetShardId(int index) {
    if (index < 0 || index >= g_road.shardCount) return 0;
    return g_road.shards[index].id;
}

// Stops at the first entry with this id; if that entry has no name, the result is null even when a
// later entry shares the id.
const char* CShardChoiceGump::GetShardName(int id) {
    for (int i = 0; i < g_road.shardCount; ++i)
        if (g_road.shards[i].id == id)
            return g_road.shards[i].hasName ? g_road.shards[i].name : nullptr;
    return nullptr;
}

// Unlike GetShardName, this skips nameless entries, so a saved id that belongs only to a nameless
// shard counts as not found.
int CShardChoiceGump::FindShard(int id) {
    for (int i = 0; i < g_road.shardCount; ++i)
        if (g_road.shards[i].hasName && g_road.shards[i].id == id) return i;
    return -1;
}

CShardChoiceGump::CShardChoiceGump() : CGump(0, 0, nullptr, nullptr, 1, 640, 480) {
    name = "ShardChoice gump";
    CGumpManager::SetActiveGump(this);
    // The saved last server stays the default when the road lists it with a name; otherwise the
    // first row's id is used. Example: LastServerID 7 is absent and shards[0].id is 3, so
    // defaultId becomes 3.
    defaultId = LastServerID;
    const int found = FindShard(defaultId);
    defaultId = found >= 0 ? g_road.shards[found].id : GetShardId(0);
    const char* shardName = GetShardName(defaultId);
    // A default without a name shows as an empty caption.
    snprintf(selectedName, sizeof selectedName, "%s", shardName ? shardName : "");
    currentId = defaultId;

    NewFrameBlock(0, width, height);

    // The list is put in no gump and is held through `list`, so the destructor deletes it itself.
    auto* shards = new CScrollChoiceGump(this, 3500, 150, 90, 400, 316, nullptr, TRUE, FALSE);
    shards->closeOnRightClick = FALSE;
    shards->PutInGump(nullptr);
    list.set(shards);

    auto button = [this](int bx, int by, int up, int pressed, int hover, GumpCallback callback,
                         int tooltip) {
        auto* b = new CButtonGump(bx, by, this, CButtonGump::PUSH, CButtonGump::UP, callback, up,
                                  pressed, 0);
        b->hoverArt = hover;
        b->PutInGump(this);
        if (tooltip) b->tooltipId = tooltip;
        return b;
    };
    // This button uses art 1417 for all three states, has no callback, and sits 10 pixels up and
    // left of the default button.
    button(150, 390, 1417, 1417, 1417, nullptr, 0);
    defaultButton = button(160, 400, 5608, 5610, 5609, &CGump::PlayDefaultShard, 100015);
    auto label = [this](int lx, int ly, int w, const char* text) {
        auto* l = new CInputControlGump(lx, ly, this, w, 30, CInputControlGump::TEXT,
                                        CInputControlGump::MAX_TEXT, 9, 1153, FALSE, FALSE, 0);
        l->SetText(text);
        l->RedrawText();
        l->PutInGump(this);
        l->tooltipId = -1;
    };
    label(240, 418, 160, selectedName);
    arrow = button(610, 445, 5540, 5542, 5541, &CGump::PlaySelectedShard, 100019);
    back = button(586, 445, 5537, 5539, 5538, &CGump::ShardBackToMainMenu, 100018);
    label(230, 60, 300, "Select which shard to play on:");
}

CShardChoiceGump::~CShardChoiceGump() {
    if (pShardGump == this) pShardGump = nullptr;
    if (g_focusGump == this) CGumpManager::DeactivateGump();
    // The list is detached from `list` before it is deleted, so GetList returns null while the
    // deletion runs.
    CScrollChoiceGump* closing = GetList();
    list.set(nullptr);
    if (closing) {
        // A chosen shard's list shows the wait for the server as it closes;
        // closed with its gump otherwise, it neither cancels nor waits.
        if (chosen) {
            delete closing;
            // The wait it opened is the front end's waiting gump, which the
            // server's next message closes.
            if (CGump* box = CGumpManager::modalGump; box && box->IsWaitingGump())
                CGumpManager::pWaitingGump = box;
            return;
        }
        // Without a choice, the list is deleted with g_gumpTeardown set, and the caller's value is
        // restored afterwards.
        const BOOL teardown = g_gumpTeardown;
        g_gumpTeardown = TRUE;
        delete closing;
        g_gumpTeardown = teardown;
    }
}

BOOL CShardChoiceGump::HitTest(int px, int py) {
    // Hits reach 200 pixels past the width and 150 past the height. Example: at 640 by 480, every
    // point below x 840 and y 630 hits.
    return px >= 0 && px < width + 200 && py >= 0 && py < height + 150;
}

void CShardChoiceGump::HandleLButtonUp(int, int) {
    MouseManager::SetCapture(nullptr);
}

int CShardChoiceGump::HandleKey(int code) {
    // Enter (13) accepts; any other key returns 0 and is not handled here.
    if (code == 13) {
        OnAccept();
        return 1;
    }
    return 0;
}

void CShardChoiceGump::PlayDefault() {
    // Does nothing when the default id has no named entry, such as an empty list's id 0.
    if (GetShardName(defaultId)) SelectShard(defaultId);
}

// The choice is sent first, then the list is marked not cancelled and `chosen` makes the
// destructor leave the list's wait open. The gump deletes itself last, so no member may be used
// after this call.
void CShardChoiceGump::SelectShard(int id) {
    SendShardChoice(id);
    if (CScrollChoiceGump* shards = GetList()) shards->cancelled = FALSE;
    chosen = TRUE;
    delete this;
}

void CShardChoiceGump::SendShardChoice(int id) {
    const char* shardName = GetShardName(id);
    snprintf(frontend::currentShardName, sizeof frontend::currentShardName, "%s",
             shardName ? shardName : "");
    // The id is kept in memory and saved as decimal text, so the next constructor picks it as the
    // default.
    LastServerID = id;
    char text[16];
    snprintf(text, sizeof text, "%d", id);
    saveConfigDirective(CFG_LastServerID, text);
    PDSTRUCT packet;
    // The id is narrowed to 16 bits for the packet.
    PacketManager::BuildSelectServer(&packet, static_cast<M_WORD>(id));
    WriteToOpenGame(&packet, "CShardChoiceGump::SelectShard");
    LoginToApp::Get().SetChosenShard(id);
}

CServerListGump* pServerListGump = nullptr;

CServerListGump::CServerListGump(CGump* mainMenu)
    : CScrollChoiceGump(mainMenu, FRAME_ART, X, Y, WIDTH, HEIGHT, nullptr, FALSE, FALSE) {
    snprintf(title, sizeof title, "%s", HEADING);
    // This list draws its scroll track from column 205, past its own right
    // edge, so that the track does not show; the arrows and the thumb stay
    // where the list placed them.
    columnX = COLUMN_X;
}

CServerListGump::~CServerListGump() {
    if (pServerListGump == this) pServerListGump = nullptr;
}

void CloseShardLists() {
    if (pShardGump) delete pShardGump;
    if (pServerListGump) delete pServerListGump;
}

void login::SortShardRows(CScrollChoiceGump* list, int key) {
    if (!list) return;
    const int n = g_road.shardCount;
    // Key 2 orders by ping, so every shard is pinged first and the results are stored for the sort
    // to read.
    if (key == 2) {
        M_DWORD addresses[login::kMaxShards] = {};
        M_WORD results[login::kMaxShards] = {};
        for (int i = 0; i < n; ++i) addresses[i] = g_road.shards[i].address;
        PingServers(n, addresses, results);
        for (int i = 0; i < n; ++i) g_road.shards[i].ping = results[i];
    }
    int order[login::kMaxShards];
    login::OrderShards(g_road.shards, n, key, order);
    list->ClearChoices();
    list->count = 0;
    for (int i = 0; i < n; ++i) {
        const login::ShardEntry& s = g_road.shards[order[i]];
        // Rows follow `order`; a nameless shard shows as "Unknown Server".
        list->AddChoice(s.id, s.hasName ? s.name : "Unknown Server", 0);
    }
    // After reordering, the list scrolls back to its top.
    list->firstVisible = 0;
    list->RenderChoices();
}

void login::OrderShards(const ShardEntry* shards, int count, int key, int* order) {
    auto keyOf = [&](int i) -> int {
        const ShardEntry& s = shards[i];
        // Key 0 orders by load, key 1 by timeZone read as an unsigned byte, and any other key by
        // ping, smallest first.
        return key == 0 ? s.load : key == 1 ? static_cast<M_BYTE>(s.timeZone) : s.ping;
    };
    for (int i = 0; i < count; ++i) order[i] = i;
    // Selection sort: each pass swaps the smallest remaining key into place p, and only a strictly
    // smaller key replaces best, so ties keep their earlier order. If every remaining row has
    // status '2', the pass swaps nothing. Example: loads 5, 2, 9 with key 0 give order 1, 0, 2.
    for (int p = 0; p + 1 < count; ++p) {
        int best = -1;
        for (int q = p; q < count; ++q) {
            // Status '2' marks a shard that no order picks.
            if (static_cast<M_BYTE>(shards[order[q]].timeZone) == '2') continue;
            if (best < 0 || keyOf(order[q]) < keyOf(order[best])) best = q;
        }
        if (best >= 0 && best != p) {
            const int t = order[p];
            order[p] = order[best];
            order[best] = t;
        }
    }
}
