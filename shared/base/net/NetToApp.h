// What the network core's connection asks of the application above it.
//
// The game connection, the server ping and the message service sit below
// the gump framework, the login screens, the communication dialogs and the
// application object.  Where they must reach one of those (the connection
// is lost and a new login goes out, a box says so, the wait cursor shows, a
// prompt's answer resets the speech line, a help mail names the character),
// they ask the application, which does its own part (its connection state
// and its login, CApp's static state) and hands each call for a window on
// to the module that owns it (the gump manager, the mouse manager, the
// speech input line, the login screens).  main installs it at start-up;
// tests install recording doubles.  Operations keep the names of the
// operations they stand for.  What the world's server messages ask of the
// application is AppForWorldMessages (WorldMessageApp.h); the message
// service's replies are answered by the communication module
// (MessageServiceReplies.h); the game dialogs are asked through
// WorldMessageDialogs (WorldMessageEvents.h).
#pragma once

#include "Service.h"
#include "TWTypes.h"

class CGump;
class CInputWindow;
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
    // The character in play and the shard, as the login screens hold them
    // (empty when none), which a help mail names.
    virtual const char* GetCurrentCharacterName() = 0;
    virtual const char* GetCurrentShardName() = 0;

    // ---- The windows and the pointer ---------------------------------------
    // A message box on the front end (CGumpManager::OpenWaitingGump).
    virtual CWaitingGump* OpenWaitingGump(const void* text, CGump* parent, int withButton,
                                          int logoutOnClose, int wideText) = 0;
    // The connection was lost in the world: unless the box that said so
    // last is still open, the drag gump of a held item closes and a
    // "Connection lost" box opens, whose button logs out.  Only the
    // application can tell that box from a new gump at its address; a new
    // connection's loss never takes the last connection's box for its own.
    virtual void ShowConnectionLost() = 0;
    // The wait cursor shown and ended, and the cursor's kind (17 normal).
    virtual void BeginWait() = 0;
    virtual void EndWait() = 0;
    virtual void SetCursorType(int kind) = 0;
    // The speech input line after a prompt was answered: its speech mode
    // and its prompt prefix.
    virtual void SetMode(CInputWindow* line, int mode) = 0;
    virtual void UpdatePrompt(CInputWindow* line) = 0;
};
