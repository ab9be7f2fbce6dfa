// Bulletin boards through message 0x71: the thread tree the summaries
// build (a reply before its parent included), collapsing and expanding,
// the requests the board sends, the message gump's bounds, replies, posts
// and removal, and a message object deleted under an open message.  Also
// the sign (0x8B) and map-plot (0x56) messages.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Clock.h"
#include "CommWrittenFixture.h"
#include "comm/BBGump.h"
#include "comm/MailGumps.h"
#include "gumps/ButtonGump.h"
#include "gumps/GumpHandle.h"
#include "gumps/GumpManager.h"
#include "gumps/InputControlGump.h"
#include "net/ClientSock.h"
#include "support/doubles/NamesInPlay.h"
#include "support/doubles/RecordingGumps.h"
#include "support/doubles/RecordingTextManager.h"
#include "world/Obj.h"
#include "world/ObjectManager.h"

namespace {

using tw::test::Msg;
namespace written = tw::datafiles::written;

constexpr M_DWORD kTestBoard = 0x40000700;
constexpr M_DWORD kThreadA = 0x40000701, kThreadB = 0x40000702, kThreadC = 0x40000703,
                  kThreadD = 0x40000704;
constexpr M_DWORD kReplyToA = 0x40000711, kReplyToD = 0x40000714;

class BulletinBoardTest : public tw::test::CommWrittenTest {
protected:
    void SetUp() override {
        CommWrittenTest::SetUp();
        board = Container(kTestBoard, written::kBoard);
        for (M_DWORD serial : {kThreadA, kThreadB, kThreadC, kThreadD, kReplyToA, kReplyToD})
            PutIn(board, serial, written::kBoardMessage, 1);
        Sent();
    }
    CBBGump* Open() {
        Dispatch(Msg(0x71).u8(0).u32(kTestBoard).text("Town Square", 30));
        EXPECT_TRUE(g_gumpList && g_gumpList->IsBBGump());
        return static_cast<CBBGump*>(g_gumpList);
    }
    static Msg& Text(Msg& m, const std::string& text) {
        m.u8(static_cast<unsigned>(text.size() + 1)).raw({text.begin(), text.end()}).u8(0);
        return m;
    }
    void Summary(M_DWORD message, M_DWORD parent, const std::string& poster,
                 const std::string& subject) {
        Msg m(0x71);
        m.u8(1).u32(kTestBoard).u32(message).u32(parent);
        Text(m, poster);
        Text(m, subject);
        Text(m, "Day 3");
        Dispatch(m);
    }
    void Body(M_DWORD message, const std::string& poster, int items, int lines) {
        Msg m(0x71);
        m.u8(2).u32(kTestBoard).u32(message);
        Text(m, poster);
        Text(m, "Subject");
        Text(m, "Day 3");
        m.u16(400).u16(0).u8(static_cast<unsigned>(items));
        for (int i = 0; i < items; ++i) m.u16(5000 + i).u16(i);
        m.u8(static_cast<unsigned>(lines));
        for (int i = 0; i < lines; ++i) Text(m, "line " + std::to_string(i));
        Dispatch(m);
    }
    // (message, x, y) of each shown line, in display order.
    static std::vector<std::string> Shown(CBBGump* gump) {
        std::vector<std::string> shown;
        for (CBBLineGump* line : gump->Lines())
            if (line->visible)
                shown.push_back(std::to_string(line->messageSerial & 0xFF) + "@" +
                                std::to_string(line->x) + "," + std::to_string(line->y));
        return shown;
    }
    void ClickLine(CBBLineGump* line, int gx, bool twice) {
        int sx = 0, sy = 0;
        OnScreen(line, gx, 8, &sx, &sy);
        if (twice)
            DoubleClick(sx, sy);
        else
            SingleClick(sx, sy);
    }
    CBBMsgGump* OpenMessage(CBBGump* gump, M_DWORD message, const std::string& poster) {
        ClickLine(gump->FindLine(message), 60, true);
        Sent();
        Body(message, poster, 2, 3);
        EXPECT_TRUE(g_gumpList && g_gumpList->IsBBMsgGump());
        return static_cast<CBBMsgGump*>(g_gumpList);
    }

