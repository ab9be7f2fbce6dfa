/*
 * Encodes the fixture fonts into their file layouts and builds glyphs from the shared letter
 * design. TextFont and OutlinedTextFont fill a BitmapFont pixel by pixel through designInk, which
 * scales the design and cuts its lower rows. EncodeFontGlyphs and EncodeFonts then serialise such
 * fonts. TextUnicodeGlyphs and TallUnicodeGlyphs build 1-bit glyphs keyed by code, which
 * EncodeUnicodeFont packs behind a 65536-entry offset table.
 */
#include "support/datafiles/FontFormats.h"

#include "ByteWriter.h"
#include "support/datafiles/FontDesign.h"

namespace tw::datafiles {

namespace {

// Ink of the design of character c at (x, y) of a scale-times-larger glyph,
// cut below the first `rows` design rows.
bool designInk(int c, int x, int y, int scale, int rows) {
    // Integer division maps each output pixel to its design dot: at scale 2, pixel (3, 5) reads
    // dot (1, 2). Pixel rows from `rows * scale` down stay blank, which is how the tails get cut.
    return y / scale < rows && DesignInk(c, x / scale, y / scale);
}

// The characters the design has: 32..126 and 160..255.
constexpr int kFirstCharacter = 32, kLastCharacter = 255;

}  // namespace

Bytes EncodeFontGlyphs(const BitmapFont& font) {
    Bytes out;
    ByteWriter w(out);
    for (const Glyph& g : font.glyphs) {
        w.u8(g.width).u8(g.height).u8(g.descent);
        // Writes exactly width * height pixels and pads with 0 when pixels is shorter. A glyph of
        // width 0 takes only its three header bytes.
        for (size_t i = 0; i < size_t(g.width) * g.height; ++i)
            w.u16le(i < g.pixels.size() ? g.pixels[i] : 0);
    }
    return out;
}

Bytes EncodeFonts(const std::vector<std::optional<BitmapFont>>& fonts) {
    Bytes out;
    // Always writes 25 header bytes. Fonts past the vector's end, or empty ones, are written as 0,
    // and entries beyond kFontCount are dropped.
    for (size_t i = 0; i < kFontCount; ++i) {
        if (i >= fonts.size() || !fonts[i]) {
            out.push_back(0);
            continue;
        }
        out.push_back(1);
        Bytes glyphs = EncodeFontGlyphs(*fonts[i]);
        out.insert(out.end(), glyphs.begin(), glyphs.end());
    }
    return out;
}

BitmapFont TextFont(M_WORD colour, int scale, int lineGap) {
    BitmapFont font;
    // The tails take the first rows of the gap when a blank row stays
    // under them, so that stacked lines still keep apart.
    const int rows = lineGap > scale ? kDesignHeight : kDesignAscent;
    for (int c = kFirstCharacter; c <= kLastCharacter; ++c) {
        if (!HasDesign(c)) continue;
        Glyph& g = font[c];
        // The extra design column gives one blank column, scale pixels wide, between letters.
        g.width = (kDesignWidth + 1) * scale;
        g.height = kDesignAscent * scale + lineGap;
        g.descent = lineGap;
        g.pixels.assign(size_t(g.width) * g.height, 0);
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                if (designInk(c, x, y, scale, rows)) g.pixels[size_t(y) * g.width + x] = colour;
    }
    return font;
}

BitmapFont OutlinedTextFont(M_WORD colour, M_WORD outline, int lineGap) {
    BitmapFont font;
    for (int c = kFirstCharacter; c <= kLastCharacter; ++c) {
        if (!HasDesign(c)) continue;
        Glyph& g = font[c];
        // The design one pixel in from the outline's edge; below the
        // baseline row (the outline under the letters) the tails' row and
        // its outline, then the gap.
        g.width = kDesignWidth + 3;
        g.height = kDesignHeight + 2 + lineGap;
        g.descent = 1 + lineGap;
        g.pixels.assign(size_t(g.width) * g.height, 0);
        auto ink = [c](int x, int y) {
            // The checks on x and y give no ink left of or above the glyph, so neighbours at -1
            // read as blank.
            return x >= 1 && y >= 1 && designInk(c, x - 1, y - 1, 1, kDesignHeight);
        };
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x) {
                bool edge = false;
                // A pixel becomes outline when it has no ink but any of its eight neighbours does,
                // so diagonal corners are ringed too.
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) edge = edge || ink(x + dx, y + dy);
                if (ink(x, y))
                    g.pixels[size_t(y) * g.width + x] = colour;
                else if (edge)
                    g.pixels[size_t(y) * g.width + x] = outline;
            }
    }
    return font;
}

