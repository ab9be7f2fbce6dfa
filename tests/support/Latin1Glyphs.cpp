/*
 * Gives fonts glyphs for the characters 160..255: each one a font lacks gets a copy of the glyph
 * kLatin1Bases pairs it with. Bitmap fonts and glyph maps are filled in memory.
 * AddLatin1GlyphsToInstallation applies the same rule to an installation's files: it decodes
 * fonts.mul with ReadFonts, fills and re-encodes it, then patches the Unicode fonts' offset tables
 * in place.
 */
#include "support/Latin1Glyphs.h"

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "support/datafiles/DataFile.h"

namespace tw::test {

namespace {

// The character each of 160..255 is written on, sixteen a row.
constexpr char kLatin1Bases[] =
    " !cLoY|S\"Ca<--R-"
    "o+23'uP.,1o>423?"
    "AAAAAAACEEEEIIII"
    "DNOOOOO*OUUUUYPs"
    "aaaaaaaceeeeiiii"
    "dnooooo/ouuuuypy";
// 96 characters, one per byte of the six sixteen-wide rows above.
constexpr int kFirst = 160, kLast = 255;

bool ReadAll(const std::string& path, datafiles::Bytes* bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// "fonts.mul": 25 fonts, each a header byte (0: absent) and, when present,
// 224 glyph records of u8 width, u8 height, u8 descent and width x height
// little-endian u16 pixels.
bool ReadFonts(const datafiles::Bytes& bytes,
               std::vector<std::optional<datafiles::BitmapFont>>* fonts) {
    size_t at = 0;
    for (int f = 0; f < datafiles::kFontCount; ++f) {
        if (at >= bytes.size()) return false;
        if (bytes[at++] == 0) {
            fonts->emplace_back();
            continue;
        }
        datafiles::BitmapFont font;
        for (datafiles::Glyph& glyph : font.glyphs) {
            // at never passes the end, so the subtraction cannot wrap. Dividing by two keeps the
            // pixel check from overflowing; for example, an 8x10 glyph needs 160 more bytes.
            if (bytes.size() - at < 3) return false;
            glyph.width = bytes[at];
            glyph.height = bytes[at + 1];
            glyph.descent = bytes[at + 2];
            at += 3;
            const size_t pixels = static_cast<size_t>(glyph.width) * glyph.height;
            if ((bytes.size() - at) / 2 < pixels) return false;
            for (size_t i = 0; i < pixels; ++i, at += 2)
                glyph.pixels.push_back(static_cast<M_WORD>(bytes[at] | bytes[at + 1] << 8));
        }
        fonts->push_back(std::move(font));
    }
    return true;
}

}  // namespace

int Latin1Base(int c) {
    return c >= kFirst && c <= kLast ? static_cast<unsigned char>(kLatin1Bases[c - kFirst]) : c;
}

void AddLatin1Glyphs(datafiles::BitmapFont& font) {
    for (int c = kFirst; c <= kLast; ++c)
        if (font[c].width == 0) font[c] = font[Latin1Base(c)];
}

void AddLatin1Glyphs(std::map<M_WORD, datafiles::UniGlyph>& glyphs) {
    for (int c = kFirst; c <= kLast; ++c) {
        const auto base = glyphs.find(static_cast<M_WORD>(Latin1Base(c)));
        // emplace leaves a character already in the map untouched. Nothing is added when the base
        // is absent.
        if (base != glyphs.end()) glyphs.emplace(static_cast<M_WORD>(c), base->second);
    }
}

bool AddLatin1GlyphsToInstallation(const std::string& folder) {
    datafiles::Bytes bytes;
    std::vector<std::optional<datafiles::BitmapFont>> fonts;
    if (!ReadAll(folder + "/fonts.mul", &bytes) || !ReadFonts(bytes, &fonts)) return false;
    for (std::optional<datafiles::BitmapFont>& font : fonts)
        if (font) AddLatin1Glyphs(*font);
    // fonts.mul is rewritten before the Unicode files are touched, so a later failure leaves the
    // files handled so far changed.
    if (!datafiles::WriteBytes(folder + "/fonts.mul", datafiles::EncodeFonts(fonts))) return false;
    // A Unicode font begins with the u32 offset of each character's glyph,
    // 0 for none: a missing letter takes its base's offset.
    constexpr size_t kTable = 65536 * 4;
    for (const char* name : {"unifont.mul", "unifont1.mul", "unifont2.mul"}) {
        const std::string path = folder + "/" + name;
        if (!ReadAll(path, &bytes) || bytes.size() < kTable) return false;
        for (int c = kFirst; c <= kLast; ++c) {
            // Character c's entry is the four bytes at c * 4; for 252 that is bytes 1008..1011.
            // Only an all-zero entry takes its base's four bytes, whatever they hold.
            M_BYTE* entry = &bytes[static_cast<size_t>(c) * 4];
            const M_BYTE* base = &bytes[static_cast<size_t>(Latin1Base(c)) * 4];
            if ((entry[0] | entry[1] | entry[2] | entry[3]) == 0) std::copy(base, base + 4, entry);
        }
        if (!datafiles::WriteBytes(path, bytes)) return false;
    }
    return true;
}

}  // namespace tw::test
