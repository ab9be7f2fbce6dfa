// Server messages that create, move, equip, contain, hand back and delete
// world objects, open a gump for an object or throw a missile.
//
// Every handler reads its fields through the message's bounded reader and
// drops a message that is cut short with one log line before it changes
// anything.  Counts and list ends come from the server: a list ends at its
// terminator or at the end of the message, whichever comes first.
#include <vector>

#include "TWReport.h"
#include "config/Config.h"
#include "net/ClientSock.h"
#include "net/PacketManager.h"
#include "net/WorldHandlers.h"
#include "net/WorldMessageApp.h"
#include "net/WorldMessageEvents.h"
#include "net/WorldMessageState.h"
#include "world/Obj.h"
#include "world/ObjectGumps.h"
#include "world/ObjectManager.h"
#include "world/Player.h"
#include "world/TextManagerService.h"

namespace {

// Takes an object out of its cell's draw list only when it is listed.
void TakeOutOfDrawList(CDrawItem* item) {
    if (item->inList) item->RemoveFromDrawList();
}

// Layers of a mobile's equipment and of a corpse's table.
bool IsWornLayer(int layer) {
    return layer >= 0 && layer < CMobile::LAYERS;
}

CMobile* AsMobile(CDynamicObj* object) {
    return object && object->IsMobile() ? static_cast<CMobile*>(object) : nullptr;
}

CContainerObj* AsContainer(CDynamicObj* object) {
    return object && object->IsContainer() ? static_cast<CContainerObj*>(object) : nullptr;
}

BOOL IsPlayerSerial(M_DWORD serial) {
    return pPlayerObject && pPlayerObject->GetSerial() == serial;
}

// A worn item that is not known yet: a container tile makes a container.
CDynamicObj* MakeWornItem(M_DWORD serial, int graphic, int increment) {
    if (CObjectManager::IsContainerTile(graphic + increment))
        return new CContainerObj(serial, graphic, increment, TRUE);
    return NewDynamicObj(serial, graphic, increment);
}

// Puts a known item on the wearer's layer, the wearer out of the draw list
// (the caller takes it out and puts it back), after look has given it what
// the message says.  An item worn there already stays, with what it holds
// and its windows: wearing it again costs what the message carries, however
// much it holds.  A wear that would be refused (an object that names the
// wearer or another mobile, a cycle, nesting past the limit) leaves the
// item where it was, as it was.  FALSE when refused.
template <typename Look>
bool WearKnown(const PacketIn& packet, CMobile* wearer, CDynamicObj* item, int layer, Look look) {
    if (item == wearer || item->IsMobile()) {
        PacketManager::DropPacket(packet, "a mobile cannot be worn");
        return false;
    }
    if (item->IsWornOn(wearer, layer)) {
        look(item);
        item->WornAgain();
        return true;
    }
    if (!CObj::MayWear(wearer, layer, item)) return false;
    // A house sent as a worn item leaves no parts standing where it was,
    // as every other move of a multi to another place.
    item->DropMulti();
    if (!item->inVoid) item->ToVoid();
    look(item);
    item->ToEquipped(wearer, layer);
    return true;
}

// Makes an item the message names for the first time and puts it on the
// wearer's layer (one the handler checked).  Nothing is made when the world
// is full or the wearer lies too deep to wear anything: a new item holds
// nothing, and would lie one level below its wearer.
void WearNew(CMobile* wearer, M_DWORD serial, int graphic, int increment, int layer, int hue) {
    if (CheckNesting(nullptr, wearer) != NestCheck::Fits) {
        TWReport::warning("worn item %08X on %08X would nest more than %d deep; not made.\n",
                          serial, wearer->GetSerial(), CObjectManager::nestingLimit);
        return;
    }
    if (!CObjectManager::RoomForObject()) return;
    CDynamicObj* item = MakeWornItem(serial, graphic, increment);
    item->hue = NormalizeHue(static_cast<M_WORD>(hue));
    item->ToEquipped(wearer, layer);
}

void SendLook(M_DWORD serial) {
    if (!g_pGameSocket) return;
    PDSTRUCT packet;
    PacketManager::BuildLook(&packet, serial);
    g_pGameSocket->Write(&packet);
}

// 0x1A: put an object in the world; optional fields are announced by high
// bits of earlier ones, and the increment comes before the amount.
void HandlePutObject(const PacketIn& packet) {
    ByteReader r = packet.fields();
    M_DWORD serial = r.u32be();
    M_WORD graphic = r.u16be();
    int increment = (graphic & 0x8000) ? r.u8() : 0;
    int amount = (serial & 0x80000000) ? r.u16be() : 1;
    M_WORD x = r.u16be();
    M_WORD y = r.u16be();
    int direction = (x & 0x8000) ? r.u8() : 0;
    int z = r.i8();
    int hue = (y & 0x8000) ? r.u16be() : 0;
    int flags = (y & 0x4000) ? r.u8() : 0;
    if (!r.ok()) return PacketManager::DropPacket(packet, "cut short");
    serial &= 0x7FFFFFFF;
    if (IsPlayerSerial(serial)) return;
    CObjectManager::HandleMove(serial, graphic & 0x7FFF, increment, amount, x & 0x7FFF, y & 0x3FFF,
                               z, direction, hue, flags);
}

// 0x1D: delete an object.  A mobile linked to its corpse stays while it dies.
void HandleDeleteObject(const PacketIn& packet) {
    ByteReader r = packet.fields();
    M_DWORD serial = r.u32be();
    if (!r.ok()) return PacketManager::DropPacket(packet, "cut short");
    CDynamicObj* object = CObjectManager::FindObject(serial);
    if (!object || object == pPlayerObject) return;
    if (CMobile* mobile = AsMobile(object); mobile && CObjectManager::IsLinked(0, mobile)) return;
    if (pPlayerObject && pPlayerObject->equippedItem[0] == object)
        CObjectManager::holdingItem = FALSE;
    object->SaveOverheadText();
    object->Release();
}

// The player takes only the flags byte of a mobile message.
void ApplyPlayerFlags(int flags) {
    CPlayer* player = pPlayerObject;
    const M_BYTE old = player->statusFlags;
    if (player->inList) {
        player->RemoveFromDrawList();
        player->statusFlags = static_cast<M_BYTE>(flags);
        player->AddToDrawList();
    } else {
        player->statusFlags = static_cast<M_BYTE>(flags);
    }
    if (old != player->statusFlags) WorldMessageDialogs::Get().RefreshStatusGumps(player);
}

// The fields 0x77 and 0x78 begin with alike.
struct MobileHeader {
    M_DWORD serial;
    M_WORD body, x, y;
    int z, direction, hue, flags, state;
};

MobileHeader ReadMobileHeader(ByteReader& r) {
    MobileHeader m;
    m.serial = r.u32be();
    m.body = r.u16be();
    m.x = r.u16be();
    m.y = r.u16be();
    m.z = r.i8();
    m.direction = r.u8();
    m.hue = r.u16be();
    m.flags = r.u8();
    m.state = r.u8();
    return m;
}

// 0x77: a known mobile moves.
void HandleMobileMoving(const PacketIn& packet) {
    ByteReader r = packet.fields();
    const MobileHeader m = ReadMobileHeader(r);
    if (!r.ok()) return PacketManager::DropPacket(packet, "cut short");
    CDynamicObj* object = CObjectManager::FindObject(m.serial);
    if (!object) return;
    if (CMobile* mobile = AsMobile(object)) mobile->SetStateValue(m.state);
    if (object == pPlayerObject) return ApplyPlayerFlags(m.flags);
    CObjectManager::HandleMove(m.serial, m.body, 0, 0, m.x, m.y, m.z, m.direction, m.hue, m.flags);
}

struct WornEntry {
    M_DWORD serial;
    int graphic;
    int layer;
    int hue;
};

// 0x78: a mobile comes into view with what it wears.
void HandleMobileIncoming(const PacketIn& packet) {
    ByteReader r = packet.fields();
    const MobileHeader m = ReadMobileHeader(r);
    if (!r.ok()) return PacketManager::DropPacket(packet, "cut short");
    // The worn list is read whole before anything changes: it ends at a
    // serial of 0 or at the end of the message, and an entry cut short
    // drops the message.  It has no count of its own: the message's length
    // bounds it, and a list longer than the layers still brings the mobile.
    std::vector<WornEntry> worn;
    worn.reserve(r.remaining() / 7);
    while (r.remaining() >= 4) {
        M_DWORD itemSerial = r.u32be();
        if (itemSerial == 0) break;
        M_WORD graphic = r.u16be();
        int layer = r.u8();
        int itemHue = (graphic & 0x8000) ? r.u16be() : 0;
        if (!r.ok()) return PacketManager::DropPacket(packet, "worn item cut short");
        worn.push_back({itemSerial, graphic & 0x7FFF, layer, itemHue});
    }
    if (r.remaining() > 0 && r.remaining() < 4)
        return PacketManager::DropPacket(packet, "worn item cut short");

    const BOOL knownBefore = CObjectManager::FindObject(m.serial) != nullptr;
    if (IsPlayerSerial(m.serial))
        ApplyPlayerFlags(m.flags);
    else
        CObjectManager::HandleMove(m.serial, m.body, 0, 0, m.x, m.y, m.z, m.direction, m.hue,
                                   m.flags);
    CMobile* mobile = AsMobile(CObjectManager::FindObject(m.serial));
    if (!mobile) return;
    const BOOL listed = mobile->inList;
    TakeOutOfDrawList(mobile);
    mobile->SetStateValue(m.state);
    for (const WornEntry& e : worn) {
        if (!IsWornLayer(e.layer)) {
            TWReport::warning("worn item %08X on layer %d of %08X ignored.\n", e.serial, e.layer,
                              m.serial);
            continue;
        }
        const M_WORD hue = NormalizeHue(static_cast<M_WORD>(e.hue));
        if (CDynamicObj* item = CObjectManager::FindObject(e.serial))
            WearKnown(packet, mobile, item, e.layer, [hue](CDynamicObj* o) { o->hue = hue; });
        else
            WearNew(mobile, e.serial, e.graphic, 0, e.layer, e.hue);
    }
    // Only a mobile in the world is filed: one a server put in a bag stays
    // there (its place in the bag is no map cell).
    if (listed || (!mobile->inVoid && !mobile->containedBy)) mobile->AddToDrawList();
    if (ShowIncomingNames && !knownBefore && !(m.flags & 0x80) && m.body != 0 &&
        mobile != pPlayerObject)
        SendLook(m.serial);
}

// 0x2E: one item worn by a mobile.
void HandleWornItem(const PacketIn& packet) {
    ByteReader r = packet.fields();
    M_DWORD serial = r.u32be();
    int graphic = r.u16be();
    // A signed byte: an increment of 0xFF names the tile before the graphic.
    int increment = static_cast<signed char>(r.u8());
    int layer = r.u8();
    M_DWORD wearerSerial = r.u32be();
    int hue = r.u16be();
    if (!r.ok()) return PacketManager::DropPacket(packet, "cut short");
    if (!IsWornLayer(layer)) return PacketManager::DropPacket(packet, "layer out of range");
    const bool forPlayer = IsPlayerSerial(wearerSerial);
    CMobile* wearer =
        forPlayer ? pPlayerObject : AsMobile(CObjectManager::FindObject(wearerSerial));
    if (!wearer) return;
    const BOOL listed = wearer->inList;
    TakeOutOfDrawList(wearer);
    if (CDynamicObj* item = CObjectManager::FindObject(serial)) {
        // Another mobile's item keeps the graphic it has; the player's own
        // takes the new one.
        WearKnown(packet, wearer, item, layer, [&](CDynamicObj* o) {
            if (forPlayer) {
                o->objectType = static_cast<M_WORD>(graphic & 0x3FFF);
                o->increment = static_cast<M_BYTE>(increment);
            }
            o->hue = NormalizeHue(static_cast<M_WORD>(hue));
        });
    } else {
        WearNew(wearer, serial, graphic & 0x3FFF, increment, layer, hue);
    }
    if (listed) wearer->AddToDrawList();
}

struct ContainerRecord {
    M_DWORD serial;
    int graphic;
    int increment;
    int amount;
    int x;
    int y;
    M_DWORD container;
    int hue;
};

ContainerRecord ReadContainerRecord(ByteReader& r) {
    ContainerRecord c;
    c.serial = r.u32be();
    c.graphic = r.u16be();
    c.increment = r.u8();
    c.amount = r.u16be();
    c.x = r.u16be();
    c.y = r.u16be();
    c.container = r.u32be();
    c.hue = r.u16be();
    return c;
}

// 0x25: one object into a container.
void HandleAddToContainer(const PacketIn& packet) {
    ByteReader r = packet.fields();
    ContainerRecord c = ReadContainerRecord(r);
    if (!r.ok()) return PacketManager::DropPacket(packet, "cut short");
    worldmsg::containerBatch = FALSE;
    CObjectManager::HandleAddToContainer(c.serial, c.graphic, c.increment, c.amount, c.x, c.y,
                                         c.container, c.hue);
}

constexpr size_t kContainerRecordSize = 19;

// 0x3C: the whole contents of a container.
void HandleContainerContent(const PacketIn& packet) {
    ByteReader r = packet.fields();
    const size_t count = r.u16be();
    if (!r.ok()) return PacketManager::DropPacket(packet, "cut short");
    // The count comes from the server: no more records than arrived.
    if (count > r.remaining() / kContainerRecordSize)
        return PacketManager::DropPacket(packet, "record count past the end");
    if (count == 0) return;
    worldmsg::containerBatch = TRUE;
    ByteReader first = r;
    ContainerRecord head = ReadContainerRecord(first);
    if (CContainerObj* container = AsContainer(CObjectManager::FindObject(head.container))) {
        WorldMessageDialogs::Get().CloseHolderShopGump(container);
        container->ReleaseContents();
    }
    M_DWORD last = 0;
    for (size_t i = 0; i < count; ++i) {
        ContainerRecord c = ReadContainerRecord(r);
        CObjectManager::HandleAddToContainer(c.serial, c.graphic, c.increment, c.amount, c.x, c.y,
                                             c.container, c.hue);
        last = c.container;
    }
    worldmsg::containerBatch = FALSE;
    CContainerObj* container = AsContainer(CObjectManager::FindObject(last));
    if (container && container->containerGump)
        WorldMessageDialogs::Get().ShowContainerContents(container);
}

constexpr int kMaxCorpsePairs = 40;

// 0x89: the serials of what a corpse's body wore.
void HandleCorpseEquipment(const PacketIn& packet) {
    ByteReader r = packet.fields();
    M_DWORD serial = r.u32be();
    if (!r.ok()) return PacketManager::DropPacket(packet, "cut short");
    struct Pair {
        int layer;
        M_DWORD serial;
    } pairs[kMaxCorpsePairs];
    int count = 0;
    while (count < kMaxCorpsePairs && r.remaining() > 0) {
        int layer = r.u8();
        if (layer == 0) break;
        M_DWORD item = r.u32be();
        if (!r.ok()) return PacketManager::DropPacket(packet, "pair cut short");
        pairs[count++] = {layer, item};
    }
    CDynamicObj* object = CObjectManager::FindObject(serial);
    if (!object || !object->IsCorpse()) return;
    CCorpse* corpse = static_cast<CCorpse*>(object);
    for (int i = 0; i < count; ++i)
        if (!corpse->SetLayerSerial(pairs[i].layer, pairs[i].serial))
            TWReport::warning("corpse %08X: layer %d ignored.\n", serial, pairs[i].layer);
}

// The held item as it was before it was picked up: the object the server
// sent again meanwhile under its serial, left where it is for now, or one
// made anew in the void (made is then set); null when it cannot be (its
// serial now names a mobile).
CDynamicObj* RebuildHeldItem(const HeldObject& held, bool* made) {
    *made = false;
    if (CDynamicObj* item = CObjectManager::FindObject(held.serial))
        return item->IsMobile() ? nullptr : item;
    *made = true;
    if (held.graphic == CORPSE_OBJ) return new CCorpse(held.serial, held.graphic);
    if (CObjectManager::IsItemObjTile(held.graphic))
        return new CItemObj(held.serial, held.graphic, held.increment, TRUE);
    if (CObjectManager::IsContainerTile(held.graphic))
        return new CContainerObj(held.serial, held.graphic, held.increment, TRUE);
    return NewDynamicObj(held.serial, held.graphic, held.increment);
}

// Puts the rebuilt item back where it was taken from, with the look it had;
// its holders are looked up by serial, as the server may have deleted them
// meanwhile.  Where it cannot go back (its holder gone, or the place
// refused: a cycle, nesting past the limit, a full container), an item the
// server sent again stays where the server put it, as it was, and one made
// anew, which is nowhere, is released.
void ReturnHeldItem(const PacketIn& packet, CDynamicObj* item, bool made, const HeldObject& held) {
    auto look = [&held](CDynamicObj* o) {
        o->hue = NormalizeHue(held.hue);
        o->amount = held.amount;
        o->statusFlags = held.flags;
    };
    bool back = false;
    const char* why = "its holder is gone";
    if (held.mobileSerial) {
        CMobile* wearer = AsMobile(CObjectManager::FindObject(held.mobileSerial));
        if (wearer && IsWornLayer(held.layer)) {
            const BOOL listed = wearer->inList;
            TakeOutOfDrawList(wearer);
            back = WearKnown(packet, wearer, item, held.layer, look);
            if (listed) wearer->AddToDrawList();
            why = "its place is refused";
        }
    } else if (held.containerSerial) {
        CContainerObj* container = AsContainer(CObjectManager::FindObject(held.containerSerial));
        if (container) {
            why = "its place is refused";
            if (CObj::MayContain(container, item)) {
                item->DropMulti();
                if (!item->inVoid) item->ToVoid();
                look(item);
                item->ToContainer(container, Coords(held.x, held.y, held.z));
                back = true;
            }
        }
    } else {
        // Back in the world as the plain object it was when it was taken.
        item->DropMulti();
        if (!item->inVoid) item->ToVoid();
        look(item);
        item->ToWorld(Coords(held.x, held.y, held.z));
        back = true;
    }
    if (back) return;
    if (!made) {
        TWReport::warning("held item %08X: %s; it stays where the server put it.\n", held.serial,
                          why);
        return;
    }
    TWReport::warning("held item %08X: %s; released.\n", held.serial, why);
    item->Release();
}

// 0x27: the server refuses a pick-up; the item goes back.
void HandlePickupReject(const PacketIn& packet) {
    ByteReader r = packet.fields();
    int reason = r.u8();
    if (!r.ok()) return PacketManager::DropPacket(packet, "cut short");
    static const char* const kReasons[] = {
        "You can not pick that up.",
        "That is too far away.",
        "That is out of sight.",
        "That item does not belong to you.  You'll have to steal it.",
        "You are already holding an item.",
    };
    // The refusal may come after the item was dropped (which clears the
    // held-item flag): the record still says what was picked up, and the
    // item, released at the pick-up, must come back.  A record handed back
    // once is emptied, so a second refusal makes nothing.
    if (CObjectManager::held.serial == 0)
        return PacketManager::DropPacket(packet, "no item is held");
    const HeldObject held = CObjectManager::held;
    CObjectManager::held = HeldObject();
    bool made = false;
    if (CDynamicObj* item = RebuildHeldItem(held, &made)) ReturnHeldItem(packet, item, made, held);
    ObjectGumps::Get().DeleteGump(CObjectManager::dragGump);
    CObjectManager::dragGump = nullptr;
    CObjectManager::holdingItem = FALSE;
    if (reason < 5) TextManagerService::Get().AddSystemMessage(0, 3, kReasons[reason]);
}

// 0x28: the held item is gone.
void HandleClearHeld(const PacketIn&) {
    CObjectManager::holdingItem = FALSE;
}

// 0x2F: a value the object code reads.
void HandleValue2F(const PacketIn& packet) {
    ByteReader r = packet.fields();
    r.skip(4);
    M_DWORD value = r.u32be();
    if (!r.ok()) return PacketManager::DropPacket(packet, "cut short");
    worldmsg::value2F = value;
}

constexpr int kSpellBookGump = 0xFFFF;

// 0x24: open a container's gump, a spellbook or a gump by id.
void HandleOpenContainer(const PacketIn& packet) {
    ByteReader r = packet.fields();
    M_DWORD serial = r.u32be();
    int id = r.u16be();
    if (!r.ok()) return PacketManager::DropPacket(packet, "cut short");
    if (serial == 0xFFFFFFFF) return AppForWorldMessages::Get().OpenGump(nullptr, id, 0);
    CDynamicObj* object =
        IsPlayerSerial(serial) ? pPlayerObject : CObjectManager::FindObject(serial);
    if (id == kSpellBookGump) {
        CContainerObj* container = AsContainer(object);
        if (container && container->containerGump &&
            WorldMessageDialogs::Get().RedrawContainerGump(container))
            return;
        if (object) WorldMessageDialogs::Get().OpenSpellBook(object);
        return;
    }
    if (id == 10 || id == 48) AppForWorldMessages::Get().OpenGump(object, id, 0);
    if (id == 5010 || id == 5011) {
        if (serial == 1) AppForWorldMessages::Get().OpenGump(object, id, 0);
        if (serial == 0) WorldMessageDialogs::Get().CloseRadarGump();
    }
    if (id == 500 || id == 501)
        AppForWorldMessages::Get().OpenGump(object, id, 0);
    else if (object && object->IsContainer())
        AppForWorldMessages::Get().OpenGump(object, id, 1);
}

// 0x23: a graphic thrown from a source to a target.
void HandleMissile(const PacketIn& packet) {
    ByteReader r = packet.fields();
    int graphic = r.u16be();
    graphic += r.u8();
    r.skip(4);
    M_DWORD sourceSerial = r.u32be();
    short sx = static_cast<short>(r.u16be());
    short sy = static_cast<short>(r.u16be());
    short sz = r.i8();
    M_DWORD targetSerial = r.u32be();
    short tx = static_cast<short>(r.u16be());
    short ty = static_cast<short>(r.u16be());
    short tz = r.i8();
    if (!r.ok()) return PacketManager::DropPacket(packet, "cut short");
    CObj* source = sourceSerial ? AsMobile(CObjectManager::FindObject(sourceSerial)) : nullptr;
    CObj* target = targetSerial ? CObjectManager::FindObject(targetSerial) : nullptr;
    const Coords from(sx, sy, sz), to(tx, ty, tz);
    if (source && target)
        AppForWorldMessages::Get().LaunchMissileObjToObj(graphic, source, target, 5, 1, 0);
    else if (source)
        AppForWorldMessages::Get().LaunchMissileObjToPos(graphic, source, to, 5, 1, 0);
    else if (target)
        AppForWorldMessages::Get().LaunchMissilePosToObj(graphic, from, target, 5, 1, 0);
    else
        AppForWorldMessages::Get().LaunchMissilePosToPos(graphic, from, to, 5, 1, 0);
}

}  // namespace

void RegisterObjectHandlers() {
    PacketManager::SetHandler(0x1A, HandlePutObject);
    PacketManager::SetHandler(0x1D, HandleDeleteObject);
    PacketManager::SetHandler(0x77, HandleMobileMoving);
    PacketManager::SetHandler(0x78, HandleMobileIncoming);
    PacketManager::SetHandler(0x2E, HandleWornItem);
    PacketManager::SetHandler(0x25, HandleAddToContainer);
    PacketManager::SetHandler(0x3C, HandleContainerContent);
    PacketManager::SetHandler(0x89, HandleCorpseEquipment);
    PacketManager::SetHandler(0x27, HandlePickupReject);
    PacketManager::SetHandler(0x28, HandleClearHeld);
    PacketManager::SetHandler(0x2F, HandleValue2F);
    PacketManager::SetHandler(0x24, HandleOpenContainer);
    PacketManager::SetHandler(0x23, HandleMissile);
}
