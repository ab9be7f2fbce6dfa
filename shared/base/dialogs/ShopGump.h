// CShopGump: a vendor's buy list or sell list, and the shopping list it
// owns; its bill (CBillGump, BillGump.h) stands beside it, shows the list
// and sends it.
//
// The buy list shows the contents of the containers the vendor wears on
// layer 26 (its stock) and layer 27 (single pieces for resale), in list
// order, with the names and prices message 0x74 laid on them.  The sell
// list shows the offer of message 0x9E, which the gump copies.  A line of
// the shopping list names its item by serial (buy) or by its index in the
// offer (sell), so an item the server deletes meanwhile only drops its
// line.  The shop and the bill close each other; each forgets the other
// before it deletes it, so either may go first, also in the middle of the
// manager's walk over its list.
#pragma once

#include "TWTypes.h"
#include "gumps/ClickTiming.h"
#include "gumps/Gump.h"

class CBillGump;
class CContainerObj;
class CDynamicObj;
class CMobile;
class CThumbGump;

// One item of a sell offer; the gump owns the name.
struct SHOP_SELL_ITEM {
    M_DWORD serial = 0;
    M_WORD artId = 0;
    M_WORD hue = 0;
    M_WORD amount = 0;
    M_WORD price = 0;
    char* name = nullptr;
};

// One line of the shopping list, in the order lines were first added.
struct SHOP_LIST_ENTRY {
    M_BYTE layer = 0;  // 26 or 27 (buy list)
    M_DWORD serial = 0;
    M_WORD sellIndex = 0;  // sell list
    M_WORD amount = 0;     // 1 .. 999
    SHOP_LIST_ENTRY* next = nullptr;
};

class CShopGump : public CGump {
public:
    static constexpr int EQPOS_SELLS = 26;
    static constexpr int EQPOS_RESALE = 27;
    static constexpr int kBuyArt = 2160;
    static constexpr int kSellArt = 2162;
    static constexpr int kMaxLineAmount = 999;
    static constexpr RECT kList{30, 58, 228, 236};
    // Where the bill stands relative to the shop.
    static constexpr int kBillDX = 170, kBillDY = 214;

    // The buy list of a vendor, at (x, y), with its bill; null, with a log
    // line, when the vendor is not a mobile wearing a layer-26 container or
    // the art is missing.  Neither gump is linked yet.
    static CShopGump* CreateBuy(int x, int y, CObj* vendor);
    // The sell list of the offer (copied).
    static CShopGump* CreateSell(int x, int y, CObj* vendor, M_WORD count,
                                 const SHOP_SELL_ITEM* items);
    ~CShopGump() override;

    // Puts the shop and its bill on screen, the bill in front.
    void Show();

    BOOL SellMode() const { return sellMode_; }
    CMobile* Vendor() const;
    SHOP_LIST_ENTRY* ListHead() const { return list_; }
    CBillGump* Bill() const { return bill_; }
    // The bill is closing: forget it.
    void ForgetBill() { bill_ = nullptr; }
    BOOL Signing() const;
    BOOL Waiting() const { return waiting_; }
    void SetWaiting(BOOL on) { waiting_ = on; }

    // The vendor's container on a layer (26 or 27), or null.
    CContainerObj* Container(int layer) const;
    // The item of that serial in the vendor's container of the layer.
    CDynamicObj* FindItem(int layer, M_DWORD serial) const;
    const SHOP_SELL_ITEM* SellItem(int index) const;
    int SellCount() const { return sellCount_; }
    // A line's unit price and name: from its item (buy; 0 and null when
    // the item is gone) or its offer entry (sell).
    M_DWORD LinePrice(const SHOP_LIST_ENTRY& line) const;
    const char* LineName(const SHOP_LIST_ENTRY& line) const;

    // The shopping list: a line changed by delta (below 1 removes it; the
    // limits are the stock, 1 on layer 27 and 999).
    void ChangeBuyAmount(int layer, M_DWORD serial, int delta);
    void ChangeSellAmount(int index, int delta);
    // The amount step of a repeat counter (raised first, up to 100).
    static int AmountStep(int* counter);

