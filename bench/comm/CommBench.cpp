// Speech and text, each beside a baseline in the same run:
//   a 500-element layout parsed and drawn (CGenericGump), beside a memcpy of
//   the frame it draws;
//   layouts of 256, 512, 1,024 and 2,048 elements parsed and drawn, beside
//   reading the same layouts' commands and numbers only (the work grows as
//   the layout does, at a steady multiple of reading it);
//   a press and a key in a text entry of those gumps, beside drawing the
//   entry's text alone: the elements drawn stay the few around the entry,
//   and only the walks over the tree (the press tries every element for a
//   hit) grow with it, at nanoseconds an element;
//   one journal line added with the journal window open (the window lays
//   out and redraws), among short lines and among 100 Unicode lines of
//   32,000 units, beside a memcpy of the window's frame;
//   a Unicode bark of 32,000 units over a speaker (what a server's longest
//   speech message carries), beside an 8-bit bark of 32,000 bytes (whose
//   fonts take its first 255): "rows" counts the rows of the frame each
//   holds.
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "BenchScratch.h"
#include "FileManager.h"
#include "FrameBuf.h"
#include "app/ClientServices.h"
#include "comm/BarkGump.h"
#include "comm/Journal.h"
#include "comm/TextGump.h"
#include "comm/UnicodeBarkGump.h"
#include "config/Config.h"
#include "gumps/GenericGump.h"
#include "gumps/Gump.h"
#include "gumps/InputWindow.h"
#include "gumps/TextManager.h"
#include "resources/BlitTarget.h"
#include "resources/DHDCache.h"
#include "resources/FontManager.h"
#include "resources/GraphicManager.h"
#include "resources/UnicodeFont.h"
#include "support/datafiles/DataFiles.h"
#include "world/Obj.h"

