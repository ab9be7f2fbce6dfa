// The input field's picture: background, text and caret painted into its
// bitmap (frame 0) by RedrawText.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "gumps/InputControlGump.h"
#include "gumps/TiledDraw.h"
#include "resources/FontManager.h"
#include "resources/GraphicManager.h"
#include "resources/GumpArt.h"
#include "resources/ResourceSettings.h"
#include "resources/SpanHandlers.h"

namespace {

// The list fields' own backgrounds, which carry their drop-down mark at a
// place of their own.
constexpr int kListArt = 2445, kWideListArt = 2446;

// The height and baseline of one text row in a font, as FontManager reports them.
struct Line {
    int height = 0;
    int baseline = 0;
};

// Measures a sample with a capital and a descender; only the height and the baseline are kept, and
// the width is thrown away.
Line inputRowOf(int font) {
    Line line;
    int w = 0;
    FontManager::GetStringSize(font, "Aq", &w, &line.height, &line.baseline);
    return line;
}

// The caret mark's shape in the font, every pixel of it in the full
// field's red.
void DrawFullCaret(const BlitTarget& target, int x, int y, int font) {
    int w = 0, h = 0, baseline = 0;
    // Draws nothing when the font cannot measure the mark or gives it no area, so a zero-sized
    // scratch bitmap is never made.
    if (!FontManager::GetStringSize(font, "_", &w, &h, &baseline) || w <= 0 || h <= 0) return;
    // A scratch bitmap the size of the mark, zeroed so that every pixel the font does not set
    // stays 0 and is skipped below.
    std::vector<M_WORD> mark(static_cast<size_t>(w) * h, 0);
    // The mark is drawn on its baseline into the scratch bitmap; any non-zero pixel then counts as
    // part of the shape, whatever its colour.
    FontManager::DrawString(0, baseline, font, CInputControlGump::CARET_HUE, "_",
                            BlitTarget(mark.data(), w, w, h));
    M_WORD red = GraphicManager::MakeColor(232, 40, 32);
    // The red is converted when the display works in 565 pixels, so that it matches the format of
    // the target bitmap.
    if (resource_settings::Display565()) red = To565(red);
    for (int row = 0; row < h; ++row)
        for (int column = 0; column < w; ++column) {
            // y is the baseline in the target, so y - baseline is the mark's top row; with y = 20
            // and baseline 12, row 0 lands on py 8.
            const int px = x + column, py = y - baseline + row;
            // Pixels that fall outside the target are skipped, so a caret at the field's edge is
            // cut off instead of being written past the bitmap.
            if (mark[static_cast<size_t>(row) * w + column] && px >= 0 && py >= 0 &&
                px < target.width && py < target.height)
                target.pixels[static_cast<size_t>(py) * target.pitch + px] = red;
        }
}

// Only the width is kept; the height and baseline are measured and dropped.
int textWidth(int font, const char* s) {
    int w = 0, h = 0, b = 0;
    FontManager::GetStringSize(font, s, &w, &h, &b);
    return w;
}

}  // namespace

// The base field paints in its own hue; CInputLineGump overrides this to pick its hover and
// selection hues first.
void CInputControlGump::RedrawText() {
    Paint(hue);
}

