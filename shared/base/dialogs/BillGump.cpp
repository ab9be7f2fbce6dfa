/*
 * Draws and runs the bill that sits beside a shop gump. The shop's list is read fresh on every
 * redraw, starting at the line firstShown, and each redraw also rebuilds the per-line plus and
 * minus buttons to match. The scroll arrows, the thumb and HandleScroll only move firstShown and
 * redraw. Pressing accept starts the signature; UpdateState widens it on each update and calls
 * ShopAccept when it reaches full width, while Accept builds the sale or purchase packet from the
 * list. The bill owns its shop: closing the bill deletes the shop, after the shop has been told to
 * forget the bill.
 */
#include "dialogs/BillGump.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "dialogs/ShopGump.h"
#include "gumps/ButtonGump.h"
#include "gumps/GumpHandle.h"
#include "gumps/MouseManager.h"
#include "login/LoginState.h"
#include "net/ClientSock.h"
#include "net/PacketManager.h"
#include "resources/FontManager.h"
#include "resources/GumpArt.h"
#include "world/Mobile.h"

namespace {

constexpr int kBillGumpThumbX = 236, kBillGumpThumbY = 66, kBillGumpThumbTrackEnd = 154,
              kBillGumpThumbArt = 2088;
// These rectangles become buttons in the constructor: the two arrows, accept and clear.
constexpr RECT kBillGumpScrollUp{232, 50, 251, 62};
constexpr RECT kBillGumpScrollDown{232, 156, 251, 171};
constexpr RECT kBillGumpAccept{34, 196, 54, 218};
constexpr RECT kBillGumpClear{207, 200, 223, 215};
constexpr int kBillGumpFont = 9, kBillGumpHue = 543, kBillGumpTotalHue = 902,
              kBillGumpSignHue = 902;
constexpr int kBillGumpBuyFlag = 2;

// Text is placed by its top. Adding this baseline, measured on "Aq", turns a top y into the y that
// DrawString takes.
int BillGumpBaseline(int font) {
    int w = 0, h = 0, baseline = 0;
    FontManager::GetStringSize(font, "Aq", &w, &h, &baseline);
    return baseline;
}

}  // namespace

// The frame block must exist before RedrawFrame. SetTotal runs before the first drawing so that
// the total shows, and the thumb starts at 0 in a range of 1.
CBillGump::CBillGump(int xIn, int yIn, CShopGump* shop, BOOL sell)
    : CGump(xIn, yIn, nullptr, nullptr, 1, 0, 0),
      sell_(sell),
      art_(sell ? kSellArt : kBuyArt),
      shop_(shop) {
    name = "bill gump";
    GetGumpArtSize(art_, &width, &height);
    pitch = FramePitch(width);
    NewFrameBlock(0, width, height);
    firstShown = shop ? shop->ListHead() : nullptr;
    SetTotal();
    thumb_ = new CThumbGump(kBillGumpThumbX, kBillGumpThumbY, TRUE, kBillGumpThumbTrackEnd, this,
                            kBillGumpThumbArt);
    thumb_->SetValue(0, 1);
    thumb_->PutInGump(this);
    // Each area button is built from a rectangle's corners with art 0 and put straight into the
    // bill.
    auto area = [this](const RECT& r, int type, GumpCallback callback) {
        (new CButtonGump(r.left, r.top, r.right, r.bottom, this, type, CButtonGump::UP, callback,
                         0))
            ->PutInGump(this);
    };
    area(kBillGumpScrollUp, CButtonGump::AUTO_REPEAT, &CGump::BillScrollUp);
    area(kBillGumpScrollDown, CButtonGump::AUTO_REPEAT, &CGump::BillScrollDown);
    area(kBillGumpAccept, CButtonGump::PUSH, &CGump::BillSign);
    area(kBillGumpClear, CButtonGump::PUSH, &CGump::BillClear);
    RedrawFrame();
}

CBillGump::~CBillGump() {
    // The shop forgets the bill before it goes, so it does not close it again.
    if (CShopGump* shop = shop_) {
        // shop_ is cleared first so that nothing reached during the shop's deletion can find the
        // shop again through the bill.
        shop_ = nullptr;
        shop->ForgetBill();
        delete shop;
    }
}

