#include <functional>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "FrameBuf.h"
#include "InputEvents.h"
#include "Lifetime.h"
#include "Service.h"
#include "app/AppServices.h"
#include "app/Macros.h"
#include "comm/BBGump.h"
#include "dialogs/SkillChange.h"
#include "gumps/DesktopFile.h"
#include "gumps/Gump.h"
#include "gumps/GumpHandle.h"
#include "gumps/GumpManager.h"
#include "gumps/InputWindow.h"
#include "gumps/MouseManager.h"
#include "gumps/WaitingGump.h"
#include "net/ClientSock.h"
#include "net/ServerPrompt.h"
#include "net/TargetState.h"
#include "net/WorldMessageState.h"
#include "resources/GraphicManager.h"
#include "support/doubles/RecordingGumps.h"
#include "view/Light.h"
#include "view/ViewServices.h"
#include "world/MoveManager.h"
#include "world/ObjectManager.h"
#include "world/PathManager.h"
#include "world/Player.h"
#include "world/ViewLight.h"

namespace {

using Calls = std::vector<std::string>;

class AppObjectTest : public tw::test::AppTest {
protected:
    void TearDown() override {
        g_focusGump = nullptr;
        g_inputWindow = nullptr;
        g_backBuffer = nullptr;
        AppTest::TearDown();
    }
};

TEST_F(AppObjectTest, WalkingKeysWalkInTheirDirections) {
    pPlayerObject = new CPlayer(5, 400, 0);
    CClientSock socket;
    g_pGameSocket = &socket;
    const int directions[8] = {3, 4, 5, 2, 6, 1, 0, 7};
    for (int code = -8; code <= -1; ++code) {
        // Facing away, every key turns the player: no surfaces are needed.
        MoveManager::ClearWalkQueue();
        pPlayerObject->direction = static_cast<M_BYTE>(directions[code + 8] ^ 4);
        CApp::OnChar(code);
        ASSERT_EQ(MoveManager::queueCount, 1) << code;
        EXPECT_EQ(MoveManager::queue[0].direction, directions[code + 8]) << code;
    }
    g_pGameSocket = nullptr;
}

TEST_F(AppObjectTest, TheLettersWhoseBytesAreWalkingCodesAreTyped) {
    // A key's text of o-slash to y-diaeresis (0xF8-0xFF) reaches the speech
    // line as its Latin-1 character, as every byte above 127 does; nobody
    // walks.
    pPlayerObject = new CPlayer(5, 400, 0);
    CClientSock socket;
    g_pGameSocket = &socket;
    CInputWindow line;
    g_inputWindow = &line;
    MoveManager::ClearWalkQueue();
    for (const unsigned char byte : {0xE9, 0xF8, 0xFC, 0xFF}) {
        InputEvent key;
        key.kind = InputEvent::kKeyPress;
        key.keysym = byte;
        key.text = std::string(1, static_cast<char>(byte));
        PushInputEvent(key);
    }
    CApp::DispatchInputEvents();
    Calls typed;
    for (const std::string& call : gumps.input.calls)
        if (call.rfind("HandleKey", 0) == 0) typed.push_back(call);
    EXPECT_EQ(typed, (Calls{"HandleKey 233", "HandleKey 248", "HandleKey 252", "HandleKey 255"}));
    EXPECT_EQ(MoveManager::queueCount, 0);
    g_pGameSocket = nullptr;
}

TEST_F(AppObjectTest, KeysGoToTheFocusedGumpElseToTheSpeechLine) {
    CInputWindow line;
    g_inputWindow = &line;
    CApp::OnChar('a');
    CApp::OnChar(9);  // Tab without a focused gump is dropped
    CApp::OnChar(27);
    EXPECT_EQ(gumps.input.calls, (Calls{"HandleKey 97"}));

    tw::doubles::RecordingGump gump;
    g_focusGump = &gump;
    CApp::OnChar('b');
    CApp::OnChar(-23);  // a key text's signed byte: e-acute
    CApp::OnChar(9);
    CApp::OnChar(27);
    EXPECT_EQ(gump.calls, (Calls{"HandleKey 98", "HandleKey 233", "HandleKey 9", "HandleKey 27"}));
    EXPECT_EQ(gumps.input.calls.size(), 1u);

    g_focusGump = nullptr;
    g_inputWindow = nullptr;
    CApp::OnChar('c');  // no line either: nothing to crash on
}

// The cancel answers the server's cursor with its id and flag, no object and
// the position 0xFFFF, 0xFFFF, and ends targeting.
TEST_F(AppObjectTest, EscapeAnswersAPromptFirstThenCancelsATarget) {
    tw::doubles::RecordingGump gump;
    g_focusGump = &gump;
    CClientSock socket;
    g_pGameSocket = &socket;
    g_targetCursorId = 0x01020304;
    g_targetCursorFlag = 2;
    CApp::SetTargetCursor();
    gumps.input.promptPending = true;
    CApp::OnChar(27);
    EXPECT_EQ(gumps.input.calls, (Calls{"PromptReply 0 ''"}));
    EXPECT_EQ(socket.OutputLength(), 0u);
    EXPECT_TRUE(CApp::targeting);

    gumps.input.promptPending = false;
    CApp::OnChar(27);
    const std::vector<M_BYTE> sent(socket.PendingOutput(),
                                   socket.PendingOutput() + socket.OutputLength());
    EXPECT_EQ(sent, (std::vector<M_BYTE>{0x6C, 0, 1, 2, 3, 4, 2, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF,
                                         0, 0, 0, 0}));
    EXPECT_FALSE(CApp::targeting);
    EXPECT_EQ(g_targetCursorFlag, 0);
    EXPECT_TRUE(gump.calls.empty());
    g_pGameSocket = nullptr;
}

// The connection-loss box logs out when its button is pressed; the server
// ping's box only closes.  Neither is the large kind.
TEST_F(AppObjectTest, TheNetworksMessageBoxesKeepTheirLogoutChoice) {
    AppForNet windows;
    for (int logout : {0, 1}) {
        CWaitingGump* box = windows.OpenWaitingGump("Connection lost", nullptr, 0, logout, 0);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->logout, logout);
        EXPECT_FALSE(box->large);
        EXPECT_TRUE(CGumpManager::IsGumpOpen(box));
        delete box;
        EXPECT_FALSE(CGumpManager::IsGumpOpen(box));
    }
}

