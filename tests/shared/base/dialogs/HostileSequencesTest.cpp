// World messages in the orders a hostile server sends them while a trade
// window is open: boxes that name mobiles, a partner deleted from inside a
// box, a second open of a trade, a box deleted before the trade closes.
// Each sequence once freed an object that a caller still used (or recursed
// until the stack ran out); the sanitizers watch every step, and what is
// left afterwards is checked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "TWReport.h"
#include "dialogs/ContainerGump.h"
#include "dialogs/DialogMessages.h"
#include "dialogs/TradeGump.h"
#include "gumps/Gump.h"
#include "gumps/ToggleControlGump.h"
#include "net/PacketManager.h"
#include "net/WorldMessages.h"
#include "support/ServerMessage.h"
#include "world/Mobile.h"
#include "world/ObjectManager.h"

namespace {

namespace items = tw::datafiles::dialogs;
namespace sample = tw::datafiles::sample;
using tw::test::Bytes;
using tw::test::Contents;
using tw::test::Msg;
using tw::test::PutInto;
using tw::test::Trade;
using tw::test::WearItem;

constexpr M_DWORD kHostileSeqPartner = 0x00000070, kHostileSeqOther = 0x00000071;
constexpr M_DWORD kHostileSeqOwnBox = 0x40000700, kHostileSeqPartnerBox = 0x40000701;
constexpr M_DWORD kHostileSeqItem = 0x40000702;
constexpr M_DWORD kHostileSeqSecondOwnBox = 0x40000703, kHostileSeqSecondPartnerBox = 0x40000704;

class HostileSequencesTest : public tw::test::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        RegisterWorldHandlers();
        RegisterDialogMessageHandlers();
        LoadFonts();
    }
    static void Send(const Bytes& m) { PacketManager::Dispatch(PacketIn(m.data(), m.size())); }
    // A mobile dx cells east and dy south of the crossroads, wearing
    // nothing.
    static Bytes Mobile(M_DWORD serial, int dx = 1, int dy = 0) {
        return tw::test::MobileIncoming({.serial = serial,
                                         .body = sample::kMaleBody,
                                         .x = static_cast<M_WORD>(sample::kCrossroads.x + dx),
                                         .y = static_cast<M_WORD>(sample::kCrossroads.y + dy)});
    }
    static Bytes Delete(M_DWORD serial) { return Msg(0x1D).u32(serial); }
    // The trade messages the client sent since the last call (a mobile
    // that comes into view may be asked for its name besides).
    std::vector<Bytes> TradesSent() {
        std::vector<Bytes> out;
        for (const Bytes& m : Sent())
            if (!m.empty() && m[0] == 0x6F) out.push_back(m);
        return out;
    }
    // The trade windows open, front first.
    static std::vector<CTradeGump*> Trades() {
        std::vector<CTradeGump*> out;
        for (CGump* g = g_gumpList; g; g = g->next)
            if (g->IsTradeGump()) out.push_back(static_cast<CTradeGump*>(g));
        return out;
    }
    // Two boxes on the ground beside the player, as trades bring them.
    void Boxes(M_DWORD own, M_DWORD other) {
        for (M_DWORD serial : {own, other}) {
            auto* box = new CContainerObj(serial, items::kPouch, 0, TRUE);
            box->ToWorld(Coords(static_cast<short>(sample::kCrossroads.x),
                                static_cast<short>(sample::kCrossroads.y + 1), 0));
        }
    }
};

TEST_F(HostileSequencesTest, ATradeWhoseBoxNamesAMobileIsDeclined) {
    Send(Mobile(kHostileSeqOther, 2));
    const struct {
        const char* what;
        M_DWORD partner, own, other;
    } cases[] = {
        {"both boxes the partner", 0x72, 0x72, 0x72},
        {"the own box the player", 0x73, tw::test::kPlayerSerial, kHostileSeqPartnerBox},
        {"the partner's box another mobile", 0x74, kHostileSeqOwnBox, kHostileSeqOther},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TWReport::forgetRepeats();
        Send(Mobile(c.partner));
        Send(Trade(0, c.partner, c.own, c.other));
        EXPECT_TRUE(Trades().empty());
        EXPECT_NE(ReportLog().find("a trade box names a mobile"), std::string::npos);
        EXPECT_EQ(TradesSent(), std::vector<Bytes>{Trade(1, c.own, 0, 0)}) << "declined";
        // The partner then goes as any mobile does.
        Send(Delete(c.partner));
        EXPECT_EQ(CObjectManager::FindObject(c.partner), nullptr);
    }
    EXPECT_EQ(CObjectManager::FindObject(tw::test::kPlayerSerial), player);
    EXPECT_NE(CObjectManager::FindObject(kHostileSeqOther), nullptr);
}

