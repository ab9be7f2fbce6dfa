// A trade from a serial on the application's ignore list is declined at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AppDialogFixture.h"
#include "ByteWriter.h"
#include "app/App.h"
#include "dialogs/BillGump.h"
#include "dialogs/DialogMessages.h"
#include "dialogs/PickerGumps.h"
#include "dialogs/ProfileGump.h"
#include "dialogs/ShopGump.h"
#include "dialogs/TradeGump.h"
#include "gumps/GumpManager.h"
#include "gumps/ToggleControlGump.h"
#include "net/PacketManager.h"
#include "strings/UnicodeString.h"
#include "world/ObjectManager.h"

namespace {

namespace items = tw::datafiles::dialogs;
using tw::test::Bytes;

constexpr M_DWORD kDialogMessagesVendor = 0x00000050;
constexpr M_DWORD kDialogMessagesStock = 0x40000500, kDialogMessagesResale = 0x40000501;
constexpr M_DWORD kDialogMessagesPartner = 0x00000060;
constexpr M_DWORD kDialogMessagesOwnBox = 0x40000600, kDialogMessagesPartnerBox = 0x40000601;

// A variable-length message: id, u16 length, then the body.
Bytes DialogMessagesMessage(M_BYTE id, const Bytes& body) {
    Bytes m(body.size() + 3, 0);
    m[0] = id;
    m[1] = static_cast<M_BYTE>(m.size() >> 8);
    m[2] = static_cast<M_BYTE>(m.size());
    std::copy(body.begin(), body.end(), m.begin() + 3);
    return m;
}

class DialogMessagesTest : public tw::test::AppDialogTest {
protected:
    void SetUp() override {
        AppDialogTest::SetUp();
        RegisterDialogMessageHandlers();
        LoadFonts();
        LoadUnicodeFonts();
        vendor = new CMobile(kDialogMessagesVendor, 0x190, 0);
        vendor->ToWorld(Coords(static_cast<short>(player->locX + 1), player->locY, 0));
        stock = static_cast<CContainerObj*>(Wear(kDialogMessagesStock, items::kPouch, 26, vendor));
        resale =
            static_cast<CContainerObj*>(Wear(kDialogMessagesResale, items::kPouch, 27, vendor));
    }
    void TearDown() override {
        CApp::ignoreCount = 0;
        AppDialogTest::TearDown();
    }
    static void Send(const Bytes& m) { PacketManager::Dispatch(PacketIn(m.data(), m.size())); }
    // Sends a message that must be refused: it is logged, and nothing opens.
    void SendRefused(const Bytes& m, const char* what) {
        TWReport::forgetRepeats();
        const std::string before = ReportLog();
        CGump* head = g_gumpList;
        Send(m);
        EXPECT_GT(ReportLog().size(), before.size()) << what << ": logged";
        EXPECT_EQ(g_gumpList, head) << what << ": nothing opened";
    }
    static Bytes Prices(M_DWORD container, const std::vector<std::pair<M_DWORD, Bytes>>& entries,
                        int count = -1) {
        Bytes body;
        ByteWriter w(body);
        w.u32be(container).u8(static_cast<M_BYTE>(count < 0 ? entries.size() : count));
        for (const auto& [price, name] : entries) {
            w.u32be(price).u8(static_cast<M_BYTE>(name.size()));
            body.insert(body.end(), name.begin(), name.end());
        }
        return DialogMessagesMessage(0x74, body);
    }
    static Bytes Trade(int action, M_DWORD a, M_DWORD b, M_DWORD c, const char* name) {
        Bytes body;
        ByteWriter w(body);
        w.u8(static_cast<M_BYTE>(action)).u32be(a).u32be(b).u32be(c).u8(name ? 1 : 0);
        if (name) {
            Bytes field(30, 0);
            for (size_t i = 0; name[i] && i < 30; ++i) field[i] = static_cast<M_BYTE>(name[i]);
            body.insert(body.end(), field.begin(), field.end());
        }
        return DialogMessagesMessage(0x6F, body);
    }
    CMobile* vendor = nullptr;
    CContainerObj* stock = nullptr;
    CContainerObj* resale = nullptr;
};

TEST_F(DialogMessagesTest, ATradeFromASerialInTheListIsDeclinedAtOnce) {
    CMobile* partner = new CMobile(kDialogMessagesPartner, 0x190, 0);
    partner->ToWorld(Coords(static_cast<short>(player->locX + 1), player->locY, 0));
    CApp::ignoreList[0].serial = kDialogMessagesPartner;
    CApp::ignoreCount = 1;
    Send(
        Trade(0, kDialogMessagesPartner, kDialogMessagesOwnBox, kDialogMessagesPartnerBox, "Pest"));
    EXPECT_EQ(g_gumpList, nullptr);
    const std::vector<Bytes> sent = Sent();
    const Bytes decline = {0x6F, 0x00, 0x11, 0x01, 0x40, 0x00, 0x06, 0x00, 0,
                           0,    0,    0,    0,    0,    0,    0,    0};
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], decline);
}

}  // namespace