// Each amount is widened to 64 bits before it is multiplied: 1000 items at 5,000,000 each give
// 5,000,000,000, more than 32 bits hold. With no shop, the total is 0.
void CBillGump::SetTotal() {
    total_ = 0;
    if (!shop_) return;
    for (SHOP_LIST_ENTRY* line = shop_->ListHead(); line; line = line->next)
        total_ += static_cast<unsigned long long>(line->amount) * shop_->LinePrice(*line);
}

int CBillGump::LineCount() const {
    int n = 0;
    for (SHOP_LIST_ENTRY* line = shop_ ? shop_->ListHead() : nullptr; line; line = line->next) ++n;
    return n;
}

// Walks from the head on each call, and returns the full line count when firstShown is null or not
// in the list.
int CBillGump::FirstShownIndex() const {
    int n = 0;
    for (SHOP_LIST_ENTRY* line = shop_ ? shop_->ListHead() : nullptr; line && line != firstShown;
         line = line->next)
        ++n;
    return n;
}

void CBillGump::RedrawFrame() {
    M_WORD* pixels = FramePixels(0);
    if (!pixels) return;
    const int w = FrameWidth(0), h = FrameHeight(0);
    std::fill_n(pixels, static_cast<size_t>(pitch) * h, 0);
    const BlitTarget frame(pixels, pitch, w, h);
    DrawGumpArt(CopySpanTransparent, art_, 0, 0, frame);
    const int baseline = BillGumpBaseline(kBillGumpFont);
    const BlitTarget list = frame.Clipped(kList);
    char text[128];
    int y = kList.top + 2;
    for (SHOP_LIST_ENTRY* line = firstShown; shop_ && line && y <= kList.bottom - 2;
         line = line->next, y += kLineHeight) {
        snprintf(text, sizeof text, "%d", line->amount);
        FontManager::DrawString(kList.left + 2, y + baseline, kBillGumpFont, kBillGumpHue, text,
                                list);
        const char* itemName = shop_->LineName(*line);
        // A line with no name keeps only its amount; its name and price are skipped.
        if (!itemName) continue;
        // The name stops 40 pixels short of the list's right edge, where the plus and minus
        // buttons sit at 42 and 22 from that edge.
        const BlitTarget nameArea =
            list.Clipped(RECT{kList.left, kList.top, kList.right - 40, kList.bottom});
        snprintf(text, sizeof text, "%s", itemName);
        FontManager::DrawString(kList.left + 32, y + baseline, kBillGumpFont, kBillGumpHue, text,
                                nameArea);
        snprintf(text, sizeof text, "at %u g.p.", static_cast<unsigned>(shop_->LinePrice(*line)));
        FontManager::DrawString(kList.left + 32, y + 13 + baseline, kBillGumpFont, kBillGumpHue,
                                text, list);
    }
    snprintf(text, sizeof text, "%llu", total_);
    // A sale shows only the total; a purchase shows the total and, to its right, the shop's gold.
    if (sell_) {
        FontManager::DrawString(188, 172 + baseline, kBillGumpFont, kBillGumpTotalHue, text, frame);
    } else {
        FontManager::DrawString(70, 171 + baseline, kBillGumpFont, kBillGumpTotalHue, text, frame);
        snprintf(text, sizeof text, "%d", shop_ ? shop_->gold : 0);
        FontManager::DrawString(188, 171 + baseline, kBillGumpFont, kBillGumpTotalHue, text, frame);
    }
    DrawSignature(pixels, w, h);
    ResetButtons();
}

// The button is not deleted here because its own press may be what caused this change; it stays in
// retired_ until UpdateState deletes it.
void CBillGump::Retire(CButtonGump* button) {
    button->visible = FALSE;
    button->callback = nullptr;
    button->setOwnerValue = FALSE;
    retired_.push_back(button);
}

