// Linked pairs: a dying mobile and its corpse.  While a pair exists the
// corpse is not drawn and the mobile (its serial marked with bit 31) plays
// its death animation; when that ends, the pair goes and so does the mobile.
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
    byMobile_[pair.second].push_back(pair.first);
    return true;
}

const LinkedPair* LinkedPairs::OfCorpse(M_DWORD corpse) const {
    auto it = byCorpse_.find(corpse);
    if (it == byCorpse_.end()) return nullptr;
    ++visited;
    return &it->second;
}

M_DWORD LinkedPairs::FirstCorpseOf(M_DWORD mobile) const {
    auto it = byMobile_.find(mobile);
    if (it == byMobile_.end()) return 0;
    ++visited;
    return it->second.front();
}

std::vector<LinkedPair> LinkedPairs::Remove(M_DWORD corpse, M_DWORD mobile) {
    std::vector<LinkedPair> gone;
    if (corpse != 0) {
        auto it = byCorpse_.find(corpse);
        if (it != byCorpse_.end() && it->second.second != mobile) {
            const LinkedPair pair = it->second;
            byCorpse_.erase(it);
            std::vector<M_DWORD>& others = byMobile_[pair.second];
            others.erase(std::find(others.begin(), others.end(), corpse));
            if (others.empty()) byMobile_.erase(pair.second);
            gone.push_back(pair);
            ++visited;
        }
    }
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
    mobile->SetSerial(mobile->GetSerial() | kDyingBit);
    if (corpseSerial != 0)
        linkedPairs.Add({corpseSerial, mobile->GetSerial(), mobile->direction, flag});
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

BOOL CObjectManager::IsLinked(M_DWORD first, M_DWORD second) {
    return (first != 0 && linkedPairs.OfCorpse(first)) || linkedPairs.HasMobile(second);
}

CDynamicObj* CObjectManager::GetLinkedObject(M_DWORD mobileSerial) {
    const M_DWORD corpse = linkedPairs.FirstCorpseOf(mobileSerial);
    return corpse ? FindObject(corpse) : nullptr;
}

void CObjectManager::RemoveLink(M_DWORD first, M_DWORD second, BOOL keep) {
    M_DWORD victim = second;
    for (const LinkedPair& pair : linkedPairs.Remove(first, second)) {
        victim = pair.second;
        if (CDynamicObj* corpse = FindObject(pair.first)) {
            const BOOL listed = corpse->inList;
            if (listed) corpse->RemoveFromDrawList();
            corpse->direction =
                static_cast<M_BYTE>((pair.direction & 7) | (pair.flag == 0 ? 0x80 : 0));
            if (listed) corpse->AddToDrawList();
        }
    }
    if (keep) return;
    CDynamicObj* mobile = FindObject(victim);
    if (!mobile) return;
    // The player's object outlives its death animation; it takes back its
    // own serial, or the server's messages for it would find nothing.
    if (mobile == pPlayerObject)
        mobile->SetSerial(mobile->GetSerial() & ~kDyingBit);
    else
        mobile->Release();
}
