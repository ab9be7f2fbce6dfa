// The drawing walk: a play-area rectangle is drawn by visiting the cells of
// the draw table in one fixed back-to-front order and drawing, bottom to
// top, every listed item whose screen rectangle meets it.  Each class's
// rectangle, drawing and hiding are picked through the item's Accept.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <unordered_set>
#include <utility>
#include <vector>

#include "resources/SkipDraw.h"
#include "view/BigMobComponent.h"
#include "view/CoverMask.h"
#include "view/DrawItemOps.h"
#include "view/DrawManager.h"
#include "view/Light.h"
#include "view/Missile.h"
#include "view/Repaint.h"
#include "view/WorldView.h"
#include "world/ObjectManager.h"

namespace {

constexpr int kCells = DrawMapThingie::SIZE * DrawMapThingie::SIZE;
M_WORD s_cellOrder[kCells];

class RectCalculator final : public DrawItemVisitorBase {
public:
    using DrawItemVisitorBase::Visit;
    void Visit(CTerrain& cell) override { drawitem::CalcRect(cell); }
    void Visit(CTexTerr& cell) override { drawitem::CalcRect(cell); }
    void Visit(CObj& object) override { drawitem::CalcRect(object); }
    void Visit(CCorpse& corpse) override { drawitem::CalcRect(corpse); }
    void Visit(CMobile& mobile) override { drawitem::CalcRect(mobile); }
    void Visit(CPlayer& player) override { drawitem::CalcRect(player); }
    // A slice's rectangle is fixed when it is made.
    void Visit(CBigMobComponent&) override {}
    void Visit(CMissileDrawItem& effect) override { effect.CalcRect(); }
};

class Drawer final : public DrawItemVisitorBase {
public:
    // plan: the number of an object's plan kept by the cover pass, or -1.
    explicit Drawer(const RECT& clip, int plan = -1) : clip_(clip), plan_(plan) {}
    using DrawItemVisitorBase::Visit;
    void Visit(CTerrain& cell) override { drawitem::DrawClip(cell, clip_); }
    void Visit(CTexTerr& cell) override { drawitem::DrawClip(cell, clip_); }
    void Visit(CObj& object) override { drawitem::DrawClip(object, clip_, plan_); }
    void Visit(CMultiTargetObj& part) override { drawitem::DrawClip(part, clip_, plan_); }
    void Visit(CCorpse& corpse) override { drawitem::DrawClip(corpse, clip_); }
    void Visit(CMobile& mobile) override { drawitem::DrawClip(mobile, clip_); }
    void Visit(CBigMobComponent& slice) override { slice.DrawClip(clip_); }
    void Visit(CMissileDrawItem& effect) override { effect.DrawClip(clip_); }

private:
    const RECT& clip_;
    int plan_;
};

class HideTest final : public DrawItemVisitorBase {
public:
    BOOL Of(CDrawItem* item) {
        hidden = TRUE;
        item->Accept(*this);
        return hidden;
    }
    using DrawItemVisitorBase::Visit;
    void Visit(CDrawItem& item) override { hidden = !item.inList; }
    void Visit(CTerrain& cell) override { hidden = drawitem::IsHidden(cell); }
    void Visit(CTexTerr& cell) override { hidden = drawitem::IsHidden(cell); }
    void Visit(CObj& object) override { hidden = drawitem::IsHidden(object); }
    void Visit(CMobile& mobile) override { hidden = drawitem::IsHidden(mobile); }
    // The player is never cut away.
    void Visit(CPlayer& player) override { hidden = !player.inList; }
    void Visit(CBigMobComponent& slice) override { hidden = slice.IsHidden(); }

