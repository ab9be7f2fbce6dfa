// The fixed pages of the options window: tab 4 edits the macros, tab 9 the
// word filter, the ignore list and the filter password.  Their controls are
// children of the window placed on gump pages (4 macros, 9 word filter, 50
// password change, 60 password entry, 99 hidden), shown only while the
// window's page equals theirs.  The labels come from the layout's items on
// those tabs.  Edits stay in the pages' own copies until Apply.
#pragma once

#include <vector>

#include "TWTypes.h"
#include "dialogs/DialogLinks.h"

class CButtonGump;
class CDumbGump;
class CEditListGump;
class CGump;
class CInputControlGump;
class CMacroListGump;
class CToggleControlGump;
class OptionsGump;

class OptionsPages {
public:
    static constexpr int kMacroPage = 4, kFilterPage = 9, kPasswordChangePage = 50,
                         kPasswordEntryPage = 60, kHiddenPage = 99;

    explicit OptionsPages(OptionsGump* gump);
    ~OptionsPages();
    OptionsPages(const OptionsPages&) = delete;
    OptionsPages& operator=(const OptionsPages&) = delete;

    void Build();
    // Ids 1-5 and 10-13.
    void HandleButtonPress(int id);
    // A control of a page changed.
    void ChildChanged(CGump* child);
    // Puts the pages' edits in place and saves them.
    void Apply();
    // The Default button on tab 9.
    void ResetFilterPage();
    // The page tab 9 opens on: the password entry while a filter password
    // guards it, else the word-filter page.
    int FilterPage() const;
    // The filter password guards the word-filter page and the window has
    // not been unlocked: nothing the page holds changes until it is.
    BOOL Locked() const;

    // The macro page: the copies, the selected one (-1: none), the key field
    // that captures the next key while it has the focus.
    using MacroRecord = DialogButtonCallbacks::MacroRecord;
    const std::vector<MacroRecord>& Macros() const { return macros_; }
    int SelectedMacro() const { return selected_; }
    CInputControlGump* KeyField() const { return keyField_; }
    CToggleControlGump* ModifierToggle(int n) const { return modifiers_[n]; }
    CMacroListGump* ActionList() const { return actions_; }
    void RefreshMacroPage();

    CToggleControlGump* ObscenityToggle() const { return obscenity_; }
    CEditListGump* IgnoreList() const { return ignore_; }
    CGump* ProfanityList() const { return profanity_; }
    CInputControlGump* PasswordField(int n) const {
        return n == 0 ? newPassword_[0] : newPassword_[1];
    }
    CInputControlGump* EntryField() const { return entry_; }

private:
    void BuildMacroPage();
    void BuildFilterPage();
    void SelectMacro(int index);
    void BuildPasswordPages();
    // The labels of count items of the tab's layout from its first-th,
    // each drawn once at its place on the page as a plain art gump.
    void AddLabels(int tab, const int (*places)[2], int count, int page, int first = 0);
    CToggleControlGump* AddToggle(int x, int y, int state, int page);
    CButtonGump* AddButton(int x, int y, int up, int pressed, int hover, int id, int page);

    OptionsGump* gump_;
    std::vector<MacroRecord> macros_;
    int selected_ = -1;
    CInputControlGump* keyField_ = nullptr;
    CToggleControlGump* modifiers_[3] = {};
    CMacroListGump* actions_ = nullptr;
    CToggleControlGump* obscenity_ = nullptr;
    CToggleControlGump* passwordOn_ = nullptr;
    CEditListGump* ignore_ = nullptr;
    CGump* profanity_ = nullptr;
    CButtonGump* profanityButton_ = nullptr;
    CGump* profanityText_ = nullptr;
    CInputControlGump* newPassword_[2] = {};
    CInputControlGump* entry_ = nullptr;
    BOOL unlocked_ = FALSE;
};
