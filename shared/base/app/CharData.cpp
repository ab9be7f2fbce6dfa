// "chardata.mul": the saved speech and emote hue of each character slot.
//
//   offset  size  field
//   0       2x5   speech hue of slots 0-4, u16 little-endian
//   10      2x5   emote hue of slots 0-4, u16 little-endian
#include <algorithm>
#include <vector>

#include "App.h"
#include "ByteReader.h"
#include "ByteWriter.h"
#include "FileManager.h"
#include "TWReport.h"

namespace {

const char* const kCharData = "chardata.mul";
constexpr size_t kCharDataReadLimit = 4096;

// Hues pick rows of the hue table; one outside it becomes 1, as server hues
// do.
M_WORD normalHue(M_WORD hue) {
    return hue > 2999 ? 1 : hue;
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
        // A file made later is someone else's: the save keeps it beside.
        FileManager::rememberContents(kCharData, "", 0);
        return;
    }
    // The whole file, as far as any sensible one goes: the save tells a
    // file changed since it was read by what it held.
    std::vector<M_BYTE> bytes(
        std::min<size_t>(FileManager::getOpenFileSize(file), kCharDataReadLimit));
    const size_t got = bytes.empty() ? 0 : FileManager::read(bytes.data(), 1, bytes.size(), file);
    FileManager::close(file);
    bytes.resize(got);
    const char* actual = FileManager::getActualName(kCharData);
    FileManager::rememberContents(actual ? actual : kCharData, bytes.data(), bytes.size());
    // A short file keeps the defaults of the slots it does not hold.
    ByteReader in(bytes.data(), bytes.size());
    for (int i = 0; i < CHAR_SLOTS && in.has(2); ++i) savedSpeechHues[i] = normalHue(in.u16le());
    for (int i = 0; i < CHAR_SLOTS && in.has(2); ++i) savedEmoteHues[i] = normalHue(in.u16le());
}

void CApp::SaveCharData() {
    std::vector<M_BYTE> bytes;
    ByteWriter out(bytes);
    for (M_WORD hue : savedSpeechHues) out.u16le(hue);
    for (M_WORD hue : savedEmoteHues) out.u16le(hue);
    // Written over the file that was read (the working directory's when none
    // was) and only once whole: a full disk keeps the hues saved before.
    const char* actual = FileManager::getActualName(kCharData);
    FileManager::Replacement r;
    if (FileManager::replaceWhole(actual ? actual : kCharData, bytes.data(), bytes.size(),
                                  "CApp::SaveCharData", FileManager::REPLACE_KEEP_CHANGED, &r) == 0)
        return;
    if (!r.created)
        TWReport::warning("CApp::SaveCharData: cannot open file '%s' with mode '%s'.\n", kCharData,
                          "wb");
    else
        TWReport::warning("CApp::SaveCharData: writing '%s' failed; the saved hues are kept.\n",
                          kCharData);
}
