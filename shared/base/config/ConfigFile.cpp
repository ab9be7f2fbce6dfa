// Writing single keys back into "tw.cfg", reading one key's raw value, and
// the scrambling of stored passwords.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "FileManager.h"
#include "TWReport.h"
#include "config/Config.h"
#include "config/TextLine.h"

namespace {

const char* const kConfigFile = "tw.cfg";

bool readWhole(const char* name, std::string* bytes) {
    FILE* f = fopen(name, "rb");
    if (!f) return false;
    char chunk[4096];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, f)) > 0) bytes->append(chunk, n);
    bool ok = !ferror(f);
    fclose(f);
    return ok;
}

// Finds the first complete line (one that has its line end) whose key is id.
// Lines end as ReadTextLine ends them; only the first 263 characters of a
// line are looked at, as the reader sees them.
bool findKeyLine(const std::string& bytes, int id, size_t* begin, size_t* end) {
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t stop = bytes.find_first_of("\r\n", pos);
        if (stop == std::string::npos) return false;  // last line without a line end
        size_t next = stop + 1;
        if (next < bytes.size() && bytes[next] != bytes[stop] &&
            (bytes[next] == '\r' || bytes[next] == '\n'))
            ++next;
        char line[TEXT_LINE_SIZE];
        size_t n = stop - pos < sizeof line - 1 ? stop - pos : sizeof line - 1;
        memcpy(line, bytes.data() + pos, n);
        line[n] = 0;
        char *key, *value;
        if (SplitConfigLine(line, &key, &value) && FindConfigKey(key) == id) {
            *begin = pos;
            *end = next;
            return true;
        }
        pos = next;
    }
    return false;
}

// The "tw.cfg" that the reading side finds through the search paths.
bool readFound(std::string* bytes) {
    FILE* f = FileManager::open(kConfigFile, "rb");
    if (!f) return false;
    char chunk[4096];
    size_t n;
    while ((n = FileManager::read(chunk, 1, sizeof chunk, f)) > 0) bytes->append(chunk, n);
    bool ok = !ferror(f);
    FileManager::close(f);
    return ok;
}

// Writes text to a new file that then replaces "tw.cfg" (with the old one's
// permissions when there was a file), through a link into the file it
// names, or into "tw.cfg" itself when its folder takes no new file; false,
// with a log line, when "tw.cfg" keeps what it held.
bool WriteWhole(const std::string& text, const char* caller, const char* what) {
    FileManager::Replacement r;
    const int error = FileManager::replaceWhole(kConfigFile, text.data(), text.size(), caller,
                                                FileManager::REPLACE_REMEMBER, &r);
    if (error == 0) return true;
    if (!r.created)
        TWReport::error("%s: cannot create '%s' (%s); %s.\n", caller, r.temp, strerror(error),
                        what);
    else
        TWReport::error("%s: cannot replace 'tw.cfg' (%s); %s.\n", caller, strerror(error), what);
    return false;
}

}  // namespace

