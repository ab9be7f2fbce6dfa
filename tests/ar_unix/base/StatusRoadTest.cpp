// The status gumps end to end, through ./run.sh and the sample shard, played
// only through X input: a key opens the player's status sheet, which the
// shard's status message fills; the guard, held under the mouse, comes off
// the map as his bar; then steps and words change the player's stamina and
// mana and the guard's hit points, and both gumps follow.
#include <chrono>
#include <sstream>
#include <thread>

#include "support/ClientRun.h"
#include "support/GoldenImage.h"
#include "support/TwTest.h"
#include "support/Xvfb.h"
// Xlib's macros (None, Bool, Status) must come after the test framework.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

using tw::test::ClientProcess;
using tw::test::ReadFile;
using tw::test::WaitForClientWindow;
using tw::test::WaitForFrames;
using tw::test::XvfbClient;
using tw::test::XvfbOptions;
using tw::test::XvfbServer;

constexpr auto kStatusTimeout = std::chrono::seconds(60);
constexpr auto kStatusPoll = std::chrono::milliseconds(20);

// The lines of the shard's log that begin with prefix, waiting until there
// are at least count of them.
int WaitForStatusLines(const std::string& log, const std::string& prefix, int count) {
    const auto end = std::chrono::steady_clock::now() + kStatusTimeout;
    int seen = 0;
    for (;;) {
        seen = 0;
        std::istringstream lines(ReadFile(log));
        for (std::string line; std::getline(lines, line);)
            if (line.rfind(prefix, 0) == 0) ++seen;
        if (seen >= count || std::chrono::steady_clock::now() >= end) return seen;
        std::this_thread::sleep_for(kStatusPoll);
    }
}

void PressStatusKey(XvfbClient& x, unsigned long keysym) {
    x.FakeKey(keysym, true);
    x.FakeKey(keysym, false);
}

class StatusRoadTest : public tw::test::TwTest, public ::testing::WithParamInterface<int> {};