// Walks the same visible lines as RedrawFrame. A line's buttons sit 10 pixels below its top, and
// only where that is at most 154: the line at 152 would need buttons at 162, so it gets none.
// Their height is 17 or the room left above the list bottom, whichever is less.
void CBillGump::ResetButtons() {
    std::vector<M_DWORD> shown;
    std::vector<CButtonGump*> kept;
    int y = kList.top + 2;
    for (SHOP_LIST_ENTRY* line = firstShown; shop_ && line && y <= kList.bottom - 2;
         line = line->next, y += kLineHeight) {
        shown.push_back(line->serial);
        const int top = y + 10;
        const BOOL fits = top <= kList.bottom - 2;
        const int buttonHeight = std::min(17, kList.bottom - (y + 12));
        BOOL found = FALSE;
        for (CButtonGump* button : lineButtons_) {
            // Buttons are matched to lines by the serial kept in ownerValue, so a line's plus and
            // minus are found and moved together.
            if (static_cast<M_DWORD>(button->ownerValue) != line->serial) continue;
            found = TRUE;
            if (fits) {
                button->y = top;
                button->height = buttonHeight;
                kept.push_back(button);
            } else {
                Retire(button);
            }
        }
        // A line that fits but has no buttons yet gets a new plus and minus pair.
        if (found || !fits) continue;
        const struct {
            int x, art;
            GumpCallback callback;
        } made[] = {{kList.right - 42, kPlusArt, &CGump::BillLinePlus},
                    {kList.right - 22, kMinusArt, &CGump::BillLineMinus}};
        for (const auto& m : made) {
            auto* button = new CButtonGump(m.x, top, this, CButtonGump::AUTO_REPEAT,
                                           CButtonGump::UP, m.callback, m.art, m.art, 0);
            button->ownerValue = static_cast<int>(line->serial);
            button->setOwnerValue = TRUE;
            button->height = std::min(button->height, buttonHeight);
            button->PutInGump(this);
            kept.push_back(button);
        }
    }
    // Buttons whose line scrolled away or left the list are retired once; buttons already in
    // retired_ are not added again.
    for (CButtonGump* button : lineButtons_) {
        if (std::find(kept.begin(), kept.end(), button) != kept.end()) continue;
        if (std::find(retired_.begin(), retired_.end(), button) == retired_.end()) Retire(button);
    }
    lineButtons_ = kept;
}

void CBillGump::UpdateState() {
    // Buttons retired by the last change are no longer in a press.
    for (CButtonGump* button : retired_) delete button;
    retired_.clear();
    // Signing advances one step per update. With a name 50 pixels wide the target is 52, reached
    // after nine updates (6, 12, ... 48, 52), and only then is ShopAccept called.
    if (!signing_) return;
    const char* signer = GetCurrentCharacterName();
    if (!signer || !*signer) signer = "NoName";
    const int target = std::min(FontManager::GetStringWidth(kSignFont, 255, signer) + 2,
                                static_cast<int>(kSignMax));
    signatureWidth_ = std::min(signatureWidth_ + kSignStep, target);
    RedrawFrame();
    if (signatureWidth_ < target) return;
    signing_ = FALSE;
    ShopAccept();
}

// Renders the whole name into a scratch buffer, then copies only its first signatureWidth_ columns
// into the frame. Zero pixels and anything past the frame's edge are skipped, so the signature
// appears from left to right as the width grows.
void CBillGump::DrawSignature(M_WORD* pixels, int w, int h) {
    if (signatureWidth_ <= 0) return;
    const char* signer = GetCurrentCharacterName();
    if (!signer || !*signer) signer = "NoName";
    int tw = 0, th = 0, baseline = 0;
    FontManager::GetStringSize(kSignFont, signer, &tw, &th, &baseline);
    if (tw <= 0 || th <= 0) return;
    const int sw = FramePitch(tw + 2);
    std::vector<M_WORD> scratch(static_cast<size_t>(sw) * th, 0);
    FontManager::DrawString(0, baseline, kSignFont, kBillGumpSignHue, signer,
                            BlitTarget(scratch.data(), sw, tw + 2, th));
    const int columns = std::min(signatureWidth_, tw + 2);
    for (int row = 0; row < th && kSignY + row < h; ++row)
        for (int col = 0; col < columns && kSignX + col < w; ++col) {
            const M_WORD p = scratch[static_cast<size_t>(row) * sw + col];
            if (p) pixels[static_cast<size_t>(kSignY + row) * pitch + kSignX + col] = p;
        }
}

void CBillGump::Sign() {
    // A press while signing is ignored; a new signature starts from width 0.
    if (signing_) return;
    signing_ = TRUE;
    signatureWidth_ = 0;
}

