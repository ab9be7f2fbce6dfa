// The HTML box: a page of 30,000 characters (paragraphs with bold, italic
// and underlined words, headings, centred blocks, quotes and links) parsed,
// laid out and drawn into a 400 x 300 text area scrolled to its middle,
// beside the same 30,000 characters as plain text drawn by the Unicode
// fonts' own word-wrapping drawer into the same area.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchScratch.h"
#include "comm/HTMLBox.h"
#include "comm/HTMLDocument.h"
#include "resources/UnicodeFont.h"
#include "support/datafiles/DataFile.h"
#include "support/datafiles/FontFormats.h"

namespace {

constexpr int kWidth = 400, kHeight = 300, kCharacters = 30000;

void InstallFonts() {
    static bool done = false;
    if (done) return;
    done = true;
    tw::bench::EnterScratchDir();
    const auto font = tw::datafiles::EncodeUnicodeFont(tw::datafiles::TextUnicodeGlyphs());
    for (const char* name : {"unifont.mul", "unifont1.mul", "unifont2.mul"})
        tw::datafiles::WriteBytes(name, font);
    LoadUnicodeFont();
}

std::string Page() {
    const char* const kBlocks[] = {
        "<H2>The harbour</H2><BR>",
        "Ships come in at <B>dawn</B> and leave at <I>dusk</I>; the <U>tolls</U> are paid. ",
        "<CENTER>A fair wind brings the traders from the north isles.</CENTER>",
        "<BQ>Keep your lantern lit on the pier after dark.</BQ>",
        "See <A HREF=\"#top\">the top</A> or <A INT HREF=\"/news/harbour\">older news</A>. ",
        "<P>Fishermen mend their nets along the wall while gulls circle the market.</P>",
    };
    std::string page = "<TITLE>Harbour</TITLE><BODY><A NAME=\"top\"></A>";
    for (size_t i = 0; page.size() < kCharacters; ++i) page += kBlocks[i % 6];
    page.resize(kCharacters);
    return page;
}

std::vector<M_WORD> PlainText() {
    std::vector<M_WORD> text;
    const std::string words = "Ships come in at dawn and leave at dusk; the tolls are paid. ";
    while (text.size() < kCharacters)
        text.push_back(static_cast<M_BYTE>(words[text.size() % words.size()]));
    text.push_back(0);
    return text;
}

void BM_HtmlPageParseLayoutDraw(benchmark::State& state) {
    InstallFonts();
    const std::string page = Page();
    std::vector<M_WORD> pixels(size_t(kWidth) * kHeight);
    const BlitTarget target(pixels.data(), kWidth, kHeight);
    int height = 0;
    for (auto _ : state) {
        HTMLDocument doc(page.c_str(), 0);
        const int content = LayoutHTMLDocument(doc, target, 0, -1, -1, TRUE);
        // The reader is in the middle of the page.
        height = LayoutHTMLDocument(doc, target, content / 2, -1, -1, TRUE);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.counters["content_px"] = height;
}
BENCHMARK(BM_HtmlPageParseLayoutDraw)->Unit(benchmark::kMillisecond);

// The baseline: the same amount of text drawn twice by the plain wrapping
// drawer (no markup, one style, no links).
void BM_PlainWrappedTextDraw(benchmark::State& state) {
    InstallFonts();
    const std::vector<M_WORD> text = PlainText();
    std::vector<M_WORD> pixels(size_t(kWidth) * kHeight);
    const BlitTarget target(pixels.data(), kWidth, kHeight);
    for (auto _ : state) {
        UnicodeDrawStringBuf(target, kWidth, text.data(), 0, 0, 0x7FFF, FALSE);
        UnicodeDrawStringBuf(target, kWidth, text.data(), 0, -kHeight * 20, 0x7FFF, FALSE);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_PlainWrappedTextDraw)->Unit(benchmark::kMillisecond);

}  // namespace
