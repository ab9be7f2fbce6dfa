// The vendor's buy and sell lists with their bill: the shopping list's
// limits, scrolling across the vendor's two containers, the bill's lines
// and buttons, the signature and the purchase or sale it sends, the
// server's answers, and the two windows closing each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ByteWriter.h"
#include "DialogTestSupport.h"
#include "config/Config.h"
#include "dialogs/BillGump.h"
#include "dialogs/DialogMessages.h"
#include "dialogs/ShopGump.h"
#include "gumps/ButtonGump.h"
#include "gumps/GumpManager.h"
#include "login/FrontEnd.h"
#include "net/PacketManager.h"
#include "net/WorldMessageState.h"
#include "resources/FontManager.h"
#include "world/ObjectManager.h"

namespace {

namespace items = tw::datafiles::dialogs;
using tw::test::Bytes;

constexpr M_DWORD kShopGumpVendor = 0x00000050;
constexpr M_DWORD kShopGumpStock = 0x40000500, kShopGumpResale = 0x40000501;

class ShopGumpTest : public tw::test::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        RegisterWorldHandlers();
        RegisterDialogMessageHandlers();
        LoadFonts();
        vendor = new CMobile(kShopGumpVendor, 0x190, 0);
        vendor->ToWorld(Coords(static_cast<short>(player->locX + 1), player->locY, 0));
        // The goods containers are of the graphic whose contents the shop
        // follows.
        stock = new CContainerObj(kShopGumpStock, VENDOR_STOCK_CONTAINER, 0, TRUE);
        stock->ToEquipped(vendor, 26);
        resale = new CContainerObj(kShopGumpResale, VENDOR_STOCK_CONTAINER, 0, TRUE);
        resale->ToEquipped(vendor, 27);
        frontend::currentCharName[0] = 0;
    }
    // Goods in list order: each 0x25 puts its item at the head of the
    // contents list, so they arrive last first.
    void Stock(const std::vector<std::pair<M_DWORD, int>>& goods,
               M_DWORD container = kShopGumpStock) {
        for (auto it = goods.rbegin(); it != goods.rend(); ++it) {
            CDynamicObj* item = Put(it->first, items::kBottle, it->second, 20, 20, container);
            item->shopPrice = 10 + (it->first & 0xF);
            item->SetShopName("ale");
        }
    }
    CShopGump* OpenBuy() {
        CGump* gump = CGumpManager::OpenGump(vendor, 48, nullptr, 0);
        EXPECT_TRUE(gump && gump->IsShopGump());
        return static_cast<CShopGump*>(gump);
    }
    static int Amount(CShopGump* shop, M_DWORD serial) {
        for (SHOP_LIST_ENTRY* line = shop->ListHead(); line; line = line->next)
            if (line->serial == serial) return line->amount;
        return 0;
    }
    // Runs the bill's updates until the signature is complete; the count.
    static int SignToTheEnd(CBillGump* bill) {
        bill->Sign();
        int updates = 0;
        while (bill->Signing() && updates < 100) {
            bill->UpdateState();
            ++updates;
        }
        return updates;
    }
    CMobile* vendor = nullptr;
    CContainerObj* stock = nullptr;
    CContainerObj* resale = nullptr;
};

TEST_F(ShopGumpTest, LinesKeepToTheStockToOnePieceForResaleAndTo999) {
    Stock({{0x40000510, 5}, {0x40000511, 2000}});
    Stock({{0x40000520, 1}}, kShopGumpResale);
    CShopGump* shop = OpenBuy();
    struct Step {
        int layer;
        M_DWORD serial;
        int delta;
        int expected;
    } const steps[] = {
        {26, 0x40000510, 3, 3},      {26, 0x40000510, 4, 5},     // up to the stock of 5
        {26, 0x40000511, 1500, 999}, {26, 0x40000511, 10, 999},  // never above 999
        {27, 0x40000520, 4, 1},      {27, 0x40000520, 1, 1},     // one piece for resale
        {26, 0x40000512, 1, 0},                                  // not in the container
        {26, 0x40000510, -5, 0},                                 // the whole amount: gone
        {26, 0x40000510, -1, 0},                                 // nothing to take from
    };
    for (const Step& s : steps) {
        shop->ChangeBuyAmount(s.layer, s.serial, s.delta);
        EXPECT_EQ(Amount(shop, s.serial), s.expected) << s.serial << " by " << s.delta;
    }
    // 999 at 11 and one at 10.
    EXPECT_EQ(shop->Bill()->Total(), 999ull * 11 + 10);
}