    BOOL hidden = TRUE;
};

class AnchorFinder final : public DrawItemVisitorBase {
public:
    using DrawItemVisitorBase::Visit;
    void Visit(CDrawItem& item) override {
        const RECT& r = item.rect;
        x = r.left + ((r.right - r.left) >> 1);
        y = r.top + ((r.bottom - r.top) >> 1);
    }
    void Visit(CMobile& mobile) override { drawitem::AnchorPoint(mobile, &x, &y); }

    int x = 0, y = 0;
};

// Draws an object that is hidden but whose graphic is blended instead of
// hidden: its translucent bit is on for the draw and put back after it.
void DrawBlendedInstead(CDrawItem* item, const RECT& clip) {
    if (!item->IsObj()) return;
    auto* object = static_cast<CObj*>(item);
    const int own = object->objectType, tile = object->TileIndex();
    if (!(CObjectManager::ItemTile(own).flags & 0x20000)) return;
    if (!CObjectManager::itemTiles || tile < 0 || tile >= CObjectManager::itemTileCount) return;
    M_DWORD& flags = CObjectManager::itemTiles[tile].flags;
    const M_DWORD saved = flags;
    flags |= 0x8;
    DrawManager::DrawClip(item, clip);
    flags = saved;
}

// The item classes as the cover pass sees them: land asks whether it is
// covered, objects drawn from their art ask too, and those drawn by a copy
// add what they write.
class CoverVisitor final : public DrawItemVisitorBase {
public:
    CoverVisitor(const RECT& clip, CoverMask& mask) : drawn(clip), clip_(clip), mask_(mask) {}
    // Before each item: nothing found yet.
    void Start() {
        land = covered = false;
        drawn = clip_;
        plan = -1;
    }
    using DrawItemVisitorBase::Visit;
    void Visit(CTerrain& cell) override {
        land = true;
        covered = drawitem::IsCovered(cell, clip_, mask_);
    }
    void Visit(CTexTerr& cell) override {
        land = true;
        covered = drawitem::IsCovered(cell, clip_, mask_);
    }
    void Visit(CObj& object) override {
        covered = drawitem::AddCover(object, clip_, mask_, &drawn, &plan);
    }
    void Visit(CMultiTargetObj& part) override {
        covered = drawitem::AddCover(part, clip_, mask_, &drawn, &plan);
    }
    // Figures and corpses are drawn frame by frame, with shadows: they
    // cover nothing here.
    void Visit(CCorpse&) override {}
    void Visit(CMobile&) override {}

    bool land = false;
    bool covered = false;
    RECT drawn;     // what drawing it can still change
    int plan = -1;  // the plan of an object kept for its drawing

private:
    const RECT& clip_;
    CoverMask& mask_;
};

// One item of a rectangle's walk, in drawing order.
struct WalkedItem {
    CDrawItem* item;
    bool hidden;
    bool skip;  // land or an object that what follows covers wholly
    // The part of the rectangle that drawing the item can change: rows of
    // an object that what follows covers wholly are not drawn.
    RECT clip;
    int plan;  // an object's plan kept by the cover pass, or -1
};

bool IsLand(CDrawItem* item) {
    class LandTest final : public DrawItemVisitorBase {
    public:
        using DrawItemVisitorBase::Visit;
        void Visit(CTerrain&) override { land = true; }
        void Visit(CTexTerr&) override { land = true; }
        bool land = false;
    } test;
    item->Accept(test);
    return test.land;
}

// Marks the land and the objects of the walk that what is drawn after them
// covers wholly: walking back from the last item, the mask gathers the
// pixels that copies still to come will write; a land cell or an object
// all of whose pixels are among them would leave nothing of itself in the
// picture.  (In a small rectangle many objects that meet it by their
// rectangles have no pixel inside it at all.)  Figures, corpses and effects
// are always drawn: their drawing also keeps their animation.  TRUE when
// the copies of the walk write every pixel of the rectangle.
bool MarkCoveredLand(std::vector<WalkedItem>& walk, size_t firstLand, const RECT& clip) {
    static CoverMask mask;
    mask.Reset(clip);
    CoverVisitor cover(clip, mask);
    // The tests' counts of what was left out, added once a rectangle.
    long land = 0, objects = 0;
    for (size_t i = walk.size(); i-- > firstLand;) {
        WalkedItem& e = walk[i];
        // A hidden item is drawn, if at all, blended: it covers nothing.
        if (e.hidden) continue;
        cover.Start();
        e.item->Accept(cover);
        e.clip = cover.drawn;
        e.plan = cover.plan;
        if (!cover.covered) continue;
        e.skip = true;
        if (cover.land)
            ++land;
        else
            ++objects;
    }
    DrawManager::coveredLandSkipped += land;
    DrawManager::coveredObjectsSkipped += objects;
    const RECT open = mask.OpenRows(clip);
    return open.bottom <= open.top;
}

// Where the items of each cell of the cell order lie: each cell's bounds
// (the union of its items' rectangles, world pixels) and each row's of the
// order (the cells of one dx + dy).  While it is kept, a rectangle visits
// only the cells whose items may meet it.
struct Bounds {
    int left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;

