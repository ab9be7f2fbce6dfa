// The fixture of the tests of the server's shop, trade, picker and profile
// messages: the game dialogs' fixture with their handlers, the fonts, a
// vendor wearing his stock and resale containers, and short ways to write
// and send the messages.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "ByteWriter.h"
#include "DialogTestSupport.h"
#include "TWReport.h"
#include "dialogs/DialogMessages.h"
#include "net/PacketManager.h"
#include "support/datafiles/DialogArt.h"
#include "world/Mobile.h"
#include "world/Obj.h"

namespace tw::test {

// A variable-length message: id, u16 length, then the body.
inline Bytes DialogMessagesMessage(M_BYTE id, const Bytes& body) {
    Bytes m(body.size() + 3, 0);
    m[0] = id;
    m[1] = static_cast<M_BYTE>(m.size() >> 8);
    m[2] = static_cast<M_BYTE>(m.size());
    std::copy(body.begin(), body.end(), m.begin() + 3);
    return m;
}

// The test file derives DialogMessagesTest from it, with the real services its
// program runs.
class DialogMessagesFixture : public DialogTest {
protected:
    static constexpr M_DWORD kDialogMessagesVendor = 0x00000050;
    static constexpr M_DWORD kDialogMessagesStock = 0x40000500, kDialogMessagesResale = 0x40000501;
    static constexpr M_DWORD kDialogMessagesPartner = 0x00000060;
    static constexpr M_DWORD kDialogMessagesOwnBox = 0x40000600,
                             kDialogMessagesPartnerBox = 0x40000601;

    void SetUp() override {
        DialogTest::SetUp();
        RegisterDialogMessageHandlers();
        LoadFonts();
        LoadUnicodeFonts();
        vendor = new CMobile(kDialogMessagesVendor, 0x190, 0);
        vendor->ToWorld(Coords(static_cast<short>(player->locX + 1), player->locY, 0));
        stock = static_cast<CContainerObj*>(
            Wear(kDialogMessagesStock, datafiles::dialogs::kPouch, 26, vendor));
        resale = static_cast<CContainerObj*>(
            Wear(kDialogMessagesResale, datafiles::dialogs::kPouch, 27, vendor));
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

}  // namespace tw::test
