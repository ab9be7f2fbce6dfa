// The chat messages: the bytes of 0xB5 and 0xB3 as built, the numbered
// control messages 0xB2 dispatched to a recording chat window, hand-made
// 0xB2 and 0xB3 that end early or leave their strings unterminated, and the
// typed command words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChatTestSupport.h"
#include "comm/Chat.h"
#include "comm/ChatDialogBase.h"
#include "comm/ChatGump.h"
#include "gumps/GumpManager.h"
#include "net/Packet.h"
#include "net/PacketManager.h"
#include "strings/LanguageManager.h"
#include "support/datafiles/ChatData.h"
#include "support/datafiles/LanguageFormats.h"

namespace {

using tw::test::Bytes;

// Every action the protocol asks of the window, as one line each.
class RecordingChatWindow : public ChatWindow {
public:
    // The span is written as " first-last" only when first is 0 or more.
    void AddText(const M_WORD* text, int kind, int first, int last, const char*) override {
        calls.push_back(
            "text " + std::to_string(kind) + " " + N(text) +
            (first >= 0 ? " " + std::to_string(first) + "-" + std::to_string(last) : ""));
    }
    void AddConference(const M_WORD* name, BOOL password) override {
        calls.push_back("conference " + N(name) + (password ? " password" : ""));
    }
    void RemoveConference(const M_WORD* name) override { calls.push_back("drop " + N(name)); }
    void SetUser(const M_WORD* name, int kind) override {
        calls.push_back("user " + N(name) + " " + std::to_string(kind));
    }
    void RemoveUser(const M_WORD* name) override { calls.push_back("remove " + N(name)); }
    void ClearUsers() override { calls.push_back("clear"); }
    void SetConference(const M_WORD* name) override { calls.push_back("title " + N(name)); }
    void AddUserLine(const char* language, int kind, int number, const M_WORD* name,
                     const M_WORD* message) override {
        calls.push_back("line " + std::string(language) + " " + std::to_string(kind) + " " +
                        std::to_string(number) + " [" + N(name) + "] " + N(message));
    }
    void LightIcon() override { calls.push_back("light"); }
    // The chat name is "Me", which the own-line case of message 38 sends.
    const M_WORD* GetChatName() override { return own.data(); }
    CGump* CommandBox() override { return nullptr; }