    void Add(const RECT& r) {
        left = std::min(left, r.left);
        top = std::min(top, r.top);
        right = std::max(right, r.right);
        bottom = std::max(bottom, r.bottom);
    }
    void Add(const Bounds& b) {
        left = std::min(left, b.left);
        top = std::min(top, b.top);
        right = std::max(right, b.right);
        bottom = std::max(bottom, b.bottom);
    }
    // The drawing walk's own test, inclusive on every edge; never true for
    // an empty cell.
    bool Meets(const RECT& world) const {
        return top <= world.bottom && bottom >= world.top && left <= world.right &&
               right >= world.left;
    }
};

struct CellIndex {
    bool kept = false;     // the walk uses it
    bool current = false;  // built since the table last changed
    unsigned builds = 0;   // the builds so far: what was found names its build
    // Every listed item with its rectangle, cell after cell of the cell
    // order and each cell's in its list's order: the walk tests the
    // rectangles here, one after the other in memory, and follows a pointer
    // only to an item that meets the rectangle it repaints.
    struct Item {
        RECT rect;
        CDrawItem* item;
    };
    std::vector<Item> items;
    struct Cell {
        Bounds bounds;
        int first, end;  // places in items
        // Across a row of the cell order the cells go from left to right:
        // the rightmost right edge of this cell and those before it in its
        // row, the leftmost left edge of this one and those after it, both
        // growing along the row, find the cells a rectangle may meet as the
        // rows' edges find the rows.
        int rightSoFar, leftFromHere;
    };
    std::vector<Cell> cells;  // by place in the cell order
    struct Row {
        int first, end;  // places in the cell order
        Bounds bounds;
        // The lowest bottom of this row and those before it, the highest
        // top of this row and those after it: both grow from row to row, so
        // the rows a rectangle may meet are found by a search and a stop.
        int bottomSoFar, topFromHere;
    };
    std::vector<Row> rows;
};
CellIndex s_worldDrawIndex;

// The list of the cell order's entry i.
inline CDrawItem* CellHead(int i) {
    const int entry = DrawManager::cellOrder[i];
    const int cx = ((entry & 63) + DrawManager::ringBaseX) & 63;
    const int cy = ((entry >> 6) + DrawManager::ringBaseY) & 63;
    return DrawMapThingie::table[cy][cx];
}

void BuildCellIndex() {
    CellIndex& x = s_worldDrawIndex;
    x.items.clear();
    x.cells.assign(static_cast<size_t>(DrawManager::cellOrderCount), CellIndex::Cell{});
    x.rows.clear();
    int rowSum = -1;
    for (int i = 0; i < DrawManager::cellOrderCount; ++i) {
        const int entry = DrawManager::cellOrder[i];
        const int sum = (entry & 63) + (entry >> 6);
        if (sum != rowSum) {
            x.rows.push_back(CellIndex::Row{i, i, Bounds{}, 0, 0});
            rowSum = sum;
        }
        CellIndex::Cell& cell = x.cells[i];
        cell.first = static_cast<int>(x.items.size());
        for (CDrawItem* item = CellHead(i); item; item = item->next) {
            cell.bounds.Add(item->rect);
            x.items.push_back(CellIndex::Item{item->rect, item});
        }
        cell.end = static_cast<int>(x.items.size());
        CellIndex::Row& row = x.rows.back();
        row.end = i + 1;
        row.bounds.Add(cell.bounds);
    }
    for (const CellIndex::Row& row : x.rows) {
        int right = INT32_MIN;
        for (int i = row.first; i < row.end; ++i)
            x.cells[i].rightSoFar = right = std::max(right, x.cells[i].bounds.right);
        int left = INT32_MAX;
        for (int i = row.end; i-- > row.first;)
            x.cells[i].leftFromHere = left = std::min(left, x.cells[i].bounds.left);
    }
    int bottom = INT32_MIN;
    for (CellIndex::Row& row : x.rows)
        row.bottomSoFar = bottom = std::max(bottom, row.bounds.bottom);
    int top = INT32_MAX;
    for (size_t r = x.rows.size(); r-- > 0;)
        x.rows[r].topFromHere = top = std::min(top, x.rows[r].bounds.top);
    x.current = true;
    ++x.builds;
}

// Calls visitCell for each cell of the index whose items' rectangles as
// filed may meet world (world pixels), in drawing order: the rows and, in
// each, the cells found by their growing edges, each asked its own bounds.
template <class VisitCell>
void ForEachFiledCell(const RECT& world, VisitCell visitCell) {
    const std::vector<CellIndex::Row>& rows = s_worldDrawIndex.rows;
    auto row = std::partition_point(rows.begin(), rows.end(), [&](const CellIndex::Row& r) {
        return r.bottomSoFar < world.top;
    });
    for (; row != rows.end() && row->topFromHere <= world.bottom; ++row) {
        if (!row->bounds.Meets(world)) continue;
        const auto cells = s_worldDrawIndex.cells.begin();
        auto cell = std::partition_point(
            cells + row->first, cells + row->end,
            [&](const CellIndex::Cell& c) { return c.rightSoFar < world.left; });
        for (; cell != cells + row->end && cell->leftFromHere <= world.right; ++cell)
            if (cell->bounds.Meets(world)) visitCell(*cell);
    }
}

// Calls visit for each item of a cell of the index whose rectangle as filed
// meets world (world pixels), one after the other in memory.  The drawing
// walk then asks the item's own rectangle, as the walk without the index
// does.
template <class Visit>
void ForEachFiledIn(const CellIndex::Cell& cell, const RECT& world, Visit visit) {
    for (int k = cell.first; k < cell.end; ++k) {
        const RECT& r = s_worldDrawIndex.items[k].rect;
        if (!(r.top > world.bottom || r.bottom < world.top || r.left > world.right ||
              r.right < world.left))
            visit(s_worldDrawIndex.items[k].item);
    }
}

// Calls visit for each item of the index whose rectangle as filed meets
// world, in drawing order: the cells whose items may meet it, and in those
// the items themselves.
template <class Visit>
void ForEachFiled(const RECT& world, Visit visit) {
    ForEachFiledCell(world,
                     [&](const CellIndex::Cell& cell) { ForEachFiledIn(cell, world, visit); });
}

// The cells each of a frame's rectangles may meet, as the choice between
// the rectangles and one whole repaint found them (ItemsWalkedAtMost), in
// the dirty list's order: the frame's walk of the same rectangle over the
// same index takes them up instead of looking again, so that the choice
// costs an ordinary frame nothing the walk would not do.  They hold for the
// build of the index they were found in, whose cells they point to (a
// rectangle found again in it meets the same cells), until the next
// choice.
class FoundCells {
public:
    using Cells = std::pair<const CellIndex::Cell* const*, const CellIndex::Cell* const*>;

    // Forgets what was found, before a look in the index as it now is.
    void Clear() {
        rects_.clear();
        cells_.clear();
        next_ = 0;
        build_ = s_worldDrawIndex.builds;
    }
    void Begin() { first_ = cells_.size(); }
    void Add(const CellIndex::Cell& cell) { cells_.push_back(&cell); }
    void End(const RECT& world) { rects_.push_back(Found{world, first_, cells_.size()}); }
    // The cells world may meet: those found for it when it is the next
    // rectangle found, else found now.
    Cells CellsFor(const RECT& world) {
        if (build_ == s_worldDrawIndex.builds && next_ < rects_.size()) {
            const Found& f = rects_[next_];
            if (f.world.left == world.left && f.world.top == world.top &&
                f.world.right == world.right && f.world.bottom == world.bottom) {
                ++next_;
                return {cells_.data() + f.first, cells_.data() + f.end};
            }
        }
        scratch_.clear();
        ForEachFiledCell(world, [&](const CellIndex::Cell& c) { scratch_.push_back(&c); });
        return {scratch_.data(), scratch_.data() + scratch_.size()};
    }

private:
    struct Found {
        RECT world;
        size_t first, end;  // places in cells_
    };
    std::vector<Found> rects_;
    std::vector<const CellIndex::Cell*> cells_;
    std::vector<const CellIndex::Cell*> scratch_;  // those of a rectangle not found
    size_t first_ = 0;
    size_t next_ = 0;
    unsigned build_ = 0;
};
FoundCells s_found;

// The play-area rectangle r as world pixels, cut to the play area (width x
// height); empty when nothing of it is on the play area.
RECT FiledWorldRect(const RECT& rect, int width, int height) {
    const RECT r{std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, width),
                 std::min(rect.bottom, height)};
    if (r.right <= r.left || r.bottom <= r.top) return RECT{0, 0, 0, 0};
    return RECT{r.left + g_viewOffsetX, r.top + g_viewOffsetY, r.right + g_viewOffsetX,
                r.bottom + g_viewOffsetY};
}

}  // namespace

void DrawManager::KeepCellIndex(BOOL keep) {
    s_worldDrawIndex.kept = false;
    drawitem::ForgetPlans();
    if (!keep) return;
    if (!s_worldDrawIndex.current) BuildCellIndex();
    s_worldDrawIndex.kept = true;
}

long DrawManager::ItemsWalked(const RECT* rects, int count, long enough) {
    if (!s_worldDrawIndex.current) BuildCellIndex();
    const int width = PlayAreaWidth(), height = PlayAreaHeight();
    long walked = 0;
    for (int i = 0; i < count && walked <= enough; ++i) {
        const RECT world = FiledWorldRect(rects[i], width, height);
        if (world.right > world.left) ForEachFiled(world, [&](CDrawItem*) { ++walked; });
    }
    itemsCounted += walked;
    return walked;
}

long DrawManager::ItemsWalkedAtMost(const RECT* rects, int count, long enough) {
    if (!s_worldDrawIndex.current) BuildCellIndex();
    s_found.Clear();
    const int width = PlayAreaWidth(), height = PlayAreaHeight();
    long walked = 0;
    for (int i = 0; i < count && walked <= enough; ++i) {
        const RECT world = FiledWorldRect(rects[i], width, height);
        if (world.right <= world.left) continue;
        s_found.Begin();
        ForEachFiledCell(world, [&](const CellIndex::Cell& c) {
            walked += c.end - c.first;
            s_found.Add(c);
        });
        s_found.End(world);
    }
    return walked;
}

void DrawManager::TableChanged() {
    s_worldDrawIndex.kept = false;
    s_worldDrawIndex.current = false;
    // The plans kept for the frame are found by the object's address: once
    // an object may have left the table, another may be filed at its
    // address, and none may take up its plan.
    drawitem::ForgetPlans();
}

BOOL DrawManager::IsCrowdFigure(CDrawItem* item) {
    if (item->IsPlayer()) return FALSE;
    return item->IsMobile() || (item->IsObj() && static_cast<CObj*>(item)->IsCorpse());
}

namespace {

// The figures of the crowded cells a rectangle's walk meets that lie
// behind the last MAX_FIGURES_PER_CELL of their cell (the slices of such a
// figure go with it), found once per cell and rectangle.  Asked only while
// some cell is crowded.
class CrowdedFigures {
public:
    void Clear() {
        for (int cell : seen_) done_[static_cast<size_t>(cell)] = false;
        seen_.clear();
        behind_.clear();
    }
    // TRUE for a figure, or a slice of one, that its cell does not draw;
    // the figures it lets through are counted for the tests.
    bool Behind(CDrawItem* item) {
        CDrawItem* figure = item;
        if (item->IsBigMobComponent()) figure = static_cast<CBigMobComponent*>(item)->owner;
        if (!figure || !DrawManager::IsCrowdFigure(figure)) return false;
        if (drawitem::FiguresFiledIn(figure->drawCell) > DrawManager::MAX_FIGURES_PER_CELL) {
            Count(figure->drawCell);
            if (behind_.count(figure) != 0) return true;
        }
        if (figure == item) ++DrawManager::figuresDrawn;
        return false;
    }

private:
    void Count(int cell) {
        if (done_[static_cast<size_t>(cell)]) return;
        done_[static_cast<size_t>(cell)] = true;
        seen_.push_back(cell);
        figures_.clear();
        for (CDrawItem* i =
                 DrawMapThingie::table[cell / DrawMapThingie::SIZE][cell % DrawMapThingie::SIZE];
             i; i = i->next)
            if (DrawManager::IsCrowdFigure(i)) figures_.push_back(i);
        const size_t kept = DrawManager::MAX_FIGURES_PER_CELL;
        if (figures_.size() > kept) behind_.insert(figures_.begin(), figures_.end() - kept);
    }

    bool done_[kCells] = {};
    std::vector<int> seen_;
    std::vector<CDrawItem*> figures_;
    std::unordered_set<CDrawItem*> behind_;
};

}  // namespace

long DrawManager::figuresDrawn = 0;
long DrawManager::figureAsks = 0;
long DrawManager::itemsCounted = 0;
BOOL DrawManager::skipCoveredLand = TRUE;
long DrawManager::coveredLandSkipped = 0;
long DrawManager::coveredObjectsSkipped = 0;
long DrawManager::coverRunsGathered = 0;

const M_WORD* DrawManager::cellOrder = s_cellOrder;
int DrawManager::cellOrderCount = 0;

void DrawManager::BuildCellOrder() {
    int n = 0;
    for (int sum = 0; sum <= 2 * (DrawMapThingie::SIZE - 1); ++sum)
        for (int dx = 0; dx < DrawMapThingie::SIZE; ++dx) {
            const int dy = sum - dx;
            if (dy < 0 || dy >= DrawMapThingie::SIZE) continue;
            if (dx - dy < -29 || dx - dy > 29 || sum < 31 || sum > 97) continue;
            s_cellOrder[n++] = static_cast<M_WORD>(dy << 6 | dx);
        }
    cellOrderCount = n;
}

namespace {
// Built once, before anything is drawn.
const bool cellOrderBuilt = [] {
    DrawManager::BuildCellOrder();
    return true;
}();
}  // namespace

void DrawManager::CalcRect(CDrawItem* item) {
    RectCalculator calc;
    item->Accept(calc);
}

void DrawManager::DrawClip(CDrawItem* item, const RECT& clip) {
    Drawer drawer(clip);
    item->Accept(drawer);
}

