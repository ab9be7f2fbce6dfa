// The Unicode font store: mapping the three font files, the current font and
// style, and the bounded glyph lookup.
#include <cstdio>
#include <cstring>

#include "ByteReader.h"
#include "ErrorMessage.h"
#include "FileManager.h"
#include "MMF.h"
#include "TWReport.h"
#include "resources/UnicodeFont.h"
#include "resources/UnicodeFontStore.h"

namespace {

constexpr int kFonts = 3;
// Bytes of the offset table, 65536 entries of 4; a shorter file is still mapped, and characters
// whose entries lie past its end find no glyph.
constexpr long kTableBytes = 65536L * 4;

// data and length are set together, and only once the mapping opened with a positive length; a
// null data means the font has no glyphs, and Mapped rejects it.
struct FontFile {
    CMMF* file = nullptr;
    const M_BYTE* data = nullptr;  // null when not mapped
    long length = 0;
};

FontFile g_unicodeFontStoreFonts[kFonts];
// Set even when some files failed to map, so EnsureLoaded maps at most once; only the test reset
// clears it.
BOOL g_loaded = FALSE;
int g_currentFont = 0;
M_DWORD g_style = 0;
// One saved level: each UnicodeSetStyle overwrites these, so after setting A and then B, two
// restores both give A.
int g_savedFont = 0;
M_DWORD g_savedStyle = 0;
int g_spaceWidth = 8;
M_BYTE g_drawOption = 0;
// Raised on every load and reset; as part of UnicodeWrapKey, it makes kept wraps from earlier
// mappings be redone.
unsigned g_fontGeneration = 0;
unsigned long long g_glyphLookups = 0;

bool Mapped(int n) {
    return n >= 0 && n < kFonts && g_unicodeFontStoreFonts[n].data != nullptr;
}

void EnsureLoaded() {
    if (!g_loaded) LoadUnicodeFont();
}

}  // namespace

void LoadUnicodeFont() {
    for (int i = 0; i < kFonts; ++i) {
        char name[32];
        if (i == 0)
            snprintf(name, sizeof name, "unifont.mul");
        else
            snprintf(name, sizeof name, "unifont%d.mul", i);
        FILE* test = FileManager::open(name, "rb");
        if (!test) {
            TWReport::fatal("LoadUnicodeFont(): cannot open file '%s%s'.\n",
                            FileManager::getHDPath(), name);
        }
        const char* actual = FileManager::getNameOfStream(test);
        char path[FileManager::MAX_NAME_LENGTH];
        snprintf(path, sizeof path, "%s", actual ? actual : name);
        FileManager::close(test);

        // The earlier mapping is deleted and the entry cleared first, so a file that now fails
        // leaves the font unmapped rather than holding the old pointers.
        FontFile& font = g_unicodeFontStoreFonts[i];
        delete font.file;
        font = FontFile{};
        font.file = new CMMF(path);
        const void* data = font.file->Open();
        const long length = font.file->getLength();
        if (!data || length <= 0) continue;
        // A file cut inside its offset table keeps the glyphs it still names.
        if (length < kTableBytes)
            TWReport::error("LoadUnicodeFont(): '%s' holds only %ld of the 65536 glyph offsets.\n",
                            path, length / 4);
        font.data = static_cast<const M_BYTE*>(data);
        font.length = length;
    }
    g_loaded = TRUE;
    ++g_fontGeneration;
}

BOOL UnicodeFontsLoaded() {
    return g_loaded;
}

unsigned UnicodeFontGeneration() {
    return g_fontGeneration;
}

void UnicodeSetCurrentFont(int n) {
    // An out-of-range or unmapped n gives font 0; for example, n = 3 gives 0.
    g_currentFont = Mapped(n) ? n : 0;
}

int UnicodeGetCurrentFont() {
    return g_currentFont;
}

void UnicodeSetStyle(M_DWORD style) {
    g_savedFont = g_currentFont;
    g_savedStyle = g_style;
    g_style = style;
    // Bit 0x2 picks font 2, else any bit of 0x704 picks font 0, else font 1; for example, style
    // 0x6 holds 0x2 and gives font 2; an unmapped choice falls back to 0.
    int font = 1;
    if (style & 0x2)
        font = 2;
    else if (style & 0x704)
        font = 0;
    g_currentFont = Mapped(font) ? font : 0;
}

void UnicodeRestoreStyle() {
    g_currentFont = Mapped(g_savedFont) ? g_savedFont : 0;
    g_style = g_savedStyle;
}

