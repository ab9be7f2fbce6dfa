// The shop gump's list and its mouse.
//
// A row: the item's picture at the list's left edge + 2, its "%s at %dgp"
// text wrapped to 100 pixels at + 52, the count still available
// right-aligned at the list's right edge.  A row is as tall as its picture
// or its text, at least 44 pixels; rows are 18 pixels apart, with a bar in
// the gap.  The hit test of a press measures the same rows.
#include <algorithm>
#include <cstdio>

#include "dialogs/BillGump.h"
#include "dialogs/DialogLinks.h"
#include "dialogs/ItemArtDraw.h"
#include "dialogs/ShopGump.h"
#include "gumps/MouseManager.h"
#include "resources/FontManager.h"
#include "resources/GumpArt.h"
#include "world/Obj.h"

namespace {

constexpr int kShopDrawFont = 9;
// The selected row draws its text and its count in the first hue; every other row uses the second.
constexpr int kShopDrawSelectedHue = 33, kShopDrawHue = 543;
constexpr int kShopDrawTextWrap = 100;
// A row of exactly this height centres its picture vertically. A taller row, made so by its art or
// its wrapped text, puts the picture at the row's top.
constexpr int kShopDrawMinRow = 44;
// This is the gap below every row, and the bar is centred inside it. SelectAt adds the same value
// to each row's claim, so drawing and hit testing stay in step only while both use this constant.
constexpr int kShopDrawSeparator = 18;
// These are the bar's left cap, its tiled middle and its right cap, in that order.
constexpr int kShopDrawBarLeft = 57, kShopDrawBarMiddle = 58, kShopDrawBarRight = 59;
constexpr int kShopDrawTextDX = 52, kShopDrawArtDX = 2;

// ForEachRow builds one of these afresh for each row it visits. The text holds at most 159
// characters plus its terminator.
struct ShopDrawRow {
    int graphic = 0;
    int hue = 0;
    char text[160] = {};
    int available = 0;
    BOOL selected = FALSE;
    int artWidth = 0, artHeight = 0;
    int textHeight = 0;
    // Drawn height (at least 44).
    int Height() const { return std::max(std::max(artHeight, textHeight), kShopDrawMinRow); }
};

// Set text and graphic before calling this. The wrapped width and the baseline are discarded; only
// the picture's size and the text height feed Height().
void ShopDrawMeasure(ShopDrawRow* row) {
    ItemArtSize(row->graphic, &row->artWidth, &row->artHeight);
    int w = 0, baseline = 0;
    FontManager::CalcInfoWrap(kShopDrawFont, row->text, kShopDrawTextWrap, &w, &row->textHeight,
                              &baseline, 0);
}

// Draws a bar in the gap that starts at y. The left cap sits at the list's left edge, the right
// cap ends at its right edge, and middle pieces are tiled between them.
void ShopDrawDrawBar(const BlitTarget& target, int y) {
    const RECT& list = CShopGump::kList;
    int leftWidth = 0, rightWidth = 0, middleWidth = 0;
    GetGumpArtSize(kShopDrawBarLeft, &leftWidth, nullptr);
    GetGumpArtSize(kShopDrawBarRight, &rightWidth, nullptr);
    GetGumpArtSize(kShopDrawBarMiddle, &middleWidth, nullptr);
    int barHeight = 0;
    GetGumpArtSize(kShopDrawBarMiddle, nullptr, &barHeight);
    // This centres the bar in the gap. For example, a bar 6 pixels high in the 18-pixel gap gives
    // top = y + 6.
    const int top = y + (kShopDrawSeparator - barHeight) / 2;
    DrawGumpArt(CopySpanTransparent, kShopDrawBarLeft, list.left, top, target);
    const int rightX = list.right - rightWidth;
    // Without the width guard, a middle piece of width 0 would loop forever. The clip at rightX
    // keeps the last tile from drawing past the start of the right cap.
    if (middleWidth > 0)
        for (int x = list.left + leftWidth; x < rightX; x += middleWidth)
            DrawGumpArt(CopySpanTransparent, kShopDrawBarMiddle, x, top,
                        target.Clipped(RECT{0, 0, rightX, target.height}));
    DrawGumpArt(CopySpanTransparent, kShopDrawBarRight, rightX, top, target);
}

}  // namespace

