// Writes the seed inputs of the IFF and language fuzz targets, made by the
// fixture writers: run it with the corpus directory,
//   build/asan/tests/fuzz/make_string_seeds tests/fuzz/corpus
#include <cstdio>
#include <string>

#include "SeedWriter.h"
#include "support/datafiles/IffFormat.h"
#include "support/datafiles/LanguageFormats.h"

using namespace tw::datafiles;

namespace {

// The language target's input: a first byte that picks the reader, then the
// image.
Bytes Tagged(M_BYTE first, const Bytes& image) {
    Bytes out;
    out.reserve(image.size() + 1);
    out.push_back(first);
    out.insert(out.end(), image.begin(), image.end());
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s CORPUS_DIR\n", argv[0]);
        return 2;
    }
    tw::fuzz::SeedWriter seeds(argv[1]);

    Bytes narrow = LanguageSectionImage({.name = "intro",
                                         .charSize = 1,
                                         .texts = {u"Caf\u00e9", u"", u"odd"},
                                         .colours = {{{1, 2, 3}}, {{4, 5, 6}}, {{7, 8, 9}}},
                                         .fonts = {0, 1, 2},
                                         .positions = {{1, 2}, {3, 4}, {5, 6}},
                                         .frames = {{0, 9}, {10, 19}, {20, 29}}});
    Bytes wide = LanguageSectionImage(
        {.name = "gt_0000", .texts = {u"\u4e2d", u"two"}, .keys = {{1, {100, 101}}, {0, {5}}}});
    Bytes codes =
        LanguageCodesImage({{"deu", 'd', "German", "Germany"}, {"fra", '?', "French", "France"}});
    IffWriter odd;
    odd.form("DATA").form("LANG").chunk("INFO").str("enu").u32le(1).end();
    odd.chunk("XTRA").u8(1).end().form("SUBF").chunk("DEEP").end().end().end().end();

    seeds.Write("fuzz_iff", "section", narrow);
    seeds.Write("fuzz_iff", "codes", codes);
    seeds.Write("fuzz_iff", "nested", odd.bytes());
    seeds.Write("fuzz_language_section", "narrow", Tagged(0, narrow));
    seeds.Write("fuzz_language_section", "wide", Tagged(0, wide));
    seeds.Write("fuzz_language_section", "codes", Tagged(1, codes));
    return seeds.failed() ? 1 : 0;
}
