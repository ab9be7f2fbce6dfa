// Filing draw items into the sorted lists of their cells, and taking them
// out again.
//
// A cell's list is sorted by drawKey, so that walking it from the head draws
// its items bottom to top.  Within one key, land goes before everything
// else (the terrain tie-break); corpses and mobiles go after every item of
// their key.  The cell an item is filed in is a function of its fields
// (cell, cell shift, and for a walking mobile its direction), so callers
// change those only while the item is out of its list.
//
// Beside each list lie its keys: for every key in the list, its first and
// last item and the end of the land that leads it.  Filing finds its place
// there by halving, so that it costs the same in a cell of ten items and in
// a pile of ten thousand; the lists themselves are what they always were.
#include <algorithm>
#include <array>
#include <vector>

#include "TWReport.h"
#include "strings/AssertFail.h"
#include "view/BigMobComponent.h"
#include "view/CellIndex.h"
#include "view/DrawItemOps.h"
#include "view/DrawManager.h"
#include "view/LightPass.h"
#include "view/MapManager.h"
#include "view/Repaint.h"
#include "view/ViewGeometry.h"
#include "view/WorldView.h"

namespace {

constexpr int kMask = DrawMapThingie::SIZE - 1;
// The art of a creature comes from a data file: however tall it claims to
// be, it gets no more slices than this.
constexpr int kMaxSlices = 24;

short CellOf(int x, int y) {
    return static_cast<short>((y & kMask) * DrawMapThingie::SIZE + (x & kMask));
}

CDrawItem*& HeadOf(short cell) {
    return DrawMapThingie::table[cell / DrawMapThingie::SIZE][cell % DrawMapThingie::SIZE];
}

CDrawItem*& Head(int x, int y) {
    return HeadOf(CellOf(x, y));
}

// The items of one key in a cell's list, which lie together: the first, the
// last, and the last of the land items that lead them (null when the first
// is not land).
struct KeyRun {
    int key;
    CDrawItem* first;
    CDrawItem* last;
    CDrawItem* landEnd;
};
using CellKeys = std::vector<KeyRun>;

// Every cell's keys, sorted.  Made once and never destroyed: an item may
// leave its list while static objects are torn down at exit.
std::array<CellKeys, DrawMapThingie::SIZE * DrawMapThingie::SIZE>& AllKeys() {
    static auto* keys = new std::array<CellKeys, DrawMapThingie::SIZE * DrawMapThingie::SIZE>;
    return *keys;
}

// How many figures (the crowd cap's: mobiles but the player, and corpses)
// each cell's list holds, and how many cells hold more than a cell draws.
// While no cell does, the drawing walk and picking ask no item whether it
// is a figure: a frame meets thousands of items and a cell of more than
// eight figures is a server's doing.
std::array<int, DrawMapThingie::SIZE * DrawMapThingie::SIZE> s_figures{};
int s_crowdedCells = 0;

void CountFigure(short cell, int change) {
    int& figures = s_figures[static_cast<size_t>(cell)];
    const bool wasCrowded = figures > DrawManager::MAX_FIGURES_PER_CELL;
    figures += change;
    const bool crowded = figures > DrawManager::MAX_FIGURES_PER_CELL;
    if (crowded != wasCrowded) s_crowdedCells += crowded ? 1 : -1;
}

// After a filing that may file a figure (corpses, mobiles and the player,
// and any item filed at a given cell; land, objects and slices never are):
// the figure is counted in its cell.
void CountIfFigure(CDrawItem* item) {
    if (DrawManager::IsCrowdFigure(item)) CountFigure(item->drawCell, 1);
}

CellKeys::iterator FindKey(CellKeys& keys, int key) {
    return std::lower_bound(keys.begin(), keys.end(), key,
                            [](const KeyRun& run, int k) { return run.key < k; });
}

// The land of a key's lead grows over the land items that follow its end.
void ExtendLandLead(KeyRun& run, CDrawItem* from) {
    for (CDrawItem* it = from; it && it->drawKey == run.key && it->IsTerrain(); it = it->next)
        run.landEnd = it;
}

// Links the item into the cell's list after every item whose key is not
// larger; with the tie-break, land goes before the non-land items of its
// own key.
void Insert(CDrawItem* item, int x, int y, bool tieBreak) {
    const short cell = CellOf(x, y);
    CDrawItem*& head = HeadOf(cell);
    CellKeys& keys = AllKeys()[static_cast<size_t>(cell)];
    const int key = item->drawKey;
    const bool land = tieBreak && item->IsTerrain();
    const auto run = FindKey(keys, key);
    const bool known = run != keys.end() && run->key == key;
    // The item the new one follows; null: the head.
    CDrawItem* last = nullptr;
    if (!known)
        last = run == keys.begin() ? nullptr : std::prev(run)->last;
    else if (land)
        last = run->landEnd ? run->landEnd : run->first->prev;
    else
        last = run->last;

    item->prev = last;
    item->next = last ? last->next : head;
    if (item->next) item->next->prev = item;
    if (last)
        last->next = item;
    else
        head = item;
    item->drawCell = cell;
    cellindex::CellChanged(cell);

    if (!known) {
        keys.insert(run, KeyRun{key, item, item, item->IsTerrain() ? item : nullptr});
    } else if (land) {
        if (!run->landEnd) run->first = item;
        if (run->last == last) run->last = item;
        run->landEnd = item;
    } else {
        if (run->landEnd == run->last && item->IsTerrain()) run->landEnd = item;
        run->last = item;
    }
}

// Takes the item out of its key's run in the cell's keys, before it leaves
// the list.
void ForgetInKeys(CDrawItem* item, short cell) {
    CellKeys& keys = AllKeys()[static_cast<size_t>(cell)];
    const auto run = FindKey(keys, item->drawKey);
    if (run == keys.end() || run->key != item->drawKey) return;
    if (run->first == item && run->last == item) {
        keys.erase(run);
        return;
    }
    CDrawItem* const before = run->first == item ? nullptr : item->prev;
    CDrawItem* const after = run->last == item ? nullptr : item->next;
    if (run->first == item) run->first = after;
    if (run->last == item) run->last = before;
    if (run->landEnd == item) {
        // The land before it in the lead, if any, ends the lead now.
        run->landEnd = before;
    } else if (run->landEnd ? before == run->landEnd : run->first == after) {
        // A non-land item gone from just after the lead, or from the head
        // of a run without one: land behind it joins the lead.
        ExtendLandLead(*run, after);
    }
}

void SetScreenPosition(CDrawItem* item) {
    item->screenRow = item->locX + item->locY;
    item->screenColumn = item->locX - item->locY + MapManager::GetMapWidth();
}

// The end of every filing: listed, measured, and its area repainted, with
// the light of a lamp it now covers.
void Finish(CDrawItem* item) {
    item->inList = TRUE;
    DrawManager::CalcRect(item);
    if (!DrawManager::IsHidden(item)) DrawManager::Invalidate(item);
    InvalidateLightsCoveredBy(item);
}

// Steps 1 of filing: an item already listed is taken out through its own
// removal first, and must then be out.
void TakeOutFirst(CDrawItem* item, const char* signature) {
    if (item->inList) item->RemoveFromDrawList();
    if (item->inList) AssertFail("!inList", __FILE__, __LINE__, signature);
}

// Cuts the part of the owner's art below its foot line into bands of 44
// rows and files a slice for each in the cells in front of (fx, fy).
void FileSlices(CContainerObj* owner, int fx, int fy) {
    const int bottom = owner->rect.bottom;
    for (int k = 1; k <= kMaxSlices; ++k) {
        const int top = owner->footLine + 44 * (k - 1);
        if (top >= bottom) break;
        const int end = std::min(owner->footLine + 44 * k, bottom);
        auto* slice = new CBigMobComponent(fx + k, fy + k, top, end, owner);
        Insert(slice, fx + k, fy + k, true);
        slice->inList = TRUE;
        if (!slice->IsHidden()) DrawManager::Invalidate(slice);
    }
}

// Corpses, mobiles and the player: measured first (which sets the cell
// shift and the foot line), then filed after every item of their key.
void InsertSorted(CContainerObj* owner, int x, int y, bool slices) {
    owner->inList = TRUE;
    DrawManager::CalcRect(owner);
    const int cx = x + owner->cellShift;
    const int cy = y - owner->cellShift;
    Insert(owner, cx, cy, false);
    CountIfFigure(owner);
    if (!DrawManager::IsHidden(owner)) DrawManager::Invalidate(owner);
    if (slices && owner->rect.bottom > owner->footLine) FileSlices(owner, cx, cy);
}

// Unlinks an item from the cell whose list it heads or lies in.  A head
// that is not found where it was filed is searched for in the whole table,
// so that no list keeps a pointer to an item that is gone.
void Unlink(CDrawItem* item, int x, int y, const char* who) {
    cellindex::CellChanged(item->drawCell >= 0 ? item->drawCell : CellOf(x, y));
    if (item->drawCell >= 0) {
        ForgetInKeys(item, item->drawCell);
        // Only in a cell that holds figures is the item asked whether it is one.
        if (s_figures[static_cast<size_t>(item->drawCell)] > 0 && DrawManager::IsCrowdFigure(item))
            CountFigure(item->drawCell, -1);
    }
    if (item->prev) {
        item->prev->next = item->next;
    } else {
        CDrawItem*& head = Head(x, y);
        if (head == item) {
            head = item->next;
        } else {
            TWReport::warning(
                "%s: code would have asserted because 'DrawMapThingie::table[locY][locX] == "
                "this' evaluates to 0. searching every cell.\n",
                who);
            for (short c = 0; c < DrawMapThingie::SIZE * DrawMapThingie::SIZE; ++c)
                if (HeadOf(c) == item) {
                    HeadOf(c) = item->next;
                    cellindex::CellChanged(c);
                }
        }
    }
    if (item->next) item->next->prev = item->prev;
    item->next = item->prev = nullptr;
    item->inList = FALSE;
    item->drawCell = -1;
}

void RemoveListed(CDrawItem* item, int x, int y, const char* who) {
    if (!DrawManager::IsHidden(item)) DrawManager::Invalidate(item);
    Unlink(item, x, y, who);
    InvalidateLightsCoveredBy(item);
}

int ObjectKey(CObj& object) {
    int key = object.z;
    if (object.GetTileFlags() & 0x1) --key;
    if (object.GetHeight() > 0) ++key;
    return key;
}

// The cell of a container: shifted up-right along its screen row.
void ShiftedCell(CDrawItem& item, int* x, int* y) {
    *x = item.locX;
    *y = item.locY;
    if (item.IsContainer()) {
        const int shift = static_cast<CContainerObj&>(item).cellShift;
        *x += shift;
        *y -= shift;
    }
}

class Filer final : public DrawItemVisitorBase {
public:
    using DrawItemVisitorBase::Visit;