// Visits rows from the top down and stops at the first visit that returns false. A sell row passes
// a null item and its index in the copied offer. A buy row passes its item and an index of 0.
template <class Visit>
void CShopGump::ForEachRow(Visit visit) const {
    auto fill = [](ShopDrawRow* row, const char* name, M_DWORD price, int available,
                   BOOL selected) {
        // The name is cut to 100 characters, so the text with its price always fits the 160-byte
        // row buffer.
        snprintf(row->text, sizeof row->text, "%.100s at %ugp", name ? name : "",
                 static_cast<unsigned>(price));
        row->available = available;
        row->selected = selected;
        ShopDrawMeasure(row);
    };
    if (sellMode_) {
        for (int i = topIndex_; i < sellCount_; ++i) {
            const SHOP_SELL_ITEM& item = sell_[i];
            const SHOP_LIST_ENTRY* line = FindLine(item.serial, nullptr);
            ShopDrawRow row;
            row.graphic = item.artId;
            row.hue = item.hue;
            // The count still available is the offered amount minus what the shopping list already
            // holds for that serial. An offer of 5 with 2 on the list shows 3.
            fill(&row, item.name, item.price, item.amount - (line ? line->amount : 0),
                 i == selectedIndex);
            if (!visit(row, nullptr, i)) return;
        }
        return;
    }
    CDynamicObj* top = TopItem();
    // This flag is true only when the top row lies in the layer-26 stock. The walk then runs on
    // from the stock's last item into the layer-27 container.
    const BOOL crossing = LayerOf(top) == EQPOS_SELLS;
    for (CDynamicObj* item = top; item; item = NextItem(item, crossing)) {
        const SHOP_LIST_ENTRY* line = FindLine(item->GetSerial(), nullptr);
        const int chosen = line ? line->amount : 0;
        const int layer = LayerOf(item);
        ShopDrawRow row;
        row.graphic = item->objectType;
        row.hue = item->hue;
        // A stock item offers its amount, while a layer-27 piece counts as 1; the amount already
        // on the list is taken off either. A selected serial of 0 marks no row.
        fill(&row, item->shopName, item->shopPrice,
             (layer == EQPOS_SELLS ? item->amount : 1) - chosen,
             selectedSerial != 0 && item->GetSerial() == selectedSerial);
        if (!visit(row, item, 0)) return;
    }
}

void CShopGump::RedrawFrame() {
    if (sellMode_) {
        Sell_RedrawFrame();
        return;
    }
    // A top item that has gone gives way to the one at its place for good.
    SetTop(TopItem());
    DrawList();
}

void CShopGump::Invalidate() {
    // Only the top row is re-anchored here. The drawing waits for DrawContents, so many
    // invalidations before one frame cost a single list draw.
    if (!sellMode_) SetTop(TopItem());
    redrawPending_ = TRUE;
}

void CShopGump::Sell_RedrawFrame() {
    DrawList();
}

// Both lists draw here; the rows know their mode.
void CShopGump::DrawList() {
    // The flag is cleared first, even when no pixels are available and nothing is drawn.
    redrawPending_ = FALSE;
    M_WORD* pixels = FramePixels(0);
    if (!pixels) return;
    const int w = FrameWidth(0), h = FrameHeight(0);
    // The whole frame is zeroed before the background art is drawn, so rows that have scrolled
    // away leave no trace.
    std::fill_n(pixels, static_cast<size_t>(pitch) * h, 0);
    const BlitTarget frame(pixels, pitch, w, h);
    DrawGumpArt(CopySpanTransparent, art_, 0, 0, frame);
    // Row art and text are clipped to kList, so no row can spill outside the list area.
    const BlitTarget list = frame.Clipped(kList);
    int y = kList.top + 8;
    BOOL first = TRUE;
    BOOL ended = TRUE;
    ForEachRow([&](const ShopDrawRow& row, CDynamicObj*, int) {
        if (!first) {
            ShopDrawDrawBar(list, y);
            y += kShopDrawSeparator;
        }
        // A row is drawn only if it starts at or above bottom − 2. It may still be cut off by the
        // clip. Note that the bar for this row has already been drawn. ended = FALSE records that
        // rows remained undrawn.
        if (y > kList.bottom - 2) {
            ended = FALSE;
            return false;
        }
        first = FALSE;
        const int height = row.Height();
        // The picture is centred only in a minimum-height row. A 30-pixel picture in a 44-pixel
        // row is drawn at y + 7.
        const int artY = height == kShopDrawMinRow ? y + (kShopDrawMinRow - row.artHeight) / 2 : y;
        DrawItemArt(list, row.graphic, row.hue, kList.left + kShopDrawArtDX, artY);
        const int hue = row.selected ? kShopDrawSelectedHue : kShopDrawHue;
        FontManager::DrawstringBuf(kList.left + kShopDrawTextDX, y + 2, kShopDrawFont, hue,
                                   row.text, kShopDrawTextWrap, list, 0, 0, FALSE);
        char count[16];
        snprintf(count, sizeof count, "%d", row.available);
        int cw = 0, ch = 0, baseline = 0;
        FontManager::GetStringSize(kShopDrawFont, count, &cw, &ch, &baseline);
        // The count is right-aligned at the list's right edge. With height 44, ch 12 and baseline
        // 10, it is drawn at y + 40.
        FontManager::DrawString(kList.right - cw, y + height - ch + baseline - 2, kShopDrawFont,
                                hue, count, list);
        y += height;
        return true;
    });
    // A closing bar follows the last row only when every row was drawn, at least one row exists,
    // and the whole 18-pixel gap fits above bottom − 2.
    if (ended && !first && y + kShopDrawSeparator <= kList.bottom - 2) ShopDrawDrawBar(list, y);
}

