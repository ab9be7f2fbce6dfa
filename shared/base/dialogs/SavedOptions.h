// The settings that the options window edits: six tables of rows, each a
// "tw.cfg" key, the live setting the rest of the client reads and the key's
// default, with the operations that query and change a setting by the name
// the options layout gives it, and SaveConfigOptions, which rewrites "tw.cfg"
// so that every saved option stands once, after a separator line, at its end.
//
// Names from the layout find their row by the leading-part rule: every
// character of the name equals the key's character at the same place, the
// first such row in table order wins ("TranslationServer" stands before
// "TranslationServerAutomatic"), an empty name finds the first row and a null
// name none.  Lines of "tw.cfg" are recognised by their whole key, so that
// ordinary keys sharing a leading part with an option ("Mouse",
// "OrderCache", an abbreviated "Sou") stay where they are on a rewrite.
//
// Restart options (table 2) are named by the layout with a trailing "$";
// their changes wait for the next start as a pending value, and the restart
// flag tells the options window to say so.  Everything here runs on the main
// thread and lives for the process.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "TWTypes.h"

// The restart flag: cleared by the options window before it applies its
// items, set by a change that takes effect only at the next start.
extern M_BYTE g_optionsNeedRestart;

// The settings with no other owner: the two translation switches and the
// language choice.
extern BOOL TranslationServer;
extern BOOL TranslationServerAutomatic;
extern char OptionLanguage[512];

BOOL IsSavedCheckboxConfigOption(const M_WORD* name);
M_BYTE GetSavedCheckboxConfigOption(const M_WORD* name);
M_BYTE GetDefaultCheckboxConfigOption(const M_WORD* name);
void SetSavedCheckboxConfigOption(const M_WORD* name, M_BYTE value);

BOOL IsSavedColorConfigOption(const M_WORD* name);
M_DWORD GetSavedColorConfigOption(const M_WORD* name);
M_DWORD GetDefaultColorConfigOption(const M_WORD* name);
void SetSavedColorConfigOption(const M_WORD* name, M_DWORD value);

BOOL IsSavedSliderConfigOption(const M_WORD* name);
int GetSavedSliderConfigOption(const M_WORD* name);
int GetDefaultSliderConfigOption(const M_WORD* name);
void SetSavedSliderConfigOption(const M_WORD* name, int value);

BOOL IsSavedUnifontConfigOption(const M_WORD* name);
int GetSavedUnifontConfigOption(const M_WORD* name);
int GetDefaultUnifontConfigOption(const M_WORD* name);
void SetSavedUnifontConfigOption(const M_WORD* name, int value);

BOOL IsSavedRadioConfigOption(const M_WORD* name);
// The live string, or "" when no row matches.
const char* GetSavedRadioConfigOption(const M_WORD* name);
const char* GetDefaultRadioConfigOption(const M_WORD* name);
void SetSavedRadioConfigOption(const M_WORD* name, const M_WORD* value);

// TRUE when a "tw.cfg" line is the separator or sets a saved option.
BOOL IsSavedOptionLine(const char* line);
// Rewrites "tw.cfg": its other lines in order, the separator, then the
// saved options.  Another client of the folder may have saved its own
// options since this one's last agreed with the file: an option this
// client changed since is written from its setting (the later change,
// named in the log when the other client changed it too), every other
// option keeps the file's line.  Nothing is written when this client
// changed no option.  The new text goes to a temporary file that replaces
// "tw.cfg" only when written whole; a file that cannot be replaced keeps
// every byte, with a log line.
void SaveConfigOptions();

// One saved option: its key, the line its setting gives (without line end;
// empty when the default is given by the line's absence) and whether this
// client changed it since the options last agreed with "tw.cfg" (every
// option, before they first did).  A restart option counts as changed only
// when the player gave it another value: the window's visual sets "Use565"
// itself.
struct SavedOptionState {
    const char* key;
    std::string line;
    bool changedHere;
};
std::vector<SavedOptionState> SavedOptionStates();
// The options agree with "tw.cfg": its lines were read into them, or they
// were written.
void RememberSavedOptions();

// The saved options as the settings give them, every line ending in CR LF.
std::string SavedOptionLines();

// The separator line before the saved options.
constexpr const char* kSavedOptionsSeparator = ";------------------------------";

// Test support: pending restart values, the restart flag, the last
// agreement with "tw.cfg" and the settings owned here back to their start.
void ResetSavedOptionsForTests();
