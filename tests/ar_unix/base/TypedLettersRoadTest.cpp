// What the player types reaches the server as typed, through ./run.sh
// against the sample shard and only through X input: "Gruesse" with its
// u-diaeresis and sharp s, then o-slash, y-diaeresis and e-acute, typed key
// by key (each letter's keysym on a key of the keyboard, as a German or
// Nordic layout puts it) into the account field, the speech line, a text
// query, a mail's body (its quote turned off and on again halfway), a book
// page, the chat and the help chat, in one run; into a server window's
// text entry, the profile and a board post's subject and body in another.
// Each message carries the letters as its encoding does: the Latin-1 bytes
// in the 8-bit texts (the login, the speech, the query's answer, the book
// page, the post), the 16-bit units in the Unicode ones (the chat, the
// entry's answer, the profile; the mail and the help chat through the
// message service, whose log line shows each unit).  The installation's
// fonts draw each letter they lack as its base letter: the controls take
// only what their font can draw.  A password typed with such letters (the
// account's, a chat conference's) reaches no log: neither the shard's,
// which writes each of its bytes as "**", nor the client's.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "support/SampleRoad.h"
#include "support/TwTest.h"
#include "support/Xvfb.h"
// Xlib's macros (None, Bool, Status) must come after the test framework.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

using tw::test::LogHex;
using tw::test::ReadFile;
using tw::test::XvfbClient;

// The text typed everywhere, in Latin-1.
const std::string kTyped =
    "Gr\xFC\xDF"
    "e \xF8\xFF\xE9";

// The password typed at the login and in the chat.
const std::string kTypedPassword =
    "p\xE4ssw\xF6"
    "rd";

// The same text as big-endian 16-bit units, as the chat sends it
// ("00 47 00 72").
std::string TypedWideHex(const std::string& text) {
    std::string hex;
    char unit[8];
    for (unsigned char c : text) {
        snprintf(unit, sizeof unit, "00 %02x", c);
        if (!hex.empty()) hex += ' ';
        hex += unit;
    }
    return hex;
}

// The same text as the shard logs a message-service record.
std::string TypedUnits(const std::string& text) {
    std::string logged;
    char unit[8];
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F) {
            logged.push_back(static_cast<char>(c));
            continue;
        }
        snprintf(unit, sizeof unit, "\\u%04X", c);
        logged += unit;
    }
    return logged;
}

// The book at (40, 120) in the backpack's window.
constexpr int kTypedBookX = tw::test::kSampleBackpackX + 40 + 9;
constexpr int kTypedBookY = tw::test::kSampleBackpackY + 120 + 7;

// The help chat's discard question (260 x 190) stands in the middle of the
// 640 x 480 window, at (190, 145); its Cancel at (181, 160) in it.
constexpr int kHelpCancelX = 190 + 181 + 29, kHelpCancelY = 145 + 160 + 9;

// The discard question a close raised stands on the screen as the golden
// image shows it, the pointer rested off it at (restX, restY); then its
// Cancel at (cancelX, cancelY) answers it.
void CancelTheDiscardQuestion(tw::test::SampleRoad& road, int restX, int restY,
                              const std::string& golden, int cancelX, int cancelY) {
    XvfbClient& x = road.x();
    const Window window = road.window();
    x.FakeMotion(window, restX, restY);
    ASSERT_TRUE(road.frames(8));
    EXPECT_TRUE(road.SettlesToGolden(golden));
    x.FakeMotion(window, cancelX, cancelY);
    ASSERT_TRUE(road.frames(1));
    x.Click(window, cancelX, cancelY);
    ASSERT_TRUE(road.frames(4));
}

using TypedLettersRoadTest = tw::test::TwTest;

