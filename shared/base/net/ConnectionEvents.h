// What the network core asks of the modules above it.
//
// The game connection, the server ping and the message service sit below
// the gump framework, the login screens, the communication dialogs and the
// application object.  Where they must reach one of those (the connection is
// lost and a new login goes out, a box says so, the wait cursor shows, the
// help mail opens its window), they go through this interface.  The
// application implements it, handing each call on to the module that owns
// it, and main installs it at start-up; tests install recording doubles.
#pragma once

#include "Service.h"
#include "TWTypes.h"

class CGump;
class CInputWindow;
class CWaitingGump;

class ConnectionEvents {
public:
    static constexpr const char* kServiceName = "ConnectionEvents";
    // The installed implementation.
    static ConnectionEvents& Get() { return tw::Service<ConnectionEvents>::Get(); }
    virtual ~ConnectionEvents() = default;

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
    // A message box on the front end (CGumpManager::OpenWaitingGump), whether
    // a gump is still open, and the drag gump of a held item closed.
    virtual CWaitingGump* OpenWaitingGump(const void* text, CGump* parent, int withButton,
                                          int logoutOnClose, int wideText) = 0;
    virtual BOOL IsGumpOpen(const void* gump) = 0;
    virtual void CloseDragGump() = 0;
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
    // The character in play and the current shard as the login screens
    // hold them (empty when none).
    virtual const char* GetCurrentCharacterName() = 0;
    virtual const char* GetCurrentShardName() = 0;
};
