// Server messages for the player: entering the world, position, walking,
// following and groups, the death menu, status values, vital pairs and
// skills.
#include <cstdio>
#include <cstring>

#include "ErrorMessage.h"
#include "TWReport.h"
#include "config/Config.h"
#include "net/ClientSock.h"
#include "net/PacketManager.h"
#include "net/WorldHandlers.h"
#include "net/WorldMessageApp.h"
#include "net/WorldMessageEvents.h"
#include "net/WorldMessageState.h"
#include "resources/GraphicManager.h"
#include "world/MoveManager.h"
#include "world/ObjectGumps.h"
#include "world/Player.h"
#include "world/SpeakerRecord.h"
#include "world/TextManagerService.h"
#include "world/ViewDrawLists.h"
#include "world/ViewMap.h"
#include "world/WeatherManager.h"

namespace {

// Takes an object out of its cell's draw list only when it is listed.
void PlayerHandlersTakeOutOfDrawList(CDrawItem* item) {
    // The inList test keeps an object that no cell lists from being removed a second time;
    // HandlePlayerUpdate relies on it before it moves and re-adds the player.
    if (item->inList) item->RemoveFromDrawList();
}

// An all-ones value marks an attribute that no status message has reported yet, so ReportAttribute
// stays silent for it instead of announcing a change from an unknown value.
constexpr M_DWORD kUnknownAttribute = 0xFFFFFFFF;
// The player's strength, dexterity and intelligence as last reported.
M_DWORD g_attributes[3] = {kUnknownAttribute, kUnknownAttribute, kUnknownAttribute};

// Gives null both for a missing object and for one that is not a mobile, so ApplyVitals can drop
// the message instead of casting the wrong type.
CMobile* PlayerHandlersAsMobile(CDynamicObj* object) {
    return object && object->IsMobile() ? static_cast<CMobile*>(object) : nullptr;
}

// Without a game socket the built message is simply not sent.
void Send(PDSTRUCT& packet) {
    if (g_pGameSocket) g_pGameSocket->Write(&packet);
}

// 0x1B: the login confirmation brings the player into the world.
void HandleLoginConfirm(const PacketIn& packet) {
    // Fields in order: serial, 4 skipped bytes, body, x, y, z as 16-bit values, direction, map
    // number, 4 more skipped bytes, then the map area. Every field is read before ok() is checked,
    // so a short message changes no state at all.
    ByteReader r = packet.fields();
    M_DWORD serial = r.u32be();
    r.skip(4);
    M_WORD body = r.u16be();
    short x = static_cast<short>(r.u16be());
    short y = static_cast<short>(r.u16be());
    short z = static_cast<short>(r.u16be());
    int direction = r.u8();
    int mapNumber = r.u8();
    r.skip(4);
    MapArea area;
    area.x = r.u16be();
    area.y = r.u16be();
    area.width = r.u16be();
    area.height = r.u16be();
    if (!r.ok()) return PacketManager::DropPacket(packet, "cut short");
    CPlayer* player = pPlayerObject;
    if (!player) return PacketManager::DropPacket(packet, "there is no player object");

    AppForWorldMessages::Get().SetCharacterWindowTitle();

    worldmsg::mapArea = area;
    if (serial != worldmsg::lastPlayerSerial) worldmsg::lastPlayerSerial = serial;
    // The serial may still name an object of the last world; the index
    // keeps one object per serial.
    if (CDynamicObj* stale = CObjectManager::FindObject(serial); stale && stale != player)
        stale->Release();
    // The stale holder of this serial is released before the player takes the serial.
    player->SetSerial(serial);
    // Clearing the last reported attributes keeps the first status after entering from comparing
    // against an earlier session; otherwise an old strength of 50 and a new one of 40 would be
    // reported as a change of -10.
    for (M_DWORD& attribute : g_attributes) attribute = kUnknownAttribute;
    // Only the low 14 bits are the body; 0x4190, for example, becomes 0x0190.
    player->objectType = static_cast<M_WORD>(body & 0x3FFF);
    AppForWorldMessages::Get().ResetWorldState();
    player->direction = static_cast<M_BYTE>(direction);
    player->drawZ = z;
    // A player still in the world is sent to the void first, so ToWorld always starts from the
    // void.
    if (!player->inVoid) player->ToVoid();
    player->ToWorld(Coords(x, y, z));
    ViewMap::Get().SetCenter(x, y, z, mapNumber);

    AppForWorldMessages::Get().CloseLoginGumps();
    TextManagerService::Get().AddSystemMessage(0, 3, "Welcome to Tarrowmere!");
    AppForWorldMessages::Get().ClearBackBuffer();
    AppForWorldMessages::Get().SetInWorld();
    ViewDrawLists::Get().UpdateRoofCut();

    PDSTRUCT out;
    // The tip request goes out only when tips are enabled; LastTip is narrowed to 16 bits.
    if (ShowTips) {
        PacketManager::BuildTipRequest(&out, static_cast<M_WORD>(LastTip), 1);
        Send(out);
    }
    // After entering, the client asks for its own status by the new serial and then sends its
    // version text, in that order.
    PacketManager::BuildStatusRequest(&out, 5, serial);
    Send(out);
    PacketManager::BuildClientVersion(&out, AppForWorldMessages::Get().GetVersionText());
    Send(out);
}

// 0x76: a new map area, the centre kept.
void HandleMapArea(const PacketIn& packet) {
    // The first six bytes are skipped; like 0x1B, nothing is changed until every field has been
    // read and checked.
    ByteReader r = packet.fields();
    r.skip(6);
    int mapNumber = r.u8();
    MapArea area;
    area.x = r.u16be();
    area.y = r.u16be();
    area.width = r.u16be();
    area.height = r.u16be();
    if (!r.ok()) return PacketManager::DropPacket(packet, "cut short");
    worldmsg::mapArea = area;
    ViewMap::Get().SetCenter(-1, -1, -1, mapNumber);
    AppForWorldMessages::Get().SetInWorld();
}

// 0x20: the server puts the player where it says.
void HandlePlayerUpdate(const PacketIn& packet) {
    // Fields in order: serial, body, one skipped byte, hue, flags, x, y, a 16-bit map number,
    // direction and a signed 8-bit z.
    ByteReader r = packet.fields();
    M_DWORD serial = r.u32be();
    M_WORD body = r.u16be();
    r.skip(1);
    M_WORD hue = r.u16be();
    int flags = r.u8();
    short x = static_cast<short>(r.u16be());
    short y = static_cast<short>(r.u16be());
    int mapNumber = r.u16be();
    int direction = r.u8();
    short z = r.i8();
    if (!r.ok()) return PacketManager::DropPacket(packet, "cut short");
    CPlayer* player = pPlayerObject;
    // A serial that is not the player's is reported through ErrorMessage and returns without
    // DropPacket.
    if (!player || player->GetSerial() != serial) {
        ErrorMessage("Z change received for non-player object", "Error", FALSE);
        return;
    }
    // An open container gump of the item in slot 29 is closed and its pointer cleared, so the
    // container never points at a closed gump.
    if (CObj* worn = player->equippedItem[29]; worn && worn->IsContainer()) {
        CContainerObj* container = static_cast<CContainerObj*>(worn);
        if (container->containerGump) {
            ObjectGumps::Get().CloseContainerGump(container->containerGump);
            container->containerGump = nullptr;
        }
    }
    MoveManager::resyncSent = FALSE;
    ViewMap::Get().SetCenter(x, y, z, mapNumber);
    player->objectType = static_cast<M_WORD>(body & 0x3FFF);
    player->direction = static_cast<M_BYTE>(direction);
    // A player in the void is placed by ToWorld. Otherwise it leaves its cell's draw list, takes
    // the new coordinates and draw z, and is added back, so the list it is in matches its new
    // position.
    if (player->inVoid) {
        player->ToWorld(Coords(x, y, z));
        player->CalcDrawZ();
    } else {
        PlayerHandlersTakeOutOfDrawList(player);
        player->locX = x;
        player->locY = y;
        player->z = z;
        player->CalcDrawZ();
        player->AddToDrawList();
    }
    player->hue = NormalizeHue(hue);
    // The old flags are kept so that status gumps are refreshed only when the flags actually
    // change.
    const M_BYTE old = player->statusFlags;
    player->statusFlags = static_cast<M_BYTE>(flags);
    MoveManager::SetPlayerPosition(-1, -1, -1, -1);
    WeatherManager::Stop();
    if (old != player->statusFlags) WorldMessageDialogs::Get().RefreshStatusGumps(player);
    MoveManager::resync = FALSE;
}

// 0x21: a walk request refused; the player stands where the server says.
void HandleMoveReject(const PacketIn& packet) {
    // x and y are unsigned 16-bit values and z a signed byte; the walk sequence number goes to
    // MoveManager with the corrected position.
    ByteReader r = packet.fields();
    int sequence = r.u8();
    int x = r.u16be();
    int y = r.u16be();
    int direction = r.u8();
    int z = r.i8();
    if (!r.ok()) return PacketManager::DropPacket(packet, "cut short");
    MoveManager::SetPlayerPosition(sequence, x, y, z);
    if (pPlayerObject) pPlayerObject->direction = static_cast<M_BYTE>(direction);
}

// 0x22: a walk request acknowledged.
void HandleMoveAck(const PacketIn& packet) {
    ByteReader r = packet.fields();
    int sequence = r.u8();
    int state = r.u8();
    if (!r.ok()) return PacketManager::DropPacket(packet, "cut short");
    // Without a player object the state value is skipped, but the acknowledgement still reaches
    // MoveManager.
    if (pPlayerObject) pPlayerObject->SetStateValue(state);
    MoveManager::HandleMoveAck(sequence);
}

// 0x38: the server asks the player to walk to a place.
void HandlePathfind(const PacketIn& packet) {
    ByteReader r = packet.fields();
    int x = r.u16be();
    int y = r.u16be();
    // z is sign-extended from 16 bits, so 0xFFF6 becomes -10.
    int z = static_cast<short>(r.u16be());
    if (!r.ok()) return PacketManager::DropPacket(packet, "cut short");
    MoveManager::PathfindTo(x, y, z);
}

void SetSpeaker(const char* name) {
    // snprintf truncates a long name to the buffer and always terminates it.
    snprintf(g_speakerName, sizeof g_speakerName, "%s", name);
}

void Overhead(CDynamicObj* object, const char* text) {
    // A null object is ignored, so a FindObject miss in the callers costs nothing.
    if (object) object->AddOverheadText(text, 0, 3, nullptr, 0);
}

// 0x15: following starts or stops.
void HandleFollow(const PacketIn& packet) {
    ByteReader r = packet.fields();
    M_DWORD first = r.u32be();
    M_DWORD second = r.u32be();
    if (!r.ok()) return PacketManager::DropPacket(packet, "cut short");
    // The two tests are independent: when the first serial is 0 and the second names a known
    // object, both texts appear and following ends up TRUE.
    if (first == 0 || second == 0) {
        SetSpeaker("YOU");
        Overhead(pPlayerObject, "No longer following.");
        MoveManager::following = FALSE;
    }
    if (CDynamicObj* followed = CObjectManager::FindObject(second)) {
        SetSpeaker("???");
        Overhead(followed, "Now following.");
        MoveManager::following = TRUE;
    }
}

// 0x39: group changes.
void HandleGroup(const PacketIn& packet) {
    ByteReader r = packet.fields();
    M_DWORD first = r.u32be();
    M_DWORD second = r.u32be();
    if (!r.ok()) return PacketManager::DropPacket(packet, "cut short");
    // (0,0) and (0,1) are the only fixed pairs; otherwise text appears only when the first serial
    // is the player's, over the second object if it exists.
    if (first == 0 && second == 0)
        Overhead(pPlayerObject, "Illegal group.");
    else if (first == 0 && second == 1)
        Overhead(pPlayerObject, "Removed from group.");
    else if (pPlayerObject && first == pPlayerObject->GetSerial())
        Overhead(CObjectManager::FindObject(second), "Now grouped.");
}

// 0x2C: the death menu.
void HandleDeathMenu(const PacketIn& packet) {
    ByteReader r = packet.fields();
    int action = r.u8();
    if (!r.ok()) return PacketManager::DropPacket(packet, "cut short");
    AppForWorldMessages::Get().CloseFlaggedGumps();
    // Action 1 closes the death-menu gumps with FALSE and returns; every other value is treated as
    // a death.
    if (action == 1) return AppForWorldMessages::Get().CloseDeathMenuGumps(FALSE);
    AppForWorldMessages::Get().CloseDeathMenuGumps(TRUE);
    // The player died: the screen fades, says so and offers the death menu.
    GraphicManager::deathCounter = 1;
    if (pPlayerObject) pPlayerObject->dead = TRUE;
    // Every object in the world list loses its text gumps.
    for (CObj* o = CObjectManager::worldList; o; o = o->worldNext) o->DeleteTextGumps();
    if (pPlayerObject && pPlayerObject->GetWarMode()) AppForWorldMessages::Get().SetWarMode(0);
}

void ReportAttribute(const char* format, M_DWORD old, int now) {
    // Silent while the old value is unknown or unchanged. Otherwise the format gets the difference
    // and the new value: an old 50 and a new 53 give "changed by 3.  It is now 53."
    if (old == kUnknownAttribute || old == static_cast<M_DWORD>(now)) return;
    char text[128];
    snprintf(text, sizeof text, format, now - static_cast<int>(old), now);
    TextManagerService::Get().AddSystemMessage(368, 3, text);
}

// 0x11: a mobile's status.
void HandleMobileStatus(const PacketIn& packet) {
    // The name is a fixed 30-byte field. The extended block is read only when its flag byte is
    // nonzero, and a single ok() check covers both layouts.
    ByteReader r = packet.fields();
    StatusRecord record;
    M_DWORD serial = r.u32be();
    r.fixedString(record.name, sizeof record.name, 30);
    record.vital1Current = r.u16be();
    record.vital1Maximum = r.u16be();
    const BOOL renameAllowed = r.u8() != 0;
    const BOOL extended = r.u8() != 0;
    if (extended) {
        record.extended = r.u8();
        record.strength = r.u16be();
        record.dexterity = r.u16be();
        record.intelligence = r.u16be();
        record.vital3Current = r.u16be();
        record.vital3Maximum = r.u16be();
        record.vital2Current = r.u16be();
        record.vital2Maximum = r.u16be();
        record.gold = r.u32be();
        record.value62 = r.u16be();
        record.value64 = r.u16be();
    }
    if (!r.ok()) return PacketManager::DropPacket(packet, "cut short");
    worldmsg::status = record;
    const bool isPlayer = pPlayerObject && pPlayerObject->GetSerial() == serial;
    // Changes are announced and remembered only for the player's own extended status while
    // StatReport is set; other statuses leave g_attributes alone.
    if (isPlayer && extended && StatReport) {
        ReportAttribute("Your strength has changed by %d.  It is now %d.", g_attributes[0],
                        record.strength);
        ReportAttribute("Your dexterity has changed by %d.  It is now %d.", g_attributes[1],
                        record.dexterity);
        ReportAttribute("Your intelligence has changed by %d.  It is now %d.", g_attributes[2],
                        record.intelligence);
        g_attributes[0] = record.strength;
        g_attributes[1] = record.dexterity;
        g_attributes[2] = record.intelligence;
    }
    WorldMessageDialogs::Get().ShowStatus(serial, worldmsg::status, renameAllowed);
    // Only the low 16 bits of gold reach the shop, so 70000 becomes 4464.
    if (isPlayer) WorldMessageDialogs::Get().SetShopGold(static_cast<M_WORD>(record.gold & 0xFFFF));
}

// The vital pairs of 0x2D and 0xA1-0xA3: mask bit i for pair i.
void ApplyVitals(const PacketIn& packet, M_DWORD serial, int mask, const M_WORD current[3],
                 const M_WORD maximum[3]) {
    CMobile* mobile = PlayerHandlersAsMobile(CObjectManager::FindObject(serial));
    if (!mobile) return PacketManager::DropPacket(packet, "no such mobile");
    // The player's own arrays take only the pairs whose mask bit is set, so one 0xA2 leaves pairs
    // 0 and 2 untouched.
    if (mobile == pPlayerObject) {
        for (int i = 0; i < 3; ++i)
            if (mask & (1 << i)) {
                pPlayerObject->vitalCurrent[i] = current[i];
                pPlayerObject->vitalMaximum[i] = maximum[i];
            }
    }
    // Target gumps get only pair 0, and only when that bit is in the mask.
    if (mask & 1) WorldMessageDialogs::Get().UpdateTargetGumps(serial, current[0], maximum[0]);
    WorldMessageDialogs::Get().UpdateStatusVitals(mobile, mask, current, maximum);
}

// 0x2D: the three vital pairs.
void HandleVitals(const PacketIn& packet) {
    ByteReader r = packet.fields();
    M_DWORD serial = r.u32be();
    M_WORD current[3], maximum[3];
    for (int i = 0; i < 3; ++i) {
        // On the wire each pair carries its maximum before its current value.
        maximum[i] = r.u16be();
        current[i] = r.u16be();
    }
    if (!r.ok()) return PacketManager::DropPacket(packet, "cut short");
    ApplyVitals(packet, serial, 7, current, maximum);
}

// 0xA1, 0xA2, 0xA3: one vital pair each.
void HandleOneVital(const PacketIn& packet) {
    ByteReader r = packet.fields();
    M_DWORD serial = r.u32be();
    M_WORD current[3] = {}, maximum[3] = {};
    // Registered only for 0xA1 to 0xA3, so pair is 0 to 2; 0xA2 gives pair 1 and mask 2. The
    // unmasked slots stay zero and are ignored.
    const int pair = packet.id() - 0xA1;
    maximum[pair] = r.u16be();
    current[pair] = r.u16be();
    if (!r.ok()) return PacketManager::DropPacket(packet, "cut short");
    ApplyVitals(packet, serial, 1 << pair, current, maximum);
}

// 0x3A: skill values and names.
void HandleSkills(const PacketIn& packet) {
    ByteReader r = packet.fields();
    const int command = r.u8();
    if (!r.ok()) return PacketManager::DropPacket(packet, "cut short");
    SkillTables& skills = worldmsg::skills;
    switch (command) {
        case 255: {
            int index = r.u16be();
            int value = r.u16be();
            if (!r.ok()) return PacketManager::DropPacket(packet, "cut short");
            // Here the index is zero-based and is rejected when it reaches SKILL_COUNT; the lists
            // below use skill numbers starting at 1.
            if (index >= SKILL_COUNT)
                return PacketManager::DropPacket(packet, "skill out of range");
            WorldMessageDialogs::Get().ShowSkillChange(index, value);
            skills.values[index] = static_cast<M_WORD>(value);
            WorldMessageDialogs::Get().RedrawSkillGump();
            return;
        }
        case 0:
        case 1: {
            // The list ends at skill number 0, after 50 entries or at the end
            // of the message; a number outside 1..50 is skipped.
            struct Entry {
                int skill;
                M_WORD value;
            } entries[SKILL_COUNT];
            int count = 0;
            while (count < SKILL_COUNT && r.remaining() > 0) {
                int skill = r.u16be();
                if (skill == 0) break;
                M_WORD value = r.u16be();
                if (!r.ok()) return PacketManager::DropPacket(packet, "skill entry cut short");
                // A skipped number does not count toward the 50 entries; the loop still stops when
                // no bytes remain.
                if (skill > SKILL_COUNT) {
                    TWReport::warning("PacketManager: skill %d is not a skill; ignored.\n", skill);
                    continue;
                }
                entries[count++] = {skill, value};
            }
            // Command 0 clears values, lock states and base values before filling values by number
            // minus one. Command 1 fills the separate list, in arrival order, with its own count.
            if (command == 0) {
                memset(skills.values, 0, sizeof skills.values);
                memset(skills.lockStates, 0, sizeof skills.lockStates);
                memset(skills.baseValues, 0, sizeof skills.baseValues);
                for (int i = 0; i < count; ++i)
                    skills.values[entries[i].skill - 1] = entries[i].value;
            } else {
                skills.listCount = count;
                for (int i = 0; i < count; ++i) {
                    skills.listSkills[i] = static_cast<M_WORD>(entries[i].skill);
                    skills.listValues[i] = entries[i].value;
                }
            }
            WorldMessageDialogs::Get().SkillListArrived(command);
            return;
        }
        case 254: {
            int count = r.u16be();
            if (!r.ok()) return PacketManager::DropPacket(packet, "cut short");
            if (count > SKILL_NAME_SLOTS) {
                TWReport::warning("PacketManager: %d skill names; the table holds %d.\n", count,
                                  SKILL_NAME_SLOTS);
                count = SKILL_NAME_SLOTS;
            }
            // The names are built in a copy and stored only at the end, so a name that is cut
            // short leaves the earlier table intact.
            SkillNames fresh = worldmsg::skillNames;
            for (int i = 0; i < count; ++i) {
                M_BYTE flag = r.u8();
                size_t length = r.u8();
                const M_BYTE* name = r.view(length);
                if (!r.ok()) return PacketManager::DropPacket(packet, "skill name cut short");
                size_t n = 0;
                while (n < length && n + 1 < SKILL_NAME_LENGTH && name[n]) ++n;
                fresh.nameFlags[i] = flag;
                memcpy(fresh.names[i], name, n);
                fresh.names[i][n] = '\0';
            }
            // Slots beyond count keep whatever names they held before.
            fresh.nameCount = count;
            worldmsg::skillNames = fresh;
            return;
        }
        default:
            return PacketManager::DropPacket(packet, "unknown skill command");
    }
}

}  // namespace

