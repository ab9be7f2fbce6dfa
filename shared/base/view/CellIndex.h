// Where the items of the draw table's cells lie on the screen, kept beside
// the table so that the repaint of a rectangle and a pick at a point visit
// only the cells whose items may meet them.  For the view's folder only.
//
// Every table cell keeps its items in list order with the rectangles they
// were filed with, and the bounds of those; the cell order's places and its
// rows (the cells of one dx + dy, drawn from left to right) keep growing
// edges that find the rows and cells a rectangle may meet by a search and
// a stop.  An item's rectangle is measured only when it is filed, so what
// a cell holds and where changes only when an item is linked into its list
// or unlinked from it (CellChanged, from the filing code) or the table is
// emptied (AllCellsChanged); the places name other cells only when the
// ring moves (Relayout).  Update gathers again only the cells changed
// since the last use, and lays the places and rows out again only after a
// move of the ring: a server may pile thousands of items on a few cells,
// and a frame that gathered every cell each time something was filed walked
// them all.  (A figure drawn without a frame shrinks its rectangle to its
// anchor point while drawn: the one kept for it still holds it.)
//
// Main thread only; the lists must not change while a visit runs.
#pragma once

#include <algorithm>
#include <climits>
#include <vector>

#include "TWTypes.h"
#include "view/DrawManager.h"

namespace cellindex {

// A union of rectangles (world pixels); empty as made.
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
    // empty bounds.
    bool Meets(const RECT& world) const {
        return top <= world.bottom && bottom >= world.top && left <= world.right &&
               right >= world.left;
    }
};

// An item of a cell's list with the rectangle it was filed with.
struct FiledItem {
    RECT rect;
    CDrawItem* item;
};

// A table cell as gathered: its items from head to tail, and their bounds.
struct FiledCell {
    Bounds bounds;
    std::vector<FiledItem> items;
};

// An item was linked into or unlinked from the list of the table cell
// (y * 64 + x).  The objects' plans the repaint kept go too: they are found
// by the object's address, and another object may now be filed at the
// address of one that left.
void CellChanged(int cell);
// Every cell's list was emptied, and the ring may stand anywhere.
void AllCellsChanged();
// The ring moved: the cell order's places name other cells.
void Relayout();

// Brings the index up to date for a visit.  Its build number changes
// whenever what it holds changed since the last call.
void Update();
unsigned Build();

// Appends the cells of the cell order (Update first) whose items may meet
// the world rectangle as filed (inclusive on every edge), in drawing order.
void CellsMeeting(const RECT& world, std::vector<const FiledCell*>* cells);

// The cell of the cell order's place (0 .. cellOrderCount - 1).
const FiledCell& AtPlace(int place);

}  // namespace cellindex
