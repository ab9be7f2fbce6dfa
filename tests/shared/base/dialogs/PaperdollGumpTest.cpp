// The paperdoll of the sample's dressed figures: the message that opens it,
// the layer under a point, the figure as drawn (covered layers, other
// bodies, the second body's art, the held item's ghost), the buttons of the
// own paperdoll, and what clicks, double clicks and drags on it send.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "DialogTestSupport.h"
#include "PaperdollGumpFixture.h"
#include "config/Config.h"
#include "dialogs/PaperdollGump.h"
#include "gumps/ButtonGump.h"
#include "gumps/DesktopFile.h"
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

class PaperdollGumpTest : public tw::test::PaperdollGumpFixture {};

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
