// "chardata.mul": the saved speech and emote hue of each character slot.
//
//   offset  size  field
//   0       2x5   speech hue of slots 0-4, u16 little-endian
//   10      2x5   emote hue of slots 0-4, u16 little-endian
//
// Two clients of one folder each save the hues they changed: a save writes
// the hues this client changed since it last read or wrote the file, and
// keeps the others as the file holds them.
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>
#include <vector>

#include "App.h"
#include "ByteReader.h"
#include "ByteWriter.h"
#include "FileManager.h"
#include "TWReport.h"

namespace {

const char* const kCharData = "chardata.mul";
constexpr size_t kCharDataReadLimit = 4096;
constexpr size_t kCharDataSize = 4 * CApp::CHAR_SLOTS;
constexpr int kHues = 2 * CApp::CHAR_SLOTS;

// Hues pick rows of the hue table; one outside it becomes 1, as server hues
// do.
M_WORD normalHue(M_WORD hue) {
    return hue > 2999 ? 1 : hue;
}

// The ten hues, speech hues first, as the file orders them.
using Hues = std::array<M_WORD, kHues>;

Hues heldHues() {
    Hues hues{};
    std::copy(CApp::savedSpeechHues, CApp::savedSpeechHues + CApp::CHAR_SLOTS, hues.begin());
    std::copy(CApp::savedEmoteHues, CApp::savedEmoteHues + CApp::CHAR_SLOTS,
              hues.begin() + CApp::CHAR_SLOTS);
    return hues;
}

// The hues a file's bytes give: a short file keeps the defaults of the
// slots it does not hold.
Hues parseHues(const M_BYTE* bytes, size_t size) {
    Hues hues{};
    for (int i = 0; i < kHues; ++i) hues[i] = i < CApp::CHAR_SLOTS ? 690 : 549;
    ByteReader in(bytes, size);
    for (int i = 0; i < kHues && in.has(2); ++i) hues[i] = normalHue(in.u16le());
    return hues;
}

// Process: the hues as this client held them when it last read or wrote
// the file; a save writes those it changed since.  None before the file
// was read: every hue is the client's own.
Hues s_agreedHues{};
bool s_agreed = false;

const char* charDataPath() {
    const char* actual = FileManager::getActualName(kCharData);
    return actual ? actual : kCharData;
}

}  // namespace

void CApp::LoadCharData() {
    for (int i = 0; i < CHAR_SLOTS; ++i) {
        savedSpeechHues[i] = 690;
        savedEmoteHues[i] = 549;
    }
    FILE* file = FileManager::open(kCharData, "rb");
    if (!file) {
        TWReport::print("CApp::LoadCharData: cannot open file '%s'.\n", kCharData);
        // A file made later is someone else's: the save keeps its hues.
        FileManager::rememberContents(kCharData, "", 0);
        s_agreedHues = heldHues();
        s_agreed = true;
        return;
    }
    // The whole file, as far as any sensible one goes: the save tells a
    // file changed since it was read by what it held.
    std::vector<M_BYTE> bytes(
        std::min<size_t>(FileManager::getOpenFileSize(file), kCharDataReadLimit));
    const size_t got = bytes.empty() ? 0 : FileManager::read(bytes.data(), 1, bytes.size(), file);
    FileManager::close(file);
    bytes.resize(got);
    FileManager::rememberContents(charDataPath(), bytes.data(), bytes.size());
    const Hues hues = parseHues(bytes.data(), bytes.size());
    std::copy(hues.begin(), hues.begin() + CHAR_SLOTS, savedSpeechHues);
    std::copy(hues.begin() + CHAR_SLOTS, hues.end(), savedEmoteHues);
    s_agreedHues = hues;
    s_agreed = true;
}

void CApp::SaveCharData() {
    const Hues mine = heldHues();
    const char* path = charDataPath();
    // No client removes or empties the file: one that is gone holds
    // nobody's change, and gets the client's hues again.
    struct stat st {};
    const bool gone =
        stat(path, &st) != 0 ? errno == ENOENT : S_ISREG(st.st_mode) && st.st_size == 0;
    if (s_agreed && mine == s_agreedHues && !gone) return;  // nothing changed here
    // Another client of the folder saves between the look at the file and
    // the write no more.
    FolderTurn turn(path);
    Hues written = mine;
    int options = FileManager::REPLACE_REMEMBER;
    std::string now;
    const std::string* known = FileManager::rememberedContents(path);
    if (!gone && known && FileManager::changedSinceRemembered(path, &now)) {
        if (now.size() == kCharDataSize && s_agreed) {
            // Another client saved its hues: each hue changed here is
            // written, the later change; every other keeps the file's.
            const Hues theirs = parseHues(reinterpret_cast<const M_BYTE*>(now.data()), now.size());
            const Hues before =
                parseHues(reinterpret_cast<const M_BYTE*>(known->data()), known->size());
            for (int i = 0; i < kHues; ++i) {
                if (mine[i] == s_agreedHues[i]) {
                    written[i] = theirs[i];
                } else if (theirs[i] != before[i] && theirs[i] != mine[i]) {
                    TWReport::warning(
                        "CApp::SaveCharData: the %s hue of character %d was changed to %u by "
                        "another client since '%s' was read; this client's %u is written.\n",
                        i < CHAR_SLOTS ? "speech" : "emote", i % CHAR_SLOTS + 1, theirs[i],
                        kCharData, mine[i]);
                }
            }
        } else {
            // No file this client writes: kept beside as it is.
            options = FileManager::REPLACE_KEEP_CHANGED;
        }
    }
    std::vector<M_BYTE> bytes;
    ByteWriter out(bytes);
    for (M_WORD hue : written) out.u16le(hue);
    if (options == FileManager::REPLACE_REMEMBER && !now.empty() &&
        std::string(bytes.begin(), bytes.end()) == now) {
        FileManager::rememberContents(path, now.data(), now.size());
        s_agreedHues = mine;
        return;
    }
    // Written over the file that was read (the working directory's when none
    // was) and only once whole: a full disk keeps the hues saved before.
    FileManager::Replacement r;
    if (FileManager::replaceWhole(path, bytes.data(), bytes.size(), "CApp::SaveCharData", options,
                                  &r) == 0) {
        s_agreedHues = mine;
        s_agreed = true;
        return;
    }
    if (!r.created)
        TWReport::warning("CApp::SaveCharData: cannot open file '%s' with mode '%s'.\n", kCharData,
                          "wb");
    else
        TWReport::warning("CApp::SaveCharData: writing '%s' failed; the saved hues are kept.\n",
                          kCharData);
}

void CApp::ForgetSavedCharData() {
    s_agreedHues = Hues{};
    s_agreed = false;
}