    tw::doubles::NamesInPlay names{"Wanderer", ""};
    CContainerObj* board = nullptr;
};

TEST_F(BulletinBoardTest, SummariesBuildTheThreadTree) {
    CBBGump* gump = Open();
    Summary(kThreadA, 0, "Ann", "Boats");
    Summary(kThreadB, 0, "Bo", "Nets");
    Summary(kReplyToA, kThreadA, "Cy", "Re boats");
    Summary(kThreadC, 0, "Di", "Fish");
    Summary(kReplyToD, kThreadD, "Ed", "Early");  // before its parent
    Summary(kThreadD, 0, "Fay", "Late");
    EXPECT_EQ(gump->messageCount, 6);
    ASSERT_EQ(gump->Lines().size(), 6u);
    EXPECT_EQ(gump->FindLine(kThreadA)->expand, 0) << "a first reply gives its parent a box";
    EXPECT_EQ(gump->FindLine(kThreadD)->expand, 0) << "and so does a parent arriving after it";
    EXPECT_EQ(gump->FindLine(kThreadB)->expand, -1);
    EXPECT_EQ(Shown(gump),
              (std::vector<std::string>{"1@109,159", "2@109,177", "3@109,195", "4@109,213"}));

    // A press at the left edge toggles at once; the reply shows indented
    // and pushes the lines below it down.
    ClickLine(gump->FindLine(kThreadA), 4, false);
    EXPECT_EQ(gump->FindLine(kThreadA)->expand, 1);
    EXPECT_EQ(Shown(gump), (std::vector<std::string>{"1@109,159", "17@129,177", "2@109,195",
                                                     "3@109,213", "4@109,231"}));
    ClickLine(gump->FindLine(kThreadD), 4, false);
    EXPECT_EQ(Shown(gump).back(), "20@129,249") << "the early reply follows its parent";
    ClickLine(gump->FindLine(kThreadA), 4, false);
    EXPECT_EQ(Shown(gump), (std::vector<std::string>{"1@109,159", "2@109,177", "3@109,195",
                                                     "4@109,213", "20@129,231"}));

    // Scrolling moves the top line among the shown lines.
    gump->ScrollDown();
    EXPECT_EQ(gump->TopLine(), gump->FindLine(kThreadB));
    EXPECT_EQ(Shown(gump).front(), "2@109,159");
    gump->ScrollUp();
    gump->ScrollUp();
    EXPECT_EQ(gump->TopLine(), gump->FindLine(kThreadA));
}

TEST_F(BulletinBoardTest, ABoardListsAtMostItsMessageLimit) {
    CBBGump* gump = Open();
    for (int i = 0; i < CBBGump::kMaxMessages + 10; ++i) {
        const M_DWORD message = 0x40010000 + static_cast<M_DWORD>(i);
        PutIn(board, message, written::kBoardMessage, 1);
        Summary(message, 0, "Spam", "Again");
    }
    EXPECT_EQ(gump->Lines().size(), static_cast<size_t>(CBBGump::kMaxMessages));
    EXPECT_EQ(gump->messageCount, CBBGump::kMaxMessages);
    EXPECT_NE(ReportLog().find("the board lists 500 messages; no more are"), std::string::npos);
}

TEST_F(BulletinBoardTest, ALineAsksForItsMessageOnceAtATime) {
    CBBGump* gump = Open();
    Summary(kThreadA, 0, "Ann", "Boats");
    Summary(kReplyToA, kThreadA, "Cy", "Re boats");
    ClickLine(gump->FindLine(kThreadA), 4, false);
    ClickLine(gump->FindLine(kReplyToA), 60, true);
    EXPECT_EQ(
        Sent(),
        (std::vector<std::vector<M_BYTE>>{{0x71, 0, 12, 3, 0x40, 0, 7, 0, 0x40, 0, 7, 0x11}}));
    ClickLine(gump->FindLine(kThreadA), 60, true);
    EXPECT_TRUE(Sent().empty()) << "a request is pending";

    // The body: 30 worn items and 100 lines arrive; 25 and 80 are kept.
    Body(kReplyToA, "Cy", 30, 100);
    ASSERT_TRUE(g_gumpList->IsBBMsgGump());
    auto* message = static_cast<CBBMsgGump*>(g_gumpList);
    EXPECT_EQ(message->replyTo, kThreadA) << "the thread's parent, remembered with the request";
    EXPECT_EQ(message->itemCount, 25);
    EXPECT_EQ(message->Lines().size(), 80u);
    EXPECT_EQ(message->Lines()[79], "line 79");
    EXPECT_FALSE(g_bbReadPending);

    // A body nobody asked for opens nothing.
    Body(kThreadA, "Ann", 0, 1);
    EXPECT_EQ(g_gumpList, message);
}

// A request that is answered for a message gone meanwhile, or never
// answered, does not keep the boards from asking again.
TEST_F(BulletinBoardTest, ARequestThatCannotBeAnsweredEnds) {
    const M_BYTE askForB[] = {0x71, 0, 12, 3, 0x40, 0, 7, 0, 0x40, 0, 7, 0x02};
    const std::vector<std::vector<M_BYTE>> askedForB = {{std::begin(askForB), std::end(askForB)}};
    CBBGump* gump = Open();
    Summary(kThreadA, 0, "Ann", "Boats");
    Summary(kThreadB, 0, "Bo", "Nets");
    Summary(kThreadC, 0, "Di", "Fish");
    // The answer for a message the server deleted after the request.
    ClickLine(gump->FindLine(kThreadA), 60, true);
    Sent();
    CObjectManager::FindObject(kThreadA)->Release();
    Body(kThreadA, "Ann", 0, 1);
    EXPECT_FALSE(g_gumpList->IsBBMsgGump());
    ClickLine(gump->FindLine(kThreadB), 60, true);
    EXPECT_EQ(Sent(), askedForB) << "after an answer for a deleted message";
    // No answer at all: the request holds the next one back for a while.
    ClickLine(gump->FindLine(kThreadC), 60, true);
    EXPECT_TRUE(Sent().empty());
    SetNow(GetTimeMs() + kBoardAnswerWait);
    ClickLine(gump->FindLine(kThreadB), 60, true);
    EXPECT_EQ(Sent(), askedForB) << "after a request the server never answered";
}

TEST_F(BulletinBoardTest, RepliesPostsAndRemovals) {
    CBBGump* gump = Open();
    Summary(kThreadA, 0, "Wanderer", "Boats");
    Summary(kThreadB, 0, "Bo", "Nets");
    CBBMsgGump* own = OpenMessage(gump, kThreadA, "Wanderer");
    EXPECT_NE(own->removeButton, nullptr) << "the player's own message without replies";
    own->Remove();
    EXPECT_EQ(Sent(),
              (std::vector<std::vector<M_BYTE>>{{0x71, 0, 12, 6, 0x40, 0, 7, 0, 0x40, 0, 7, 1}}));
    Summary(kReplyToA, kThreadA, "Cy", "Re boats");
    EXPECT_EQ(own->removeButton, nullptr) << "a reply arrived";
    CBBMsgGump* other = OpenMessage(gump, kThreadB, "Bo");
    EXPECT_EQ(other->removeButton, nullptr);

    // Replying to a reply posts to the thread's first-level parent.
    ClickLine(gump->FindLine(kThreadA), 4, false);
    CBBMsgGump* reply = OpenMessage(gump, kReplyToA, "Cy");
    reply->Reply();
    ASSERT_TRUE(g_gumpList->IsBBMsgGump());
    auto* post = static_cast<CBBMsgGump*>(g_gumpList);
    EXPECT_TRUE(post->post);
    EXPECT_EQ(post->replyTo, kThreadA);
    EXPECT_STREQ(post->Subject(), "RE: Subject");
    CGumpManager::SetActiveGump(post);
    for (char c : std::string("Hi")) post->HandleKey(c);
    post->HandleKey(13);
    post->HandleKey('!');
    post->Post();
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    const std::vector<M_BYTE> expected = {
        0x71, 0,   33,  5,   0x40, 0,   7,   0,   0x40, 0,   7,   1,       // board, reply-to
        12,   'R', 'E', ':', ' ',  'S', 'u', 'b', 'j',  'e', 'c', 't', 0,  // subject
        2,    3,   'H', 'i', 0,    2,   '!', 0};                           // two lines
    EXPECT_EQ(sent[0], expected);
    EXPECT_FALSE(g_gumpList && g_gumpList->IsBBMsgGump() &&
                 static_cast<CBBMsgGump*>(g_gumpList)->post)
        << "the post gump closed";
}

TEST_F(BulletinBoardTest, APostStopsAtItsLineBoundsAndRewraps) {
    CBBGump* gump = Open();
    CBBGump::OpenPostGump(gump, 0, "");
    auto* post = static_cast<CBBMsgGump*>(g_gumpList);
    CGumpManager::SetActiveGump(post);
    // 80 characters fill a line; the 81st wraps the last word onward.
    const std::string words =
        "lorem ipsum dolor sit amet consectetur adipiscing elit sed do "
        "eiusmod tempora ab";
    ASSERT_EQ(words.size(), 80u);
    for (char c : words) post->HandleKey(c);
    ASSERT_EQ(post->Lines().size(), 1u);
    post->HandleKey('c');
    ASSERT_EQ(post->Lines().size(), 2u);
    EXPECT_EQ(post->Lines()[0], words.substr(0, 78));
    EXPECT_EQ(post->Lines()[1], "abc");
    EXPECT_EQ(post->cursorLine, 1);
    EXPECT_EQ(post->cursorColumn, 3);

    // A line that grows past 80 characters wraps into the line below.
    post->HandleKey(0xE021);  // to the first line
    post->HandleKey(0xE023);  // its end
    for (char c : std::string("xyz")) post->HandleKey(c);
    EXPECT_EQ(post->Lines()[0], words.substr(0, 78));
    EXPECT_EQ(post->Lines()[1], "xyzabc");

    // Enter stops at 79 text lines; so does a wrap that would need an 80th.
    for (int i = 0; i < 100; ++i) post->HandleKey(13);
    EXPECT_EQ(post->Lines().size(), static_cast<size_t>(CBBMsgGump::kMaxPostLines));
    post->HandleKey(0xE022);  // to the last line
    for (int i = 0; i < 80; ++i) post->HandleKey('x');
    const std::vector<std::string> before = post->Lines();
    post->HandleKey('y');
    EXPECT_EQ(post->Lines(), before) << "no room to wrap onward";
    for (const std::string& line : post->Lines()) EXPECT_LE(line.size(), 80u);
}

// Backspace at a line's start joins it to the line above; a joined line
// past 80 characters wraps onward again with the caret still after the
// letter it followed, and never into more lines than the post holds.
TEST_F(BulletinBoardTest, ABackspaceRewrapKeepsTheCaretAndTheLineLimit) {
    CBBGump* gump = Open();
    CBBGump::OpenPostGump(gump, 0, "");
    auto* post = static_cast<CBBMsgGump*>(g_gumpList);
    CGumpManager::SetActiveGump(post);
    const auto type = [&post](const std::string& keys) {
        for (char c : keys) post->HandleKey(static_cast<unsigned char>(c));
    };
    // "ab " and a word of 60 x, then a word of 60 y below: joined they
    // break after "ab ", and the two words no longer fit one line.
    const std::string xs(60, 'x'), ys(60, 'y');
    type("ab " + xs + "\r" + ys);
    ASSERT_EQ(post->Lines(), (std::vector<std::string>{"ab " + xs, ys}));
    post->HandleKey(0xE024);  // Home
    post->HandleKey(8);
    EXPECT_EQ(post->Lines(),
              (std::vector<std::string>{"ab ", xs + ys.substr(0, 20), ys.substr(20)}));
    EXPECT_EQ(post->cursorLine, 1);
    EXPECT_EQ(post->cursorColumn, 60);
    type("Z");
    EXPECT_EQ(post->Lines()[1], xs + "Z" + ys.substr(0, 19));

    // At the post's 79 lines the same join would need an 80th: refused,
    // and the post still takes letters and lines.
    delete post;
    CBBGump::OpenPostGump(gump, 0, "");
    post = static_cast<CBBMsgGump*>(g_gumpList);
    CGumpManager::SetActiveGump(post);
    type("ab " + xs + "\r" + ys);
    post->HandleKey(0xE021);  // to the first line
    post->HandleKey(0xE024);
    for (int i = 0; i < CBBMsgGump::kMaxPostLines - 2; ++i) post->HandleKey(13);
    ASSERT_EQ(post->Lines().size(), static_cast<size_t>(CBBMsgGump::kMaxPostLines));
    post->HandleKey(0xE022);  // to the last line
    post->HandleKey(8);
    EXPECT_EQ(post->Lines().size(), static_cast<size_t>(CBBMsgGump::kMaxPostLines));
    EXPECT_EQ(post->Lines().back(), ys);
    type("Q");
    EXPECT_EQ(post->Lines().back(), "Q" + ys);
    post->HandleKey(0xE021);
    post->HandleKey(13);
    EXPECT_EQ(post->Lines().size(), static_cast<size_t>(CBBMsgGump::kMaxPostLines))
        << "Enter still stops at the limit";
    type("W");
    EXPECT_EQ(post->Lines()[0], "W");
}

// A message being written keeps the keys in its body through a press on
// its scroll arrows, its thumb and its frame.
TEST_F(BulletinBoardTest, APostKeepsTheKeysThroughItsArrowsAndThumb) {
    CBBGump* gump = Open();
    CBBGump::OpenPostGump(gump, 0, "");
    auto* post = static_cast<CBBMsgGump*>(g_gumpList);
    int sx = 0, sy = 0;
    OnScreen(post, post->textArea.left + 2, post->textArea.top + 2, &sx, &sy);
    SingleClick(sx, sy);
    ASSERT_EQ(g_focusGump, post);
    std::vector<std::pair<const char*, CGump*>> parts;
    for (CGump* c = post->firstChild; c; c = c->next) {
        if (!c->IsButtonGump()) continue;
        const GumpCallback callback = static_cast<CButtonGump*>(c)->callback;
        if (callback == &CGump::BBMsgScrollUp) parts.push_back({"the up arrow", c});
        if (callback == &CGump::BBMsgScrollDown) parts.push_back({"the down arrow", c});
    }
    parts.push_back({"the thumb", post->thumb});
    parts.push_back({"the frame", post});
    ASSERT_EQ(parts.size(), 4u);
    std::string typed;
    for (const auto& [name, part] : parts) {
        SCOPED_TRACE(name);
        ASSERT_NE(part, nullptr);
        OnScreen(part, 2, 2, &sx, &sy);
        SingleClick(sx, sy);
        EXPECT_EQ(g_focusGump, post);
        ASSERT_TRUE(CGumpManager::TypeKey('w'));
        typed += 'w';
    }
    ASSERT_FALSE(post->Lines().empty());
    EXPECT_EQ(post->Lines()[0], typed);
}

// A post holding what the player typed asks before a right click or its
// close discards it; one with nothing of theirs, or a message read, closes
// at once.
TEST_F(BulletinBoardTest, AClosedPostAsksBeforeItsTypedTextIsDiscarded) {
    CBBGump* gump = Open();
    Summary(kThreadA, 0, "Ann", "Boats");
    const std::string longSubject = "RE: " + std::string(200, 'x');
    const struct {
        const char* name;
        M_DWORD replyTo;
        const char* subject;
        const char* subjectTyped;
        const char* bodyTyped;
        bool asks;
        bool read = false;
    } cases[] = {
        {"a typed body", 0, "", "", "Hi", true},
        {"a typed subject", 0, "", "Sale", "", true},
        {"a reply's subject changed", kThreadA, "RE: Boats", "!", "", true},
        {"nothing typed", 0, "", "", "", false},
        {"a reply's subject as it opened", kThreadA, "RE: Boats", "", "", false},
        {"a reply's subject cut to the field", kThreadA, longSubject.c_str(), "", "", false},
        {"lines left empty", 0, "", "", "\n\n", false},
        {"a message read", 0, "", "", "", false, true},
    };
    auto question = [](CGump* post) -> MailPromptGump* {
        for (CGump* child = post->firstChild; child; child = child->next)
            if (child->IsHTMLGump() &&
                static_cast<MailDialog*>(child)->Kind() == mail_prompt::kDiscard)
                return static_cast<MailPromptGump*>(child);
        return nullptr;
    };
    auto postOpen = [](CGump* post) {
        for (CGump* g = g_gumpList; g; g = g->next)
            if (g == post) return true;
        return false;
    };
    for (const auto& c : cases)
        for (const bool rightClick : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (rightClick ? ", right click" : ", Close"));
            CBBMsgGump* post = c.read ? OpenMessage(gump, kThreadA, "Ann") : nullptr;
            if (!post) {
                CBBGump::OpenPostGump(gump, c.replyTo, c.subject);
                post = static_cast<CBBMsgGump*>(g_gumpList);
            }
            for (const char* k = c.subjectTyped; *k; ++k) CGumpManager::TypeKey(*k);
            CGumpManager::SetActiveGump(post);
            for (const char* k = c.bodyTyped; *k; ++k) post->HandleKey(*k == '\n' ? 13 : *k);
            int sx = 0, sy = 0;
            OnScreen(post, 8, 8, &sx, &sy);
            if (rightClick)
                RightClick(sx, sy);
            else
                post->Close();
            if (!c.asks) {
                EXPECT_FALSE(postOpen(post));
                continue;
            }
            ASSERT_TRUE(postOpen(post));
            MailPromptGump* asked = question(post);
            ASSERT_NE(asked, nullptr);
            EXPECT_GE(asked->x, 0);
            EXPECT_GE(asked->y, 0);
            EXPECT_LE(asked->x + asked->width, post->width) << "inside the post";
            EXPECT_LE(asked->y + asked->height, post->height);
            // OK discards it; nothing goes to the server.
            Sent();
            asked->Button(3)->HandleLButtonDown(1, 1);
            asked->Button(3)->HandleLButtonUp(1, 1);
            EXPECT_FALSE(postOpen(post));
            EXPECT_TRUE(Sent().empty());
        }