TEST_F(ShopGumpTest, RemovingTheFirstShownLineShowsTheNextOrThePrevious) {
    Stock({{0x40000510, 5}, {0x40000511, 5}, {0x40000512, 5}});
    CShopGump* shop = OpenBuy();
    CBillGump* bill = shop->Bill();
    for (M_DWORD s : {0x40000510u, 0x40000511u, 0x40000512u}) shop->ChangeBuyAmount(26, s, 1);
    ASSERT_EQ(bill->firstShown->serial, 0x40000510u) << "the first line added";
    shop->ChangeBuyAmount(26, 0x40000510, -1);
    EXPECT_EQ(bill->firstShown->serial, 0x40000511u) << "the next line";
    bill->ScrollDown();
    EXPECT_EQ(bill->firstShown->serial, 0x40000512u);
    shop->ChangeBuyAmount(26, 0x40000512, -1);
    EXPECT_EQ(bill->firstShown->serial, 0x40000511u) << "the last went: the previous";
    shop->ChangeBuyAmount(26, 0x40000511, -1);
    EXPECT_EQ(bill->firstShown, nullptr);
}

TEST_F(ShopGumpTest, ScrollingCrossesFromTheStockToTheResaleContainerAndBack) {
    Stock({{0x40000510, 5}, {0x40000511, 5}});
    Stock({{0x40000520, 1}, {0x40000521, 1}}, kShopGumpResale);
    CShopGump* shop = OpenBuy();
    const M_DWORD down[] = {0x40000511, 0x40000520, 0x40000521, 0x40000521};
    for (M_DWORD expected : down) {
        shop->ScrollDown();
        EXPECT_EQ(shop->TopItem()->GetSerial(), expected);
    }
    EXPECT_EQ(shop->TopIndex(), 3);
    const M_DWORD up[] = {0x40000520, 0x40000511, 0x40000510, 0x40000510};
    for (M_DWORD expected : up) {
        shop->ScrollUp();
        EXPECT_EQ(shop->TopItem()->GetSerial(), expected);
    }
    // The thumb: item number (4 x position / range), at most the last.
    shop->HandleScroll(50, 100, nullptr);
    EXPECT_EQ(shop->TopItem()->GetSerial(), 0x40000520u);
    shop->HandleScroll(100, 100, nullptr);
    EXPECT_EQ(shop->TopItem()->GetSerial(), 0x40000521u);
    // Nothing moves while the bill is signed.
    shop->Bill()->Sign();
    shop->ScrollUp();
    EXPECT_EQ(shop->TopItem()->GetSerial(), 0x40000521u);
}

// Goods the server puts into or takes out of the stock while the list is
// open are drawn when the list is next drawn, once (a server streaming
// thousands of them once cost a list drawn for each); the top row keeps to
// its good, or to the good at its place, as each change comes.
TEST_F(ShopGumpTest, GoodsComingAndGoingAreDrawnOnceBeforeTheNextDraw) {
    auto good = [this](M_DWORD serial, int x) {
        CDynamicObj* item = Put(serial, items::kBottle, 5, x, 20, kShopGumpStock);
        item->shopPrice = 10;
        item->SetShopName("ale");
    };
    for (int i = 0; i < 4; ++i) good(0x40000510 + i, 1 + i);
    CShopGump* shop = OpenBuy();
    shop->ScrollDown();
    ASSERT_EQ(shop->TopItem()->GetSerial(), 0x40000511u);
    auto picture = [shop] { return tw::test::FramePicture(shop).pixels; };
    const std::vector<M_WORD> before = picture();

    // The good above the top row goes, then the top row's own: the good
    // now at the top row's place is the top.
    CObjectManager::FindObject(0x40000510)->Release();
    CObjectManager::FindObject(0x40000511)->Release();
    for (int i = 0; i < 20; ++i) good(0x40000520 + i, 3);
    EXPECT_EQ(picture(), before) << "nothing is drawn good by good";
    EXPECT_EQ(shop->TopItem()->GetSerial(), 0x40000512u);

    shop->DrawContents(RECT{0, 0, 640, 480});
    const std::vector<M_WORD> drawn = picture();
    EXPECT_NE(drawn, before);
    shop->RedrawFrame();
    EXPECT_EQ(picture(), drawn);
}

