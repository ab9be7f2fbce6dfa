/*
 * Implements the callback interfaces that lower modules declare, on the application's side, and
 * installs one instance of each as a tw::Service. Most methods forward to CApp's static state or
 * to the gump, mouse and login code. The dialog callbacks copy between CApp's fixed-size arrays or
 * g_macroList and plain vectors, capping counts and lengths on the way in and out. The target
 * routine in CApp::targetCallback is read by IsTargeting and AnswerTarget and cleared by
 * EndTarget. The connection-lost box is held in a handle that is emptied each time the connection
 * lifetime ends.
 */
#include "app/AppServices.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Lifetime.h"
#include "Service.h"
#include "TWReport.h"
#include "app/App.h"
#include "app/ClientServices.h"
#include "app/Desktop.h"
#include "app/Macros.h"
#include "app/SmallMessages.h"
#include "comm/AppSpeech.h"
#include "comm/BarkGump.h"
#include "comm/UnicodeEditList.h"
#include "comm/UnicodeInputControl.h"
#include "comm/UnicodeSpeech.h"
#include "config/Config.h"
#include "gumps/GumpHandle.h"
#include "gumps/GumpManager.h"
#include "gumps/GumpsToApp.h"
#include "gumps/InputWindow.h"
#include "gumps/MouseManager.h"
#include "gumps/WaitingGump.h"
#include "login/FrontEnd.h"
#include "login/LoginState.h"
#include "login/LoginToApp.h"
#include "login/MainMenuGump.h"
#include "net/TargetState.h"

// The five implementations here are function-local statics, so the pointers handed to Install stay
// valid for the rest of the process.
void InstallApp() {
    tw::Service<LoginToApp>::Install(&ApplicationLogin());
    tw::Service<GumpsToApp>::Install(&ApplicationForGumps());
    static AppTargetRequests targets;
    static AppViewRequests viewRequests;
    static AppForNet net;
    static AppWorldMessages worldMessages;
    static AppDialogButtons dialogButtons;
    tw::Service<AppSpeech>::Install(&ApplicationSpeech());
    tw::Service<TargetRequests>::Install(&targets);
    tw::Service<ViewApp>::Install(&viewRequests);
    tw::Service<NetToApp>::Install(&net);
    tw::Service<AppForWorldMessages>::Install(&worldMessages);
    tw::Service<DialogButtonCallbacks>::Install(&dialogButtons);
    RegisterSmallMessageHandlers();
}

// The paperdoll's buttons that the application and the communication
// dialogs serve.
GumpCallback AppDialogButtons::PaperdollCallback(Paperdoll button) {
    // Each of the four Paperdoll buttons maps to a CGump member routine; any other value falls
    // through the switch to nullptr.
    switch (button) {
        case Paperdoll::WarMode:
            return &CGump::ToggleWarMode;
        case Paperdoll::Skills:
            return &CGump::PaperdollStatus;
        case Paperdoll::Chat:
            return &CGump::PaperdollChat;
        case Paperdoll::Help:
            return &CGump::PaperdollHelp;
    }
    return nullptr;
}
BOOL AppDialogButtons::ChatAvailable() {
    return GetServerFeatureFlag();
}
// The profile keeps its width and sizes downwards, as the journal does.
GumpCallback AppDialogButtons::ProfileResizeCallback() {
    return &CGump::ResizeTextGump;
}
// Use gets UseSkill; every other Skill button gets the skill gump's resize routine.
GumpCallback AppDialogButtons::SkillCallback(Skill button) {
    return button == Skill::Use ? &CGump::UseSkill : &CGump::ResizeSkillGump;
}
BOOL AppDialogButtons::IsSerialInList(M_DWORD serial) {
    return CApp::IsSerialInList(static_cast<int>(serial));
}
// Fills the three out-pointers, none of which may be null, from warModeExtra in slot order; the
// start values are 4, 0, 0.
void AppDialogButtons::GetFightSettings(int* style, int* value1, int* value2) {
    *style = CApp::warModeExtra[0];
    *value1 = CApp::warModeExtra[1];
    *value2 = CApp::warModeExtra[2];
}
void AppDialogButtons::SetFightSettings(int style, int value1, int value2) {
    CApp::warModeExtra[0] = style;
    CApp::warModeExtra[1] = value1;
    CApp::warModeExtra[2] = value2;
}

