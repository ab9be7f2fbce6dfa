// What the network core asks of the application above it.
//
// The game connection, the server ping, the message service and the
// handlers of the world's server messages sit below the gump framework, the
// login screens, the communication dialogs and the application object.
// Where they must reach one of those (the connection is lost and a new
// login goes out, a box says so, the wait cursor shows, the help mail opens
// its window; the world is reset, war mode changes, a gump opens by id, a
// missile flies, the login screens close as the world is entered), they ask
// the application, which does its own part (its connection state, its
// login, its world reset, war mode, in-world flag, game clock and target
// cursor, all CApp's static state) and hands each call for a window on to
// the module that owns it (the gump manager, the mouse manager, the speech
// input line, the mail and HTML windows, the missiles, the text manager,
// the login screens).  main installs it at start-up; tests install
// recording doubles.  Operations keep the names of the operations they
// stand for.  The game dialogs are asked through WorldMessageDialogs
// (WorldMessageEvents.h).
#pragma once

#include "Service.h"
#include "TWTypes.h"
#include "world/Coords.h"

class CGump;
class CInputWindow;
class CObj;
class CWaitingGump;

class NetToApp {
public:
    static constexpr const char* kServiceName = "NetToApp";
    // The installed implementation.
    static NetToApp& Get() { return tw::Service<NetToApp>::Get(); }
    virtual ~NetToApp() = default;

    // ---- The application object's connection state and its login --------
    // The application's connected flag.
    virtual BOOL IsConnected() = 0;
    virtual void SetConnected(BOOL on) = 0;
    // The login server chosen last: its IPv4 address (host order) and port.
    virtual M_DWORD GetChosenAddress() = 0;
    virtual M_WORD GetChosenPort() = 0;
    // Chooses a login server anew (backup: from the backup list).
    virtual void ChooseServer(int backup) = 0;
    // Sends the account login (0x80) on the game connection.
    virtual void SendAcctLogin(char* account, char* password, unsigned char flag) = 0;
    // A lost connection while the login screens are up: they go back to the
    // main menu showing text, the connected flag cleared, and TRUE is
    // returned.  FALSE once the world is entered.
    virtual BOOL ReturnToLoginScreens(const char* text) = 0;

    // ---- The windows and the pointer ---------------------------------------
    // A message box on the front end (CGumpManager::OpenWaitingGump) and
    // whether a gump is still open.
    virtual CWaitingGump* OpenWaitingGump(const void* text, CGump* parent, int withButton,
                                          int logoutOnClose, int wideText) = 0;
    virtual BOOL IsGumpOpen(const void* gump) = 0;
    // The wait cursor shown and ended, and the cursor's kind (17 normal).
    virtual void BeginWait() = 0;
    virtual void EndWait() = 0;
    virtual void SetCursorType(int kind) = 0;
    // The speech input line after a prompt was answered: its speech mode
    // and its prompt prefix.
    virtual void SetMode(CInputWindow* line, int mode) = 0;
    virtual void UpdatePrompt(CInputWindow* line) = 0;
    // The help-mail window built from the help-mail arguments.
    virtual void OpenHelpMailGump(int flagA, const M_WORD* recipient, const M_WORD* recipientName,
                                  int useAccount, int flagB, const M_WORD* subject, int flagC,
                                  const M_WORD* body, const M_WORD* windowArgument,
                                  const M_WORD* senderId) = 0;

    // ---- The message service's replies (PacketManager::
    // HandleMessageServiceRecord) ------------------------------------------
    // The HTML window's page ("/h"), or its failure text ("/f").
    virtual void ShowServicePage(const M_WORD* html) = 0;
    // The address book anew ("/p").
    virtual void ReceiveMailAddresses(const M_WORD* lines) = 0;
    // The message list anew ("/b").
    virtual void ReceiveMailList(const M_WORD* list) = 0;
    // One message's body ("/r").
    virtual void ReceiveMailBody(const M_WORD* body) = 0;
    // A line of the service shown as a system message ("/s").
    virtual void ShowServiceText(const M_WORD* text) = 0;
    // A game master takes up a help request ("/i": the request id in
    // decimal, a blank, the game master's name).
    virtual void OfferGameMasterChat(const M_WORD* request) = 0;
    // A line of the game master for the help chat ("/c").
    virtual void ShowGameMasterLine(const M_WORD* text) = 0;

    // ---- The world's server messages: the application object ---------------
    virtual void ResetWorldState() = 0;
    virtual void ClearBackBuffer() = 0;
    // Sets the in-world flag (keep-alive, desktop save).
    virtual void SetInWorld() = 0;
    virtual void SetWarMode(int mode) = 0;
    virtual void ApplyWarMode(int mode) = 0;
    // The three fight-mode settings the client sends with its own war mode.
    virtual void SetFightModes(int first, int second, int third) = 0;
    // The client version text of the version manager.
    virtual const char* GetVersionText() = 0;
    virtual void SetWindowTitle(const char* title) = 0;
    // The character in play and the shard, as the login screens hold them
    // (empty when none).
    virtual const char* GetCurrentCharacterName() = 0;
    virtual const char* GetCurrentShardName() = 0;
    // The game clock (0x5B), stored as it comes.
    virtual void SetGameClock(int hour, int minute, int step) = 0;
    // The server's target request: the target cursor on, and the play
    // area's pick answered by PacketManager::SendTargetResponse.
    virtual void BeginServerTarget() = 0;
    // CApp::EndTarget: the target cursor off.
    virtual void EndTarget() = 0;

    // ---- The world's server messages: the windows ------------------------
    // CGumpManager::OpenGump(object, id, no parent, flag).
    virtual void OpenGump(CObj* object, int id, int flag) = 0;
    // One moving effect: fixedDirection keeps its art unrotated, arrival
    // makes a follow-on effect at the target.
    virtual void LaunchMissileObjToObj(int graphic, CObj* source, CObj* target, int speed,
                                       int fixedDirection, int arrival) = 0;
    virtual void LaunchMissileObjToPos(int graphic, CObj* source, Coords target, int speed,
                                       int fixedDirection, int arrival) = 0;
    virtual void LaunchMissilePosToObj(int graphic, Coords source, CObj* target, int speed,
                                       int fixedDirection, int arrival) = 0;
    virtual void LaunchMissilePosToPos(int graphic, Coords source, Coords target, int speed,
                                       int fixedDirection, int arrival) = 0;
    virtual void CloseFlaggedGumps() = 0;
    // The death menu: the waiting gump alone, or (everything) the drag gump,
    // the waiting gump and every speech gump.
    virtual void CloseDeathMenuGumps(BOOL everything) = 0;
    // The drag gump of a held item closed.
    virtual void CloseDragGump() = 0;
    virtual void AddSystemMessage(int hue, int font, const char* text) = 0;
    // Entering the world: the gump manager's login value is cleared and the
    // gumps of the login and character screens are closed and forgotten.
    virtual void CloseLoginGumps() = 0;
};