    // Asked again, the open question comes to the front; Cancel keeps the
    // text and the keys in the body, and Post sends it all.
    CBBGump::OpenPostGump(gump, 0, "");
    auto* post = static_cast<CBBMsgGump*>(g_gumpList);
    int sx = 0, sy = 0;
    OnScreen(post, post->textArea.left + 2, post->textArea.top + 2, &sx, &sy);
    SingleClick(sx, sy);
    ASSERT_TRUE(CGumpManager::TypeKey('a'));
    RightClick(sx, sy);
    MailPromptGump* asked = question(post);
    ASSERT_NE(asked, nullptr);
    OnScreen(post, 4, 4, &sx, &sy);
    RightClick(sx, sy);
    EXPECT_EQ(question(post), asked);
    int count = 0;
    for (CGump* child = post->firstChild; child; child = child->next) count += child == asked;
    EXPECT_EQ(count, 1);
    OnScreen(asked->Button(4), 5, 5, &sx, &sy);
    SingleClick(sx, sy);
    ASSERT_TRUE(postOpen(post));
    EXPECT_EQ(question(post), nullptr);
    EXPECT_EQ(g_focusGump, post) << "the keys where they were";
    ASSERT_TRUE(CGumpManager::TypeKey('b'));
    EXPECT_EQ(post->Lines(), std::vector<std::string>{"ab"});
    Sent();
    post->Post();
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(std::vector<M_BYTE>(sent[0].end() - 5, sent[0].end()),
              (std::vector<M_BYTE>{1, 3, 'a', 'b', 0}));
}

