// The screens as the login road and the modules above change them
// (LoginScreens.h) and as the shard list reaches them (ShardChoice); the
// names of the character and shard in play (LoginState.h), the quit
// question (QuitQuestion.h) and the login library's installation.
#include "login/LoginScreens.h"
#include "gumps/ChoiceGump.h"
#include "gumps/GumpManager.h"
#include "gumps/WaitingGump.h"
#include "login/CharCreation.h"
#include "login/CreationFlow.h"
#include "login/CreationGumps.h"
#include "login/FrontEnd.h"
#include "login/FrontEndSort.h"
#include "login/LoginRoad.h"
#include "login/LoginState.h"
#include "login/PlayAreaWarnings.h"
#include "login/QuitQuestion.h"
#include "resources/GraphicManager.h"

namespace {

CGump* GumpOf(LoginGumpKind kind) {
    switch (kind) {
        case kLoginWaitingGump:
            return CGumpManager::pWaitingGump;
        case kLoginAcctGump:
            return pAcctLoginGump;
        case kLoginShardChoiceGump:
            return pShardGump ? static_cast<CGump*>(pShardGump) : pServerListGump;
        case kLoginCharSelectGump:
            return pLGump;
        default:
            return nullptr;
    }
}

void CloseWaiting() {
    CGump* box = CGumpManager::pWaitingGump;
    CGumpManager::pWaitingGump = nullptr;
    // A request's wait is forgotten with its box (its handle).
    if (box && CGumpManager::IsGumpOpen(box)) delete box;
}

// The shard list's choices, sorting and cancel reach the shard choice gump.
class LoginShardChoice final : public ShardChoice {
public:
    void SelectShard(int id, const char*) override {
        if (pShardGump) {
            pShardGump->SelectShard(id);
        } else if (pServerListGump) {
            CShardChoiceGump::SendShardChoice(id);
            delete pServerListGump;
        }
    }
    void SortShards(CScrollChoiceGump* list, int key) override { login::SortShardRows(list, key); }
    // Called by the closing list itself.
    void ShardListCancelled() override {
        if (!pShardGump) return;
        pShardGump->ForgetList();
        pShardGump->ShardBackToMainMenu();
    }
};

}  // namespace

namespace login {

BOOL IsScreenOpen(LoginGumpKind gump) {
    return GumpOf(gump) != nullptr;
}

void CloseScreens(unsigned kinds) {
    if (kinds & kLoginWaitingGump) CloseWaiting();
    if (kinds &
        (kLoginProfessionGump | kLoginCharCreationGump | kLoginCityMapGump | kLoginTutorialGump))
        CloseCreationGumps();
    if (kinds & kLoginShardChoiceGump) CloseShardLists();
    if ((kinds & kLoginCharSelectGump) && pLGump) delete pLGump;
    // The login box lives and dies with the main menu.
    if ((kinds & kLoginAcctGump) && pAcctLoginGump) pAcctLoginGump->visible = FALSE;
}

void SetScreenInput(LoginGumpKind kind, BOOL on) {
    if (CGump* gump = GumpOf(kind)) gump->inputEnabled = on;
}

void OpenBox(const char* text, LoginGumpKind parentKind, int logoutOnClose) {
    CloseWaiting();
    frontend::requestWait.set(nullptr);
    CGump* owner = GumpOf(parentKind);
    // The box's button shows its owner again.
    if (owner) owner->visible = FALSE;
    CGumpManager::pWaitingGump = OpenMessageBox(text, owner, FALSE, logoutOnClose);
}

void ShowShardChoice(const ShardChoiceLine* lines, int count) {
    CloseShardLists();
    auto* gump = new CShardChoiceGump();
    pShardGump = gump;
    CScrollChoiceGump* list = gump->GetList();
    for (int i = 0; i < count; ++i) list->AddChoice(lines[i].id, lines[i].text, lines[i].hue);
    list->RenderChoices();
    gump->PutInGump(nullptr);
    // The list lies over its gump.
    CGump::BringToFront(list, 1);
    AddFrontEndButtons(gump);
}

void ShowServerList(const ShardChoiceLine* lines, int count) {
    CloseShardLists();
    auto* list = new CServerListGump(GraphicManager::pMainMenuGump);
    pServerListGump = list;
    for (int i = 0; i < count; ++i) list->AddChoice(lines[i].id, lines[i].text, lines[i].hue);
    list->RenderChoices();
    list->PutInGump(nullptr);
}

void NewCharacterList() {
    if (pLGump) delete pLGump;
    pLGump = new CLoginGump();
    pLGump->visible = FALSE;
    pLGump->PutInGump(nullptr);
}

void AddCharacter(const char* name, const char* password, int slot) {
    if (pLGump) pLGump->AddCharacter(name, password, slot);
}

void RemoveCharacter(int slot) {
    if (pLGump) pLGump->RemoveCharacter(slot);
}

void ShowCharacterList() {
    if (pLGump) pLGump->Show();
}

void StartCharacterCreation() {
    if (pLGump)
        pLGump->NewChar();
    else
        OpenCharacterCreation();
}

void AcceptCharacterList() {
    if (pLGump) pLGump->AskPlayChar();
}

void OpenWaiting(const char* text) {
    CloseWaiting();
    // The request's own window waits behind the box.  While a character is
    // created that is the starting-city map, and the box has no button: the
    // request is in flight, and nothing may come back over it before the
    // server answers.
    CGump* owner = pCityGump ? static_cast<CGump*>(pCityGump)
                   : pLGump  ? static_cast<CGump*>(pLGump)
                             : pAcctLoginGump;
    auto* box = new CWaitingGump(-1, -1, text, owner, TRUE, FALSE, FALSE);
    if (pCityGump && box->firstChild) box->firstChild->visible = FALSE;
    box->PutInGump(nullptr);
    CGumpManager::SetModalGump(box);
    CGumpManager::pWaitingGump = box;
    frontend::requestWait.set(box);
}

}  // namespace login

const char* GetCurrentCharacterName() {
    return frontend::currentCharName;
}

const char* GetCurrentShardName() {
    return frontend::currentShardName;
}

BOOL IsQuitQuestionOpen() {
    return frontend::quitQuestion != nullptr;
}

void OpenQuitQuestion(const char* text) {
    // The macro's question: its yes ends the program.
    auto* question = new CYesNoGump(text, &CGump::ExitProgram, &CGump::Close, nullptr);
    question->PutInGump(nullptr);
    frontend::quitQuestion = question;
}

void InstallLogin() {
    static LoginShardChoice shardChoice;
    tw::Service<ShardChoice>::Install(&shardChoice);
    tw::Service<PlayAreaQuestions>::Install(&LoginPlayAreaQuestions());
    RegisterLoginHandlers();
}
