// The credits roll in a real window on a private Xvfb server, at depth 15
// and 16.
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "FileManager.h"
#include "FrameBuf.h"
#include "InputEvents.h"
#include "PlatformServices.h"
#include "Service.h"
#include "app/App.h"
#include "app/CreditsRoll.h"
#include "config/Config.h"
#include "resources/DHDCache.h"
#include "resources/SpanHandlers.h"
#include "resources/UnicodeFont.h"
#include "shared/base/app/credits/CreditsRollFixture.h"
#include "support/TwTest.h"
#include "support/WideText.h"
#include "support/Xvfb.h"
#include "support/datafiles/DataFiles.h"
#include "support/doubles/RecordingGumps.h"

namespace {

using tw::datafiles::Image;
using tw::test::Narrow;

// The roll in a 640 x 480 window at depth 15 and 16.
class CreditsRollWindowTest : public tw::test::CreditsRollFixture,
                              public ::testing::WithParamInterface<int> {
protected:
    // The present draws and erases the mouse manager's cursor.
    tw::doubles::RecordingMouse mouse;

    void SetUp() override {
        CreditsRollFixture::SetUp();
        tw::test::XvfbOptions options;
        options.depth = GetParam();
        server_ = std::make_unique<tw::test::XvfbServer>(options);
        ASSERT_TRUE(server_->ok()) << server_->error();
        frameBuf_.reset(CreateFrameBuf());
        ASSERT_TRUE(frameBuf_->OpenDisplay(kRollWidth, kRollHeight, GetParam()));
        g_frameBuf = frameBuf_.get();
        g_backBuffer = frameBuf_->GetPixels();
        g_displayWidth = kRollWidth;
        g_displayHeight = kRollHeight;
        g_ringStart = g_viewX = g_viewY = 0;
        InstallGumpArt();
    }
    void TearDown() override {
        g_frameBuf = nullptr;
        g_backBuffer = nullptr;
        frameBuf_.reset();
        server_.reset();
        CreditsRollFixture::TearDown();
    }

    std::unique_ptr<tw::test::XvfbServer> server_;
    std::unique_ptr<CFrameBuf> frameBuf_;

private:
    tw::ScopedService<PlatformHooks> hooks_{&X11PlatformHooks()};
};

TEST_P(CreditsRollWindowTest, DrawsTheBackgroundAndCentredLines) {
    tw::test::WriteFile("credits.dat", std::string("! color #FF0000\nHI\nH\n"));
    CCreditsRoll roll;
    ASSERT_TRUE(roll.Load());
    roll.scroll = 380;  // the next step puts the first line at y = 99
    roll.Step();
    EXPECT_EQ(roll.scroll, 381);
    tw::test::XvfbClient client;
    const std::vector<std::uint16_t> window =
        client.ReadPixels(client.FindWindow("Tarrowmere"), kRollWidth, kRollHeight);
    auto at = [&](int x, int y) { return window[static_cast<size_t>(y) * kRollWidth + x]; };
    // Gump art reaches a 5-6-5 window converted; the text is drawn in its
    // colour as given.
    const M_WORD background = Display565 ? To565(kBackground) : kBackground;
    EXPECT_EQ(at(0, 0), background);
    EXPECT_EQ(at(kRollWidth - 1, kRollHeight - 1), background);
    // "HI" is 12 pixels wide: x = 314; its glyphs start 4 rows down.  The
    // top row of H has ink in its first and last columns.
    EXPECT_EQ(at(314, 103), 0x7C00);
    EXPECT_EQ(at(318, 103), 0x7C00);
    EXPECT_EQ(at(315, 103), background);
    EXPECT_EQ(at(313, 103), background);
    // "H" alone is 6 wide (x = 317), one line height (18) lower, default colour.
    EXPECT_EQ(at(317, 121), 0x7777);
    EXPECT_EQ(at(321, 121), 0x7777);
}

TEST_P(CreditsRollWindowTest, AKeyPressEndsTheRollAndLeavesTheMenuBackground) {
    tw::test::WriteFile("credits.dat", std::string("One\nTwo\nThree\n"));
    CCreditsRoll roll;
    std::thread presser([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        tw::test::XvfbClient client;
        constexpr unsigned long kSpaceKeySym = 0x20;
        client.SendKey(client.FindWindow("Tarrowmere"), kSpaceKeySym, 0, true);
    });
    const auto start = std::chrono::steady_clock::now();
    const BOOL ran = roll.Run();
    const auto took = std::chrono::steady_clock::now() - start;
    presser.join();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(roll.done);
    EXPECT_LT(took, std::chrono::seconds(3)) << "a whole roll takes about 18 s";
    const M_WORD menu = Display565 ? To565(kMenu) : kMenu;
    EXPECT_EQ(g_backBuffer[0], menu);
    EXPECT_EQ(g_backBuffer[kRollWidth * kRollHeight - 1], menu);
}

INSTANTIATE_TEST_SUITE_P(Depths, CreditsRollWindowTest, ::testing::Values(15, 16));

}  // namespace