    static std::string N(const M_WORD* t) { return tw::test::ChatTest::Narrow(t); }
    std::vector<std::string> calls;
    std::vector<M_WORD> own = tw::test::ChatTest::Wide("Me");
};

class ChatProtocolTest : public tw::test::ChatTest {
protected:
    // Handlers are registered for every test; the window joins only through OpenRecording.
    void SetUp() override {
        ChatTest::SetUp();
        RegisterChatHandlers();
    }
    void TearDown() override {
        // Unregistering comes before the base teardown deletes the gumps.
        ChatWindow::Unregister(&window);
        ChatTest::TearDown();
    }
    // The recording window, registered behind a plain gump.
    CGump* OpenRecording() {
        // The window is registered against this 10 by 10 gump, so messages that need a window find
        // one.
        CGump* gump = Open(0, 0, 10, 10);
        ChatWindow::Register(&window, gump);
        return gump;
    }
    // The bytes go straight to the dispatcher, as if the framing had already cut them from the
    // stream.
    static void Receive(const Bytes& m) { PacketManager::Dispatch(PacketIn(m.data(), m.size())); }
    RecordingChatWindow window;
};

// SendChatOpen writes 0xB5 and 0, then 30 units for the name, then a 0 unit: 2 + 60 + 2 = 64
// bytes.
TEST_F(ChatProtocolTest, TheNameMessageHasThirtyUnitsAndATrailingZero) {
    struct Case {
        std::string name;
        std::string field;  // the 30 units, '.' for 0
    } cases[] = {
        {"Ann", "Ann..........................."},
        {"", ".............................."},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcd", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcd"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefgh", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PDSTRUCT p;
        // Names longer than 30 characters are cut at 30; shorter ones are padded with 0 units.
        SendChatOpen(&p, Wide(c.name).data());
        ASSERT_EQ(PacketManager::SealPacket(&p), 64u);
        Bytes expected{0xB5, 0};
        for (char f : c.field) {
            expected.push_back(0);
            // Each unit is big-endian: the high byte 0 first, then the character.
            expected.push_back(f == '.' ? 0 : static_cast<M_BYTE>(f));
        }
        expected.push_back(0);
        expected.push_back(0);
        EXPECT_EQ(Bytes(p.data(), p.data() + 64), expected);
    }
}

// The command message gives 17 bytes for "bGen": 3 header bytes, "ENU" and a 0, then 4 units and a
// 0 unit.
TEST_F(ChatProtocolTest, TheCommandMessageCarriesEnuAndTheWideCommand) {
    PDSTRUCT p;
    SendChatText(&p, Wide("bGen").data());
    ASSERT_EQ(PacketManager::SealPacket(&p), 17u);
    EXPECT_EQ(Bytes(p.data(), p.data() + 17),
              (Bytes{0xB3, 0, 17, 'E', 'N', 'U', 0, 0, 'b', 0, 'G', 0, 'e', 0, 'n', 0, 0}));
    // An empty command still has its 0 unit: 3 + 4 + 2 = 9 bytes.
    SendChatText(&p, Wide("").data());
    ASSERT_EQ(PacketManager::SealPacket(&p), 9u);
    EXPECT_EQ(Bytes(p.data(), p.data() + 9), (Bytes{0xB3, 0, 9, 'E', 'N', 'U', 0, 0, 0}));
}

// For 37 to 39 and 1006 the first character of the first string is taken as the kind, 0 if it is
// not a digit or is absent; numbers without a case give "text 0 Error".
TEST_F(ChatProtocolTest, EachNumberedMessageDoesWhatItsNumberSays) {
    struct Case {
        int number;
        std::string first, second;
        std::vector<std::string> calls;
    } cases[] = {
        {1, "Ann", "", {"text 5 You are already ignoring Ann."}},
        {3, "Bob", "", {"text 5 Bob has left the conference.", "remove Bob"}},
        {36, "a", "b", {"text 5 Chat notice 36: a b"}},
        {40, "a", "b", {"text 5 Chat notice 40: a b"}},
        {41, "a", "b", {"text 5 Chat notice 41: a b"}},
        {37, "1Cid", "hello", {"line ENU 1 37 [Cid] hello"}},
        {38, "0Me", "mine", {"line ENU 4 38 [Me] mine"}},
        {39, "2Dee", "psst", {"light", "line ENU 2 39 [Dee] psst"}},
        {37, "", "nobody", {"line ENU 0 37 [] nobody"}},
        {37, "x", "", {"line ENU 0 37 [] "}},
        {1000, "General", "1", {"conference General password"}},
        {1000, "Open", "0", {"conference Open"}},
        {1000, "Quiet", "", {"conference Quiet"}},
        {1001, "General", "", {"drop General"}},
        {1006, "3Eve", "", {"user Eve 3"}},
        {1006, "", "", {"user  0"}},
        {1007, "Eve", "", {"remove Eve"}},
        {1008, "", "", {"clear"}},
        {1009, "General", "", {"title General", "text 5 You are now in the conference General."}},
        {0, "", "", {"text 0 Error"}},
        {42, "", "", {"text 0 Error"}},
        {999, "", "", {"text 0 Error"}},
        {1002, "", "", {"text 0 Error"}},
        {1010, "", "", {"text 0 Error"}},
        {65535, "", "", {"text 0 Error"}},
    };
    // The calls are cleared before each message, so each case sees only what its own number
    // caused.
    OpenRecording();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        window.calls.clear();
        // Each message uses language "ENU" unless given another.
        Receive(ControlMessage(c.number, c.first, c.second));
        EXPECT_EQ(window.calls, c.calls);
    }
}