TEST_P(StatusRoadTest, ThePlayersSheetAndTheGuardsBarFollowTheStatusMessages) {
    const int depth = GetParam();
    const std::string golden = "ar_unix/base/golden/status_d" + std::to_string(depth) + "_";
    XvfbOptions options;
    options.depth = depth;
    XvfbServer server(options);
    ASSERT_TRUE(server.ok()) << server.error();

    // The sample installation, without the cursor thread, with F2 opening
    // the player's status.
    const std::string sample = dir() + "/sample";
    ASSERT_EQ(
        system((std::string(MKINSTALL_PATH) + " " + sample + " > mkinstall.txt 2>&1").c_str()), 0);
    tw::test::WriteFile(sample + "/tw.cfg", ReadFile(sample + "/tw.cfg") + "MouseThread=off\n");
    tw::test::WriteFile(sample + "/macros.txt", "F2 0 0 0\nOpen Status\n########\n");
    const std::string shardLog = sample + "/sampleshard.log";
    const std::string report = sample + "/TWReport0.log";

    ClientProcess run({"/bin/bash", TW_SOURCE_DIR "/run.sh"},
                      {"TW_BUILD_DIR=" TW_BINARY_DIR, "TW_SAMPLE_DIR=" + sample,
                       "TW_RUN_SECONDS=240", "TW_SERVER"},
                      dir() + "/run.txt");
    XvfbClient x;
    ASSERT_NE(x.display(), nullptr);
    const Window window = WaitForClientWindow(x, run);
    ASSERT_NE(window, 0u) << ReadFile(dir() + "/run.txt");
    auto frames = [&](int count) { return WaitForFrames(x, window, run, count); };
    auto picture = [&] { return x.ReadImage(window, 640, 480); };
    ASSERT_TRUE(frames(3));

    // Into the world: the account, the shard, the character.
    tw::test::TypeAccount(x, window, "guest", "secret");
    ASSERT_EQ(WaitForStatusLines(shardLog, "login 0x80", 1), 1) << ReadFile(report);
    ASSERT_TRUE(frames(4));
    PressStatusKey(x, XK_Return);
    ASSERT_EQ(WaitForStatusLines(shardLog, "game 0x91", 1), 1) << ReadFile(report);
    ASSERT_TRUE(frames(4));
    x.Click(window, 335, 154);
    x.Click(window, 335, 154);
    ASSERT_EQ(WaitForStatusLines(shardLog, "game 0x5D", 1), 1) << ReadFile(report);
    x.FakeMotion(window, 620, 20);
    ASSERT_TRUE(frames(10));

    // A word to the guard first: the shard's answer also brings in the
    // last, one-byte message of entering the world, which waits for the
    // next byte, and with it the macros.  It costs a point of mana and the
    // guard five hits.
    x.TypeText("hello");
    PressStatusKey(x, XK_Return);
    ASSERT_EQ(WaitForStatusLines(shardLog, "game 0x03", 1), 1) << ReadFile(report);
    // The lines over the heads and the welcome line go after four seconds.
    std::this_thread::sleep_for(std::chrono::milliseconds(5000));
    ASSERT_TRUE(frames(6));

    // F2 with the pointer in the top right corner: the sheet opens there and
    // asks for the player's status (the client asked once on entering).
    x.FakeMotion(window, 460, 60);
    ASSERT_TRUE(frames(3));
    PressStatusKey(x, XK_F2);
    ASSERT_EQ(WaitForStatusLines(shardLog, "game 0x34", 2), 2) << ReadFile(report);

    // The guard, held for a moment, comes off the map as his bar, asks for
    // his status and is put down at the bottom left.
    x.FakeMotion(window, 321, 118);
    ASSERT_TRUE(frames(3));
    x.FakeButton(1, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    ASSERT_TRUE(frames(3));
    ASSERT_EQ(WaitForStatusLines(shardLog, "game 0x34", 3), 3) << ReadFile(report);
    for (int step = 1; step <= 4; ++step) {
        x.FakeMotion(window, 321 - 55 * step, 118 + 70 * step);
        ASSERT_TRUE(frames(2));
    }
    x.FakeButton(1, false);
    x.FakeMotion(window, 620, 20);
    ASSERT_TRUE(frames(6));
    EXPECT_TRUE(tw::test::SettlesToGolden(picture, golden + "opened.png"));

    // Four steps east (stamina 50 to 46) and another word (mana 29 to 28;
    // the guard answers and is down to 90 of his 100 hits).
    for (int step = 1; step <= 4; ++step) {
        PressStatusKey(x, XK_Right);
        ASSERT_EQ(WaitForStatusLines(shardLog, "game 0x02", step), step) << ReadFile(report);
        ASSERT_TRUE(frames(6));
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    x.TypeText("well met");
    PressStatusKey(x, XK_Return);
    ASSERT_EQ(WaitForStatusLines(shardLog, "game 0x03", 2), 2) << ReadFile(report);
    std::this_thread::sleep_for(std::chrono::milliseconds(5000));
    ASSERT_TRUE(frames(6));
    EXPECT_TRUE(tw::test::SettlesToGolden(picture, golden + "updated.png"));

    x.SendDeleteWindow(window);
    EXPECT_EQ(run.Wait(), 0) << ReadFile(dir() + "/run.txt");
    // No error but the line that marks the start of every run.
    std::istringstream lines(ReadFile(report));
    for (std::string line; std::getline(lines, line);) {
        if (line == "TWReport::error: reached main!") continue;
        EXPECT_EQ(line.rfind("TWReport::error: ", 0), std::string::npos) << line;
        EXPECT_EQ(line.rfind("TWReport::fatal: ", 0), std::string::npos) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, StatusRoadTest, ::testing::Values(16, 15),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Depth" + std::to_string(info.param);
                         });

}  // namespace
