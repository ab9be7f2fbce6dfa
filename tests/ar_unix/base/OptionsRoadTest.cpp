// The options window end to end, through ./run.sh and the sample shard,
// played only through X input: F9, bound to "Open Configuration" in the
// sample's "macros.txt", opens the window over its sample layout; a click
// sets the "Play music" check box and Apply writes "Music=on" into "tw.cfg"
// after the separator, the user's lines kept before it.
#include <chrono>
#include <sstream>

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
using tw::test::WaitForLogLines;
using tw::test::XvfbClient;
using tw::test::XvfbOptions;
using tw::test::XvfbServer;

// The window stands in the middle of the 640 x 480 screen: 595 wide, 480
// high.
constexpr int kOptionsX = (640 - 595) / 2, kOptionsY = 0;

void PressOptionsKey(XvfbClient& x, unsigned long keysym) {
    x.FakeKey(keysym, true);
    x.FakeKey(keysym, false);
}

class OptionsRoadTest : public tw::test::TwTest, public ::testing::WithParamInterface<int> {};

TEST_P(OptionsRoadTest, TheMacroKeyOpensTheWindowAndApplyWritesTheCheckBox) {
    const int depth = GetParam();
    XvfbOptions options;
    options.depth = depth;
    XvfbServer server(options);
    ASSERT_TRUE(server.ok()) << server.error();
    const std::string sample = dir() + "/sample";
    ASSERT_EQ(
        system((std::string(MKINSTALL_PATH) + " " + sample + " > mkinstall.txt 2>&1").c_str()), 0);
    const std::string before = ReadFile(sample + "/tw.cfg") + "MouseThread=off\n";
    tw::test::WriteFile(sample + "/tw.cfg", before);
    const std::string shardLog = sample + "/sampleshard.log";
    const std::string report = sample + "/TWReport0.log";

    ClientProcess run({"/bin/bash", TW_SOURCE_DIR "/run.sh"},
                      {"TW_BUILD_DIR=" TW_BINARY_DIR, "TW_SAMPLE_DIR=" + sample,
                       "TW_RUN_SECONDS=240", "TW_SERVER"},
                      dir() + "/run.txt");
    XvfbClient x;
    ASSERT_NE(x.display(), nullptr);
    const Window window = tw::test::WaitForClientWindow(x, run);
    ASSERT_NE(window, 0u) << ReadFile(dir() + "/run.txt");
    auto frames = [&](int count) { return tw::test::WaitForFrames(x, window, run, count); };
    auto picture = [&] { return x.ReadImage(window, 640, 480); };
    auto lines = [&](const std::string& prefix, size_t count) {
        return WaitForLogLines(shardLog, prefix, count);
    };
    ASSERT_TRUE(frames(3));

    // Into the world as the main road goes, and a word to the guard, whose
    // answer also completes entering the world (and with it the macros).
    tw::test::TypeAccount(x, window, "guest", "secret");
    ASSERT_EQ(lines("login 0x80", 1).size(), 1u) << ReadFile(report);
    ASSERT_TRUE(frames(4));
    PressOptionsKey(x, XK_Return);
    ASSERT_EQ(lines("game 0x91", 1).size(), 1u) << ReadFile(report);
    ASSERT_TRUE(frames(4));
    x.Click(window, 335, 154);
    x.Click(window, 335, 154);
    ASSERT_EQ(lines("game 0x5D", 1).size(), 1u) << ReadFile(report);
    x.FakeMotion(window, 620, 20);
    ASSERT_TRUE(frames(10));
    x.TypeText("hello");
    PressOptionsKey(x, XK_Return);
    ASSERT_EQ(lines("game 0x03", 1).size(), 1u) << ReadFile(report);
    ASSERT_TRUE(frames(6));

    // F9 opens the window on its first tab.
    PressOptionsKey(x, XK_F9);
    x.FakeMotion(window, kOptionsX + 400, kOptionsY + 300);
    ASSERT_TRUE(frames(6));
    ASSERT_TRUE(tw::test::SettlesToGolden(
        picture, "ar_unix/base/golden/options_d" + std::to_string(depth) + "_open.png"));
    // The second item's check box, "Play music" (the sample starts with
    // the music off); the rows are 19 pixels high from y 104.  The pointer
    // rests on each control before the click.
    auto click = [&](int gx, int gy) {
        x.FakeMotion(window, kOptionsX + gx, kOptionsY + gy);
        ASSERT_TRUE(frames(2));
        x.Click(window, kOptionsX + gx, kOptionsY + gy);
        ASSERT_TRUE(frames(4));
    };
    click(74, 104 + 19 + 4);

    // Apply keeps the window open and rewrites "tw.cfg".  On a loaded
    // machine a click may be lost; Apply again gives the same file.
    std::string cfg;
    for (int attempt = 0; attempt < 3 && cfg.find(";-----") == std::string::npos; ++attempt) {
        click(268, 415);
        WaitForLogLines(report, "OptionsGump::Apply: save config options.", 1,
                        std::chrono::seconds(10));
        for (int i = 0; i < 20 && cfg.find(";-----") == std::string::npos; ++i) {
            ASSERT_TRUE(frames(1));
            cfg = ReadFile(sample + "/tw.cfg");
        }
    }
    const size_t separator = cfg.find(";------------------------------\r\n");
    ASSERT_NE(separator, std::string::npos) << cfg;
    EXPECT_NE(cfg.find("\r\nMusic=on\r\n", separator), std::string::npos) << cfg;
    EXPECT_EQ(cfg.find("Music=off"), std::string::npos) << cfg;
    // The user's other lines stay before the separator.
    EXPECT_LT(cfg.find("AcctID=guest"), separator) << cfg;
    EXPECT_EQ(cfg.find(";------------------------------", separator + 1), std::string::npos);

    x.SendDeleteWindow(window);
    EXPECT_EQ(run.Wait(), 0) << ReadFile(dir() + "/run.txt");
    std::istringstream report_lines(ReadFile(report));
    for (std::string line; std::getline(report_lines, line);) {
        if (line == "TWReport::error: reached main!") continue;
        EXPECT_EQ(line.rfind("TWReport::error: ", 0), std::string::npos) << line;
        EXPECT_EQ(line.rfind("TWReport::fatal: ", 0), std::string::npos) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, OptionsRoadTest, ::testing::Values(16, 15),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Depth" + std::to_string(info.param);
                         });

}  // namespace