// Without a registered window these numbers open no gump and record nothing, including the unknown
// 42.
TEST_F(ChatProtocolTest, OnlyThePromptAndTheOpeningWorkWithoutAWindow) {
    for (int number : {1, 3, 37, 39, 1000, 1004, 1006, 1008, 1009, 42})
        Receive(ControlMessage(number, "1Ann", "1"));
    EXPECT_EQ(g_gumpList, nullptr);
    EXPECT_TRUE(window.calls.empty());

    // Message 1003 opens a parentless prompt of kind -1 with one input, asking for the chat name.
    Receive(ControlMessage(1003, "", ""));
    ASSERT_TRUE(g_gumpList && g_gumpList->IsChatControl() && !g_gumpList->IsChatGump());
    auto* prompt = static_cast<ChatDialog*>(g_gumpList);
    EXPECT_EQ(prompt->parent, nullptr);
    EXPECT_EQ(prompt->Kind(), -1);
    EXPECT_EQ(Narrow(prompt->Message()->GetText()), "Choose the name you chat under.");
    EXPECT_EQ(prompt->Input(1), nullptr);
    delete prompt;

    // Message 1005 opens the chat window under the given name, at x 0 and 640 pixels wide.
    Receive(ControlMessage(1005, "Ann", ""));
    ASSERT_TRUE(CGumpManager::pChatGump && CGumpManager::pChatGump->IsChatGump());
    auto* chat = static_cast<ChatGump*>(CGumpManager::pChatGump);
    EXPECT_EQ(Narrow(chat->GetChatName()), "Ann");
    EXPECT_EQ(chat->x, 0);
    EXPECT_EQ(chat->width, 640);
    // A second opening keeps the window it has.
    Receive(ControlMessage(1005, "Bob", ""));
    EXPECT_EQ(CGumpManager::pChatGump, chat);
    EXPECT_EQ(Narrow(chat->GetChatName()), "Ann");
    // Message 1004 closes the chat window and clears the current window.
    Receive(ControlMessage(1004, "", ""));
    EXPECT_EQ(CGumpManager::pChatGump, nullptr);
    EXPECT_EQ(ChatWindow::Current(), nullptr);
}

// Each string ends at its 0 unit or at the message's end; messages too short for a number or a
// language are dropped.
TEST_F(ChatProtocolTest, StringsEndWithTheMessage) {
    OpenRecording();
    struct Case {
        const char* what;
        Bytes message;
        std::vector<std::string> calls;
    } cases[] = {
        {"no number", {0xB2, 0, 4, 0}, {}},
        {"no language", {0xB2, 0, 7, 0, 37, 'E', 'N'}, {}},
        {"no strings", {0xB2, 0, 9, 0x03, 0xE8, 'E', 'N', 'U', 0}, {"conference "}},
        {"first unterminated",
         {0xB2, 0, 13, 0x03, 0xE8, 'E', 'N', 'U', 0, 0, 'G', 0, 'o'},
         {"conference Go"}},
        {"odd last byte",
         {0xB2, 0, 16, 0x03, 0xE8, 'E', 'N', 'U', 0, 0, 'G', 0, 0, 0, '1', 0},
         {"conference G password"}},
        {"second unterminated",
         {0xB2, 0, 17, 0, 38, 'D', 'E', 'U', 0, 0, '1', 0, 'A', 0, 0, 0, 'h'},
         {"line DEU 1 38 [A] h"}},
    };
    // The hand-made messages use number 1000, whose first string names a conference and whose
    // second marks a password, and number 38.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window.calls.clear();
        Receive(c.message);
        EXPECT_EQ(window.calls, c.calls);
    }

    // 0xB3: the language and the kind must be there; the text may stop.
    window.calls.clear();
    // A length of 8 leaves one byte of the kind, so the message does nothing.
    Receive(Bytes{0xB3, 0, 8, 'E', 'N', 'U', 0, 0});
    // The kind 2 is read whole, and the text "h" ends with the message.
    Receive(Bytes{0xB3, 0, 12, 'E', 'N', 'U', 0, 0, 2, 0, 'h', 0});
    Receive(LineMessage(9, "plain"));
    EXPECT_EQ(window.calls, (std::vector<std::string>{"text 2 h", "text 9 plain"}));
    // A message shorter than its header is refused by the framing before
    // it reaches the handler; 0xB5 from the server is read and ignored.
    Receive(Bytes{0xB5, 1});
    // Only the two lines from the 0xB3 messages are recorded.
    EXPECT_EQ(window.calls.size(), 2u);
}

