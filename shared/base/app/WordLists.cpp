// The user's word list ("twbscene.lst") and ignore list ("ignore.lst").
//
// "twbscene.lst": entries one after another, each its 16-bit units
// (little-endian) with 13 added to each, followed by the single unit 23 (a
// line feed plus 13).
//
// "ignore.lst": records of 34 bytes, read until one is not whole:
//   offset  size  field
//   0       30    name, 8-bit, NUL-padded (not always terminated)
//   30      4     serial, u32 little-endian
//
// Two clients of one folder each save the entries they added and removed:
// a save makes this client's changes since it last read or wrote the file
// on the list the file holds now, and the client takes that list.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "App.h"
#include "ByteReader.h"
#include "ByteWriter.h"
#include "FileManager.h"
#include "TWReport.h"

namespace {

const char* const kWordFile = "twbscene.lst";
const char* const kIgnoreFile = "ignore.lst";
constexpr size_t kIgnoreRecord = 34;
constexpr size_t kIgnoreName = 30;

using Word = std::basic_string<M_WORD>;
struct Ignored {
    std::string name;
    M_DWORD serial = 0;
    bool operator==(const Ignored& other) const {
        return name == other.name && serial == other.serial;
    }
    bool operator<(const Ignored& other) const {
        return name != other.name ? name < other.name : serial < other.serial;
    }
};

// A list as read, and whether the bytes are a list as this client writes
// one (another client's save), not something else put in its place.
template <class Entry>
struct ReadList {
    std::vector<Entry> entries;
    bool whole = true;
};

// Process: each list as this client held it when it last read or wrote its
// file; a save makes the changes since on the file's list.  None before the
// file was read: every entry is the client's own.
std::vector<Word> s_agreedWords;
std::vector<Ignored> s_agreedIgnored;
bool s_wordsAgreed = false, s_ignoredAgreed = false;

bool isGone(const char* path) {
    struct stat st {};
    return stat(path, &st) != 0 && errno == ENOENT;
}

std::vector<M_BYTE> readAll(FILE* file) {
    std::vector<M_BYTE> bytes;
    M_BYTE chunk[4096];
    size_t n;
    while ((n = FileManager::read(chunk, 1, sizeof chunk, file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + n);
    return bytes;
}

// The path a list is read from and written to: the file found when it was
// read, else the working directory's.
const char* listPath(const char* name) {
    const char* actual = FileManager::getActualName(name);
    return actual ? actual : name;
}

// The tables are fixed: entries past them, and units past an entry's 29, are
// dropped rather than written beyond the table (said in the log when warn).
ReadList<Word> parseWords(const M_BYTE* bytes, size_t size, bool warn) {
    ReadList<Word> list;
    ByteReader in(bytes, size);
    Word entry;
    bool dropped = false;
    auto finish = [&] {
        if (entry.empty()) return;
        if (list.entries.size() < static_cast<size_t>(CApp::MAX_WORDS))
            list.entries.push_back(entry);
        else
            dropped = true;
        entry.clear();
    };
    M_WORD unit = 0;
    while (in.has(2)) {
        unit = static_cast<M_WORD>(in.u16le() - 13);
        if (unit == 10 || unit == 13) {
            finish();
        } else if (entry.size() < static_cast<size_t>(CApp::WORD_LENGTH - 1)) {
            entry += unit;
        } else {
            dropped = true;
        }
    }
    list.whole = !dropped && size % 2 == 0 && (size == 0 || unit == 10);
    finish();  // a last entry without its end mark still counts
    if (dropped && warn)
        TWReport::warning(
            "CApp::LoadWordLists: '%s' holds more than %d entries of %d units; the "
            "rest is dropped.\n",
            kWordFile, CApp::MAX_WORDS, CApp::WORD_LENGTH - 1);
    return list;
}

ReadList<Ignored> parseIgnored(const M_BYTE* bytes, size_t size, bool warn) {
    ReadList<Ignored> list;
    list.whole = size % kIgnoreRecord == 0;
    ByteReader in(bytes, size);
    while (in.has(kIgnoreRecord)) {
        if (list.entries.size() >= static_cast<size_t>(CApp::MAX_IGNORED)) {
            if (warn)
                TWReport::warning(
                    "CApp::LoadWordLists: '%s' holds more than %d records; the rest is "
                    "dropped.\n",
                    kIgnoreFile, CApp::MAX_IGNORED);
            list.whole = false;
            break;
        }
        char name[kIgnoreName + 1];
        in.fixedString(name, sizeof name, kIgnoreName);
        list.entries.push_back({name, in.u32le()});
    }
    return list;
}

std::vector<Word> heldWords() {
    std::vector<Word> words;
    for (int i = 0; i < CApp::wordCount && i < CApp::MAX_WORDS; ++i) {
        const M_WORD* w = CApp::wordList[i];
        size_t n = 0;
        while (n < static_cast<size_t>(CApp::WORD_LENGTH - 1) && w[n]) ++n;
        words.emplace_back(w, n);
    }
    return words;
}

void holdWords(const std::vector<Word>& words) {
    CApp::wordCount = 0;
    for (const Word& word : words) {
        if (CApp::wordCount == CApp::MAX_WORDS) break;
        M_WORD* slot = CApp::wordList[CApp::wordCount++];
        const size_t n = std::min<size_t>(word.size(), CApp::WORD_LENGTH - 1);
        std::copy(word.begin(), word.begin() + n, slot);
        slot[n] = 0;
    }
}

std::vector<Ignored> heldIgnored() {
    std::vector<Ignored> names;
    for (int i = 0; i < CApp::ignoreCount && i < CApp::MAX_IGNORED; ++i)
        names.push_back({CApp::ignoreList[i].name, CApp::ignoreList[i].serial});
    return names;
}

void holdIgnored(const std::vector<Ignored>& names) {
    CApp::ignoreCount = 0;
    for (const Ignored& entry : names) {
        if (CApp::ignoreCount == CApp::MAX_IGNORED) break;
        IgnoreEntry& slot = CApp::ignoreList[CApp::ignoreCount++];
        snprintf(slot.name, sizeof slot.name, "%s", entry.name.c_str());
        slot.serial = entry.serial;
    }
}

std::vector<M_BYTE> encodeWords(const std::vector<Word>& words) {
    std::vector<M_BYTE> bytes;
    ByteWriter out(bytes);
    for (size_t i = 0; i < words.size(); ++i) {
        // A line end in a word would end its entry there: read back, it
        // would be two words.  Such a word is not saved.
        if (words[i].find_first_of(Word{10, 13}) != Word::npos) {
            TWReport::warning("CApp::SaveWordLists: word %d holds a line end; it is not saved.\n",
                              static_cast<int>(i) + 1);
            continue;
        }
        for (M_WORD u : words[i]) out.u16le(static_cast<M_WORD>(u + 13));
        out.u16le(23);
    }
    return bytes;
}

std::vector<M_BYTE> encodeIgnored(const std::vector<Ignored>& names) {
    std::vector<M_BYTE> bytes;
    ByteWriter out(bytes);
    for (const Ignored& entry : names) {
        out.fixedString(entry.name.c_str(), kIgnoreName);
        out.u32le(entry.serial);
    }
    return bytes;
}

std::string describe(const Word& word) {
    std::string text;
    for (M_WORD u : word) text += u < 0x80 && u >= 0x20 ? static_cast<char>(u) : '?';
    return text;
}

std::string describe(const Ignored& entry) {
    return entry.name + " (" + std::to_string(entry.serial) + ")";
}

// This client's changes since agreed (the list as it last read or wrote
// the file) made on theirs, the list another client saved since: an entry
// is as often in the result as the file has it, plus the times this client
// added it, less the times it removed it, unless both made the same change,
// which counts once.  The file's order is kept; entries added here follow.
// What does not fit the table is dropped, said in the log.
template <class Entry>
std::vector<Entry> mergeLists(const std::vector<Entry>& agreed, const std::vector<Entry>& mine,
                              const std::vector<Entry>& theirs, size_t room, const char* file) {
    std::map<Entry, int> inAgreed, inMine, inTheirs;
    for (const Entry& e : agreed) ++inAgreed[e];
    for (const Entry& e : mine) ++inMine[e];
    for (const Entry& e : theirs) ++inTheirs[e];
    auto wanted = [&](const Entry& e) {
        const int base = inAgreed[e], here = inMine[e] - base, there = inTheirs[e] - base;
        return std::max(0, here == there ? base + here : base + here + there);
    };
    std::vector<Entry> result;
    std::map<Entry, int> placed;
    for (const Entry& e : theirs)
        if (placed[e] < wanted(e)) {
            ++placed[e];
            result.push_back(e);
        }
    for (const Entry& e : mine) {
        if (placed[e] >= wanted(e)) continue;
        ++placed[e];
        if (result.size() < room)
            result.push_back(e);
        else
            TWReport::warning(
                "CApp::SaveWordLists: '%s' is full with the entries of another client; '%s', "
                "added here, is not saved.\n",
                file, describe(e).c_str());
    }
    return result;
}

// Saves one list (see the file comment).  TRUE when the client's list took
// entries another client saved.
template <class Entry>
BOOL saveList(const char* name, std::vector<Entry>& agreed, bool& isAgreed,
              std::vector<Entry> (*held)(), void (*hold)(const std::vector<Entry>&),
              std::vector<M_BYTE> (*encode)(const std::vector<Entry>&),
              ReadList<Entry> (*parse)(const M_BYTE*, size_t, bool), size_t room) {
    const char* path = listPath(name);
    const std::vector<Entry> mine = held();
    // Another client of the folder saves between the look at the file and
    // the write no more.
    FolderTurn turn(path);
    // No client removes the file: one that is gone holds nobody's change,
    // and gets the client's list again.
    const bool gone = isGone(path);
    const bool changedHere = !isAgreed || mine != agreed || gone;
    std::string now;
    const bool changedThere = !gone && FileManager::rememberedContents(path) &&
                              FileManager::changedSinceRemembered(path, &now);
    if (!changedHere && !changedThere) return FALSE;
    std::vector<Entry> result = mine;
    BOOL took = FALSE;
    int options = FileManager::REPLACE_REMEMBER;
    std::vector<M_BYTE> bytes;
    bool encoded = false;
    if (changedThere) {
        const ReadList<Entry> theirs =
            parse(reinterpret_cast<const M_BYTE*>(now.data()), now.size(), false);
        if (!theirs.whole) {
            // No list this client writes: it stays until this client
            // changes its own, and is then kept beside.
            if (!changedHere) return FALSE;
            options = FileManager::REPLACE_KEEP_CHANGED;
        } else {
            result = mergeLists(agreed, mine, theirs.entries, room, name);
            took = result != mine;
            if (took) hold(result);
            bytes = encode(result);
            encoded = true;
            // Whatever happens to the write, the file's list is what this
            // client has agreed with: should it fail, its own changes wait
            // for the next save.
            FileManager::rememberContents(path, now.data(), now.size());
            agreed = theirs.entries;
            isAgreed = true;
            if (!changedHere || bytes == std::vector<M_BYTE>(now.begin(), now.end())) {
                agreed = result;
                return took;
            }
        }
    }
    // The list goes to a new file beside the old one, which it replaces only
    // when written whole (in a folder that takes no new file, into the old
    // one, which gets its bytes back when the write fails): a full disk
    // keeps the old list.
    if (!encoded) bytes = encode(result);
    FileManager::Replacement r;
    if (FileManager::replaceWhole(path, bytes.data(), bytes.size(), "CApp::SaveWordLists", options,
                                  &r) == 0) {
        agreed = result;
        isAgreed = true;
        return took;
    }
    if (!r.created)
        TWReport::warning("CApp::SaveWordLists: cannot open file '%s' with mode '%s'.\n", name,
                          "wb");
    else
        TWReport::error("CApp::SaveWordLists: writing '%s' failed; the old list is kept.\n", name);
    return took;
}

}  // namespace

void CApp::LoadWordLists() {
    wordCount = 0;
    ignoreCount = 0;
    // What each file held (nothing, when missing) is remembered: the save
    // tells a file changed since then.
    for (const char* name : {kWordFile, kIgnoreFile}) {
        std::vector<M_BYTE> bytes;
        if (FILE* file = FileManager::open(name, "rb")) {
            bytes = readAll(file);
            FileManager::close(file);
        }
        FileManager::rememberContents(listPath(name), bytes.data(), bytes.size());
        if (name == kWordFile) {
            holdWords(parseWords(bytes.data(), bytes.size(), true).entries);
            s_agreedWords = heldWords();
            s_wordsAgreed = true;
        } else {
            holdIgnored(parseIgnored(bytes.data(), bytes.size(), true).entries);
            s_agreedIgnored = heldIgnored();
            s_ignoredAgreed = true;
        }
    }
}

BOOL CApp::SaveWordLists(int which) {
    if (which == 0)
        return saveList<Word>(kWordFile, s_agreedWords, s_wordsAgreed, heldWords, holdWords,
                              encodeWords, parseWords, MAX_WORDS);
    if (which == 1)
        return saveList<Ignored>(kIgnoreFile, s_agreedIgnored, s_ignoredAgreed, heldIgnored,
                                 holdIgnored, encodeIgnored, parseIgnored, MAX_IGNORED);
    return FALSE;
}

void CApp::ForgetSavedWordLists() {
    s_agreedWords.clear();
    s_agreedIgnored.clear();
    s_wordsAgreed = s_ignoredAgreed = false;
}

BOOL CApp::IsSerialInList(int serial) {
    for (int i = 0; i < ignoreCount; ++i)
        if (ignoreList[i].serial == static_cast<M_DWORD>(serial)) return TRUE;
    return FALSE;
}
