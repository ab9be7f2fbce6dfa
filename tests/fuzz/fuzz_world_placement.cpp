// Sequences of placing operations driven by fuzzed serials, graphics,
// positions, containers and layers, the way the server messages drive them:
// the world must stay consistent and every object must be released at the
// end without a finding under the sanitizers.
#include <cstdint>
#include <vector>

#include "ByteWriter.h"
#include "app/FrameTick.h"
#include "fuzz/WorldFuzz.h"
#include "world/Mobile.h"
#include "world/ObjectManager.h"

namespace {

// Item serials are this value with the low four bits from one input byte, 0x40000000 to
// 0x4000000F, while mobile serials run 1 to 8, so every lookup below lands on a small pool and
// objects are reused, replaced and released under one another.
constexpr M_DWORD kItem = 0x40000000;

// Graphics worth reaching: the sorted containers, corpses, amount art,
// light graphics, gump-art objects, a multi, scrolls and a body.
const int kSpecial[] = {11000, 4006,  3834,  3643,      CORPSE_OBJ, 654, 3821, 15874,
                        14612, 13700, 13729, 16384 + 3, 3827,       899, 400,  0x3FFF};

// Tile flags by tile number modulo 8.
const M_DWORD kFlags[] = {0,
                          TILE_CONTAINER,
                          TILE_ITEM_OBJ,
                          TILE_LIGHT | TILE_ANIMATED,
                          TILE_ROOF,
                          TILE_STACKABLE,
                          TILE_CONTAINER | TILE_LIGHT,
                          TILE_ANIMATED | TILE_STACKABLE};

// 32 item records (no header) for tiles group * 32 on.
std::vector<M_BYTE> ItemRecords(int firstTile, unsigned seed) {
    // Each record is 37 bytes (4 flags, 1, 1, 4, 2, 2, 2 light, 1 height, 20 zeros), so 32 records
    // make 1184 bytes; for tile 3834 and seed 0 the flags are kFlags[2], field A is 114 and the
    // height is 2.
    std::vector<M_BYTE> bytes;
    ByteWriter w(bytes);
    for (int i = 0; i < 32; ++i) {
        const int tile = firstTile + i;
        w.u32le(kFlags[(tile + seed) % 8]);
        w.u8(tile % 120);  // field A
        w.u8(0);
        w.u32le(2);  // amount of a static
        w.u16le(0);
        w.u16le(0);
        w.u16le(tile % 5);      // light
        w.u8((tile * 3) % 20);  // height
        w.zeros(20);
    }
    return bytes;
}

// The groups are 0 to 3 and those holding 3834 (119), 3643 (113), 4006 (125) and 11000 (343), so
// the special graphics get fuzzed flags; these records go in bare, without the 4 leading bytes
// case 17 adds for SetItemTileData.
void PatchTiles(unsigned seed) {
    for (int group : {0, 1, 2, 3, 3834 / 32, 3643 / 32, 4006 / 32, 11000 / 32}) {
        std::vector<M_BYTE> records = ItemRecords(group * 32, seed);
        CObjectManager::PatchTileDataGroup(512 + group, records.data(), int(records.size()));
    }
}

// Bytes below 16 pick a special graphic and all others fold to 0-127: byte 4 gives CORPSE_OBJ,
// byte 200 gives 72.
int Graphic(tw::fuzz::OpStream& ops) {
    const unsigned b = ops.byte();
    return b < 16 ? kSpecial[b] : int(b % 128);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tw::fuzz::StartWorld(nullptr, 0);
    tw::fuzz::OpStream ops(data, size);
    // The first byte seeds the flag mix, so the same tile can be a container in one input and a
    // stackable item in another.
    PatchTiles(ops.byte());
    // Clock time starts at 1000 ms, and only case 5 advances it.
    g_frameTime = 1000;
    // Each lambda reads its bytes when called; coord gives 80 to 127, and mobileSerial can give 1,
    // the player's serial.
    auto itemSerial = [&] { return kItem | (ops.byte() & 15); };
    auto mobileSerial = [&] { return M_DWORD(1 + (ops.byte() & 7)); };
    auto anySerial = [&] { return (ops.byte() & 1) ? itemSerial() : mobileSerial(); };
    auto coord = [&] { return int(ops.byte() % 48) + 80; };
    CPlayer* player = nullptr;

    // The loop runs at most 400 steps and ends early when the input runs out.
    for (int steps = 0; ops.more() && steps < 400; ++steps) {
        if (player != pPlayerObject) player = pPlayerObject;
        switch (ops.byte() % 18) {
            case 0: {
                const M_DWORD s = itemSerial();
                // These are separate statements, so the bytes are read in a fixed order: serial,
                // graphic, increment, amount, then position.
                const int g = Graphic(ops), inc = int(ops.byte() & 3), amount = int(ops.word());
                const int x = coord(), y = coord(), z = int(int8_t(ops.byte()));
                CObjectManager::HandleMove(s, g, inc, amount, x, y, z, int(ops.byte()),
                                           int(ops.word()), int(ops.byte()));
                break;
            }
            case 1: {
                const M_DWORD s = mobileSerial();
                if (s == 1) break;  // the handlers never move the player this way
                // The body is masked to 0-1023; the remaining bytes give z, direction, hue and
                // flags to HandleMove.
                const int body = int(ops.word() & 0x3FF), x = coord(), y = coord();
                CObjectManager::HandleMove(s, body, 0, 0, x, y, int(int8_t(ops.byte())),
                                           int(ops.byte()), int(ops.word()), int(ops.byte()));
                break;
            }
            case 2: {
                const M_DWORD s = anySerial(), container = anySerial();
                const int g = Graphic(ops), x = coord(), y = coord();
                CObjectManager::HandleAddToContainer(s, g, 0, int(ops.byte()), x, y, container,
                                                     int(ops.word()));
                break;
            }
            case 3: {  // a worn item, as the worn-item message places it (any serial)
                CDynamicObj* item = CObjectManager::FindObject(anySerial());
                CDynamicObj* wearer = CObjectManager::FindObject(mobileSerial());
                // The layer byte minus 8 gives -8 to 247, so negative and out-of-range layers
                // reach ToEquipped.
                const int layer = int(ops.byte()) - 8;
                if (!item || !wearer || !wearer->IsMobile()) break;
                // ToEquipped is only reached from the void, so a placed item is taken out first.
                if (!item->inVoid) item->ToVoid();
                item->ToEquipped(static_cast<CMobile*>(wearer), layer);
                break;
            }
            case 4: {  // deleted by the server
                const M_DWORD s = anySerial();
                CDynamicObj* o = CObjectManager::FindObject(s);
                // The player is never released here, and neither is a mobile for which IsLinked(0,
                // ...) holds.
                if (!o || o == pPlayerObject ||
                    (o->IsMobile() && CObjectManager::IsLinked(0, static_cast<CMobile*>(o))))
                    break;
                // Saving the text first means the release also runs with saved overhead text
                // present.
                o->SaveOverheadText();
                o->Release();
                break;
            }
            case 5:
                // Each step adds up to 255 * 20 = 5100 ms; wall time is whole seconds, so 6100 ms
                // gives 6.
                g_frameTime += ops.byte() * 20;
                g_wallTime = g_frameTime / 1000;
                CObjectManager::UpdateMovement();
                CObjectManager::AgeRecentList();
                break;
            case 6: {
                CDynamicObj* m = CObjectManager::FindObject(mobileSerial());
                if (m && m->IsMobile())
                    CObjectManager::AddLink(static_cast<CMobile*>(m), itemSerial(), ops.byte() & 1);
                break;
            }
            case 7: {
                // The serial carries bit 31, so the lookup asks for values such as 0x80000003
                // rather than the plain mobile serial.
                CDynamicObj* m = CObjectManager::FindObject(mobileSerial() | 0x80000000);
                if (m && m->IsMobile())
                    CObjectManager::RemoveLink(static_cast<CMobile*>(m), ops.byte() & 1);
                break;
            }
            case 8:
                CObjectManager::GetObject(CObjectManager::FindObject(anySerial()), ops.byte() & 3);
                break;
            case 9:
                CObjectManager::UseObject(CObjectManager::FindObject(anySerial()));
                break;
            case 10:
                CObjectManager::SetPlayerLight(CObjectManager::FindObject(anySerial()),
                                               int(ops.byte() % 9));
                break;
            case 11:
                if (CDynamicObj* o = CObjectManager::FindObject(itemSerial())) {
                    // The index runs from -1 to 4, so the pin edits also get a negative index and
                    // indexes past the existing pins.
                    const int command = int(ops.byte() % 7), index = int(ops.byte() % 6) - 1;
                    o->EditMapPins(command, index, coord(), coord());
                }
                break;
            case 12:
                if (CDynamicObj* o = CObjectManager::FindObject(anySerial())) {
                    const unsigned how = ops.byte() % 4;
                    if (how == 0) o->AddOverheadText("hi", 0, 3, nullptr, int(ops.byte()));
                    if (how == 1) o->ReplaceOverheadText("yo", 0, 3, nullptr);
                    if (how == 2) o->ClearOverheadText();
                    if (how == 3) o->SaveOverheadText();
                }
                break;
            case 13: {  // an object handed into a container (the player included)
                CDynamicObj* container = CObjectManager::FindObject(anySerial());
                CDynamicObj* item = CObjectManager::FindObject(anySerial());
                // Only an existing container is taken; the item may be any object the pool finds.
                if (!container || !item || !container->IsContainer()) break;
                if (!item->inVoid) item->ToVoid();
                item->ToContainer(static_cast<CContainerObj*>(container),
                                  Coords(short(coord()), short(coord()), 0));
                break;
            }
            case 14:
                // This empties the world in the middle of a sequence, so later steps run against
                // missing serials until objects are placed again.
                CObjectManager::ReleaseAllObjects();
                break;
            case 15:
                if (CDynamicObj* o = CObjectManager::FindObject(itemSerial()); o && o->IsCorpse())
                    static_cast<CCorpse*>(o)->SetLayerSerial(int(ops.byte()) - 2, itemSerial());
                break;
            case 16:
                // The player is recreated with serial 1 if absent, otherwise it is taken to the
                // void and placed again at a new spot.
                if (!pPlayerObject) {
                    pPlayerObject = new CPlayer(1, 400, 0);
                    pPlayerObject->ToWorld(Coords(short(coord()), short(coord()), 0));
                } else {
                    if (!pPlayerObject->inVoid) pPlayerObject->ToVoid();
                    pPlayerObject->ToWorld(Coords(short(coord()), short(coord()), 0));
                }
                break;
            case 17: {  // the server replaces a group while objects stand
                // Only groups 0 to 3 are replaced, and PatchTiles also wrote them, so objects
                // already standing on those tiles see their data change; 4 zero bytes lead the
                // 1184 record bytes, 1188 in all.
                const int g = int(ops.byte() % 4);
                std::vector<M_BYTE> group(4, 0);
                std::vector<M_BYTE> records = ItemRecords(g * 32, ops.byte());
                group.insert(group.end(), records.begin(), records.end());
                CObjectManager::SetItemTileData(512 + g, group.data(), int(group.size()));
                break;
            }
        }
    }
    // StopWorld releases whatever is left, and the sanitizers then report any leak or stale
    // pointer the sequence caused.
    tw::fuzz::StopWorld();
    return 0;
}