// Marks the shop as waiting, then sends every line of the list, not only the visible ones. A sale
// sends serial and amount per line; a purchase also sends the layer and kBillGumpBuyFlag. With no
// vendor, serial 0 is sent.
void CBillGump::Accept() {
    if (!shop_) return;
    shop_->SetWaiting(TRUE);
    CMobile* vendor = shop_->Vendor();
    const M_DWORD serial = vendor ? vendor->GetSerial() : 0;
    PDSTRUCT packet;
    if (sell_) {
        std::vector<PacketSellLine> lines;
        for (SHOP_LIST_ENTRY* line = shop_->ListHead(); line; line = line->next)
            lines.push_back(PacketSellLine{line->serial, line->amount});
        PacketManager::BuildSellReply(&packet, serial, lines.data(), lines.size());
    } else {
        std::vector<PacketBuyLine> lines;
        for (SHOP_LIST_ENTRY* line = shop_->ListHead(); line; line = line->next)
            lines.push_back(PacketBuyLine{line->layer, line->serial, line->amount});
        PacketManager::BuildBuyItems(&packet, serial, kBillGumpBuyFlag, lines.data(), lines.size());
    }
    WriteToOpenGame(&packet, "CGump::ShopAccept");
}

void CBillGump::Clear() {
    if (!shop_) return;
    // The handle turns false if the bill is destroyed during an amount change, so the loop and
    // what follows it stop touching the bill.
    GumpHandle self(this);
    // Each pass removes the head line by subtracting its whole amount.
    while (self && shop_ && shop_->ListHead()) {
        SHOP_LIST_ENTRY* line = shop_->ListHead();
        const M_DWORD serial = line->serial;
        if (shop_->SellMode())
            shop_->ChangeSellAmount(line->sellIndex, -line->amount);
        else
            shop_->ChangeBuyAmount(line->layer, line->serial, -line->amount);
        // A line that would not go leaves the rest alone.
        if (self && shop_ && shop_->ListHead() && shop_->ListHead()->serial == serial) break;
    }
    if (!self || !shop_) return;
    // The shop is redrawn rather than the bill, and the thumb goes back to the start.
    shop_->RedrawFrame();
    if (thumb_) thumb_->SetValue(0, 1);
}

void CBillGump::SetThumb() {
    const int count = LineCount();
    // An empty list still gives the thumb a range of 1.
    if (thumb_) thumb_->SetValue(FirstShownIndex(), count > 0 ? count : 1);
}

void CBillGump::ScrollUp() {
    if (signing_ || !shop_) return;
    // Finds the line before firstShown. At the head there is none, and when firstShown is null the
    // walk never meets it, so nothing moves in either case.
    SHOP_LIST_ENTRY* previous = nullptr;
    for (SHOP_LIST_ENTRY* line = shop_->ListHead(); line && line != firstShown; line = line->next)
        previous = line;
    if (previous && firstShown) firstShown = previous;
    RedrawFrame();
    SetThumb();
}

void CBillGump::ScrollDown() {
    if (signing_) return;
    // The last line can be scrolled to the top but not past it.
    if (firstShown && firstShown->next) firstShown = firstShown->next;
    RedrawFrame();
    SetThumb();
}

void CBillGump::HandleScroll(int position, int range, CGump*) {
    const int count = LineCount();
    if (range <= 0 || count <= 0 || !shop_) return;
    // The thumb position is scaled to a line index in 64 bits: with 10 lines, position 45 of range
    // 100 gives index 4, the fifth line. The clamp keeps a position equal to the range on the last
    // line.
    int index = static_cast<int>(static_cast<long long>(count) * position / range);
    index = std::clamp(index, 0, count - 1);
    SHOP_LIST_ENTRY* line = shop_->ListHead();
    for (int i = 0; line && i < index; ++i) line = line->next;
    firstShown = line;
    RedrawFrame();
}

void CBillGump::ChangeLine(M_DWORD serial, GumpCallback which, int sign) {
    if (signing_ || !shop_) return;
    CButtonGump* pressed = nullptr;
    // The pressed button must match both this line's serial and this callback, which tells a
    // line's plus and minus apart.
    for (CButtonGump* button : lineButtons_)
        if (static_cast<M_DWORD>(button->ownerValue) == serial && button->callback == which)
            pressed = button;
    SHOP_LIST_ENTRY* line = shop_->ListHead();
    while (line && line->serial != serial) line = line->next;
    if (!pressed || !line) return;
    // The step comes from CShopGump::AmountStep given the button's repeat count, negated for
    // minus.
    const int step = CShopGump::AmountStep(&pressed->repeatCount) * sign;
    // The shop is held in a local so the change and the redraw both go to the same shop, even if
    // shop_ is cleared meanwhile.
    CShopGump* shop = shop_;
    if (shop->SellMode())
        shop->ChangeSellAmount(line->sellIndex, step);
    else
        shop->ChangeBuyAmount(line->layer, line->serial, step);
    shop->RedrawFrame();
}