namespace {

using namespace tw::datafiles;

void InstallFiles() {
    static bool done = false;
    if (done) return;
    done = true;
    tw::bench::EnterScratchDir();
    InstallClientServices();
    FileManager::startup();
    for (int i = 0; i < CDHDCache::NUM_FILES; ++i)
        WriteBytes(CDHDCache::GetFileName(i), Bytes(i == FN_MAP0 ? 196 : 12, 0xFF));
    IndexedPair gumps;
    for (int id = 1; id <= 4; ++id) AddGumpArt(gumps, id, Image(20, 12, Rgb555(40 * id, 90, 60)));
    for (int id = 300; id <= 308; ++id) AddGumpArt(gumps, id, Image(8, 8, Rgb555(150, 100, 50)));
    for (int id = 2080; id <= 2096; ++id)
        AddGumpArt(gumps, id, Image(id <= 2083 ? 270 : 16, 30, 0x4A52));
    AddGumpArt(gumps, 31, Image(10, 14, 0x7FFF));
    gumps.write("gumpidx.mul", "gumpart.mul");
    const Bytes font = EncodeUnicodeFont(TextUnicodeGlyphs());
    for (const char* name : {"unifont.mul", "unifont1.mul", "unifont2.mul"}) WriteBytes(name, font);
    std::vector<std::optional<BitmapFont>> fonts(10);
    for (auto& f : fonts) f = TextFont(0x7BDE);
    WriteBytes("fonts.mul", EncodeFonts(fonts));
    mkdir("cd", 0755);
    hdConfig = MaxHD;
    CacheSize = 1;
    std::snprintf(CdRomDataPath, sizeof CdRomDataPath, "cd/");
    CDHDCache::startup();
    CDHDCache::Init();
    FontManager::startup();
    TextManager::startup();
}

// 500 elements over two pages and ten groups: frames, pictures, text,
// buttons, switches and entries.
std::string Layout500() {
    std::string layout = "{resizepic 0 0 300 600 400}";
    int n = 1;
    for (int group = 1; n < 500; ++group) {
        layout += "{group " + std::to_string(group) + "}";
        for (int i = 0; i < 50 && n < 500; ++i, ++n) {
            const std::string x = std::to_string(10 + (i % 10) * 55),
                              y = std::to_string(10 + (i / 10) * 70);
            switch (i % 6) {
                case 0:
                    layout += "{gumppic " + x + " " + y + " 1}";
                    break;
                case 1:
                    layout += "{text " + x + " " + y + " 20 " + std::to_string(i % 4) + "}";
                    break;
                case 2:
                    layout += "{button " + x + " " + y + " 1 2 1 0 " + std::to_string(n) + "}";
                    break;
                case 3:
                    layout += "{checkbox " + x + " " + y + " 3 4 1 " + std::to_string(n) + "}";
                    break;
                case 4:
                    layout +=
                        "{textentry " + x + " " + y + " 50 12 30 " + std::to_string(n) + " 1}";
                    break;
                default:
                    layout += "{page " + std::to_string(i % 2) + "}";
                    break;
            }
        }
    }
    return layout;
}

struct Lines {
    std::vector<std::vector<M_WORD>> texts;
    std::vector<const M_WORD*> pointers;
    Lines() {
        for (const char* t : {"A choice", "name", "Take the blade", "Leave", ""}) {
            std::vector<M_WORD> w(t, t + strlen(t));
            w.push_back(0);
            texts.push_back(w);
        }
        for (auto& t : texts) pointers.push_back(t.data());
    }
};

void BM_GenericGumpParseAndDraw(benchmark::State& state) {
    InstallFiles();
    const std::string layout = Layout500();
    const Lines lines;
    for (auto _ : state) {
        auto* gump = new CGenericGump(10, 10, layout.c_str(), lines.pointers.data(),
                                      static_cast<int>(lines.pointers.size()), 1, 2);
        benchmark::DoNotOptimize(gump->FramePixels(0));
        delete gump;
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_GenericGumpParseAndDraw);

// The frame the 500-element layout draws (600 x 400 pixels).
void BM_MemcpyGumpFrame(benchmark::State& state) {
    std::vector<M_WORD> from(600 * 400, 0x1234), to(600 * 400);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(M_WORD));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyGumpFrame);

// n elements in groups of 64 side by side, laid over 600 x 400 in a grid of
// 40 columns: frames, pictures, text, buttons, switches and empty entries.
std::string LayoutOf(int n) {
    std::string layout;
    for (int i = 0; i < n; ++i) {
        // A group holds the next group made while it is current: group 0
        // first, for the top level.
        if (i % 64 == 0) layout += "{group 0}{group " + std::to_string(i / 64 + 1) + "}";
        const std::string at =
            std::to_string(i % 40 * 15) + " " + std::to_string(i / 40 % 44 * 9) + " ";
        switch (i % 6) {
            case 0:
                layout += "{gumppic " + at + "1}";
                break;
            case 1:
                layout += "{text " + at + "20 " + std::to_string(i % 4) + "}";
                break;
            case 2:
                layout += "{button " + at + "1 2 0 0 " + std::to_string(i) + "}";
                break;
            case 3:
                layout += "{checkbox " + at + "3 4 1 " + std::to_string(i) + "}";
                break;
            case 4:
                layout += "{textentry " + at + "12 8 30 " + std::to_string(i) + " 4}";
                break;
            default:
                layout += "{resizepic " + at + "300 14 10}";
                break;
        }
    }
    return layout;
}

void BM_ServerGumpParseAndDraw(benchmark::State& state) {
    InstallFiles();
    const int n = static_cast<int>(state.range(0));
    const std::string layout = LayoutOf(n);
    const Lines lines;
    long long drawn = 0, visits = 0;
    for (auto _ : state) {
        auto* gump = new CGenericGump(10, 10, layout.c_str(), lines.pointers.data(),
                                      static_cast<int>(lines.pointers.size()), 1, 2);
        benchmark::DoNotOptimize(gump->FramePixels(0));
        drawn = gump->work().elementsDrawn;
        visits = gump->work().placementVisits;
        delete gump;
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["drawn"] = static_cast<double>(drawn);
    state.counters["visits"] = static_cast<double>(visits);
}
BENCHMARK(BM_ServerGumpParseAndDraw)->Arg(256)->Arg(512)->Arg(1024)->Arg(2048);

// The baseline: the same layout's commands found and their words and numbers
// read, and nothing built or drawn.
void BM_ServerGumpLayoutReadOnly(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string layout = LayoutOf(n);
    for (auto _ : state) {
        long long sum = 0;
        for (const char* p = strchr(layout.c_str(), '{'); p; p = strchr(p, '{')) {
            const char* end = strchr(++p, '}');
            const std::string command(p, end ? end : p + strlen(p));
            char word[16];
            int values[7];
            ScanLayoutNumbers(GetLowercaseWord(command.c_str(), word, sizeof word), values, 7);
            sum += values[0] + values[6] + word[0];
            if (!end) break;
            p = end + 1;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ServerGumpLayoutReadOnly)->Arg(256)->Arg(512)->Arg(1024)->Arg(2048);

// A press on a text entry of the grid and a key typed into it, taken back
// by Backspace; "drawn" counts the elements drawn a round.
void BM_ServerGumpPressAndKey(benchmark::State& state) {
    InstallFiles();
    const int n = static_cast<int>(state.range(0));
    const std::string layout = LayoutOf(n);
    const Lines lines;
    auto* gump = new CGenericGump(10, 10, layout.c_str(), lines.pointers.data(),
                                  static_cast<int>(lines.pointers.size()), 1, 2);
    // Element 124 of the grid, a text entry: column 4, row 3.
    const int x = 4 * 15 + 3, y = 3 * 9 + 3;
    const long long before = gump->work().elementsDrawn;
    for (auto _ : state) {
        gump->HandleLButtonDown(x, y);
        gump->HandleLButtonUp(x, y);
        gump->HandleKey('x');
        gump->HandleKey(8);
        benchmark::DoNotOptimize(gump->FramePixels(0));
    }
    state.counters["drawn"] =
        benchmark::Counter(static_cast<double>(gump->work().elementsDrawn - before),
                           benchmark::Counter::kAvgIterations);
    delete gump;
}
BENCHMARK(BM_ServerGumpPressAndKey)->Arg(256)->Arg(512)->Arg(1024)->Arg(2048);

// The baseline: the entry's text as a key leaves it and as the next
// takes it back, drawn alone into a bitmap of the entry's size.
void BM_EntryTextDrawnAlone(benchmark::State& state) {
    InstallFiles();
    const M_WORD typed[] = {'x', '_', 0}, empty[] = {'_', 0};
    std::vector<M_WORD> pixels(14 * 10);
    for (auto _ : state) {
        for (const M_WORD* text : {typed, empty})
            UnicodeDrawString(BlitTarget(pixels.data(), 14, 14, 10), text, 1, 1, 0x7FFF);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EntryTextDrawnAlone);

// Words of a speech, repeated to a length: a hostile server's longest text.
std::string SpeechOfLength(size_t length) {
    const std::string words = "the guard at the gate shouts for the watch ";
    std::string text;
    while (text.size() < length) text += words;
    text.resize(length);
    return text;
}

void BM_JournalLineWithWindowOpen(benchmark::State& state) {
    InstallFiles();
    for (int i = 0; i < Journal::MAX_LINES; ++i)
        TextManager::AddJournalText("The wind carries the smell of the sea.", 0);
    auto* window = new CTextGump(20, 20);
    window->PutInGump(nullptr);
    for (auto _ : state) TextManager::AddJournalText("A guard says: Halt!", 0);
    state.SetItemsProcessed(state.iterations());
    delete window;
}
BENCHMARK(BM_JournalLineWithWindowOpen);

// The journal full of Unicode lines of 32,000 units each, the window open:
// each line that comes is laid out, the thumb follows and the window
// redraws.  Beside the short lines above.
void BM_JournalLineAmongLongUnicodeLines(benchmark::State& state) {
    InstallFiles();
    const std::string narrow = SpeechOfLength(32000);
    std::vector<M_WORD> text(narrow.begin(), narrow.end());
    text.push_back(0);
    for (int i = 0; i < Journal::MAX_LINES; ++i) TextManager::AddJournalText(text.data(), 0);
    auto* window = new CTextGump(20, 20);
    window->PutInGump(nullptr);
    for (auto _ : state) TextManager::AddJournalText(text.data(), 0);
    state.SetItemsProcessed(state.iterations());
    delete window;
}
BENCHMARK(BM_JournalLineAmongLongUnicodeLines)->Unit(benchmark::kMicrosecond);

// The journal window's frame (272 x 300 pixels).
void BM_MemcpyJournalFrame(benchmark::State& state) {
    std::vector<M_WORD> from(272 * 300, 0x1234), to(272 * 300);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(M_WORD));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyJournalFrame);

CDynamicObj* BarkSpeaker() {
    static CDynamicObj* speaker = nullptr;
    if (!speaker) {
        GraphicManager::setGameplayWindowPixelWidthAndHeight(640, 480);
        speaker = NewDynamicObj(0x1234, 0x190, 0);
        speaker->rect = RECT{300, 200, 340, 260};
    }
    return speaker;
}

void BM_UnicodeBarkOf32000Units(benchmark::State& state) {
    InstallFiles();
    CDynamicObj* speaker = BarkSpeaker();
    const std::string narrow = SpeechOfLength(32000);
    std::vector<M_WORD> text(narrow.begin(), narrow.end());
    text.push_back(0);
    int rows = 0;
    for (auto _ : state) {
        CUnicodeBarkGump::Create(speaker, text.data(), 0x35, 3, nullptr, nullptr);
        auto* bark = static_cast<CBarkGump*>(speaker->textGumps);
        rows = bark->FrameHeight(0);
        delete bark;
    }
    state.counters["rows"] = rows;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UnicodeBarkOf32000Units)->Unit(benchmark::kMicrosecond);

// The baseline: the same speech as 8-bit text, whose fonts take a line of
// 255 bytes at most.
void BM_BarkOf32000BytesBaseline(benchmark::State& state) {
    InstallFiles();
    CDynamicObj* speaker = BarkSpeaker();
    const std::string text = SpeechOfLength(32000);
    int rows = 0;
    for (auto _ : state) {
        CBarkGump* bark = CBarkGump::Create(speaker, text.c_str(), 0x35, 3);
        rows = bark->FrameHeight(0);
        delete bark;
    }
    state.counters["rows"] = rows;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BarkOf32000BytesBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace
