/*
 * Keeps an editable list of Unicode text fields drawn over a piece of gump art; each field is a
 * child CUnicodeInputControlGump held in order in rows_. When a row reports to HandleButton, the
 * list may append a fresh row after a filled last row or drop an emptied inner row, then passes
 * the change on to the parent's HandleButton. Place lays the rows out from firstVisible_, shows
 * only rows that fit whole, and sets the arrows and background to match. A row removed while it is
 * still handling a key is hidden and parked in removed_; nearly every entry point calls
 * DeleteRemoved first, so the row is freed once that handling is over.
 */
#include "comm/UnicodeEditList.h"

#include <algorithm>
#include <cstdlib>

#include "Clock.h"
#include "TWReport.h"
#include "comm/UnicodeInputControl.h"
#include "gumps/ButtonGump.h"
#include "gumps/ClickTiming.h"
#include "gumps/GumpManager.h"
#include "gumps/MouseManager.h"
#include "resources/GumpArt.h"

namespace {

constexpr int kUnicodeListUpArt = 2435, kUnicodeListDownArt = 2437;
constexpr int kUnicodeListUp = 0, kUnicodeListDown = 1;
constexpr int kUnicodeListDragSlop = 5;
// The text of the row added after a filled last row in a labelled list; an unlabelled list adds an
// empty row instead.
const M_WORD kUnicodeListNewLabel[] = {'(', 'n', 'e', 'w', ')', 0};
const M_WORD kUnicodeListEmpty[] = {0};

// The arrow starts hidden and carries its id as its owner value, which HandleButtonPress uses to
// tell up from down.
CButtonGump* UListMakeArrow(CGump* list, int x, int y, int art, int id) {
    auto* button = new CButtonGump(x, y, list, CButtonGump::PUSH, CButtonGump::UP,
                                   &CGump::ForwardButtonPress, art, art + 1, 0);
    button->ownerValue = id;
    button->setOwnerValue = TRUE;
    button->visible = FALSE;
    button->PutInGump(list);
    return button;
}

}  // namespace

CUnicodeEditListGump* CUnicodeEditListGump::Create(int x, int y, int art, int maxRows,
                                                   int maxText) {
    // Art with no size would leave the gump with no width or height, so no list is made and the
    // caller gets null.
    if (GetGumpArtSize(art, nullptr, nullptr) <= 0) {
        TWReport::warning(
            "CUnicodeEditListGump::CUnicodeEditListGump: gump art %d is missing; not opened.\n",
            art);
        return nullptr;
    }
    return new CUnicodeEditListGump(x, y, art, maxRows, maxText);
}

CUnicodeEditListGump* CUnicodeEditListGump::CreateLabelled(int x, int y, int art, int maxRows) {
    CUnicodeEditListGump* list = Create(x, y, art, maxRows, kLabelledMaxText);
    // labelled_ is set after the constructor has run, so it only affects rows added from here on:
    // their input flag and the "(new)" label.
    if (list) list->labelled_ = TRUE;
    return list;
}

CUnicodeEditListGump::CUnicodeEditListGump(int xIn, int yIn, int art, int maxRows, int maxText)
    : CGump(xIn, yIn, nullptr, nullptr, 1, 0, 0),
      art_(art),
      maxRows_(maxRows),
      maxText_(std::clamp(maxText, 0, CUnicodeInputControlGump::MAX_TEXT)) {
    name = "unicode edit list gump";
    GetGumpArtSize(art_, &width, &height);
    pitch = FramePitch(width);
    NewFrameBlock(0, width, height);
    up_ = UListMakeArrow(this, width - 14, 8, kUnicodeListUpArt, kUnicodeListUp);
    down_ = UListMakeArrow(this, width - 14, height - 20, kUnicodeListDownArt, kUnicodeListDown);
    DrawRows();
}

// The rows, removed ones included, are children: the base destructor
// deletes them.
CUnicodeEditListGump::~CUnicodeEditListGump() = default;

int CUnicodeEditListGump::IndexOf(const CGump* row) const {
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i] == row) return static_cast<int>(i);
    return -1;
}

int CUnicodeEditListGump::Count() {
    DeleteRemoved();
    return static_cast<int>(rows_.size());
}

CUnicodeInputControlGump* CUnicodeEditListGump::Row(int index) {
    DeleteRemoved();
    if (index < 0 || index >= static_cast<int>(rows_.size())) return nullptr;
    return rows_[index];
}

