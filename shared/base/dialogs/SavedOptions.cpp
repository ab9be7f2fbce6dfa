/*
 * Keeps the options window's settings in six tables of rows. Each row ties a "tw.cfg" key to the
 * live global the client reads and to the key's default, and the window's get, set and default
 * queries find their row by the layout's name. Setters write the live global, and for a few keys
 * also act at once through installed services; restart rows instead hold a pending value and raise
 * the restart flag. CollectStates turns the rows back into "tw.cfg" lines and marks each one
 * changed against the lines recorded by RememberSavedOptions. SaveConfigOptions reads those states
 * and calls RememberSavedOptions once the file matches them.
 */
#include "dialogs/SavedOptions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Service.h"
#include "SoundManager.h"
#include "TWReport.h"
#include "config/Config.h"
#include "config/ConfigHooks.h"
#include "dialogs/DialogLinks.h"

// Raised by a restart checkbox given a new value and by a play-window size that differs from the
// current one; nothing in these files lowers it except the test reset.
M_BYTE g_optionsNeedRestart = 0;
// These start values equal their checkbox rows' defaults, and ResetSavedOptionsForTests puts them
// back to these values.
BOOL TranslationServer = 0;
BOOL TranslationServerAutomatic = 1;
char OptionLanguage[512] = "English";