TEST_F(TypedLettersRoadTest, EveryWindowSendsTheLettersAsTyped) {
    tw::test::SampleRoad road(dir(), tw::test::SampleRoadOptions(16)
                                         .Account(kTyped)
                                         .Password(kTypedPassword)
                                         .Word(kTyped)
                                         .Macros("F5 0 0 0\nOpen Mail\n########\n"
                                                 "F6 0 0 0\nOpen Chat\n########\n")
                                         .RunSeconds(400));
    ASSERT_TRUE(road.Start());
    XvfbClient& x = road.x();
    const Window window = road.window();

    // The account (bytes 1-30 of 0x80) and the speech (0x03, after the
    // mode, hue and font).
    const std::vector<std::string> login = road.lines("login 0x80", 1);
    ASSERT_EQ(login.size(), 1u);
    EXPECT_NE(login[0].find(": 80 " + LogHex(kTyped) + " 00"), std::string::npos) << login[0];
    const std::vector<std::string> speech = road.lines("game 0x03", 1);
    ASSERT_EQ(speech.size(), 1u);
    EXPECT_EQ(speech[0].substr(speech[0].size() - LogHex(kTyped).size() - 3),
              LogHex(kTyped) + " 00")
        << speech[0];

    // The text query: the word "query" brings it (0xAB), its field taking
    // the keys; Enter answers (0xAC).
    x.TypeText("query");
    x.PressKey(XK_Return);
    ASSERT_EQ(road.lines("game 0x03", 2).size(), 2u);
    ASSERT_TRUE(road.frames(6));
    x.TypeText(kTyped);
    ASSERT_TRUE(road.frames(4));
    x.PressKey(XK_Return);
    const std::vector<std::string> answer = road.lines("game 0xAC", 1);
    ASSERT_EQ(answer.size(), 1u) << ReadFile(road.report());
    EXPECT_NE(answer[0].find(LogHex(kTyped) + " 00"), std::string::npos) << answer[0];

    // The mail, at MailRoadTest's places: F5 opens the mail window, which
    // signs in; the group's row opens it, a click on its first message asks
    // for the body; Reply, a recipient from the chooser, and the body typed
    // with "Include Original Message" (the box at the compose window's foot)
    // turned off and on again after the first three letters.  Send mails
    // ("/x"); then the read window and the mail window close by their close
    // buttons ("/y").
    ASSERT_TRUE(road.OpenMail(XK_F5));
    ASSERT_TRUE(road.OpenLetter(1));
    ASSERT_TRUE(road.StartReply(2));
    x.TypeText(kTyped.substr(0, 3));
    ASSERT_TRUE(road.frames(4));
    x.Click(window, 154, 458);
    ASSERT_TRUE(road.frames(4));
    x.Click(window, 154, 458);
    ASSERT_TRUE(road.frames(4));
    x.TypeText(kTyped.substr(3));
    ASSERT_TRUE(road.frames(4));
    x.Click(window, 408, 458);
    const std::vector<std::string> sent = road.lines("mail /x", 1);
    ASSERT_EQ(sent.size(), 1u) << ReadFile(road.report());
    EXPECT_EQ(sent[0],
              "mail /x\\r\\nTo: <oswin@sample> \"Guard Oswin\" (Captain of the gate)\\r\\n"
              "From: <-1@localhost> \"Wanderer of Sample Shard\"\\r\\n"
              "Subject: Re: Welcome to the Sample Shard\\r\\n\\r\\n" +
                  TypedUnits(kTyped) +
                  "<BQ>Welcome, traveller.\\r\\nThe gate is open from dawn to dusk.\\n</BQ>"
                  "\\r\\n");
    ASSERT_TRUE(road.frames(6));
    x.Click(window, 548, 99);
    ASSERT_TRUE(road.frames(6));
    x.Click(window, 497, 99);
    ASSERT_EQ(road.lines("mail /y", 1).size(), 1u) << ReadFile(road.report());
    ASSERT_TRUE(road.frames(6));

    // The book, from the backpack on the paperdoll's figure: a click below
    // page 1's three lines and the typed line; closing the book (the right
    // button) sends the page (0x66).
    ASSERT_TRUE(road.OpenBackpack());
    ASSERT_TRUE(road.UseByDoubleClick(kTypedBookX, kTypedBookY, 3));
    x.FakeMotion(window, 230, 190);
    ASSERT_TRUE(road.frames(8));
    x.Click(window, 230, 190);
    ASSERT_TRUE(road.frames(6));
    x.TypeText(kTyped);
    ASSERT_TRUE(road.frames(6));
    x.FakeMotion(window, 300, 120);
    ASSERT_TRUE(road.frames(2));
    x.FakeButton(3, true);
    x.FakeButton(3, false);
    const std::vector<std::string> pages = road.lines("game 0x66", 1);
    ASSERT_EQ(pages.size(), 1u) << ReadFile(road.report());
    EXPECT_NE(pages[0].find(LogHex("to the crossroads.") + " 00 " + LogHex(kTyped) + " 00"),
              std::string::npos)
        << pages[0];
    ASSERT_TRUE(road.frames(6));

    // The chat, over the whole screen: F6 asks for it (0xB5); the title
    // opens the conference list, whose second line joins the hall (0xB3
    // "b"); a typed line goes to the hall (0xB3 "a"), a new password for it
    // ("l") and a new conference with its password in braces ("c"); the
    // close button at the top right leaves the chat (0xB3 "X").
    x.PressKey(XK_F6);
    ASSERT_EQ(road.lines("game 0xB5", 1).size(), 1u) << ReadFile(road.report());
    ASSERT_TRUE(road.frames(6));
    x.Click(window, 40, 10);
    ASSERT_TRUE(road.frames(4));
    x.Click(window, 30, 18 + 4 + 18 + 8);
    ASSERT_EQ(road.lines("game 0xB3", 1).size(), 1u) << ReadFile(road.report());
    ASSERT_TRUE(road.frames(6));
    x.TypeText(kTyped);
    x.PressKey(XK_Return);
    const std::vector<std::string> said = road.lines("game 0xB3", 2);
    ASSERT_EQ(said.size(), 2u) << ReadFile(road.report());
    EXPECT_NE(said[1].find("00 61 " + TypedWideHex(kTyped) + " 00 00"), std::string::npos)
        << said[1];
    x.TypeText("/password " + kTypedPassword + "\n");
    ASSERT_EQ(road.lines("game 0xB3", 3).size(), 3u) << ReadFile(road.report());
    x.TypeText("/create Vault {" + kTypedPassword + "}\n");
    const std::vector<std::string> secrets = road.lines("game 0xB3", 4);
    ASSERT_EQ(secrets.size(), 4u) << ReadFile(road.report());
    auto starred = [](size_t bytes) {
        std::string text;
        for (size_t i = 0; i < bytes; ++i) text += i ? " **" : "**";
        return text;
    };
    EXPECT_NE(secrets[2].find("00 6c " + starred(2 * kTypedPassword.size()) + " 00 00"),
              std::string::npos)
        << secrets[2];
    EXPECT_NE(secrets[3].find("00 63 " + TypedWideHex("Vault {") + " " +
                              starred(2 * kTypedPassword.size()) + " 00 7d 00 00"),
              std::string::npos)
        << secrets[3];
    ASSERT_TRUE(road.frames(6));
    x.Click(window, 628, 10);
    ASSERT_EQ(road.lines("game 0xB3", 5).size(), 5u) << ReadFile(road.report());
    ASSERT_TRUE(road.frames(6));

    // The help chat: the paperdoll's Help asks for help (0x9B), the game
    // master takes it up and the client asks whether to open the chat; its
    // OK opens it ("/i") over the whole screen, a click into its lower pane
    // gives it the keys, Enter sends the line ("/m") and the close button
    // says goodbye ("/e").  The close button pressed before Enter asks
    // first whether to drop the typed line; Cancel keeps it, and nothing
    // is said until Enter.
    ASSERT_TRUE(road.OpenHelpChat());
    x.TypeText(kTyped);
    ASSERT_TRUE(road.frames(4));
    x.Click(window, 628, 10);
    ASSERT_NO_FATAL_FAILURE(CancelTheDiscardQuestion(
        road, 620, 460, "ar_unix/base/golden/help_chat_discard_question.png", kHelpCancelX,
        kHelpCancelY));
    EXPECT_TRUE(road.lines("mail /e", 1, std::chrono::seconds(0)).empty())
        << "the help chat left open";
    x.PressKey(XK_Return);
    const std::vector<std::string> help = road.lines("mail /m", 1);
    ASSERT_EQ(help.size(), 1u) << ReadFile(road.report());
    EXPECT_EQ(help[0], "mail /m 1 Guard Oswin " + TypedUnits(kTyped) + "\\r\\n");
    ASSERT_TRUE(road.frames(6));
    x.Click(window, 628, 10);
    ASSERT_EQ(road.lines("mail /e", 1).size(), 1u) << ReadFile(road.report());
    ASSERT_TRUE(road.frames(6));

    road.Close();
    road.ExpectCleanReport();

    // The password went out in the account login (0x80) and the game login
    // (0x91), and in the chat: no log holds it, in bytes, in hex or in
    // units.
    for (const char* prefix : {"login 0x80", "game 0x91"}) {
        const std::vector<std::string> logins = road.lines(prefix, 1);
        ASSERT_EQ(logins.size(), 1u) << prefix;
        EXPECT_NE(logins[0].find(starred(kTypedPassword.size()) + " **"), std::string::npos)
            << logins[0];
    }
    for (const std::string& log :
         {ReadFile(road.shardLog()), ReadFile(road.report()), road.RunOutput()}) {
        for (const std::string& form :
             {kTypedPassword, LogHex(kTypedPassword), TypedWideHex(kTypedPassword)}) {
            EXPECT_EQ(log.find(form), std::string::npos) << form << " in:\n" << log;
        }
    }
}

