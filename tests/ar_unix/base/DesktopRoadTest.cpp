// The saved desktop end to end, through ./run.sh and the sample shard,
// played only through X input: the player opens the paperdoll, the status
// sheet and the journal, leaves the world through the paperdoll's quit
// button, logs in again, and finds the same windows at the same places.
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
using tw::test::WaitForLogLines;
using tw::test::XvfbClient;
using tw::test::XvfbOptions;
using tw::test::XvfbServer;

void PressDesktopKey(XvfbClient& x, unsigned long keysym) {
    x.FakeKey(keysym, true);
    x.FakeKey(keysym, false);
}

class DesktopRoadTest : public tw::test::TwTest, public ::testing::WithParamInterface<int> {};

TEST_P(DesktopRoadTest, TheWindowsOfTheLastVisitReopenWhereTheyStood) {
    const int depth = GetParam();
    const std::string golden = "ar_unix/base/golden/desktop_d" + std::to_string(depth) + "_";
    XvfbOptions options;
    options.depth = depth;
    XvfbServer server(options);
    ASSERT_TRUE(server.ok()) << server.error();
    const std::string sample = dir() + "/sample";
    ASSERT_EQ(
        system((std::string(MKINSTALL_PATH) + " " + sample + " > mkinstall.txt 2>&1").c_str()), 0);
    tw::test::WriteFile(sample + "/tw.cfg", ReadFile(sample + "/tw.cfg") + "MouseThread=off\n");
    tw::test::WriteFile(sample + "/macros.txt",
                        "F2 0 0 0\nOpen Status\n########\n"
                        "F4 0 0 0\nOpen Paperdoll\n########\n"
                        "F5 0 0 0\nOpen Journal\n########\n");
    const std::string shardLog = sample + "/sampleshard.log";
    const std::string report = sample + "/TWReport0.log";
    ClientProcess run({"/bin/bash", TW_SOURCE_DIR "/run.sh"},
                      {"TW_BUILD_DIR=" TW_BINARY_DIR, "TW_SAMPLE_DIR=" + sample,
                       "TW_RUN_SECONDS=300", "TW_SERVER"},
                      dir() + "/run.txt");
    XvfbClient x;
    ASSERT_NE(x.display(), nullptr);
    const Window window = WaitForClientWindow(x, run);
    ASSERT_NE(window, 0u) << ReadFile(dir() + "/run.txt");
    auto frames = [&](int count) { return WaitForFrames(x, window, run, count); };
    auto picture = [&] { return x.ReadImage(window, 640, 480); };
    auto lines = [&](const std::string& prefix, size_t count) {
        return WaitForLogLines(shardLog, prefix, count);
    };
    ASSERT_TRUE(frames(3));

    // Into the world; visit is 1 for the first and 2 for the second.
    auto enterWorld = [&](size_t visit) {
        tw::test::TypeAccount(x, window, "guest", "secret");
        ASSERT_EQ(lines("login 0x80", visit).size(), visit) << ReadFile(report);
        ASSERT_TRUE(frames(4));
        PressDesktopKey(x, XK_Return);
        ASSERT_EQ(lines("game 0x91", visit).size(), visit) << ReadFile(report);
        ASSERT_TRUE(frames(4));
        x.Click(window, 335, 154);
        x.Click(window, 335, 154);
        ASSERT_EQ(lines("game 0x5D", visit).size(), visit) << ReadFile(report);
        x.FakeMotion(window, 620, 470);
        ASSERT_TRUE(frames(10));
        // A word: the shard's answer completes entering the world, which
        // the macros wait for.  The lines over the heads go after four
        // seconds.
        x.TypeText("hello");
        PressDesktopKey(x, XK_Return);
        ASSERT_EQ(lines("game 0x03", visit).size(), visit) << ReadFile(report);
        std::this_thread::sleep_for(std::chrono::milliseconds(5000));
        ASSERT_TRUE(frames(6));
    };
    enterWorld(1);
    if (HasFatalFailure()) return;

    // The paperdoll at the top right, the status sheet where the pointer
    // rests at the bottom left, the journal.
    PressDesktopKey(x, XK_F4);
    ASSERT_EQ(lines("game 0x06", 1).size(), 1u) << ReadFile(report);
    ASSERT_TRUE(frames(4));
    x.FakeMotion(window, 130, 400);
    ASSERT_TRUE(frames(3));
    PressDesktopKey(x, XK_F2);
    ASSERT_EQ(lines("game 0x34", 2).size(), 2u) << ReadFile(report);
    PressDesktopKey(x, XK_F5);
    x.FakeMotion(window, 620, 470);
    ASSERT_TRUE(frames(8));
    EXPECT_TRUE(tw::test::SettlesToGolden(picture, golden + "before.png"));

    // The paperdoll's quit button, and yes.
    x.Click(window, 378 + 185 + 20, 98 + 10);
    ASSERT_TRUE(frames(4));
    x.Click(window, 230 + 100 + 20, 185 + 75 + 10);
    ASSERT_EQ(lines("game 0x01", 1).size(), 1u) << ReadFile(report);
    x.FakeMotion(window, 620, 470);
    ASSERT_TRUE(frames(8));

    enterWorld(2);
    if (HasFatalFailure()) return;
    // The paperdoll was asked for again as the client came in.
    ASSERT_EQ(lines("game 0x06", 2).size(), 2u) << ReadFile(report);
    ASSERT_TRUE(frames(8));
    EXPECT_TRUE(tw::test::SettlesToGolden(picture, golden + "after.png"));

    x.SendDeleteWindow(window);
    EXPECT_EQ(run.Wait(), 0) << ReadFile(dir() + "/run.txt");
    std::istringstream log(ReadFile(report));
    for (std::string line; std::getline(log, line);) {
        if (line == "TWReport::error: reached main!") continue;
        EXPECT_EQ(line.rfind("TWReport::error: ", 0), std::string::npos) << line;
        EXPECT_EQ(line.rfind("TWReport::fatal: ", 0), std::string::npos) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, DesktopRoadTest, ::testing::Values(16, 15),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Depth" + std::to_string(info.param);
                         });

}  // namespace
