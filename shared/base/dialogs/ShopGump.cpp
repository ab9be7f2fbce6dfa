// The shop gump: its construction, the shopping list and the server's news.
// Drawing and the mouse are in ShopDraw.cpp.
#include "dialogs/ShopGump.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "ProcessFlags.h"
#include "TWReport.h"
#include "dialogs/BillGump.h"
#include "gumps/ButtonGump.h"
#include "gumps/GumpHandle.h"
#include "gumps/GumpManager.h"
#include "gumps/TextManager.h"
#include "resources/GumpArt.h"
#include "world/Mobile.h"
#include "world/Obj.h"

namespace {

constexpr int kShopGumpThumbX = 236, kShopGumpThumbY = 66, kShopGumpThumbTrackEnd = 188,
              kShopGumpThumbArt = 2088;
constexpr RECT kShopGumpUpArrow{232, 48, 251, 61};
constexpr RECT kShopGumpDownArrow{234, 192, 252, 206};
constexpr int kShopGumpMessageHue = 0, kShopGumpMessageFont = 3;
constexpr int kShopGumpMaxRepeat = 100;

// Both create paths use this. It returns the vendor only when it is a mobile wearing a container
// on layer 26; otherwise it logs a warning under the caller's name and returns null.
CMobile* ShopGumpVendorMobile(CObj* vendor, const char* who) {
    if (!vendor || !vendor->IsMobile()) {
        TWReport::warning("%s: the vendor is not a known mobile; no shop opened.\n", who);
        return nullptr;
    }
    auto* mobile = static_cast<CMobile*>(vendor);
    CObj* stock = mobile->equippedItem[CShopGump::EQPOS_SELLS];
    if (!stock || !stock->IsContainer()) {
        TWReport::warning("%s: the vendor wears no container on layer %d; no shop opened.\n", who,
                          CShopGump::EQPOS_SELLS);
        return nullptr;
    }
    return mobile;
}

BOOL ShopGumpHasArt(int art, const char* who) {
    // A reported size above 0 is taken to mean the art is present.
    if (GetGumpArtSize(art, nullptr, nullptr) > 0) return TRUE;
    TWReport::warning("%s: gump art %d is missing; no shop opened.\n", who, art);
    return FALSE;
}

// These three helpers scan a container's child chain and skip non-dynamic objects. A null
// container gives null or 0.
CDynamicObj* ShopGumpFirstOf(CContainerObj* container) {
    if (!container) return nullptr;
    for (CObj* o = container->firstChild; o; o = o->worldNext)
        if (o->IsDynamic()) return static_cast<CDynamicObj*>(o);
    return nullptr;
}

CDynamicObj* ShopGumpLastOf(CContainerObj* container) {
    CDynamicObj* last = nullptr;
    if (!container) return nullptr;
    for (CObj* o = container->firstChild; o; o = o->worldNext)
        if (o->IsDynamic()) last = static_cast<CDynamicObj*>(o);
    return last;
}

int ShopGumpCountOf(CContainerObj* container) {
    int n = 0;
    if (container)
        for (CObj* o = container->firstChild; o; o = o->worldNext) n += o->IsDynamic() ? 1 : 0;
    return n;
}

}  // namespace

// The first stock item becomes both the top row and the selected row, and SetTop runs before
// Build, so the first draw already starts there.
CShopGump* CShopGump::CreateBuy(int x, int y, CObj* vendor) {
    CMobile* mobile = ShopGumpVendorMobile(vendor, "CShopGump::CShopGump");
    if (!mobile || !ShopGumpHasArt(kBuyArt, "CShopGump::CShopGump")) return nullptr;
    auto* gump = new CShopGump(x, y, mobile, FALSE, kBuyArt);
    CDynamicObj* first = ShopGumpFirstOf(gump->Container(EQPOS_SELLS));
    gump->SetTop(first);
    gump->selectedSerial = first ? first->GetSerial() : 0;
    gump->Build();
    return gump;
}

