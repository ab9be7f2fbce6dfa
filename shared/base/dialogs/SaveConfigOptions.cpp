// SaveConfigOptions: "tw.cfg" keeps the user's own lines in their order,
// then one separator and the saved options.  The old block (separator and
// option lines wherever they stand) is dropped first, so rewrites neither
// pile up separators nor repeat keys.
#include <unistd.h>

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

bool Holds(const std::vector<std::string>& lines, const std::string& line) {
    for (const std::string& l : lines)
        if (l == line) return true;
    return false;
}

// A line's key: up to the first blank, tab, line end, form feed or "=".
std::string KeyOf(const std::string& line) {
    return line.substr(0, line.find_first_of(" \t\r\n\f="));
}

// The saved options of "tw.cfg" are rewritten from the game's settings.  A
// line of one that someone wrote into the file since the client last read
// or wrote it therefore gives way; the log names it and what replaces it,
// so that nothing goes unseen.
void ReportReplacedLines(const std::string& bytes, const std::string& text) {
    const std::string* known = ConfigFileAsKnown();
    if (!known || *known == bytes) return;
    const std::vector<std::string> before = SplitLines(*known), written = SplitLines(text);
    for (const std::string& line : SplitLines(bytes)) {
        if (line == kSavedOptionsSeparator || line.find('\0') != std::string::npos ||
            !IsSavedOptionLine(line.c_str()) || Holds(before, line) || Holds(written, line))
            continue;
        const std::string key = KeyOf(line);
        const std::string* now = nullptr;
        for (const std::string& w : written)
            if (KeyOf(w) == key) now = &w;
        if (now)
            TWReport::warning(
                "SaveConfigOptions: 'tw.cfg' was changed since it was read; its line \"%s\" "
                "gives way to the setting of the game, \"%s\".\n",
                line.c_str(), now->c_str());
        else
            TWReport::warning(
                "SaveConfigOptions: 'tw.cfg' was changed since it was read; its line \"%s\" "
                "gives way to the setting of the game, which is its default.\n",
                line.c_str());
    }
}

}  // namespace

void SaveConfigOptions() {
    TWReport::print("SaveConfigOptions: save character specific info.\n");
    if (tw::Service<DialogButtonCallbacks>::IsInstalled())
        DialogButtonCallbacks::Get().SaveCharData();
    TWReport::print("SaveConfigOptions: saved character specific info.\n");

    // A second client in the folder writes "tw.cfg" between this read and
    // the write no more: the lines it wrote are kept.
    FolderTurn turn("tw.cfg");
    std::string bytes;
    std::vector<std::string> kept;
    if (ReadConfigFileBytes(&bytes)) {
        for (std::string& line : SplitLines(bytes))
            // A NUL would hide the rest of the line from the key test.
            if (!IsSavedOptionLine(line.c_str()) || line.find('\0') != std::string::npos)
                kept.push_back(std::move(line));
    } else if (access("tw.cfg", F_OK) == 0) {
        // Written without them, the user's own lines would be lost.
        TWReport::error("SaveConfigOptions: cannot read 'tw.cfg'; options not saved.\n");
        return;
    }

    TWReport::print("SaveConfigOptions: strip any trailing empty lines.\n");
    while (!kept.empty() && kept.back().empty()) kept.pop_back();

    std::string text;
    for (const std::string& line : kept) text += line + "\r\n";
    text += kSavedOptionsSeparator;
    text += "\r\n";
    text += SavedOptionLines();
    ReportReplacedLines(bytes, text);
    ReplaceConfigFile(text, "SaveConfigOptions");
}
