/*
 * Builds a scrolling list of one-line input rows drawn over a gump art, with arrows that show only
 * when there is somewhere to scroll. rows_ owns the rows in order and firstVisible_ is the top
 * shown row; every change to either ends in Place, which recomputes each row's y and visibility
 * and repaints the background. Row events come back through HandleButton, and the list tells its
 * parent of each change by calling the parent's HandleButton with itself.
 */
#include "dialogs/EditListGump.h"

#include <algorithm>
#include <cstring>

#include "TWReport.h"
#include "gumps/ButtonGump.h"
#include "gumps/GumpManager.h"
#include "gumps/InputControlGump.h"
#include "gumps/MouseManager.h"
#include "resources/GumpArt.h"

namespace {

constexpr int kEditListGumpUpArt = 2435, kEditListGumpDownArt = 2437;
constexpr int kEditListGumpKeyDelete = 0xE02E, kEditListGumpKeyEnd = 0xE023;
const char kEditListGumpNewRowLabel[] = "(new)";

}  // namespace

CEditListGump* CEditListGump::Create(int x, int y, int art, int maxRows, int maxText) {
    // A zero or negative size means the art is absent, so the constructor never sizes itself from
    // missing art.
    if (GetGumpArtSize(art, nullptr, nullptr) <= 0) {
        TWReport::warning("CEditListGump::CEditListGump: gump art %d is missing; not opened.\n",
                          art);
        return nullptr;
    }
    return new CEditListGump(x, y, art, maxRows, maxText, FALSE);
}

CEditListGump* CEditListGump::CreateLabelled(int x, int y, int art, int maxRows, int maxText) {
    CEditListGump* list = Create(x, y, art, maxRows, maxText);
    // Set after construction: the constructor adds no rows, so every later row still sees the
    // labelled flag.
    if (list) list->labelled_ = TRUE;
    return list;
}

CEditListGump::CEditListGump(int xIn, int yIn, int art, int maxRows, int maxText, BOOL labelled)
    : CGump(xIn, yIn, nullptr, nullptr, 1, 0, 0),
      art_(art),
      maxRows_(maxRows),
      maxText_(std::clamp(maxText, 0, CInputControlGump::MAX_TEXT)),
      labelled_(labelled) {
    name = "edit list gump";
    GetGumpArtSize(art_, &width, &height);
    pitch = FramePitch(width);
    NewFrameBlock(0, width, height);
    // Both arrows sit 14 pixels in from the right edge and start hidden until Place decides.
    up_ = new CButtonGump(width - 14, 8, this, CButtonGump::PUSH, CButtonGump::UP,
                          &CGump::ListScrollUp, kEditListGumpUpArt, kEditListGumpUpArt + 1, 0);
    down_ =
        new CButtonGump(width - 14, height - 20, this, CButtonGump::PUSH, CButtonGump::UP,
                        &CGump::ListScrollDown, kEditListGumpDownArt, kEditListGumpDownArt + 1, 0);
    for (CButtonGump* button : {up_, down_}) {
        button->visible = FALSE;
        button->PutInGump(this);
    }
    DrawRows();
}

CEditListGump::~CEditListGump() = default;

// Worked: index 0 gives 3, 1 gives 20, 2 gives 37 moved to 38, 3 gives 55, 4 gives 73 and 5 gives
// 88; a negative index gives a negative y.
int CEditListGump::RowY(int index) {
    const int y = kRowHeight * index + 3;
    switch (y) {
        case 37:
            return 38;
        case 54:
            return 55;
        case 71:
            return 73;
        default:
            return y;
    }
}

int CEditListGump::IndexOf(const CGump* row) const {
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i] == row) return static_cast<int>(i);
    return -1;
}

void CEditListGump::Place() {
    for (int i = 0; i < Count(); ++i) {
        CInputControlGump* row = rows_[i];
        row->y = RowY(i - firstVisible_);
        // Rows scrolled away get a y at or below 2 (index -1 gives -14), and rows whose bottom
        // passes the art's height are hidden too.
        row->visible = row->y > 2 && row->y + kRowHeight <= height;
    }
    if (up_) up_->visible = firstVisible_ > 0;
    // The down arrow shows while any row follows the top one, since ScrollDown may go on until the
    // last row is at the top.
    if (down_) down_->visible = firstVisible_ + 1 < Count();
    DrawRows();
}

void CEditListGump::DrawRows() {
    M_WORD* pixels = FramePixels(0);
    if (!pixels) return;
    std::fill_n(pixels, static_cast<size_t>(pitch) * height, 0);
    const BlitTarget frame(pixels, pitch, width, height);
    DrawGumpArt(CopySpanTransparent, art_, 0, 0, frame);
    // The second art is cut to the rows still shown plus 9 pixels: three rows with none scrolled
    // away give 60.
    const int shown = (Count() - firstVisible_) * kRowHeight + 9;
    DrawGumpArt(CopySpanTransparent, art_ + 1, 0, 0,
                frame.Clipped(RECT{0, 0, width, std::max(shown, 0)}));
}

