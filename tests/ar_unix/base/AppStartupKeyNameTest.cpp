// Start-up's order of reading, with the macros' keys named by the window
// system, and what the client's end writes.
#include <cstring>
#include <string>
#include <vector>

#include "ByteWriter.h"
#include "Clock.h"
#include "PlatformServices.h"
#include "Service.h"
#include "app/Macros.h"
#include "comm/GumpMessages.h"
#include "comm/MessageStore.h"
#include "gumps/Gump.h"
#include "net/PacketManager.h"
#include "shared/base/app/AppTestSupport.h"
#include "world/Player.h"

namespace {

using tw::test::ReadFile;
using tw::test::WriteFile;

M_DWORD g_now = 100000;
M_DWORD Now() {
    return g_now;
}

void DispatchTip(M_DWORD number) {
    std::vector<M_BYTE> m;
    ByteWriter w(m);
    w.u8(0xA6).u16be(13).u8(0).u32be(number).u16be(3).raw(std::string("tip"));
    PacketManager::Dispatch(PacketIn(m.data(), m.size()));
}

// The macros that start-up reads name their keys through the platform's
// X11 key names, as main installs them.
class AppStartupTest : public tw::test::AppTest {
    tw::ScopedService<PlatformHooks> keyNames_{&X11PlatformHooks()};
};

TEST_F(AppStartupTest, ReadsTheSettingsThenTheLoginServersThenTheCharacterHues) {
    WriteFile("version.dat", std::string());
    // Login servers in "tw.cfg" are skipped; the file it names is read with
    // all keys.  Start-up resets what an earlier run may have left.
    WriteFile("tw.cfg",
              "PlayerName=Ann\nLoginServer=10.0.0.9,2593\nLoginServerFile=servers.cfg\n"
              "NextLoginKey=7\nDefaultChar=2\n");
    WriteFile("servers.cfg", "LoginServer=10.0.0.1,2593\nSoundVol=3\n");
    WriteFile("chardata.mul", std::string("\x05\x00", 2));
    WriteFile("macros.txt", "F1 0 0 0\nBow\n########\n");
    CacheSize = 9;
    strcpy(AcctID, "old");
    CApp::framePeriod = 0;
    CApp::createChar.skills[1] = 25;
    CApp::createChar.skillValues[2] = 50;

    CApp::startup();
    EXPECT_TRUE(CApp::started);
    EXPECT_STREQ(PlayerName, "Ann");
    EXPECT_EQ(NextLoginKey, 7);
    EXPECT_EQ(DefaultChar, 2);
    EXPECT_EQ(SoundVol, 3);
    ASSERT_EQ(loginServers.count, 1);
    EXPECT_EQ(loginServers.slots[0].address, 0x0A000001u);
    EXPECT_EQ(CacheSize, 0);
    EXPECT_STREQ(AcctID, "");
    EXPECT_EQ(CApp::framePeriod, 50u);
    EXPECT_EQ(CApp::savedSpeechHues[0], 5);
    EXPECT_EQ(CApp::speechHue, 995);
    EXPECT_EQ(CApp::warModeExtra[0], 4);
    EXPECT_EQ(CApp::createChar.skills[1], 0);
    EXPECT_EQ(CApp::createChar.skillValues[2], 0);
    // The key tables are ready before the macros are read.
    ASSERT_EQ(g_macroCount, 1);
    EXPECT_EQ(g_macroList->keyCode, 112u);
    EXPECT_EQ(std::string(CApp::hdDirectory), std::string(dir()) + "/");

    // Once only.
    WriteFile("tw.cfg", "PlayerName=Bob\n");
    CApp::startup();
    EXPECT_STREQ(PlayerName, "Ann");

    const M_WORD list[] = {'1', '\n', 'R', 'e', 'a', 'd', ':', ' ', '0', '\n', 0};
    CMessageStore::ParseReply(list);
    ASSERT_EQ(CMessageStore::MessageCount(), 1);
    // Two tips within a second: the settings file takes the first at once,
    // and the second waits for the client's end.
    SetTimeSourceForTests(Now);
    RegisterGumpMessageHandlers();
    DispatchTip(41);
    DispatchTip(42);
    EXPECT_NE(ReadFile("tw.cfg").find("LastTip=41"), std::string::npos) << ReadFile("tw.cfg");
    CApp::shutdown();
    SetTimeSourceForTests(nullptr);
    EXPECT_FALSE(CApp::started);
    EXPECT_EQ(CMessageStore::MessageCount(), 0);
    EXPECT_NE(ReportLog().find("CApp::shutdown: begin."), std::string::npos);
    EXPECT_NE(ReadFile("tw.cfg").find("LastTip=42"), std::string::npos)
        << "a tip's number that waited is not lost at the end\n"
        << ReadFile("tw.cfg");
    // The tip windows the messages opened.
    while (CGump* gump = g_gumpList) delete gump;
}

}  // namespace