void CBillGump::DrawContents(const RECT& dirty) {
    currentFrame = 0;
    // The frame and the thumb, then the other children inside the list.
    std::vector<CGump*> hidden;
    // Every visible child except the thumb is hidden for the base drawing and shown again
    // afterwards.
    for (CGump* c = firstChild; c; c = c->next)
        if (c != thumb_ && c->visible) {
            c->visible = FALSE;
            hidden.push_back(c);
        }
    CGump::DrawContents(dirty);
    for (CGump* c : hidden) c->visible = TRUE;
    if (!visible) return;
    const RECT screen = ScreenRect();
    const RECT list{screen.left + kList.left, screen.top + kList.top, screen.left + kList.right,
                    screen.top + kList.bottom};
    // IntersectRect gives the intersection only where the two meet: a piece
    // of the screen away from the list must not draw the list's children.
    if (!RectsIntersect(dirty, list)) return;
    RECT inside;
    IntersectRect(dirty, list, &inside);
    if (RectIsEmpty(inside)) return;
    // The remaining children are drawn back to front, and only within the part of the list being
    // redrawn.
    for (CGump* c = lastChild; c; c = c->prev)
        if (c != thumb_) c->DrawContents(inside);
}

BOOL CBillGump::HitTest(int px, int py) {
    // Nothing outside the frame hits; inside it, only points where the art's hit test is nonzero.
    if (px < 0 || py < 0 || px >= width || py >= height) return FALSE;
    return GumpArtHitTest(art_, px, py) != 0;
}

void CBillGump::HandleLButtonDown(int px, int py) {
    // Pressing the bill also brings its shop to the front before the press is recorded.
    if (shop_) BringToFront(shop_, 0);
    click_.Press(px, py);
}

void CBillGump::HandleLButtonUp(int, int) {
    click_.held = FALSE;
    // Releasing ends a drag, or resets a click in state 2; capture is released either way.
    if (click_.dragging) {
        click_.dragging = FALSE;
        click_.state = 0;
    } else if (click_.state == 2) {
        click_.state = 0;
    }
    MouseManager::SetCapture(nullptr);
}

void CBillGump::HandleRButtonUp(int, int) {
    // Capture is released before the bill deletes itself, which also deletes its shop; no member
    // may be touched after the delete.
    MouseManager::SetCapture(nullptr);
    delete this;
}

void CBillGump::HandleMouseDrag(int px, int py) {
    if (!click_.held) return;
    // A press in state 1 becomes a drag once the mouse has moved far enough.
    if (click_.state == 1 && click_.MovedFrom(px, py)) {
        click_.state = 0;
        click_.dragging = TRUE;
    }
    DragMove(px, py, click_.pressX, click_.pressY);
    if (shop_) {
        RECT shopMoved{0, 0, 0, 0};
        // The shop follows the bill to x - kBillDX, y - kBillDY: the delta is that target minus
        // the shop's current position.
        shop_->MoveBy(x - CShopGump::kBillDX - shop_->x, y - CShopGump::kBillDY - shop_->y, TRUE,
                      shopMoved, FALSE);
    }
}

void CBillGump::Tick() {
    // Holding the button long enough also starts a drag without any movement.
    if (click_.Expired() && click_.held) click_.dragging = TRUE;
}

// ---- The bill's buttons ----------------------------------------------------------------

void CBillGump::RunCallback(DialogCallback which) {
    // Line buttons pass their line's serial through buttonValue; ChangeLine uses it together with
    // the callback to find the pressed button.
    switch (which) {
        case DialogCallback::BillSign:
            Sign();
            break;
        case DialogCallback::BillClear:
            Clear();
            break;
        case DialogCallback::BillScrollUp:
            ScrollUp();
            break;
        case DialogCallback::BillScrollDown:
            ScrollDown();
            break;
        case DialogCallback::BillLinePlus:
            ChangeLine(static_cast<M_DWORD>(buttonValue), &CGump::BillLinePlus, 1);
            break;
        case DialogCallback::BillLineMinus:
            ChangeLine(static_cast<M_DWORD>(buttonValue), &CGump::BillLineMinus, -1);
            break;
        case DialogCallback::ShopAccept:
            Accept();
            break;
        default:
            break;
    }
}