    void Visit(CDrawItem& item) override {
        FileByKey(item, item.z, "void CDrawItem::AddToDrawList()");
    }
    void Visit(CTerrain& cell) override {
        FileByKey(cell, cell.z - 1, "void CTerrain::AddToDrawList()");
    }
    void Visit(CTexTerr& cell) override {
        FileByKey(cell, static_cast<short>(cell.GetStandZ()) - 1, "void CTexTerr::AddToDrawList()");
    }
    void Visit(CObj& object) override {
        FileByKey(object, ObjectKey(object), "void CObj::AddToDrawList()");
    }
    void Visit(CCorpse& corpse) override {
        TakeOutFirst(&corpse, "void CCorpse::AddToDrawList()");
        corpse.drawKey = corpse.z + 1;
        SetScreenPosition(&corpse);
        InsertSorted(&corpse, corpse.locX, corpse.locY, true);
    }
    void Visit(CMobile& mobile) override {
        TakeOutFirst(&mobile, "void CMobile::AddToDrawList()");
        mobile.drawKey = mobile.z + (mobile.GetHeight() > 0 ? 1 : 0);
        SetScreenPosition(&mobile);
        int x, y;
        drawitem::StepCell(mobile, &x, &y);
        InsertSorted(&mobile, x, y, mobile.objectType < 400);
    }
    void Visit(CBigMobComponent&) override {
        // Slices are filed by their owner, never on their own.
    }

private:
    void FileByKey(CDrawItem& item, int key, const char* signature) {
        TakeOutFirst(&item, signature);
        item.drawKey = key;
        SetScreenPosition(&item);
        int x, y;
        ShiftedCell(item, &x, &y);
        Insert(&item, x, y, true);
        Finish(&item);
    }
};

class Remover final : public DrawItemVisitorBase {
public:
    using DrawItemVisitorBase::Visit;

