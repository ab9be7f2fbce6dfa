// The drag gump: the held item's picture under the pointer, the paperdoll
// mark, and the decision where a released item goes.
#include "view/DragGump.h"

#include <cstdlib>

#include "SoundManager.h"
#include "TWReport.h"
#include "config/Config.h"
#include "gumps/GumpManager.h"
#include "gumps/MouseManager.h"
#include "net/ClientSock.h"
#include "net/PacketManager.h"
#include "resources/BlitTarget.h"
#include "resources/GraphicManager.h"
#include "resources/GumpArt.h"
#include "resources/ResourceSettings.h"
#include "resources/SkipDraw.h"
#include "resources/SpanHandlers.h"
#include "view/DrawManager.h"
#include "view/MapGump.h"
#include "view/MapManager.h"
#include "world/Mobile.h"
#include "world/ObjectManager.h"
#include "world/SeamPlaces.h"

namespace {

// Played by Refuse on every refused drop; a refusal never deletes the gump, so the item stays on
// the pointer and a later release can try again.
constexpr int kRefusedSound = 81;
// A pile is drawn twice, the second copy this many pixels right and down, and the frame grows by
// this much each way: 44x44 art gives a 49x49 picture.
constexpr int kPileOffset = 5;
constexpr int kDragGumpCensoredArt = 8487;
// Drops on the ground are allowed only this many cells from the player along each axis, tested
// separately on x and y.
constexpr int kDropRange = 3;
constexpr M_DWORD kTileImpassable = 0x40;
constexpr M_DWORD kTileSurface = 0x200;
constexpr M_DWORD kTilePartialHue = 0x40000;
constexpr M_DWORD kTileWearable = 0x400000;
// Sent as both x and y when the item goes into a mobile, container or spellbook by serial, where
// no cell applies.
constexpr M_WORD kNoPlace = 0xFFFF;

// Tile data is indexed only by graphics inside the table.
const ItemTileData* TileOf(int graphic) {
    // A graphic outside the table yields no tile, so TileFlags and TileLayer both return 0: the
    // item is then never a pile, never wearable, and its layer 0 fails the paperdoll checks.
    if (graphic < 0 || graphic >= TILE_COUNT) return nullptr;
    return &CObjectManager::ItemTile(graphic);
}
M_DWORD TileFlags(int graphic) {
    const ItemTileData* tile = TileOf(graphic);
    return tile ? tile->flags : 0;
}
int TileLayer(int graphic) {
    const ItemTileData* tile = TileOf(graphic);
    return tile ? tile->fieldB : 0;
}

bool IsPile(int graphic, int amount) {
    // Callers that pass amount 2 are asking only whether the graphic is stackable, whatever the
    // real amount.
    return amount > 1 && (TileFlags(graphic) & TILE_STACKABLE);
}

// The static art the held item shows: the amount variants, the censored
// replacement.
int ArtGraphic(const HeldObject& held) {
    const int graphic = held.graphic;
    // Amount 1 keeps the graphic, 2 to 5 use graphic+1, and 6 or more use graphic+2.
    if (IsAmountArtGraphic(graphic))
        return graphic + (held.amount > 5 ? 2 : held.amount > 1 ? 1 : 0);
    if (CensorFlesh && IsGraphicInSetD(graphic)) return kDragGumpCensoredArt;
    return graphic;
}

SpanHandler DragGumpHandlerFor(const HeldObject& held) {
    // Besides choosing the handler, this sets the global DrawHue used by the hue handlers.
    // held.hue is one above the table index, so hue 5 draws with entry 4.
    if (CensorBlood && IsGraphicInSetC(held.graphic)) return CensoredBloodSpan;
    // A hue that names no entry of the hue table draws the art unhued.
    if (held.hue == 0 || !HueColours(held.hue - 1)) return CopySpanTransparent;
    DrawHue = held.hue - 1;
    return (TileFlags(held.graphic) & kTilePartialHue) ? HueGraySpanTransparent
                                                       : HueSpanTransparent;
}

void Widen565(M_WORD* pixels, int pitch, int width, int height) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            M_WORD& p = pixels[static_cast<size_t>(y) * pitch + x];
            // Keeps the low five bits and moves the ten bits above them up by one, so the new bit
            // 5 is always 0: 0x7FFF becomes 0xFFDF.
            p = static_cast<M_WORD>((p & 31) | ((p & 0x7FE0) << 1));
        }
}

