// The server's window messages cut short, and a web address that the
// platform's hooks answer with a message box: there is no browser to start.
#include <sstream>
#include <string>
#include <vector>

#include "ByteWriter.h"
#include "PlatformGumpFixture.h"
#include "TWReport.h"
#include "comm/GumpMessages.h"
#include "config/Config.h"
#include "dialogs/HueGump.h"
#include "dialogs/StringQueryGump.h"
#include "gumps/GenericGump.h"
#include "gumps/GumpManager.h"
#include "gumps/InputControlGump.h"
#include "net/Packet.h"
#include "net/PacketManager.h"
#include "net/ServerPrompt.h"
#include "resources/DHDCache.h"
#include "shared/base/comm/GenericGumpFixture.h"
#include "support/GoldenImage.h"
#include "support/LoopbackServer.h"
#include "support/WideText.h"
#include "world/Obj.h"

namespace {

using tw::datafiles::Image;
using tw::datafiles::Rgb555;

// Every module's services with the view's cursor and the application's
// speech, and the platform's hooks.
using GenericGumpTest = tw::test::GenericGumpFixture<tw::test::PlatformCommTest>;

TEST_F(GenericGumpTest, WindowMessagesCutShortAreDroppedWithALogLine) {
    RegisterGumpMessageHandlers();
    // The query and the picker could open: only the cut messages keep them shut.
    InstallQueryArt(Art());
    NewDynamicObj(0x00000042, 0x190, 0);
    struct {
        const char* what;
        std::vector<M_BYTE> message;
    } const cases[] = {
        {"0x88 without its flags",
         [] {
             std::vector<M_BYTE> m = {0x88, 0, 0, 0, 0x42};
             m.resize(65, 'T');
             return m;
         }()},
        {"0x98 without its serial", {0x98, 0x00, 0x05, 0, 0}},
        {"0xB0 without its position", {0xB0, 0x00, 0x0B, 0, 0, 0, 1, 0, 0, 0, 2}},
        {"0xAB prompt longer than the message", QueryMessage("Name", "Hello", 0x200)},
        {"0xAB description longer than the message", QueryMessage("Name", "Hello", -1, 6)},
        {"0xAB without its limit and description",
         [] {
             auto m = QueryMessage("Name", "");
             m.erase(m.end() - 6, m.end());
             m[2] = static_cast<M_BYTE>(m.size());
             return m;
         }()},
        {"0x95 without its item art", {0x95, 0, 0, 0, 1, 0, 7}},
    };
    for (const auto& c : cases) {
        // Each variant is a cause of its own here, not a repeat.
        TWReport::forgetRepeats();
        const std::string before = ReportLog();
        PacketManager::Dispatch(PacketIn(c.message.data(), c.message.size()));
        EXPECT_EQ(g_gumpList, nullptr) << c.what;
        EXPECT_GT(ReportLog().size(), before.size()) << c.what << ": logged";
    }
    // A web address without a terminator is read up to the message's end;
    // there is no browser to start, which a message box says.
    const std::vector<M_BYTE> page = {0xA5, 0x00, 0x07, 'a', 'b', 'c', 'd'};
    PacketManager::Dispatch(PacketIn(page.data(), page.size()));
    ASSERT_NE(g_gumpList, nullptr);
    EXPECT_TRUE(g_gumpList->IsWaitingGump());
}

}  // namespace
