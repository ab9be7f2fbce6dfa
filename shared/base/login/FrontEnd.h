// The login front end: every screen between start-up and the world.
//
// The main menu with the account login box, the shard list, the character
// selection, the play and delete dialogs and the yes/no question are
// ordinary gumps in the top-level list; their buttons call the CGump
// members of the button-callback library (gumps/Gump.h, defined in
// ButtonCallbacks.cpp).  Each screen is found through one process-wide
// pointer below, which the screen's destructor clears, so none outlives
// its gump.  The login road (LoginRoad.h) and the modules above change the
// screens directly (LoginScreens.h) and call the names in play, the hold on
// the login completion (LoginState.h) and the quit question
// (QuitQuestion.h) directly; the shard list reaches the shard choice
// through ShardChoice, which InstallLogin installs.
//
// The CGump members this library defines (gumps/Gump.h): in
// ButtonCallbacks.cpp Close, ForwardButtonPress, Connect, BackToMainMenu,
// LogoutToMainMenu, LogoutFromCharSelect, LogoutFromWorld, ExitProgram,
// ShowCredits, OpenSupportPage, OpenSignUpPage, OpenMainWebSite,
// OpenAccountPage, DeferredCompleteLogin, ShardBackToMainMenu,
// PlayDefaultShard, PlaySelectedShard, AskPlayChar, PlayChar, AskDeleteChar,
// DelChar, NewChar, BackToShardList, QuitPrompt and QuitConfirmed; in
// PlayAreaWarnings.cpp CancelTargetAndClose, ConfirmTarget and ConfirmAttack.
//
// What the screens need of the application above them (the connect, the
// login requests, the credits roll, the world's reset) goes through
// LoginToApp (LoginToApp.h), which the application installs.  Main thread
// only.
#pragma once

#include "TWTypes.h"
#include "gumps/ChoiceGump.h"
#include "gumps/Gump.h"
#include "gumps/GumpHandle.h"

class CButtonGump;
class CInputLineGump;
class CInputControlGump;
class CScrollChoiceGump;
class CToggleControlGump;
class CWaitingGump;

// The login library's installation, which main makes in its start-up order:
// the shard list's side of the screens (ShardChoice), the play area's
// questions (PlayAreaQuestions) and the login road's handlers
// (RegisterLoginHandlers, which tests of the road call alone).
void InstallLogin();

// Leaves the world for a new main menu (the quit question's yes, a lost
// connection's message box).
void LogoutFromWorld();
// Closes every front-end gump (the world is entered); a login completion
// that the front end held runs then.
void CloseLoginGumps();
// Closes the open shard list: the shard choice gump or the server-mode
// list.
void CloseShardLists();

// A message for the player with its OK button, over owner (hidden by the
// caller): the large box when asked for or when the text does not fit the
// small one.  A message waits for the player, so it shows no busy cursor.
CWaitingGump* OpenMessageBox(const char* text, CGump* owner, BOOL large, BOOL logout);
// The same box in place of any other box of the front end, kept as its
// waiting gump.
void ShowMessageBox(const char* text, CGump* owner, BOOL large = FALSE);

// A lost connection while the login screens are up (the main menu is open):
// the connection is closed, the shard list, the character selection and
// character creation close, and the login box comes back under a message
// box saying text, unless a message of the server's own is already shown,
// which stays and shows the login box when answered.  TRUE when it did so;
// FALSE (nothing done) once the world is entered.
BOOL ReturnToLoginScreens(const char* text);

// The column of front-end buttons (exit, web pages, credits, and the
// logout button on a gump whose IsFrontEndGump answers TRUE).
void AddFrontEndButtons(CGump* gump);

// The front end's process-wide values.
namespace frontend {
// The chosen shard's and the played character's names.
extern char currentShardName[64];
extern char currentCharName[31];
// The open quit question, or null.
extern CGump* quitQuestion;
// The login completion that the front end holds, or null; a new main menu
// drops it.
extern void (*heldLoginCompletion)();
// The box that waits for a request's answer ("Verifying Account... " and
// the like), as opposed to a message for the player.  A handle: however the
// box closes, it is forgotten, and no box made later at its address is
// taken for it.
extern GumpHandle requestWait;
// Web pages of the front-end column.
constexpr const char* kMainWebSite = "https://www.tarrowmere.example/";
constexpr const char* kSignUpPage = "https://www.tarrowmere.example/signup";
constexpr const char* kSupportPage = "https://support.tarrowmere.example/";
constexpr const char* kAccountPage = "https://www.tarrowmere.example/account";
constexpr const char* kCouldNotConnect =
    "Couldn't connect to Tarrowmere.  Please try again in a few moments.";
}  // namespace frontend