// The server's window with a line to write in ("entry", at (190, 150)):
// the line at (34, 52) in it, OK at (100, 95).  The profile at (170, 90),
// from the scroll at the paperdoll's foot.  Six steps west bring the board
// into view at the view's left; opened, its Post area is at (175, 265), and
// the post opens at (100, 60), its body from (30, 120) in it and its Post
// button at (37, 256).  The post's discard question (260 x 190) stands in
// its middle, at (22, 55) in the 304 x 300 post; its Cancel at (181, 160)
// in the question.
constexpr int kEntryLineX = 190 + 34 + 20, kEntryLineY = 150 + 52 + 9;
constexpr int kEntryOkX = 190 + 100 + 15, kEntryOkY = 150 + 95 + 10;
constexpr int kProfileScrollX = tw::test::kSamplePaperdollX + 37, kProfileScrollY = 206;
constexpr int kProfileTextX = 170 + 60, kProfileTextY = 90 + 150;
constexpr int kBoardX = 77, kBoardY = 340;
constexpr int kPostAreaX = 125 + 50, kPostAreaY = 65 + 200;
constexpr int kPostBodyX = 100 + 100, kPostBodyY = 60 + 140;
constexpr int kPostButtonX = 100 + 37 + 25, kPostButtonY = 60 + 256 + 10;
constexpr int kPostCancelX = 100 + 22 + 181 + 29, kPostCancelY = 60 + 55 + 160 + 9;