// Each id maps to one handler; HandleOneVital serves all three single-vital ids.
void RegisterPlayerHandlers() {
    PacketManager::SetHandler(0x1B, HandleLoginConfirm);
    PacketManager::SetHandler(0x76, HandleMapArea);
    PacketManager::SetHandler(0x20, HandlePlayerUpdate);
    PacketManager::SetHandler(0x21, HandleMoveReject);
    PacketManager::SetHandler(0x22, HandleMoveAck);
    PacketManager::SetHandler(0x38, HandlePathfind);
    PacketManager::SetHandler(0x15, HandleFollow);
    PacketManager::SetHandler(0x39, HandleGroup);
    PacketManager::SetHandler(0x2C, HandleDeathMenu);
    PacketManager::SetHandler(0x11, HandleMobileStatus);
    PacketManager::SetHandler(0x2D, HandleVitals);
    PacketManager::SetHandler(0xA1, HandleOneVital);
    PacketManager::SetHandler(0xA2, HandleOneVital);
    PacketManager::SetHandler(0xA3, HandleOneVital);
    PacketManager::SetHandler(0x3A, HandleSkills);
}

// Gives the same reset as a login confirmation, so the next status reports no attribute changes.
void ResetPlayerAttributes() {
    for (M_DWORD& attribute : g_attributes) attribute = kUnknownAttribute;
}