// The partner goes while a trade is open: its window closes and cancels,
// and the boxes stay for the caller that still uses them.
TEST_F(HostileSequencesTest, AnItemWithThePartnersSerialGoesIntoTheOwnBox) {
    Send(Mobile(kHostileSeqPartner));
    Send(WearItem(kHostileSeqOwnBox, items::kPouch, 26, tw::test::kPlayerSerial));
    Send(WearItem(kHostileSeqPartnerBox, items::kPouch, 27, tw::test::kPlayerSerial));
    Send(Trade(0, kHostileSeqPartner, kHostileSeqOwnBox, kHostileSeqPartnerBox));
    ASSERT_EQ(Trades().size(), 1u);
    Put(kHostileSeqItem, items::kGems, 1, 30, 30, kHostileSeqOwnBox);
    // The partner is released first, then made anew inside the box.
    Send(PutInto(kHostileSeqPartner, items::kGems, kHostileSeqOwnBox, 20, 20));
    EXPECT_TRUE(Trades().empty());
    CDynamicObj* box = CObjectManager::FindObject(kHostileSeqOwnBox);
    ASSERT_NE(box, nullptr);
    CDynamicObj* partner = CObjectManager::FindObject(kHostileSeqPartner);
    ASSERT_NE(partner, nullptr);
    EXPECT_EQ(partner->containedBy, box);
    EXPECT_NE(CObjectManager::FindObject(kHostileSeqItem), nullptr) << "the box keeps its things";
    EXPECT_EQ(TradesSent(), std::vector<Bytes>{Trade(1, kHostileSeqOwnBox, 0, 0)});
}

// A partner inside the own box, then the box's whole contents: releasing
// them closes the trade, which must not free the box they are released from.
TEST_F(HostileSequencesTest, ThePartnerInTheOwnBoxGoesWithTheBoxsContents) {
    Boxes(kHostileSeqOwnBox, kHostileSeqPartnerBox);
    Send(PutInto(kHostileSeqPartner, sample::kMaleBody, kHostileSeqOwnBox, 20, 20));
    Send(Trade(0, kHostileSeqPartner, kHostileSeqOwnBox, kHostileSeqPartnerBox));
    ASSERT_EQ(Trades().size(), 1u);
    Send(Contents({PutInto(kHostileSeqItem, items::kBottle, kHostileSeqOwnBox, 40, 40)}));
    EXPECT_TRUE(Trades().empty());
    CDynamicObj* box = CObjectManager::FindObject(kHostileSeqOwnBox);
    ASSERT_NE(box, nullptr);
    CDynamicObj* item = CObjectManager::FindObject(kHostileSeqItem);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->containedBy, box);
    EXPECT_EQ(CObjectManager::FindObject(kHostileSeqPartner), nullptr);
    EXPECT_EQ(TradesSent(), std::vector<Bytes>{Trade(1, kHostileSeqOwnBox, 0, 0)});
}

// The frame's walk releases a partner out of range; the window of its trade
// closes without releasing what the walk visits next.
TEST_F(HostileSequencesTest, TheFramesWalkOutlastsATradeClosedByARelease) {
    Boxes(kHostileSeqOwnBox, kHostileSeqPartnerBox);
    Put(kHostileSeqItem, items::kPouch, 1, 30, 30, kHostileSeqOwnBox);
    Send(Mobile(kHostileSeqPartner, 40));
    Send(Trade(0, kHostileSeqPartner, kHostileSeqOwnBox, kHostileSeqPartnerBox));
    ASSERT_EQ(Trades().size(), 1u);
    CObjectManager::UpdateMovement();
    EXPECT_EQ(CObjectManager::FindObject(kHostileSeqPartner), nullptr);
    EXPECT_TRUE(Trades().empty());
    CDynamicObj* item = CObjectManager::FindObject(kHostileSeqItem);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->containedBy, CObjectManager::FindObject(kHostileSeqOwnBox));
    EXPECT_EQ(TradesSent(), std::vector<Bytes>{Trade(1, kHostileSeqOwnBox, 0, 0)});
}

