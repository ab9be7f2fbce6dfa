// Reading and writing "macros.txt" and "keynames.txt", and the text form of
// one macro action.
#include <strings.h>
#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "FileManager.h"
#include "FrameBuf.h"
#include "Platform.h"
#include "Service.h"
#include "TWReport.h"
#include "app/App.h"
#include "app/Macros.h"
#include "config/Color.h"
#include "config/TextLine.h"
#include "dialogs/SkillGump.h"
#include "dialogs/SpellBook.h"

const char* const g_macroActionNames[MACRO_ACTION_COUNT] = {
    "NULL",       "Say",         "Emote",      "Whisper",    "Yell",       "Walk",
    "War/Peace",  "Paste",       "Open",       "Close",      "Minimize",   "Maximize",
    "OpenDoor",   "UseSkill",    "LastSkill",  "CastSpell",  "LastSpell",  "LastObject",
    "Bow",        "Salute",      "QuitGame",   "AllNames",   "LastTarget", "TargetSelf",
    "Arm/Disarm", "WaitForTarg", "TargetNext", "AttackLast", "Delay",      "CircleTrans",
    "Command",    "CloseGumps"};

const char* const g_macroDirections[MACRO_DIRECTION_COUNT] = {"NW", "N", "NE", "E",
                                                              "SE", "S", "SW", "W"};

const char* const g_macroWindows[MACRO_WINDOW_COUNT] = {
    "Configuration", "Paperdoll", "Status",   "Journal",  "Skills",
    "Spellbook",     "Chat",      "Backpack", "Overview", "Mail"};

int g_macroCount = 0;
char* g_keyNames[MAX_KEY_NAMES] = {};
int g_keyNameCount = 0;

namespace {

bool TakesText(int action) {
    return (action >= MACRO_SAY && action <= MACRO_YELL) || action == MACRO_DELAY;
}

bool IsWindowAction(int action) {
    return action >= MACRO_OPEN && action <= MACRO_MAXIMIZE;
}

char* CopyText(const char* text) {
    size_t n = strlen(text);
    char* copy = new char[n + 1];
    memcpy(copy, text, n + 1);
    return copy;
}

// The keysym of a key name, 0 when the window system knows none.
M_DWORD KeySymFromName(const char* name) {
    return PlatformHooks::Get().KeySymFromName(name);
}

const char* KeySymName(M_DWORD keysym) {
    return PlatformHooks::Get().KeySymName(keysym);
}

// Splits a header line such as "F1 0 1 0" from its end: the last three '0'
// or '1' characters are the flags, the text before the first of them, less
// one blank, is the key name.  False when the line has no three flags or no
// name; nothing before the line start is read.
bool ParseHeader(const std::string& line, std::string& name, int flags[3]) {
    size_t pos = line.size();
    size_t first = 0;
    for (int found = 2; found >= 0; --found) {
        while (pos > 0 && line[pos - 1] != '0' && line[pos - 1] != '1') --pos;
        if (pos == 0) return false;
        --pos;
        flags[found] = line[pos] - '0';
        first = pos;
    }
    size_t end = first;
    if (end > 0 && line[end - 1] == ' ') --end;
    if (end == 0) return false;
    name = line.substr(0, end);
    return true;
}

// The key code of a key name by the event pump's tables, trying the name
// with a lower-case first letter when the name itself gives none; keysym
// is the one that gave the code.
M_DWORD LookUpKey(std::string& name, M_DWORD& keysym) {
    keysym = KeySymFromName(name.c_str());
    M_DWORD code = keysym ? TranslateKeySym(keysym) : 0;
    if (code == 0 && !name.empty()) {
        name[0] = static_cast<char>(tolower(static_cast<unsigned char>(name[0])));
        M_DWORD other = KeySymFromName(name.c_str());
        if (other) {
            keysym = other;
            code = TranslateKeySym(other);
        }
    }
    return code;
}

// The file has more to read.  A read error ends it like the end of the
// file: the line reader gives an empty line for it, again and again.
bool MoreToRead(FILE* f) {
    return !feof(f) && !ferror(f);
}

// The lines of "macros.txt", ended as ReadTextLine ends lines (LF, CR,
// CR LF, LF CR) but taken whole: a Say text, or a line the client cannot
// read and keeps as written, may be longer than the 263 characters that
// reader keeps, and a line cut on reading would be written back cut.
class MacroFileLines {
public:
    explicit MacroFileLines(const std::string& text) : text_(text) {}
    bool More() const { return at_ < text_.size(); }
    std::string Next() {
        const size_t end = text_.find_first_of("\r\n", at_);
        if (end == std::string::npos) {
            std::string line = text_.substr(at_);
            at_ = text_.size();
            return line;
        }
        std::string line = text_.substr(at_, end - at_);
        at_ = end + 1;
        const char other = text_[end] == '\n' ? '\r' : '\n';
        if (at_ < text_.size() && text_[at_] == other) ++at_;
        return line;
    }

private:
    const std::string& text_;
    size_t at_ = 0;
};

// Hands each line to onLine up to the next that begins with '#' (which is
// consumed) or the end of the file.
template <typename F>
void ReadBlock(MacroFileLines& lines, F onLine) {
    while (lines.More()) {
        const std::string line = lines.Next();
        if (line[0] == '#') return;
        if (line.empty() && !lines.More()) return;
        onLine(line);
    }
}

// A line of the file as the report quotes it: whole, or, past what a report
// line holds with room for the rest of its text, its start and its length.
std::string QuotedLine(const std::string& line, char quote) {
    constexpr size_t kShown = 200;
    if (line.size() <= kShown) return quote + line + quote;
    return quote + line.substr(0, kShown) + "..." + quote + " (" + std::to_string(line.size()) +
           " characters)";
}

void LoadKeyNames() {
    FILE* f = FileManager::open("keynames.txt", "r");
    if (!f) return;
    while (MoreToRead(f) && g_keyNameCount < MAX_KEY_NAMES) {
        const char* line = ReadTextLine(f);
        if (line[0] == 0 && !MoreToRead(f)) break;
        g_keyNames[g_keyNameCount++] = CopyText(line);
    }
    FileManager::close(f);
}

}  // namespace

