// The front-end screens over the real gump framework: the shard list's
// default and sort orders, the account login's connect and what it keeps in
// tw.cfg, and the play and delete paths with the bytes they send to a
// loopback server.
#include <cstddef>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "FrontEndFixture.h"
#include "Lifetime.h"
#include "LoginGumpFixture.h"
#include "ProcessFlags.h"
#include "config/Config.h"
#include "gumps/ButtonGump.h"
#include "gumps/ChoiceGump.h"
#include "gumps/DesktopFile.h"
#include "gumps/Gump.h"
#include "gumps/GumpHandle.h"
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
#include "resources/FontManager.h"
#include "resources/GraphicManager.h"
#include "support/LoopbackServer.h"
#include "support/datafiles/ArtFormats.h"
#include "support/datafiles/DataFile.h"
#include "support/datafiles/FontFormats.h"
#include "support/doubles/PassOnLoginToApp.h"
#include "support/doubles/RecordingConnection.h"
#include "view/GameAreaEdge.h"
#include "world/Mobile.h"
#include "world/Obj.h"
#include "world/ObjectManager.h"

namespace {

using tw::test::Bytes;
using tw::test::LoopbackServer;
using tw::test::PollUntil;

std::string ReadFile(const char* name) {
    std::ifstream in(name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class FrontEndTest : public tw::test::FrontEndFixture {};

login::ShardEntry Shard(M_WORD id, const char* name, M_BYTE load, int timeZone, M_WORD ping) {
    login::ShardEntry s{};
    strcpy(s.name, name);
    s.id = id;
    s.load = load;
    s.timeZone = timeZone;
    s.ping = ping;
    return s;
}

// Each sort key orders ascending, the first of equal keys first, and a shard
// whose status byte is '2' ends after all the others.
TEST_F(FrontEndTest, ShardOrdersPutTheUnsortedShardLast) {
    const login::ShardEntry shards[] = {
        Shard(1, "A", 5, '2', 10),
        Shard(2, "B", 3, 4, 30),
        Shard(3, "C", 9, 1, 20),
        Shard(4, "D", 3, 7, 5),
    };
    struct Case {
        int key;
        std::vector<int> order;
    } cases[] = {
        {0, {1, 3, 2, 0}},  // load 3, 3 (first wins), 9; '2' last
        {1, {2, 1, 3, 0}},  // time zones 1, 4, 7
        {2, {3, 2, 1, 0}},  // pings 5, 20, 30
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        int order[4];
        login::OrderShards(shards, 4, c.key, order);
        EXPECT_EQ(std::vector<int>(order, order + 4), c.order);
    }
}

// LastServerID naming a listed shard makes it the default that Enter sends;
// missing from the list, the first entry is the default.  The choice is
// sent as 0xA0, kept in tw.cfg and the gump closes.
TEST_F(FrontEndTest, DefaultShardFollowsLastServerIdAndEnterSendsIt) {
    struct Case {
        int last;
        int expected;
        const char* shownName;
    } cases[] = {{7, 7, "Beta"}, {99, 3, "Alpha"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        LoopbackServer server;
        ReplaceGameSocket(new CClientSock);
        Connect(server);
        Shards({Shard(3, "Alpha", 0, 0, 0), Shard(7, "Beta", 0, 0, 0)});
        LastServerID = c.last;
        pShardGump = new CShardChoiceGump();
        pShardGump->PutInGump(nullptr);
        EXPECT_STREQ(pShardGump->selectedName, c.shownName);
        pShardGump->HandleKey(13);
        EXPECT_EQ(pShardGump, nullptr);
        Bytes got;
        ASSERT_TRUE(PollUntil([&] { return server.ReadMessage(&got, 0); }));
        EXPECT_EQ(got, (Bytes{0xA0, 0, static_cast<M_BYTE>(c.expected)}));
        EXPECT_EQ(LastServerID, c.expected);
        EXPECT_NE(ReadFile("tw.cfg").find("LastServerID=" + std::to_string(c.expected)),
                  std::string::npos);
        EXPECT_STREQ(frontend::currentShardName, c.shownName);
    }
}

// With no named shard the default-shard button does nothing.
TEST_F(FrontEndTest, UnnamedDefaultShardIsNotPlayedByItsButton) {
    Shards({Shard(5, "", 0, 0, 0)});
    pShardGump = new CShardChoiceGump();
    pShardGump->PutInGump(nullptr);
    pShardGump->PlayDefaultShard();
    EXPECT_NE(pShardGump, nullptr);
    EXPECT_EQ(g_pGameSocket->OutputLength(), 0u);
}

// Closing the shard list on its own (Esc or a right click closes it as a
// window) goes back to the main menu and frees the shard gump once.
TEST_F(FrontEndTest, ClosedShardListReturnsToTheMainMenu) {
    Shards({Shard(5, "West", 0, 0, 0), Shard(6, "East", 0, 0, 0)});
    pShardGump = new CShardChoiceGump();
    pShardGump->PutInGump(nullptr);
    delete pShardGump->GetList();
    EXPECT_EQ(pShardGump, nullptr);
    EXPECT_NE(GraphicManager::pMainMenuGump, nullptr);
}

// The account login is the main menu's child: closing the menu closes it,
// and the front end forgets it.
TEST_F(FrontEndTest, TheAccountLoginIsForgottenWithTheMainMenu) {
    auto* menu = new CMainMenuGump();
    GraphicManager::pMainMenuGump = menu;
    menu->PutInGump(nullptr);
    ASSERT_NE(pAcctLoginGump, nullptr);
    delete menu;
    EXPECT_EQ(GraphicManager::pMainMenuGump, nullptr);
    EXPECT_EQ(pAcctLoginGump, nullptr);
}

// A window of the shard list's size: an optimised build's allocator hands
// it the memory of the list just closed.
class ShardListSizedGump : public CGump {
public:
    ShardListSizedGump() : CGump(0, 0, nullptr, nullptr, 1, 8, 8) { name = "list-sized window"; }
    static void* operator new(std::size_t) { return ::operator new(sizeof(CScrollChoiceGump)); }
    static void operator delete(void* memory) { ::operator delete(memory); }
};
static_assert(sizeof(ShardListSizedGump) <= sizeof(CScrollChoiceGump), "it fits the list's memory");

// The shard list closes first with every window (as the gump manager stops:
// nothing follows it), and a window opens, perhaps where it stood: the shard
// gump, closing, leaves that window open.
TEST_F(FrontEndTest, TheShardGumpForgetsItsListHoweverTheListCloses) {
    Shards({Shard(5, "West", 0, 0, 0)});
    pShardGump = new CShardChoiceGump();
    pShardGump->PutInGump(nullptr);
    CScrollChoiceGump* list = pShardGump->GetList();
    ASSERT_NE(list, nullptr);
    const void* const where = list;
    g_gumpTeardown = TRUE;
    delete list;
    g_gumpTeardown = FALSE;
    EXPECT_EQ(pShardGump->GetList(), nullptr);
    GumpHandle other(new ShardListSizedGump);
    other.get()->PutInGump(nullptr);
    delete pShardGump;
    EXPECT_TRUE(other) << "the shard gump closed a window"
                       << (static_cast<void*>(other.get()) == where ? " made where its list stood"
                                                                    : "");
    delete other.get();
}

// The account login connects, sends the fields with the login key and
// writes exactly AcctID, RememberAcctPW and the scrambled AcctPassword into
// tw.cfg; other lines stay as they were.  A 30-character password fits.
TEST_F(FrontEndTest, ConnectSendsTheLoginAndKeepsOnlyItsKeys) {
    LoopbackServer server;
    app.port = server.port();
    {
        std::ofstream cfg("tw.cfg");
        cfg << "; kept\nSound=on\nAcctID=old\nWindowWidth=640\n";
    }
    login::g_road.nextLoginKey = 9;
    RememberAcctPW = TRUE;
    // A remembered password of 30 characters fills the field whole.
    const std::string stored(30, 'q');
    snprintf(AcctPassword, sizeof AcctPassword, "%s", stored.c_str());
    auto* menu = new CMainMenuGump();
    GraphicManager::pMainMenuGump = menu;
    menu->PutInGump(nullptr);
    ASSERT_NE(pAcctLoginGump, nullptr);
    EXPECT_EQ(std::string(pAcctLoginGump->passwordField->text), stored);
    const std::string password(30, 'p');
    pAcctLoginGump->accountField->SetText("player");
    pAcctLoginGump->passwordField->SetText(password.c_str());
    pAcctLoginGump->savePassword->SetState(1);
    pAcctLoginGump->OnAccept();

    EXPECT_EQ(app.calls, (std::vector<std::string>{"ConnectToServer",
                                                   "SendAcctLogin player " + password + " 9"}));
    EXPECT_FALSE(pAcctLoginGump->visible);
    char scrambled[31];
    snprintf(scrambled, sizeof scrambled, "%s", password.c_str());
    ScramblePassword(scrambled);
    // A rewritten line ends the way the configuration writer ends it.
    EXPECT_EQ(ReadFile("tw.cfg"), std::string("; kept\nSound=on\nAcctID=player\r\nWindowWidth=640\n"
                                              "RememberAcctPW=yes\nAcctPassword=") +
                                      scrambled + "\n");

    // Unchecked, the password is stored as empty text.
    pAcctLoginGump->savePassword->SetState(0);
    pAcctLoginGump->OnAccept();
    const std::string cfg = ReadFile("tw.cfg");
    EXPECT_NE(cfg.find("RememberAcctPW=no\r\n"), std::string::npos);
    EXPECT_NE(cfg.find("AcctPassword=\r\n"), std::string::npos);
}

// The account field takes 16 typed letters, but "tw.cfg" may remember a
// longer name: it is offered and sent whole, not cut to the field.
TEST_F(FrontEndTest, ARememberedAccountLongerThanItsFieldTakesIsSentWhole) {
    LoopbackServer server;
    app.port = server.port();
    const std::string account = "a-name-of-24-characters!";
    snprintf(AcctID, sizeof AcctID, "%s", account.c_str());
    auto* menu = new CMainMenuGump();
    GraphicManager::pMainMenuGump = menu;
    menu->PutInGump(nullptr);
    ASSERT_NE(pAcctLoginGump, nullptr);
    EXPECT_EQ(std::string(pAcctLoginGump->accountField->text), account);
    pAcctLoginGump->passwordField->SetText("pw");
    pAcctLoginGump->OnAccept();
    EXPECT_EQ(app.calls,
              (std::vector<std::string>{"ConnectToServer", "SendAcctLogin " + account + " pw 0"}));
}

// What is typed into a remembered account name or password goes after it,
// whether the field has the keys at the start or is reached by Tab.
TEST_F(FrontEndTest, TypedLettersGoAfterTheRememberedNameAndPassword) {
    // The fields' font, which says which letters they take.
    std::vector<std::optional<tw::datafiles::BitmapFont>> fonts(6);
    fonts[5] = tw::datafiles::TextFont(tw::datafiles::Rgb555(200, 200, 200));
    tw::datafiles::WriteBytes("fonts.mul", tw::datafiles::EncodeFonts(fonts));
    FontManager::startup();
    snprintf(AcctID, sizeof AcctID, "%s", "keeper");
    RememberAcctPW = TRUE;
    snprintf(AcctPassword, sizeof AcctPassword, "%s", "pw");
    auto* menu = new CMainMenuGump();
    GraphicManager::pMainMenuGump = menu;
    menu->PutInGump(nullptr);
    ASSERT_NE(pAcctLoginGump, nullptr);
    CInputLineGump* account = pAcctLoginGump->accountField;
    CInputLineGump* password = pAcctLoginGump->passwordField;
    ASSERT_EQ(g_focusGump, password);
    CGumpManager::TypeKey('x');
    CGumpManager::TypeKey(CInputControlGump::KEY_TAB);
    ASSERT_EQ(g_focusGump, account);
    CGumpManager::TypeKey('s');
    // Left at the start of the name, the caret goes to its end again when
    // Tab comes back to it.
    CGumpManager::TypeKey(CInputControlGump::KEY_HOME);
    CGumpManager::TypeKey(CInputControlGump::KEY_TAB);
    ASSERT_EQ(g_focusGump, password);
    CGumpManager::TypeKey('y');
    CGumpManager::TypeKey(CInputControlGump::KEY_TAB);
    CGumpManager::TypeKey('t');
    EXPECT_STREQ(account->text, "keeperst");
    EXPECT_STREQ(password->text, "pwxy");
}

// A refused connect shows its message over the hidden login box and saves
// nothing.
TEST_F(FrontEndTest, FailedConnectShowsItsMessageAndSavesNothing) {
    app.refuse = true;
    auto* menu = new CMainMenuGump();
    GraphicManager::pMainMenuGump = menu;
    menu->PutInGump(nullptr);
    pAcctLoginGump->accountField->SetText("player");
    pAcctLoginGump->Connect();
    ASSERT_NE(CGumpManager::pWaitingGump, nullptr);
    EXPECT_STREQ(
        reinterpret_cast<const char*>(static_cast<CWaitingGump*>(CGumpManager::pWaitingGump)->text),
        frontend::kCouldNotConnect);
    EXPECT_FALSE(pAcctLoginGump->visible);
    EXPECT_EQ(ReadFile("tw.cfg"), "");
}

// Play: a slot without a password is played at once with an empty password;
// a slot with one opens the dialog, whose accept sends the typed password.
// DefaultChar holds the selection index, and an empty slot sends nothing.
TEST_F(FrontEndTest, PlayPathsSendTheRightPasswords) {
    LoopbackServer server;
    Connect(server);
    CLoginGump* selection = Selection({{"Anna", ""}, {"Bert", "secret"}});

    selection->AskPlayChar();
    Bytes got;
    ASSERT_TRUE(PollUntil([&] { return server.ReadMessage(&got, 0); }));
    EXPECT_EQ(app.calls.back(), "SendPlayChar Anna [] 0");
    EXPECT_EQ(DefaultChar, 0);

    selection->visible = TRUE;
    selection->SelectSlot(selection->slots[1]);
    selection->AskPlayChar();
    CGump* dialog = g_gumpList;
    ASSERT_STREQ(dialog->name, "PlayChar gump");
    auto* typed = static_cast<CPlayCharGump*>(dialog)->passwordField;
    typed->SetText("secret");
    dialog->OnAccept();
    EXPECT_EQ(app.calls.back(), "SendPlayChar Bert [secret] 1");
    EXPECT_EQ(DefaultChar, 1);
    EXPECT_STREQ(PlayerName, "Bert");

    const size_t before = app.calls.size();
    selection->SelectSlot(selection->slots[3]);
    selection->AskPlayChar();
    EXPECT_EQ(app.calls.size(), before);
    EXPECT_STREQ(
        reinterpret_cast<const char*>(static_cast<CWaitingGump*>(CGumpManager::pWaitingGump)->text),
        "No character to login with.");
}

// Delete: the accept sends 0x83 with the slot's id and password; a right
// click closes the dialog and shows the selection again.
TEST_F(FrontEndTest, DeleteSendsTheSlotAndRightClickCancels) {
    LoopbackServer server;
    Connect(server);
    CLoginGump* selection = Selection({{"Anna", ""}, {"Bert", "pw"}});
    selection->SelectSlot(selection->slots[1]);

    selection->AskDeleteChar();
    ASSERT_STREQ(g_gumpList->name, "DeleteChar gump");
    EXPECT_TRUE(g_gumpList->HitTest(-500, 900));
    g_gumpList->HandleRButtonUp(0, 0);
    EXPECT_TRUE(selection->visible);

    selection->AskDeleteChar();
    g_gumpList->OnAccept();
    Bytes got;
    ASSERT_TRUE(PollUntil([&] { return server.ReadMessage(&got, 0); }));
    ASSERT_EQ(got.size(), 39u);
    EXPECT_EQ(got[0], 0x83);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&got[1])), "pw");
    EXPECT_EQ(got[34], 1);
    EXPECT_FALSE(selection->visible);
}

// Removing slot 0 of three moves the others up; a sixth character is
// refused; with five, a new character is refused with its message.
TEST_F(FrontEndTest, SlotsMoveUpAndFiveIsTheLimit) {
    CLoginGump* selection = Selection({{"A", ""}, {"B", ""}, {"C", ""}});
    selection->RemoveCharacter(0);
    EXPECT_STREQ(selection->slots[0]->text, "B");
    EXPECT_STREQ(selection->slots[1]->text, "C");
    EXPECT_STREQ(selection->slots[2]->text, "");
    EXPECT_EQ(selection->slotIds[2], -1);
    EXPECT_EQ(selection->count, 2);

    for (const char* n : {"D", "E", "F", "G"}) selection->AddCharacter(n, "", 4);
    EXPECT_EQ(selection->count, 5);
    EXPECT_STREQ(selection->slots[4]->text, "F");
    selection->NewChar();
    EXPECT_EQ(pProfessionGump, nullptr);
    EXPECT_STREQ(
        reinterpret_cast<const char*>(static_cast<CWaitingGump*>(CGumpManager::pWaitingGump)->text),
        "You already have 5 characters.");

    selection->RemoveCharacter(4);
    selection->NewChar();
    EXPECT_NE(pProfessionGump, nullptr) << "creation opened";
    EXPECT_FALSE(selection->visible);
}

// The exit button and the macro's quit question end the main loop with
// status 0; the quit prompt's yes logs out of the world instead.
TEST_F(FrontEndTest, ExitEndsTheLoopAndQuitPromptLogsOut) {
    tw::doubles::RecordingConnection connection;
    OpenQuitQuestion("Quit         Tarrowmere?");
    EXPECT_TRUE(IsQuitQuestionOpen());
    CGump* question = g_gumpList;
    EXPECT_EQ(CGumpManager::modalGump, question);
    question->HandleRButtonUp(0, 0);  // a right click does not answer it
    EXPECT_EQ(g_gumpList, question);
    question->ExitProgram();
    EXPECT_EQ(g_quitFlag.load(), 1);
    EXPECT_EQ(g_exitStatus.load(), 0);
    g_quitFlag = 0;
    delete question;
    EXPECT_FALSE(IsQuitQuestionOpen());

    question = new CYesNoGump("Quit?", &CGump::QuitConfirmed, &CGump::Close, nullptr);
    question->PutInGump(nullptr);
    question->QuitConfirmed();
    EXPECT_EQ(g_quitFlag.load(), 0);
    // The windows' places are saved while the player's windows are still
    // open, then the world is forgotten and the messages of this login
    // dropped.
    EXPECT_EQ(app.calls,
              (std::vector<std::string>{"SaveDesktop", "ResetWorldState", "ClearMessageStore"}));
    EXPECT_NE(GraphicManager::pMainMenuGump, nullptr);
    // The message service starts again with the next login.
    EXPECT_NE(g_pGMSSock, nullptr);
    EXPECT_EQ(g_messageServiceState, -1);
}

}  // namespace