M_WORD AppDialogButtons::PlayerHue(BOOL emote) {
    return emote ? CApp::emoteHue : CApp::speechHue;
}

// The character being played is the one last chosen (DefaultChar).
void AppDialogButtons::SetPlayerHue(BOOL emote, M_WORD hue) {
    (emote ? CApp::emoteHue : CApp::speechHue) = hue;
    // The current hue always changes, but the per-character saved copy changes only when
    // DefaultChar names a slot in 0..CHAR_SLOTS-1. With DefaultChar at -1, for example, both saved
    // arrays stay as they were.
    if (DefaultChar >= 0 && DefaultChar < CApp::CHAR_SLOTS)
        (emote ? CApp::savedEmoteHues : CApp::savedSpeechHues)[DefaultChar] = hue;
}

void AppDialogButtons::SaveCharData() {
    CApp::SaveCharData();
}

BOOL AppDialogButtons::SaveMacros() {
    return CApp::SaveMacros();
}

BOOL AppDialogButtons::SaveWordLists(int which) {
    return CApp::SaveWordLists(which);
}

// Copies the first ignoreCount entries, capped at MAX_IGNORED, so a count larger than the array
// never reads past its end.
std::vector<DialogButtonCallbacks::IgnoredName> AppDialogButtons::IgnoreList() {
    std::vector<IgnoredName> names;
    for (int i = 0; i < CApp::ignoreCount && i < CApp::MAX_IGNORED; ++i)
        names.push_back({CApp::ignoreList[i].name, CApp::ignoreList[i].serial});
    return names;
}

void AppDialogButtons::SetIgnoreList(const std::vector<IgnoredName>& names) {
    int n = 0;
    for (const IgnoredName& entry : names) {
        // Names past MAX_IGNORED are dropped. snprintf cuts a name that is too long for the slot
        // and always terminates it. An empty vector leaves ignoreCount at 0.
        if (n == CApp::MAX_IGNORED) break;
        IgnoreEntry& slot = CApp::ignoreList[n++];
        snprintf(slot.name, sizeof slot.name, "%s", entry.name.c_str());
        slot.serial = entry.serial;
    }
    CApp::ignoreCount = n;
}

std::vector<DialogButtonCallbacks::Word> AppDialogButtons::WordList() {
    std::vector<Word> words;
    for (int i = 0; i < CApp::wordCount && i < CApp::MAX_WORDS; ++i) {
        const M_WORD* w = CApp::wordList[i];
        size_t n = 0;
        while (n < CApp::WORD_LENGTH - 1 && w[n]) ++n;
        words.emplace_back(w, n);
    }
    return words;
}

void AppDialogButtons::SetWordList(const std::vector<Word>& words) {
    int n = 0;
    for (const Word& word : words) {
        if (n == CApp::MAX_WORDS) break;
        M_WORD* slot = CApp::wordList[n++];
        // Leaves room for the terminator: if WORD_LENGTH were 16, a 20-unit word would keep its
        // first 15 units, with slot[15] set to 0. Words past MAX_WORDS are dropped, and slots
        // beyond the new wordCount keep their old contents.
        const size_t length = std::min<size_t>(word.size(), CApp::WORD_LENGTH - 1);
        std::copy(word.begin(), word.begin() + length, slot);
        slot[length] = 0;
    }
    CApp::wordCount = n;
}

namespace {

// Yields the edit list only when the gump is one; for null or any other gump kind it returns
// nullptr, and the callers below then do nothing.
CUnicodeEditListGump* WordEditList(CGump* list) {
    return list && list->IsUnicodeEditListGump() ? static_cast<CUnicodeEditListGump*>(list)
                                                 : nullptr;
}

}  // namespace