void CInputControlGump::Paint(int textHue) {
    // A field without a frame-0 bitmap paints nothing.
    M_WORD* pixels = FramePixels(0);
    if (!pixels) return;
    const int w = FrameWidth(0), h = FrameHeight(0);
    // The whole frame takes the background, the caret and the drop-down marks; the text goes
    // through the clipped area below.
    const BlitTarget whole(pixels, pitch, w, h);

    // 1-2: the background.
    int background = art;
    // The order of precedence is selected, hovered, empty, read-only, and each applies only when
    // its art is set; a hovered empty field with both arts shows hoverArt, and a read-only field
    // whose alternativeArt is 0 gets no background art.
    if (selected && selectedArt)
        background = selectedArt;
    else if (hovered && hoverArt)
        background = hoverArt;
    else if (text[0] == 0 && emptyArt)
        background = emptyArt;
    else if (readOnly)
        background = alternativeArt;
    // The whole bitmap, pitch included, is zeroed first, so a field with clearBackground or with
    // no art is left clear under the text.
    std::fill_n(pixels, static_cast<size_t>(pitch) * h, 0);
    if (!clearBackground) {
        if (tiledBar)
            DrawTiledBar(background, pixels - 2);
        else if (background > 0)
            DrawGumpArt(CopySpanTransparent, background, 0, 0, whole);
    }

    // 3: the text area inside the margins.
    const BlitTarget area =
        whole.Clipped(RECT{leftMargin, topMargin, w - leftMargin, h - topMargin});
    // The row metrics set where the first baseline sits below the top margin.
    const Line line = inputRowOf(font);
    const int baseY = topMargin + line.baseline;
    char buffer[TEXT_SIZE];
    // Masked fields show stars and number fields show their value's digits, so the lengths below
    // are those of the shown characters, not of text.
    const char* shown = Shown(buffer);
    const int length = static_cast<int>(strlen(shown));
    // Scroll and caret are clamped because the text may have shrunk since they were set; a caret
    // before the scroll position is drawn at the start of what is shown.
    const int from = std::clamp(scroll, 0, length);
    const int caretAt = std::clamp(caret, from, length);
    // The wrapping width leaves the left margin on both sides.
    const int wrapWidth = w - 2 * leftMargin;

    if (Focused()) {
        // 4-5: the text from the scroll position and the caret after it.
        int caretX = leftMargin, caretY = baseY + 2;
        // Only plain text wraps; number and masked fields always draw on one line.
        if (wrap && mode != NUMBER && !masked) {
            FontManager::DrawstringBuf(leftMargin, topMargin, font, textHue, shown + from,
                                       wrapWidth, area, 0, 0, FALSE);
            int cx = 0, cy = 0;
            // Gives where the first caretAt - from shown characters end in the wrapped layout, and
            // the caret is placed relative to the field's top-left margin.
            FontManager::GetStringWrapEndXY(font, caretAt - from, shown + from, wrapWidth, &cx,
                                            &cy);
            caretX += cx;
            caretY += cy;
        } else {
            FontManager::DrawString(leftMargin, baseY, font, textHue, shown + from, area);
            // On one line, the caret's x is the width of the characters from the scroll position
            // up to the caret.
            caretX += FontManager::GetStringWidth(font, caretAt - from, shown + from);
        }
        // A full field takes no more letters (a number field no more
        // digits): its caret mark says so in red, so that a typed letter
        // that does not show is not lost unseen.
        if (TakesNoMore())
            DrawFullCaret(whole, caretX, caretY, font);
        else
            FontManager::DrawString(caretX, caretY, font, CARET_HUE, "_", whole);
        // A focused field ends here; none of the unfocused branches below draws a caret.
        return;
    }

    // 6: not focused.
    if (mode == NUMBER) {
        // An unfocused centred number is placed at (w - width) / 2; with w = 100 and a 40-pixel
        // number, x = 30.
        const int x = centred ? (w - textWidth(font, shown)) / 2 : leftMargin;
        FontManager::DrawString(x, baseY, font, textHue, shown, area);
        return;
    }
    // Unfocused masked text is still drawn from the scroll position, as in the focused case.
    if (masked) {
        FontManager::DrawString(leftMargin, baseY, font, textHue, shown + from, area);
        return;
    }
    if (centred) {
        const int tw = textWidth(font, shown);
        // Text narrower than the space between the margins is centred; wider text goes to
        // DrawStringBufEllips starting at the left margin.
        const bool narrow = readOnly ? tw < w - 2 * leftMargin : tw + 2 * leftMargin < w;
        if (narrow)
            FontManager::DrawString((w - tw) / 2, baseY, font, textHue, shown, area);
        else
            FontManager::DrawStringBufEllips(leftMargin, baseY, font, textHue, shown, area);
        // Editable centred fields get a drop-down mark: kListArt places it 11 pixels left of the
        // right margin, kWideListArt 15, and any other art uses the plain mark 9 pixels in, at y
        // 1.
        if (!readOnly) {
            // A list field: the drop-down mark.
            if (art == kListArt)
                DrawGumpArt(CopySpanTransparent, DROP_MARK_ART, w - leftMargin - 11, topMargin + 2,
                            whole);
            else if (art == kWideListArt)
                DrawGumpArt(CopySpanTransparent, DROP_MARK_ART, w - leftMargin - 15, topMargin + 2,
                            whole);
            else
                DrawGumpArt(CopySpanTransparent, PLAIN_DROP_MARK_ART, w - leftMargin - 9, 1, whole);
        }
        return;
    }
    // An unfocused wrapping field is drawn from the scroll position and wrapped at the same width
    // as when focused.
    if (wrap) {
        FontManager::DrawstringBuf(leftMargin, topMargin, font, textHue, shown + from, wrapWidth,
                                   area, 0, 0, FALSE);
        return;
    }
    FontManager::DrawString(leftMargin, baseY, font, textHue, shown + from, area);
}

// ---- CInputLineGump -------------------------------------------------------------

CInputLineGump::CInputLineGump(int xIn, int yIn, CGump* owner, int widthIn, int heightIn,
                               int modeIn, int maxIn, int fontIn, int hueIn, BOOL editableIn,
                               BOOL centredIn, int tiledWidth)
    : CInputControlGump(xIn, yIn, owner, widthIn, heightIn, modeIn, maxIn, fontIn, hueIn,
                        editableIn, centredIn, tiledWidth) {
    // The base constructor painted the field before this part existed.
    RedrawText();
}

// The selected hue wins over the hover hue, and each is used only when it is non-zero; otherwise
// the field's hue stays.
void CInputLineGump::RedrawText() {
    int textHue = hue;
    if (selected && selectedHue)
        textHue = selectedHue;
    else if (hovered && hoverHue)
        textHue = hoverHue;
    Paint(textHue);
    // The icon is painted after Paint, over the text, right-aligned 3 pixels from the right edge
    // and 2 pixels down.
    if (iconArt != -1) {
        M_WORD* pixels = FramePixels(0);
        if (!pixels) return;
        int iconWidth = 0;
        // Only the icon's width is needed to right-align it, so no height is asked for.
        GetGumpArtSize(iconArt, &iconWidth, nullptr);
        DrawGumpArt(CopySpanTransparent, iconArt, FrameWidth(0) - iconWidth - 3, 2,
                    BlitTarget(pixels, pitch, FrameWidth(0), FrameHeight(0)));
    }
}