CShopGump* CShopGump::CreateSell(int x, int y, CObj* vendor, M_WORD count,
                                 const SHOP_SELL_ITEM* items) {
    CMobile* mobile = ShopGumpVendorMobile(vendor, "CShopGump::CShopGump");
    if (!mobile || !ShopGumpHasArt(kSellArt, "CShopGump::CShopGump")) return nullptr;
    auto* gump = new CShopGump(x, y, mobile, TRUE, kSellArt);
    // A count of 0 or a null items pointer leaves an empty offer with sell_ null.
    if (count > 0 && items) {
        gump->sell_ = new SHOP_SELL_ITEM[count];
        gump->sellCount_ = count;
        for (int i = 0; i < count; ++i) {
            // The struct is copied whole, then its name pointer is replaced by a copy the gump
            // owns; a null name becomes an empty string. The destructor frees these copies.
            gump->sell_[i] = items[i];
            const char* name = items[i].name ? items[i].name : "";
            const size_t n = strlen(name);
            gump->sell_[i].name = new char[n + 1];
            memcpy(gump->sell_[i].name, name, n + 1);
        }
    }
    gump->Build();
    return gump;
}

CShopGump::CShopGump(int xIn, int yIn, CMobile* vendor, BOOL sell, int art)
    : CGump(xIn, yIn, nullptr, vendor, 1, 0, 0), sellMode_(sell), art_(art) {
    name = "shop gump";
    GetGumpArtSize(art_, &width, &height);
    pitch = FramePitch(width);
    NewFrameBlock(0, width, height);
    if (!vendor->gump)
        vendor->gump = this;
    else if (!vendor->gump2)
        vendor->gump2 = this;
}

// The thumb starts at position 0 with range 1. The two auto-repeat arrows call ShopScrollUp and
// ShopScrollDown, the list is drawn once, and the bill is created last at the shop's offset.
void CShopGump::Build() {
    thumb_ = new CThumbGump(kShopGumpThumbX, kShopGumpThumbY, TRUE, kShopGumpThumbTrackEnd, this,
                            kShopGumpThumbArt);
    thumb_->SetValue(0, 1);
    thumb_->PutInGump(this);
    auto arrow = [this](const RECT& r, GumpCallback callback) {
        (new CButtonGump(r.left, r.top, r.right, r.bottom, this, CButtonGump::AUTO_REPEAT,
                         CButtonGump::UP, callback, 0))
            ->PutInGump(this);
    };
    arrow(kShopGumpUpArrow, &CGump::ShopScrollUp);
    arrow(kShopGumpDownArrow, &CGump::ShopScrollDown);
    RedrawFrame();
    bill_ = new CBillGump(x + kBillDX, y + kBillDY, this, sellMode_);
}

void CShopGump::Show() {
    PutInGump(nullptr);
    if (bill_) bill_->PutInGump(nullptr);
}

CShopGump::~CShopGump() {
    // The bill forgets the shop before it goes, so it does not close it again.
    if (CBillGump* bill = bill_) {
        bill_ = nullptr;
        bill->ForgetShop();
        delete bill;
    }
    for (int i = 0; i < sellCount_; ++i) delete[] sell_[i].name;
    delete[] sell_;
    while (list_) {
        SHOP_LIST_ENTRY* next = list_->next;
        delete list_;
        list_ = next;
    }
    // The server sends the vendor's goods again with the next list.
    if (CContainerObj* stock = Container(EQPOS_SELLS)) stock->ForgetContents();
    if (CContainerObj* resale = Container(EQPOS_RESALE)) resale->ForgetContents();
}

CMobile* CShopGump::Vendor() const {
    return owner && owner->IsMobile() ? static_cast<CMobile*>(owner) : nullptr;
}

CContainerObj* CShopGump::Container(int layer) const {
    CMobile* vendor = Vendor();
    // Only layers 26 and 27 are looked up, and a worn object that is not a container gives null.
    if (!vendor || (layer != EQPOS_SELLS && layer != EQPOS_RESALE)) return nullptr;
    CObj* worn = vendor->equippedItem[layer];
    return worn && worn->IsContainer() ? static_cast<CContainerObj*>(worn) : nullptr;
}