TEST_F(ChatProtocolTest, LongStringsAndTextsAreCut) {
    OpenRecording();
    // A 1500-character line is cut to 1023.
    Receive(LineMessage(0, std::string(1500, 'w')));
    ASSERT_EQ(window.calls.size(), 1u);
    EXPECT_EQ(window.calls[0], "text 0 " + std::string(1023, 'w'));

    // Formatting into the 2047-unit buffer cuts; a lone "%" ends the text.
    const std::vector<M_WORD> format = Wide("%1%2%1 tail%");
    const std::vector<M_WORD> first = Wide(std::string(1023, 'a'));
    const std::vector<M_WORD> second = Wide(std::string(1023, 'b'));
    int from = 0, to = 0;
    // from and to report the span of the first string in the output.
    const std::vector<M_WORD> text =
        FormatChatText(format.data(), first.data(), second.data(), &from, &to);
    // The output is 2047 units and its 0: 1023 a, 1023 b and one more a, at which the buffer is
    // full.
    EXPECT_EQ(text.size(), 2048u);
    EXPECT_EQ(Narrow(text.data()), std::string(1023, 'a') + std::string(1023, 'b') + "a");
    EXPECT_EQ(from, 0);
    // The first string fills 0 to 1022.
    EXPECT_EQ(to, 1022);
    // Without a second string, "x %1 y %" gives "x N y ".
    EXPECT_EQ(Narrow(FormatChatText(Wide("x %1 y %").data(), Wide("N").data(), nullptr).data()),
              "x N y ");
    // Here %q and %% each put the second string, then %1 the first: S, S, N.
    EXPECT_EQ(
        Narrow(FormatChatText(Wide("%q%%%1").data(), Wide("N").data(), Wide("S").data()).data()),
        "SSN");
}

// A line without a known command word gets 'a' in front; a known word is replaced by its letter,
// and one blank after it is dropped.
TEST_F(ChatProtocolTest, TypedLinesFindTheirCommandWord) {
    struct Case {
        const char* line;
        const char* command;
    } cases[] = {
        {"hello", "ahello"},
        {"xyz", "axyz"},
        {"/join General", "bGeneral"},
        {"/JOIN  two blanks", "b two blanks"},
        {"/join", "b"},
        {"/jo", "a/jo"},
        {"/msg Ann hi", "eAnn hi"},
        {"/me waves", "Awaves"},
        {"/leave", "f"},
        {"/help", "z"},
        {"/?", "z"},
        {"/commands", "z"},
        {"", "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // TRUE means the line was typed in the command box; words are matched without regard to
        // case.
        EXPECT_EQ(Narrow(ChatCommandForLine(Wide(c.line).data(), TRUE).data()), c.command);
    }
    // Outside the command box every line is plain.
    EXPECT_EQ(Narrow(ChatCommandForLine(Wide("/join x").data(), FALSE).data()), "a/join x");
    // The word table has 28 entries; entry 24 gives 'z' and the last gives 'A'.
    EXPECT_EQ(ChatCommandWords().size(), 28u);
    EXPECT_EQ(ChatCommandWords().back().letter, 'A');
    EXPECT_EQ(ChatCommandWords()[24].letter, 'z');
    EXPECT_EQ(ChatCommandWords()[25].string, 92);

    // A word of one character would match everything: it is skipped.
    LanguageManager::reset();
    // The chat section is written again with two texts changed, to see words of one character or
    // none.
    tw::datafiles::LanguageSectionFile section;
    section.name = "chat";
    section.texts = tw::datafiles::chat::ChatTexts();
    section.texts[65] = u"/";
    section.texts[66] = u"";
    ASSERT_TRUE(tw::datafiles::WriteLanguageSection(section));
    // The "/" word is skipped rather than matching every line, so "hello" stays plain.
    EXPECT_EQ(Narrow(ChatCommandForLine(Wide("hello").data(), TRUE).data()), "ahello");
    // The other words still match after the rewrite: "/rename x" gives "dx".
    EXPECT_EQ(Narrow(ChatCommandForLine(Wide("/rename x").data(), TRUE).data()), "dx");
}

}  // namespace