CMacro* GetMacro(int index) {
    CMacro* macro = g_macroList;
    for (int i = 0; macro && i < index; ++i) macro = macro->next;
    return index < 0 ? nullptr : macro;
}

void FreeMacroList() {
    // A macro the step engine is running goes with the list, and so do its
    // wait, delay and retries: they must not hold up the next macro.
    g_macroState.running = nullptr;
    g_macroState.isRunning = FALSE;
    g_macroState.nextAction = 0;
    g_macroState.retryCounter = 0;
    g_macroState.waitCounter = 0;
    g_macroState.delayActive = FALSE;
    while (g_macroList) {
        CMacro* macro = g_macroList;
        g_macroList = macro->next;
        for (CMacroAction& a : macro->actions) delete[] a.text;
        delete macro;
    }
    g_macroCount = 0;
}

void FreeMacros() {
    FreeMacroList();
    for (int i = 0; i < g_keyNameCount; ++i) {
        delete[] g_keyNames[i];
        g_keyNames[i] = nullptr;
    }
    g_keyNameCount = 0;
}

namespace {

// The argument as the file names it; a kept argument (-1) is its words as
// read, and one out of range with no words names nothing.
const char* ArgumentName(const CMacroAction& action) {
    const int id = action.action;
    const int arg = action.argument;
    const char* name = nullptr;
    if (TakesText(id)) return action.text ? action.text : "";
    if (id == MACRO_WALK) {
        if (arg >= 0 && arg < MACRO_DIRECTION_COUNT) name = g_macroDirections[arg];
    } else if (IsWindowAction(id)) {
        if (arg >= 0 && arg < MACRO_WINDOW_COUNT) name = g_macroWindows[arg];
    } else if (id == MACRO_USE_SKILL) {
        name = arg >= 0 ? GetSkillName(arg) : nullptr;
    } else if (id == MACRO_CAST_SPELL) {
        const char* spell = arg >= 0 ? GetSpellTableName(arg) : nullptr;
        if (spell) name = StripParenthesis(spell);
    } else if (id == MACRO_ARM_DISARM) {
        return arg == 1 ? "LeftHand" : "RightHand";
    } else {
        return "";
    }
    if (!name && action.text) name = action.text;
    return name ? name : "";
}

// Whether any skill has a name yet: before the server names them, a skill
// name of the file cannot be checked.
bool SkillNamesKnown() {
    for (int i = 0; i < GetSkillNameCount(); ++i)
        if (GetSkillName(i)) return true;
    return false;
}

int FindName(const char* name, const char* const* names, int count) {
    for (int i = 0; i < count; ++i)
        if (strcmp(name, names[i]) == 0) return i;
    return -1;
}

}  // namespace