class CMainMenuGump : public CGump {
public:
    CMainMenuGump();
    ~CMainMenuGump() override;
    // The main menu as the screen update opens it at start-up.
    static CMainMenuGump* Make();

    void DrawContents(const RECT& dirty) override;
    BOOL HitTest(int x, int y) override;
    void HandleLButtonDown(int x, int y) override;
    void HandleLButtonUp(int x, int y) override;
    void HandleRButtonUp(int x, int y) override;
    void HandleMouseMove(int x, int y) override;
    // Enter on the main menu itself: the account login's accept.
    void OnAccept() override;
    void UpdateState() override;
    BOOL IsInGameArea() override { return TRUE; }
    BOOL IsDisposable() override { return FALSE; }

    CGump* extraGump = nullptr;
    BOOL noHit = FALSE;
};

class CAcctLoginGump : public CGump {
public:
    // At most this many characters are typed into the account field; the
    // password field takes 30.
    static constexpr int FIELD_MAX = 16;

    CAcctLoginGump();
    ~CAcctLoginGump() override;

    void DrawContents(const RECT& dirty) override;
    BOOL HitTest(int x, int y) override;
    void HandleLButtonDown(int x, int y) override;
    void HandleLButtonUp(int x, int y) override;
    void HandleRButtonUp(int x, int y) override;
    void OnActivate() override;
    void OnAccept() override { Connect(); }
    void OnCancel() override { BackToMainMenu(); }
    void HandleChildEvent(CGump* child) override;
    void UpdateState() override;
    BOOL IsInGameArea() override { return TRUE; }
    BOOL IsDisposable() override { return FALSE; }
    BOOL IsAcctLoginGump() override { return TRUE; }
    BOOL IsFrontEndGump() override { return TRUE; }

    CInputLineGump* accountField = nullptr;
    CInputLineGump* passwordField = nullptr;
    CToggleControlGump* savePassword = nullptr;
    CButtonGump* connectArrow = nullptr;
};

class CShardChoiceGump : public CGump {
public:
    CShardChoiceGump();
    ~CShardChoiceGump() override;

    CScrollChoiceGump* GetList() { return static_cast<CScrollChoiceGump*>(list.get()); }
    // The list is closing by itself (its destructor is running); the gump
    // must not close it again.
    void ForgetList() { list.set(nullptr); }
    // The shard table (login::g_road) by index and by id.
    static int GetShardId(int index);
    static const char* GetShardName(int id);
    static int FindShard(int id);

    // Sends the choice of that shard (0xA0), remembers it and closes the gump.
    void SelectShard(int id);
    // The sending and remembering alone, for a list without this gump.
    static void SendShardChoice(int id);
    void PlaySelected() { SelectShard(currentId); }
    // Only when the default shard has a name.
    void PlayDefault();

    BOOL HitTest(int x, int y) override;
    void HandleLButtonDown(int, int) override {}
    void HandleLButtonUp(int x, int y) override;
    int HandleKey(int code) override;
    void OnAccept() override { SelectShard(defaultId); }
    BOOL IsInGameArea() override { return TRUE; }
    BOOL IsDisposable() override { return FALSE; }

    int currentId = 0;
    RECT area{0, 0, 640, 480};
    char selectedName[64] = {};
    int defaultId = 0;
    CButtonGump* arrow = nullptr;
    CButtonGump* back = nullptr;
    CButtonGump* defaultButton = nullptr;
    // The shard list, a window of its own over this one: a handle, which
    // forgets the list however it closes (with every window, it may close
    // first).
    GumpHandle list;
    BOOL chosen = FALSE;
};

