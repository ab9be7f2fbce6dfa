// The choice table and mouse bookkeeping shared by the scrolling choice
// list and the choice panel.
#include <algorithm>
#include <cstdio>

#include "Clock.h"
#include "TWReport.h"
#include "gumps/ChoiceGump.h"
#include "gumps/ClickTiming.h"
#include "gumps/GumpHandle.h"
#include "gumps/MouseManager.h"
#include "resources/FontManager.h"
#include "resources/GumpArt.h"

namespace {

// The title's baseline sits 88 pixels above the bitmap's bottom, so it follows the gump's height;
// marker m of a row is drawn at kMarkerX[m], 10 pixels below the row's top.
constexpr int kTitleX = 28, kTitleBottomOffset = 88, kTitleFont = 6, kTitleHue = 0;
constexpr int kMarkerY = 10;
constexpr int kMarkerX[3] = {26, 40, 54};

struct Row {
    int height = 0;
    int baseline = 0;
};

// Measures a sample with a tall capital and a descender, so the height spans a full line and the
// baseline says where text sits in it; the width is not used.
Row rowOf(int font) {
    Row row;
    int w = 0;
    FontManager::GetStringSize(font, "Aq", &w, &row.height, &row.baseline);
    return row;
}

}  // namespace

// Owner and field are kept through links; frame 0 gets a bitmap of the gump's full size, which
// HitTest and PaintRows work on.
CChoiceListGump::CChoiceListGump(int xIn, int yIn, int widthIn, int heightIn, CGump* owner,
                                 CInputControlGump* field, int frameArtIn, BOOL wideIn)
    : CGump(xIn, yIn, nullptr, nullptr, 1, widthIn, heightIn), wide(wideIn), frameArt(frameArtIn) {
    ownerGump.set(owner);
    inputControl.set(field);
    NewFrameBlock(0, width, height);
}

CChoiceListGump::CChoiceListGump() = default;

CChoiceListGump::~CChoiceListGump() {
    // The manager clears its modal gump and the base frees the bitmap.
    if (ownerGump && inputControl) ownerGump.get()->Reveal();
}

void CChoiceListGump::AddChoice(int id, const char* text, int hue) {
    if (count >= MAX_CHOICES) {
        TWReport::warning("CChoiceListGump::AddChoice: the list is full; '%s' is left out.\n",
                          text ? text : "");
        return;
    }
    ids[count] = id;
    hues[count] = static_cast<M_WORD>(hue);
    // snprintf cuts the text to TEXT_SIZE - 1 characters and terminates it; a null text becomes an
    // empty row. The wide text is emptied, so a wide list draws this row blank.
    snprintf(texts[count], TEXT_SIZE, "%s", text ? text : "");
    wideTexts[count][0] = 0;
    ++count;
}

void CChoiceListGump::ClearChoices() {
    for (int i = 0; i < MAX_CHOICES; ++i) {
        texts[i][0] = 0;
        wideTexts[i][0] = 0;
    }
}

int CChoiceListGump::RowHeight() const {
    return rowOf(mappingFont).height;
}

int CChoiceListGump::RowAt(int px, int py) const {
    if (px < listRect.left || px > listRect.right || py < listRect.top || py > listRect.bottom)
        return -1;
    // A missing font has rows of no height: no row can be told.
    const int rowHeight = RowHeight();
    if (rowHeight <= 0) return -1;
    // Example: top 20, row height 12, firstVisible 3, py 47: (47 - 20) / 12 = 2, so row 5,
    // returned only when count exceeds 5.
    const int row = (py - listRect.top) / rowHeight + firstVisible;
    return row >= 0 && row < count ? row : -1;
}

// The whole frame counts, so presses on the title or border still reach the gump; RowAt then
// decides whether a row lies under them.
BOOL CChoiceListGump::HitTest(int px, int py) {
    return px >= 0 && py >= 0 && px < FrameWidth(0) && py < FrameHeight(0);
}

void CChoiceListGump::HandleLButtonDown(int px, int py) {
    pressX = px;
    pressY = py;
    held = TRUE;
    tickCounter = 1;
    BringToFront(this, 0);
    // A press from state 0 or 2 starts a new click and notes its time; only a press while a click
    // is pending makes it 2.
    if (clickState != 1) {
        clickState = 1;
        firstClickTime = GetTimeMs();
    } else {
        clickState = 2;
    }
    // The second press of a double click adds nothing of its own.
    pressUntaken = clickState == 1;
}