namespace {

// The line an action is written as, of any length: "macros.txt" reads its
// lines whole.
std::string MacroActionLine(const CMacroAction& action) {
    const int id = action.action;
    if (id > MACRO_NULL && id < MACRO_ACTION_COUNT) {
        std::string line = g_macroActionNames[id];
        const char* argument = ArgumentName(action);
        if (*argument) line.append(" ").append(argument);
        return line;
    }
    // A line kept as it was read, or an empty slot.
    return id == MACRO_NULL && action.text ? action.text : g_macroActionNames[MACRO_NULL];
}

bool HoldsLineEnd(const std::string& line) {
    return line.find_first_of("\r\n") != std::string::npos;
}

}  // namespace

bool FormatMacroAction(const CMacroAction& action, char* buffer, size_t size) {
    if (!buffer || size == 0) return false;
    const std::string line = MacroActionLine(action);
    snprintf(buffer, size, "%s", line.c_str());
    return line.size() < size && !HoldsLineEnd(line);
}

bool ParseMacroAction(const char* line, CMacroAction& action) {
    delete[] action.text;
    action = CMacroAction{};
    if (!line) return true;

    // The first word, the next word and the rest of the line after the
    // first word with runs of blanks made single, each whole.
    std::string first, second, rest;
    int word = 0;
    for (const char* p = line; *p;) {
        while (*p == ' ') ++p;
        if (!*p) break;
        const char* start = p;
        while (*p && *p != ' ') ++p;
        const std::string text(start, static_cast<size_t>(p - start));
        if (word == 0) {
            first = text;
        } else {
            if (word == 1) second = text;
            if (!rest.empty()) rest += ' ';
            rest += text;
        }
        ++word;
    }

    // An empty line, and the name of the empty slot, are no action.
    if (first.empty() || first == g_macroActionNames[MACRO_NULL]) return true;
    const int id = FindName(first.c_str(), g_macroActionNames, MACRO_ACTION_COUNT);
    if (id <= MACRO_NULL) {
        action.text = CopyText(line);
        return false;
    }
    action.action = id;

    int argument = 0;
    bool checked = true;
    if (TakesText(id)) {
        action.text = CopyText(rest.c_str());
        return true;
    } else if (id == MACRO_WALK) {
        argument = FindName(second.c_str(), g_macroDirections, MACRO_DIRECTION_COUNT);
    } else if (IsWindowAction(id)) {
        argument = FindName(second.c_str(), g_macroWindows, MACRO_WINDOW_COUNT);
    } else if (id == MACRO_USE_SKILL) {
        argument = -1;
        for (int i = 0; i < GetSkillNameCount() && argument < 0; ++i) {
            const char* skill = GetSkillName(i);
            if (skill && rest == skill) argument = i;
        }
        checked = SkillNamesKnown();
    } else if (id == MACRO_CAST_SPELL) {
        argument = -1;
        for (int i = 0; i < SPELL_TABLE_SIZE && argument < 0; ++i) {
            const char* spell = GetSpellTableName(i);
            if (spell && rest == StripParenthesis(spell)) argument = i;
        }
    } else if (id == MACRO_ARM_DISARM) {
        argument = strcasecmp(second.c_str(), "LeftHand") == 0 ? 1 : 2;
    }
    action.argument = argument;
    if (argument >= 0) return true;
    action.text = CopyText(rest.c_str());
    return !checked;
}

