// The mail end to end, through ./run.sh and the sample shard's message
// service, played only through X input: a key bound to "Open Mail" opens
// the mail window, which signs in ("/s ") and lists the seeded mailbox; a
// click opens the group and a click on its first message asks for the body
// ("/r 1") and shows it; Reply, a recipient from the address chooser and a
// typed line send the reply as its exact command text.

#include "support/SampleRoad.h"
#include "support/TwTest.h"
#include "support/Xvfb.h"
// Xlib's macros (None, Bool, Status) must come after the test framework.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

using tw::test::ReadFile;
using tw::test::XvfbClient;

class MailRoadTest : public tw::test::TwTest, public ::testing::WithParamInterface<int> {};

TEST_P(MailRoadTest, TheMailWindowListsReadsAndReplies) {
    const int depth = GetParam();
    // The list's picture shows the line that tells of the new message.
    tw::test::SampleRoad road(dir(), tw::test::SampleRoadOptions(depth, tw::test::kSlowFade)
                                         .Macros("F4 0 0 0\nOpen Mail\n########\n"));
    ASSERT_TRUE(road.Start());
    XvfbClient& x = road.x();
    const Window window = road.window();

    // F4 opens the mail window at (120, 80), its default place raised so
    // that its foot stays on the screen; it signs in, and the service
    // answers with the address book and the three seeded messages.
    ASSERT_TRUE(road.OpenMail(XK_F4));
    x.FakeMotion(window, 620, 20);
    ASSERT_TRUE(road.frames(4));
    EXPECT_TRUE(
        road.SettlesToGolden("ar_unix/base/golden/mail_d" + std::to_string(depth) + "_list.png"));
    // The group's row opens it with its first message selected; a click
    // on that message opens it, asking for its body first.
    ASSERT_TRUE(road.OpenLetter(1));
    x.FakeMotion(window, 620, 20);
    ASSERT_TRUE(road.frames(6));
    EXPECT_TRUE(
        road.SettlesToGolden("ar_unix/base/golden/mail_d" + std::to_string(depth) + "_read.png"));

    // Reply, a recipient from the chooser (Guard Oswin, the address book's
    // second), a typed line and Send.
    ASSERT_TRUE(road.StartReply(2));
    x.TypeText("Found it");
    ASSERT_TRUE(road.frames(4));
    x.Click(window, 410, 464);
    const std::vector<std::string> sent = road.lines("mail /x", 1);
    ASSERT_EQ(sent.size(), 1u) << ReadFile(road.report());
    EXPECT_EQ(sent[0],
              "mail /x\\r\\nTo: <oswin@sample> \"Guard Oswin\" (Captain of the gate)\\r\\n"
              "From: <-1@localhost> \"Wanderer of Sample Shard\"\\r\\n"
              "Subject: Re: Welcome to the Sample Shard\\r\\n\\r\\nFound it<BQ>Welcome, "
              "traveller.\\r\\nThe gate is open from dawn to dusk.\\n</BQ>\\r\\n");

    road.Close();
    road.ExpectCleanReport();
}

// The Traveller's letter asks for an answer: Reply starts without a
// recipient, she is in the address book, and the mail goes to her, from
// the character of this shard.
TEST_P(MailRoadTest, AReplyToTheTravellerGoesToHer) {
    tw::test::SampleRoad road(
        dir(), tw::test::SampleRoadOptions(GetParam()).Macros("F4 0 0 0\nOpen Mail\n########\n"));
    ASSERT_TRUE(road.Start());
    XvfbClient& x = road.x();
    const Window window = road.window();

    ASSERT_TRUE(road.OpenMail(XK_F4));
    // Her letter, the third of the group, is selected by a click and opened
    // by another.
    ASSERT_TRUE(road.OpenLetter(3));

    // Reply, her entry (the address book's fourth), a line and Send.
    ASSERT_TRUE(road.StartReply(4));
    x.TypeText("It is by the fire");
    ASSERT_TRUE(road.frames(4));
    x.Click(window, 410, 464);
    const std::vector<std::string> sent = road.lines("mail /x", 1);
    ASSERT_EQ(sent.size(), 1u) << ReadFile(road.report());
    EXPECT_EQ(sent[0].rfind("mail /x\\r\\nTo: <traveller@sample> \"Traveller\" (Met at the "
                            "crossroads)\\r\\nFrom: <",
                            0),
              0u)
        << sent[0];
    EXPECT_NE(sent[0].find("@localhost> \"Wanderer of Sample Shard\"\\r\\nSubject: Re: Have you "
                           "seen my map?\\r\\n\\r\\nIt is by the fire<BQ>"),
              std::string::npos)
        << sent[0];

    road.Close();
    road.ExpectCleanReport();
}

// A press on the body's scroll arrows or its track leaves the keys in the
// body: what is typed after each, Enter included, ends in the mail sent,
// and nothing of it is said aloud (the one speech message is the word that
// entered the world).
TEST_P(MailRoadTest, TheBodysScrollBarLeavesTheKeysInTheBody) {
    tw::test::SampleRoad road(
        dir(), tw::test::SampleRoadOptions(GetParam()).Macros("F4 0 0 0\nOpen Mail\n########\n"));
    ASSERT_TRUE(road.Start());
    XvfbClient& x = road.x();
    const Window window = road.window();

    ASSERT_TRUE(road.OpenMail(XK_F4));
    ASSERT_TRUE(road.OpenLetter(1));
    ASSERT_TRUE(road.StartReply(2));
    // The body's bar runs down the window's right side: its up arrow under
    // the subject line, its down arrow above the buttons' row.
    x.TypeText("Sealed ");
    x.Click(window, 557, 198);
    x.TypeText("with");
    x.Click(window, 557, 434);
    x.TypeText(" wax");
    x.Click(window, 557, 320);
    x.TypeText("!");
    x.PressKey(XK_Return);
    x.TypeText("Oswin");
    ASSERT_TRUE(road.frames(4));
    x.Click(window, 410, 464);
    const std::vector<std::string> sent = road.lines("mail /x", 1);
    ASSERT_EQ(sent.size(), 1u) << ReadFile(road.report());
    EXPECT_NE(sent[0].find("\\r\\n\\r\\nSealed with wax!\\nOswin<BQ>Welcome"), std::string::npos)
        << sent[0];
    const std::string log = ReadFile(road.shardLog());
    EXPECT_EQ(road.lines("game 0x03", 2, std::chrono::seconds(1)).size(), 1u) << log;
    EXPECT_TRUE(road.lines("game 0xAD", 1, std::chrono::seconds(1)).empty()) << log;
    EXPECT_EQ(log.find(tw::test::LogHex("wax")), std::string::npos) << log;

    road.Close();
    road.ExpectCleanReport();
}

INSTANTIATE_TEST_SUITE_P(Depths, MailRoadTest, ::testing::Values(16, 15),
                         [](const ::testing::TestParamInfo<int>& instance) {
                             return "Depth" + std::to_string(instance.param);
                         });

}  // namespace
