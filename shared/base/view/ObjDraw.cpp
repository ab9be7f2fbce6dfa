// Objects (map statics, items, containers, multi parts): their screen
// rectangles, their drawing with hues and blending, and their hiding.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <unordered_set>
#include <vector>

#include "config/Config.h"
#include "resources/GraphicManager.h"
#include "resources/SkipDraw.h"
#include "resources/SpanHandlers.h"
#include "view/CircleTrans.h"
#include "view/CoverMask.h"
#include "view/DrawItemOps.h"
#include "view/DrawManager.h"
#include "view/LandTile.h"
#include "view/Light.h"
#include "view/MapManager.h"
#include "view/ViewGeometry.h"
#include "view/WorldView.h"
#include "world/ObjectManager.h"
#include "world/Player.h"
#include "world/SeamPlaces.h"

namespace {

constexpr int kCensoredArt = 0x2127;
constexpr int kGreyHue = 995;
constexpr int kHighlightHueIndex = 53;
constexpr int kFirstUnseenHue = 60001;
constexpr int kSeesHiddenBody = 987;
constexpr M_DWORD kTranslucent = 0x8;
constexpr M_DWORD kNeverDrawn = 0x10000;
constexpr M_DWORD kBlendedWhenCut = 0x20000;
constexpr M_DWORD kPartialHue = 0x40000;
constexpr M_DWORD kRoof = 0x10000000;

bool NeverDrawnGraphic(int graphic) {
    return graphic == 1 || (graphic >= 8600 && graphic <= 8610);
}

SpanHandler HandlerFor(M_DWORD mode) {
    switch (mode) {
        case 2:
        case 0x20002:
            return HueSpan;
        case 8:
        case 0x40008:
            return Blend75Span;
        case 10:
            return HueBlendSpan;
        case 16:
            return CensoredBloodSpan;
        case 0x20008:
        case 0x60008:
            return Blend25Span;
        case 0x40002:
        case 0x60002:
            return HueGraySpan;
        case 0x4000a:
            return HueGrayBlendSpan;
        default:
            return CopySpan;
    }
}

// Every object is drawn through the clipped run-length drawer, wholly
// visible or not, so that its pixels never depend on how the dirty area
// was cut into rectangles.
void DrawArt(SpanHandler handler, const SkipImage& art, const RECT& clip, int x, int y) {
    SkipDrawClipped(handler, art, thelightthingie::target.Clipped(clip), x, y);
}

// How an object is drawn now: what, where and through which handler.
struct ObjectDraw {
    enum Kind { kNothing, kLand, kGreyLand, kCircle, kArt } kind = kNothing;
    SkipImage art;
    SpanHandler handler = nullptr;
    int hue = 0;  // the hue index the handlers use (DrawHue)
    int x = 0, y = 0;
    // The art's size, read once for every rectangle of the frame that
    // meets the object.
    int width = 0, height = 0;
    bool doubled = false;
};

// Writes into plan, made by the caller as ObjectDraw{}, where it lies in
// memory from then on: a plan copied out of a value just written is read
// through loads that straddle the stores that wrote it, which the processor
// cannot forward.
void PlanObject(CObj& object, M_DWORD forcedFlags, ObjectDraw& plan) {
    if (NeverDrawnGraphic(object.objectType)) return;
    CPlayer* player = pPlayerObject;
    bool grey = false;
    if (object.IsDynamic() && (static_cast<CDynamicObj&>(object).statusFlags & 0x80)) {
        if (!player || player->objectType != kSeesHiddenBody) return;
        grey = true;
    }
    const SkipImage art = drawitem::ArtOf(object);
    const bool doubled = object.IsDrawnDoubled() != FALSE;
    if (player && player->IsBody402Or403()) grey = true;
    const M_DWORD flags = object.GetTileFlags() | forcedFlags;
    if (flags & kNeverDrawn) return;

    plan.x = object.rect.left - g_viewOffsetX;
    plan.y = object.rect.top - g_viewOffsetY;
    if (!art) {
        plan.kind = grey ? ObjectDraw::kGreyLand : ObjectDraw::kLand;
        return;
    }
    if (object.hue >= kFirstUnseenHue) return;
    const int hue = grey ? kGreyHue : object.hue;
    const bool highlighted = g_onObjSerial != 0 && object.IsDynamic() &&
                             static_cast<CDynamicObj&>(object).GetSerial() == g_onObjSerial;
    plan.hue = highlighted ? kHighlightHueIndex : hue - 1;

    M_DWORD mode = grey ? 0 : (flags & (kTranslucent | kBlendedWhenCut | kPartialHue));
    if (hue != 0 || highlighted) mode += 2;
    if (hue == 0 && CensorBlood && IsObjectInSetC(&object)) mode = 16;
    plan.handler = HandlerFor(mode);
    plan.art = art;
    plan.width = art.Width();
    plan.height = art.Height();
    plan.doubled = doubled;
    // The second blend kind (a roof cut away that is blended, not hidden)
    // is drawn as it is: the circle would replace its blend.
    plan.kind =
        UseCircleTrans && plan.handler != Blend25Span && theCircleTrans.IsSeeThrough(&object)
            ? ObjectDraw::kCircle
            : ObjectDraw::kArt;
}

// The plans the cover pass of the rectangle being repainted kept.
std::vector<ObjectDraw> s_plans;

void DrawPlanned(const ObjectDraw& plan, const RECT& clip) {
    switch (plan.kind) {
        case ObjectDraw::kNothing:
            return;
        case ObjectDraw::kLand:
            DrawLandTile(0, plan.x, plan.y, clip);
            return;
        case ObjectDraw::kGreyLand:
            DrawLandTileShaded(0, plan.x, plan.y, clip);
            return;
        case ObjectDraw::kCircle:
            DrawHue = plan.hue;
            DrawCircleClipped(plan.handler, plan.art, clip, plan.x, plan.y);
            if (plan.doubled)
                DrawCircleClipped(plan.handler, plan.art, clip, plan.x + 5, plan.y + 5);
            return;
        case ObjectDraw::kArt:
            DrawHue = plan.hue;
            DrawArt(plan.handler, plan.art, clip, plan.x, plan.y);
            if (plan.doubled) DrawArt(plan.handler, plan.art, clip, plan.x + 5, plan.y + 5);
            return;
    }
}

void DrawObject(CObj& object, const RECT& clip, M_DWORD forcedFlags, int kept) {
    if (kept >= 0 && kept < static_cast<int>(s_plans.size())) {
        DrawPlanned(s_plans[static_cast<size_t>(kept)], clip);
        return;
    }
    ObjectDraw plan;
    PlanObject(object, forcedFlags, plan);
    DrawPlanned(plan, clip);
}

// The rows' bits of the narrow art (SkipArtRowBits) met since ForgetPlans,
// found by the art's place: the objects of a scene share few arts, and a
// small repaint asks each object met for its rows' bits.  Only art whose
// bytes stay where they are is kept (SkipImage::Stable), so that no other
// art comes to lie at a place kept; what they hold may change (another
// process may rewrite the file), so the number of rows kept goes with them.
struct ArtRowsSlot {
    const M_BYTE* data = nullptr;
    int size = 0;
    unsigned generation = 0;
    int at = -1;  // where its rows begin in s_artRowBits; -1 for art not narrow
    int rows = 0;
};
constexpr size_t kArtRowsSlots = 256;
ArtRowsSlot s_artRowsSlots[kArtRowsSlots];
std::vector<std::uint64_t> s_artRowBits;
unsigned s_planGeneration = 1;

// The rows' bits of art and how many rows they hold, or null where they
// are not kept: good until the next call.
const std::uint64_t* ArtRowBits(const SkipImage& art, int* rows) {
    if (!art.Stable()) return nullptr;
    ArtRowsSlot& slot =
        s_artRowsSlots[(reinterpret_cast<std::uintptr_t>(art.data) >> 4) % kArtRowsSlots];
    if (slot.generation != s_planGeneration || slot.data != art.data || slot.size != art.size) {
        const size_t at = s_artRowBits.size();
        const bool narrow = SkipArtRowBits(art, &s_artRowBits);
        slot = ArtRowsSlot{art.data, art.size, s_planGeneration, narrow ? static_cast<int>(at) : -1,
                           static_cast<int>(s_artRowBits.size() - at)};
    }
    *rows = slot.rows;
    return slot.at < 0 ? nullptr : s_artRowBits.data() + slot.at;
}

// Twins: the same art (known by its address) drawn at the same place.
bool SameCopy(const ObjectDraw& a, const ObjectDraw& b) {
    return a.art.data == b.art.data && a.art.size == b.art.size && a.x == b.x && a.y == b.y &&
           a.doubled == b.doubled;
}

// number: the plan's place in s_plans.  A copy is known again by it where
// the plan is kept, that is where its art's bytes stay where they are.
bool CoverPlanned(const ObjectDraw& plan, int number, const RECT& clip, CoverMask& mask,
                  RECT* drawn) {
    *drawn = clip;
    if (plan.kind != ObjectDraw::kArt) return false;
    // Every handler writes inside the art's runs only, so only the runs in
    // the rows not yet wholly covered need asking about.
    const int reach = plan.doubled ? 5 : 0;
    RECT open{plan.x, plan.y, plan.x + plan.width + reach, plan.y + plan.height + reach};
    open = mask.OpenRows(RECT{clip.left, std::max(clip.top, open.top), clip.right,
                              std::min(clip.bottom, open.bottom)});
    if (open.bottom <= open.top) return true;
    *drawn = open;
    // The copy added last is a plan of this rectangle's cover pass: the
    // plans are forgotten only between passes, and each pass begins with a
    // fresh mask.
    if (mask.lastCopy >= 0 && SameCopy(s_plans[static_cast<size_t>(mask.lastCopy)], plan))
        return true;
    ++DrawManager::coverRunsGathered;
    const BlitTarget target = thelightthingie::target.Clipped(open);
    // The handlers that write every pixel of a run from the source alone.
    const bool copies = plan.handler == CopySpan || plan.handler == HueSpan ||
                        plan.handler == HueGraySpan || plan.handler == CensoredBloodSpan;
    if (mask.OneWordWide()) {
        // A small rectangle: the rows' bits of both drawings are gathered
        // and then asked about and added a row at a time, with no list of
        // spans in between.
        const RECT& rows = target.clip;
        std::uint64_t* bits = mask.RowScratch(rows.top, rows.bottom);
        int artRowCount = 0;
        if (const std::uint64_t* artRows = ArtRowBits(plan.art, &artRowCount)) {
            SkipDrawClippedBits(plan.art, artRows, artRowCount, target, plan.x, plan.y, bits);
            if (plan.doubled)
                SkipDrawClippedBits(plan.art, artRows, artRowCount, target, plan.x + 5, plan.y + 5,
                                    bits);
        } else {
            SkipDrawClippedBits(plan.art, target, plan.x, plan.y, bits);
            if (plan.doubled) SkipDrawClippedBits(plan.art, target, plan.x + 5, plan.y + 5, bits);
        }
        if (copies) mask.lastCopy = plan.art.Stable() ? number : -1;
        return mask.CoversThenAdd(rows, bits, copies);
    }
    mask.spans.clear();
    SkipDrawClippedSpans(plan.art, target, plan.x, plan.y, &mask.spans);
    if (plan.doubled) SkipDrawClippedSpans(plan.art, target, plan.x + 5, plan.y + 5, &mask.spans);
    if (copies) mask.lastCopy = plan.art.Stable() ? number : -1;
    if (!plan.doubled) return mask.CoversThenAdd(mask.spans, copies);
    // The two drawings' runs overlap: all are asked about before any is added.
    const bool covered = mask.Covers(mask.spans);
    if (copies) mask.Add(mask.spans);
    return covered;
}

// Where the plans kept since ForgetPlans are found again by their object:
// the small rectangles of one frame often meet the same objects (the pieces
// of overlapping rectangles lie side by side), and an object's plan does
// not change while a frame is painted.  A slot of an older generation is
// empty.
struct PlanSlot {
    const CObj* object = nullptr;
    M_DWORD forcedFlags = 0;
    unsigned generation = 0;
    int plan = -1;
};
constexpr size_t kPlanSlots = 1024;
PlanSlot s_planSlots[kPlanSlots];

PlanSlot& SlotOf(const CObj& object) {
    return s_planSlots[(reinterpret_cast<std::uintptr_t>(&object) >> 4) % kPlanSlots];
}

// The slot that keeps the object's plan, or null.
const PlanSlot* KeptSlot(const CObj& object, M_DWORD forcedFlags) {
    const PlanSlot& slot = SlotOf(object);
    return slot.generation == s_planGeneration && slot.object == &object &&
                   slot.forcedFlags == forcedFlags
               ? &slot
               : nullptr;
}

bool AddObjectCover(CObj& object, const RECT& clip, CoverMask& mask, M_DWORD forcedFlags,
                    RECT* drawn, int* kept) {
    if (const PlanSlot* slot = KeptSlot(object, forcedFlags)) {
        *kept = slot->plan;
        return CoverPlanned(s_plans[static_cast<size_t>(slot->plan)], slot->plan, clip, mask,
                            drawn);
    }
    const int at = static_cast<int>(s_plans.size());
    ObjectDraw& plan = s_plans.emplace_back();
    PlanObject(object, forcedFlags, plan);
    const bool covered = CoverPlanned(plan, at, clip, mask, drawn);
    // Kept for the drawing only where the art's bytes stay where they are.
    if (plan.kind == ObjectDraw::kArt && plan.art.Stable()) {
        *kept = at;
        SlotOf(object) = PlanSlot{&object, forcedFlags, s_planGeneration, at};
    } else {
        *kept = -1;
        s_plans.pop_back();
    }
    return covered;
}

// The objects that the roof cut-away's last pass found in front of the
// player, and those the pass under way finds.
std::unordered_set<const CObj*> g_inFront;
std::unordered_set<const CObj*> g_nextInFront;

// Graphics that hide together: the pieces of one wide object.
int CoverGroup(int graphic) {
    static const int kGroups[][2] = {{3397, 3404}, {3405, 3411}, {3420, 3426},
                                     {3427, 3433}, {3443, 3449}, {3450, 3455},
                                     {3463, 3467}, {3468, 3472}, {4798, 4807}};
    for (int i = 0; i < static_cast<int>(sizeof kGroups / sizeof kGroups[0]); ++i)
        if (graphic >= kGroups[i][0] && graphic <= kGroups[i][1]) return i;
    return -1;
}

// Whether an object that is blended instead of hidden stands in front of
// the player and covers it.  A piece of a wide object answers for the
// whole: it is in front when a piece of its group on its own diagonal row,
// as many cells away as their graphics differ, covers the player.
bool InFrontOfPlayer(CObj& object, CPlayer& player) {
    const int graphic = object.objectType;
    const int group = CoverGroup(graphic);
    const int playerRow = player.locX + player.locY;
    const int row = object.locX + object.locY;
    if (group < 0) return RectsOverlap(player.rect, object.rect) && playerRow < row;
    for (CObj* o = CObjectManager::roofList; o; o = o->roofNext) {
        if (!o->inList || CoverGroup(o->objectType) != group) continue;
        if (!RectsOverlap(player.rect, o->rect)) continue;
        // Measured between the world's places: a piece past the seam stands
        // at an unwrapped place.
        const SeamPlace pa = MapManager::WorldPlace(o->locX, o->locY);
        const SeamPlace pb = MapManager::WorldPlace(object.locX, object.locY);
        const Coords a(static_cast<short>(pa.x), static_cast<short>(pa.y), o->z);
        if (MapManager::GetDistance(a, pb.x, pb.y) != std::abs(o->objectType - graphic)) continue;
        const int oRow = o->locX + o->locY;
        if (playerRow < oRow && oRow == row) return true;
    }
    return false;
}

}  // namespace

