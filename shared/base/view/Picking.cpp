// Picking: the draw item under a point of the play area, found by walking
// the cell order backwards so that what is drawn last is found first, and
// testing the pixels each item really shows.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "config/Config.h"
#include "view/CellIndex.h"
#include "view/CircleTrans.h"
#include "view/DrawItemOps.h"
#include "view/DrawManager.h"
#include "view/WorldView.h"
#include "world/ObjectManager.h"
#include "world/Player.h"

namespace {

constexpr int kPickSeesHiddenBody = 987;

// The land diamond inside a cell's 44 x 44 rectangle.
bool InDiamond(int dx, int dy) {
    return static_cast<unsigned>(dx + dy - 21) <= 44u && static_cast<unsigned>(dy - dx + 22) <= 44u;
}

// Whether an item is a figure the crowd cap counts, asked by a pick only
// while some cell holds more than the cap; the asks are counted for the
// tests.
bool IsCountedFigure(CDrawItem* item) {
    ++DrawManager::figureAsks;
    return DrawManager::IsCrowdFigure(item) != FALSE;
}

// The cells of the cell order whose items may hold the world point (wx,
// wy), last drawn first: only those are walked.
const std::vector<const cellindex::FiledCell*>& CellsHolding(int wx, int wy) {
    static std::vector<const cellindex::FiledCell*> cells;
    cells.clear();
    cellindex::Update();
    cellindex::CellsMeeting(RECT{wx, wy, wx, wy}, &cells);
    std::reverse(cells.begin(), cells.end());
    return cells;
}

// Whether the rectangle holds the point: left and top edges in, right and
// bottom out.
bool HoldsPoint(const RECT& r, int wx, int wy) {
    return wx >= r.left && wx < r.right && wy >= r.top && wy < r.bottom;
}

// Calls f with each item of the cell order whose rectangle holds the world
// point (wx, wy), last drawn first, until f answers TRUE; returns that item
// or null.  Each cell's items are asked from its tail, as filed in the cell
// index, and an item's own rectangle only when the one it was filed with
// holds the point.
template <typename F>
CDrawItem* FindBackwards(int wx, int wy, F&& f) {
    constexpr int kFront = DrawManager::MAX_FIGURES_PER_CELL;
    const bool crowdedTable = drawitem::SomeCellCrowded();
    for (const cellindex::FiledCell* cell : CellsHolding(wx, wy)) {
        const std::vector<cellindex::FiledItem>& items = cell->items;
        DrawManager::cellItemsVisited += static_cast<long>(items.size());
        // The figures behind those a cell draws are not picked either.  Only
        // a cell of more figures than it draws has any; there they are
        // counted only when a figure under the point asks, and only as far
        // as it: asking every item first cost a pick three times what the
        // rectangle test saves.  Items from uncounted on are counted.
        size_t uncounted = items.size();
        int figures = 0;
        for (size_t k = items.size(); k-- > 0;) {
            if (!HoldsPoint(items[k].rect, wx, wy)) continue;
            CDrawItem* item = items[k].item;
            if (!HoldsPoint(item->rect, wx, wy)) continue;
            if (crowdedTable && drawitem::FiguresFiledIn(item->drawCell) > kFront &&
                IsCountedFigure(item)) {
                for (; figures <= kFront && uncounted > k; --uncounted)
                    if (IsCountedFigure(items[uncounted - 1].item)) ++figures;
                if (figures > kFront) continue;
            }
            if (f(item)) return item;
        }
    }
    return nullptr;
}

// The pixel test of each class at a world point.
class HitVisitor final : public DrawItemVisitorBase {
public:
    HitVisitor(int wx, int wy, BOOL skipTerrain) : wx_(wx), wy_(wy), skipTerrain_(skipTerrain) {}
    using DrawItemVisitorBase::Visit;

    void Visit(CDrawItem&) override { hit = false; }
    void Visit(CTerrain& cell) override { Land(cell); }
    void Visit(CTexTerr& cell) override { Land(cell); }
    void Visit(CObj& object) override {
        if (!Pickable(object)) return;
        // Clicks go through what the circle shows through.
        if (UseCircleTrans && theCircleTrans.IsSeeThrough(&object)) return;
        const int graphic = object.objectType;
        if (graphic == 1 || (graphic >= 8600 && graphic <= 8610)) return;
        const int dx = static_cast<std::int16_t>(wx_ - object.rect.left);
        const int dy = static_cast<std::int16_t>(wy_ - object.rect.top);
        const SkipImage art = drawitem::ArtOf(object);
        if (!art) {
            hit = InDiamond(dx, dy);
            return;
        }
        hit = GetArtPixel(art, dx, dy) != 0 ||
              (object.IsDrawnDoubled() && GetArtPixel(art, dx - 5, dy - 5) != 0);
    }
    void Visit(CCorpse& corpse) override {
        if (Pickable(corpse)) hit = drawitem::HitTest(corpse, wx_, wy_) != FALSE;
    }
    void Visit(CMobile& mobile) override {
        if (Pickable(mobile)) hit = drawitem::HitTest(mobile, wx_, wy_) != FALSE;
    }

    bool hit = false;

private:
    void Land(CDrawItem& cell) {
        if (skipTerrain_) return;
        if (DrawManager::heightCut && cell.z > DrawManager::heightCutLimit) return;
        hit = InDiamond(wx_ - cell.rect.left, wy_ - cell.rect.top);
    }
    // Objects hidden from all but one body are not picked by the others.
    static bool Pickable(CObj& object) {
        if (object.IsDynamic() && !object.IsPlayer() &&
            (static_cast<CDynamicObj&>(object).statusFlags & 0x80))
            return pPlayerObject && pPlayerObject->objectType == kPickSeesHiddenBody;
        return true;
    }

    int wx_, wy_;
    BOOL skipTerrain_;
};

}  // namespace

CDrawItem* DrawManager::GetItemAtScreenPoint(int x, int y, BOOL skipTerrain) {
    const int wx = x + g_viewOffsetX, wy = y + g_viewOffsetY;
    return FindBackwards(wx, wy, [&](CDrawItem* item) {
        if (IsHidden(item) || item->IsBigMobComponent()) return false;
        HitVisitor test(wx, wy, skipTerrain);
        item->Accept(test);
        return test.hit;
    });
}

CDrawItem* DrawManager::GetTerrainAtScreenPoint(int x, int y) {
    const int wx = x + g_viewOffsetX, wy = y + g_viewOffsetY;
    CDrawItem* best = nullptr;
    int bestDistance = 9999;
    for (const cellindex::FiledCell* cell : CellsHolding(wx, wy)) {
        cellItemsVisited += static_cast<long>(cell->items.size());
        for (const cellindex::FiledItem& filed : cell->items) {
            if (!HoldsPoint(filed.rect, wx, wy)) continue;
            CDrawItem* item = filed.item;
            if (!item->IsTerrain()) continue;
            const RECT& r = item->rect;
            if (!HoldsPoint(r, wx, wy)) continue;
            // Halves by arithmetic shift, toward minus infinity.
            const int d =
                std::abs(wx - ((r.left + r.right) >> 1)) + std::abs(wy - ((r.top + r.bottom) >> 1));
            if (d < bestDistance) {
                bestDistance = d;
                best = item;
            }
        }
    }
    return best;
}