CDynamicObj* CShopGump::FindItem(int layer, M_DWORD serial) const {
    CContainerObj* container = Container(layer);
    if (!container) return nullptr;
    for (CObj* o = container->firstChild; o; o = o->worldNext)
        if (o->IsDynamic() && static_cast<CDynamicObj*>(o)->GetSerial() == serial)
            return static_cast<CDynamicObj*>(o);
    return nullptr;
}

const SHOP_SELL_ITEM* CShopGump::SellItem(int index) const {
    return index >= 0 && index < sellCount_ ? &sell_[index] : nullptr;
}

M_DWORD CShopGump::LinePrice(const SHOP_LIST_ENTRY& line) const {
    // In sell mode the price comes from the offer entry at the line's index. In buy mode it comes
    // from the live item, and is 0 once that item is gone.
    if (sellMode_) {
        const SHOP_SELL_ITEM* item = SellItem(line.sellIndex);
        return item ? item->price : 0;
    }
    CDynamicObj* item = FindItem(line.layer, line.serial);
    return item ? item->shopPrice : 0;
}

const char* CShopGump::LineName(const SHOP_LIST_ENTRY& line) const {
    if (sellMode_) {
        const SHOP_SELL_ITEM* item = SellItem(line.sellIndex);
        return item ? item->name : nullptr;
    }
    CDynamicObj* item = FindItem(line.layer, line.serial);
    // An item with no shop name gives an empty string, while a vanished item gives null, so
    // callers can tell the two apart.
    return item ? (item->shopName ? item->shopName : "") : nullptr;
}

BOOL CShopGump::Signing() const {
    return bill_ && bill_->Signing();
}

CGump* CShopGump::GetBillGump() {
    return bill_;
}

int CShopGump::AmountStep(int* counter) {
    // The counter is raised before it is tested and stops at 100. Presses 1–9 step by 1, 10–19 by
    // 2, 20–49 by 5, and 50 on by 10, so 20 presses add 9 + 20 + 5 = 34.
    if (*counter < kShopGumpMaxRepeat) ++*counter;
    if (*counter <= 9) return 1;
    if (*counter <= 19) return 2;
    if (*counter <= 49) return 5;
    return 10;
}

// ---- The item order across the two containers --------------------------------

int CShopGump::LayerOf(CDynamicObj* item) const {
    if (!item) return 0;
    // A null item gives 0. Only a child of the layer-27 container gives 27; any other item, even
    // one outside both containers, counts as 26.
    if (item->containedBy && item->containedBy == Container(EQPOS_RESALE)) return EQPOS_RESALE;
    return EQPOS_SELLS;
}

CDynamicObj* CShopGump::NextItem(CDynamicObj* item, BOOL crossing) const {
    if (!item) return nullptr;
    for (CObj* o = item->worldNext; o; o = o->worldNext)
        if (o->IsDynamic()) return static_cast<CDynamicObj*>(o);
    // At the end of the stock's chain, and only when crossing, the walk moves on to the first
    // piece of the layer-27 container.
    if (crossing && LayerOf(item) == EQPOS_SELLS) return ShopGumpFirstOf(Container(EQPOS_RESALE));
    return nullptr;
}

CDynamicObj* CShopGump::PrevItem(CDynamicObj* item) const {
    if (!item) return nullptr;
    for (CObj* o = item->worldPrev; o; o = o->worldPrev)
        if (o->IsDynamic()) return static_cast<CDynamicObj*>(o);
    // Stepping back always crosses, from the first layer-27 piece to the last stock item.
    if (LayerOf(item) == EQPOS_RESALE) return ShopGumpLastOf(Container(EQPOS_SELLS));
    return nullptr;
}

int CShopGump::ItemCount() const {
    if (sellMode_) return sellCount_;
    return ShopGumpCountOf(Container(EQPOS_SELLS)) + ShopGumpCountOf(Container(EQPOS_RESALE));
}

// The walk starts in the layer-27 container when the stock holds no items. It steps index times,
// so it costs O(index), and gives null past the end.
CDynamicObj* CShopGump::ItemAt(int index) const {
    CDynamicObj* item = ShopGumpFirstOf(Container(EQPOS_SELLS));
    if (!item) item = ShopGumpFirstOf(Container(EQPOS_RESALE));
    for (int i = 0; item && i < index; ++i) item = NextItem(item, TRUE);
    return item;
}