void CUnicodeEditListGump::Place() {
    const int count = static_cast<int>(rows_.size());
    // With no rows this clamps to 0, since the upper bound max(-1, 0) is 0.
    firstVisible_ = std::clamp(firstVisible_, 0, std::max(count - 1, 0));
    for (int i = 0; i < count; ++i) {
        CUnicodeInputControlGump* row = rows_[i];
        row->y = kRowTop + kRowHeight * (i - firstVisible_);
        // A row only partly inside the list is hidden, not clipped.
        row->visible = row->y >= kRowTop && row->y + kRowHeight <= height;
    }
    up_->visible = firstVisible_ > 0;
    // Scrolling down stops when the last row is the top visible row.
    down_->visible = firstVisible_ + 1 < count;
    DrawRows();
}

void CUnicodeEditListGump::DrawRows() {
    M_WORD* pixels = FramePixels(0);
    if (!pixels) return;
    std::fill_n(pixels, static_cast<size_t>(pitch) * height, 0);
    const BlitTarget frame(pixels, pitch, width, height);
    DrawGumpArt(CopySpanTransparent, art_, 0, 0, frame);
    // The second art layer is drawn only as far down as the rows reach. For example, 3 rows with
    // firstVisible_ 1 show 2 * kRowHeight + 13 pixel rows of art_ - 1.
    const int shown = kRowHeight * (static_cast<int>(rows_.size()) - firstVisible_) + 13;
    DrawGumpArt(CopySpanTransparent, art_ - 1, 0, 0,
                frame.Clipped(RECT{0, 0, width, std::max(shown, 0)}));
}

void CUnicodeEditListGump::AddEntry(const M_WORD* text, int value) {
    DeleteRemoved();
    // A full list ignores further entries without any notice.
    if (static_cast<int>(rows_.size()) >= maxRows_) return;
    auto* row = new CUnicodeInputControlGump(
        kRowX, kRowTop + kRowHeight * (static_cast<int>(rows_.size()) - firstVisible_), this,
        kRowWidth, kRowHeight, CUnicodeInputControlGump::TEXT, maxText_, 1, kHue,
        labelled_ ? FALSE : TRUE, FALSE, FALSE);
    row->SetText(text ? text : kUnicodeListEmpty);
    row->value = static_cast<M_DWORD>(value);
    row->clear = TRUE;
    row->PutInGump(this);
    row->Redraw();
    rows_.push_back(row);
    Place();
}

void CUnicodeEditListGump::AddEntry(const char* text, int value) {
    M_WORD wide[CUnicodeInputControlGump::TEXT_UNITS] = {};
    // Each byte becomes one 16-bit unit of the same value. The zeroed buffer ends the text after
    // at most MAX_TEXT units.
    for (int i = 0; text && text[i] && i < CUnicodeInputControlGump::MAX_TEXT; ++i)
        wide[i] = static_cast<unsigned char>(text[i]);
    AddEntry(wide, value);
}

void CUnicodeEditListGump::Unlink(CUnicodeInputControlGump* row, BOOL deleteNow) {
    const int index = IndexOf(row);
    if (index < 0) return;
    // The selection is dropped first, so selected_ never points at a row that has been deleted or
    // parked.
    if (selected_ == row) selected_ = nullptr;
    rows_.erase(rows_.begin() + index);
    if (deleteNow) {
        delete row;
    } else {
        row->visible = FALSE;
        removed_.push_back(row);
    }
    Place();
}

void CUnicodeEditListGump::DeleteRemoved() {
    std::vector<CUnicodeInputControlGump*> removed;
    // The member is emptied before any delete runs, so a row is deleted only once.
    removed.swap(removed_);
    for (CUnicodeInputControlGump* row : removed) delete row;
}

void CUnicodeEditListGump::RemoveEntry(CUnicodeInputControlGump* row) {
    DeleteRemoved();
    // Rows that do not belong to this list are ignored, and the parent is not told.
    if (IndexOf(row) < 0) return;
    Unlink(row, TRUE);
    if (parent) parent->HandleButton(this);
}

void CUnicodeEditListGump::HandleButton(CGump* child) {
    DeleteRemoved();
    const int index = IndexOf(child);
    if (index < 0) return;
    CUnicodeInputControlGump* row = rows_[index];
    const int count = static_cast<int>(rows_.size());
    const BOOL last = index == count - 1;
    if (last && row->text[0]) {
        AddEntry(labelled_ ? kUnicodeListNewLabel : kUnicodeListEmpty, 0);
    } else if (!last && !row->text[0]) {
        // Focus goes to the row above, or to the row below when the first row was emptied. The row
        // below exists here because an emptied row is never the last one.
        CUnicodeInputControlGump* next = index > 0 ? rows_[index - 1] : rows_[index + 1];
        CGumpManager::SetActiveGump(next);
        next->HandleKey(CUnicodeInputControlGump::KEY_END);
        // When the row that takes focus sits above the visible area, the list scrolls back one row
        // to show it.
        if (index > 0 && next->y < 8 && firstVisible_ > 0) --firstVisible_;
        // The row is still handling the key that emptied it.
        Unlink(row, FALSE);
    } else if (row->hue != kHue) {
        row->hue = kHue;
        row->Redraw();
    }
    if (parent) parent->HandleButton(this);
}

