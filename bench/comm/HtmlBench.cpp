// The HTML box over markup-heavy pages of 3,000, 30,000 and 300,000
// characters (paragraphs with bold, italic and underlined words, headings,
// centred blocks, quotes and links), each beside a baseline in the same run:
//   - a page parsed, laid out and drawn into a 400 x 300 text area at its
//     top and in its middle, beside the same number of characters of plain
//     text drawn twice by the Unicode fonts' own word-wrapping drawer;
//   - one step of the HTML window's scroll bar (the box in its frame with
//     its bar, 18 pixels down or up through the middle of the page), beside
//     what a step cannot do without: the text area filled and one screen of
//     plain text drawn by the wrapping drawer.
// The goal: a scroll step of at most 1 ms at 300,000 characters, and every
// character of each page shown ("chars" beside "chars_in_page").
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "BenchScratch.h"
#include "FileManager.h"
#include "app/ClientServices.h"
#include "comm/HTMLBox.h"
#include "comm/HTMLDocument.h"
#include "config/Config.h"
#include "resources/DHDCache.h"
#include "resources/UnicodeFont.h"
#include "support/datafiles/DataFiles.h"

namespace {

using namespace tw::datafiles;

constexpr int kWidth = 400, kHeight = 300;

// The fonts, and the art of the box's frame and scroll bar, in the scratch
// folder; the services the box draws with.
void InstallHtmlFiles() {
    static bool done = false;
    if (done) return;
    done = true;
    tw::bench::EnterScratchDir();
    InstallClientServices();
    FileManager::startup();
    for (int i = 0; i < CDHDCache::NUM_FILES; ++i)
        WriteBytes(CDHDCache::GetFileName(i), Bytes(i == FN_MAP0 ? 196 : 12, 0xFF));
    IndexedPair gumps;
    for (int id = 250; id <= 256; ++id) AddGumpArt(gumps, id, Image(16, 16, Rgb555(120, 90, 60)));
    for (int id = 3500; id <= 3508; ++id)
        AddGumpArt(gumps, id, Image(16, 16, Rgb555(200, 180, 140)));
    gumps.write("gumpidx.mul", "gumpart.mul");
    const Bytes font = EncodeUnicodeFont(TextUnicodeGlyphs());
    for (const char* name : {"unifont.mul", "unifont1.mul", "unifont2.mul"}) WriteBytes(name, font);
    mkdir("cd", 0755);
    hdConfig = MaxHD;
    CacheSize = 1;
    std::snprintf(CdRomDataPath, sizeof CdRomDataPath, "cd/");
    CDHDCache::startup();
    CDHDCache::Init();
    LoadUnicodeFont();
}

constexpr const char* kHtmlBlocks[] = {
    "<H2>The harbour</H2><BR>",
    "Ships come in at <B>dawn</B> and leave at <I>dusk</I>; the <U>tolls</U> are paid. ",
    "<CENTER>A fair wind brings the traders from the north isles.</CENTER>",
    "<BQ>Keep your lantern lit on the pier after dark.</BQ>",
    "See <A HREF=\"#top\">the top</A> or <A INT HREF=\"/news/harbour\">older news</A>. ",
    "<P>Fishermen mend their nets along the wall while gulls circle the market.</P>",
};

constexpr const char* kHtmlHead = "<TITLE>Harbour</TITLE><BODY><A NAME=\"top\"></A>";

std::string Blocks(size_t count) {
    std::string page = kHtmlHead;
    for (size_t i = 0; i < count; ++i) page += kHtmlBlocks[i % 6];
    return page;
}

int ShownCharacters(const HTMLDocument& doc) {
    int shown = 0;
    for (const HTMLRun& run : doc.runs) shown += run.Length();
    return shown;
}

// Whole blocks up to the size, and the characters its markup shows: the
// blocks close what they open, so every further round of the six blocks
// adds the same characters, which pages of one and two rounds show.
std::string Page(size_t characters, int* shown) {
    size_t blocks = 0;
    for (size_t size = strlen(kHtmlHead); size + strlen(kHtmlBlocks[blocks % 6]) <= characters;
         ++blocks)
        size += strlen(kHtmlBlocks[blocks % 6]);
    if (shown) {
        const size_t rounds = blocks / 6, rest = blocks % 6;
        const int one = ShownCharacters(HTMLDocument(Blocks(6 + rest).c_str(), 0));
        const int two = ShownCharacters(HTMLDocument(Blocks(12 + rest).c_str(), 0));
        *shown = rounds == 0 ? ShownCharacters(HTMLDocument(Blocks(rest).c_str(), 0))
                             : one + static_cast<int>(rounds - 1) * (two - one);
    }
    return Blocks(blocks);
}

std::vector<M_WORD> PlainText(size_t characters) {
    std::vector<M_WORD> text;
    const std::string words = "Ships come in at dawn and leave at dusk; the tolls are paid. ";
    while (text.size() < characters)
        text.push_back(static_cast<M_BYTE>(words[text.size() % words.size()]));
    text.push_back(0);
    return text;
}

void BM_HtmlPageParseLayoutDraw(benchmark::State& state) {
    InstallHtmlFiles();
    int inPage = 0;
    const std::string page = Page(static_cast<size_t>(state.range(0)), &inPage);
    std::vector<M_WORD> pixels(size_t(kWidth) * kHeight);
    const BlitTarget target(pixels.data(), kWidth, kHeight);
    int height = 0, runs = 0, shown = 0;
    for (auto _ : state) {
        HTMLDocument doc(page.c_str(), 0);
        const int content = LayoutHTMLDocument(doc, target, 0, -1, -1, TRUE);
        // The reader is in the middle of the page.
        height = LayoutHTMLDocument(doc, target, content / 2, -1, -1, TRUE);
        runs = doc.RunCount();
        shown = ShownCharacters(doc);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.counters["content_px"] = height;
    state.counters["runs"] = runs;
    state.counters["chars"] = shown;
    state.counters["chars_in_page"] = inPage;
}
BENCHMARK(BM_HtmlPageParseLayoutDraw)
    ->Arg(3000)
    ->Arg(30000)
    ->Arg(300000)
    ->Unit(benchmark::kMillisecond);

// The baseline: the same number of characters drawn twice by the plain
// wrapping drawer (no markup, one style, no links).
void BM_PlainWrappedTextDraw(benchmark::State& state) {
    InstallHtmlFiles();
    const std::vector<M_WORD> text = PlainText(static_cast<size_t>(state.range(0)));
    std::vector<M_WORD> pixels(size_t(kWidth) * kHeight);
    const BlitTarget target(pixels.data(), kWidth, kHeight);
    for (auto _ : state) {
        UnicodeDrawStringBuf(target, kWidth, text.data(), 0, 0, 0x7FFF, FALSE);
        UnicodeDrawStringBuf(target, kWidth, text.data(), 0, -kHeight * 20, 0x7FFF, FALSE);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_PlainWrappedTextDraw)
    ->Arg(3000)
    ->Arg(30000)
    ->Arg(300000)
    ->Unit(benchmark::kMillisecond);

// The HTML window's box (read only, framed, with its bar) showing the page,
// scrolled by its bar's arrows: 40 steps down from the middle, 40 back up,
// and so on.
void BM_HtmlScrollStep(benchmark::State& state) {
    InstallHtmlFiles();
    int inPage = 0;
    const std::string page = Page(static_cast<size_t>(state.range(0)), &inPage);
    auto* box = new HTMLBox(nullptr, 0, HTMLBOX_READ_ONLY, FALSE);
    box->Resize(0, 0, kWidth + 16, kHeight + 16);
    box->SetText(page.c_str());
    box->SetScroll(box->ScrollRange() / 2);
    int step = 0;
    for (auto _ : state) {
        box->OnScrollBarStep(step++ / 40 % 2 == 0 ? 1 : 0, nullptr);
        benchmark::DoNotOptimize(box->FramePixels(0));
    }
    state.counters["range_px"] = box->ScrollRange();
    state.counters["chars"] = ShownCharacters(*box->Document());
    state.counters["chars_in_page"] = inPage;
    delete box;
}
BENCHMARK(BM_HtmlScrollStep)->Arg(3000)->Arg(30000)->Arg(300000)->Unit(benchmark::kMicrosecond);

// What one step of any box must do: its text area filled and one screen of
// text drawn (17 lines of about 60 characters).
void BM_HtmlScrollStepBaseline(benchmark::State& state) {
    InstallHtmlFiles();
    const std::vector<M_WORD> text = PlainText(17 * 60);
    std::vector<M_WORD> pixels(size_t(kWidth) * kHeight);
    const BlitTarget target(pixels.data(), kWidth, kHeight);
    for (auto _ : state) {
        std::fill(pixels.begin(), pixels.end(), M_WORD{0});
        UnicodeDrawStringBuf(target, kWidth, text.data(), 0, 0, 0x7FFF, FALSE);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_HtmlScrollStepBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace
