// The cell index: each table cell's items with their rectangles, gathered
// again only when its list changed, and the cell order laid out over the
// cells again only when the ring moved.
#include "view/CellIndex.h"

#include <array>

#include "view/DrawItemOps.h"

namespace cellindex {

namespace {

constexpr int kTableCells = DrawMapThingie::SIZE * DrawMapThingie::SIZE;

// A place of the cell order: the table cell it names for the ring as laid
// out, and the growing edges of its row.  Across a row the cells go from
// left to right: the rightmost right edge of this cell and those before it
// in its row, the leftmost left edge of this one and those after it, find
// the cells a rectangle may meet as the rows' edges find the rows.
struct Place {
    int cell;
    int rightSoFar, leftFromHere;
};

// A row of the cell order: its places, their bounds, and the lowest bottom
// of this row and those before it, the highest top of this row and those
// after it, which both grow from row to row.
struct Row {
    int first, end;
    Bounds bounds;
    int bottomSoFar, topFromHere;
    bool stale;  // a cell of it changed since its edges were found
};

struct Index {
    std::array<FiledCell, kTableCells> cells;
    std::array<bool, kTableCells> changed{};
    std::vector<int> changedCells;
    // The place of each table cell in the order as laid out, or -1.
    std::array<int, kTableCells> placeOf{};
    std::vector<Place> places;
    std::vector<int> rowOfPlace;
    std::vector<Row> rows;
    bool laidOut = false;
    unsigned build = 1;
};

// Made once and never destroyed: items leave their lists while static
// objects are torn down at exit.
Index& TheIndex() {
    static Index* index = [] {
        auto* made = new Index;
        for (int c = 0; c < kTableCells; ++c) {
            made->changed[static_cast<size_t>(c)] = true;
            made->changedCells.push_back(c);
        }
        return made;
    }();
    return *index;
}

CDrawItem* HeadOfCell(int cell) {
    return DrawMapThingie::table[cell / DrawMapThingie::SIZE][cell % DrawMapThingie::SIZE];
}

// The rows of the cell order (each a run of one dx + dy) and, for the ring
// as it stands, the table cell of every place.
void LayOut(Index& x) {
    const int count = DrawManager::cellOrderCount;
    x.places.assign(static_cast<size_t>(count), Place{});
    x.rowOfPlace.assign(static_cast<size_t>(count), 0);
    x.rows.clear();
    x.placeOf.fill(-1);
    int rowSum = -1;
    for (int i = 0; i < count; ++i) {
        const int entry = DrawManager::cellOrder[i];
        const int sum = (entry & 63) + (entry >> 6);
        if (sum != rowSum) {
            x.rows.push_back(Row{i, i, Bounds{}, 0, 0, true});
            rowSum = sum;
        }
        x.rows.back().end = i + 1;
        x.rowOfPlace[static_cast<size_t>(i)] = static_cast<int>(x.rows.size()) - 1;
        const int cx = ((entry & 63) + DrawManager::ringBaseX) & 63;
        const int cy = ((entry >> 6) + DrawManager::ringBaseY) & 63;
        const int cell = cy * DrawMapThingie::SIZE + cx;
        x.places[static_cast<size_t>(i)].cell = cell;
        x.placeOf[static_cast<size_t>(cell)] = i;
    }
    x.laidOut = true;
    ++DrawManager::cellIndexLayouts;
}

void Gather(Index& x, int cell) {
    FiledCell& c = x.cells[static_cast<size_t>(cell)];
    c.items.clear();
    c.bounds = Bounds{};
    for (CDrawItem* item = HeadOfCell(cell); item; item = item->next) {
        c.bounds.Add(item->rect);
        c.items.push_back(FiledItem{item->rect, item});
    }
    DrawManager::itemsGathered += static_cast<long>(c.items.size());
}

// The edges of the stale rows, then those that grow from row to row.
void FindEdges(Index& x) {
    for (Row& row : x.rows) {
        if (!row.stale) continue;
        row.stale = false;
        row.bounds = Bounds{};
        int right = INT32_MIN;
        for (int i = row.first; i < row.end; ++i) {
            Place& p = x.places[static_cast<size_t>(i)];
            const Bounds& b = x.cells[static_cast<size_t>(p.cell)].bounds;
            row.bounds.Add(b);
            p.rightSoFar = right = std::max(right, b.right);
        }
        int left = INT32_MAX;
        for (int i = row.end; i-- > row.first;) {
            Place& p = x.places[static_cast<size_t>(i)];
            p.leftFromHere = left =
                std::min(left, x.cells[static_cast<size_t>(p.cell)].bounds.left);
        }
    }
    int bottom = INT32_MIN;
    for (Row& row : x.rows) row.bottomSoFar = bottom = std::max(bottom, row.bounds.bottom);
    int top = INT32_MAX;
    for (size_t r = x.rows.size(); r-- > 0;)
        x.rows[r].topFromHere = top = std::min(top, x.rows[r].bounds.top);
}

}  // namespace

void CellChanged(int cell) {
    drawitem::ForgetPlans();
    if (cell < 0 || cell >= kTableCells) return;
    Index& x = TheIndex();
    if (x.changed[static_cast<size_t>(cell)]) return;
    x.changed[static_cast<size_t>(cell)] = true;
    x.changedCells.push_back(cell);
}

void AllCellsChanged() {
    for (int c = 0; c < kTableCells; ++c) CellChanged(c);
    Relayout();
}

void Relayout() {
    drawitem::ForgetPlans();
    TheIndex().laidOut = false;
}

void Update() {
    Index& x = TheIndex();
    bool any = false;
    if (!x.laidOut) {
        LayOut(x);
        any = true;
    }
    for (int cell : x.changedCells) {
        x.changed[static_cast<size_t>(cell)] = false;
        Gather(x, cell);
        const int place = x.placeOf[static_cast<size_t>(cell)];
        if (place >= 0)
            x.rows[static_cast<size_t>(x.rowOfPlace[static_cast<size_t>(place)])].stale = true;
        any = true;
    }
    x.changedCells.clear();
    if (!any) return;
    FindEdges(x);
    ++x.build;
}

unsigned Build() {
    return TheIndex().build;
}

void CellsMeeting(const RECT& world, std::vector<const FiledCell*>* out) {
    const Index& x = TheIndex();
    const std::vector<Row>& rows = x.rows;
    auto row = std::partition_point(rows.begin(), rows.end(),
                                    [&](const Row& r) { return r.bottomSoFar < world.top; });
    for (; row != rows.end() && row->topFromHere <= world.bottom; ++row) {
        if (!row->bounds.Meets(world)) continue;
        const auto places = x.places.begin();
        auto place =
            std::partition_point(places + row->first, places + row->end,
                                 [&](const Place& p) { return p.rightSoFar < world.left; });
        for (; place != places + row->end && place->leftFromHere <= world.right; ++place) {
            const FiledCell& cell = x.cells[static_cast<size_t>(place->cell)];
            if (cell.bounds.Meets(world)) out->push_back(&cell);
        }
    }
}

const FiledCell& AtPlace(int place) {
    const Index& x = TheIndex();
    return x.cells[static_cast<size_t>(x.places[static_cast<size_t>(place)].cell)];
}

}  // namespace cellindex
