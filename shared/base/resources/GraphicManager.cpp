/*
 * Holds the process-wide drawing state of GraphicManager. startup zeroes the palette, fills it
 * from "palette.mul" through readUpTo, builds the grey table and loads the body speeds, while
 * reset returns every value to its first state without reading any file. The colour helpers move
 * 5-bit components between 8-bit values and 16-bit pixels. The death fade works by
 * AdvanceDeathFade calling DarkenFrame once per frame and counting deathCounter until the menu
 * follows.
 */
#include "resources/GraphicManager.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "FileManager.h"
#include "TWReport.h"
#include "resources/FileRead.h"
#include "resources/PixelFormat.h"
#include "resources/ScreenUpdate.h"
#include "resources/SkipDraw.h"

M_BYTE GraphicManager::palette[768];
M_WORD GraphicManager::greyTable[GREY_TABLE_SIZE];
M_BYTE GraphicManager::animInfo[NUM_ANIM_INFO][2];
CMapGump* GraphicManager::pMapGump = nullptr;
CMainMenuGump* GraphicManager::pMainMenuGump = nullptr;
CDeathMenuGump* GraphicManager::pDeathMenuGump = nullptr;
int GraphicManager::deathCounter = 0;
int g_viewOffsetX = 0;
int g_viewOffsetY = 0;

namespace {

int s_width = 640;
int s_height = 480;
const M_BYTE kDefaultAnimInfo[2] = {4, 2};

// Reads up to size bytes of a file through the file manager; the count read.
size_t readUpTo(const char* name, void* out, size_t size) {
    FILE* f = FileManager::open(name, "rb");
    if (!f) return 0;
    const TableBytes bytes = ReadOpenTable(f, size);
    FileManager::close(f);
    if (!bytes.empty()) memcpy(out, bytes.data(), bytes.size());
    return bytes.size();
}

// Maps each 15-bit pixel to the grey of the same brightness. The weights sum to 800, so dividing
// by 100 and shifting by 3 averages them: white, with 31 in each component, gives 31 * 800 / 100 =
// 248 and 248 >> 3 = 31.
void buildGreyTable() {
    for (int c = 0; c < GraphicManager::GREY_TABLE_SIZE; ++c) {
        int r = c >> PixelRedShift;
        int g = (c >> PixelGrayShift) & 31;
        int b = c & 31;
        int grey = ((r * 536 + g * 104 + b * 160) / 100) >> 3;
        GraphicManager::greyTable[c] =
            static_cast<M_WORD>(grey << PixelRedShift | grey << PixelGrayShift | grey);
    }
    GraphicManager::greyTable[0] = 0;
}

}  // namespace

// The palette is zeroed first so that a missing or short file leaves zeros in the entries it does
// not fill.
void GraphicManager::startup() {
    TWReport::print("GraphicManager::startup: begin.\n");
    memset(palette, 0, sizeof palette);
    readUpTo("palette.mul", palette, sizeof palette);
    buildGreyTable();
    pMapGump = nullptr;
    LoadAnimInfo();
}

void GraphicManager::shutdown() {
    TWReport::print("GraphicManager::shutdown: begin.\n");
}

void GraphicManager::LoadAnimInfo() {
    for (auto& entry : animInfo) memcpy(entry, kDefaultAnimInfo, 2);
    M_BYTE bytes[NUM_ANIM_INFO * 2];
    // A short file fills the entries it holds; the others keep {4, 2}.
    size_t n = readUpTo("animinfo.mul", bytes, sizeof bytes);
    // An odd last byte is ignored, since an entry needs both of its bytes.
    for (size_t i = 0; i + 1 < n; i += 2) {
        animInfo[i / 2][0] = bytes[i];
        animInfo[i / 2][1] = bytes[i + 1];
    }
}

const M_BYTE* GraphicManager::GetAnimInfo(int body) {
    if (body < 0 || body >= NUM_ANIM_INFO) return kDefaultAnimInfo;
    return animInfo[body];
}

// Clears the grey table instead of rebuilding it, so startup is needed before the ghost view draws
// again.
void GraphicManager::reset() {
    memset(palette, 0, sizeof palette);
    memset(greyTable, 0, sizeof greyTable);
    for (auto& entry : animInfo) memcpy(entry, kDefaultAnimInfo, 2);
    pMapGump = nullptr;
    pMainMenuGump = nullptr;
    pDeathMenuGump = nullptr;
    deathCounter = 0;
    s_width = 640;
    s_height = 480;
    g_viewOffsetX = g_viewOffsetY = 0;
}

// Any other size ends in a fatal report and leaves the stored size unchanged.
void GraphicManager::setGameplayWindowPixelWidthAndHeight(int width, int height) {
    if ((width == 640 && height == 480) || (width == 800 && height == 600)) {
        s_width = width;
        s_height = height;
        return;
    }
    TWReport::fatal(
        "GraphicManager::setGameplayWindowPixelWidthAndHeight: Currently only supports 640x480 & "
        "800x600. This is a design decision. See Producer & Lead Designer.\n");
}

int GraphicManager::getGameplayWindowPixelWidth() {
    return s_width;
}
int GraphicManager::getGameplayWindowPixelHeight() {
    return s_height;
}
int GraphicManager::getGameplayWindowCenterX() {
    return s_width / 2;
}
int GraphicManager::getGameplayWindowCenterY() {
    return s_height / 2;
}