CGump* AppDialogButtons::MakeWordEditList(int x, int y, int art, int maxRows, int maxText) {
    return CUnicodeEditListGump::Create(x, y, art, maxRows, maxText);
}

void AppDialogButtons::AddWordEntry(CGump* list, const Word& word) {
    if (CUnicodeEditListGump* words = WordEditList(list)) words->AddEntry(word.c_str(), 0);
}

// Reads each row's text in row order and skips rows that Row returns as null; a gump that is not
// an edit list gives an empty vector.
std::vector<DialogButtonCallbacks::Word> AppDialogButtons::WordEntries(CGump* list) {
    std::vector<Word> words;
    CUnicodeEditListGump* edit = WordEditList(list);
    if (!edit) return words;
    // Every row, the empty one a new word is typed into among them: a full
    // list has no empty row, and its last row holds a word.
    for (int i = 0; i < edit->Count(); ++i)
        if (const CUnicodeInputControlGump* row = edit->Row(i)) words.emplace_back(row->Text());
    return words;
}

// Always removes row 0, so the loop ends only because each RemoveEntry lowers Count.
void AppDialogButtons::RemoveWordEntries(CGump* list) {
    CUnicodeEditListGump* edit = WordEditList(list);
    if (!edit) return;
    while (edit->Count() > 0) edit->RemoveEntry(edit->Row(0));
}

// Walks g_macroList from its head. Each macro's actions are capped at MAX_MACRO_ACTIONS, and a
// null text becomes hasText false with an empty string, so that case stays distinct from an empty
// text.
std::vector<DialogButtonCallbacks::MacroRecord> AppDialogButtons::Macros() {
    std::vector<MacroRecord> out;
    for (const CMacro* m = g_macroList; m; m = m->next) {
        MacroRecord r;
        r.keyCode = m->keyCode;
        r.keySym = m->keySym;
        r.modifiers[0] = m->control;
        r.modifiers[1] = m->alt;
        r.modifiers[2] = m->shift;
        const M_DWORD count = std::min<M_DWORD>(m->actionCount, MAX_MACRO_ACTIONS);
        for (M_DWORD i = 0; i < count; ++i) {
            const CMacroAction& a = m->actions[i];
            r.actions.push_back({a.action, a.argument, a.text != nullptr, a.text ? a.text : ""});
        }
        out.push_back(std::move(r));
    }
    return out;
}

void AppDialogButtons::SetMacros(const std::vector<MacroRecord>& macros) {
    // The old list is freed before any new macro is linked in.
    FreeMacroList();
    // tail always points at the link the next macro goes into, starting at the list head, so the
    // list keeps the vector's order.
    CMacro** tail = &g_macroList;
    for (const MacroRecord& r : macros) {
        auto* m = new CMacro;
        m->keyCode = r.keyCode;
        m->keySym = r.keySym;
        m->control = r.modifiers[0];
        m->alt = r.modifiers[1];
        m->shift = r.modifiers[2];
        for (const MacroRecord::Action& a : r.actions) {
            if (m->actionCount == MAX_MACRO_ACTIONS) break;
            CMacroAction& slot = m->actions[m->actionCount++];
            slot.action = a.action;
            slot.argument = a.argument;
            if (a.hasText) {
                // Each action's text is given its own buffer, with the terminator copied along;
                // actions past MAX_MACRO_ACTIONS are dropped above.
                slot.text = new char[a.text.size() + 1];
                memcpy(slot.text, a.text.c_str(), a.text.size() + 1);
            }
        }
        *tail = m;
        tail = &m->next;
        ++g_macroCount;
    }
}

// The bark gump is made with no owning object.
CGump* AppViewRequests::MakeFreeText(const char* text, int hue, int font) {
    return CBarkGump::Create(nullptr, text, hue, font);
}
CMainMenuGump* AppViewRequests::OpenMainMenuGump() {
    CMainMenuGump* menu = CMainMenuGump::Make();
    menu->PutInGump(nullptr);
    return menu;
}

void AppTargetRequests::BeginTarget(const char* command, int kind, int number) {
    CApp::BeginTarget(command, kind, number);
}