// The box of a lost connection: the open "Connection lost" box with the
// logout button, or null.
CWaitingGump* ConnectionLostBox() {
    for (CGump* g = g_gumpList; g; g = g->next)
        if (g->IsWaitingGump() &&
            static_cast<CWaitingGump*>(g)->Shows("Connection lost", false, FALSE, TRUE))
            return static_cast<CWaitingGump*>(g);
    return nullptr;
}

// Every loss shows the box again once the player closed it, whatever gump
// took the closed box's place (and its address) meanwhile; while it is
// open, the next loss leaves it as it is, and the drag gump is closed with
// the box's first showing only.
TEST_F(AppObjectTest, ALostConnectionShowsItsBoxAgainOnceThePlayerClosedIt) {
    AppForNet app;
    GumpHandle pingBox;
    for (const char* step : {"first loss", "after the player closed it", "next connection"}) {
        SCOPED_TRACE(step);
        CObjectManager::dragGump = new tw::doubles::Listed<CGump>();
        const int deleted = tw::doubles::DeletedGumps();
        app.ShowConnectionLost();
        CWaitingGump* box = ConnectionLostBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(tw::doubles::DeletedGumps(), deleted + 1) << "the drag gump closes";
        CObjectManager::dragGump = new tw::doubles::Listed<CGump>();
        app.ShowConnectionLost();
        EXPECT_EQ(ConnectionLostBox(), box);
        EXPECT_EQ(tw::doubles::DeletedGumps(), deleted + 1) << "the drag gump stays";
        delete CObjectManager::dragGump;
        CObjectManager::dragGump = nullptr;
        if (std::string(step) == "after the player closed it") {
            tw::EndLifetime(tw::Lifetime::Connection);
            continue;
        }
        delete box;
        // The server ping's box, which may take the closed box's address.
        pingBox.set(CGumpManager::OpenWaitingGump("Waiting", nullptr, 0, FALSE, 0, 0));
    }
    delete pingBox.get();
}