void CShopGump::SelectAt(int px, int py) {
    // A press outside the list area, or above 6 pixels below its top, selects nothing and leaves
    // rowSelected untouched.
    if (px < kList.left || px >= kList.right || py < kList.top + 6 || py >= kList.bottom) return;
    int o = py - (kList.top + 6);
    ForEachRow([&](const ShopDrawRow& row, CDynamicObj* item, int index) {
        // Each row claims its height plus the gap below it. Because the test is o > claim, a
        // 44-pixel row (claim 62) takes offsets 0 to 62, and offset 63 reaches the next row as 1.
        const int claim = row.Height() + kShopDrawSeparator;
        if (o > claim) {
            o -= claim;
            return true;
        }
        // The flag is set only when a row takes the press; a press below the last row leaves it as
        // the caller set it.
        rowSelected = TRUE;
        if (sellMode_) {
            selectedIndex = index;
        } else {
            selectedSerial = item ? item->GetSerial() : 0;
        }
        return false;
    });
    if (rowSelected) RedrawFrame();
}

// A list marked by Invalidate is drawn here, just before the base class draws frame 0.
void CShopGump::DrawContents(const RECT& dirty) {
    if (redrawPending_) DrawList();
    currentFrame = 0;
    CGump::DrawContents(dirty);
}

// A point must lie inside the gump's bounds and also hit the background art.
BOOL CShopGump::HitTest(int px, int py) {
    if (px < 0 || py < 0 || px >= width || py >= height) return FALSE;
    return GumpArtHitTest(art_, px, py) != 0;
}

void CShopGump::HandleLButtonDown(int px, int py) {
    BringToFront(this, 0);
    // This is cleared before SelectAt, so a press that lands on no row leaves it FALSE. That lets
    // a later drag move the gump.
    rowSelected = FALSE;
    click_.Press(px, py);
    SelectAt(px, py);
}

void CShopGump::HandleLButtonUp(int, int) {
    click_.held = FALSE;
    // A release that ends a drag only resets the click. A release with click state 2 adds the
    // selected row, releasing the capture first and returning early.
    if (click_.dragging) {
        click_.dragging = FALSE;
        click_.state = 0;
    } else if (click_.state == 2) {
        click_.state = 0;
        MouseManager::SetCapture(nullptr);
        ShopAddSelected();
        return;
    }
    MouseManager::SetCapture(nullptr);
}

void CShopGump::HandleRButtonUp(int, int) {
    // Capture is released before the delete, and nothing afterwards touches the deleted object.
    MouseManager::SetCapture(nullptr);
    delete this;
}

void CShopGump::HandleMouseDrag(int px, int py) {
    if (!click_.held) return;
    // A press in state 1 that moves far enough from where it started turns into a drag.
    if (click_.state == 1 && click_.MovedFrom(px, py)) {
        click_.state = 0;
        click_.dragging = TRUE;
    }
    // A press that selected a row does not move the gump.
    if (rowSelected) return;
    DragMove(px, py, click_.pressX, click_.pressY);
    if (bill_) {
        RECT billMoved{0, 0, 0, 0};
        // The delta is computed from the bill's current position, so the bill always lands at x +
        // 170, y + 214, wherever it stood before.
        bill_->MoveBy(x + kBillDX - bill_->x, y + kBillDY - bill_->y, TRUE, billMoved, FALSE);
    }
}

void CShopGump::Tick() {
    // Once the click timer has expired, a button still held becomes a drag. Otherwise, a buy row
    // that was selected answers an open target cursor with its item.
    if (!click_.Expired()) return;
    if (click_.held) {
        click_.dragging = TRUE;
        return;
    }
    if (!rowSelected || sellMode_ || !dialog_links::TargetCursorUp()) return;
    if (CDynamicObj* item = SelectedItem()) dialog_links::AnswerTarget(item);
}