TEST_F(BulletinBoardTest, ADeletedMessageLeavesItsGumpWithoutAnObject) {
    CBBGump* gump = Open();
    Summary(kThreadA, 0, "Ann", "Boats");
    Summary(kThreadB, 0, "Bo", "Nets");
    CBBMsgGump* message = OpenMessage(gump, kThreadA, "Ann");
    Dispatch(Msg(0x1D).u32(kThreadA));
    EXPECT_EQ(CObjectManager::FindObject(kThreadA), nullptr);
    EXPECT_EQ(message->owner, nullptr);
    EXPECT_EQ(gump->messageCount, 1);
    EXPECT_EQ(gump->TopLine(), gump->FindLine(kThreadB));
    EXPECT_EQ(Shown(gump), (std::vector<std::string>{"2@109,159"}));
    message->Reply();
    message->Remove();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(g_gumpList, message) << "no post gump for a message that is gone";

    // Closing the board lets go of the messages it holds.
    delete gump;
    EXPECT_EQ(CObjectManager::FindObject(kThreadB), nullptr);
    EXPECT_NE(CObjectManager::FindObject(kTestBoard), nullptr);
}

// A post stays open when its board's object leaves the world (the board
// goes out of sight, a new login resets the world) and is still the
// player's to send: Post names the board by its serial.  With no
// connection at all it stays, with what was written.
TEST_F(BulletinBoardTest, APostWhoseBoardLeftTheWorldStillPosts) {
    CBBGump* gump = Open();
    CBBGump::OpenPostGump(gump, 0, "Boats");
    ASSERT_TRUE(g_gumpList->IsBBMsgGump());
    GumpHandle post(g_gumpList);
    auto* written = static_cast<CBBMsgGump*>(post.get());
    CGumpManager::SetActiveGump(written);
    for (char c : std::string("Hi")) written->HandleKey(c);
    Dispatch(Msg(0x1D).u32(kTestBoard));
    ASSERT_EQ(CObjectManager::FindObject(kTestBoard), nullptr);
    ASSERT_TRUE(post) << "the post closed with its board";
    Sent();
    CClientSock* connection = g_pGameSocket;
    g_pGameSocket = nullptr;
    written->Post();
    g_pGameSocket = connection;
    ASSERT_TRUE(post) << "a post nothing could send was thrown away";
    written->Post();
    EXPECT_FALSE(post);
    EXPECT_EQ(Sent(), (std::vector<std::vector<M_BYTE>>{{0x71, 0,   24, 5, 0x40, 0,   7,   0,
                                                         0,    0,   0,  0, 6,    'B', 'o', 'a',
                                                         't',  's', 0,  1, 3,    'H', 'i', 0}}));
}