TEST_F(AppObjectTest, TargetCursorOnAndOff) {
    gumps.hooks.inWorld = TRUE;
    CApp::SetTargetCursor();
    EXPECT_TRUE(CApp::targeting);
    EXPECT_EQ(MouseManager::GetCursorType(), 19);
    CApp::EndTarget();
    EXPECT_FALSE(CApp::targeting);
    EXPECT_EQ(MouseManager::GetCursorType(), MouseManager::NORMAL_CURSOR);
}

TEST_F(AppObjectTest, MouseEntryPointsGoToTheMouseManager) {
    // The gump holding the mouse gets the buttons at its own coordinates.
    tw::doubles::Listed<tw::doubles::RecordingGump> gump;
    gump.x = 1;
    gump.y = 1;
    MouseManager::SetCapture(&gump);
    CApp::OnLButtonDown(1, 2);
    CApp::OnLButtonUp(3, 4);
    CApp::OnRButtonDown(5, 6);
    CApp::OnRButtonUp(7, 8);
    CApp::OnMouseMove(9, 10);
    EXPECT_EQ(gump.calls,
              (Calls{"LButtonDown 0 1", "LButtonUp 2 3", "RButtonDown 4 5", "RButtonUp 6 7"}));
    int x = 0, y = 0;
    MouseManager::GetMousePos(&x, &y);
    EXPECT_EQ(x, 9);
    EXPECT_EQ(y, 10);
}

// The window system's buttons: 1 is the left, 2 and 3 are right clicks; 4
// to 7 are the steps of a wheel, which are no clicks at all (taken as the
// right button, one step closed the window under the pointer).
TEST_F(AppObjectTest, AWheelStepIsNoClick) {
    tw::doubles::Listed<tw::doubles::RecordingGump> gump;
    MouseManager::SetCapture(&gump);
    for (unsigned button = 1; button <= 7; ++button)
        for (const InputEvent::Kind kind : {InputEvent::kButtonPress, InputEvent::kButtonRelease}) {
            InputEvent event;
            event.kind = kind;
            event.button = button;
            event.x = static_cast<int>(button);
            PushInputEvent(event);
        }
    CApp::DispatchInputEvents();
    EXPECT_EQ(gump.calls, (Calls{"LButtonDown 1 0", "LButtonUp 1 0", "RButtonDown 2 0",
                                 "RButtonUp 2 0", "RButtonDown 3 0", "RButtonUp 3 0"}));
}

