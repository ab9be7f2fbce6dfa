// A trade from a serial on the application's ignore list is declined at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ByteWriter.h"
#include "app/App.h"
#include "app/ClientServices.h"
#include "dialogs/BillGump.h"
#include "dialogs/DialogMessages.h"
#include "dialogs/PickerGumps.h"
#include "dialogs/ProfileGump.h"
#include "dialogs/ShopGump.h"
#include "dialogs/TradeGump.h"
#include "gumps/GumpManager.h"
#include "gumps/ToggleControlGump.h"
#include "net/PacketManager.h"
#include "shared/base/dialogs/DialogMessagesFixture.h"
#include "strings/UnicodeString.h"
#include "world/ObjectManager.h"

namespace {

namespace items = tw::datafiles::dialogs;
using tw::test::Bytes;

// Every module's services, as the program installs them, and the ignore
// list emptied after each test.
class DialogMessagesTest : public tw::test::DialogMessagesFixture {
protected:
    void InstallServices() override { InstallClientServices(); }
    void TearDown() override {
        // Only the count goes back to zero, so the serial written into ignoreList[0] falls outside
        // the list for the next test.
        CApp::ignoreCount = 0;
        DialogMessagesFixture::TearDown();
    }
};

TEST_F(DialogMessagesTest, ATradeFromASerialInTheListIsDeclinedAtOnce) {
    // The partner stands one tile along X from the player, so the trade comes from a mobile that
    // exists in the world.
    CMobile* partner = new CMobile(kDialogMessagesPartner, 0x190, 0);
    partner->ToWorld(Coords(static_cast<short>(player->locX + 1), player->locY, 0));
    // The partner's serial becomes the list's first and only entry.
    CApp::ignoreList[0].serial = kDialogMessagesPartner;
    CApp::ignoreCount = 1;
    Send(
        Trade(0, kDialogMessagesPartner, kDialogMessagesOwnBox, kDialogMessagesPartnerBox, "Pest"));
    // No window opens, not even briefly, for the ignored partner's trade.
    EXPECT_EQ(g_gumpList, nullptr);
    const std::vector<Bytes> sent = Sent();
    const Bytes decline = {0x6F, 0x00, 0x11, 0x01, 0x40, 0x00, 0x06, 0x00, 0,
                           0,    0,    0,    0,    0,    0,    0,    0};
    // Exactly one message goes out: the decline, with nothing sent before or after it.
    ASSERT_EQ(sent.size(), 1u);
    // The decline is compared whole, byte for byte, against the expected message.
    EXPECT_EQ(sent[0], decline);
}

}  // namespace
