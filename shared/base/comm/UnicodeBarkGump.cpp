// Unicode barks: 16-bit text in the configured bark font, outlined.
#include "comm/UnicodeBarkGump.h"

#include <algorithm>
#include <cstring>

#include "FrameBuf.h"
#include "config/Config.h"
#include "gumps/TextManager.h"
#include "resources/BlitTarget.h"
#include "resources/GraphicManager.h"
#include "resources/ResourceSettings.h"
#include "resources/SpanHandlers.h"
#include "resources/UnicodeFont.h"
#include "world/Obj.h"

namespace {

constexpr int kUnicodeFootGap = 48;
constexpr M_WORD kBarkOutlineColour = 1;
// Drawn in this colour when the hue names no entry of the hue table.
constexpr M_WORD kBarkFallbackColour = 0x7FFF;
// The text stands one pixel inside the frame, for the outline.
constexpr int kBarkTextInset = 1;

// Selects the bark font for the lifetime of the object and restores the
// current Unicode font afterwards.
class BarkFont {
public:
    BarkFont() : saved_(UnicodeGetCurrentFont()) { UnicodeSetCurrentFont(BarkFontNumber); }
    ~BarkFont() { UnicodeSetCurrentFont(saved_); }

private:
    int saved_;
};

// Colour 30 of hue entry hue - 1; hue 0 and numbers outside the table fall
// back to white.
M_WORD BarkTextColour(int hue) {
    const M_WORD* colours = hue >= 1 ? HueColours(hue - 1) : nullptr;
    return colours ? colours[30] : kBarkFallbackColour;
}

}  // namespace

CUnicodeBarkGump::CUnicodeBarkGump(CDynamicObj* object, const M_WORD* text, int hueIn, int fontIn,
                                   const char* languageIn, CGump* gump)
    : CBarkGump(object, hueIn, fontIn, gump, 0, 0) {
    name = "unicode bark gump";
    for (const M_WORD* u = text; u && *u; ++u) wide_.push_back(*u);
    for (M_WORD u : wide_) text_.push_back(u < 128 ? static_cast<char>(u) : '?');
    wide_.push_back(0);
    if (languageIn) {
        strncpy(language, languageIn, 3);
        language[3] = 0;
    } else {
        strcpy(language, "enu");
    }

    std::string prefix;
    JournalPrefix(&prefix, &label_);
    std::vector<M_WORD> line(prefix.begin(), prefix.end());
    for (M_WORD& u : line) u &= 0xFF;
    line.insert(line.end(), wide_.begin(), wide_.end());
    TextManager::AddJournalText(line.data(), hue);
    Place(Measure(WrapWidth()), kUnicodeFootGap);
}

void CUnicodeBarkGump::Create(CDynamicObj* object, const M_WORD* text, int hue, int font,
                              const char* language, CGump* gump) {
    auto* bark = new CUnicodeBarkGump(object, text, hue, font, language, gump);
    if (bark->Dead()) delete bark;
}

CBarkGump::Size CUnicodeBarkGump::Measure(int wrapWidth) {
    BarkFont selected;
    lines_ = UnicodeWrapLines(wide_.data(), wrapWidth);
    int w = 0;
    for (const UnicodeWrappedLine& line : lines_) w = std::max(w, line.width);
    return {w + 2, UNICODE_LINE_HEIGHT * static_cast<int>(lines_.size()) + 2};
}

void CUnicodeBarkGump::NewFrame() {
    RenderText(hue);
}

void CUnicodeBarkGump::RenderText(int textHue) {
    shownHue_ = textHue;
    ShowRowsOnScreen(true);
}

void CUnicodeBarkGump::DrawContents(const RECT& dirty) {
    ShowRowsOnScreen(false);
    CBarkGump::DrawContents(dirty);
}

BOOL CUnicodeBarkGump::HitTest(int px, int py) {
    ShowRowsOnScreen(false);
    return CBarkGump::HitTest(px, py);
}

void CUnicodeBarkGump::ShowRowsOnScreen(bool force) {
    if (width <= 0 || height <= 0) return;
    // The screen shows no more of the bark than its own height of rows (the
    // game area is never taller), from the first of them below the screen's
    // top edge: a frame of those rows holds all that shows.
    const int screenRows =
        std::max({g_displayHeight, GraphicManager::getGameplayWindowPixelHeight(), 1});
    const int rows = std::min(height, screenRows);
    const int top = std::clamp(-ScreenRect().top, 0, height - rows);
    const int held = FrameHeight(0);
    if (!force && held > 0 && frameTop <= top && frameTop + held >= top + rows) return;
    RenderRows(top, rows);
}

void CUnicodeBarkGump::RenderRows(int top, int rows) {
    M_WORD* pixels = FrameWidth(0) == width && FrameHeight(0) == rows
                         ? FramePixels(0)
                         : NewFrameBlock(0, width, rows);
    if (!pixels) return;
    frameTop = top;
    std::fill_n(pixels, static_cast<size_t>(pitch) * rows, 0);
    if (width <= 2 || height <= 2) return;

    // The band and two rows either side of it: the outline of a pixel next
    // to the band reaches into it, and is only made from rows that are not
    // the scratch's edge, as they are not the frame's.
    const int from = std::max(top - 2, 0), to = std::min(top + rows + 2, height);
    std::vector<M_WORD> scratch(static_cast<size_t>(pitch) * (to - from), 0);
    const BlitTarget target =
        BlitTarget(scratch.data(), pitch, width, to - from)
            .Clipped(RECT{1, std::max(1, from) - from, width - 1, std::min(height - 1, to) - from});
    {
        BarkFont selected;
        UnicodeDrawLinesReaching(target, wide_.data(), lines_, kBarkTextInset,
                                 kBarkTextInset - from, to - from, BarkTextColour(shownHue_));
    }
    OutlinePixels(scratch.data(), pitch, to - from, kBarkOutlineColour);
    const bool widen = resource_settings::Display565();
    const M_WORD* band = scratch.data() + static_cast<size_t>(pitch) * (top - from);
    for (size_t i = 0; i < static_cast<size_t>(pitch) * rows; ++i)
        pixels[i] = widen && band[i] ? To565(band[i]) : band[i];
}