// The 640x480 play area in a buffer two pixels wider and a row higher,
// whose ring start lies near the end, so that rows wrap inside and across
// the end of the buffer.
TEST_F(AppObjectTest, ClearScreenClearsThePlayAreaFromTheRingStartWrapping) {
    GraphicManager::reset();  // a 640x480 play area
    const int width = 642;
    const int total = width * 481;
    std::vector<M_WORD> big(total, 0xFFFF);
    g_backBuffer = big.data();
    g_displayWidth = width;
    g_displayHeight = 481;
    g_ringStart = total - width - 2;
    CApp::ClearScreen();
    // Row 0 runs from the ring start for 640 pixels; row 1 starts 2 pixels
    // before the end and wraps; the rows after follow from pixel 640 on.
    EXPECT_EQ(std::count(big.begin(), big.end(), 0), 640 * 480);
    EXPECT_EQ(big[total - width - 2], 0);
    EXPECT_EQ(big[total - 5], 0);
    EXPECT_EQ(big[total - 4], 0xFFFF);
    EXPECT_EQ(big[total - 3], 0xFFFF);
    EXPECT_EQ(big[total - 2], 0);
    EXPECT_EQ(big[total - 1], 0);
    EXPECT_EQ(big[637], 0);
    EXPECT_EQ(big[638], 0xFFFF);
    EXPECT_EQ(big[639], 0xFFFF);
    EXPECT_EQ(big[640], 0);

    // A play area larger than the buffer stays inside it.
    std::vector<M_WORD> pixels(24, 0xFFFF);
    g_backBuffer = pixels.data();
    g_displayWidth = 6;
    g_displayHeight = 4;
    g_ringStart = -5;
    CApp::ClearScreen();
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0), 24);

    std::fill(pixels.begin(), pixels.end(), 7);
    CApp::ClearBackBuffer();
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0), 24);

    g_backBuffer = nullptr;
    CApp::ClearScreen();
    CApp::ClearBackBuffer();
}

TEST_F(AppObjectTest, InputLineIsRedrawnOnlyWithTheFrameCounter) {
    CInputWindow line;
    g_inputWindow = &line;
    CApp::RedrawInputLine();
    EXPECT_TRUE(gumps.input.calls.empty());
    FrameCounter = 1;
    CApp::speechHue = 33;
    CApp::RedrawInputLine();
    EXPECT_EQ(gumps.input.calls, (Calls{"RedrawText 33 3"}));
}

TEST_F(AppObjectTest, ResetWorldStateForgetsTheWorld) {
    pPlayerObject = new CPlayer(5);
    pPlayerObject->resetState = 7;
    CObjectManager::HandleMove(0x40000001, 100, 0, 1, 10, 10, 0, 0, 0, 0);
    g_ringStart = 99;
    g_viewX = 3;
    g_viewY = 4;
    MoveManager::queueCount = 2;
    MoveManager::sequence = 9;
    thelightthingie::ambientLevel = 12;
    thelightthingie::personalLight = 3;
    MapManager::mapNumber = 2;
    g_bbReadPending = TRUE;
    CApp::ResetWorldState();
    EXPECT_FALSE(g_bbReadPending) << "a board request of the last world is not waited for";
    EXPECT_EQ(g_ringStart, 0);
    EXPECT_EQ(g_viewX, 0);
    EXPECT_EQ(g_viewY, 0);
    EXPECT_EQ(thelightthingie::ambientLevel, 0) << "the light levels were cleared";
    EXPECT_EQ(thelightthingie::personalLight, 0);
    EXPECT_EQ(MapManager::mapNumber, -1) << "the map view state was forgotten";
    EXPECT_EQ(pPlayerObject->resetState, 0u);
    EXPECT_EQ(CObjectManager::FindObject(0x40000001), nullptr) << "the world's objects went";
    EXPECT_EQ(CObjectManager::FindObject(5), pPlayerObject);
    EXPECT_EQ(MoveManager::queueCount, 0);
    EXPECT_EQ(MoveManager::sequence, 0u);
}