CDynamicObj* CShopGump::FindAnyItem(M_DWORD serial) const {
    // A serial of 0 means no item, so it never matches.
    if (serial == 0) return nullptr;
    if (CDynamicObj* item = FindItem(EQPOS_SELLS, serial)) return item;
    return FindItem(EQPOS_RESALE, serial);
}

CDynamicObj* CShopGump::TopItem() const {
    if (sellMode_) return nullptr;
    if (CDynamicObj* item = FindAnyItem(topSerial_)) return item;
    // The top item has gone: the one that took its place, or the last.
    const int count = ItemCount();
    // For example, if topIndex_ is 5 and only 3 items remain, the top becomes ItemAt(2), the last
    // row.
    return count > 0 ? ItemAt(std::min(topIndex_, count - 1)) : nullptr;
}

CDynamicObj* CShopGump::SelectedItem() const {
    return sellMode_ ? nullptr : FindAnyItem(selectedSerial);
}

void CShopGump::SetTop(CDynamicObj* item) {
    topSerial_ = item ? item->GetSerial() : 0;
    // The position counts the items before this one across both containers. The third stock item
    // gets 2, and a null item gets 0.
    topIndex_ = 0;
    for (CDynamicObj* before = item; before && (before = PrevItem(before)) != nullptr;) ++topIndex_;
}

int CShopGump::TopIndex() const {
    if (sellMode_) return topIndex_;
    int index = 0;
    // This is recounted from the live chain rather than read from topIndex_, because items before
    // the top may have come or gone.
    for (CDynamicObj* item = TopItem(); item && (item = PrevItem(item)) != nullptr;) ++index;
    return index;
}

void CShopGump::SetThumb() {
    if (!thumb_) return;
    const int count = ItemCount();
    // The thumb's range never drops below 1, even for an empty list.
    thumb_->SetValue(TopIndex(), count > 0 ? count : 1);
}

void CShopGump::ScrollDown() {
    // Scrolling is ignored while the bill is signing. The sell list stops at its last row, and the
    // buy list moves only when a next item exists.
    if (Signing()) return;
    if (sellMode_) {
        if (topIndex_ < sellCount_ - 1) ++topIndex_;
    } else if (CDynamicObj* next = NextItem(TopItem(), TRUE)) {
        SetTop(next);
    }
    RedrawFrame();
    SetThumb();
}

void CShopGump::ScrollUp() {
    if (Signing()) return;
    if (sellMode_) {
        if (topIndex_ > 0) --topIndex_;
    } else if (CDynamicObj* previous = PrevItem(TopItem())) {
        SetTop(previous);
    }
    RedrawFrame();
    SetThumb();
}

void CShopGump::HandleScroll(int position, int range, CGump*) {
    const int total = ItemCount();
    if (range <= 0 || total <= 0) return;
    // The 64-bit product keeps total × position from overflowing. For example, 40 items at
    // position 30 of 120 give index 10, which is then clamped to 0 … total − 1.
    int index = static_cast<int>(static_cast<long long>(total) * position / range);
    if (index > total - 1) index = total - 1;
    if (index < 0) index = 0;
    if (sellMode_)
        topIndex_ = index;
    else
        SetTop(ItemAt(index));
    RedrawFrame();
}

void CShopGump::AddSelected() {
    if (Signing()) return;
    if (sellMode_) {
        // An empty offer adds nothing. Otherwise each call raises repeatCounter, so repeated adds
        // take growing steps.
        if (sellCount_ > 0) ChangeSellAmount(selectedIndex, AmountStep(&repeatCounter));
    } else if (CDynamicObj* item = SelectedItem()) {
        ChangeBuyAmount(LayerOf(item), item->GetSerial(), AmountStep(&repeatCounter));
    }
    RedrawFrame();
}

// ---- The shopping list ------------------------------------------------------------

SHOP_LIST_ENTRY* CShopGump::FindLine(M_DWORD serial, SHOP_LIST_ENTRY** before) const {
    SHOP_LIST_ENTRY* previous = nullptr;
    // This returns the first line with the serial; sell lines are matched by serial too. The
    // before pointer gets that line's predecessor, or null when the line is the head or no line
    // matches.
    for (SHOP_LIST_ENTRY* line = list_; line; previous = line, line = line->next) {
        if (line->serial != serial) continue;
        if (before) *before = previous;
        return line;
    }
    if (before) *before = nullptr;
    return nullptr;
}