namespace drawitem {

SkipImage ArtOf(CObj& object) {
    if (CensorFlesh && IsObjectInSetD(&object)) return GraphicManager::GetStaticArt(kCensoredArt);
    return object.GetArt();
}

void CalcRect(CObj& object) {
    const SkipImage art = drawitem::ArtOf(object);
    if (!art) {
        const int top = 22 * object.screenRow - 4 * object.z;
        const int left = 22 * object.screenColumn;
        object.rect = RECT{left, top, left + 44, top + 44};
        return;
    }
    int w = art.Width(), h = art.Height();
    if (object.IsDrawnDoubled()) {
        w += 5;
        h += 5;
    }
    const int bottom = 22 * object.screenRow + 43 - 4 * object.z;
    const int left = 22 * object.screenColumn - w / 2;
    object.rect = RECT{left, bottom - h, left + w, bottom};
}

void DrawClip(CObj& object, const RECT& clip) {
    DrawObject(object, clip, 0, -1);
}

void DrawClip(CMultiTargetObj& part, const RECT& clip) {
    // The placement preview is drawn see-through.
    DrawObject(part, clip, kTranslucent, -1);
}

void ForgetPlans() {
    s_plans.clear();
    s_artRowBits.clear();
    if (++s_planGeneration == 0) {
        std::fill(std::begin(s_planSlots), std::end(s_planSlots), PlanSlot{});
        std::fill(std::begin(s_artRowsSlots), std::end(s_artRowsSlots), ArtRowsSlot{});
        s_planGeneration = 1;
    }
}

void DrawClip(CObj& object, const RECT& clip, int plan) {
    DrawObject(object, clip, 0, plan);
}

void DrawClip(CMultiTargetObj& part, const RECT& clip, int plan) {
    DrawObject(part, clip, kTranslucent, plan);
}

bool AddCover(CObj& object, const RECT& clip, CoverMask& mask, RECT* drawn, int* plan) {
    return AddObjectCover(object, clip, mask, 0, drawn, plan);
}

bool AddCover(CMultiTargetObj& part, const RECT& clip, CoverMask& mask, RECT* drawn, int* plan) {
    return AddObjectCover(part, clip, mask, kTranslucent, drawn, plan);
}

BOOL IsHidden(CObj& object) {
    if (!object.inList || !pPlayerObject) return TRUE;
    if (DrawManager::heightCut) {
        const int limit = DrawManager::heightCutLimit;
        if (object.z >= limit) return TRUE;
        for (CDrawItem* before = object.prev; before; before = before->prev)
            if (before->IsTerrain() && before->z >= limit) return TRUE;
    }
    const M_DWORD flags = object.GetTileFlags();
    if ((flags & kRoof) && DrawManager::roofLimit != 127) return TRUE;
    if (object.z >= DrawManager::roofLimit) return TRUE;
    if (flags & kNeverDrawn) return TRUE;
    if (!(flags & kBlendedWhenCut)) return FALSE;
    // Objects that are blended instead of hidden keep the answer of the
    // roof cut-away's last pass; none is cut while no pass has run.
    if (!DrawManager::roofRecompute) return g_inFront.count(&object) ? TRUE : FALSE;
    if (!InFrontOfPlayer(object, *pPlayerObject)) return FALSE;
    g_nextInFront.insert(&object);
    return TRUE;
}

BOOL WasInFront(const CObj& object) {
    return g_inFront.count(&object) ? TRUE : FALSE;
}

void BeginInFrontPass() {
    g_nextInFront.clear();
    DrawManager::roofRecompute = TRUE;
}

void EndInFrontPass() {
    // Only the answers of this pass are kept: an object that has gone since
    // is forgotten (its address is never followed).
    g_inFront.swap(g_nextInFront);
    g_nextInFront.clear();
    DrawManager::roofRecompute = FALSE;
}

}  // namespace drawitem
