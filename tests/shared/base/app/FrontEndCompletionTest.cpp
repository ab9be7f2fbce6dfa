// The login completion held by the front end, run through the application's
// handler of the login-complete message and the saved desktop it reopens.
#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AppGumpFixture.h"
#include "ByteWriter.h"
#include "Clock.h"
#include "InputEvents.h"
#include "ProcessFlags.h"
#include "app/App.h"
#include "app/SmallMessages.h"
#include "comm/GumpMessages.h"
#include "comm/ScrollTextGump.h"
#include "config/Config.h"
#include "gumps/ButtonGump.h"
#include "gumps/ChoiceGump.h"
#include "gumps/DesktopFile.h"
#include "gumps/GumpManager.h"
#include "gumps/InputControlGump.h"
#include "gumps/ToggleControlGump.h"
#include "login/CharCreation.h"
#include "login/CreationGumps.h"
#include "login/FrontEnd.h"
#include "login/FrontEndSort.h"
#include "login/LoginRoad.h"
#include "login/QuitQuestion.h"
#include "net/ClientSock.h"
#include "net/GMSSock.h"
#include "net/PacketManager.h"
#include "resources/GraphicManager.h"
#include "shared/base/login/FrontEndFixture.h"
#include "support/LoopbackServer.h"
#include "support/doubles/PassOnLoginToApp.h"
#include "support/doubles/RecordingConnection.h"
#include "view/GameAreaEdge.h"
#include "world/Mobile.h"
#include "world/ObjectManager.h"
namespace {

using tw::test::Bytes;
using tw::test::LoopbackServer;
using tw::test::PollUntil;

// Every module's services, with the view's cursor.
class FrontEndTest : public tw::test::FrontEndFixture {
protected:
    void InstallServices() override { tw::test::InstallClientServicesWithViewCursor(); }
};

// Entering the world closes character creation and waits for the front end
// when it is open (the main menu with a message box): the box's button
// then runs the rest whole, the saved desktop of the chosen slot with it
// (its popup place is the record that shows).
TEST_F(FrontEndTest, LoginCompletionWaitsForTheFrontEnd) {
    constexpr M_DWORD kDeskPlayer = 0x00000777;
    pPlayerObject = new CPlayer(kDeskPlayer);
    DesktopRecord popup;
    popup.type = DSK_POPUP;
    popup.field[0] = 33;
    popup.field[1] = 44;
    const std::vector<M_BYTE> desk = WriteDesktopFile(kDeskPlayer, {popup});
    std::ofstream(DesktopFileName(login::g_road.selectedSlot), std::ios::binary)
        .write(reinterpret_cast<const char*>(desk.data()),
               static_cast<std::streamsize>(desk.size()));
    CScrollTextGump::savedX = CScrollTextGump::savedY = 0;
    RegisterSmallMessageHandlers();
    GraphicManager::pMainMenuGump = new CMainMenuGump();
    GraphicManager::pMainMenuGump->PutInGump(nullptr);
    CGump* open = OpenMessageBox("Entering the world", nullptr, FALSE, FALSE);
    CGumpManager::pWaitingGump = open;
    OpenCharacterCreation();
    ASSERT_NE(pProfessionGump, nullptr);
    g_worldShown = FALSE;
    g_loginComplete = FALSE;
    M_BYTE complete[] = {0x55};
    PacketManager::Dispatch(PacketIn(complete, sizeof complete));
    EXPECT_FALSE(g_worldShown);
    EXPECT_EQ(pProfessionGump, nullptr) << "creation closed";
    CButtonGump* held = nullptr;
    for (CGump* b = open->firstChild; b; b = b->next)
        if (b->IsButtonGump() &&
            static_cast<CButtonGump*>(b)->callback == &CGump::DeferredCompleteLogin)
            held = static_cast<CButtonGump*>(b);
    ASSERT_NE(held, nullptr) << "the box's button holds the rest";
    EXPECT_TRUE(CGumpManager::IsGumpOpen(open));
    EXPECT_EQ(CScrollTextGump::savedX, 0) << "the desktop waits too";
    open->DeferredCompleteLogin();
    EXPECT_FALSE(CGumpManager::IsGumpOpen(open));
    EXPECT_EQ(GraphicManager::pMainMenuGump, nullptr);
    EXPECT_TRUE(g_worldShown);
    EXPECT_TRUE(g_loginComplete);
    EXPECT_EQ(g_gumpRootState, 1);
    EXPECT_EQ(CScrollTextGump::savedX, 33) << "the saved desktop reopened";
    EXPECT_EQ(CScrollTextGump::savedY, 44);
    EXPECT_NE(g_gameAreaEdges[0], nullptr);
    CScrollTextGump::savedX = CScrollTextGump::savedY = 0;
    g_worldShown = FALSE;
    g_loginComplete = FALSE;
    g_gumpRootState = 0;
}

M_DWORD g_completionNow = 50000;
M_DWORD CompletionNow() {
    return g_completionNow;
}

// A notice that came within a second of a tip waits to be written; the
// login's new reading of "tw.cfg" writes it first, and so finds it there,
// rather than putting back the older number that the end would then write.
TEST_F(FrontEndTest, ANumberWaitingToBeWrittenOutlivesTheLoginsReadingOfTheSettings) {
    auto setting = [](const char* key) {
        const std::string file = tw::test::ReadFile("tw.cfg");
        const size_t at = file.find(std::string(key) + "=");
        return at == std::string::npos ? std::string()
                                       : file.substr(at, file.find_first_of("\r\n", at) - at);
    };
    auto tip = [](int kind, M_DWORD number) {
        const std::string text = "A line";
        std::vector<M_BYTE> m;
        ByteWriter w(m);
        w.u8(0xA6).u16be(static_cast<M_WORD>(10 + text.size())).u8(static_cast<M_BYTE>(kind));
        w.u32be(number).u16be(static_cast<M_WORD>(text.size())).raw(text);
        PacketManager::Dispatch(PacketIn(m.data(), m.size()));
    };
    tw::test::WriteFile("tw.cfg", "LastTip=2\r\nCurrentVer=5\r\n");
    CApp::readConfig("tw.cfg", 1);
    ASSERT_EQ(CurrentVer, 5);
    RegisterGumpMessageHandlers();
    RegisterSmallMessageHandlers();
    SetTimeSourceForTests(CompletionNow);
    tip(0, 3);
    tip(1, 9);
    ASSERT_EQ(setting("CurrentVer"), "CurrentVer=5") << "the notice waits";
    M_BYTE complete[] = {0x55};
    PacketManager::Dispatch(PacketIn(complete, sizeof complete));
    ASSERT_TRUE(g_loginComplete);
    EXPECT_EQ(CurrentVer, 9);
    EXPECT_EQ(LastTip, 3);
    EXPECT_EQ(setting("CurrentVer"), "CurrentVer=9");
    SaveTipNumbers();  // as the client's end does
    EXPECT_EQ(setting("CurrentVer"), "CurrentVer=9");
    EXPECT_EQ(setting("LastTip"), "LastTip=3");
    SetTimeSourceForTests(nullptr);
    g_worldShown = FALSE;
    g_loginComplete = FALSE;
    g_gumpRootState = 0;
}

// Closing the window in the world leaves it as the quit button does: the
// windows' places are saved before the world is forgotten.  At the login
// screens it only ends the run.
TEST_F(FrontEndTest, ClosingTheWindowInTheWorldLogsOutFirst) {
    for (const BOOL inWorld : {TRUE, FALSE}) {
        app.calls.clear();
        CApp::inWorld = inWorld;
        InputEvent close;
        close.kind = InputEvent::kClose;
        PushInputEvent(close);
        CApp::DispatchInputEvents();
        EXPECT_EQ(g_quitFlag.load(), 1);
        EXPECT_EQ(std::count(app.calls.begin(), app.calls.end(), "SaveDesktop"), inWorld ? 1 : 0)
            << (inWorld ? "in the world" : "at the login screens");
        g_quitFlag = 0;
    }
    CApp::inWorld = FALSE;
}

}  // namespace
