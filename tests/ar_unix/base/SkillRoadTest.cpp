// The skills window end to end, through ./run.sh and the sample shard,
// played only through X input: the key the sample's "macros.txt" binds asks
// for the skill list, the shard's answer opens the window with its values
// under the sample's groups, and a skill's button uses it.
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

void PressSkillRoadKey(XvfbClient& x, unsigned long keysym) {
    x.FakeKey(keysym, true);
    x.FakeKey(keysym, false);
}

class SkillRoadTest : public tw::test::TwTest, public ::testing::WithParamInterface<int> {};

TEST_P(SkillRoadTest, TheSkillsWindowOpensByItsKeyAndUsesASkill) {
    const int depth = GetParam();
    const std::string golden = "ar_unix/base/golden/skills_d" + std::to_string(depth) + "_";
    XvfbOptions options;
    options.depth = depth;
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
                       "TW_RUN_SECONDS=240", "TW_SERVER"},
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

    tw::test::TypeAccount(x, window, "guest", "secret");
    ASSERT_EQ(lines("login 0x80", 1).size(), 1u) << ReadFile(report);
    ASSERT_TRUE(frames(4));
    PressSkillRoadKey(x, XK_Return);
    ASSERT_EQ(lines("game 0x91", 1).size(), 1u) << ReadFile(report);
    ASSERT_TRUE(frames(4));
    x.Click(window, 335, 154);
    x.Click(window, 335, 154);
    ASSERT_EQ(lines("game 0x5D", 1).size(), 1u) << ReadFile(report);
    x.FakeMotion(window, 620, 20);
    ASSERT_TRUE(frames(10));
    // A word first: the shard's answer completes entering the world, which
    // the macros wait for.  The lines over the heads go after four seconds.
    x.TypeText("hello");
    PressSkillRoadKey(x, XK_Return);
    ASSERT_EQ(lines("game 0x03", 1).size(), 1u) << ReadFile(report);
    std::this_thread::sleep_for(std::chrono::milliseconds(5000));
    ASSERT_TRUE(frames(6));

    // F4 asks for the skill list; the shard's answer opens the window at
    // (100, 100), its groups closed.  The arrow of the first group opens it.
    x.FakeMotion(window, 620, 460);
    ASSERT_TRUE(frames(3));
    PressSkillRoadKey(x, XK_F4);
    ASSERT_EQ(lines("game 0x34", 1).size(), 1u) << ReadFile(report);
    ASSERT_TRUE(frames(8));
    x.Click(window, 132, 182);
    x.FakeMotion(window, 620, 460);
    ASSERT_TRUE(frames(8));
    EXPECT_TRUE(tw::test::SettlesToGolden(picture, golden + "skills.png"));

    // Closed again, and "Crafting" opened: Alchemy, its first skill, is used
    // with its button.
    x.Click(window, 132, 182);
    ASSERT_TRUE(frames(4));
    x.Click(window, 132, 199);
    ASSERT_TRUE(frames(4));
    x.Click(window, 141, 215);
    ASSERT_EQ(lines("game 0x12", 1).size(), 1u) << ReadFile(report);
    ASSERT_TRUE(frames(8));

    x.SendDeleteWindow(window);
    EXPECT_EQ(run.Wait(), 0) << ReadFile(dir() + "/run.txt");
    std::istringstream log(ReadFile(report));
    for (std::string line; std::getline(log, line);) {
        if (line == "TWReport::error: reached main!") continue;
        EXPECT_EQ(line.rfind("TWReport::error: ", 0), std::string::npos) << line;
        EXPECT_EQ(line.rfind("TWReport::fatal: ", 0), std::string::npos) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, SkillRoadTest, ::testing::Values(16, 15),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Depth" + std::to_string(info.param);
                         });

}  // namespace