void CChoiceListGump::HandleLButtonUp(int, int) {
    held = FALSE;
    // A long press is set by Tick when the double-click time ran out with the button still down;
    // its release clears both it and the click state.
    if (longPress) {
        longPress = 0;
        clickState = 0;
    } else if (clickState == 2) {
        // The double click does nothing more than its two presses did.
        clickState = 0;
    }
    MouseManager::SetCapture(nullptr);
    // A click quicker than a frame is still a choice.  Taking it may close
    // this gump: it comes last.
    if (pressUntaken) {
        pressUntaken = FALSE;
        TakeChoiceAt(pressX, pressY);
    }
}

void CChoiceListGump::HandleMouseMove(int px, int py) {
    const int row = RowAt(px, py);
    if (row == hovered) return;
    hovered = row;
    Render();
}

void CChoiceListGump::HandleMouseMoveAway() {
    if (hovered == -1) return;
    hovered = -1;
    Render();
}

void CChoiceListGump::Tick() {
    if (clickState == 1 && !WithinDoubleClick(firstClickTime)) {
        clickState = 0;
        if (held) longPress = 1;
    }
    if (!held) return;
    // The press sets tickCounter to 1, so the first tick takes the choice and resets it to 0; the
    // next tick only raises it to 1 and the one after takes again. Clearing pressUntaken keeps the
    // release from taking the same press twice.
    if (tickCounter++ == 1) {
        tickCounter = 0;
        pressUntaken = FALSE;
        TakeChoiceAt(pressX, pressY);
    }
}

void CChoiceListGump::HandleScroll(int value, int range, CGump*) {
    // The 64-bit product keeps count * value from overflowing; count 40, value 30, range 60 gives
    // first row 20. A range of 0 scrolls to the top.
    const int first =
        range > 0 ? static_cast<int>(static_cast<long long>(count) * value / range) : 0;
    firstVisible = std::clamp(first, 0, std::max(0, count - 1));
    Render();
}

BOOL CChoiceListGump::FillField(int row) {
    CInputControlGump* field = inputControl.get();
    if (!field) return FALSE;
    field->value = ids[row];
    field->SetText(texts[row]);
    field->RedrawText();
    // The owner is told only after the field holds the chosen id and text, so its HandleButton
    // sees the new value.
    if (ownerGump) ownerGump.get()->HandleButton(field);
    return TRUE;
}

void CChoiceListGump::PaintRows(int font, int hoverHue, BOOL allHovered, BOOL markersOnEveryRow) {
    M_WORD* pixels = FramePixels(0);
    if (!pixels) return;
    const BlitTarget whole(pixels, pitch, FrameWidth(0), FrameHeight(0));
    if (title[0])
        FontManager::DrawstringBuf(kTitleX, height - kTitleBottomOffset, kTitleFont, kTitleHue,
                                   title, width - 40, whole, 0, 0, FALSE);
    const Row row = rowOf(font);
    if (row.height <= 0) {
        TWReport::warning("CChoiceListGump: font %d is missing; the rows are not drawn.\n", font);
        return;
    }
    const BlitTarget list = whole.Clipped(listRect);
    int y = listRect.top;
    // Rows go down from listRect.top until y passes the bottom; a row that starts inside but
    // reaches past it is cut by the clipped target.
    for (int i = std::max(0, firstVisible); i < count && y <= listRect.bottom; ++i) {
        if (markersOnEveryRow)
            for (int m = 0; m < 3; ++m)
                if (ids[i] == markers[m])
                    DrawGumpArt(CopySpanTransparent, CScrollChoiceGump::FIRST_MARKER_ART + m,
                                kMarkerX[m], y + kMarkerY, whole);
        // Hover wins over the row's own hue, and a row hue of 0 means DEFAULT_HUE.
        const int rowHue = i == hovered || allHovered ? hoverHue : hues[i] ? hues[i] : DEFAULT_HUE;
        if (wide)
            FontManager::DrawWideStringEllips(listRect.left, y + row.baseline, font, rowHue,
                                              wideTexts[i], list);
        else
            FontManager::DrawStringBufEllips(listRect.left, y + row.baseline, font, rowHue,
                                             texts[i], list);
        y += row.height;
    }
}