void CShopGump::RemoveLine(SHOP_LIST_ENTRY* line, SHOP_LIST_ENTRY* before) {
    // If the bill shows this line first, it moves on to the next line, or back to the previous one
    // at the list's end. The reference assignment unlinks a head line through list_ itself.
    if (bill_ && bill_->firstShown == line) bill_->firstShown = line->next ? line->next : before;
    (before ? before->next : list_) = line->next;
    delete line;
}

void CShopGump::LineChanged() {
    if (!bill_) return;
    // The bill's total is recomputed before the bill is redrawn.
    bill_->SetTotal();
    bill_->RedrawFrame();
}

void CShopGump::ChangeBuyAmount(int layer, M_DWORD serial, int delta) {
    if (sellMode_) return;
    SHOP_LIST_ENTRY* before = nullptr;
    // A buy line is keyed by serial alone; the layer argument only picks the container that
    // FindItem searches.
    SHOP_LIST_ENTRY* line = FindLine(serial, &before);
    CDynamicObj* item = FindItem(layer, serial);
    if (!line) {
        const int stock = item ? item->amount : 0;
        // A new line needs a positive delta and an item that is present, which is either a
        // layer-27 piece or stock with an amount above 0.
        if (delta > 0 && item && (layer == EQPOS_RESALE || stock > 0)) {
            auto* added = new SHOP_LIST_ENTRY;
            added->layer = static_cast<M_BYTE>(layer);
            added->serial = serial;
            int amount = delta;
            // A new line is capped at 1 for a layer-27 piece, at the stock for a stock item, and
            // at 999. A delta of 7 on a stock of 5 gives 5.
            if (layer == EQPOS_RESALE && amount > 1) amount = 1;
            if (layer == EQPOS_SELLS && amount > stock) amount = stock;
            if (amount > kMaxLineAmount) amount = kMaxLineAmount;
            added->amount = static_cast<M_WORD>(amount);
            SHOP_LIST_ENTRY** tail = &list_;
            while (*tail) tail = &(*tail)->next;
            *tail = added;
            // The first line added becomes the bill's first shown line while the bill shows none.
            if (bill_ && !bill_->firstShown) bill_->firstShown = added;
        }
    } else if (!item) {
        // The item left the vendor's container of its layer.
        RemoveLine(line, before);
    } else {
        int n = line->amount + delta;
        // An existing line is clamped the same way. A stock of 5, a line of 4 and a delta of +2
        // give 5, and any result below 1 removes the line.
        if (line->layer == EQPOS_RESALE && n >= 2) n = 1;
        if (line->layer == EQPOS_SELLS && n > item->amount) n = item->amount;
        if (n > kMaxLineAmount) n = kMaxLineAmount;
        if (n < 1)
            RemoveLine(line, before);
        else
            line->amount = static_cast<M_WORD>(n);
    }
    LineChanged();
}

void CShopGump::ChangeSellAmount(int index, int delta) {
    const SHOP_SELL_ITEM* item = SellItem(index);
    if (!sellMode_ || !item) return;
    SHOP_LIST_ENTRY* before = nullptr;
    SHOP_LIST_ENTRY* line = FindLine(item->serial, &before);
    if (!line) {
        // A sell line needs a delta of at least 1 and an offered amount above 0, and it is capped
        // at the offered amount and at 999.
        if (delta >= 1 && item->amount > 0) {
            auto* added = new SHOP_LIST_ENTRY;
            added->serial = item->serial;
            added->sellIndex = static_cast<M_WORD>(index);
            int amount = delta;
            if (amount > item->amount) amount = item->amount;
            if (amount > kMaxLineAmount) amount = kMaxLineAmount;
            added->amount = static_cast<M_WORD>(amount);
            SHOP_LIST_ENTRY** tail = &list_;
            while (*tail) tail = &(*tail)->next;
            *tail = added;
            if (bill_ && !bill_->firstShown) bill_->firstShown = added;
        }
    } else {
        int n = line->amount + delta;
        if (n > item->amount) n = item->amount;
        if (n > kMaxLineAmount) n = kMaxLineAmount;
        if (n < 1)
            RemoveLine(line, before);
        else
            line->amount = static_cast<M_WORD>(n);
    }
    LineChanged();
}

