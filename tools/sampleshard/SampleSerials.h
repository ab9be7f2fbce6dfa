// SampleSerials: every serial the sample shard gives, from one allocator.
//
// The client keeps one object per serial: two things the shard sends under
// one serial become one object, and the later one takes the earlier one's
// place (a spell of the open spellbook under a serial of the vendor's goods
// box left the vendor without a box on layer 26, and his shop did not
// open).  So every thing the shard places is numbered here, block by
// block, by one allocator that gives each serial once: the fixed things in
// the order below, and whatever the shard makes while it runs (a stack
// split off, a message posted to the board) from the first serial after
// all of them, never reused while the shard runs.
//
// Mobiles and items are numbered apart: the client tells an item by bit 30
// of its serial.  A block that starts at a round number keeps the serial
// that the road tests and the logs they read name (the backpack 0x40000103,
// the gems 0x40000073, the map 0x40000076, the board 0x40000062, the goods
// 0x40000082-0x40000085).
#pragma once

#include "TWTypes.h"
#include "support/datafiles/SampleWorld.h"

namespace sampleshard {

class SerialAllocator {
public:
    constexpr explicit SerialAllocator(M_DWORD first) : next_(first) {}
    // A block of count serials; returns its first.
    constexpr M_DWORD Take(M_DWORD count = 1) {
        const M_DWORD first = next_;
        next_ += count;
        return first;
    }
    // Leaves the serials up to at unused, so that the next block begins
    // there; false (and nothing changes) when at was given out already.
    constexpr bool SkipTo(M_DWORD at) {
        if (at < next_) return false;
        next_ = at;
        return true;
    }
    constexpr M_DWORD Next() const { return next_; }

private:
    M_DWORD next_;
};

// What the allocator gave each thing; a block's first serial where a thing
// has several.
struct SampleSerials {
    // Mobiles.
    M_DWORD guard, traveller, beast, vendor;
    // On the ground at the crossroads.
    M_DWORD crate, barrel, board;
    // In the backpack.
    M_DWORD pouch, bottle, dagger, gems, book, spellbook, map;
    // The spellbook's spells (kSpellCount), the sign.
    M_DWORD spells, sign;
    // The vendor's goods boxes (layers 26 and 27), his goods
    // (kVendorGoodsCount) and what he wears (hair, shirt, pants).
    M_DWORD vendorStock, vendorResale, vendorGoods, vendorWorn;
    // A trade: the two trade boxes and the traveller's gems in hers.
    M_DWORD ownTradeBox, travellerTradeBox, travellerGems;
    // The board's first messages (kBoardMessageCount).
    M_DWORD boardMessages;
    // What the player wears (hair, shirt, pants) and the backpack; what the
    // guard and the traveller wear.
    M_DWORD playerWorn, backpack, guardWorn, travellerWorn;
    // The first serial of what the shard makes as it runs.
    M_DWORD firstMade;
    // Whether every block began after the one before it.
    bool ordered;
};

constexpr M_DWORD kSpellCount = 6;
constexpr M_DWORD kVendorGoodsCount = 4;
constexpr M_DWORD kBoardMessageCount = 4;
constexpr M_DWORD kWornCount = 3;

constexpr SampleSerials AllocateSampleSerials() {
    SampleSerials s{};
    s.ordered = true;
    SerialAllocator mobiles(0x00000050);
    s.guard = mobiles.Take();
    s.traveller = mobiles.Take();
    s.beast = mobiles.Take();
    s.vendor = mobiles.Take();
    // The player's own serial is the sample character's, which the saved
    // files of the installation name: outside the block of the others.
    constexpr M_DWORD player = tw::datafiles::sample::kCharacterSerial;
    s.ordered = player < 0x00000050 || player >= mobiles.Next();

    SerialAllocator items(0x40000060);
    s.crate = items.Take();
    s.barrel = items.Take();
    s.board = items.Take();
    s.ordered = items.SkipTo(0x40000070) && s.ordered;
    s.pouch = items.Take();
    s.bottle = items.Take();
    s.dagger = items.Take();
    s.gems = items.Take();
    s.book = items.Take();
    s.spellbook = items.Take();
    s.map = items.Take();
    s.spells = items.Take(kSpellCount);
    s.sign = items.Take();
    s.ordered = items.SkipTo(0x40000080) && s.ordered;
    s.vendorStock = items.Take();
    s.vendorResale = items.Take();
    s.vendorGoods = items.Take(kVendorGoodsCount);
    s.vendorWorn = items.Take(kWornCount);
    s.ownTradeBox = items.Take();
    s.travellerTradeBox = items.Take();
    s.travellerGems = items.Take();
    s.boardMessages = items.Take(kBoardMessageCount);
    s.ordered = items.SkipTo(0x40000100) && s.ordered;
    s.playerWorn = items.Take(kWornCount);
    s.backpack = items.Take();
    s.ordered = items.SkipTo(0x40000110) && s.ordered;
    s.guardWorn = items.Take(kWornCount);
    s.ordered = items.SkipTo(0x40000120) && s.ordered;
    s.travellerWorn = items.Take(kWornCount);
    s.firstMade = items.Next();
    return s;
}

inline constexpr SampleSerials kSerials = AllocateSampleSerials();
static_assert(kSerials.ordered, "a block of the sample's serials overlaps the one before it");

// A serial for a thing the shard makes now (thread-safe; each once).
M_DWORD TakeMadeSerial();

}  // namespace sampleshard