TEST_F(ShopGumpTest, TheSignatureGrowsSixPixelsAnUpdateUpTo124) {
    CShopGump* shop = OpenBuy();
    CBillGump* bill = shop->Bill();
    for (const char* name : {"", "Al", "Wanderer", "Bartholomew Fitzwilliam the Younger"}) {
        snprintf(frontend::currentCharName, sizeof frontend::currentCharName, "%s", name);
        const char* signer = *name ? name : "NoName";
        const int target =
            std::min(FontManager::GetStringWidth(CBillGump::kSignFont, 255, signer) + 2, 124);
        const int updates = SignToTheEnd(bill);
        EXPECT_EQ(updates, (target + 5) / 6) << signer;
        EXPECT_EQ(bill->SignatureWidth(), target) << signer;
        EXPECT_TRUE(shop->Waiting());
        shop->SetWaiting(FALSE);
    }
    EXPECT_EQ(Sent().size(), 4u) << "one purchase per signature";
}

TEST_F(ShopGumpTest, AcceptingSendsThePurchaseOrTheSaleByteForByte) {
    Stock({{0x40000510, 5}, {0x40000511, 5}});
    Stock({{0x40000520, 1}}, kShopGumpResale);
    CShopGump* shop = OpenBuy();
    SignToTheEnd(shop->Bill());
    shop->ChangeBuyAmount(26, 0x40000511, 3);
    shop->ChangeBuyAmount(27, 0x40000520, 1);
    shop->SetWaiting(FALSE);
    SignToTheEnd(shop->Bill());
    const std::vector<Bytes> sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], (Bytes{0x3B, 0x00, 0x08, 0x00, 0x00, 0x00, 0x50, 0x02})) << "an empty list";
    EXPECT_EQ(sent[1], (Bytes{0x3B, 0x00, 0x16, 0x00, 0x00, 0x00, 0x50, 0x02,  //
                              26,   0x40, 0x00, 0x05, 0x11, 0x00, 0x03,        //
                              27,   0x40, 0x00, 0x05, 0x20, 0x00, 0x01}));
    delete shop;
    // The sale: 0x9F with the offered items' serials.
    Bytes message = {0x9E, 0, 0};
    ByteWriter w(message);
    w.u32be(kShopGumpVendor).u16be(1);
    w.u32be(0x40000700).u16be(items::kBottle).u16be(0).u16be(4).u16be(15).u16be(6);
    for (char c : std::string("Bottle")) w.u8(static_cast<M_BYTE>(c));
    message[2] = static_cast<M_BYTE>(message.size());
    PacketManager::Dispatch(PacketIn(message.data(), message.size()));
    CShopGump* sell = FindShopGump(vendor);
    ASSERT_NE(sell, nullptr);
    SignToTheEnd(sell->Bill());
    sell->ChangeSellAmount(0, 9);
    sell->SetWaiting(FALSE);
    SignToTheEnd(sell->Bill());
    const std::vector<Bytes> sale = Sent();
    ASSERT_EQ(sale.size(), 2u);
    EXPECT_EQ(sale[0], (Bytes{0x9F, 0x00, 0x09, 0x00, 0x00, 0x00, 0x50, 0x00, 0x00}));
    EXPECT_EQ(sale[1], (Bytes{0x9F, 0x00, 0x0F, 0x00, 0x00, 0x00, 0x50, 0x00, 0x01,  //
                              0x40, 0x00, 0x07, 0x00, 0x00, 0x04}))
        << "no more than the four offered";
}

// The shop's accept button accepts its bill, as the bill's own does; the
// bill's other buttons do nothing on the shop.
TEST_F(ShopGumpTest, TheShopsAcceptButtonAcceptsItsBill) {
    Stock({{0x40000510, 5}});
    CShopGump* shop = OpenBuy();
    shop->ChangeBuyAmount(26, 0x40000510, 2);
    Sent();
    shop->BillSign();
    shop->BillClear();
    EXPECT_FALSE(shop->Bill()->Signing());
    EXPECT_TRUE(Sent().empty());
    const Bytes purchase = {0x3B, 0x00, 0x0F, 0x00, 0x00, 0x00, 0x50, 0x02,
                            26,   0x40, 0x00, 0x05, 0x10, 0x00, 0x02};
    for (CGump* button : {static_cast<CGump*>(shop), static_cast<CGump*>(shop->Bill())}) {
        shop->SetWaiting(FALSE);
        button->ShopAccept();
        const std::vector<Bytes> sent = Sent();
        ASSERT_EQ(sent.size(), 1u) << button->name;
        EXPECT_EQ(sent[0], purchase) << button->name;
    }
}