void DragGumpSend(PDSTRUCT& packet) {
    // With no game socket the packet is dropped, and callers still delete the gump afterwards.
    if (g_pGameSocket) g_pGameSocket->Write(&packet);
}

void SendDrop(M_WORD x, M_WORD y, int z, M_DWORD container) {
    PDSTRUCT packet;
    // z is cut to one byte here.
    PacketManager::BuildDrop(&packet, CObjectManager::held.serial, x, y, static_cast<M_BYTE>(z),
                             container);
    DragGumpSend(packet);
}

// A drop at a cell of the world names the cell as the server knows it: past
// a seam the view keeps it at an unwrapped place.
void SendDropAt(int x, int y, int z, M_DWORD container) {
    // Converts the view's cell into the server's coordinates before sending.
    const SeamPlace at = MapManager::WorldPlace(x, y);
    SendDrop(static_cast<M_WORD>(at.x), static_cast<M_WORD>(at.y), z, container);
}

CGump* PlayAreaGump() {
    // Right-button forwarding, ticks and art-only drops all go through this; a null map gump
    // disables each of them.
    return GraphicManager::pMapGump;
}

}  // namespace

// A reference to the gump manager's slot, so every write here, including Unmark's, changes that
// slot.
CGump*& CDragGump::highlightedPaperdoll = CGumpManager::highlightedPaperdoll;

CDragGump::CDragGump() {
    name = "drag gump";
    CGumpManager::DeactivateGump();
    MouseManager::SetCapture(this);
    const HeldObject& held = CObjectManager::held;
    frameCount = 1;
    frames = new GumpFrame[1];
    // Held graphics in the gump-art object range are drawn from gump art at graphic minus the
    // base, with no hue, pile or 565 handling.
    if (held.graphic >= FIRST_GUMP_ART_OBJ && held.graphic <= LAST_GUMP_ART_OBJ) {
        const int art = held.graphic - GUMP_ART_OBJ_BASE;
        int w = 0, h = 0;
        GetGumpArtSize(art, &w, &h);
        // A frame block is allocated only for a positive size; empty art leaves a 0x0 gump with no
        // pixels.
        if (M_WORD* pixels = w > 0 && h > 0 ? NewFrameBlock(0, w, h) : nullptr)
            DrawGumpArt(CopySpanTransparent, art, 0, 0, BlitTarget(pixels, FramePitch(w), w, h));
        width = w;
        height = h;
    } else {
        SkipImage art = GraphicManager::GetStaticArt(ArtGraphic(held));
        // If the static art cannot be found, art 0 is drawn in its place.
        if (!art) art = GraphicManager::GetStaticArt(0);
        const bool pile = IsPile(held.graphic, held.amount);
        width = art.Width() + (pile ? kPileOffset : 0);
        height = art.Height() + (pile ? kPileOffset : 0);
        M_WORD* pixels = width > 0 && height > 0 ? NewFrameBlock(0, width, height) : nullptr;
        if (pixels) {
            const BlitTarget target(pixels, FramePitch(width), width, height);
            const SpanHandler handler = DragGumpHandlerFor(held);
            SkipDrawClipped(handler, art, target, 0, 0);
            if (pile) SkipDrawClipped(handler, art, target, kPileOffset, kPileOffset);
            // Widening runs after both pile copies are drawn, over the whole frame.
            if (resource_settings::Display565()) Widen565(pixels, FramePitch(width), width, height);
        }
    }
    pitch = FramePitch(width);
    int px = 0, py = 0;
    MouseManager::GetMousePos(&px, &py);
    // Centres the picture on the pointer: with the pointer at (100,100) and a width of 49, x
    // becomes 76.
    x = px - width / 2;
    y = py - height / 2;
    PutInGump(nullptr);
    // Passing the gump's own centre makes the move a zero step, but it still runs the paperdoll
    // marking for the starting position.
    HandleMouseDrag(width / 2, height / 2);
}

