/*
 * Tests of the application's start-up. Without version.dat it dies with the install message. With
 * version.dat it reads login.cfg into the login-server list. Loading the player file makes the
 * player object with the chosen serial.
 */
#include <cstring>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "Clock.h"
#include "Service.h"
#include "app/Macros.h"
#include "comm/MessageStore.h"
#include "net/PacketManager.h"
#include "support/doubles/PresentingPlatform.h"
#include "world/Player.h"

namespace {

using tw::test::WriteFile;

// The macros that start-up reads name their keys through the platform's
// hooks; without the platform no key has a name.
class AppStartupTest : public tw::test::AppTest {
    tw::doubles::PresentingPlatform platform_;
    // Declared after platform_, so the platform is built before this service points at it and is
    // destroyed after it.
    tw::ScopedService<PlatformHooks> keyNames_{&platform_};
};

TEST_F(AppStartupTest, WithoutVersionDatTheClientIsNotInstalled) {
    EXPECT_DEATH(CApp::startup(),
                 "Tarrowmere does not appear to be installed correctly on your system.\n"
                 "Please copy 'version.dat' to your hard disc and run again");
}

TEST_F(AppStartupTest, LoginCfgIsTheDefaultLoginServerFile) {
    // An empty version.dat is enough to get past the install check.
    WriteFile("version.dat", std::string());
    WriteFile("login.cfg", "LoginServer=login.example.net,7775\n");
    CApp::startup();
    ASSERT_EQ(loginServers.count, 1);
    EXPECT_STREQ(loginServers.slots[0].host, "login.example.net,7775");
    EXPECT_NE(ReportLog().find("cannot open file ''"), std::string::npos);  // no tw.cfg
}

TEST_F(AppStartupTest, PlayerFileMakesThePlayerObject) {
    // The player file's object takes CApp::playerSerial, so setting 0 here fixes the serial
    // checked below.
    CApp::playerSerial = 0;
    CApp::LoadPlayerFile();
    ASSERT_NE(pPlayerObject, nullptr);
    EXPECT_EQ(pPlayerObject->GetSerial(), 0u);
}

}  // namespace
