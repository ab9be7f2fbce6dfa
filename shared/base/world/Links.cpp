// Linked pairs: a dying mobile and its corpse.  While a pair exists the
// corpse is not drawn and the mobile (its serial marked with bit 31) plays
// its death animation; when that ends, the pair goes and so does the mobile.
// A pair names its mobile by the object, not by the marked serial: a server
// may give that serial to another mobile meanwhile, and the end of one fall
// must release the mobile that fell, not whatever carries its serial now.
#include <algorithm>
#include <vector>

#include "world/Mobile.h"
#include "world/ObjectManager.h"
#include "world/WorldInternal.h"

namespace {
constexpr M_DWORD kDyingBit = 0x80000000;
}

void LinkedPairs::clear() {
    byCorpse_.clear();
    byMobile_.clear();
}

bool LinkedPairs::Add(const LinkedPair& pair) {
    if (!byCorpse_.emplace(pair.first, pair).second) return false;
    byMobile_[pair.mobile].push_back(pair.first);
    return true;
}

const LinkedPair* LinkedPairs::OfCorpse(M_DWORD corpse) const {
    auto it = byCorpse_.find(corpse);
    if (it == byCorpse_.end()) return nullptr;
    ++visited;
    return &it->second;
}

M_DWORD LinkedPairs::FirstCorpseOf(const CMobile* mobile) const {
    auto it = byMobile_.find(mobile);
    if (it == byMobile_.end()) return 0;
    ++visited;
    return it->second.front();
}

std::vector<LinkedPair> LinkedPairs::Remove(const CMobile* mobile) {
    std::vector<LinkedPair> gone;
    auto mine = byMobile_.find(mobile);
    if (mine == byMobile_.end()) return gone;
    for (M_DWORD first : mine->second) {
        auto it = byCorpse_.find(first);
        gone.push_back(it->second);
        byCorpse_.erase(it);
        ++visited;
    }
    byMobile_.erase(mine);
    return gone;
}

void CObjectManager::AddLink(CMobile* mobile, M_DWORD corpseSerial, int flag) {
    if (!mobile) return;
    // The player's object answers to its own serial however it dies: with
    // the mark a player update (0x20) for it would be refused and a mobile
    // message (0x78) would make a second player while it falls.
    if (mobile != pPlayerObject) mobile->SetSerial(mobile->GetSerial() | kDyingBit);
    mobile->dying = TRUE;
    if (corpseSerial != 0)
        linkedPairs.Add({corpseSerial, mobile->GetSerial(), mobile->direction, flag, mobile});
    const int body = mobile->objectType;
    int action = 0;
    int frames = 5;
    if (body < 150) {
        action = flag ? 130 : 131;
    } else if (body < 200) {
        action = 136;
        frames = 15;
    } else if (body < 400) {
        action = flag ? 136 : 140;
    } else {
        action = flag ? 149 : 150;
    }
    mobile->SetAnimation(action, frames, 0, 1, 0, 0);
}

BOOL CObjectManager::IsLinked(M_DWORD first, const CMobile* mobile) {
    return (first != 0 && linkedPairs.OfCorpse(first)) || (mobile && linkedPairs.HasMobile(mobile));
}

CDynamicObj* CObjectManager::GetLinkedObject(const CMobile* mobile) {
    const M_DWORD corpse = linkedPairs.FirstCorpseOf(mobile);
    return corpse ? FindObject(corpse) : nullptr;
}

void CObjectManager::RemoveLink(CMobile* mobile, BOOL keep) {
    if (!mobile) return;
    for (const LinkedPair& pair : linkedPairs.Remove(mobile)) {
        // The corpse is the server's, named by its serial (it may come after
        // the link); an object of that serial that is no corpse is left as
        // it is.
        CDynamicObj* corpse = FindObject(pair.first);
        if (!corpse || !corpse->IsCorpse()) continue;
        const BOOL listed = corpse->inList;
        if (listed) corpse->RemoveFromDrawList();
        corpse->direction = static_cast<M_BYTE>((pair.direction & 7) | (pair.flag == 0 ? 0x80 : 0));
        if (listed) corpse->AddToDrawList();
    }
    if (keep) return;
    // The fall is over.  The mobile that fell goes, whatever carries the
    // serial it had; the player's object outlives its fall.
    mobile->dying = FALSE;
    if (mobile != pPlayerObject) mobile->Release();
}