CDragGump::CDragGump(int gumpArt) {
    name = "generic drag gump";
    // Without an item, the destructor leaves holdingItem alone, marking is skipped, and a release
    // acts only over the play area.
    carriesItem = FALSE;
    MouseManager::SetCapture(this);
    frameCount = 1;
    frames = new GumpFrame[1];
    int w = 0, h = 0;
    GetGumpArtSize(gumpArt, &w, &h);
    if (M_WORD* pixels = w > 0 && h > 0 ? NewFrameBlock(0, w, h) : nullptr)
        DrawGumpArt(CopySpanTransparent, gumpArt, 0, 0, BlitTarget(pixels, FramePitch(w), w, h));
    width = w;
    height = h;
    pitch = FramePitch(width);
    int px = 0, py = 0;
    MouseManager::GetMousePos(&px, &py);
    x = px - width / 2;
    y = py - height / 2;
    PutInGump(nullptr);
    HandleMouseDrag(width / 2, height / 2);
}

CDragGump::~CDragGump() {
    // The destructor releases the held flag, the object manager's pointer and the capture only
    // while they still name this drag.
    if (carriesItem) CObjectManager::holdingItem = FALSE;
    if (CObjectManager::dragGump == this) CObjectManager::dragGump = nullptr;
    if (MouseManager::GetCapture() == this) MouseManager::SetCapture(nullptr);
    Unmark();
}

void CDragGump::Unmark() {
    CGump* paperdoll = highlightedPaperdoll;
    // The slot is cleared before the service call, so it ends null even when no DragDropTargets is
    // installed.
    highlightedPaperdoll = nullptr;
    if (!paperdoll) return;
    if (tw::Service<DragDropTargets>::IsInstalled())
        DragDropTargets::Get().MarkPaperdollLayer(paperdoll, 0);
    paperdoll->Invalidate();
}

void CDragGump::Refuse() {
    SoundManager::Get().PlaySound(kRefusedSound, 0, 0);
}

void CDragGump::HandleMouseMove(int px, int py) {
    MouseManager::SetCapture(this);
    HandleMouseDrag(px, py);
}

void CDragGump::HandleMouseDrag(int px, int py) {
    RECT moved{0, 0, 0, 0};
    // px,py are gump-local, so moving by px minus half the size puts the centre under the pointer;
    // sx,sy is then the pointer in screen coordinates.
    MoveBy(px - width / 2, py - height / 2, TRUE, moved, FALSE);
    int sx = x + width / 2, sy = y + height / 2;
    CGump* under = CGumpManager::GetGumpAt(sx, sy, this, 1);
    if (carriesItem) {
        const M_DWORD flags = TileFlags(CObjectManager::held.graphic);
        const int layer = TileLayer(CObjectManager::held.graphic);
        if (under && under->IsPaperdollGump()) {
            // The check runs again only on entering a different paperdoll. A paperdoll that cannot
            // take the item leaves any earlier mark as it was.
            if (under != highlightedPaperdoll) {
                CMobile* wearer = under->owner && under->owner->IsMobile()
                                      ? static_cast<CMobile*>(under->owner)
                                      : nullptr;
                // The item's tile layer must lie between 1 and LAYERS-1 and be empty on the owning
                // mobile.
                const bool layerFree =
                    wearer && layer > 0 && layer < CMobile::LAYERS && !wearer->equippedItem[layer];
                if ((flags & kTileWearable) && layerFree) {
                    Unmark();
                    highlightedPaperdoll = under;
                    if (tw::Service<DragDropTargets>::IsInstalled())
                        DragDropTargets::Get().MarkPaperdollLayer(under, layer);
                    under->Invalidate();
                }
            }
        } else {
            // Leaving every paperdoll clears the mark.
            Unmark();
        }
    }
    CGump* map = PlayAreaGump();
    // While the right button is held over the play area, drags reach the map in its own
    // coordinates, so the player can walk while carrying.
    if (forwardRightDrag && map && under == map) {
        CGump::ScreenToGumpCoords(map, &sx, &sy);
        map->HandleMouseDrag(sx, sy);
    }
}

void CDragGump::HandleRButtonDown(int px, int py) {
    forwardRightDrag = TRUE;
    int sx = x + px, sy = y + py;
    CGump* map = PlayAreaGump();
    if (!map || CGumpManager::GetGumpAt(sx, sy, this, 1) != map) return;
    CGump::ScreenToGumpCoords(map, &sx, &sy);
    // The map gets a move first, so its pointer position is current before the button event.
    map->HandleMouseMove(sx, sy);
    map->HandleRButtonDown(sx, sy);
}