void saveConfigDirective(int id, const char* value) {
    const char* name = ConfigKeyName(id);
    if (!name) {
        // Id 129 would rewrite the first comment or unknown line with no
        // key name at all.
        TWReport::error("saveConfigDirective: refusing to save unknown key id %d.\n", id);
        return;
    }
    if (!value) value = "";
    // The value must read back as it was saved: a line end would add lines
    // (a server's character name could add any key), the readers cut a line
    // at a tab and a value at a form feed, and they keep only the first
    // TEXT_LINE_SIZE - 1 characters of a line.  Such a value is refused and
    // the key keeps the value it has in the file.
    if (value[strcspn(value, "\r\n\t\f")]) {
        TWReport::error(
            "saveConfigDirective: the value for '%s' holds a line end, a tab or a form feed; "
            "'tw.cfg' keeps its old value.\n",
            name);
        return;
    }
    if (strlen(name) + 1 + strlen(value) > static_cast<size_t>(TEXT_LINE_SIZE - 1)) {
        TWReport::error(
            "saveConfigDirective: the value for '%s' is longer than a line of 'tw.cfg' holds; "
            "'tw.cfg' keeps its old value.\n",
            name);
        return;
    }

    // Another client in this folder saves its keys between this read and
    // this write no more: it waits, and neither loses a key to the other.
    FolderTurn turn(kConfigFile);

    // A save that cannot be made whole is not made: "tw.cfg" keeps every
    // byte and the program goes on, with a line in the log.  The settings
    // are written to a new file that then replaces the old one; only where
    // no new file can be made beside it are they written into "tw.cfg"
    // itself, which gets its old bytes back when that write fails.
    std::string bytes;
    bool copied = false;
    struct stat old {};
    const bool haveFile = stat(kConfigFile, &old) == 0;
    if (haveFile) {
        // Checked before reading: a FIFO would block the read for ever.
        if (!S_ISREG(old.st_mode)) {
            TWReport::error(
                "saveConfigDirective: 'tw.cfg' is not a regular file; '%s' not saved.\n", name);
            return;
        }
        // A read-only "tw.cfg" is the user's choice; replacing it would undo
        // that (root passes access(), so the mode bits count too).
        if (access(kConfigFile, W_OK) != 0 || (old.st_mode & 0222) == 0) {
            TWReport::error("saveConfigDirective: 'tw.cfg' is read-only; '%s' not saved.\n", name);
            return;
        }
        // Replacing a file that could not be read would lose its settings.
        if (!readWhole(kConfigFile, &bytes)) {
            TWReport::error("saveConfigDirective: cannot read 'tw.cfg'; '%s' not saved.\n", name);
            return;
        }
    } else if (readFound(&bytes)) {
        // A "tw.cfg" found only on another search path is the one the
        // settings were read from: a new one here holding just this key
        // would hide all of its other settings from then on, so it starts as
        // a copy of that one.
        copied = true;
    } else {
        bytes.clear();
    }

    std::string updated;
    size_t begin = 0, end = 0;
    if ((haveFile || copied) && findKeyLine(bytes, id, &begin, &end)) {
        updated = bytes.substr(0, begin);
        updated += name;
        updated += '=';
        updated += value;
        updated += "\r\n";
        updated += bytes.substr(end);
    } else {
        updated = bytes;
        // Appending to a last line that has no line end would join the two
        // lines.
        if (!updated.empty() && updated.back() != '\n' && updated.back() != '\r') updated += '\n';
        updated += name;
        updated += '=';
        updated += value;
        updated += '\n';
    }

    // A save that changes nothing writes nothing: each write waits for the
    // disk, and a server may send the same tip number thousands of times.
    if (haveFile && updated == bytes) return;
    char what[96];
    snprintf(what, sizeof what, "'%s' not saved", name);
    WriteWhole(updated, "saveConfigDirective", what);
}

BOOL getTWCfgDirective(int id, char* out, size_t outSize) {
    FILE* file = FileManager::open(kConfigFile, "r");
    if (!file) return FALSE;
    BOOL found = FALSE;
    for (;;) {
        char* line = ReadTextLine(file);
        char *key, *value;
        if (SplitConfigLine(line, &key, &value)) {
            TWReport::print("getTWCfgDirective: found '%s'.\n", key);
            if (value && FindConfigKey(key) == id) {
                if (out && outSize) snprintf(out, outSize, "%s", value);
                found = TRUE;
            }
        }
        if (feof(file) || ferror(file)) break;
    }
    FileManager::close(file);
    return found;
}

// For the printable characters the two functions are inverse.  The byte rule maps the 7-bit
// characters only.  Bytes of 128 and above are kept as they are: shifted as signed values, 243
// would become the terminator and 252 or 253 a tab or a line feed, cutting the password and the
// "tw.cfg" line that holds it.
void ScramblePassword(char* text) {
    if (!text) return;
    for (; *text; ++text) {
        int c = static_cast<unsigned char>(*text);
        if (c >= 128) continue;
        *text = static_cast<char>(c + 13 >= 128 ? c - 82 : c + 13);
    }
}

void UnscramblePassword(char* text) {
    if (!text) return;
    for (; *text; ++text) {
        int c = static_cast<unsigned char>(*text);
        if (c >= 128) continue;
        *text = static_cast<char>(c >= 13 && c < 45 ? c + 82 : c - 13);
    }
}

bool ReplaceConfigFile(const std::string& text, const char* caller) {
    struct stat old {};
    const bool haveFile = stat(kConfigFile, &old) == 0;
    if (haveFile && !S_ISREG(old.st_mode)) {
        TWReport::error("%s: 'tw.cfg' is not a regular file; not saved.\n", caller);
        return false;
    }
    if (haveFile && (access(kConfigFile, W_OK) != 0 || (old.st_mode & 0222) == 0)) {
        TWReport::error("%s: 'tw.cfg' is read-only; not saved.\n", caller);
        return false;
    }
    return WriteWhole(text, caller, "not saved");
}

const std::string* ConfigFileAsKnown() {
    return FileManager::rememberedContents(kConfigFile);
}

void RememberConfigFile() {
    std::string bytes;
    ReadConfigFileBytes(&bytes);
    FileManager::rememberContents(kConfigFile, bytes.data(), bytes.size());
}

bool ReadConfigFileBytes(std::string* bytes) {
    bytes->clear();
    struct stat old {};
    if (stat(kConfigFile, &old) == 0) return S_ISREG(old.st_mode) && readWhole(kConfigFile, bytes);
    return readFound(bytes);
}