void CUnicodeEditListGump::HandleButtonPress(int id) {
    if (id == kUnicodeListUp)
        ScrollUp();
    else if (id == kUnicodeListDown)
        ScrollDown();
}

int CUnicodeEditListGump::HandleKey(int code) {
    DeleteRemoved();
    // Only a labelled list with a selected row acts on Delete. Returning 1 tells the caller the
    // key was taken.
    if (!labelled_ || code != CUnicodeInputControlGump::KEY_DELETE || !selected_) return 0;
    // The last row, which holds the new-entry slot, cannot be deleted this way.
    if (selected_ != rows_.back()) RemoveEntry(selected_);
    return 1;
}

void CUnicodeEditListGump::OnActivate() {
    DeleteRemoved();
    // Moves focus from the focused row to the row after it, and scrolls one row when that row runs
    // past the bottom edge.
    const int index = IndexOf(g_focusGump);
    if (index < 0 || index + 1 >= static_cast<int>(rows_.size())) return;
    CUnicodeInputControlGump* next = rows_[index + 1];
    CGumpManager::SetActiveGump(next);
    // After the row's text, as End puts it: typed at its start, the letters
    // went in front of it.
    next->HandleKey(CUnicodeInputControlGump::KEY_END);
    if (next->y + kRowHeight > height) ScrollDown();
}

void CUnicodeEditListGump::HandleChildEvent(CGump* child) {
    DeleteRemoved();
    const int index = IndexOf(child);
    if (index < 0) return;
    // The previous selection gets back the hue it had before it was highlighted.
    if (selected_) {
        selected_->hue = static_cast<M_WORD>(savedHue_);
        selected_->Redraw();
    }
    selected_ = rows_[index];
    savedHue_ = selected_->hue;
    selected_->hue = kSelectedHue;
    selected_->Redraw();
    // The list itself becomes active, so keys such as Delete reach its HandleKey while a row is
    // selected.
    CGumpManager::SetActiveGump(this);
}

void CUnicodeEditListGump::Deactivate() {
    if (!selected_) return;
    selected_->hue = static_cast<M_WORD>(savedHue_);
    selected_->Redraw();
    selected_ = nullptr;
}

void CUnicodeEditListGump::ScrollUp() {
    DeleteRemoved();
    if (firstVisible_ <= 0) return;
    --firstVisible_;
    Place();
}

void CUnicodeEditListGump::ScrollDown() {
    DeleteRemoved();
    if (firstVisible_ + 1 >= static_cast<int>(rows_.size())) return;
    ++firstVisible_;
    Place();
}

BOOL CUnicodeEditListGump::HitTest(int px, int py) {
    return px >= 0 && py >= 0 && px < width && py < height;
}

void CUnicodeEditListGump::HandleLButtonDown(int px, int py) {
    DeleteRemoved();
    BringToFront(this, 0);
    held_ = TRUE;
    pressX_ = px;
    pressY_ = py;
    // A double click on the list itself does nothing; the state only
    // keeps the timing of the fields.
    const M_DWORD now = GetTimeMs();
    // A press within the double-click time of a first press moves the state to 2. Any other press
    // starts again at 1.
    clickState_ = clickState_ == 1 && WithinDoubleClick(pressTime_, now) ? 2 : 1;
    pressTime_ = now;
}

void CUnicodeEditListGump::HandleLButtonUp(int, int) {
    held_ = FALSE;
    if (clickState_ == 2) clickState_ = 0;
    MouseManager::SetCapture(nullptr);
}

void CUnicodeEditListGump::HandleRButtonUp(int px, int py) {
    // Converts the point into the parent's coordinates by adding the list's offset.
    if (parent) parent->HandleRButtonUp(px + x, py + y);
}

void CUnicodeEditListGump::HandleMouseDrag(int px, int py) {
    if (!held_ || !parent) return;
    // A move of 5 pixels or more on either axis cancels the click timing. The parent is moved
    // relative to the press point in every case.
    if (std::abs(px - pressX_) >= kUnicodeListDragSlop ||
        std::abs(py - pressY_) >= kUnicodeListDragSlop)
        clickState_ = 0;
    parent->DragMove(px, py, pressX_, pressY_);
}

void CUnicodeEditListGump::Tick() {
    DeleteRemoved();
    // A single press whose double-click time has run out resets the state. This is checked on each
    // tick, not only on the next press.
    if (clickState_ == 1 && !WithinDoubleClick(pressTime_)) clickState_ = 0;
}