namespace {

// Option texts are kept to their 512-byte buffers.
constexpr size_t kRadioSize = 512;

// A plain on/off option: live points at the global the client reads, and fallback is only what the
// default query returns, because checkbox lines are written even at their default.
struct CheckboxRow {
    const char* key;
    BOOL* live;
    M_BYTE fallback;
};
// A checkbox read only at start-up: while pending is set, pendingValue stands in for the live
// global, which keeps its start value until the next run.
struct RestartRow {
    const char* key;
    BOOL* live;
    M_BYTE pending;
    M_BYTE pendingValue;
    M_BYTE fallback;
    // The player gave another value since the options last agreed with
    // "tw.cfg".  The live value is no measure: the window's visual sets
    // "Use565" after the file was read, and that is no change to save.
    M_BYTE touched;
};
// A colour or hue option: isHue rows are written as a decimal number, and the others as a 15-bit
// colour spelled "#rrggbb".
struct ColorRow {
    const char* key;
    int* live;
    M_DWORD fallback;
    M_DWORD isHue;
};
// Shared by the slider and font tables; a row's line is left out while live equals fallback.
struct NumberRow {
    const char* key;
    int* live;
    int fallback;
};
// live points at a 512-byte buffer that the setter overwrites with at most 511 characters.
struct RadioRow {
    const char* key;
    char* live;
    const char* fallback;
};

// Order matters: the leading-part lookup returns the first matching row, so a key must come before
// any longer key that begins with it.
CheckboxRow g_checkboxes[] = {
    {"Sound", &Sound, 1},
    {"Music", &Music, 1},
    {"Footsteps", &Footsteps, 1},
    {"AllowPathfind", &AllowPathfind, 1},
    {"HoldTabForCombat", &HoldTabForCombat, 1},
    {"OffsetGumps", &OffsetGumps, 1},
    {"AutoArrangeMinimized", &AutoArrangeMinimized, 1},
    {"AssumePlayAsGhost", &AssumePlayAsGhost, 0},
    {"UseCircleTrans", &UseCircleTrans, 0},
    {"ScaleBarkTimes", &ScaleBarkTimes, 1},
    {"FrameSkipping", &FrameSkipping, 0},
    {"NotorietyQuery", &NotorietyQuery, 1},
    {"ShowIntroAnim", &ShowIntroAnim, 0},
    {"OrderCacheOnStartup", &OrderCacheOnStartup, 0},
    {"SaveJournal", &SaveJournal, 0},
    {"JournalSaveUnicode", &JournalSaveUnicode, 0},
    {"RememberAcctPW", &RememberAcctPW, 0},
    {"FilterPWOn", &FilterPWOn, 0},
    {"ObscenityFilter", &ObscenityFilter, 1},
    {"FullScreen", &FullScreen, 0},
    {"UseToolTips", &UseToolTips, 1},
    {"PopupHelpEnabled", &PopupHelpEnabled, 1},
    {"PopupHelpSticky", &PopupHelpSticky, 0},
    {"PopupHelpPersistant", &PopupHelpPersistant, 1},
    {"TranslationServer", &TranslationServer, 0},
    {"TranslationServerAutomatic", &TranslationServerAutomatic, 1},
    {"ColoredLighting", &ColoredLighting, 0},
    {"ShadedFonts", &ShadedFonts, 0},
    {"ShowIncomingNames", &ShowIncomingNames, 1},
    {"StatReport", &StatReport, 1},
};

// Initialisers run key, live, pending, pendingValue, fallback, touched; every row starts with
// nothing pending and untouched.
RestartRow g_restarts[] = {
    {"Sound8Bit", &Sound8Bit, 0, 0, 0, 0},
    {"ReverseSpeakers", &ReverseSpeakers, 0, 0, 0, 0},
    {"UnicodeSpeech", &UnicodeSpeech, 0, 0, 0, 0},
    {"MouseThread", &MouseThread, 0, 0, 1, 0},
    {"PageFlip", &PageFlip, 0, 0, 1, 0},
    {"GDIFullScreen", &GDIFullScreen, 0, 0, 0, 0},
    {"Use565", &use565, 0, 0, 0, 0},
    {"EnableMessenger", &EnableMessenger, 0, 0, 1, 0},
    {"TWMessengerPing", &TWMessengerPing, 0, 0, 1, 0},
};

// The four initialisers are key, live, fallback and isHue; the highlight rows point into
// HighlightHue, which the colour setter uses to find them.
ColorRow g_colors[] = {
    {"ChatColorInput", &ChatColorInput, 0x7bde, 0},
    {"ChatColorMenuOption", &ChatColorMenuOption, 0x7fe0, 0},
    {"ChatColorName", &ChatColorName, 0x3de0, 0},
    {"ChatColorText", &ChatColorText, 0x7fe0, 0},
    {"ChatColorMutedName", &ChatColorMutedName, 0x000f, 0},
    {"ChatColorMutedText", &ChatColorMutedText, 0x001f, 0},
    {"ChatColorOpsName", &ChatColorOpsName, 0x3c0f, 0},
    {"ChatColorOpsText", &ChatColorOpsText, 0x7c1f, 0},
    {"ChatColorSelfName", &ChatColorSelfName, 0x3def, 0},
    {"ChatColorSelfText", &ChatColorSelfText, 0x7fff, 0},
    {"ChatColorSystemMessage", &ChatColorSystemMessage, 0x03e0, 0},
    {"ChatColorTextBackground", &ChatColorTextBackground, 0, 0},
    {"ChatColorInputBackground", &ChatColorInputBackground, 0, 0},
    {"ChatColorUserListBackground", &ChatColorUserListBackground, 0, 0},
    {"ChatColorConferenceMenuBackground", &ChatColorConferenceMenuBackground, 0x0c63, 0},
    {"ChatColorCommandMenuBackground", &ChatColorCommandMenuBackground, 0x0c63, 0},
    {"ChatColorDialogBackground", &ChatColorDialogBackground, 0, 0},
    {"ToolTipTextColor", &ToolTipTextColor, 0x7fff, 0},
    {"HighlightColorInnocent", &HighlightHue[1], 89, 1},
    {"HighlightColorFriend", &HighlightHue[2], 63, 1},
    {"HighlightColorCanAttack", &HighlightHue[3], 946, 1},
    {"HighlightColorCriminal", &HighlightHue[4], 946, 1},
    {"HighlightColorEnemy", &HighlightHue[5], 144, 1},
    {"HighlightColorMurderer", &HighlightHue[6], 34, 1},
    {"PopupHelpTextColor", &PopupHelpTextColor, 0x7fff, 0},
};

NumberRow g_sliders[] = {
    {"SkillReportDiff", &SkillReportDiff, 20},
    {"SoundVol", &SoundVol, 255},
    {"MusicVol", &MusicVol, 255},
    {"BarkTimeModifier", &BarkTimeModifier, 100},
    {"CircleTransRadius", &CircleTransRadius, 64},
    {"ToolTipPreDelay", &ToolTipPreDelay, 1000},
    {"PopupHelpPreDelay", &PopupHelpPreDelay, 1000},
};

NumberRow g_fonts[] = {
    {"ChatFontNumber", &ChatFontNumber, 2},
    {"BarkFontNumber", &BarkFontNumber, 0},
    {"PopupHelpTextFont", &PopupHelpTextFont, 1},
    {"ToolTipFont", &ToolTipFont, 1},
};

RadioRow g_radios[] = {
    {"FullScreenRes", FullScreenRes, "640x480"},
    {"GamePlayWindowSize", GamePlayWindowSize, "640x480"},
    {"Language", OptionLanguage, "English"},
};

// The last value given for the play-window size, for the next start.
std::string g_pendingWindowSize;

// The line of each saved option (by key) when the options last agreed with
// "tw.cfg"; none before they first did.
std::map<std::string, std::string> g_agreedLines;
// Kept apart from g_agreedLines so that "never agreed" differs from agreeing with a file that has
// no option lines.
bool g_agreed = false;

// The speech and emote hues have no row: they are matched by whole name and read or written
// through DialogButtonCallbacks.
constexpr const char* kSpeechHue = "%SpeechHue";
constexpr const char* kEmoteHue = "%EmoteHue";

// The layout's rule: the name is a leading part of the key.
bool NameMatches(const M_WORD* name, const char* key) {
    // The loop stops at the end of the name, so a shorter name matches any key it begins: "Sou"
    // finds "Sound", but "SoundX" fails when the key's terminator is reached.
    if (!name) return false;
    for (; *name; ++name, ++key)
        if (!*key || *name != static_cast<unsigned char>(*key)) return false;
    return true;
}

// Unlike NameMatches, the key must also end where the name does, so "Sou" does not equal "Sound".
bool NameEquals(const M_WORD* name, const char* key) {
    if (!name) return false;
    for (; *name; ++name, ++key)
        if (*name != static_cast<unsigned char>(*key)) return false;
    return *key == 0;
}

template <class Row, size_t N>
Row* Find(Row (&rows)[N], const M_WORD* name) {
    for (Row& row : rows)
        if (NameMatches(name, row.key)) return &row;
    return nullptr;
}

// A restart option is named with a trailing "$".
RestartRow* FindRestart(const M_WORD* name) {
    if (!name) return nullptr;
    size_t n = 0;
    while (name[n]) ++n;
    // For example, "PageFlip$" becomes "PageFlip" before the lookup; a name without the "$" finds
    // no restart row.
    if (n == 0 || name[n - 1] != '$') return nullptr;
    M_WORD stripped[kRadioSize];
    // A name of exactly 512 characters still fits, because only n-1 of them are copied and the
    // terminator lands at index 511.
    if (n > kRadioSize) return nullptr;
    memcpy(stripped, name, (n - 1) * sizeof(M_WORD));
    stripped[n - 1] = 0;
    return Find(g_restarts, stripped);
}

M_BYTE CurrentRestartValue(const RestartRow& row) {
    // A pending value wins over the live global until the next start, so the window shows what it
    // will be after the restart.
    return row.pending ? row.pendingValue : static_cast<M_BYTE>(*row.live != 0);
}

// The name's low bytes, cut to the 512-byte buffers.
void Narrow(const M_WORD* text, char* out, size_t size) {
    size_t i = 0;
    // Only the low byte of each wide character is kept, and at most size-1 of them; a null text
    // gives an empty string.
    for (; text && text[i] && i + 1 < size; ++i) out[i] = static_cast<char>(text[i] & 0xFF);
    out[i] = 0;
}

// Turns a byte string into a wide name of at most 511 characters, so that byte keys can go through
// the wide-name matchers.
struct Widened {
    M_WORD text[kRadioSize];
    explicit Widened(const char* bytes) {
        size_t i = 0;
        for (; bytes[i] && i + 1 < kRadioSize; ++i) text[i] = static_cast<unsigned char>(bytes[i]);
        text[i] = 0;
    }
};

void SetPlayerHue(BOOL emote, M_DWORD hue) {
    // Without the service installed, a hue change is dropped and the hue query at the next
    // function reads 0.
    if (tw::Service<DialogButtonCallbacks>::IsInstalled())
        DialogButtonCallbacks::Get().SetPlayerHue(emote, static_cast<M_WORD>(hue));
}

M_DWORD PlayerHue(BOOL emote) {
    return tw::Service<DialogButtonCallbacks>::IsInstalled()
               ? DialogButtonCallbacks::Get().PlayerHue(emote)
               : 0;
}

}  // namespace

