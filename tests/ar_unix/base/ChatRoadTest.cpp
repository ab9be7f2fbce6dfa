// The chat end to end, through ./run.sh and the sample shard, played only
// through X input: a key bound to "Open Chat" asks for the chat (0xB5), the
// shard's 1005 opens the window; the conference list joins "Sample Hall"
// (0xB3 "b"); a typed line goes out as 0xB3 and the shard's echo and the
// keeper's answer show in the history.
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

void PressChatKey(XvfbClient& x, unsigned long keysym) {
    x.FakeKey(keysym, true);
    x.FakeKey(keysym, false);
}

// The hex of a wide text as the shard's log shows it (" 00 61 00 62 ...").
std::string ChatWideHex(const std::string& text) {
    std::string hex;
    char byte[8];
    for (unsigned char c : text) {
        snprintf(byte, sizeof byte, " 00 %02x", c);
        hex += byte;
    }
    return hex;
}

class ChatRoadTest : public tw::test::TwTest, public ::testing::WithParamInterface<int> {};

TEST_P(ChatRoadTest, TheChatWindowJoinsTheHallAndTalks) {
    const int depth = GetParam();
    XvfbOptions options;
    options.depth = depth;
    XvfbServer server(options);
    ASSERT_TRUE(server.ok()) << server.error();
    const std::string sample = dir() + "/sample";
    ASSERT_EQ(
        system((std::string(MKINSTALL_PATH) + " " + sample + " > mkinstall.txt 2>&1").c_str()), 0);
    tw::test::WriteFile(sample + "/tw.cfg", ReadFile(sample + "/tw.cfg") + "MouseThread=off\n");
    tw::test::WriteFile(sample + "/macros.txt", "F3 0 0 0\nOpen Chat\n########\n");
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

    // Into the world as the main road goes, and a word to the guard, whose
    // answer also completes entering the world (and with it the macros).
    tw::test::TypeAccount(x, window, "guest", "secret");
    ASSERT_EQ(lines("login 0x80", 1).size(), 1u) << ReadFile(report);
    ASSERT_TRUE(frames(4));
    PressChatKey(x, XK_Return);
    ASSERT_EQ(lines("game 0x91", 1).size(), 1u) << ReadFile(report);
    ASSERT_TRUE(frames(4));
    x.Click(window, 335, 154);
    x.Click(window, 335, 154);
    ASSERT_EQ(lines("game 0x5D", 1).size(), 1u) << ReadFile(report);
    x.FakeMotion(window, 620, 20);
    ASSERT_TRUE(frames(10));
    x.TypeText("hello");
    PressChatKey(x, XK_Return);
    ASSERT_EQ(lines("game 0x03", 1).size(), 1u) << ReadFile(report);
    std::this_thread::sleep_for(std::chrono::milliseconds(5000));
    ASSERT_TRUE(frames(6));

    // F3 asks for the chat with no name; the shard opens the window under
    // the character's name and names its conference.
    PressChatKey(x, XK_F3);
    const std::vector<std::string> open = lines("game 0xB5", 1);
    ASSERT_EQ(open.size(), 1u) << ReadFile(report);
    EXPECT_NE(open[0].find("b5 00 00 00 00 00"), std::string::npos) << open[0];
    ASSERT_TRUE(frames(6));

    // The title opens the conference list; its second line is the hall.
    x.Click(window, 40, 10);
    ASSERT_TRUE(frames(4));
    x.Click(window, 30, 18 + 4 + 18 + 8);
    const std::vector<std::string> join = lines("game 0xB3", 1);
    ASSERT_EQ(join.size(), 1u) << ReadFile(report);
    EXPECT_NE(join[0].find("45 4e 55 00 00 62" + ChatWideHex("\"Sample Hall\"") + " 00 00"),
              std::string::npos)
        << join[0];
    ASSERT_TRUE(frames(6));

    // A typed line goes to the hall; the keeper answers.
    x.TypeText("Good day to all");
    PressChatKey(x, XK_Return);
    const std::vector<std::string> said = lines("game 0xB3", 2);
    ASSERT_EQ(said.size(), 2u) << ReadFile(report);
    EXPECT_NE(said[1].find("00 61" + ChatWideHex("Good day to all") + " 00 00"), std::string::npos)
        << said[1];
    x.FakeMotion(window, 620, 470);
    ASSERT_TRUE(frames(6));
    EXPECT_TRUE(tw::test::SettlesToGolden(
        picture, "ar_unix/base/golden/chat_d" + std::to_string(depth) + "_talking.png"));

    x.SendDeleteWindow(window);
    EXPECT_EQ(run.Wait(), 0) << ReadFile(dir() + "/run.txt");
    std::istringstream report_lines(ReadFile(report));
    for (std::string line; std::getline(report_lines, line);) {
        if (line == "TWReport::error: reached main!") continue;
        EXPECT_EQ(line.rfind("TWReport::error: ", 0), std::string::npos) << line;
        EXPECT_EQ(line.rfind("TWReport::fatal: ", 0), std::string::npos) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, ChatRoadTest, ::testing::Values(16, 15),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Depth" + std::to_string(info.param);
                         });

}  // namespace