TEST_F(BulletinBoardTest, TheBoardListsItsThreadsAsDrawn) {
    CBBGump* gump = Open();
    Summary(kThreadA, 0, "Ann", "Boats for hire at the harbour, ask for the ferryman");
    Summary(kReplyToA, kThreadA, "Cy", "RE: Boats");
    Summary(kThreadB, 0, "Bo", "Nets");
    ClickLine(gump->FindLine(kThreadA), 4, false);
    EXPECT_TRUE(MatchesGolden(Composed(gump), "shared/base/comm/golden/board_threads.png"));
}

TEST_F(BulletinBoardTest, ASignWritesItsTextOnItsSheet) {
    // The sign art's text area lies on its sheet, inside the frame.
    const std::string text = "North to the hills, east to the sea. Mind the guard.";
    Msg m(0x8B);
    m.u32(0).u16(written::kSignArt).u16(6).raw({'R', 'o', 'a', 'd', 's', 0});
    m.u16(static_cast<unsigned>(text.size() + 1)).raw({text.begin(), text.end()}).u8(0);
    Dispatch(m);
    ASSERT_TRUE(g_gumpList && g_gumpList->IsSignGump());
    EXPECT_TRUE(MatchesGolden(Composed(g_gumpList), "shared/base/comm/golden/sign.png"));
}