Bytes EncodeUnicodeFont(const std::map<M_WORD, UniGlyph>& glyphs) {
    Bytes table;
    Bytes bodies;
    ByteWriter tw(table);
    ByteWriter bw(bodies);
    // Offsets count from the file's start, so each body's offset adds the table's 262144 bytes;
    // the first glyph stored gets exactly 262144.
    const M_DWORD tableSize = 65536 * 4;
    std::vector<M_DWORD> offsets(65536, 0);
    // The map runs in ascending code order, so bodies are laid out by code. Codes missing from the
    // map keep offset 0.
    for (const auto& [code, g] : glyphs) {
        offsets[code] = tableSize + static_cast<M_DWORD>(bodies.size());
        bw.u8(static_cast<M_BYTE>(g.xOffset)).u8(static_cast<M_BYTE>(g.yOffset));
        bw.u8(g.width).u8(g.height);
        // One byte per 8 columns, rounded up: width 5 takes 1 byte per row and width 10 takes 2.
        int rowBytes = (g.width + 7) / 8;
        for (int y = 0; y < g.height; ++y)
            for (int b = 0; b < rowBytes; ++b) {
                M_BYTE byte = 0;
                for (int bit = 0; bit < 8; ++bit) {
                    int x = b * 8 + bit;
                    if (x < g.width && g.ink[size_t(y) * g.width + x]) byte |= 0x80 >> bit;
                }
                bw.u8(byte);
            }
    }
    for (M_DWORD o : offsets) tw.u32le(o);
    table.insert(table.end(), bodies.begin(), bodies.end());
    return table;
}

std::map<M_WORD, UniGlyph> TextUnicodeGlyphs(int scale, int yOffset) {
    std::map<M_WORD, UniGlyph> glyphs;
    // The space is the font's space width, not a glyph.
    for (int c = kFirstCharacter + 1; c <= kLastCharacter; ++c) {
        if (!HasDesign(c)) continue;
        UniGlyph g;
        g.yOffset = static_cast<std::int8_t>(yOffset);
        // Unlike TextFont, there is no spacing column here. The height is 8 rows times scale only
        // for characters with a tail, so the tail row is drawn only where the glyph has room for
        // it.
        g.width = kDesignWidth * scale;
        g.height = (HasTail(c) ? kDesignHeight : kDesignAscent) * scale;
        g.ink.assign(size_t(g.width) * g.height, false);
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                g.ink[size_t(y) * g.width + x] = designInk(c, x, y, scale, kDesignHeight);
        glyphs[static_cast<M_WORD>(c)] = std::move(g);
    }
    return glyphs;
}

std::map<M_WORD, UniGlyph> TallUnicodeGlyphs() {
    std::map<M_WORD, UniGlyph> glyphs = TextUnicodeGlyphs();
    UniGlyph bar;
    bar.yOffset = -100;
    bar.width = 1;
    bar.height = 120;
    bar.ink.assign(120, true);
    glyphs['|'] = bar;
    // The caret copies the bar's size and ink and differs only in yOffset.
    UniGlyph caret = bar;
    caret.yOffset = 100;
    glyphs['^'] = caret;
    return glyphs;
}

}  // namespace tw::datafiles
