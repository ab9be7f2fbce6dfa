/*
 * Keeps the sample world's carried items in one mutex-guarded vector, and turns the client's use,
 * pick-up, drop and wear messages into the shard's answer messages. PickUp moves an item, or part
 * of a stack, out of the vector into held_. Only a later Drop or Wear clears holding_, and only
 * Drop puts the held item back into the vector. Show and Contents build the messages for one item
 * or a container's whole contents, and PlaceIn finds a spot for an item dropped unplaced. Find,
 * Contents and PlaceIn are called only with the lock held.
 */
#include "SampleItems.h"

#include "SampleShard.h"
#include "SampleWritten.h"
#include "support/ServerMessage.h"
#include "support/datafiles/DialogArt.h"
#include "support/datafiles/MapArt.h"
#include "support/datafiles/SampleWorld.h"
#include "support/datafiles/WrittenArt.h"

namespace sampleshard {

namespace {

namespace items = tw::datafiles::dialogs;
namespace written = tw::datafiles::written;
namespace sample = tw::datafiles::sample;
using tw::test::Msg;

// A drop that sends this as both x and y leaves the spot to the shard.
constexpr M_WORD kNoPlace = 0xFFFF;
// The drop target meaning the ground rather than a container or a mobile.
constexpr M_DWORD kGround = 0xFFFFFFFF;
constexpr size_t kTitleField = 60;
// Where the shard puts what the client drops into a container unplaced.
constexpr int kFirstPlaceX = 50, kFirstPlaceY = 70, kPlaceStep = 24;

// Reads a big-endian 32-bit value; callers check the message length first, because m is indexed
// directly.
M_DWORD Serial(const Bytes& m, size_t at) {
    return M_DWORD(m[at]) << 24 | M_DWORD(m[at + 1]) << 16 | M_DWORD(m[at + 2]) << 8 | m[at + 3];
}
int Word(const Bytes& m, size_t at) {
    return m[at] << 8 | m[at + 1];
}

}  // namespace

// Replaces every item, so whatever was split, dropped or moved before is gone; container 0 puts
// the crate and barrel on the ground.
void SampleItems::Reset(int x, int y) {
    std::lock_guard<std::mutex> lock(mutex_);
    items_ = {
        {kPouchSerial, items::kPouch, 1, 0, kBackpackSerial, 60, 80, 0},
        {kBottleSerial, items::kBottle, 1, 0, kBackpackSerial, 100, 72, 0},
        {kDaggerSerial, items::kDagger, 1, 0, kBackpackSerial, 130, 90, 0},
        {kGemsSerial, items::kGems, kGemCount, 0, kBackpackSerial, 150, 120, 0},
        {kMapSerial, tw::datafiles::kMapItem, 1, 0, kBackpackSerial, 20, 65, 0},
        {kBookSerial, written::kBook, 1, 0, kBackpackSerial, 40, 120, 0},
        {kSpellbookSerial, written::kSpellbook, 1, 0, kBackpackSerial, 100, 110, 0},
        {kCrateSerial, sample::kCrate, 1, 0, 0, x - 1, y + 1, 0},
        {kBarrelSerial, sample::kBarrel, 1, 0, 0, x - 2, y + 1, 0},
    };
    holding_ = false;
}

// The pointer stays valid only until items_ grows or shrinks, as it does in PickUp's erase and
// Drop's push_back.
SampleItems::Item* SampleItems::Find(M_DWORD serial) {
    for (Item& item : items_)
        if (item.serial == serial) return &item;
    return nullptr;
}

// The backpack itself is never in items_, so callers test its serial separately.
bool SampleItems::IsContainer(const Item& item) {
    return item.graphic == items::kPouch || item.graphic == items::kBackpack;
}

Bytes SampleItems::Show(const Item& item) {
    if (item.container) {
        return Msg(0x25)
            .u32(item.serial)
            .u16(item.graphic)
            .u8(0)
            .u16(item.amount)
            .u16(item.x)
            .u16(item.y)
            .u32(item.container)
            .u16(item.hue);
    }
    Msg put(0x1A);
    // The twelve gems on the ground go out with serial | 0x80000000 and a trailing amount of 12; a
    // single item has neither the flag nor the amount field.
    put.u32(item.amount > 1 ? item.serial | 0x80000000 : item.serial).u16(item.graphic);
    if (item.amount > 1) put.u16(item.amount);
    put.u16(item.x).u16(item.y).u8(static_cast<M_BYTE>(item.z));
    return put;
}

Bytes SampleItems::Contents(M_DWORD container) const {
    std::vector<const Item*> held;
    for (const Item& item : items_)
        if (item.container == container) held.push_back(&item);
    // Items in a pouch are listed only for that pouch, not for the backpack that holds it.
    Msg m(0x3C);
    m.u16(static_cast<unsigned>(held.size()));
    for (const Item* item : held)
        m.u32(item->serial)
            .u16(item->graphic)
            .u8(0)
            .u16(item->amount)
            .u16(item->x)
            .u16(item->y)
            .u32(container)
            .u16(item->hue);
    return m;
}

void SampleItems::PlaceIn(Item& item, M_DWORD container) {
    item.container = container;
    item.x = kFirstPlaceX;
    item.y = kFirstPlaceY;
    // Tries x 50, 74, 98, 122, 146 and 170 at y 70. If all six are taken, the loop ends with x
    // advanced once more, to 194. The item is a copy not yet in items_, so it never blocks its own
    // spot.
    for (int tries = 0; tries < 6; ++tries) {
        bool taken = false;
        for (const Item& other : items_)
            if (other.container == container && other.x == item.x && other.y == item.y)
                taken = true;
        if (!taken) return;
        item.x += kPlaceStep;
    }
}

std::vector<Bytes> SampleItems::Use(const Bytes& message,
                                    const std::vector<std::pair<M_DWORD, std::string>>& names) {
    // Five bytes: the command byte and the 4-byte serial.
    if (message.size() < 5) return {};
    const M_DWORD serial = Serial(message, 1) & 0x7FFFFFFF;
    // A mobile's serial is answered with its paperdoll before any item is looked up, and names is
    // read without the lock.
    for (const auto& [mobile, title] : names) {
        if (mobile != serial) continue;
        Msg doll(0x88);
        doll.u32(serial).text(title, kTitleField).u8(0);
        return {doll};
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // The backpack is accepted by its serial alone; any other serial must name an item with the
    // pouch or backpack graphic, or nothing is answered.
    const Item* item = serial == kBackpackSerial ? nullptr : Find(serial);
    if (serial != kBackpackSerial && !(item && IsContainer(*item))) return {};
    return {Msg(0x24).u32(serial).u16(kContainerArt), Contents(serial)};
}

std::vector<Bytes> SampleItems::PickUp(const Bytes& message) {
    if (message.size() < 7) return {};
    const M_DWORD serial = Serial(message, 1);
    const int amount = Word(message, 5);
    std::lock_guard<std::mutex> lock(mutex_);
    Item* item = Find(serial);
    // Nothing can be picked up while something is held; the reply byte is 4 when the item exists
    // and 0 when it is unknown.
    if (!item || holding_) return {Msg(0x27).u8(item ? 4 : 0)};
    // held_ is copied before items_ changes, because item points into it.
    held_ = *item;
    holding_ = true;
    // Taking 5 of the 12 gems leaves 7 under kGemsSerial, which are shown again, and holds 5 under
    // a new serial. An amount of 0, or the whole stack or more, takes the item itself.
    if (amount > 0 && amount < item->amount) {
        // Part of a stack: the rest stays where it was, under its serial;
        // the part taken gets a serial of its own when it is dropped.
        item->amount = static_cast<M_WORD>(item->amount - amount);
        held_.amount = static_cast<M_WORD>(amount);
        held_.serial = TakeMadeSerial();
        return {Show(*item)};
    }
    items_.erase(items_.begin() + (item - items_.data()));
    return {};
}

std::vector<Bytes> SampleItems::Drop(const Bytes& message) {
    // Fourteen bytes: x at 5, y at 7, a signed z at 9, and the target serial at 10.
    if (message.size() < 14) return {};
    const int x = Word(message, 5), y = Word(message, 7);
    const int z = static_cast<signed char>(message[9]);
    const M_DWORD target = Serial(message, 10);
    std::lock_guard<std::mutex> lock(mutex_);
    if (!holding_) return {};
    holding_ = false;
    Item item = held_;
    Item* onto = target == kGround ? nullptr : Find(target);
    // An equal non-container stack absorbs the held amount; the held serial is dropped and only
    // the target is shown again.
    if (onto && !IsContainer(*onto) && onto->graphic == item.graphic && onto->hue == item.hue) {
        onto->amount = static_cast<M_WORD>(onto->amount + item.amount);
        return {Show(*onto)};
    }
    if (target == kGround) {
        item.container = 0;
        item.x = x;
        item.y = y;
        item.z = z;
    } else if (target == kBackpackSerial || (onto && IsContainer(*onto))) {
        if (x == kNoPlace && y == kNoPlace) {
            PlaceIn(item, target);
        } else {
            item.container = target;
            item.x = x;
            item.y = y;
        }
    } else {
        // On a mobile, or on an item that takes nothing: into the backpack.
        PlaceIn(item, kBackpackSerial);
    }
    // Pushed once onto is no longer used, since push_back may move items_.
    items_.push_back(item);
    return {Show(item)};
}

std::vector<Bytes> SampleItems::Wear(const Bytes& message) {
    if (message.size() < 10) return {};
    std::lock_guard<std::mutex> lock(mutex_);
    if (!holding_) return {};
    holding_ = false;
    // The held item is not put back into items_; it is only reported as worn by wearer on this
    // layer.
    const M_BYTE layer = message[5];
    const M_DWORD wearer = Serial(message, 6);
    return {
        Msg(0x2E).u32(held_.serial).u16(held_.graphic).u8(0).u8(layer).u32(wearer).u16(held_.hue)};
}

}  // namespace sampleshard