TEST_F(ShopGumpTest, LineButtonsFollowTheVisibleLinesAsTheBillScrolls) {
    Stock({{0x40000510, 5}, {0x40000511, 5}, {0x40000512, 5}, {0x40000513, 5}, {0x40000514, 5}});
    CShopGump* shop = OpenBuy();
    CBillGump* bill = shop->Bill();
    for (M_DWORD s = 0x40000510; s <= 0x40000514; ++s) shop->ChangeBuyAmount(26, s, 1);
    // Lines stand at 68, 96, 124, 152: three have room for their buttons
    // (at y + 10, at most 154).
    auto serials = [&] {
        std::vector<M_DWORD> out;
        for (CButtonGump* b : bill->LineButtons())
            if (b->callback == &CGump::BillLinePlus)
                out.push_back(static_cast<M_DWORD>(b->ownerValue));
        return out;
    };
    auto yOf = [&](M_DWORD serial) {
        for (CButtonGump* b : bill->LineButtons())
            if (static_cast<M_DWORD>(b->ownerValue) == serial) return b->y;
        return -1;
    };
    EXPECT_EQ(serials(), (std::vector<M_DWORD>{0x40000510, 0x40000511, 0x40000512}));
    CButtonGump* kept = nullptr;
    for (CButtonGump* b : bill->LineButtons())
        if (static_cast<M_DWORD>(b->ownerValue) == 0x40000511) kept = b;
    bill->ScrollDown();
    EXPECT_EQ(serials(), (std::vector<M_DWORD>{0x40000511, 0x40000512, 0x40000513}));
    EXPECT_EQ(yOf(0x40000511), 78) << "moved up a line";
    bool same = false;
    for (CButtonGump* b : bill->LineButtons()) same |= b == kept;
    EXPECT_TRUE(same) << "a line that stays visible keeps its buttons";
    bill->UpdateState();  // the retired buttons go
    int buttons = 0;
    for (CGump* c = bill->firstChild; c; c = c->next)
        if (c->IsButtonGump() && static_cast<CButtonGump*>(c)->ownerValue) ++buttons;
    EXPECT_EQ(buttons, 6);
}

TEST_F(ShopGumpTest, TheLineButtonsStepFasterWhileHeld) {
    Stock({{0x40000510, 500}});
    CShopGump* shop = OpenBuy();
    shop->ChangeBuyAmount(26, 0x40000510, 1);
    CBillGump* bill = shop->Bill();
    CButtonGump* plus = nullptr;
    for (CButtonGump* b : bill->LineButtons())
        if (b->callback == &CGump::BillLinePlus) plus = b;
    ASSERT_NE(plus, nullptr);
    plus->HandleLButtonDown(1, 1);  // the press fires once
    EXPECT_EQ(Amount(shop, 0x40000510), 2);
    for (int i = 0; i < CButtonGump::REPEAT_DELAY + 60; ++i) plus->Tick();
    // Repeats 2-9 by 1, 10-19 by 2, 20-49 by 5, then by 10.
    EXPECT_EQ(Amount(shop, 0x40000510), 1 + 9 * 1 + 10 * 2 + 30 * 5 + 12 * 10);
    plus->HandleLButtonUp(1, 1);
}

TEST_F(ShopGumpTest, GoodsThatLeaveTheVendorLeaveTheShoppingList) {
    Stock({{0x40000510, 5}, {0x40000511, 5}});
    CShopGump* shop = OpenBuy();
    shop->ChangeBuyAmount(26, 0x40000510, 4);
    shop->ChangeBuyAmount(26, 0x40000511, 2);
    CDynamicObj* first = CObjectManager::FindObject(0x40000510);
    first->amount = 3;
    shop->RemoveItem(0x40000510);
    EXPECT_EQ(Amount(shop, 0x40000510), 3);
    CObjectManager::FindObject(0x40000511)->Release();
    EXPECT_EQ(Amount(shop, 0x40000511), 0);
    EXPECT_EQ(shop->Bill()->Total(), 3ull * 10);
}

// The list keeps its goods by serial.  The server deletes or moves them
// while it is open, and the object pool builds the next new object at a
// deleted one's address: the list then starts at the good now at the old
// top's place, and a double click adds nothing for a selection that has
// gone.
TEST_F(ShopGumpTest, TheListFollowsItsGoodsBySerial) {
    struct Change {
        const char* what;
        std::function<void()> change;
        M_DWORD top;
        int count;
    } const changes[] = {
        {"the first good deleted, a new object in the backpack at its address",
         [this] {
             CObjectManager::FindObject(0x40000510)->Release();
             Put(0x40000600, items::kBottle, 1, 30, 30);
         },
         0x40000511, 1},
        {"the first good deleted below a top row scrolled past it",
         [this] {
             FindShopGump(vendor)->ScrollDown();
             CObjectManager::FindObject(0x40000510)->Release();
         },
         0x40000511, 1},
        {"the first good moved into the backpack",
         [this] { Put(0x40000510, items::kBottle, 5, 30, 30); }, 0x40000511, 1},
        {"the first good deleted, a new good at its address",
         [this] {
             CObjectManager::FindObject(0x40000510)->Release();
             Stock({{0x40000512, 5}});
         },
         0x40000511, 2},
    };
    for (const Change& c : changes) {
        Stock({{0x40000510, 5}, {0x40000511, 5}});
        CShopGump* shop = OpenBuy();
        c.change();
        shop->RedrawFrame();
        ASSERT_NE(shop->TopItem(), nullptr) << c.what;
        EXPECT_EQ(shop->TopItem()->GetSerial(), c.top) << c.what;
        EXPECT_EQ(shop->ItemCount(), c.count) << c.what;
        shop->AddSelected();
        EXPECT_EQ(shop->ListHead(), nullptr) << c.what;
        delete shop;
        if (CDynamicObj* moved = CObjectManager::FindObject(0x40000510)) moved->Release();
    }
}