M_DWORD UnicodeGetStyle() {
    return g_style;
}
BOOL UnicodeStyleHasMaskA() {
    return (g_style & 0x10120) != 0;
}
BOOL UnicodeStyleHasMaskB() {
    return (g_style & 0xB90) != 0;
}
BOOL UnicodeStyleHasMaskC() {
    return (g_style & 0x1048) != 0;
}
BOOL UnicodeStyleHasBit15() {
    return (g_style & 0x8000) != 0;
}
BOOL UnicodeStyleHasBit14() {
    return (g_style & 0x4000) != 0;
}

void UnicodeSetSpaceWidth(int w) {
    if (w < 1 || w > 20)
        ErrorMessage("Unreasonable width of space character.", "UnicodeSetSpaceWidth()", FALSE);
    g_spaceWidth = w;
}

int UnicodeGetSpaceWidth() {
    return g_spaceWidth;
}
void UnicodeSetDrawOption(M_BYTE option) {
    g_drawOption = option;
}
M_BYTE UnicodeGetDrawOption() {
    return g_drawOption;
}

// Each read goes through a ByteReader bounded to the mapped length: the entry at 4 * c, the 4-byte
// header it points to, then h rows of (w + 7) / 8 bytes; for example, w = 10 and h = 12 need 24
// bytes. A read past the end fails the lookup.
bool FindUnicodeGlyph(M_WORD c, UnicodeGlyph* glyph) {
    ++g_glyphLookups;
    EnsureLoaded();
    const FontFile& font = g_unicodeFontStoreFonts[g_currentFont];
    if (!font.data) return false;
    ByteReader file(font.data, static_cast<size_t>(font.length));
    file.seek(4 * static_cast<size_t>(c));
    const M_DWORD offset = file.u32le();
    if (!file.ok() || offset == 0 || !file.seek(offset)) return false;
    const int x = file.i8(), y = file.i8(), w = file.i8(), h = file.i8();
    if (!file.ok() || w < 0 || h < 0) return false;
    const int rowBytes = (w + 7) / 8;
    // Null when the rows pass the file's end; rows points into the mapping and lasts until the
    // fonts are unmapped.
    const M_BYTE* rows = file.view(static_cast<size_t>(h) * rowBytes);
    if (!rows) return false;
    glyph->xOffset = x;
    glyph->yOffset = y;
    glyph->width = w;
    glyph->height = h;
    glyph->rowBytes = rowBytes;
    glyph->rows = rows;
    return true;
}

unsigned long long UnicodeGlyphLookups() {
    return g_glyphLookups;
}

BOOL UnicodeGetGlyphInfo(M_WORD c) {
    UnicodeGlyph g;
    return c == ' ' || FindUnicodeGlyph(c, &g);
}

const M_BYTE* UnicodeGetGlyphBits(M_WORD c, int* x, int* y, int* w, int* h) {
    UnicodeGlyph g;
    int gx = 0, gy = 0, gw = 0, gh = 0;
    const M_BYTE* rows = nullptr;
    if (c == ' ') {
        gw = g_spaceWidth;
    } else if (FindUnicodeGlyph(c, &g)) {
        gx = g.xOffset;
        gy = g.yOffset;
        gw = g.width;
        gh = g.height;
        rows = g.rows;
    }
    if (x) *x = gx;
    if (y) *y = gy;
    if (w) *w = gw;
    if (h) *h = gh;
    return rows;
}

UnicodeWrapKey UnicodeCurrentWrapKey() {
    return UnicodeWrapKey{g_fontGeneration, g_currentFont, g_style, g_spaceWidth, g_drawOption};
}

int UnicodeStyleExtra() {
    return (UnicodeStyleHasMaskB() ? 1 : 0) + (UnicodeStyleHasMaskC() ? 1 : 0);
}

int UnicodeGetCharWidth(M_WORD c) {
    if (c == ' ') return g_spaceWidth;
    UnicodeGlyph g;
    int width = 0;
    // The advance is xOffset + width, plus a one-column gap when the draw option is 0, plus the
    // style extra; for example, xOffset 1, width 7, option 0 and a plain style give 9. A character
    // without a glyph still gives the gap and the extra, while a space gives only the space width.
    if (FindUnicodeGlyph(c, &g)) width = g.xOffset + g.width;
    return width + (g_drawOption ? 0 : 1) + UnicodeStyleExtra();
}

void ResetUnicodeFontsForTests() {
    for (FontFile& font : g_unicodeFontStoreFonts) {
        delete font.file;
        font = FontFile{};
    }
    g_loaded = FALSE;
    ++g_fontGeneration;
    g_currentFont = g_savedFont = 0;
    g_style = g_savedStyle = 0;
    g_spaceWidth = 8;
    g_drawOption = 0;
}