BOOL IsSavedCheckboxConfigOption(const M_WORD* name) {
    return Find(g_checkboxes, name) || FindRestart(name);
}

M_BYTE GetSavedCheckboxConfigOption(const M_WORD* name) {
    if (CheckboxRow* row = Find(g_checkboxes, name)) return *row->live != 0;
    if (RestartRow* row = FindRestart(name)) return CurrentRestartValue(*row);
    return 0;
}

M_BYTE GetDefaultCheckboxConfigOption(const M_WORD* name) {
    if (CheckboxRow* row = Find(g_checkboxes, name)) return row->fallback;
    if (RestartRow* row = FindRestart(name)) return row->fallback;
    return 0;
}

void SetSavedCheckboxConfigOption(const M_WORD* name, M_BYTE value) {
    // Any non-zero value becomes 1, so the comparisons below and the saved "on"/"off" see only 0
    // or 1.
    value = value != 0;
    // The settings that act at once; the tool-tip code reads its flags from
    // the live settings, so setting the row is their whole effect.
    if (NameMatches(name, "Sound") && tw::Service<SoundManager>::IsInstalled())
        SoundManager::Get().Enable(value);
    if (CheckboxRow* row = Find(g_checkboxes, name)) {
        *row->live = value;
        return;
    }
    RestartRow* row = FindRestart(name);
    if (!row) return;
    // The compare is against what will hold after a restart: with live 0, setting 1 raises the
    // flag and marks the row touched; setting 0 again leaves both as they are.
    if ((!row->pending && (*row->live != 0) != value) ||
        (row->pending && row->pendingValue != value)) {
        g_optionsNeedRestart = 1;
        row->touched = 1;
    }
    // Even a set to the same value records it as pending, so later reads take it from
    // pendingValue.
    row->pending = 1;
    row->pendingValue = value;
}