    // An object moved in or out of the vendor's containers.
    void RemoveItem(M_DWORD serial) override;
    void RedrawFrame() override;
    // The same, the list drawn before the gump is next drawn: a server that
    // streams objects into the vendor's stock costs a list a frame.  The top
    // row keeps to its item, or to the item at its place, at once.
    void Invalidate() override;
    void Sell_RedrawFrame();
    // The arrows and the thumb.
    void ScrollDown();
    void ScrollUp();
    void AddSelected();
    // The top row (buy: item; sell: index) and its position among all rows.
    // The buy list keeps its top row by serial: when that item leaves the
    // vendor's containers, the item now at its place is the top.
    CDynamicObj* TopItem() const;
    int TopIndex() const;
    int ItemCount() const;
    // The selected item of the buy list, found again by its serial in the
    // vendor's containers; null when none is selected or it has left them.
    CDynamicObj* SelectedItem() const;

    void DrawContents(const RECT& dirty) override;
    BOOL HitTest(int x, int y) override;
    void HandleLButtonDown(int x, int y) override;
    void HandleLButtonUp(int x, int y) override;
    void HandleRButtonUp(int x, int y) override;
    void HandleMouseDrag(int x, int y) override;
    void Tick() override;
    void HandleScroll(int position, int range, CGump* thumb) override;
    BOOL IsShopGump() override { return TRUE; }
    // The arrows and add; accept goes to the bill.
    void RunCallback(DialogCallback which) override;
    WindowKind CapKind() override { return WindowKind::Shop; }
    BOOL IgnoresRemovals() override { return waiting_; }
    CGump* GetBillGump() override;

    // The selection (buy: the item's serial, 0 for none; sell: index).  The
    // server deletes and moves the vendor's items while the list is open,
    // and its pools hand a freed item's address to the next new object: the
    // list holds serials, never the items themselves.
    M_DWORD selectedSerial = 0;
    int selectedIndex = 0;
    BOOL rowSelected = FALSE;
    // The double click's repeat counter.
    int repeatCounter = 0;
    // The player's gold as the status message gives it (its low half); the
    // buy bill shows it beside the total.
    M_WORD gold = 0;

private:
    CShopGump(int x, int y, CMobile* vendor, BOOL sell, int art);
    void Build();
    void DrawList();
    // The item after / before one, across the two containers.
    CDynamicObj* NextItem(CDynamicObj* item, BOOL crossing) const;
    CDynamicObj* PrevItem(CDynamicObj* item) const;
    CDynamicObj* ItemAt(int index) const;
    int LayerOf(CDynamicObj* item) const;
    SHOP_LIST_ENTRY* FindLine(M_DWORD serial, SHOP_LIST_ENTRY** before) const;
    void RemoveLine(SHOP_LIST_ENTRY* line, SHOP_LIST_ENTRY* before);
    void LineChanged();
    int Available(int layer, M_DWORD serial, int amount) const;
    // Walks the rows from the top: each row's claim (height + separator)
    // until the callback answers FALSE.
    template <class Visit>
    void ForEachRow(Visit visit) const;
    void SelectAt(int x, int y);
    void SetThumb();
    // The buy list's top row is this item (or none).
    void SetTop(CDynamicObj* item);
    // The item of that serial in either container of the vendor.
    CDynamicObj* FindAnyItem(M_DWORD serial) const;

    BOOL sellMode_;
    int art_;
    BOOL waiting_ = FALSE;
    // The list is to be drawn before the gump is next drawn.
    BOOL redrawPending_ = FALSE;
    // Buy list: the top item's serial and its last known position.
    M_DWORD topSerial_ = 0;
    // Sell list: the top row; buy list: the position of topSerial_.
    int topIndex_ = 0;
    SHOP_SELL_ITEM* sell_ = nullptr;
    int sellCount_ = 0;
    SHOP_LIST_ENTRY* list_ = nullptr;
    CBillGump* bill_ = nullptr;
    CThumbGump* thumb_ = nullptr;
    ClickTiming click_;
};

// The shop gumps of a vendor: the server's answer to a purchase or sale
// (0x3B: 1 clears their waiting and redraws them, 0 closes them).
void UpdateShopGumps(CMobile* vendor, int action);
// Before a container's contents arrive: an open shop gump of its holder
// closes.
void CloseHolderShopGump(CContainerObj* container);
// The first top-level shop gump of the vendor, or null.
CShopGump* FindShopGump(CObj* vendor);
// The player's gold reached the shops: each takes it and redraws its bill.
void SetShopGold(M_WORD gold);