namespace {

const char* const kMacroFile = "macros.txt";

// The path the macros are read from and written to: the file found when
// they were read, else the working directory's.
const char* MacroPath() {
    const char* actual = FileManager::getActualName(kMacroFile);
    return actual ? actual : kMacroFile;
}

// The macros of a file's text in file order (a list the caller frees with
// FreeMacroChain).  A block whose key the window system does not know is
// skipped with a log line, and so is a line that names something unknown,
// which is kept; caller (null: no log) names the reader.
CMacro* ParseMacros(const std::string& text, const char* caller) {
    CMacro* head = nullptr;
    CMacro** tail = &head;
    MacroFileLines lines(text);
    while (lines.More()) {
        const std::string header = lines.Next();
        if (header.empty()) continue;
        std::string name;
        int flags[3];
        M_DWORD keysym = 0;
        M_DWORD code = 0;
        if (ParseHeader(header, name, flags)) {
            code = LookUpKey(name, keysym);
            // The next save writes the list without it: say so now.
            if (code == 0 && caller)
                TWReport::warning("%s: key %s is unknown; its macro is skipped.\n", caller,
                                  QuotedLine(name, '\'').c_str());
        } else if (caller) {
            TWReport::warning("%s: malformed macro header %s skipped.\n", caller,
                              QuotedLine(header, '\'').c_str());
        }
        if (code == 0) {
            ReadBlock(lines, [](const std::string&) {});
            continue;
        }
        CMacro* macro = new CMacro;
        macro->keyCode = code;
        macro->keySym = keysym | MACRO_KEYSYM_BIT;
        macro->control = flags[0] ? 1 : 0;
        macro->alt = flags[1] ? 1 : 0;
        macro->shift = flags[2] ? 1 : 0;
        *tail = macro;
        tail = &macro->next;
        ReadBlock(lines, [macro, caller, &header](const std::string& line) {
            if (macro->actionCount >= MAX_MACRO_ACTIONS) return;
            if (!ParseMacroAction(line.c_str(), macro->actions[macro->actionCount++]) && caller)
                TWReport::warning(
                    "%s: the line %s of the macro of %s names an action, direction, window, "
                    "skill or spell that is unknown; it is kept as written and does nothing.\n",
                    caller, QuotedLine(line, '\'').c_str(), QuotedLine(header, '"').c_str());
        });
    }
    return head;
}

void FreeMacro(CMacro* macro) {
    for (CMacroAction& a : macro->actions) delete[] a.text;
    delete macro;
}

void FreeMacroChain(CMacro* head) {
    while (head) {
        CMacro* next = head->next;
        FreeMacro(head);
        head = next;
    }
}

// A macro as "macros.txt" writes it: the key's name and the three flags,
// an action a line, the end mark; empty when its key has no name.  An
// action whose line would not read back as it stands (a skill name from
// the server with a line end in it) is left out, said in the log when
// caller names the writer: it would add lines, even macros, of its own.
std::string MacroBlock(const CMacro& macro, const char* caller = nullptr) {
    const char* name = KeySymName(macro.keySym & ~MACRO_KEYSYM_BIT);
    if (!name) return {};
    std::string text = name;
    text += macro.control ? " 1" : " 0";
    text += macro.alt ? " 1" : " 0";
    text += macro.shift ? " 1\n" : " 0\n";
    const M_DWORD count =
        macro.actionCount < MAX_MACRO_ACTIONS ? macro.actionCount : MAX_MACRO_ACTIONS;
    for (M_DWORD i = 0; i < count; ++i) {
        const std::string line = MacroActionLine(macro.actions[i]);
        if (!HoldsLineEnd(line)) {
            text += line;
            text += '\n';
        } else if (caller) {
            TWReport::warning(
                "%s: action %u of the macro of \"%s %u %u %u\" holds a line end; it is not "
                "saved.\n",
                caller, i + 1, name, macro.control ? 1u : 0u, macro.alt ? 1u : 0u,
                macro.shift ? 1u : 0u);
        }
    }
    text += "########\n";
    return text;
}

// The key line of a block, for the log.
std::string MacroKeyLine(const CMacro& macro) {
    const std::string block = MacroBlock(macro);
    return block.substr(0, block.find('\n'));
}

// Macros are told apart by their key and its three flags.
bool SameKey(const CMacro& a, const CMacro& b) {
    return a.keySym == b.keySym && a.control == b.control && a.alt == b.alt && a.shift == b.shift;
}

CMacro* FindByKey(CMacro* list, const CMacro& like) {
    for (; list; list = list->next)
        if (SameKey(*list, like)) return list;
    return nullptr;
}

bool SameMacro(const CMacro* a, const CMacro* b) {
    return a && b && MacroBlock(*a) == MacroBlock(*b);
}

// Gives `to` the actions (copies of the texts) of `from`.
void TakeActions(CMacro& to, const CMacro& from) {
    for (CMacroAction& a : to.actions) {
        delete[] a.text;
        a = CMacroAction{};
    }
    to.keyCode = from.keyCode;
    to.actionCount = from.actionCount;
    for (M_DWORD i = 0; i < from.actionCount && i < MAX_MACRO_ACTIONS; ++i) {
        to.actions[i].action = from.actions[i].action;
        to.actions[i].argument = from.actions[i].argument;
        if (from.actions[i].text) to.actions[i].text = CopyText(from.actions[i].text);
    }
}

void RemoveFromList(CMacro* macro) {
    // A macro that runs stops with it.
    if (g_macroState.running == macro) {
        g_macroState.running = nullptr;
        g_macroState.isRunning = FALSE;
    }
    for (CMacro** link = &g_macroList; *link; link = &(*link)->next)
        if (*link == macro) {
            *link = macro->next;
            FreeMacro(macro);
            --g_macroCount;
            return;
        }
}

void AppendToList(const CMacro& from) {
    CMacro** tail = &g_macroList;
    while (*tail) tail = &(*tail)->next;
    CMacro* macro = new CMacro;
    macro->keySym = from.keySym;
    macro->control = from.control;
    macro->alt = from.alt;
    macro->shift = from.shift;
    TakeActions(*macro, from);
    *tail = macro;
    ++g_macroCount;
}

// "macros.txt" no longer holds what the client last read from or wrote to
// it: someone edited it meanwhile (README has the newcomer add lines while
// the game runs).  Their edits join the client's list before it is written,
// each with a log line: a macro added or changed in the file is taken into
// the list (and works at once) unless the game changed the same key's macro
// too, when the game's is written and the file's is named in the log as
// replaced; one removed from the file goes unless the game changed it.
// TRUE when the list changed.
BOOL TakeEditsOfTheFile(const std::string& base, const std::string& file) {
    CMacro* before = ParseMacros(base, nullptr);
    CMacro* now = ParseMacros(file, "CApp::SaveMacros");
    BOOL changed = FALSE;
    for (const CMacro* edited = now; edited; edited = edited->next) {
        const CMacro* was = FindByKey(before, *edited);
        if (SameMacro(was, edited)) continue;
        CMacro* mine = FindByKey(g_macroList, *edited);
        const std::string key = MacroKeyLine(*edited);
        if (!mine) {
            AppendToList(*edited);
            TWReport::warning(
                "CApp::SaveMacros: the macro of \"%s\", %s 'macros.txt' since it was read, is "
                "kept.\n",
                key.c_str(), was ? "changed in" : "added to");
            changed = TRUE;
        } else if (SameMacro(mine, edited)) {
            continue;
        } else if (was && SameMacro(mine, was)) {
            TakeActions(*mine, *edited);
            TWReport::warning(
                "CApp::SaveMacros: the macro of \"%s\", changed in 'macros.txt' since it was "
                "read, is kept as changed there.\n",
                key.c_str());
            changed = TRUE;
        } else {
            TWReport::warning(
                "CApp::SaveMacros: the macro of \"%s\" was changed both in 'macros.txt' and in "
                "the game; the game's is written, and this one from the file is replaced:\n",
                key.c_str());
            // Line by line: the report keeps a value's line ends inside its line.
            const std::string block = MacroBlock(*edited);
            for (size_t at = 0, end; (end = block.find('\n', at)) != std::string::npos;
                 at = end + 1)
                TWReport::print("%.*s\n", static_cast<int>(end - at), block.c_str() + at);
        }
    }
    for (const CMacro* was = before; was; was = was->next) {
        if (FindByKey(now, *was)) continue;
        CMacro* mine = FindByKey(g_macroList, *was);
        if (!mine || !SameMacro(mine, was)) continue;
        TWReport::warning(
            "CApp::SaveMacros: the macro of \"%s\", removed from 'macros.txt' since it was "
            "read, stays removed.\n",
            MacroKeyLine(*was).c_str());
        RemoveFromList(mine);
        changed = TRUE;
    }
    FreeMacroChain(before);
    FreeMacroChain(now);
    return changed;
}

// The text a list of macros is written as (null caller: no log).
std::string MacrosText(const CMacro* list, const char* caller) {
    std::string text;
    for (const CMacro* macro = list; macro; macro = macro->next) {
        const std::string block = MacroBlock(*macro, caller);
        if (block.empty() && caller)
            TWReport::warning("%s: key 0x%x has no name; macro not saved.\n", caller,
                              macro->keySym & ~MACRO_KEYSYM_BIT);
        text += block;
    }
    return text;
}

}  // namespace

