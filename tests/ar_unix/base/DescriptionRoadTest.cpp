// Character creation's description boxes end to end, through ./run.sh and
// the sample shard, played only through X input: "new character" on the
// character selection opens the professions, whose HTML box shows the
// introduction; Fighter, then Knight, shows the knight's description.
#include <sstream>
#include <string>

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

using DescriptionRoadTest = tw::test::TwTest;

TEST_F(DescriptionRoadTest, TheProfessionsShowTheirDescriptions) {
    XvfbOptions options;
    options.depth = 16;
    XvfbServer server(options);
    ASSERT_TRUE(server.ok()) << server.error();
    const std::string sample = dir() + "/sample";
    ASSERT_EQ(
        system((std::string(MKINSTALL_PATH) + " " + sample + " > mkinstall.txt 2>&1").c_str()), 0);
    tw::test::WriteFile(sample + "/tw.cfg", ReadFile(sample + "/tw.cfg") + "MouseThread=off\n");
    const std::string shardLog = sample + "/sampleshard.log";
    const std::string report = sample + "/TWReport0.log";

    ClientProcess run({"/bin/bash", TW_SOURCE_DIR "/run.sh"},
                      {"TW_BUILD_DIR=" TW_BINARY_DIR, "TW_SAMPLE_DIR=" + sample,
                       "TW_RUN_SECONDS=180", "TW_SERVER"},
                      dir() + "/run.txt");
    XvfbClient x;
    ASSERT_NE(x.display(), nullptr);
    const Window window = WaitForClientWindow(x, run);
    ASSERT_NE(window, 0u) << ReadFile(dir() + "/run.txt");
    auto frames = [&](int count) { return WaitForFrames(x, window, run, count); };
    auto picture = [&] { return x.ReadImage(window, 640, 480); };
    auto click = [&](int px, int py) {
        x.Click(window, px, py);
        return frames(3);
    };
    ASSERT_TRUE(frames(3));

    tw::test::TypeAccount(x, window, "guest", "secret");
    ASSERT_EQ(WaitForLogLines(shardLog, "login 0x80", 1).size(), 1u) << ReadFile(report);
    ASSERT_TRUE(frames(4));
    x.FakeKey(XK_Return, true);
    x.FakeKey(XK_Return, false);
    ASSERT_EQ(WaitForLogLines(shardLog, "game 0x91", 1).size(), 1u) << ReadFile(report);
    ASSERT_TRUE(frames(4));

    // The selection's "new character" button, then Fighter and its Knight.
    ASSERT_TRUE(click(226, 362));
    ASSERT_TRUE(click(515, 115));
    ASSERT_TRUE(click(515, 115));
    x.FakeMotion(window, 320, 20);
    ASSERT_TRUE(frames(4));
    EXPECT_TRUE(tw::test::SettlesToGolden(picture, "ar_unix/base/golden/sample_knight.png"));

    x.SendDeleteWindow(window);
    EXPECT_EQ(run.Wait(), 0) << ReadFile(dir() + "/run.txt");
    std::istringstream reportLines(ReadFile(report));
    for (std::string line; std::getline(reportLines, line);) {
        if (line == "TWReport::error: reached main!") continue;
        EXPECT_EQ(line.rfind("TWReport::error: ", 0), std::string::npos) << line;
        EXPECT_EQ(line.rfind("TWReport::fatal: ", 0), std::string::npos) << line;
    }
}

}  // namespace