    void Visit(CDrawItem& item) override {
        if (!item.inList)
            AssertFail("inList", __FILE__, __LINE__, "void CDrawItem::RemoveFromDrawList()");
        RemoveListed(&item, item.locX, item.locY, "CDrawItem::RemoveFromDrawList()");
    }
    void Visit(CCorpse& corpse) override {
        if (!corpse.inList)
            AssertFail("inList", __FILE__, __LINE__, "void CCorpse::RemoveFromDrawList()");
        ReleaseSlices(&corpse);
        int x, y;
        ShiftedCell(corpse, &x, &y);
        RemoveListed(&corpse, x, y, "CCorpse::RemoveFromDrawList");
    }
    void Visit(CMobile& mobile) override {
        if (!mobile.inList) return;
        ReleaseSlices(&mobile);
        int x, y;
        drawitem::StepCell(mobile, &x, &y);
        RemoveListed(&mobile, x + mobile.cellShift, y - mobile.cellShift,
                     "CMobile::RemoveFromDrawList");
    }
};

}  // namespace

// Each link into a cell's list and each unlink tells the cell index that
// the cell changed (Insert, Unlink).
void DrawManager::AddToDrawList(CDrawItem* item) {
    Filer filer;
    item->Accept(filer);
}

void DrawManager::RemoveFromDrawList(CDrawItem* item) {
    Remover remover;
    item->Accept(remover);
}