BOOL IsSavedColorConfigOption(const M_WORD* name) {
    return Find(g_colors, name) || NameEquals(name, kSpeechHue) || NameEquals(name, kEmoteHue);
}

M_DWORD GetSavedColorConfigOption(const M_WORD* name) {
    if (ColorRow* row = Find(g_colors, name)) return static_cast<M_DWORD>(*row->live);
    if (NameEquals(name, kSpeechHue)) return PlayerHue(FALSE);
    if (NameEquals(name, kEmoteHue)) return PlayerHue(TRUE);
    return 0;
}

M_DWORD GetDefaultColorConfigOption(const M_WORD* name) {
    if (ColorRow* row = Find(g_colors, name)) return row->fallback;
    if (NameEquals(name, kSpeechHue) || NameEquals(name, kEmoteHue))
        return static_cast<M_DWORD>(rand() % 1000 + 1);
    return 0;
}

void SetSavedColorConfigOption(const M_WORD* name, M_DWORD value) {
    if (ColorRow* row = Find(g_colors, name)) {
        *row->live = static_cast<int>(value);
        // The highlight keys keep the colour the drawing code reads beside
        // the hue: a negative entry is the hue number itself.
        for (int i = 1; i < HIGHLIGHT_ENTRIES; ++i)
            if (row->live == &HighlightHue[i]) HighlightColor[i] = -static_cast<int>(value);
        return;
    }
    if (NameEquals(name, kSpeechHue)) SetPlayerHue(FALSE, value);
    if (NameEquals(name, kEmoteHue)) SetPlayerHue(TRUE, value);
}

BOOL IsSavedSliderConfigOption(const M_WORD* name) {
    return Find(g_sliders, name) != nullptr;
}

int GetSavedSliderConfigOption(const M_WORD* name) {
    NumberRow* row = Find(g_sliders, name);
    return row ? *row->live : 0;
}

int GetDefaultSliderConfigOption(const M_WORD* name) {
    NumberRow* row = Find(g_sliders, name);
    return row ? row->fallback : 0;
}

