// The scrolling choice list: its scroll bar and sort row, its picture, and
// what a choice does.
#include <algorithm>

#include "gumps/ButtonGump.h"
#include "gumps/ChoiceGump.h"
#include "gumps/GumpHandle.h"
#include "gumps/GumpManager.h"
#include "gumps/MouseManager.h"
#include "gumps/TiledDraw.h"
#include "gumps/WaitingGump.h"
#include "resources/GumpArt.h"
#include "world/Obj.h"

namespace {

// The sort row: the label, then three buttons (up, pressed and hover art,
// tool-tip, callback).
constexpr int kSortRowOffset = 40;
constexpr int kSortLabelWidth = 160, kSortLabelHeight = 30;
struct SortButton {
    int x;
    int upArt, pressedArt, hoverArt;
    int tooltip;
    void (CScrollChoiceGump::*callback)();
};
// Three sort buttons, 108 pixels apart. Each passes key 0, 1 or 2 to ShardChoice::SortShards.
constexpr SortButton kSortButtons[] = {
    {80, 2363, 2364, 2365, 100060, &CScrollChoiceGump::SortShardsA},
    {188, 2366, 2367, 2368, 100059, &CScrollChoiceGump::SortShardsB},
    {296, 2369, 2370, 2371, 100058, &CScrollChoiceGump::PingAndSortShards},
};

}  // namespace

// The scroll column starts 19 pixels from the right edge. The sort variant keeps 48 more pixels
// below it for the sort row; with height 300, columnBottom is 232 instead of 280.
CScrollChoiceGump::CScrollChoiceGump(CGump* owner, int frameArtIn, int xIn, int yIn, int widthIn,
                                     int heightIn, CInputControlGump* field, BOOL sortVariantIn,
                                     BOOL wideIn)
    : CChoiceListGump(xIn, yIn, widthIn, heightIn, owner, field, frameArtIn, wideIn),
      columnX(widthIn - 19),
      columnBottom(sortVariantIn ? heightIn - 68 : heightIn - 20),
      sortVariant(sortVariantIn) {
    name = "scrollchoice gump";
    // The sort variant's rows start at x 74 and end 67 pixels above the bottom, clear of the sort
    // row; the plain list is inset 20 on each side.
    listRect =
        sortVariant ? RECT{74, 10, width - 30, height - 67} : RECT{20, 10, width - 20, height - 30};

    // The thumb sits 21 pixels below columnTop, between the up arrow at columnTop and the down
    // arrow at columnBottom.
    thumb = new CThumbGump(columnX - 1, columnTop + 21, TRUE, columnBottom, this, THUMB_ART);
    thumb->PutInGump(this);
    auto* up = new CButtonGump(
        columnX - 1, columnTop, this, CButtonGump::AUTO_REPEAT, CButtonGump::UP,
        static_cast<GumpCallback>(&CScrollChoiceGump::ChoiceScrollUp), UP_ART, UP_PRESSED_ART, 0);
    // Hover art equal to the up art, so the arrows look the same under the pointer.
    up->hoverArt = UP_ART;
    up->PutInGump(this);
    auto* down =
        new CButtonGump(columnX - 1, columnBottom, this, CButtonGump::AUTO_REPEAT, CButtonGump::UP,
                        static_cast<GumpCallback>(&CScrollChoiceGump::ChoiceScrollDown), DOWN_ART,
                        DOWN_PRESSED_ART, 0);
    down->hoverArt = DOWN_ART;
    down->PutInGump(this);

    if (sortVariant) {
        // The label and the three buttons share one row, 40 pixels above the bottom.
        auto* label = new CInputControlGump(0, height - kSortRowOffset, this, kSortLabelWidth,
                                            kSortLabelHeight, CInputControlGump::TEXT,
                                            CInputControlGump::MAX_TEXT, SORT_LABEL_FONT,
                                            SORT_LABEL_HUE, FALSE, FALSE, 0);
        label->SetText("Sort by:");
        label->RedrawText();
        label->PutInGump(this);
        for (const SortButton& b : kSortButtons) {
            auto* button = new CButtonGump(
                b.x, height - kSortRowOffset, this, CButtonGump::AUTO_REPEAT, CButtonGump::UP,
                static_cast<GumpCallback>(b.callback), b.upArt, b.pressedArt, 0);
            button->hoverArt = b.hoverArt;
            button->tooltipId = b.tooltip;
            button->PutInGump(this);
        }
    }
    // Drawn once the children exist, so the first frame is complete.
    RenderChoices();
}

CScrollChoiceGump::CScrollChoiceGump() {
    name = "scrollchoice gump";
}

// Only the sort variant reacts to closing, and not during gump teardown. A cancelled list reports
// the cancellation. Otherwise, as after ChooseAt picks a shard, a "Connecting..." box opens with
// its first child hidden.
CScrollChoiceGump::~CScrollChoiceGump() {
    // Nothing follows a list that closes with everything else.
    if (!sortVariant || g_gumpTeardown) return;
    if (cancelled) {
        ShardChoice::Get().ShardListCancelled();
    } else if (CWaitingGump* box =
                   CGumpManager::OpenWaitingGump("Connecting... ", nullptr, TRUE, FALSE, FALSE)) {
        // No button: the box waits for the server.
        if (box->firstChild) box->firstChild->visible = FALSE;
    }
}