// The shard list that an account accepted in server mode opens: a plain
// choice list owned by the main menu, without the shard choice gump around
// it, under a heading that says how it is ordered.  A choice sends that
// shard as the shard choice gump does and closes the list.
class CServerListGump final : public CScrollChoiceGump {
public:
    static constexpr int FRAME_ART = 3500;
    static constexpr int X = 100, Y = 100, WIDTH = 100, HEIGHT = 100;
    static constexpr int COLUMN_X = 205;
    static constexpr const char* HEADING =
        "Sorted by time zone.  Best service likely with first selection.";

    explicit CServerListGump(CGump* mainMenu);
    ~CServerListGump() override;
};

class CLoginGump : public CGump {
public:
    static constexpr int SLOTS = 5;

    CLoginGump();
    ~CLoginGump() override;

    // Fills the next free slot; an empty name does nothing, and a sixth
    // character is refused.
    void AddCharacter(const char* characterName, const char* password, int id);
    // Removes the slot holding that id; the later slots move up.
    void RemoveCharacter(int id);
    void SelectSlot(CGump* child);
    void ActivateSlot(CGump* child);
    // The selected slot's name ("" when empty) and id.
    const char* SelectedName() const;
    int SelectedId() const;

    void DrawContents(const RECT& dirty) override;
    BOOL HitTest(int x, int y) override;
    void HandleLButtonUp(int x, int y) override;
    void HandleRButtonUp(int x, int y) override;
    void HandleMouseMove(int x, int y) override;
    // Shown with the keyboard: the slots are read-only and take no key, so
    // Enter and Esc reach the selection itself.
    void Show();
    int HandleKey(int code) override;
    void OnAccept() override { AskPlayChar(); }
    void OnCancel() override { LogoutFromCharSelect(); }
    // A click on a slot raises the selection, which ends its keyboard
    // focus; it takes the keyboard back so that Enter plays the slot.
    void HandleChildEvent(CGump* child) override;
    void SelectEntry(CGump* field) override { ActivateSlot(field); }
    BOOL IsInGameArea() override { return TRUE; }
    BOOL IsDisposable() override { return FALSE; }

    int count = 0;
    int selected = 0;
    int slotIds[SLOTS] = {-1, -1, -1, -1, -1};
    CInputLineGump* slots[SLOTS] = {};
    CButtonGump* playArrow = nullptr;
    CButtonGump* backArrow = nullptr;
};

// The draggable dialogs over the hidden selection.
class CFrontEndDialog : public CGump {
public:
    void HandleLButtonDown(int x, int y) override;
    void HandleLButtonUp(int x, int y) override;
    void HandleMouseDrag(int x, int y) override;
    void HandleRButtonUp(int x, int y) override;
    // Enter and Esc, when the dialog has the keyboard.
    int HandleKey(int code) override;
    BOOL IsInGameArea() override { return TRUE; }
    BOOL IsDisposable() override { return FALSE; }

protected:
    CFrontEndDialog(int x, int y, int width, int height);
    BOOL dragging_ = FALSE;
};

class CPlayCharGump : public CFrontEndDialog {
public:
    CPlayCharGump(const char* characterName, const char* unused);
    ~CPlayCharGump() override;
    void OnAccept() override { PlayChar(); }
    void OnCancel() override { HandleRButtonUp(0, 0); }

    CInputControlGump* passwordField = nullptr;
};

class CDeleteCharGump : public CFrontEndDialog {
public:
    CDeleteCharGump(const char* characterName, const char* unused);
    ~CDeleteCharGump() override;
    // Every click on the screen belongs to it while it is open.
    BOOL HitTest(int, int) override { return TRUE; }
    void OnAccept() override { DelChar(); }
    void OnCancel() override { HandleRButtonUp(0, 0); }
};

using GumpCallbackFn = void (CGump::*)();

class CYesNoGump : public CFrontEndDialog {
public:
    CYesNoGump(const char* text, GumpCallbackFn first, GumpCallbackFn second, CGump* owner);
    ~CYesNoGump() override;
    // A right click does not answer the question.
    void HandleRButtonUp(int x, int y) override;

    CGump* questionOwner = nullptr;
};

// The screens, each cleared by its own destructor.
extern CAcctLoginGump* pAcctLoginGump;
extern CShardChoiceGump* pShardGump;
extern CServerListGump* pServerListGump;
extern CLoginGump* pLGump;
