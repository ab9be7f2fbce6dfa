// Writes small seed inputs for the drawing and speech fuzz targets, made by
// the fixture writers: run it with the corpus directory,
//   build/asan/tests/fuzz/make_draw_seeds tests/fuzz/corpus
#include <cstdio>
#include <map>
#include <string>

#include "ByteWriter.h"
#include "SeedWriter.h"
#include "support/datafiles/DataFiles.h"

using namespace tw::datafiles;

namespace {

// The target's leading control bytes, then the data they steer.
Bytes Joined(Bytes control, const Bytes& body) {
    // control is taken by value and the body is appended, so a seed is its control bytes followed
    // by the body.
    control.insert(control.end(), body.begin(), body.end());
    return control;
}

Image Holes(int w, int h) {
    Image img(w, h);
    // Pixels where (x + 2y) % 4 == 0 are left unset: x = 0 and 4 on row 0, x = 2 and 6 on row 1,
    // so the gaps shift by two each row.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((x + 2 * y) % 4 != 0) img.set(x, y, static_cast<M_WORD>(0x0400 * y + x + 1));
    return img;
}

// A Unicode font whose offset table ends after character 31: glyphs for 1-20
// right behind it.
Bytes ShortUnicodeFont() {
    Bytes out;
    ByteWriter w(out);
    const int tableBytes = 32 * 4;
    Bytes glyphs;
    ByteWriter g(glyphs);
    std::map<int, M_DWORD> offsets;
    for (int c = 1; c <= 20; ++c) {
        // Offsets count from the start of the output, because the 128-byte table comes first.
        // Character 1 sits at 128; its header is 4 bytes and its 6 rows take 6 more, so character
        // 2 starts at 138.
        offsets[c] = static_cast<M_DWORD>(tableBytes + glyphs.size());
        const int width = 3 + c % 5, height = 5 + c % 4;
        g.u8(c % 3).u8(2).u8(width).u8(height);
        // Each row is a single byte, whatever the width, and the rows cycle 0xA5, 0x52, 0x29.
        for (int row = 0; row < height; ++row) g.u8(static_cast<unsigned>(0xA5 >> (row % 3)));
    }
    // Characters 0 and 21 to 31 get offset 0.
    for (int c = 0; c < 32; ++c) w.u32le(offsets.count(c) ? offsets[c] : 0);
    w.raw(glyphs.data(), glyphs.size());
    return out;
}

Bytes SpeechMessage(const std::string& text, int type) {
    Bytes out;
    ByteWriter w(out);
    // The fixed part is 48 bytes: 18 up to the end of "ENU" with its NUL, then the 30-byte name.
    // The text follows as 16-bit units plus a zero unit, so "Hello there" gives 72.
    const size_t length = 48 + 2 * (text.size() + 1);
    w.u8(0xAE).u16be(static_cast<unsigned>(length)).u32be(0x00001234).u16be(0x0190).u8(type);
    w.u16be(0x03B2).u16be(3).raw("ENU", 4);
    std::string name = "Speaker";
    name.resize(30, '\0');
    w.raw(name.data(), name.size());
    // Going through unsigned char keeps bytes of 0x80 and above from sign-extending.
    for (char c : text) w.u16be(static_cast<unsigned char>(c));
    w.u16be(0);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s CORPUS_DIR\n", argv[0]);
        return 2;
    }
    tw::fuzz::SeedWriter seeds(argv[1]);

    seeds.Write("fuzz_sprite", "holes", Joined({2, 3, 0, 0, 30, 20}, EncodeStaticArt(Holes(7, 5))));
    seeds.Write("fuzz_sprite", "clipped",
                Joined({0xFE, 0xFF, 1, 1, 5, 4}, EncodeStaticArt(Holes(9, 6))));

    const GumpArt gump = EncodeGumpArt(Holes(9, 6));
    seeds.Write("fuzz_gump_art", "holes", Joined({9, 0, 6, 0, 3, 2, 0, 0, 32, 24}, gump.data));
    seeds.Write("fuzz_gump_art", "negative",
                Joined({9, 0, 6, 0, 0xFD, 0xFE, 0xF0, 0xF0, 4, 4}, gump.data));

    seeds.Write("fuzz_bitmap_font", "patch",
                Joined({1, 10, 30, 1}, EncodeFontGlyphs(TextFont(0x4210))));
    seeds.Write("fuzz_bitmap_font", "file",
                Joined({0x81, 12, 20, 2}, EncodeFonts({TextFont(0x4210)})));

    seeds.Write("fuzz_unicode_font", "short_table", Joined({1, 2, 24, 0x10}, ShortUnicodeFont()));
    seeds.Write("fuzz_unicode_font", "slanted", Joined({0xFD, 0, 16, 0x49}, ShortUnicodeFont()));

    seeds.Write("fuzz_unicode_speech", "hello", SpeechMessage("Hello there", 0));
    Bytes cut = SpeechMessage("cut", 6);
    // Cutting to 40 bytes ends the message inside the name field, while the length field still
    // says 56.
    cut.resize(40);
    seeds.Write("fuzz_unicode_speech", "short", cut);
    Bytes open = SpeechMessage("no terminator", 2);
    // This drops only the zero unit; the length field still counts it, 76 against the 74 bytes
    // left.
    open.resize(open.size() - 2);
    seeds.Write("fuzz_unicode_speech", "unterminated", open);
    // The exit status is 1 if any seed failed to write.
    return seeds.failed() ? 1 : 0;
}
