// The application's side of the interfaces that lower modules declare for
// what they must ask of it: the world model's target requests, what the
// network core's connection and the world's server messages ask of the
// application (its connection state, its login, its world state) and of
// the windows above it (the application hands each on to the module that
// owns it), the speech code's ignore list and throttle, the screen update's
// input line.  InstallApp installs them in main's start-up order;
// a test installs the one it needs with tw::ScopedService.  Each
// implementation lives for the process.
#pragma once

#include "dialogs/DialogLinks.h"
#include "gumps/InputControlGump.h"
#include "login/LoginToApp.h"
#include "net/NetToApp.h"
#include "net/WorldMessageApp.h"
#include "view/MapGump.h"
#include "view/ViewApp.h"
#include "world/TargetRequests.h"

class AppSpeech;

// The ignore list, the spam throttle and the speech hues and fonts, for the
// speech display and sender.
AppSpeech& ApplicationSpeech();

// The application's installation, which main makes in its start-up order:
// the implementations below, the login screens' (ApplicationLogin), the
// gump framework's (ApplicationForGumps, app/ClientServices.h) and
// the handlers of the small messages (RegisterSmallMessageHandlers, which
// tests of those messages call alone).
void InstallApp();
// The application's side of the login screens and character creation
// (login/LoginToApp.h).
LoginToApp& ApplicationLogin();

// The paperdoll's buttons whose work is the application's or the
// communication dialogs', the serial list and the fight settings.
class AppDialogButtons : public DialogButtonCallbacks {
public:
    GumpCallback PaperdollCallback(Paperdoll button) override;
    BOOL ChatAvailable() override;
    GumpCallback ProfileResizeCallback() override;
    GumpCallback SkillCallback(Skill button) override;
    BOOL IsSerialInList(M_DWORD serial) override;
    void GetFightSettings(int* style, int* value1, int* value2) override;
    void SetFightSettings(int style, int value1, int value2) override;
    M_WORD PlayerHue(BOOL emote) override;
    void SetPlayerHue(BOOL emote, M_WORD hue) override;
    void SaveCharData() override;
    BOOL SaveMacros() override;
    BOOL SaveWordLists(int which) override;
    std::vector<IgnoredName> IgnoreList() override;
    void SetIgnoreList(const std::vector<IgnoredName>& names) override;
    std::vector<Word> WordList() override;
    void SetWordList(const std::vector<Word>& words) override;
    CGump* MakeWordEditList(int x, int y, int art, int maxRows, int maxText) override;
    void AddWordEntry(CGump* list, const Word& word) override;
    std::vector<Word> WordEntries(CGump* list) override;
    void RemoveWordEntries(CGump* list) override;
    std::vector<MacroRecord> Macros() override;
    void SetMacros(const std::vector<MacroRecord>& macros) override;
};

class AppTargetRequests : public TargetRequests {
public:
    void BeginTarget(const char* command, int kind, int number) override;
};

// The target cursor as the play area answers it, the speech input line the
// screen update redraws, and the gumps of the modules above the view that the
// screen code puts up: the death text to the communication dialogs, the main
// menu to the login screens.
class AppViewRequests : public ViewApp {
public:
    BOOL IsTargeting() override;
    int TargetKind() override;
    void AnswerTarget(CDrawItem* picked) override;
    void EndTarget() override;
    void RedrawInputLine() override;
    CGump* MakeFreeText(const char* text, int hue, int font) override;
    CMainMenuGump* OpenMainMenuGump() override;
};

// What the network core's connection asks of the application
// (net/NetToApp.h): its own connection state and login, which are CApp's
// static state, and the windows it hands on to the gump manager, the mouse
// manager, the speech input line and the login screens (AppServices.cpp).
class AppForNet : public NetToApp {
public:
    BOOL IsConnected() override;
    void SetConnected(BOOL on) override;
    M_DWORD GetChosenAddress() override;
    M_WORD GetChosenPort() override;
    void ChooseServer(int backup) override;
    void SendAcctLogin(char* account, char* password, unsigned char flag) override;
    BOOL ReturnToLoginScreens(const char* text) override;
    const char* GetCurrentCharacterName() override;
    const char* GetCurrentShardName() override;
    CWaitingGump* OpenWaitingGump(const void* text, CGump* parent, int withButton,
                                  int logoutOnClose, int wideText) override;
    void ShowConnectionLost() override;
    void BeginWait() override;
    void EndWait() override;
    void SetCursorType(int kind) override;
    void SetMode(CInputWindow* line, int mode) override;
    void UpdatePrompt(CInputWindow* line) override;
};

// What the world's server messages ask of the application
// (net/WorldMessageApp.h): its world reset, war mode, in-world flag, game
// clock and target cursor, which are CApp's static state, and the windows
// it hands on to the gump manager, the missiles and the login screens
// (AppWorldMessages.cpp).
class AppWorldMessages : public AppForWorldMessages {
public:
    void ResetWorldState() override;
    void ClearBackBuffer() override;
    void SetInWorld() override;
    void SetWarMode(int mode) override;
    void ApplyWarMode(int mode) override;
    void SetFightModes(int first, int second, int third) override;
    const char* GetVersionText() override;
    void SetCharacterWindowTitle() override;
    void SetGameClock(int hour, int minute, int step) override;
    void BeginServerTarget() override;
    void EndTarget() override;
    void OpenGump(CObj* object, int id, int flag) override;
    void LaunchMissileObjToObj(int graphic, CObj* source, CObj* target, int speed,
                               int fixedDirection, int arrival) override;
    void LaunchMissileObjToPos(int graphic, CObj* source, Coords target, int speed,
                               int fixedDirection, int arrival) override;
    void LaunchMissilePosToObj(int graphic, Coords source, CObj* target, int speed,
                               int fixedDirection, int arrival) override;
    void LaunchMissilePosToPos(int graphic, Coords source, Coords target, int speed,
                               int fixedDirection, int arrival) override;
    void CloseFlaggedGumps() override;
    void CloseDeathMenuGumps(BOOL everything) override;
    void CloseLoginGumps() override;
};
