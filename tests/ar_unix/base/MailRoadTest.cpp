// The mail end to end, through ./run.sh and the sample shard's message
// service, played only through X input: a key bound to "Open Mail" opens
// the mail window, which signs in ("/s ") and lists the seeded mailbox; a
// click opens the group and a click on its first message asks for the body
// ("/r 1") and shows it; Reply, a recipient from the address chooser and a
// typed line send the reply as its exact command text.  A reply too long
// to send, a wheel step and a right click leave the reply with the player,
// and the shard's log shows it sent once, when the player sends it.  The
// client's window closed with the mail window open logs out, and the mail
// window's close reaches the service before the client ends.

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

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
    // The lines fade at once: the pictures settle to the windows alone,
    // however long the list took to draw.
    tw::test::SampleRoad road(
        dir(), tw::test::SampleRoadOptions(depth).Macros("F4 0 0 0\nOpen Mail\n########\n"));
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

    // The window's close logs out, which closes the mail window: its close
    // ("/y ") reaches the service before the service's connection goes.
    road.Close();
    EXPECT_EQ(road.lines("mail /y", 1, std::chrono::seconds(0)).size(), 1u)
        << ReadFile(road.report());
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

// A message service sends the body the player read again and again while
// the player writes the reply ("again", from F6, has the shard send it forty
// times): the read is done, and nothing opens over the reply, so the keys
// stay in its body and Send stays where it was.  Nothing typed is said aloud.
TEST_P(MailRoadTest, ABodySentAgainOpensNothingOverTheReply) {
    tw::test::SampleRoad road(dir(), tw::test::SampleRoadOptions(GetParam())
                                         .Macros("F4 0 0 0\nOpen Mail\n########\n"
                                                 "F6 0 0 0\nSay again\n########\n"));
    ASSERT_TRUE(road.Start());
    XvfbClient& x = road.x();
    const Window window = road.window();
    ASSERT_TRUE(road.OpenMail(XK_F4));
    ASSERT_TRUE(road.OpenLetter(1));
    ASSERT_TRUE(road.StartReply(2));
    x.TypeText("Sealed ");
    ASSERT_TRUE(road.frames(4));
    x.PressKey(XK_F6);
    ASSERT_EQ(road.lines("game 0x03", 2).size(), 2u) << ReadFile(road.report());
    ASSERT_TRUE(road.frames(12));
    x.TypeText("with wax");
    ASSERT_TRUE(road.frames(4));
    x.Click(window, 410, 464);
    const std::vector<std::string> sent = road.lines("mail /x", 1);
    ASSERT_EQ(sent.size(), 1u) << ReadFile(road.report());
    EXPECT_NE(sent[0].find("\\r\\n\\r\\nSealed with wax<BQ>Welcome"), std::string::npos) << sent[0];
    const std::string log = ReadFile(road.shardLog());
    EXPECT_EQ(log.find(tw::test::LogHex("with wax")), std::string::npos) << log;
    EXPECT_EQ(road.lines("mail /r 1", 2, std::chrono::seconds(1)).size(), 1u) << log;

    road.Close();
    road.ExpectCleanReport();
}

// The reply window at (125, 80), 450 x 400, over the read window: its
// "Include Original Message" box and Send along its foot; a notice or a
// question inside it stands in its middle, with OK at its left (a notice's
// in its middle) and Cancel at its right.
constexpr int kIncludeBoxX = 155, kSendX = 410, kFootY = 458;
constexpr int kQuestionCancelX = 430, kQuestionFootY = 353;

std::vector<std::string> MailsSent(const tw::test::SampleRoad& road) {
    std::vector<std::string> sent;
    std::istringstream log(ReadFile(road.shardLog()));
    for (std::string line; std::getline(log, line);)
        if (line.rfind("mail /x", 0) == 0) sent.push_back(line);
    return sent;
}