void CDragGump::HandleRButtonUp(int px, int py) {
    forwardRightDrag = FALSE;
    int sx = x + px, sy = y + py;
    CGump* map = PlayAreaGump();
    if (!map || CGumpManager::GetGumpAt(sx, sy, this, 1) != map) return;
    CGump::ScreenToGumpCoords(map, &sx, &sy);
    map->HandleMouseMove(sx, sy);
    map->HandleRButtonUp(sx, sy);
}

void CDragGump::Tick() {
    if (CGump* map = PlayAreaGump()) map->Tick();
}

void CDragGump::HandleLButtonUp(int px, int py) {
    int sx = x + px, sy = y + py;
    CGump* target = CGumpManager::GetGumpAt(sx, sy, this, 1);
    // A release over nothing, or over a gump that takes no items, does nothing and the drag goes
    // on.
    if (!target || !target->AcceptsItems()) return;
    CGump::ScreenToGumpCoords(target, &sx, &sy);
    if (!carriesItem) {
        if (target != PlayAreaGump()) return;
        // The point tested is the release point moved by half the picture less 22 on each axis:
        // for a 44x44 picture it is the release point itself. An art-only drag ends only if an
        // item lies there.
        if (DrawManager::GetItemAtScreenPoint(sx + width / 2 - 22, sy + height / 2 - 22, FALSE))
            delete this;
        return;
    }
    if (target->IsMapGump())
        DropOnPlayArea(target, sx, sy);
    else
        DropOnGump(target, sx, sy);
}

void CDragGump::DropOnPlayArea(CGump* map, int px, int py) {
    (void)map;
    const HeldObject& held = CObjectManager::held;
    CObj* object = CObjectManager::GetObjAtScreenLoc(px, py);
    if (object && object->IsDynamic()) {
        auto* dynamic = static_cast<CDynamicObj*>(object);
        // An unreachable object refuses the drop before any other test.
        if (!CObjectManager::CanReachObject(dynamic)) return Refuse();
        if (dynamic->IsMobile()) {
            SendDrop(kNoPlace, kNoPlace, 0, dynamic->GetSerial());
            MouseManager::SetCapture(nullptr);
            delete this;
            return;
        }
        if (dynamic->IsContainer()) {
            RECT area{0, 0, 0, 0};
            CGumpManager::GetContainerBounds(CGumpManager::GetContainerGumpId(dynamic->objectType),
                                             &area);
            // The container's area must be at least as wide and as tall as the picture: a 49-wide
            // picture over a 40-wide area is refused.
            if (area.right - area.left < width || area.bottom - area.top < height) return Refuse();
            SendDrop(kNoPlace, kNoPlace, 0, dynamic->GetSerial());
            MouseManager::SetCapture(nullptr);
            delete this;
            return;
        }
        // Same graphic and hue, both stackable: the item is sent to the pile's own cell and z,
        // with the pile's serial.
        if (dynamic->objectType == held.graphic && dynamic->hue == held.hue && held.amount > 0 &&
            IsPile(dynamic->objectType, 2) && IsPile(held.graphic, 2)) {
            SendDropAt(dynamic->locX, dynamic->locY, dynamic->z, dynamic->GetSerial());
            MouseManager::SetCapture(nullptr);
            delete this;
            return;
        }
    }
    // Terrain, surfaces and empty space fall through to the ground drop; any other object refuses
    // it.
    if (object && !object->IsTerrain() && !(object->GetTileFlags() & kTileSurface)) return Refuse();

    CDrawItem* picked =
        DrawManager::GetItemAtScreenPoint(px + width / 2 - 22, py + height / 2 - 22, FALSE);
    if (!picked) return;
    CPlayer* player = pPlayerObject;
    if (!player) return;
    const int tx = picked->locX, ty = picked->locY;
    // With the player at (100,100), the cell (103,97) passes and (104,100) is refused.
    if (std::abs(tx - player->locX) > kDropRange || std::abs(ty - player->locY) > kDropRange)
        return Refuse();
    const Coords from(player->locX, player->locY, static_cast<short>(player->z + 12));
    const Coords to(static_cast<short>(tx), static_cast<short>(ty), 0);
    // Sight is traced from 12 above the player's z to z 0 at the target cell.
    if (!MapManager::LineOfSight(from, to, 64)) return Refuse();
    // Down the cell's list to the land or a surface; the walk ends with the
    // list.
    int z = 0;
    bool found = false;
    // Walks prev links from the picked item; the first impassable item met before land or a
    // surface refuses the drop.
    for (CDrawItem* item = picked; item; item = item->prev) {
        if (item->IsTerrain()) {
            signed char corners[4];
            MapManager::GetLandCornerZ(tx, ty, corners);
            // Takes the mean of corners 1 and 3: corner heights {0,10,0,20} give z 15.
            z = (corners[1] + corners[3]) / 2;
            found = true;
            break;
        }
        const M_DWORD flags = item->GetTileFlags();
        if (flags & kTileImpassable) return Refuse();
        if (flags & kTileSurface) {
            const ItemTileData* tile =
                item->IsObj() ? TileOf(static_cast<CObj*>(item)->TileIndex()) : nullptr;
            // The top of the surface: a table at z 5 with a tile height of 6 gives 11. Items that
            // are not CObj count a height of 0.
            z = (tile ? tile->height : 0) + item->z;
            found = true;
            break;
        }
    }
    if (!found) return Refuse();
    // A ground drop sends 0xFFFFFFFF as the container, not a serial.
    SendDropAt(tx, ty, z, 0xFFFFFFFF);
    MouseManager::SetCapture(nullptr);
    delete this;
}

