#include <cstring>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "Clock.h"
#include "Service.h"
#include "app/Macros.h"
#include "comm/MessageStore.h"
#include "net/PacketManager.h"
#if __has_include("PlatformServices.h")
#include "PlatformServices.h"
#else
#include "support/doubles/PresentingPlatform.h"
#endif
#include "world/Player.h"

namespace {

using tw::test::WriteFile;

// The macros that start-up reads name their keys through the platform's
// X11 key names, as main installs them, where the program links the
// platform; no key has a name otherwise.
class AppStartupTest : public tw::test::AppTest {
#if __has_include("PlatformServices.h")
    tw::ScopedService<PlatformHooks> keyNames_{&X11PlatformHooks()};
#else
    tw::doubles::PresentingPlatform platform_;
    tw::ScopedService<PlatformHooks> keyNames_{&platform_};
#endif
};

TEST_F(AppStartupTest, WithoutVersionDatTheClientIsNotInstalled) {
    EXPECT_DEATH(CApp::startup(),
                 "Tarrowmere does not appear to be installed correctly on your system.\n"
                 "Please copy 'version.dat' to your hard disc and run again");
}

TEST_F(AppStartupTest, LoginCfgIsTheDefaultLoginServerFile) {
    WriteFile("version.dat", std::string());
    WriteFile("login.cfg", "LoginServer=login.example.net,7775\n");
    CApp::startup();
    ASSERT_EQ(loginServers.count, 1);
    EXPECT_STREQ(loginServers.slots[0].host, "login.example.net,7775");
    EXPECT_NE(ReportLog().find("cannot open file ''"), std::string::npos);  // no tw.cfg
}

TEST_F(AppStartupTest, PlayerFileMakesThePlayerObject) {
    CApp::playerSerial = 0;
    CApp::LoadPlayerFile();
    ASSERT_NE(pPlayerObject, nullptr);
    EXPECT_EQ(pPlayerObject->GetSerial(), 0u);
}

}  // namespace