// A set flag with no routine counts as not targeting, so AnswerTarget always has a routine to call
// while this returns TRUE.
BOOL AppViewRequests::IsTargeting() {
    return CApp::targeting && CApp::targetCallback;
}
int AppViewRequests::TargetKind() {
    return CApp::targetKind;
}
// Does nothing when no routine is set; ending the target is left to EndTarget.
void AppViewRequests::AnswerTarget(CDrawItem* picked) {
    // The routine is taken first: answering may start the next target.
    CApp::TargetCallback answer = CApp::targetCallback;
    if (answer) answer(picked);
}
void AppViewRequests::RedrawInputLine() {
    CApp::RedrawInputLine();
}
// Beyond CApp::EndTarget, this drops the routine, so IsTargeting turns FALSE, and clears the
// cursor flag.
void AppViewRequests::EndTarget() {
    CApp::EndTarget();
    CApp::targetCallback = nullptr;
    g_targetCursorFlag = 0;
}

BOOL AppForNet::IsConnected() {
    return CApp::IsConnected();
}

// Writes the flag directly, while IsConnected reads it through CApp::IsConnected.
void AppForNet::SetConnected(BOOL on) {
    CApp::connected = on;
}
M_DWORD AppForNet::GetChosenAddress() {
    return CApp::GetChosenAddress();
}
M_WORD AppForNet::GetChosenPort() {
    return CApp::GetChosenPort();
}
void AppForNet::ChooseServer(int backup) {
    ::ChooseServer(backup);
}
void AppForNet::SendAcctLogin(char* account, char* password, unsigned char flag) {
    CApp::SendAcctLogin(account, password, flag);
}
BOOL AppForNet::ReturnToLoginScreens(const char* text) {
    return ::ReturnToLoginScreens(text);
}

CWaitingGump* AppForNet::OpenWaitingGump(const void* text, CGump* parent, int withButton,
                                         int logoutOnClose, int wideText) {
    // The network's boxes are never the large kind.
    return CGumpManager::OpenWaitingGump(text, parent, withButton, FALSE, logoutOnClose, wideText);
}

namespace {

// The box that tells of a lost connection, forgotten when it closes (a new
// gump may take its address) and when the connection ends: the next
// connection's loss shows a box of its own.
GumpHandle& ConnectionLostBox() {
    // Function-local, so the handle exists before the lifetime hook below can first reset it.
    static GumpHandle box;
    return box;
}
void ForgetConnectionLostBox() {
    ConnectionLostBox().set(nullptr);
}
// Initialising this constant registers the hook during static initialisation; the value itself is
// never read.
[[maybe_unused]] const bool kForgetsConnectionLostBox =
    tw::OnLifetimeEnd(tw::Lifetime::Connection, &ForgetConnectionLostBox);

}  // namespace

void AppForNet::ShowConnectionLost() {
    GumpHandle& box = ConnectionLostBox();
    // Shows at most one box per connection: a repeat loss report while the handle still holds the
    // box does nothing.
    if (box) return;
    CGumpManager::CloseDragGump();
    // The box has no parent and no button, is not the large kind, logs out when closed and uses
    // narrow text. Any dragged gump is closed before the box opens.
    box.set(CGumpManager::OpenWaitingGump("Connection lost", nullptr, 0, FALSE, 1, 0));
}
void AppForNet::BeginWait() {
    MouseManager::BeginWait();
}
void AppForNet::EndWait() {
    MouseManager::EndWait();
}
void AppForNet::SetCursorType(int kind) {
    MouseManager::SetCursorType(kind);
}
// line must not be null; it is dereferenced without a check.
void AppForNet::SetMode(CInputWindow* line, int mode) {
    line->SetMode(mode);
}
void AppForNet::UpdatePrompt(CInputWindow* line) {
    CInputWindow::UpdatePrompt(line);
}
const char* AppForNet::GetCurrentCharacterName() {
    return ::GetCurrentCharacterName();
}
const char* AppForNet::GetCurrentShardName() {
    return ::GetCurrentShardName();
}