TEST_F(ShopGumpTest, TheServersAnswerResetsOrClosesBothWindows) {
    Stock({{0x40000510, 5}});
    CShopGump* shop = OpenBuy();
    shop->SetWaiting(TRUE);
    const Bytes reset = {0x3B, 0x00, 0x08, 0x00, 0x00, 0x00, 0x50, 0x01};
    PacketManager::Dispatch(PacketIn(reset.data(), reset.size()));
    EXPECT_FALSE(shop->Waiting());
    const Bytes close = {0x3B, 0x00, 0x08, 0x00, 0x00, 0x00, 0x50, 0x00};
    PacketManager::Dispatch(PacketIn(close.data(), close.size()));
    EXPECT_EQ(g_gumpList, nullptr) << "the shop and its bill";
    EXPECT_EQ(vendor->gump, nullptr);
    EXPECT_EQ(stock->firstChild, nullptr) << "the goods are forgotten with the list";
}

TEST_F(ShopGumpTest, ClosingEitherWindowClosesTheOtherAlsoInABulkClose) {
    Stock({{0x40000510, 5}});
    CShopGump* shop = OpenBuy();
    EXPECT_EQ(vendor->gump, shop);
    // Opened by its gump id, the shop stands in front and its bill on
    // screen right behind it.
    EXPECT_EQ(g_gumpList, shop);
    EXPECT_EQ(shop->next, shop->Bill()) << "the bill is not on screen behind the shop";
    delete shop->Bill();
    EXPECT_EQ(g_gumpList, nullptr);
    EXPECT_EQ(vendor->gump, nullptr);
    Stock({{0x40000511, 5}});
    OpenBuy();
    CGumpManager::CloseFlaggedGumps();
    EXPECT_EQ(g_gumpList, nullptr);
    // A vendor without goods containers opens nothing and says why.
    CMobile* bare = new CMobile(0x00000051, 0x190, 0);
    bare->ToWorld(Coords(static_cast<short>(player->locX + 2), player->locY, 0));
    EXPECT_EQ(CGumpManager::OpenGump(bare, 48, nullptr, 0), nullptr);
    EXPECT_NE(ReportLog().find("wears no container on layer 26"), std::string::npos);
}

TEST_F(ShopGumpTest, TheShopAndTheBillLookAsTheGoldenPictures) {
    for (const char* depth : {"d15", "d16"}) {
        SCOPED_TRACE(depth);
        Display565 = depth[2] == '6';
        Stock({{0x40000510, 20}, {0x40000511, 4}});
        Stock({{0x40000520, 1}}, kShopGumpResale);
        for (M_DWORD s : {0x40000510u, 0x40000511u, 0x40000520u})
            CObjectManager::FindObject(s)->SetShopName(s == 0x40000511 ? "a dagger"
                                                                       : "a bottle of ale");
        CShopGump* shop = OpenBuy();
        shop->ChangeBuyAmount(26, 0x40000510, 3);
        shop->ChangeBuyAmount(27, 0x40000520, 1);
        shop->RedrawFrame();
        snprintf(frontend::currentCharName, sizeof frontend::currentCharName, "Wanderer");
        SignToTheEnd(shop->Bill());
        // The shop with its bill below and to the right, their buttons and
        // thumbs drawn.
        CBillGump* bill = shop->Bill();
        EXPECT_TRUE(tw::test::MatchesGolden(
            tw::test::ScreenPicture(
                RECT{shop->x, shop->y, bill->x + bill->width, bill->y + bill->height}),
            std::string("shared/base/dialogs/golden/shop_bill_") + depth + ".png"));
        delete shop;
    }
    Display565 = 0;
}

}  // namespace
