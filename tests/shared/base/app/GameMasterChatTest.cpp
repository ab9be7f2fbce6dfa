// The game master's help chat over the message service: a help request the
// service says a game master took up asks the player, OK opens the help
// chat for that request, and the game master's lines reach its history.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AppGumpFixture.h"
#include "comm/GMChatGump.h"
#include "comm/MailGumps.h"
#include "config/Config.h"
#include "gumps/GumpManager.h"
#include "gumps/GumpsToApp.h"
#include "net/GMSSock.h"
#include "net/PacketManager.h"
#include "support/doubles/PassOnGumpsToApp.h"

namespace {

std::vector<M_WORD> GameMasterWide(const std::string& text) {
    std::vector<M_WORD> wide(text.begin(), text.end());
    wide.push_back(0);
    return wide;
}

std::string GameMasterNarrow(const M_WORD* text) {
    std::string narrow;
    for (const M_WORD* p = text; p && *p; ++p) narrow.push_back(static_cast<char>(*p));
    return narrow;
}

// The help chat as the program makes it, over the fixture's stand-in.
class RealHelpChat : public tw::doubles::PassOnGumpsToApp {
public:
    CGump* CreateGMChatGump(int x, int y, int width, int height) override {
        return GMChatGump::Open(x, y, width, height);
    }
};

class GameMasterChatTest : public tw::test::AppCommTest {
protected:
    void SetUp() override {
        AppCommTest::SetUp();
        installedChat_ = std::make_unique<tw::ScopedService<GumpsToApp>>(&realChat_);
        realChat_.PassOnTo(installedChat_->previous());
        service.AdoptDescriptorForTests(open("/dev/null", O_WRONLY));
        g_pGMSSock = &service;
    }
    void TearDown() override {
        while (CGump* head = g_gumpList) delete head;
        g_pGMSSock = nullptr;
        installedChat_.reset();
        AppCommTest::TearDown();
    }
    static void Record(const std::string& record) {
        PacketManager::HandleMessageServiceRecord(GameMasterWide(record).data());
    }
    static std::vector<std::string> History(GMChatGump* chat) {
        std::vector<std::string> lines;
        for (int i = 0; i < chat->History()->Count(); ++i)
            lines.push_back(GameMasterNarrow(chat->History()->Line(i).Text()));
        return lines;
    }

    CGMSSock service;

private:
    RealHelpChat realChat_;
    std::unique_ptr<tw::ScopedService<GumpsToApp>> installedChat_;
};

TEST_F(GameMasterChatTest, ATakenRequestOpensTheHelpChatWhichShowsTheGameMastersLines) {
    // Before any window a line has nowhere to go.
    Record("/c\r\nhello?");
    EXPECT_EQ(g_gumpList, nullptr);

    Record("/i\r\n7 Oswin");
    ASSERT_NE(g_gumpList, nullptr) << "the question";
    EXPECT_EQ(CGumpManager::pGMChatGump, nullptr) << "not before the player says yes";
    auto* question = static_cast<MailPromptGump*>(g_gumpList);
    const size_t before = service.OutputLength();
    question->HandleButtonPress(3);  // OK
    auto* chat = static_cast<GMChatGump*>(CGumpManager::pGMChatGump);
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(GameMasterNarrow(chat->PeerName()), "Oswin");
    EXPECT_GT(service.OutputLength(), before) << "the window announced the request";

    Record("/c\r\nWhere are you stuck?\r\nBy the lake?\r\n");
    EXPECT_EQ(History(chat), (std::vector<std::string>{"Welcome to Tarrowmere GM chat!",
                                                       "Where are you stuck?", "By the lake?"}));
    EXPECT_EQ(chat->History()->Line(1).colour, ChatColorText);
}

// The game master's name ends at its line's end: what follows it in the
// offer never reaches a command the help chat sends with the name.
TEST_F(GameMasterChatTest, TheGameMastersNameTakesNoLineIntoTheCommandsSent) {
    Record("/i\r\n7 Oswin\r\n/d 5");
    ASSERT_NE(g_gumpList, nullptr);
    const size_t before = service.OutputLength();
    static_cast<MailPromptGump*>(g_gumpList)->HandleButtonPress(3);
    auto* chat = static_cast<GMChatGump*>(CGumpManager::pGMChatGump);
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(GameMasterNarrow(chat->PeerName()), "Oswin");
    std::string sent;
    for (size_t i = before; i + 1 < service.OutputLength(); i += 2)
        sent.push_back(static_cast<char>(service.Output()[i]));
    EXPECT_EQ(sent, std::string("/i 7 Oswin\r\n") + '\0');
}

TEST_F(GameMasterChatTest, AServiceThatOffersAgainAndAgainOpensAFewQuestions) {
    const int cap = 4;
    for (int i = 0; i < cap + 20; ++i) Record("/i\r\n" + std::to_string(i + 1) + " Oswin");
    int questions = 0;
    for (CGump* g = g_gumpList; g; g = g->next) questions += std::string(g->name) == "mail prompt";
    EXPECT_EQ(questions, cap);
}

TEST_F(GameMasterChatTest, ARequestWithoutItsIdIsDropped) {
    for (const char* record : {"/i\r\nOswin", "/i\r\n", "/i\r\n99999999999 Oswin"}) {
        SCOPED_TRACE(record);
        Record(record);
        EXPECT_EQ(g_gumpList, nullptr);
    }
}

}  // namespace