// The profile's text as the sample shard gives it to the player.
const std::string kSampleProfile = "Write here what others read of you.";

// The message's text from the byte at, as the log writes it; the tail of
// the line (empty when it is shorter).
std::string LoggedTail(const std::string& line, size_t at) {
    const size_t colon = line.find(':');
    const size_t start = colon + 2 + 3 * at;
    return colon == std::string::npos || start > line.size() ? "" : line.substr(start);
}

// The three controls that keep their own text: the server's text entry
// (0xB1, 16-bit units), the profile (0xB8 mode 1, 16-bit units) and a
// board post's subject and body (0x71 5, bytes), each typed into with
// the same letters and found in the shard's log as sent.
TEST_F(TypedLettersRoadTest, TheEntryTheProfileAndTheBoardPostSendTheLettersAsTyped) {
    tw::test::SampleRoad road(
        dir(), tw::test::SampleRoadOptions(16).Word("").Letters(kTyped).RunSeconds(400));
    ASSERT_TRUE(road.Start());
    XvfbClient& x = road.x();
    const Window window = road.window();

    // The entry: a click gives its line the keys; OK answers with its one
    // entry (id 1, nine units).
    x.TypeText("entry");
    x.PressKey(XK_Return);
    ASSERT_EQ(road.lines("game 0x03", 1).size(), 1u) << ReadFile(road.report());
    x.FakeMotion(window, kEntryLineX, kEntryLineY);
    ASSERT_TRUE(road.frames(6));
    x.Click(window, kEntryLineX, kEntryLineY);
    ASSERT_TRUE(road.frames(2));
    x.TypeText(kTyped);
    ASSERT_TRUE(road.frames(4));
    x.FakeMotion(window, kEntryOkX, kEntryOkY);
    ASSERT_TRUE(road.frames(1));
    x.Click(window, kEntryOkX, kEntryOkY);
    const std::vector<std::string> reply = road.lines("game 0xB1", 1);
    ASSERT_EQ(reply.size(), 1u) << ReadFile(road.report());
    // After the serial, the gump's id, the button and no switches.
    EXPECT_EQ(LoggedTail(reply[0], 11),
              "00 00 00 01 00 00 00 00 00 00 00 01 00 01 00 09 " + TypedWideHex(kTyped))
        << reply[0];
    ASSERT_TRUE(road.frames(4));

    // The profile: the paperdoll, its scroll, a click that starts editing
    // the player's own text with the caret at its end; the right button
    // closes it, which sends the text (0xB8 mode 1, command 1, the count).
    ASSERT_TRUE(road.UseByDoubleClick(tw::test::kSamplePlayerX, tw::test::kSamplePlayerY, 1));
    ASSERT_TRUE(road.frames(8));
    ASSERT_TRUE(road.UseByDoubleClick(kProfileScrollX, kProfileScrollY, 1, "game 0xB8"));
    x.FakeMotion(window, kProfileTextX, kProfileTextY);
    ASSERT_TRUE(road.frames(6));
    x.Click(window, kProfileTextX, kProfileTextY);
    ASSERT_TRUE(road.frames(2));
    x.TypeText(kTyped);
    ASSERT_TRUE(road.frames(4));
    x.FakeButton(3, true);
    x.FakeButton(3, false);
    const std::vector<std::string> profile = road.lines("game 0xB8", 2);
    ASSERT_EQ(profile.size(), 2u) << ReadFile(road.report());
    const std::string written = kSampleProfile + kTyped;
    char count[8];
    snprintf(count, sizeof count, "00 %02zx ", written.size());
    EXPECT_EQ(LoggedTail(profile[1], 3).substr(0, 3), "01 ") << profile[1];
    EXPECT_EQ(LoggedTail(profile[1], 8), "00 01 " + std::string(count) + TypedWideHex(written))
        << profile[1];
    ASSERT_TRUE(road.frames(4));
    x.FakeMotion(window, tw::test::kSamplePaperdollX + 100, 60);
    ASSERT_TRUE(road.frames(1));
    x.FakeButton(3, true);
    x.FakeButton(3, false);
    ASSERT_TRUE(road.frames(4));

    // Six steps west (the first turns), each sent before the next key: the
    // walk queues four steps at most, and the frames between play them.
    for (size_t step = 1; step <= 6; ++step) {
        x.FakeKey(XK_Left, true);
        x.FakeKey(XK_Left, false);
        ASSERT_EQ(road.lines("game 0x02", step).size(), step) << ReadFile(road.report());
        ASSERT_TRUE(road.frames(6));
    }

    // The board, its four summaries asked for; the Post area opens a post
    // whose subject takes the keys at once; a click into the body, the
    // letters again.  A right click asks before it discards them; Cancel
    // keeps them, and Post sends both (0x71 5: the subject, one line).
    x.FakeMotion(window, 620, 20);
    ASSERT_TRUE(road.frames(6));
    ASSERT_TRUE(road.UseByDoubleClick(kBoardX, kBoardY, 2));
    ASSERT_EQ(road.lines("game 0x71", 4).size(), 4u) << "a summary request for each message";
    x.FakeMotion(window, kPostAreaX, kPostAreaY);
    ASSERT_TRUE(road.frames(4));
    x.Click(window, kPostAreaX, kPostAreaY);
    ASSERT_TRUE(road.frames(6));
    x.TypeText(kTyped);
    ASSERT_TRUE(road.frames(4));
    x.FakeMotion(window, kPostBodyX, kPostBodyY);
    ASSERT_TRUE(road.frames(1));
    x.Click(window, kPostBodyX, kPostBodyY);
    ASSERT_TRUE(road.frames(2));
    x.TypeText(kTyped);
    ASSERT_TRUE(road.frames(4));
    x.Click(window, kPostBodyX, kPostBodyY, 3);
    ASSERT_NO_FATAL_FAILURE(CancelTheDiscardQuestion(
        road, 620, 20, "ar_unix/base/golden/board_post_discard_question.png", kPostCancelX,
        kPostCancelY));
    x.FakeMotion(window, kPostButtonX, kPostButtonY);
    ASSERT_TRUE(road.frames(1));
    x.Click(window, kPostButtonX, kPostButtonY);
    const std::vector<std::string> board = road.lines("game 0x71", 5);
    ASSERT_GE(board.size(), 5u) << ReadFile(road.report());
    // After the board and the message it answers (none); the shard puts
    // the post on the board, whose summary the client asks for next.
    EXPECT_EQ(LoggedTail(board[4], 12),
              "0a " + LogHex(kTyped) + " 00 01 0a " + LogHex(kTyped) + " 00")
        << board[4];
    EXPECT_EQ(LoggedTail(board[4], 3).substr(0, 2), "05") << board[4];

    road.Close();
    road.ExpectCleanReport();
}

}  // namespace