TEST_F(BulletinBoardTest, SignsAndMapPlots) {
    CDynamicObj* sign = Item(0x40000800, 3000);
    auto signMessage = [](M_DWORD serial) {
        Msg m(0x8B);
        m.u32(serial).u16(2170).u16(5).raw({'T', 'i', 't', 'l', 'e'}).u16(40);
        const std::string text = "Beware of the tide";
        m.raw({text.begin(), text.end()});  // shorter than it says
        return m.bytes();
    };
    Dispatch(signMessage(0x40000800));
    EXPECT_EQ(g_gumpList, nullptr) << "a text running past the message is dropped";
    Msg whole(0x8B);
    whole.u32(0x40000800)
        .u16(2170)
        .u16(5)
        .raw({'T', 'i', 't', 'l', 'e'})
        .u16(4)
        .raw({'H', 'i', '!', 0});
    Dispatch(whole);
    ASSERT_TRUE(g_gumpList && g_gumpList->IsSignGump());
    EXPECT_EQ(g_gumpList->owner, sign);
    CGump* first = g_gumpList;
    Dispatch(whole);
    EXPECT_EQ(g_gumpList, first);
    EXPECT_EQ(first->next, nullptr) << "one sign per object";

    // Map pins: the map gump of an item takes the edits and redraws.
    struct MapGump : CGump {
        int renders = 0;
        int editState = -1;
        void RenderMap() override { ++renders; }
        void SetPinEditState(BOOL editing) override { editState = editing; }
    };
    auto* map = static_cast<CItemObj*>(Item(0x40000900, 5355));
    MapGump mapGump;
    map->pinGump = &mapGump;
    auto plot = [](int command, int index, int x, int y) {
        return Msg(0x56).u32(0x40000900).u8(command).u8(index).u16(x).u16(y).bytes();
    };
    Dispatch(plot(1, 0, 10, 20));
    Dispatch(plot(1, 0, 30, 40));
    Dispatch(plot(6, 0, 0, 0));
    EXPECT_EQ(map->pinCount, 2);
    EXPECT_EQ(map->pins->x, 34);
    EXPECT_EQ(map->pins->y, 51);
    EXPECT_EQ(mapGump.renders, 2) << "command 6 does nothing";
    Dispatch(plot(7, 1, 0, 0));
    EXPECT_EQ(mapGump.editState, 1);
    tw::doubles::RecordingTextManager textManager;
    Dispatch(plot(8, 0, 0, 0));
    ASSERT_EQ(textManager.systemMessages.size(), 1u);
    EXPECT_EQ(textManager.systemMessages[0].text, "Request to edit denied.");
    EXPECT_EQ(textManager.systemMessages[0].font, 3);
    map->pinGump = nullptr;
}

}  // namespace