void CApp::LoadMacros() {
    FreeMacros();
    LoadKeyNames();

    // The file is read whole and remembered (nothing, when it is missing):
    // the save tells from it what someone changed in the file since.
    std::string text;
    if (FILE* f = FileManager::open(kMacroFile, "rt")) {
        char chunk[4096];
        size_t n;
        while ((n = fread(chunk, 1, sizeof chunk, f)) > 0) text.append(chunk, n);
        FileManager::close(f);
    }
    FileManager::rememberContents(MacroPath(), text.data(), text.size());
    g_macroList = ParseMacros(text, "CApp::LoadMacros");
    for (CMacro* m = g_macroList; m; m = m->next) ++g_macroCount;
}

BOOL CApp::SaveMacros() {
    const char* path = MacroPath();
    // A second client in the folder saves between the look at the file and
    // the write no more: what it saved is taken in, not lost.
    FolderTurn turn(path);
    std::string file;
    const std::string* base = FileManager::rememberedContents(path);
    // Macros as the file held them when it was last read or written: the
    // same list is no change of this client's, and is not written again.
    bool changedHere = true;
    if (base) {
        CMacro* before = ParseMacros(*base, nullptr);
        changedHere = MacrosText(before, nullptr) != MacrosText(g_macroList, nullptr);
        FreeMacroChain(before);
    }
    // A file that is gone (or emptied) holds no edit to take: no client
    // removes or empties it, and the list is written as it stands.
    const bool changedThere = base && FileManager::changedSinceRemembered(path, &file);
    struct stat st {};
    const bool gone = (stat(path, &st) != 0 && errno == ENOENT) || (changedThere && file.empty());
    const bool edited = changedThere && !gone;
    const BOOL changed = edited ? TakeEditsOfTheFile(*base, file) : FALSE;
    if (!changedHere && !gone) {
        // The file's edits are the client's now; the file stays as it is.
        if (edited) FileManager::rememberContents(path, file.data(), file.size());
        return changed;
    }
    const std::string text = MacrosText(g_macroList, "CApp::SaveMacros");
    // Written over the file that was read (the working directory's when none
    // was), through a temporary file renamed over it where its folder allows,
    // so that a failed write never costs the macros already saved.
    FileManager::Replacement r;
    if (FileManager::replaceWhole(path, text.data(), text.size(), "CApp::SaveMacros",
                                  FileManager::REPLACE_REMEMBER, &r) == 0)
        return changed;
    if (!r.created)
        TWReport::error("CApp::SaveMacros: cannot open file 'macros.txt' for writing.\n");
    else
        TWReport::error("CApp::SaveMacros: writing 'macros.txt' failed.\n");
    return changed;
}
