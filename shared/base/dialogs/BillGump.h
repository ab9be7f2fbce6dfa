// CBillGump: the bill beside a shop gump (ShopGump.h).  It shows the
// shop's shopping list a line at a time with a plus and a minus button per
// visible line, the total, and the accept button: accepting signs the bill
// with the character's name, a few pixels an update, and the finished
// signature sends the purchase (0x3B) or the sale (0x9F).
//
// The line buttons carry their line's serial.  A button that a change of
// the list makes surplus may be the one whose press is running, so it is
// retired (hidden, without callback) and deleted at the bill's next update.
#pragma once

#include <vector>

#include "TWTypes.h"
#include "gumps/ButtonGump.h"
#include "gumps/ClickTiming.h"

class CButtonGump;
class CShopGump;
class CThumbGump;
struct SHOP_LIST_ENTRY;

class CBillGump : public CGump {
public:
    static constexpr int kBuyArt = 2161;
    static constexpr int kSellArt = 2163;
    static constexpr RECT kList{32, 66, 228, 156};
    static constexpr int kLineHeight = 28;
    static constexpr int kPlusArt = 55, kMinusArt = 56;
    // Where the signature goes, its font and its widest extent.
    static constexpr int kSignX = 74, kSignY = 194, kSignFont = 5, kSignMax = 124, kSignStep = 6;

    CBillGump(int x, int y, CShopGump* shop, BOOL sell);
    ~CBillGump() override;

    CShopGump* Shop() const { return shop_; }
    // The shop is closing: forget it.
    void ForgetShop() { shop_ = nullptr; }
    BOOL Signing() const { return signing_; }
    // Sums amount x unit price over the shop's lines, in 64 bits.
    void SetTotal();
    unsigned long long Total() const { return total_; }
    int SignatureWidth() const { return signatureWidth_; }
    void RedrawFrame() override;
    void ResetButtons();
    // The line buttons (plus and minus of each visible line, in creation
    // order); retired ones are not among them.
    const std::vector<CButtonGump*>& LineButtons() const { return lineButtons_; }
    int LineCount() const;
    int FirstShownIndex() const;

    // The buttons' work.
    void Sign();
    void Clear();
    void ScrollUp();
    void ScrollDown();
    void ChangeLine(M_DWORD serial, GumpCallback which, int sign);
    // Sends the list: 0x9F for a sale, 0x3B with flag 2 for a purchase.
    void Accept();

    void DrawContents(const RECT& dirty) override;
    BOOL HitTest(int x, int y) override;
    void HandleLButtonDown(int x, int y) override;
    void HandleLButtonUp(int x, int y) override;
    void HandleRButtonUp(int x, int y) override;
    void HandleMouseDrag(int x, int y) override;
    void Tick() override;
    void HandleScroll(int position, int range, CGump* thumb) override;
    void UpdateState() override;
    BOOL IsBillGump() override { return TRUE; }
    // Sign, clear, the arrows, a line's plus and minus, and accept.
    void RunCallback(DialogCallback which) override;

    SHOP_LIST_ENTRY* firstShown = nullptr;

private:
    void SetThumb();
    void DrawSignature(M_WORD* pixels, int w, int h);
    void Retire(CButtonGump* button);

    BOOL sell_;
    int art_;
    BOOL signing_ = FALSE;
    CShopGump* shop_;
    unsigned long long total_ = 0;
    int signatureWidth_ = 0;
    CThumbGump* thumb_ = nullptr;
    ClickTiming click_;
    std::vector<CButtonGump*> lineButtons_;
    std::vector<CButtonGump*> retired_;
};