void CShopGump::RemoveItem(M_DWORD serial) {
    // Nothing changes while the bill waits for the server's answer, and nothing changes in sell
    // mode.
    if (sellMode_ || waiting_) return;
    SHOP_LIST_ENTRY* before = nullptr;
    SHOP_LIST_ENTRY* line = FindLine(serial, &before);
    if (!line) return;
    CDynamicObj* item = FindItem(line->layer, serial);
    if (item) {
        // A line whose item is still present changes only when it is a layer-26 line and its stock
        // has fallen below the line's amount; the line is then cut to that stock.
        if (line->layer != EQPOS_SELLS || item->amount >= line->amount) return;
        line->amount = item->amount;
        char text[160];
        const char* shown = item->GetDisplayName();
        snprintf(text, sizeof text, "%.100s dropped to quantity (%d).", shown ? shown : "",
                 line->amount);
        TextManager::AddSystemMessage(kShopGumpMessageHue, kShopGumpMessageFont, text);
        // A stock of 0 leaves nothing to buy.
        if (line->amount == 0) RemoveLine(line, before);
    } else {
        RemoveLine(line, before);
        TextManager::AddSystemMessage(kShopGumpMessageHue, kShopGumpMessageFont,
                                      "Item removed from shopping list.");
    }
    LineChanged();
}

// ---- The shops of a vendor ------------------------------------------------------------

CShopGump* FindShopGump(CObj* vendor) {
    // Only the top-level gump list is searched, and the first match wins.
    for (CGump* g = g_gumpList; g; g = g->next)
        if (g->IsShopGump() && g->owner == vendor) return static_cast<CShopGump*>(g);
    return nullptr;
}

void UpdateShopGumps(CMobile* vendor, int action) {
    GumpHandle walk(g_gumpList, GumpHandle::OnClose::StepNext);
    while (CGump* g = walk.get()) {
        // The next gump is taken before the current one is handled, because handling it may delete
        // this shop together with its bill.
        walk.set(g->next);
        if (!g->IsShopGump() || g->owner != vendor) continue;
        auto* shop = static_cast<CShopGump*>(g);
        if (action == 1) {
            shop->SetWaiting(FALSE);
            shop->RedrawFrame();
            if (CBillGump* bill = shop->Bill()) bill->RedrawFrame();
        } else if (action == 0) {
            const int quitting = g_quitFlag;
            // g_quitFlag is set to 1 for the delete and then restored to its previous value.
            g_quitFlag = 1;
            delete shop;
            g_quitFlag = quitting;
        }
    }
}

void CloseHolderShopGump(CContainerObj* container) {
    // The container must be held by a mobile; that mobile's shop gump, if one is open, is deleted.
    if (!container || !container->containedBy || !container->containedBy->IsMobile()) return;
    delete FindShopGump(container->containedBy);
}

void SetShopGold(M_WORD gold) {
    // Every shop gump takes the gold, whatever its vendor.
    for (CGump* g = g_gumpList; g; g = g->next) {
        if (!g->IsShopGump()) continue;
        auto* shop = static_cast<CShopGump*>(g);
        shop->gold = gold;
        if (CBillGump* bill = shop->Bill()) bill->RedrawFrame();
    }
}

// ---- The shop's buttons ---------------------------------------------------------------

void CShopGump::RunCallback(DialogCallback which) {
    // Callbacks other than these four are ignored.
    switch (which) {
        case DialogCallback::ShopScrollUp:
            ScrollUp();
            break;
        case DialogCallback::ShopScrollDown:
            ScrollDown();
            break;
        case DialogCallback::ShopAddSelected:
            AddSelected();
            break;
        case DialogCallback::ShopAccept:
            // The shop's accept button accepts its bill.
            if (CGump* bill = GetBillGump()) bill->RunCallback(which);
            break;
        default:
            break;
    }
}