// A second open never takes over an open trade's partner or boxes: a repeat
// of the open trade changes nothing, any other is declined, and the first
// window stays the one the server's messages reach.
TEST_F(HostileSequencesTest, ASecondOpenLeavesTheOpenTradeAlone) {
    Send(Mobile(kHostileSeqPartner));
    Send(Mobile(kHostileSeqOther, 2));
    Boxes(kHostileSeqOwnBox, kHostileSeqPartnerBox);
    Boxes(kHostileSeqSecondOwnBox, kHostileSeqSecondPartnerBox);
    Send(Trade(0, kHostileSeqPartner, kHostileSeqOwnBox, kHostileSeqPartnerBox));
    ASSERT_EQ(Trades().size(), 1u);
    CTradeGump* first = Trades()[0];
    CGump* ownSide = first->SideGump(TRUE);
    CGump* partnerSide = first->SideGump(FALSE);
    ASSERT_NE(ownSide, nullptr);
    ASSERT_NE(partnerSide, nullptr);
    const struct {
        const char* what;
        M_DWORD partner, own, other;
        bool declined;
    } cases[] = {
        {"a repeat", kHostileSeqPartner, kHostileSeqOwnBox, kHostileSeqPartnerBox, false},
        {"the same partner, new boxes", kHostileSeqPartner, kHostileSeqSecondOwnBox,
         kHostileSeqSecondPartnerBox, true},
        {"another partner, the open trade's own box as its other", kHostileSeqOther,
         kHostileSeqSecondOwnBox, kHostileSeqOwnBox, true},
        {"another partner, the open trade's partner box as its own", kHostileSeqOther,
         kHostileSeqPartnerBox, kHostileSeqSecondPartnerBox, true},
        {"one box on both sides", kHostileSeqOther, kHostileSeqSecondOwnBox,
         kHostileSeqSecondOwnBox, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Send(Trade(0, c.partner, c.own, c.other));
        EXPECT_EQ(Trades(), std::vector<CTradeGump*>{first});
        EXPECT_EQ(TradesSent(),
                  c.declined ? std::vector<Bytes>{Trade(1, c.own, 0, 0)} : std::vector<Bytes>{});
        EXPECT_EQ(static_cast<CMobile*>(CObjectManager::FindObject(kHostileSeqPartner))->tradeGump,
                  first);
        EXPECT_EQ(static_cast<CContainerObj*>(CObjectManager::FindObject(kHostileSeqOwnBox))
                      ->containerGump,
                  ownSide);
        EXPECT_EQ(static_cast<CContainerObj*>(CObjectManager::FindObject(kHostileSeqPartnerBox))
                      ->containerGump,
                  partnerSide);
    }
    Send(Trade(2, kHostileSeqPartnerBox, 1, 1));
    EXPECT_EQ(first->OwnBox()->State(), 1);
    Send(Trade(1, kHostileSeqOwnBox, 0, 0));
    EXPECT_TRUE(Trades().empty());
    EXPECT_NE(CObjectManager::FindObject(kHostileSeqSecondOwnBox), nullptr)
        << "a declined trade's boxes are not the closed trade's";
}

// The server deletes a box of an open trade: the window still answers to the
// trade's serial, and the player can still cancel it.
TEST_F(HostileSequencesTest, ATradeWhoseBoxWasDeletedStillCancelsAndCloses) {
    Send(Mobile(kHostileSeqPartner));
    Boxes(kHostileSeqOwnBox, kHostileSeqPartnerBox);
    Send(Trade(0, kHostileSeqPartner, kHostileSeqOwnBox, kHostileSeqPartnerBox));
    ASSERT_EQ(Trades().size(), 1u);
    CTradeGump* trade = Trades()[0];
    Send(Delete(kHostileSeqOwnBox));
    EXPECT_EQ(trade->SideGump(TRUE), nullptr) << "the box's window goes with it";
    Send(Trade(2, kHostileSeqOwnBox, 0, 1));
    EXPECT_EQ(trade->PartnerBox()->State(), 1);
    trade->HandleRButtonUp(5, 5);
    EXPECT_EQ(TradesSent(), std::vector<Bytes>{Trade(1, kHostileSeqOwnBox, 0, 0)});
    Send(Trade(1, kHostileSeqOwnBox, 0, 0));
    EXPECT_TRUE(Trades().empty());
    EXPECT_EQ(CObjectManager::FindObject(kHostileSeqPartnerBox), nullptr)
        << "the trade's other box goes with it";
    EXPECT_EQ(static_cast<CMobile*>(CObjectManager::FindObject(kHostileSeqPartner))->tradeGump,
              nullptr);
}

}  // namespace