void CDragGump::DropOnGump(CGump* target, int px, int py) {
    const HeldObject& held = CObjectManager::held;
    DragDropTargets* dialogs =
        tw::Service<DragDropTargets>::IsInstalled() ? &DragDropTargets::Get() : nullptr;
    if (target->IsPaperdollGump() && dialogs) {
        // A layer of -1 or 0 fails the range test, so only a real worn slot is looked up.
        const int layer = dialogs->GetPaperdollLayerAt(target, px, py);
        CMobile* wearer = target->owner && target->owner->IsMobile()
                              ? static_cast<CMobile*>(target->owner)
                              : nullptr;
        CObj* worn =
            wearer && layer > 0 && layer < CMobile::LAYERS ? wearer->equippedItem[layer] : nullptr;
        // A worn container under the pointer takes the item directly, whether or not the paperdoll
        // is marked.
        if (worn && worn->IsContainer() && worn->IsDynamic()) {
            SendDrop(kNoPlace, kNoPlace, 0, static_cast<CDynamicObj*>(worn)->GetSerial());
            Unmark();
            delete this;
            return;
        }
    }
    if (target == highlightedPaperdoll) {
        CMobile* wearer = target->owner && target->owner->IsMobile()
                              ? static_cast<CMobile*>(target->owner)
                              : nullptr;
        // The mark is cleared before the wearer test, so a refusal here also leaves the paperdoll
        // unmarked.
        Unmark();
        if (!wearer) return Refuse();
        PDSTRUCT packet;
        // The equip request uses the same tile layer that HandleMouseDrag checked when it marked
        // the paperdoll.
        PacketManager::BuildEquipRequest(&packet, held.serial,
                                         static_cast<M_BYTE>(TileLayer(held.graphic)),
                                         wearer->GetSerial());
        DragGumpSend(packet);
        delete this;
        return;
    }
    if (target->IsContainerGump()) {
        CObj* owner = target->owner;
        // Acceptance rests on reach and on ContainerTakesDrop. On TRUE the gump is deleted; this
        // method builds no packet of its own.
        if (!owner || !owner->IsDynamic() ||
            !CObjectManager::CanReachObject(static_cast<CDynamicObj*>(owner)) || !dialogs ||
            !dialogs->ContainerTakesDrop(target, px, py))
            return Refuse();
        delete this;
        return;
    }
    // A spellbook takes only graphics in set B, sent by the book's serial.
    if (target->IsSpellBookGump() && IsGraphicInSetB(held.graphic) && target->owner &&
        target->owner->IsDynamic()) {
        SendDrop(kNoPlace, kNoPlace, 0, static_cast<CDynamicObj*>(target->owner)->GetSerial());
        delete this;
        return;
    }
    // Any other gump refuses the drop.
    Refuse();
}
