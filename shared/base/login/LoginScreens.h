// The login screens as the login road and the modules above change them:
// which front-end gumps are open, closing them, their input, the message
// boxes over them, the shard choice, the character selection and the start
// of character creation.  The bodies are LoginScreens.cpp's, beside the
// names in play (LoginState.h), the quit question (QuitQuestion.h) and the
// login library's installation.
#pragma once

#include "TWTypes.h"

// The front-end gumps the login road closes, opens message boxes over or
// enables; each is one bit so that several close at once.
enum LoginGumpKind : unsigned {
    kLoginNoGump = 0,
    kLoginWaitingGump = 1u << 0,
    kLoginSecondWaitingGump = 1u << 1,
    kLoginAcctGump = 1u << 2,
    kLoginShardChoiceGump = 1u << 3,
    kLoginCharSelectGump = 1u << 4,
    kLoginProfessionGump = 1u << 5,
    kLoginCharCreationGump = 1u << 6,
    kLoginCityMapGump = 1u << 7,
    kLoginTutorialGump = 1u << 8,
};

// One line of a shard list, in the order shown.
struct ShardChoiceLine {
    int id;            // the choice id (0xA0 sends it back)
    const char* text;  // the shard's name, or "Unknown Server"
    int hue;           // 0, or 995 for a shard whose id's low byte is negative
};

namespace login {

// Whether a gump of that kind is open (the waiting gump, the account login,
// the shard choice and the character selection; the others answer FALSE).
BOOL IsScreenOpen(LoginGumpKind gump);
// Closes every open gump of the kinds in the mask and forgets it; the
// account login, which lives and dies with the main menu, is hidden.
void CloseScreens(unsigned kinds);
void SetScreenInput(LoginGumpKind gump, BOOL on);
// A message box with one button over parent (none: kLoginNoGump), which
// it hides; the box becomes the waiting gump.  The button shows the parent
// again with its input on and closes the box, or with logoutOnClose logs
// out to the main menu.
void OpenBox(const char* text, LoginGumpKind parent, int logoutOnClose);
// The shard choice gump with the front-end buttons, its lines in the given
// order; it replaces an open shard list.
void ShowShardChoice(const ShardChoiceLine* lines, int count);
// The shard list of an account accepted in server mode: a plain choice
// list over the main menu with the time-zone heading, its lines in the
// given order; it replaces an open shard list.  Both lists are the screen
// kLoginShardChoiceGump.
void ShowServerList(const ShardChoiceLine* lines, int count);
// The character selection: a new, hidden gump (it replaces an open one),
// its characters added and removed by slot, put on screen, character
// creation started in its place (or alone when there is none), its accept
// run (automatic login).
void NewCharacterList();
void AddCharacter(const char* name, const char* password, int slot);
void RemoveCharacter(int slot);
void ShowCharacterList();
void StartCharacterCreation();
void AcceptCharacterList();
// A message box without a button (the wait of a request) over the
// request's own window; it becomes the modal and the waiting gump,
// replacing an open one.
void OpenWaiting(const char* text);

}  // namespace login