namespace {

// With the connection closed, no callback writes: the shard choice, the
// delete and the logout from the selection leave nothing in the output.
TEST_F(FrontEndTest, ClosedConnectionGetsNothingFromTheCallbacks) {
    tw::doubles::RecordingConnection connection;
    Shards({Shard(3, "Alpha", 0, 0, 0)});
    pShardGump = new CShardChoiceGump();
    pShardGump->PutInGump(nullptr);
    pShardGump->HandleKey(13);
    CLoginGump* selection = Selection({{"Anna", "pw"}});
    selection->AskDeleteChar();
    g_gumpList->OnAccept();
    EXPECT_EQ(g_pGameSocket->OutputLength(), 0u);
    selection->LogoutFromCharSelect();
    EXPECT_EQ(pLGump, nullptr);
    EXPECT_NE(GraphicManager::pMainMenuGump, nullptr);
    EXPECT_EQ(g_pGameSocket->OutputLength(), 0u);
    EXPECT_NE(ReportLog().find("the connection is not open; nothing is sent"), std::string::npos);
}

// The application's calls, where a test notes the end of the connection.
std::vector<std::string>* g_endings = nullptr;
void NoteConnectionEnd() {
    if (g_endings) g_endings->push_back("EndConnection");
}

// Every way back to the main menu ends the connection, after the world
// where the way leaves one.
TEST_F(FrontEndTest, EveryWayBackToTheMainMenuEndsTheConnection) {
    tw::doubles::RecordingConnection connection;
    const tw::ScopedLifetimeReset noting(tw::Lifetime::Connection, &NoteConnectionEnd);
    Shards({Shard(3, "Alpha", 0, 0, 0)});
    const struct {
        const char* name;
        std::function<void()> take;
        std::vector<std::string> calls;
    } ways[] = {
        {"the quit question's yes",
         [] {
             auto* question =
                 new CYesNoGump("Quit?", &CGump::QuitConfirmed, &CGump::Close, nullptr);
             question->PutInGump(nullptr);
             question->QuitConfirmed();
         },
         {"SaveDesktop", "ResetWorldState", "ClearMessageStore", "EndConnection"}},
        {"the shard list's back arrow",
         [] {
             pShardGump = new CShardChoiceGump();
             pShardGump->PutInGump(nullptr);
             pShardGump->ShardBackToMainMenu();
         },
         {"EndConnection"}},
        {"the selection's cancel",
         [this] {
             Selection({{"Anna", "pw"}})->LogoutFromCharSelect();
         },
         {"EndConnection"}},
    };
    g_endings = &app.calls;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        app.calls.clear();
        way.take();
        EXPECT_EQ(app.calls, way.calls);
    }
    g_endings = nullptr;
}

}  // namespace