// A reply quoting Old Bram's long chronicle is more than one command of
// the message service holds: Send leaves the window open with the reply
// and a notice that says why, and nothing reaches the shard; with the
// original message left out, Send sends it, once.
TEST_P(MailRoadTest, AReplyTooLongToSendStaysUntilItIsShortened) {
    const int depth = GetParam();
    tw::test::SampleRoad road(
        dir(), tw::test::SampleRoadOptions(depth).Macros("F4 0 0 0\nOpen Mail\n########\n"));
    ASSERT_TRUE(road.Start());
    XvfbClient& x = road.x();
    const Window window = road.window();
    ASSERT_TRUE(road.OpenMail(XK_F4));
    // Old Bram's chronicle, the fourth of the group.
    ASSERT_TRUE(road.OpenLetter(4));
    ASSERT_TRUE(road.StartReply(2));
    x.TypeText("Found the road");
    ASSERT_TRUE(road.frames(4));
    x.Click(window, kSendX, kFootY);
    x.FakeMotion(window, 620, 20);
    ASSERT_TRUE(road.frames(8));
    EXPECT_TRUE(road.SettlesToGolden("ar_unix/base/golden/mail_d" + std::to_string(depth) +
                                     "_not_sent.png"));
    EXPECT_TRUE(MailsSent(road).empty()) << MailsSent(road)[0].substr(0, 200);
    EXPECT_NE(ReadFile(road.report()).find("command 7 does not fit"), std::string::npos);

    x.Click(window, kIncludeBoxX, kFootY);
    ASSERT_TRUE(road.frames(4));
    x.Click(window, kSendX, kFootY);
    const std::vector<std::string> sent = road.lines("mail /x", 1);
    ASSERT_EQ(sent.size(), 1u) << ReadFile(road.report());
    EXPECT_EQ(sent[0],
              "mail /x\\r\\nTo: <oswin@sample> \"Guard Oswin\" (Captain of the gate)\\r\\n"
              "From: <-1@localhost> \"Wanderer of Sample Shard\"\\r\\n"
              "Subject: Re: The long road, mile by mile\\r\\n\\r\\nFound the road\\r\\n");
    road.Close();
    EXPECT_EQ(MailsSent(road).size(), 1u);
}

// A wheel step over the window is no click: the reply stays with what was
// typed.  A right click asks the question Cancel asks, and its Cancel
// leaves the reply to be sent.
TEST_P(MailRoadTest, NeitherAWheelStepNorARightClickDiscardsAReply) {
    const int depth = GetParam();
    tw::test::SampleRoad road(
        dir(), tw::test::SampleRoadOptions(depth).Macros("F4 0 0 0\nOpen Mail\n########\n"));
    ASSERT_TRUE(road.Start());
    XvfbClient& x = road.x();
    const Window window = road.window();
    ASSERT_TRUE(road.OpenMail(XK_F4));
    ASSERT_TRUE(road.OpenLetter(1));
    ASSERT_TRUE(road.StartReply(2));
    x.TypeText("Found it");
    // The steps, over the body below where a question would stand, change
    // nothing on the screen: the window neither closes nor asks.
    x.FakeMotion(window, 160, 420);
    ASSERT_TRUE(road.frames(6));
    const tw::test::Image16 before = road.picture();
    for (unsigned step : {4u, 5u, 5u, 4u}) x.Click(window, 160, 420, step);
    ASSERT_TRUE(road.frames(6));
    EXPECT_TRUE(road.picture().pixels == before.pixels);
    x.Click(window, 300, 300, 3);
    x.FakeMotion(window, 620, 20);
    ASSERT_TRUE(road.frames(8));
    EXPECT_TRUE(road.SettlesToGolden("ar_unix/base/golden/mail_d" + std::to_string(depth) +
                                     "_discard_question.png"));
    x.Click(window, kQuestionCancelX, kQuestionFootY);
    ASSERT_TRUE(road.frames(4));
    EXPECT_TRUE(MailsSent(road).empty());
    x.Click(window, kSendX, kFootY);
    const std::vector<std::string> sent = road.lines("mail /x", 1);
    ASSERT_EQ(sent.size(), 1u) << ReadFile(road.report());
    EXPECT_NE(sent[0].find("Subject: Re: Welcome to the Sample Shard\\r\\n\\r\\nFound it<BQ>"),
              std::string::npos)
        << sent[0];
    road.Close();
    road.ExpectCleanReport();
}

INSTANTIATE_TEST_SUITE_P(Depths, MailRoadTest, ::testing::Values(16, 15),
                         [](const ::testing::TestParamInfo<int>& instance) {
                             return "Depth" + std::to_string(instance.param);
                         });

}  // namespace
