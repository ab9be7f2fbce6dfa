// The mail end to end, through ./run.sh and the sample shard's message
// service, played only through X input: a key bound to "Open Mail" opens
// the mail window, which signs in ("/s ") and lists the seeded mailbox; a
// click opens the group and a click on its first message asks for the body
// ("/r 1") and shows it; Reply, a recipient from the address chooser and a
// typed line send the reply as its exact command text.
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

void PressMailKey(XvfbClient& x, unsigned long keysym) {
    x.FakeKey(keysym, true);
    x.FakeKey(keysym, false);
}

class MailRoadTest : public tw::test::TwTest, public ::testing::WithParamInterface<int> {};

TEST_P(MailRoadTest, TheMailWindowListsReadsAndReplies) {
    const int depth = GetParam();
    XvfbOptions options;
    options.depth = depth;
    XvfbServer server(options);
    ASSERT_TRUE(server.ok()) << server.error();
    const std::string sample = dir() + "/sample";
    ASSERT_EQ(
        system((std::string(MKINSTALL_PATH) + " " + sample + " > mkinstall.txt 2>&1").c_str()), 0);
    tw::test::WriteFile(sample + "/tw.cfg", ReadFile(sample + "/tw.cfg") + "MouseThread=off\n");
    tw::test::WriteFile(sample + "/macros.txt", "F4 0 0 0\nOpen Mail\n########\n");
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
    PressMailKey(x, XK_Return);
    ASSERT_EQ(lines("game 0x91", 1).size(), 1u) << ReadFile(report);
    ASSERT_TRUE(frames(4));
    x.Click(window, 335, 154);
    x.Click(window, 335, 154);
    ASSERT_EQ(lines("game 0x5D", 1).size(), 1u) << ReadFile(report);
    x.FakeMotion(window, 620, 20);
    ASSERT_TRUE(frames(10));
    x.TypeText("hello");
    PressMailKey(x, XK_Return);
    ASSERT_EQ(lines("game 0x03", 1).size(), 1u) << ReadFile(report);
    std::this_thread::sleep_for(std::chrono::milliseconds(5000));
    ASSERT_TRUE(frames(6));

    // F4 opens the mail window at (120, 90), which signs in; the service
    // answers with the address book and the three seeded messages.
    PressMailKey(x, XK_F4);
    ASSERT_EQ(lines("mail /s ", 1).size(), 1u) << ReadFile(report);
    ASSERT_TRUE(frames(6));
    x.FakeMotion(window, 620, 20);
    ASSERT_TRUE(frames(4));
    EXPECT_TRUE(tw::test::SettlesToGolden(
        picture, "ar_unix/base/golden/mail_d" + std::to_string(depth) + "_list.png"));
    // The group's row (the list at (128, 111), its area 16 pixels in, the
    // title row above) opens it with its first message selected; a click
    // on that message opens it, asking for its body first.
    x.Click(window, 250, 154);
    ASSERT_TRUE(frames(4));
    x.Click(window, 250, 172);
    ASSERT_EQ(lines("mail /r 1", 1).size(), 1u) << ReadFile(report);
    x.FakeMotion(window, 620, 20);
    ASSERT_TRUE(frames(6));
    EXPECT_TRUE(tw::test::SettlesToGolden(
        picture, "ar_unix/base/golden/mail_d" + std::to_string(depth) + "_read.png"));

    // Reply (the read window's first button, at the screen's foot), a
    // recipient from the chooser, a typed line and Send.
    x.Click(window, 160, 477);
    ASSERT_TRUE(frames(4));
    x.Click(window, 300, 130);
    ASSERT_TRUE(frames(4));
    x.Click(window, 300, 259);
    ASSERT_TRUE(frames(2));
    x.Click(window, 275, 388);
    ASSERT_TRUE(frames(4));
    x.Click(window, 300, 300);
    x.TypeText("Found it");
    ASSERT_TRUE(frames(4));
    x.Click(window, 410, 479);
    const std::vector<std::string> sent = lines("mail /x", 1);
    ASSERT_EQ(sent.size(), 1u) << ReadFile(report);
    EXPECT_EQ(sent[0],
              "mail /x\\r\\nTo: <oswin@sample> \"Guard Oswin\" (Captain of the gate)\\r\\n"
              "From: <-1@localhost> \"Wanderer of Sample Shard\"\\r\\n"
              "Subject: Re: Welcome to the Sample Shard\\r\\n\\r\\nFound it<BQ>Welcome, "
              "traveller.\\r\\nThe gate is open from dawn to dusk.\\n</BQ>\\r\\n");

    x.SendDeleteWindow(window);
    EXPECT_EQ(run.Wait(), 0) << ReadFile(dir() + "/run.txt");
    std::istringstream report_lines(ReadFile(report));
    for (std::string line; std::getline(report_lines, line);) {
        if (line == "TWReport::error: reached main!") continue;
        EXPECT_EQ(line.rfind("TWReport::error: ", 0), std::string::npos) << line;
        EXPECT_EQ(line.rfind("TWReport::fatal: ", 0), std::string::npos) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, MailRoadTest, ::testing::Values(16, 15),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Depth" + std::to_string(info.param);
                         });

}  // namespace
