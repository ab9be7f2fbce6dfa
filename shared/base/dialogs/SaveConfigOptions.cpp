// SaveConfigOptions: "tw.cfg" keeps the user's own lines in their order,
// then one separator and the saved options.  The old block (separator and
// option lines wherever they stand) is dropped first, so rewrites neither
// pile up separators nor repeat keys.  Two clients may share the folder:
// each writes the options it changed and keeps the other's.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include "FileManager.h"
#include "Service.h"
#include "TWReport.h"
#include "config/Config.h"
#include "dialogs/DialogLinks.h"
#include "dialogs/SavedOptions.h"

namespace {

// Splits the file into lines at CR LF, LF CR, LF or CR, as the line reader
// ends them; the text after the last line end is a line too.
std::vector<std::string> SplitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t stop = bytes.find_first_of("\r\n", pos);
        if (stop == std::string::npos) {
            lines.push_back(bytes.substr(pos));
            break;
        }
        lines.push_back(bytes.substr(pos, stop - pos));
        size_t next = stop + 1;
        if (next < bytes.size() && bytes[next] != bytes[stop] &&
            (bytes[next] == '\r' || bytes[next] == '\n'))
            ++next;
        pos = next;
    }
    return lines;
}

// A line's key: from its first character that is no blank, tab, line end,
// form feed or "=" up to the next such character, as the option test reads
// it.
std::string KeyOf(const std::string& line) {
    const size_t start = line.find_first_not_of(" \t\r\n\f=");
    if (start == std::string::npos) return {};
    return line.substr(start, line.find_first_of(" \t\r\n\f=", start) - start);
}

// The last line of each saved option in a file's lines, by key: the one the
// reader applies last, and so the one in effect.
std::map<std::string, std::string> OptionLines(const std::vector<std::string>& lines) {
    std::map<std::string, std::string> found;
    for (const std::string& line : lines)
        if (line != kSavedOptionsSeparator && line.find('\0') == std::string::npos &&
            IsSavedOptionLine(line.c_str()))
            found[KeyOf(line)] = line;
    return found;
}

std::string LineOf(const std::map<std::string, std::string>& lines, const char* key) {
    const auto it = lines.find(key);
    return it == lines.end() ? std::string() : it->second;
}

}  // namespace

void SaveConfigOptions() {
    TWReport::print("SaveConfigOptions: save character specific info.\n");
    if (tw::Service<DialogButtonCallbacks>::IsInstalled())
        DialogButtonCallbacks::Get().SaveCharData();
    TWReport::print("SaveConfigOptions: saved character specific info.\n");

    std::vector<SavedOptionState> options = SavedOptionStates();
    // No client removes "tw.cfg": one that is gone holds nobody's options,
    // and gets every one of this client's.
    struct stat st {};
    const bool gone = stat("tw.cfg", &st) != 0 && errno == ENOENT;
    bool changed = false;
    for (SavedOptionState& option : options) {
        option.changedHere = option.changedHere || gone;
        changed = changed || option.changedHere;
    }
    if (!changed) {
        TWReport::print("SaveConfigOptions: no option changed; 'tw.cfg' is left as it is.\n");
        return;
    }

    // A second client in the folder writes "tw.cfg" between this read and
    // the write no more: the lines it wrote are kept.
    FolderTurn turn("tw.cfg");
    std::string bytes;
    std::vector<std::string> lines, kept;
    if (ReadConfigFileBytes(&bytes)) {
        lines = SplitLines(bytes);
        for (const std::string& line : lines)
            // A NUL would hide the rest of the line from the key test.
            if (!IsSavedOptionLine(line.c_str()) || line.find('\0') != std::string::npos)
                kept.push_back(line);
    } else if (access("tw.cfg", F_OK) == 0) {
        // Written without them, the user's own lines would be lost.
        TWReport::error("SaveConfigOptions: cannot read 'tw.cfg'; options not saved.\n");
        return;
    }

    TWReport::print("SaveConfigOptions: strip any trailing empty lines.\n");
    while (!kept.empty() && kept.back().empty()) kept.pop_back();

    // Another client of the folder (or the player's editor) may have
    // written options since this client's last agreed with the file: an
    // option changed here is written from its setting, the later change;
    // every other keeps the file's line.  Where both changed one option,
    // the log says which line gives way.
    const std::map<std::string, std::string> inFile = OptionLines(lines);
    const std::string* known = ConfigFileAsKnown();
    const std::map<std::string, std::string> asKnown =
        known ? OptionLines(SplitLines(*known)) : inFile;
    std::string text;
    for (const std::string& line : kept) text += line + "\r\n";
    text += kSavedOptionsSeparator;
    text += "\r\n";
    for (const SavedOptionState& option : options) {
        const std::string theirs = LineOf(inFile, option.key);
        const std::string& line = option.changedHere ? option.line : theirs;
        if (option.changedHere && theirs != LineOf(asKnown, option.key) && theirs != line) {
            if (theirs.empty())
                TWReport::warning(
                    "SaveConfigOptions: 'tw.cfg' was changed since it was read; its default "
                    "for '%s' gives way to this client's \"%s\".\n",
                    option.key, line.c_str());
            else if (line.empty())
                TWReport::warning(
                    "SaveConfigOptions: 'tw.cfg' was changed since it was read; its line \"%s\" "
                    "gives way to this client's setting, which is its default.\n",
                    theirs.c_str());
            else
                TWReport::warning(
                    "SaveConfigOptions: 'tw.cfg' was changed since it was read; its line \"%s\" "
                    "gives way to this client's \"%s\".\n",
                    theirs.c_str(), line.c_str());
        }
        if (!line.empty()) text += line + "\r\n";
    }
    // The same file again is no save.
    if (text == bytes)
        FileManager::rememberContents("tw.cfg", bytes.data(), bytes.size());
    else if (!ReplaceConfigFile(text, "SaveConfigOptions"))
        return;
    RememberSavedOptions();
}