// Adds the row through the narrow overload with empty text; an unchanged count means it was
// refused. The wide text is then copied: at most TEXT_SIZE - 1 characters, always terminated, and
// empty for null text.
void CScrollChoiceGump::AddChoice(int id, const M_WORD* text, int hue) {
    const int before = count;
    AddChoice(id, "", hue);
    if (count == before) return;
    M_WORD* out = wideTexts[before];
    int n = 0;
    for (; text && n < TEXT_SIZE - 1 && text[n]; ++n) out[n] = text[n];
    out[n] = 0;
}

// No frame pixels: nothing is drawn. The frame stops 20 pixels short of the right edge for the
// scroll column, and 45 short of the bottom in the sort variant.
void CScrollChoiceGump::RenderChoices() {
    M_WORD* pixels = FramePixels(0);
    if (!pixels) return;
    const int w = FrameWidth(0), h = FrameHeight(0);
    std::fill_n(pixels, static_cast<size_t>(pitch) * h, 0);
    const BlitTarget whole(pixels, pitch, w, h);

    // 1: the frame, left of the scroll column (and above the sort row).
    DrawTiledFrameAt(0, 0, w - 20, sortVariant ? h - 45 : h, frameArt, pixels - 2, FALSE);

    // 2: the scroll track: top, bottom, then the middle pieces between.
    const int trackX = columnX - 1;
    const int arrowHeight = GumpArtHeight(UP_ART);
    // The bottom piece ends exactly on columnBottom: a 10-pixel piece with columnBottom 100 starts
    // at 91.
    const int bottomY = columnBottom - GumpArtHeight(TRACK_BOTTOM_ART) + 1;
    DrawGumpArt(CopySpanTransparent, TRACK_TOP_ART, trackX, arrowHeight, whole);
    DrawGumpArt(CopySpanTransparent, TRACK_BOTTOM_ART, trackX, bottomY, whole);
    const BlitTarget column =
        whole.Clipped(RECT{trackX, arrowHeight, w, columnBottom + arrowHeight});
    // Middle pieces tile down from below the top piece while y <= bottomY, then one more, all
    // clipped to the column. With pieces starting at 30, middle height 8 and bottomY 91, they fall
    // at 30..86 and the extra one at 94.
    const int middleHeight = GumpArtHeight(TRACK_MIDDLE_ART);
    int y = arrowHeight + GumpArtHeight(TRACK_TOP_ART);
    // A middle piece of no height would repeat for ever.
    if (middleHeight > 0) {
        for (; y <= bottomY; y += middleHeight)
            DrawGumpArt(CopySpanTransparent, TRACK_MIDDLE_ART, trackX, y, column);
        DrawGumpArt(CopySpanTransparent, TRACK_MIDDLE_ART, trackX, y, column);
    }

    // 3-4: the title and the rows.
    PaintRows(listFont, HOVER_HUE, FALSE, sortVariant);
}

// With an input field, the chosen row fills it and the list closes; the handle skips the delete if
// FillField already removed it. Otherwise the shard is selected and cancelled cleared, so the
// destructor opens the connecting box.
void CScrollChoiceGump::ChooseAt(int px, int py) {
    const int row = RowAt(px, py);
    if (row < 0) return;
    if (inputControl) {
        GumpHandle self(this);
        FillField(row);
        if (self) delete this;
        return;
    }
    cancelled = FALSE;
    ShardChoice::Get().SelectShard(ids[row], texts[row]);
}

// Frees the capture before deleting; cancelled is set so the sort variant's destructor reports a
// cancellation.
void CScrollChoiceGump::HandleRButtonUp(int, int) {
    if (!closeOnRightClick) return;
    MouseManager::SetCapture(nullptr);
    cancelled = TRUE;
    delete this;
}

void CScrollChoiceGump::Scroll(int step) {
    // Keeps firstVisible within 0..count-1. With count 5 and firstVisible 4, a step of +1 stays 4;
    // with count 0 it stays 0.
    firstVisible = std::clamp(firstVisible + step, 0, std::max(0, count - 1));
    RenderChoices();
    // The thumb is moved to match the new first row.
    if (thumb) thumb->SetValue(firstVisible, count);
}

void CScrollChoiceGump::ChoiceScrollUp() {
    Scroll(-1);
}

void CScrollChoiceGump::ChoiceScrollDown() {
    Scroll(1);
}

void CScrollChoiceGump::SortShardsA() {
    ShardChoice::Get().SortShards(this, 0);
}

void CScrollChoiceGump::SortShardsB() {
    ShardChoice::Get().SortShards(this, 1);
}

void CScrollChoiceGump::PingAndSortShards() {
    ShardChoice::Get().SortShards(this, 2);
}