void DrawManager::GetAnchorPoint(CDrawItem* item, int* x, int* y) {
    AnchorFinder finder;
    item->Accept(finder);
    *x = finder.x;
    *y = finder.y;
}

BOOL DrawManager::IsHidden(CDrawItem* item) {
    HideTest test;
    return test.Of(item);
}

void DrawManager::DrawWorldRect(const RECT& area) {
    WorldTarget& t = thelightthingie::target;
    if (!t.origin) return;
    RECT rect = area;
    rect.left = std::max(rect.left, 0);
    rect.top = std::max(rect.top, 0);
    rect.right = std::min(rect.right, t.width);
    rect.bottom = std::min(rect.bottom, t.height);
    if (rect.right <= rect.left || rect.bottom <= rect.top) return;

    const RECT world{rect.left + g_viewOffsetX, rect.top + g_viewOffsetY,
                     rect.right + g_viewOffsetX, rect.bottom + g_viewOffsetY};
    // The items the rectangle meets, in drawing order; a drawing walk never
    // runs inside another, so one list serves every rectangle.
    static std::vector<WalkedItem> walk;
    walk.clear();
    size_t firstLand = SIZE_MAX;
    auto meets = [&](const RECT& r) {
        return !(r.top > world.bottom || r.bottom < world.top || r.left > world.right ||
                 r.right < world.left);
    };
    // Only where a cell holds more figures than it draws is any item asked
    // whether it is one.
    const bool crowdedTable = drawitem::SomeCellCrowded();
    static CrowdedFigures crowded;
    if (crowdedTable) crowded.Clear();
    HideTest hide;
    auto take = [&](CDrawItem* item) {
        if (!meets(item->rect)) return;
        if (crowdedTable && crowded.Behind(item)) return;
        if (firstLand == SIZE_MAX && skipCoveredLand && IsLand(item)) firstLand = walk.size();
        walk.push_back(WalkedItem{item, hide.Of(item) != FALSE, false, rect, -1});
    };
    if (s_worldDrawIndex.kept) {
        static std::vector<CDrawItem*> candidates;
        candidates.clear();
        // The items that may meet it are gathered first and each is asked
        // for as it is found, so that their memory is on its way while the
        // walk goes on.
        const auto [first, end] = s_found.CellsFor(world);
        for (auto cell = first; cell != end; ++cell)
            ForEachFiledIn(**cell, world, [](CDrawItem* item) {
                __builtin_prefetch(item);
                candidates.push_back(item);
            });
        for (CDrawItem* item : candidates) take(item);
    } else {
        for (int i = 0; i < cellOrderCount; ++i)
            for (CDrawItem* item = CellHead(i); item; item = item->next) take(item);
    }
    // The rectangles of a frame that share the cell index share the plans
    // of the objects too (KeepCellIndex forgets them); a rectangle alone
    // starts afresh.
    if (!s_worldDrawIndex.kept) drawitem::ForgetPlans();
    const bool allCovered = firstLand != SIZE_MAX && MarkCoveredLand(walk, firstLand, rect);
    // The rectangle starts black, height cut or not: where no land covers
    // it (between land cells of different heights) a repaint must not keep
    // what was drawn there before.  Where copies still to come write every
    // pixel, nothing drawn before them, and so nothing there before, is
    // left in the picture.
    if (!allCovered)
        for (int y = rect.top; y < rect.bottom; ++y)
            std::memset(t.origin + (static_cast<long>(y) * t.pitch + rect.left), 0,
                        static_cast<size_t>(rect.right - rect.left) * sizeof(M_WORD));
    for (const WalkedItem& e : walk) {
        if (e.skip) continue;
        if (!e.hidden) {
            Drawer drawer(e.clip, e.plan);
            e.item->Accept(drawer);
        } else {
            DrawBlendedInstead(e.item, rect);
        }
    }
}
