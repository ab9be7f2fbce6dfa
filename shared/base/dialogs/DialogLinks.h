// Where the container, paperdoll and amount gumps meet the installed
// services: the target cursor (the application's, through the play area's
// ViewApp), texts over objects (ObjectTexts), the gumps the gump
// framework makes by id (GumpsToApp), the paperdoll buttons whose work lies
// above the dialogs (DialogButtonCallbacks, declared here), and the drag
// gump's questions to the dialogs it drops into (DragDropTargets, answered
// here).  The dialog classes call only these functions, so that a change of
// those interfaces is an edit of DialogLinks.cpp alone.
//
// The CGump member this library defines (gumps/Gump.h): OpenOwnerStatus
// (PaperdollGump.cpp).  The presses of the dialogs' own buttons
// (gumps/DialogCallbackList.h) run in each dialog's RunCallback, and each
// dialog the desktop reopens writes its own record (SaveToDesktop).
#pragma once

#include <string>
#include <vector>

#include "Service.h"
#include "TWTypes.h"
#include "gumps/ButtonGump.h"

class CDynamicObj;
class CGump;
class CObj;

// The paperdoll's buttons whose work lies above the dialogs: the war-mode
// toggle and the chat button (the application and the communication
// dialogs), the skills request (which notes the pending skill list), the
// help request.  The application hands back its own button callbacks
// (CGump members defined above the dialogs) and main installs it at
// start-up; until it is installed those buttons do nothing.
class DialogButtonCallbacks {
public:
    static constexpr const char* kServiceName = "DialogButtonCallbacks";
    // The installed implementation.
    static DialogButtonCallbacks& Get() { return tw::Service<DialogButtonCallbacks>::Get(); }
    enum class Paperdoll { WarMode, Skills, Chat, Help };
    virtual ~DialogButtonCallbacks() = default;
    virtual GumpCallback PaperdollCallback(Paperdoll button) = 0;
    // The server offers chat (the chat button is disabled otherwise).
    virtual BOOL ChatAvailable() = 0;
    // The profile window's resize grip (a resize frame of the
    // communication dialogs).
    virtual GumpCallback ProfileResizeCallback() = 0;
    // The skill window's use buttons (the use of a skill, which the macros
    // remember) and its resize grip.
    enum class Skill { Use, Resize };
    virtual GumpCallback SkillCallback(Skill button) = 0;
    // The client's serial list: a trade offered by one of them is declined.
    virtual BOOL IsSerialInList(M_DWORD serial) = 0;
    // The fight settings the client sends with its war mode (message 0x72):
    // the style (1 the second style) and the two values (0 to 100).
    virtual void GetFightSettings(int* style, int* value1, int* value2) = 0;
    virtual void SetFightSettings(int style, int value1, int value2) = 0;
    // The options window: the player's speech (emote FALSE) and emote hues,
    // a new one also stored with the current character; the saves of the
    // character data, the macros and the word lists (0 the word list, 1 the
    // ignore list).
    virtual M_WORD PlayerHue(BOOL emote) = 0;
    virtual void SetPlayerHue(BOOL emote, M_WORD hue) = 0;
    virtual void SaveCharData() = 0;
    // Writes the client's macros; TRUE when edits someone made to the file
    // meanwhile joined them (Macros() then gives them too).
    virtual BOOL SaveMacros() = 0;
    // Writes a list; TRUE when entries someone saved meanwhile joined it
    // (IgnoreList() and WordList() then give them too).
    virtual BOOL SaveWordLists(int which) = 0;
    // The word-filter page's lists: the ignore list (names and serials, at
    // most 20) and the filter's word list (at most 80 words of up to 29
    // units).  The setters keep what fits.
    struct IgnoredName {
        std::string name;
        M_DWORD serial = 0;
    };
    using Word = std::basic_string<M_WORD>;
    virtual std::vector<IgnoredName> IgnoreList() = 0;
    virtual void SetIgnoreList(const std::vector<IgnoredName>& names) = 0;
    virtual std::vector<Word> WordList() = 0;
    virtual void SetWordList(const std::vector<Word>& words) = 0;
    // The macro page's copies of the client's macros: the key (code and
    // keysym), the three modifier flags (control, alt, shift) and the
    // actions with their argument and text (hasText: the action has one).
    struct MacroRecord {
        struct Action {
            int action = 0;
            int argument = 0;
            bool hasText = false;
            std::string text;
        };
        M_DWORD keyCode = 0;
        M_DWORD keySym = 0;
        M_DWORD modifiers[3] = {};
        std::vector<Action> actions;
    };
    // The word-filter page's word list: the Unicode edit list of the
    // communication dialogs over art at (x, y) with at most maxRows rows of
    // maxText units, not yet linked (null when it cannot be made), and its
    // rows read (every row, the empty one for a new word too), added and
    // removed as words.
    virtual CGump* MakeWordEditList(int x, int y, int art, int maxRows, int maxText) = 0;
    virtual void AddWordEntry(CGump* list, const Word& word) = 0;
    virtual std::vector<Word> WordEntries(CGump* list) = 0;
    virtual void RemoveWordEntries(CGump* list) = 0;
    virtual std::vector<MacroRecord> Macros() = 0;
    // Replaces the client's macros, in order (at most 10 actions each).
    virtual void SetMacros(const std::vector<MacroRecord>& macros) = 0;
};

namespace dialog_links {

// A target cursor is up and waits for a pick.
BOOL TargetCursorUp();
// Hands the object to the waiting target cursor.
void AnswerTarget(CDynamicObj* object);
// A text over an object (null: a free text) in that hue and font; ownerGump
// is the dialog the object is shown in, whose closing closes the text.
void ShowText(CObj* object, const char* text, int hue, int font, CGump* ownerGump);
// The status gump of a mobile (flag 0 the player's full sheet, 1 another
// mobile's bar), not yet linked; null when none could be made.
CGump* MakeStatusGump(CObj* mobile, int flag);
// A paperdoll button's callback, or null while nobody serves it.
GumpCallback PaperdollCallback(DialogButtonCallbacks::Paperdoll button);
BOOL ChatAvailable();
// Null while nobody serves it.
GumpCallback ProfileResizeCallback();
GumpCallback SkillCallback(DialogButtonCallbacks::Skill button);
// FALSE while nobody serves the serial list.
BOOL IsSerialInList(M_DWORD serial);
// Style 0 and values 0 while nobody keeps the fight settings.
void GetFightSettings(int* style, int* value1, int* value2);
void SetFightSettings(int style, int value1, int value2);

}  // namespace dialog_links

class DragDropTargets;

// The dialogs' answers to the drag gump (DragDropTargets); InstallDialogs
// installs them.
DragDropTargets& DialogsDropTargets();