// What the player, the server or a macro left pending in one world must not
// act in the next: each is left, the world ends, and each must be gone.
TEST_F(AppObjectTest, NothingThePlayerLeftPendingReachesTheNextWorld) {
    pPlayerObject = new CPlayer(5);
    SkillReportDiff = 20;
    // The view's own light module keeps the personal light.
    const tw::ScopedService<ViewLight> light{&ViewForWorldInstance()};
    struct Pending {
        const char* what;
        std::function<void()> leave;
        std::function<bool()> gone;
    };
    const Pending pending[] = {
        {"speech held back by the throttle", [] { CApp::AddQueuedSay("hello", 0, 0); },
         [] { return CApp::queuedSpeech.GetCount() == 0; }},
        {"a macro's target cursor and its callback", [] { CApp::BeginTarget("tele", 1, 0); },
         [] { return !CApp::targeting && !CApp::targetCallback && CApp::targetKind == 0; }},
        {"the server's target request",
         [] {
             g_targetCursorId = 7;
             g_targetType = 1;
             g_pendingTargetSerial = 0x40000001;
         },
         [] { return g_targetCursorId == 0 && g_targetType == 0 && g_pendingTargetSerial == 0; }},
        {"the last target and the server's target",
         [] {
             g_lastTarget.kind = 1;
             g_lastTarget.serial = 0x40000001;
             g_serverTargetSerial = 0x40000002;
         },
         [] {
             return g_lastTarget.kind == 0 && g_lastTarget.serial == 0 && !g_serverTargetSerial;
         }},
        {"the server's text prompt",
         [] {
             g_serverPrompt = ServerPrompt{TRUE, 5, 6};
         },
         [] { return !g_serverPrompt.pending; }},
        {"the macro engine's running macro and remembered serials",
         [] {
             g_macroState.isRunning = TRUE;
             CObjectManager::lastUsedSerial = 0x40000001;
             g_macroState.armedSerial[1] = 0x40000002;
             g_macroState.lastTargetNext = 0x40000003;
         },
         [] {
             return !g_macroState.isRunning &&
                    CObjectManager::lastUsedSerial == CObjectManager::NO_LAST_USED &&
                    g_macroState.armedSerial[1] == 0 && g_macroState.lastTargetNext == -1;
         }},
        {"the skill values of the last character", [] { worldmsg::skills.values[3] = 700; },
         [] { return worldmsg::skills.values[3] == 0; }},
        // Half a step counted in the last world must not complete one in the
        // next.
        {"the skill-change counts",
         [] {
             worldmsg::skills.values[0] = 500;
             ShowSkillChange(0, 510);
         },
         [&] {
             ShowSkillChange(0, 10);
             return text.systemMessages.empty();
         }},
        {"an unanswered skill-list request", [] { NoteSkillListRequested(); },
         [] { return !SkillListRequested(); }},
        {"a resync asked of the server", [] { MoveManager::resyncSent = TRUE; },
         [] { return !MoveManager::resyncSent; }},
        {"the path walk", [] { g_pathWalk.active = TRUE; }, [] { return !g_pathWalk.active; }},
        {"an item in the hand",
         [] {
             CObjectManager::held.serial = 0x40000004;
             CObjectManager::holdingItem = TRUE;
         },
         [] { return CObjectManager::held.serial == 0 && !CObjectManager::holdingItem; }},
        // A player dead in the last world would neither walk nor hear.
        {"the player's death", [] { pPlayerObject->dead = TRUE; },
         [] { return !pPlayerObject->dead; }},
        {"an unanswered war-mode request", [] { CApp::warModeRequest = 1; },
         [] { return CApp::WarModeRequest() == -1; }},
        {"a saved window's place that no window took",
         [] {
             PendingPlacements::Begin();
             PendingPlacements::Add(PendingPlacement{DSK_SKILLS, TRUE, 300, 380, 330, 40});
         },
         [] { return !PendingPlacements::Restoring() && PendingPlacements::Count() == 0; }},
        // The player leaves the world before the light levels are cleared.
        {"the player's personal light",
         [] {
             pPlayerObject->ToWorld(Coords(100, 100, 0));
             CObjectManager::SetPlayerLight(pPlayerObject, 5);
         },
         [] { return thelightthingie::personalLight == 0; }},
    };
    for (const Pending& p : pending) p.leave();
    CApp::ResetWorldState();
    for (const Pending& p : pending) EXPECT_TRUE(p.gone()) << p.what;
}

}  // namespace
