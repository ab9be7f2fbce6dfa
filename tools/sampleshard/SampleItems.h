// SampleItems: the things of the sample world a player can carry, and the
// shard's answers to using, picking up, dropping and wearing them:
//   game 0x06  use     the player or another mobile -> 0x88 its paperdoll;
//                      a container -> 0x24 its window (art 60), 0x3C what it
//                      holds
//   game 0x07  pick up the item leaves its place (part of a stack: the rest
//                      stays, sent again as 0x25 or 0x1A); an unknown item
//                      -> 0x27
//   game 0x08  drop    the held item into a container (0x25; at a place of
//                      the shard's choosing when the client leaves it
//                      open), onto an equal stack (the two become one,
//                      0x25), onto a mobile (into the player's backpack)
//                      or on the ground (0x1A)
//   game 0x13  wear    the held item goes back on the player (0x2E)
// The player wears a backpack on layer 21 that holds a pouch, a bottle, a
// dagger, a stack of gems, a map (SampleMap.h), a book and a spellbook
// (SampleWritten.h answers their use); a crate and a barrel stand on the
// ground.
// One client at a time: entering the world starts the items over.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "SampleSerials.h"
#include "support/ScriptedServer.h"

namespace sampleshard {

using tw::test::Bytes;

constexpr M_DWORD kBackpackSerial = kSerials.backpack;
constexpr M_DWORD kPouchSerial = kSerials.pouch;
constexpr M_DWORD kBottleSerial = kSerials.bottle;
constexpr M_DWORD kDaggerSerial = kSerials.dagger;
constexpr M_DWORD kGemsSerial = kSerials.gems;
constexpr int kGemCount = 12;
// The window art of the backpack and the pouch.
constexpr M_WORD kContainerArt = 60;

class SampleItems {
public:
    // The items as they are at the start: the backpack's contents, and the
    // crate and barrel at (x - 1, y + 1) and (x - 2, y + 1).
    void Reset(int x, int y);

    // The answers to one client message; names: the mobiles' titles by
    // serial (the player's first).
    std::vector<Bytes> Use(const Bytes& message,
                           const std::vector<std::pair<M_DWORD, std::string>>& names);
    std::vector<Bytes> PickUp(const Bytes& message);
    std::vector<Bytes> Drop(const Bytes& message);
    std::vector<Bytes> Wear(const Bytes& message);

private:
    struct Item {
        M_DWORD serial = 0;
        M_WORD graphic = 0;
        M_WORD amount = 1;
        M_WORD hue = 0;
        M_DWORD container = 0;  // 0: on the ground
        int x = 0;
        int y = 0;
        int z = 0;
    };

    Item* Find(M_DWORD serial);
    static bool IsContainer(const Item& item);
    // 0x25 into its container, or 0x1A on the ground.
    static Bytes Show(const Item& item);
    Bytes Contents(M_DWORD container) const;
    // The first free place in a container for an item the client left
    // unplaced.
    void PlaceIn(Item& item, M_DWORD container);

    std::mutex mutex_;
    std::vector<Item> items_;
    Item held_;
    bool holding_ = false;
};

}  // namespace sampleshard