void SetSavedSliderConfigOption(const M_WORD* name, int value) {
    // These calls use the leading-part rule against one key, while the row store below takes the
    // first matching slider row.
    if (NameMatches(name, "CircleTransRadius")) {
        if (tw::Service<ConfigHooks>::IsInstalled()) ConfigHooks::Get().SetCircleTransRadius(value);
    } else if (NameMatches(name, "SoundVol")) {
        if (tw::Service<SoundManager>::IsInstalled())
            SoundManager::Get().SetVolume(static_cast<unsigned char>(value < 0     ? 0
                                                                     : value > 255 ? 255
                                                                                   : value));
    }
    if (NumberRow* row = Find(g_sliders, name)) *row->live = value;
}

BOOL IsSavedUnifontConfigOption(const M_WORD* name) {
    return Find(g_fonts, name) != nullptr;
}

int GetSavedUnifontConfigOption(const M_WORD* name) {
    NumberRow* row = Find(g_fonts, name);
    return row ? *row->live : 0;
}

int GetDefaultUnifontConfigOption(const M_WORD* name) {
    NumberRow* row = Find(g_fonts, name);
    return row ? row->fallback : 0;
}

void SetSavedUnifontConfigOption(const M_WORD* name, int value) {
    if (NumberRow* row = Find(g_fonts, name)) *row->live = value;
}

BOOL IsSavedRadioConfigOption(const M_WORD* name) {
    return Find(g_radios, name) != nullptr;
}

const char* GetSavedRadioConfigOption(const M_WORD* name) {
    RadioRow* row = Find(g_radios, name);
    return row ? row->live : "";
}

const char* GetDefaultRadioConfigOption(const M_WORD* name) {
    RadioRow* row = Find(g_radios, name);
    return row ? row->fallback : "";
}

void SetSavedRadioConfigOption(const M_WORD* name, const M_WORD* value) {
    char narrow[kRadioSize];
    Narrow(value, narrow, sizeof narrow);
    if (NameMatches(name, "GamePlayWindowSize")) {
        // Recorded before the row changes; the compare must run before the copy, because
        // afterwards live already holds the new value.
        g_pendingWindowSize = narrow;
        for (RadioRow& row : g_radios)
            if (NameMatches(name, row.key) && strcasecmp(narrow, row.live) != 0)
                g_optionsNeedRestart = 1;
    }
    if (RadioRow* row = Find(g_radios, name)) snprintf(row->live, kRadioSize, "%s", narrow);
    // This tests the whole state, not just this call: setting "FullScreenRes" to "640x480" while
    // the window is "800x600" is turned back into "800x600".
    if (strcasecmp(FullScreenRes, "640x480") == 0 &&
        strcasecmp(GamePlayWindowSize, "800x600") == 0) {
        TWReport::warning(
            "SetSavedRadioConfigOption: cannot set 'GamePlayWindowSize' to '800x600' unless "
            "'FullScreenRes' is at least '800x600'. Setting 'FullScreenRes=800x600'\n");
        // The inner call sets "FullScreenRes", which does not match the window key, and after it
        // the test above is false, so this goes only one call deep.
        SetSavedRadioConfigOption(Widened("FullScreenRes").text, Widened("800x600").text);
    }
}

// Whole keys only: a line whose key merely begins like an option's is an
// ordinary line and is kept.
BOOL IsSavedOptionLine(const char* line) {
    if (!line) return FALSE;
    if (strcmp(line, kSavedOptionsSeparator) == 0) return TRUE;
    // Leading blanks and "=" are skipped, so "  Sound=on" has the key "Sound"; "Sou=on" has no
    // whole key and stays an ordinary line.
    const size_t start = strspn(line, " \t\n\r\f=");
    const size_t length = strcspn(line + start, " \t\n\r\f=");
    // Keys of 511 characters or more cannot be any option and are refused before the fixed buffer
    // is filled.
    if (length == 0 || length >= kRadioSize - 1) return FALSE;
    char key[kRadioSize];
    memcpy(key, line + start, length);
    key[length] = 0;
    const Widened name(key);
    auto whole = [&](const auto& rows) {
        for (const auto& row : rows)
            if (NameEquals(name.text, row.key)) return true;
        return false;
    };
    return whole(g_checkboxes) || whole(g_restarts) || whole(g_colors) || whole(g_sliders) ||
           whole(g_fonts) || whole(g_radios) || NameEquals(name.text, kSpeechHue) ||
           NameEquals(name.text, kEmoteHue);
}

