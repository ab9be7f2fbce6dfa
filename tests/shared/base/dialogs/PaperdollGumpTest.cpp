// The paperdoll of the sample's dressed figures: the message that opens it,
// the layer under a point, the figure as drawn (covered layers, other
// bodies, the second body's art, the held item's ghost), the buttons of the
// own paperdoll, and what clicks, double clicks and drags on it send.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "DialogTestSupport.h"
#include "config/Config.h"
#include "dialogs/PaperdollGump.h"
#include "gumps/ButtonGump.h"
#include "gumps/Desktop.h"
#include "gumps/GumpManager.h"
#include "net/Packet.h"
#include "net/PacketManager.h"
#include "resources/GumpArt.h"
#include "support/ServerMessage.h"
#include "view/DragGump.h"
#include "world/ObjectManager.h"

namespace {

namespace items = tw::datafiles::dialogs;
namespace sample = tw::datafiles::sample;
using tw::test::Bytes;
using tw::test::kBackpackSerial;
using tw::test::kPlayerSerial;

constexpr M_DWORD kHair = 0x40000010;
constexpr M_DWORD kShirt = 0x40000011;
constexpr M_DWORD kPants = 0x40000012;
constexpr M_DWORD kGuard = 0x00000050;
// Figure points (relative to the figure's corner) on the shirt, a leg, the
// head, the backpack alone, and where a sleeve and the backpack overlap.
constexpr int kOnShirt[2] = {86, 100};
constexpr int kOnLeg[2] = {70, 190};
constexpr int kOnHead[2] = {86, 30};
constexpr int kOnBackpack[2] = {150, 110};
constexpr int kOnSleeveAndBackpack[2] = {130, 80};

class PaperdollGumpTest : public tw::test::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        Wear(kHair, sample::kHair, 11, player);
        Wear(kShirt, sample::kShirt, 5, player, 38);
        Wear(kPants, sample::kPants, 4, player);
        PacketManager::reset();
    }
    // The paperdoll message 0x88 for a serial.
    static void Message88(M_DWORD serial, const std::string& title = "Wanderer") {
        const Bytes m = tw::test::Msg(0x88).u32(serial).text(title, 60).u8(0);
        PacketManager::Dispatch(PacketIn(m.data(), m.size()));
    }
    CPaperdollGump* OpenOwn() {
        Message88(kPlayerSerial);
        EXPECT_TRUE(g_gumpList && g_gumpList->IsPaperdollGump());
        return static_cast<CPaperdollGump*>(g_gumpList);
    }
    // The screen point of a figure point.
    static void Figure(CGump* doll, const int (&at)[2], int* sx, int* sy) {
        tw::test::DialogTest::ScreenPoint(doll, CPaperdollGump::kFigureX + at[0],
                                          CPaperdollGump::kFigureY + at[1], sx, sy);
    }
    static M_WORD Pixel(CPaperdollGump* doll, const int (&at)[2]) {
        if (doll->NeedsRebuild()) doll->AssembleToBuffer();
        return doll->FramePixels(
            0)[(CPaperdollGump::kFigureY + at[1]) * doll->pitch + CPaperdollGump::kFigureX + at[0]];
    }
    void Click(int sx, int sy, int presses) {
        MoveTo(sx, sy);
        for (int i = 0; i < presses; ++i) {
            Press(sx, sy);
            Release(sx, sy);
        }
        Advance(300);
        Frame();
    }
};

TEST_F(PaperdollGumpTest, ARestoredMinimizedPaperdollTakesItsPlaceThenItsIcon) {
    // The saved place is the one a double click restores; the icon stands
    // at the slot it holds.
    PendingPlacements::Begin();
    ASSERT_TRUE(PendingPlacements::Add({DSK_PAPERDOLL, TRUE, 0, 0, 250, 15}));
    CPaperdollGump* doll = CPaperdollGump::Create(300, 10, nullptr, player, "Wanderer", 0);
    ASSERT_NE(doll, nullptr);
    doll->PutInGump(nullptr);
    ASSERT_TRUE(doll->minimized);
    EXPECT_EQ(doll->x, doll->iconSlotX);
    EXPECT_EQ(doll->y, doll->iconSlotY);
    CGump::Restore(doll);
    EXPECT_EQ(doll->x, 250);
    EXPECT_EQ(doll->y, 15);
}

TEST_F(PaperdollGumpTest, TheLayerOrderFollowsTheItemsOnLayers13And19) {
    // Two pictures with the animations that change the order, and a third
    // that does not.
    constexpr M_WORD kTunic = 7001, kSash = 7002, kPlain = 7003;
    CObjectManager::itemTiles[kTunic].fieldD = 538;
    CObjectManager::itemTiles[kSash].fieldD = 528;
    CObjectManager::itemTiles[kPlain].fieldD = sample::kShirtAnimation;
    struct Case {
        const char* name;
        M_WORD on13, on19;  // 0: the layer is empty
        bool alternate;
    } cases[] = {
        {"nothing on either", 0, 0, false},        {"538 on layer 13", kTunic, 0, true},
        {"528 on layer 19", 0, kSash, true},       {"both", kTunic, kSash, true},
        {"528 on layer 13", kSash, 0, false},      {"538 on layer 19", 0, kTunic, false},
        {"other pictures", kPlain, kPlain, false},
    };
    M_DWORD serial = 0x40000030;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int layer : {13, 19})
            if (CObj* worn = player->equippedItem[layer]) worn->Release();
        if (c.on13) Wear(serial++, c.on13, 13, player);
        if (c.on19) Wear(serial++, c.on19, 19, player);
        const int* order = CPaperdollGump::DrawOrder(player->equippedItem);
        auto at = [order](int layer) {
            return std::find(order, order + CPaperdollGump::kLayers, layer) - order;
        };
        // The alternate order draws layer 19 after 15, the normal one before 13.
        EXPECT_EQ(at(19) > at(15), c.alternate);
        EXPECT_EQ(at(19) < at(13), !c.alternate);
    }
}

}  // namespace