void CEditListGump::AddEntry(const char* text, int value) {
    if (Count() >= maxRows_) return;
    auto* row = new CInputControlGump(kRowX, RowY(Count() - firstVisible_), this, kRowWidth,
                                      kRowHeight, CInputControlGump::TEXT, maxText_, 1, kHue,
                                      labelled_ ? FALSE : TRUE, FALSE, 0);
    row->SetText(text ? text : "");
    row->value = value;
    row->PutInGump(this);
    row->RedrawText();
    rows_.push_back(row);
    Place();
}

void CEditListGump::RemoveEntry(CInputControlGump* row) {
    const int index = IndexOf(row);
    if (index < 0) return;
    // Cleared before the delete so the highlight never points at a freed row.
    if (selected_ == row) selected_ = nullptr;
    rows_.erase(rows_.begin() + index);
    delete row;
    // Keeps the top row inside the list: with firstVisible_ at 2 and two rows left it becomes 1.
    if (firstVisible_ > 0 && firstVisible_ >= Count()) firstVisible_ = std::max(Count() - 1, 0);
    Place();
    if (parent) parent->HandleButton(this);
}

void CEditListGump::HandleButton(CGump* child) {
    const int index = IndexOf(child);
    if (index < 0) return;
    auto* row = rows_[index];
    const BOOL last = index == Count() - 1;
    // Text in the last row adds a row below it, so one empty or "(new)" row always trails the
    // entries.
    if (last && row->text[0]) {
        AddEntry(labelled_ ? kEditListGumpNewRowLabel : "", 0);
    } else if (!last && !row->text[0]) {
        CInputControlGump* next = index > 0 ? rows_[index - 1] : rows_[index + 1];
        CGumpManager::SetActiveGump(next);
        next->HandleKey(kEditListGumpKeyEnd);
        if (index > 0 && next->y < 8 && firstVisible_ > 0) --firstVisible_;
        RemoveEntry(row);
        return;
    } else if (row->hue != kHue) {
        row->hue = kHue;
        row->RedrawText();
    }
    if (parent) parent->HandleButton(this);
}

int CEditListGump::HandleKey(int code) {
    if (!labelled_ || code != kEditListGumpKeyDelete || !selected_) return 0;
    // The trailing row is never deleted, but the key still counts as handled.
    if (selected_ != rows_.back()) RemoveEntry(selected_);
    return 1;
}

void CEditListGump::OnActivate() {
    const int index = IndexOf(g_focusGump);
    // Focus moves to the next row; the last row, or focus outside the list, does nothing.
    if (index < 0 || index + 1 >= Count()) return;
    CInputControlGump* next = rows_[index + 1];
    CGumpManager::SetActiveGump(next);
    // After the row's word, as End puts it: typed at its start, the letters
    // went in front of the word.
    next->HandleKey(CInputControlGump::KEY_END);
    if (next->y + kRowHeight > height) ScrollDown();
}

void CEditListGump::HandleChildEvent(CGump* child) {
    const int index = IndexOf(child);
    if (index < 0) return;
    if (selected_) {
        // The old highlight gets back the hue it had before selection, not kHue.
        selected_->hue = static_cast<M_WORD>(savedHue_);
        selected_->RedrawText();
    }
    selected_ = rows_[index];
    savedHue_ = selected_->hue;
    selected_->hue = kSelectedHue;
    selected_->RedrawText();
    CGumpManager::SetActiveGump(this);
}

void CEditListGump::Deactivate() {
    if (!selected_) return;
    selected_->hue = static_cast<M_WORD>(savedHue_);
    selected_->RedrawText();
    selected_ = nullptr;
}

void CEditListGump::ScrollUp() {
    if (firstVisible_ <= 0) return;
    --firstVisible_;
    Place();
}

void CEditListGump::ScrollDown() {
    if (firstVisible_ + 1 >= Count()) return;
    ++firstVisible_;
    Place();
}

BOOL CEditListGump::HitTest(int px, int py) {
    return px >= 0 && py >= 0 && px < width && py < height;
}

void CEditListGump::HandleLButtonDown(int px, int py) {
    BringToFront(this, 0);
    held_ = TRUE;
    pressX_ = px;
    pressY_ = py;
}

void CEditListGump::HandleLButtonUp(int, int) {
    held_ = FALSE;
    MouseManager::SetCapture(nullptr);
}

void CEditListGump::HandleRButtonUp(int px, int py) {
    if (parent) parent->HandleRButtonUp(px + x, py + y);
}

// Dragging moves the parent window from the press point saved on button-down.
void CEditListGump::HandleMouseDrag(int px, int py) {
    if (!held_ || !parent) return;
    parent->DragMove(px, py, pressX_, pressY_);
}

void CEditListGump::RunCallback(DialogCallback which) {
    if (which == DialogCallback::ListScrollUp)
        ScrollUp();
    else if (which == DialogCallback::ListScrollDown)
        ScrollDown();
}