namespace {

// Every saved option's line; with compare, each marked changed against the
// lines of the last agreement (all of them, before the first).
std::vector<SavedOptionState> CollectStates(bool compare) {
    std::vector<SavedOptionState> states;
    // Room for a key plus a 511-character radio value and its "=".
    char line[kRadioSize + 64];
    auto add = [&](const char* key, int n) {
        std::string text;
        // snprintf returns the length it wanted, which may be more than it wrote, so the copy is
        // capped at the buffer's text; a count of 0 stands for "default, no line".
        if (n > 0) text.assign(line, static_cast<size_t>(n) < sizeof line ? n : sizeof line - 1);
        const auto agreed = g_agreedLines.find(key);
        // Without compare, every option is marked changed, which is what SavedOptionStates gives
        // before the first agreement.
        const bool changed = !compare || agreed == g_agreedLines.end() || agreed->second != text;
        states.push_back({key, std::move(text), changed});
    };
    for (const CheckboxRow& row : g_checkboxes)
        add(row.key, snprintf(line, sizeof line, "%s=%s", row.key, *row.live ? "on" : "off"));
    for (const RestartRow& row : g_restarts) {
        const M_BYTE value = CurrentRestartValue(row);
        add(row.key, value != row.fallback
                         ? snprintf(line, sizeof line, "%s=%s", row.key, value ? "on" : "off")
                         : 0);
        // Only the player changes a restart option: its live value may be
        // the window's (see touched).
        if (compare) states.back().changedHere = row.touched != 0;
    }
    for (const ColorRow& row : g_colors) {
        const M_DWORD v = static_cast<M_DWORD>(*row.live);
        int n = 0;
        if (v != row.fallback)
            n = row.isHue ? snprintf(line, sizeof line, "%s=%d", row.key, *row.live)
                          : snprintf(line, sizeof line, "%s=#%02x%02x%02x", row.key,
                                     (v >> 7) & 0xF8, (v >> 2) & 0xF8, (v & 0x1F) * 8);
        add(row.key, n);
    }
    for (const NumberRow& row : g_sliders)
        add(row.key, *row.live != row.fallback
                         ? snprintf(line, sizeof line, "%s=%d", row.key, *row.live)
                         : 0);
    for (const NumberRow& row : g_fonts)
        add(row.key, *row.live != row.fallback
                         ? snprintf(line, sizeof line, "%s=%d", row.key, *row.live)
                         : 0);
    for (const RadioRow& row : g_radios)
        add(row.key, strcmp(row.live, row.fallback) != 0
                         ? snprintf(line, sizeof line, "%s=%s", row.key, row.live)
                         : 0);
    return states;
}

}  // namespace

std::vector<SavedOptionState> SavedOptionStates() {
    // Until RememberSavedOptions first runs, g_agreed is false and every option comes back
    // changed.
    return CollectStates(g_agreed);
}

// Every non-empty option line, with no comparison, so options left at their default give no line.
std::string SavedOptionLines() {
    std::string out;
    for (const SavedOptionState& state : CollectStates(false))
        if (!state.line.empty()) out += state.line + "\r\n";
    return out;
}

void RememberSavedOptions() {
    // Entries for options now at their default are stored as empty lines; pending restart values
    // are kept, and only touched is cleared.
    for (const SavedOptionState& state : CollectStates(false))
        g_agreedLines[state.key] = state.line;
    g_agreed = true;
    for (RestartRow& row : g_restarts) row.touched = 0;
}

// Only the state owned here and the three globals defined above are reset; the table globals that
// are defined elsewhere keep their values.
void ResetSavedOptionsForTests() {
    for (RestartRow& row : g_restarts) row.pending = row.pendingValue = row.touched = 0;
    g_optionsNeedRestart = 0;
    g_agreedLines.clear();
    g_agreed = false;
    g_pendingWindowSize.clear();
    TranslationServer = 0;
    TranslationServerAutomatic = 1;
    snprintf(OptionLanguage, sizeof OptionLanguage, "%s", "English");
}
