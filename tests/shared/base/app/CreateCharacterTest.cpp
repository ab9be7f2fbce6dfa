// Character creation from the profession gump to the create-character
// message on a real connection, and the tutorial's end that sends it: the
// application's own login requests write the message.
#include <unistd.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AppGumpFixture.h"
#include "Clock.h"
#include "app/App.h"
#include "app/AppServices.h"
#include "config/Config.h"
#include "gumps/ButtonGump.h"
#include "gumps/GumpManager.h"
#include "gumps/WaitingGump.h"
#include "login/CharCreation.h"
#include "login/CharCreationGump.h"
#include "login/CreationFlow.h"
#include "login/CreationGumps.h"
#include "login/FrontEnd.h"
#include "login/LoginRoad.h"
#include "login/LoginScreens.h"
#include "login/LoginToApp.h"
#include "login/ProfessionGump.h"
#include "login/SkillList.h"
#include "net/ClientSock.h"
#include "resources/FontManager.h"
#include "shared/base/login/CharCreationFixture.h"
#include "support/HostAddress.h"
#include "support/LoopbackServer.h"
#include "support/datafiles/FontFormats.h"
#include "support/doubles/PassOnLoginToApp.h"
#include "support/doubles/RecordingConnection.h"

namespace {

using tw::test::Bytes;
using tw::test::LoopbackServer;
using tw::test::PollUntil;

// Every module's services with the view's cursor, and the application's own
// login requests, which write the message.
class CharCreationTest : public tw::test::CharCreationFixture {
protected:
    void InstallServices() override { tw::test::InstallClientServicesWithViewCursor(); }
    LoginToApp& Application() override { return ApplicationLogin(); }
};

// From the profession gump to the 104 bytes of 0x00 on the game server.
TEST_F(CharCreationTest, CreateCharacterSendsOneMessageOfTheChoices) {
    LoopbackServer server;
    ASSERT_TRUE(g_pGameSocket->Connect(LoopbackServer::kAddress, server.port()));
    ASSERT_TRUE(server.WaitForConnections(1));
    M_DWORD seed;
    ASSERT_TRUE(server.ReadSeed(&seed));
    login::g_road.cityCount = 3;
    login::g_road.cityIndex[0] = 5, login::g_road.cityIndex[1] = 7, login::g_road.cityIndex[2] = 9;
    for (int slot : {0, 1, 3}) strcpy(login::g_road.characters[slot].name, "Someone");
    // The shard as the shard list hands it to the application.
    InstallApp();
    LoginToApp::Get().SetChosenShard(0x0102);
    snprintf(Password, sizeof Password, "hunter2");

    ProfessionGump* g = OpenProfessions();
    g->Select(g->buttons[0]->profession);
    g->Select(g->buttons[0]->profession);
    g->AcceptInitSkills();
    CCharCreationGump* a = pCharCreationGump;
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(g->visible);

    a->nameField->SetText("Rowan");
    a->hairField->value = 4;  // Mohawk
    a->HandleButton(a->hairField);
    a->facialField->value = 1;  // Goatee
    a->HandleButton(a->facialField);
    a->pickers[CCharCreationGump::kSkinPicker]->HandleMouseMove(0, 0);     // 1001
    a->pickers[CCharCreationGump::kHairPicker]->HandleMouseMove(0, 0);     // 1101
    a->pickers[CCharCreationGump::kFacialPicker]->HandleMouseMove(0, 0);   // 1101
    a->pickers[CCharCreationGump::kShirtPicker]->HandleLButtonDown(0, 0);  // 201
    a->pickers[CCharCreationGump::kPantsPicker]->HandleMouseMove(8, 15);   // 206
    EXPECT_FALSE(a->pickers[CCharCreationGump::kShirtPicker]->visible);

    a->CheckCharName();
    ASSERT_NE(pCityGump, nullptr);
    EXPECT_FALSE(a->visible);
    pCityGump->CreateCharacter();

    Bytes got;
    ASSERT_TRUE(PollUntil([&] { return server.ReadMessage(&got, 0); }));
    auto field = [](Bytes& b, const std::string& text) {
        for (size_t i = 0; i < 30; ++i) b.push_back(i < text.size() ? text[i] : 0);
    };
    Bytes expected = {0x00, 0xED, 0xED, 0xED, 0xED, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
    field(expected, "Rowan");
    field(expected, "hunter2");
    const Bytes rest = {
        0,                           // male
        35,   20,   10,              // stats
        40,   50,   5,  30, 17, 20,  // skills and values
        0x03, 0xEA,                  // skin 1001 + 1
        0x20, 0x44,                  // hair item 8260
        0x04, 0x4E,                  // hair hue 1101 + 1
        0x20, 0x40,                  // facial hair item 8256
        0x04, 0x4E,                  // facial hair hue 1101 + 1
        0x02,                        // shard's low byte
        9,                           // the server's value of city 2
        0,    0,    0,  2,           // the free slot
    };
    expected.insert(expected.end(), rest.begin(), rest.end());
    // The connection's local address, which depends on the machine.
    const M_DWORD local = tw::test::HostAddress();
    for (int shift = 24; shift >= 0; shift -= 8)
        expected.push_back(static_cast<M_BYTE>(local >> shift));
    const Bytes clothes = {
        0x00, 0xCF,  // pants 206 + 1
        0x00, 0xCA,  // shirt 201 + 1
    };
    expected.insert(expected.end(), clothes.begin(), clothes.end());
    ASSERT_EQ(got.size(), 104u);
    EXPECT_EQ(got, expected);
    // The request's wait, from the real login screens.
    ASSERT_NE(CGumpManager::pWaitingGump, nullptr);
    EXPECT_EQ(CGumpManager::pWaitingGump, frontend::requestWait.get());
    EXPECT_STREQ(
        reinterpret_cast<const char*>(static_cast<CWaitingGump*>(CGumpManager::pWaitingGump)->text),
        "Creating character... ");
    EXPECT_STREQ(PlayerName, "Rowan");
    EXPECT_FALSE(PollUntil([&] { return server.ReadMessage(&got, 0); }, 200));
}

TEST_F(CharCreationTest, TutorialDoneSendsOnce) {
    LoopbackServer server;
    ASSERT_TRUE(g_pGameSocket->Connect(LoopbackServer::kAddress, server.port()));
    ASSERT_TRUE(server.WaitForConnections(1));
    M_DWORD seed;
    ASSERT_TRUE(server.ReadSeed(&seed));
    snprintf(CharCreateInfo.name, sizeof CharCreateInfo.name, "%s", std::string(30, 'N').c_str());
    auto* tutorial = new CTutorialGump();
    tutorial->PutInGump(nullptr);
    tutorial->TutorialDone();
    tutorial->TutorialDone();
    tutorial->TutorialNext();
    Bytes got;
    ASSERT_TRUE(PollUntil([&] { return server.ReadMessage(&got, 0); }));
    // A 30-character name fills its field whole.
    EXPECT_EQ(std::string(got.begin() + 10, got.begin() + 40), std::string(30, 'N'));
    EXPECT_FALSE(PollUntil([&] { return server.ReadMessage(&got, 0); }, 200));
}

}  // namespace