// Keeps the top 5 bits of each component; (255, 128, 0) gives 31, 16 and 0.
M_WORD GraphicManager::MakeColor(M_BYTE red, M_BYTE green, M_BYTE blue) {
    return static_cast<M_WORD>((red >> 3) << PixelRedShift | (green >> 3) << PixelGrayShift |
                               blue >> 3);
}

// Multiplying by 8 gives at most 248, and the mask drops the bits above the component taken.
M_DWORD GraphicManager::PixelToRGB(M_WORD pixel) {
    M_DWORD red = static_cast<M_DWORD>((pixel >> PixelRedShift) * 8) & 255;
    M_DWORD green = static_cast<M_DWORD>((pixel >> PixelGrayShift) * 8) & 255;
    M_DWORD blue = static_cast<M_DWORD>(pixel & 31) * 8;
    return red | green << 8 | blue << 16;
}

// Takes red from bits 3-7, green from bits 11-15 and blue from bits 19-23, the reverse of
// PixelToRGB's layout.
M_WORD GraphicManager::RGBToPixel(M_DWORD value) {
    return static_cast<M_WORD>(((value >> 3) & 31) << PixelRedShift |
                               ((value >> 11) & 31) << PixelGrayShift | ((value >> 19) & 31));
}

// Moves red to bits 11-15 and the 5 green bits to 6-10, and keeps blue; DarkenFrame reads 5-6-5
// pixels with the same layout.
M_WORD GraphicManager::Pixel555To565(M_WORD pixel) {
    return static_cast<M_WORD>((pixel >> 10) << 11 | ((pixel >> 5) & 31) << 6 | (pixel & 31));
}

void GraphicManager::Update() {}

// The counter value at which "You are dead." appears.
constexpr int kDeadTextFrame = 16;

// Darkens before counting. The text step comes when the counter reaches 16, and once the counter
// passes DEATH_FADE_STEPS it is set back to 0.
GraphicManager::DeathFadeStep GraphicManager::AdvanceDeathFade(M_WORD* pixels, int frameWidth,
                                                               int frameHeight, int startOffset,
                                                               bool is565) {
    DarkenFrame(pixels, frameWidth, frameHeight, startOffset, getGameplayWindowPixelWidth(),
                getGameplayWindowPixelHeight(), is565);
    if (++deathCounter > DEATH_FADE_STEPS) {
        deathCounter = 0;
        return FADE_ENDS;
    }
    return deathCounter == kDeadTextFrame ? FADE_SHOWS_TEXT : FADE_GOES_ON;
}

// Rows lie frameWidth apart from startOffset in a ring of frameWidth * frameHeight pixels, and a
// row crossing the end continues at index 0. With a total of 100, a position of 95 and a width of
// 10, pixels 95-99 and 0-4 are darkened. Each component loses 1 down to 0, so 31 steps reach
// black, and 5-5-5 pixels keep their top bit.
void GraphicManager::DarkenFrame(M_WORD* pixels, int frameWidth, int frameHeight, int startOffset,
                                 int width, int height, bool is565) {
    if (!pixels || frameWidth <= 0 || frameHeight <= 0) return;
    // The play area never reaches past the frame it lies in.
    if (width > frameWidth) width = frameWidth;
    if (height > frameHeight) height = frameHeight;
    const long total = long(frameWidth) * frameHeight;
    // The remainder can be negative for a negative offset; adding the total brings it into the
    // ring.
    long pos = startOffset % total;
    if (pos < 0) pos += total;
    auto darken = [is565](M_WORD p) -> M_WORD {
        int red, green, blue;
        if (is565) {
            red = p >> 11 & 31;
            green = p >> 6 & 31;
            blue = p & 31;
        } else {
            red = p >> 10 & 31;
            green = p >> 5 & 31;
            blue = p & 31;
        }
        if (red > 0) --red;
        if (green > 0) --green;
        if (blue > 0) --blue;
        if (is565) return static_cast<M_WORD>(red << 11 | green << 6 | blue);
        return static_cast<M_WORD>((p & 0x8000) | red << 10 | green << 5 | blue);
    };
    for (int row = 0; row < height; ++row) {
        long first = width < total - pos ? width : total - pos;
        for (long i = 0; i < first; ++i) pixels[pos + i] = darken(pixels[pos + i]);
        for (long i = 0; i < width - first; ++i) pixels[i] = darken(pixels[i]);
        pos = (pos + frameWidth) % total;
    }
}

// The view does the update; the graphic manager only names it for the
// callers below the view.
void GraphicManager::UpdateScreen() {
    ScreenUpdate::Get().UpdateScreen();
}

// Ids are folded to 15 bits, and art 0 stands in for a missing item.
SkipImage GraphicManager::GetArt(int id) {
    SkipImage image = GetArtData(id & 0x7FFF);
    return image ? image : GetArtData(0);
}

SkipImage GraphicManager::GetStaticArt(int id) {
    // Ids come from the server too: one past the art index is missing, not
    // an overflow.
    if (id < 0 || id > INT_MAX - 16384) return SkipImage{};
    return GetArtData(id + 16384);
}