void DrawManager::AddMobileToDrawList(CMobile* mobile) {
    AddToDrawList(mobile);
    // The mobile's own step after it has been filed.
    mobile->PlayFootstepSound();
}

void DrawManager::RemoveMobileFromDrawList(CMobile* mobile) {
    RemoveFromDrawList(mobile);
}

void DrawManager::AddToDrawListAt(CDrawItem* item, int x, int y) {
    TakeOutFirst(item, "void CDrawItem::AddToDrawListAt(int, int)");
    SetScreenPosition(item);
    if (item->IsContainer()) {
        const int shift = static_cast<CContainerObj*>(item)->cellShift;
        x += shift;
        y -= shift;
    }
    Insert(item, x, y, true);
    CountIfFigure(item);
    Finish(item);
}

void DrawManager::UnlinkFromCell(CDrawItem* item, int x, int y) {
    Unlink(item, x, y, "DrawManager::UnlinkFromCell");
}

void drawitem::ForgetCellKeys() {
    for (CellKeys& keys : AllKeys()) keys.clear();
    s_figures.fill(0);
    s_crowdedCells = 0;
}

int drawitem::FiguresFiledIn(int cell) {
    return cell >= 0 && cell < static_cast<int>(s_figures.size())
               ? s_figures[static_cast<size_t>(cell)]
               : 0;
}

bool drawitem::SomeCellCrowded() {
    return s_crowdedCells > 0;
}

void DrawManager::Invalidate(CDrawItem* item) {
    if (!item->inList) return;
    const RECT r = ScreenRectOf(item);
    DirtyRect(&r);
}
