// The journal window: its parchment layout, the journal's lines wrapped
// into the text area, scrolling by thumb, arrows and scroll-bar clicks, and
// making it taller.
#include "comm/TextGump.h"

#include "comm/Parchment.h"

#include <algorithm>
#include <vector>

#include "FrameBuf.h"
#include "comm/Journal.h"
#include "gumps/DesktopFile.h"
#include "gumps/GumpManager.h"
#include "gumps/MouseManager.h"
#include "gumps/SmallGumps.h"
#include "resources/BlitTarget.h"
#include "resources/FontManager.h"
#include "resources/GraphicManager.h"
#include "resources/GumpArt.h"
#include "resources/ResourceSettings.h"
#include "resources/SpanHandlers.h"
#include "resources/UnicodeFont.h"

namespace {

using parchment::BottomGap;
using parchment::TopGap;

// Art numbers of the window's icon, decorations, header, follow toggle, arrows and thumb;
// kJournalFont is the 8-bit font that journal lines are measured and drawn in.
constexpr int kIconArt = 2096;
constexpr int kDecorationArt = 2091;
constexpr int kHeaderArt = 2090;
constexpr int kToggleArt = 2092;
constexpr int kUpArt = 2084;
constexpr int kDownArt = 2085;
constexpr int kThumbArt = 31;
constexpr int kJournalFont = 9;

}  // namespace

namespace {

using parchment::DrawArtColumn;

// For hue h the colour is entry 30 of the table for h-1; a hue of 0, or one with no table, falls
// back to 0x7FFF.
M_WORD WideColour(M_DWORD hue) {
    const M_WORD* colours = hue >= 1 ? HueColours(static_cast<int>(hue) - 1) : nullptr;
    return colours ? colours[30] : 0x7FFF;
}

// Guarded: a window or text area of no height divides nothing.
long long Scaled(long long total, int position, int range) {
    // For example, a total of 1000 pixels at position 30 of range 120 gives pixel 250; multiplying
    // in 64 bits before dividing keeps long journals from overflowing.
    return range > 0 ? total * position / range : 0;
}

}  // namespace

// The thumb track, the down arrow and the follow toggle are placed from the height less the bottom
// gap. Layout must run before Reflow, because Reflow measures lines at the text area's width, and
// UpdateThumb needs the firstLine that Reflow sets.
CTextGump::CTextGump(int xIn, int yIn) : CParchmentGump(xIn, yIn, kIconArt) {
    name = "text gump";
    const int B = BottomGap();
    thumb = new CThumbGump(256, 72, TRUE, height - B - 56, this, kThumbArt);
    thumb->PutInGump(this);
    AddFrameButtons();
    auto* up = new CButtonGump(249, 56, this, CButtonGump::AUTO_REPEAT, CButtonGump::UP,
                               &CGump::TextScrollUp, kUpArt, kUpArt, 0);
    up->PutInGump(this);
    auto* down = new CButtonGump(249, height - B - 52, this, CButtonGump::AUTO_REPEAT,
                                 CButtonGump::UP, &CGump::TextScrollDown, kDownArt, kDownArt, 0);
    down->PutInGump(this);
    // The toggle starts UP, so a new window follows the newest lines.
    followToggle = new CButtonGump(233, height - B - 52, this, CButtonGump::TOGGLE, CButtonGump::UP,
                                   &CGump::TextReflow, kToggleArt, kToggleArt, 0);
    followToggle->PutInGump(this);
    Layout();
    Reflow();
    UpdateThumb();
    RedrawFrame();
}

void CTextGump::SaveToDesktop(DesktopWriter& writer) {
    writer.AddSized(DSK_TEXT, *this);
}

CTextGump::~CTextGump() = default;

void CTextGump::Layout() {
    textArea.left = 38;
    textArea.top = 68;
    // The right edge is always odd: a width of 300 gives 251, and a width of 301 also gives 251.
    textArea.right = (width - 49) % 2 ? width - 49 : width - 50;
    textArea.bottom = height - 78;
}

// With no toggle the window always follows; PRESSED, which every user scroll sets, keeps the view
// where it is.
BOOL CTextGump::Following() const {
    return !followToggle || followToggle->State() == CButtonGump::UP;
}

int CTextGump::LineHeight(const JournalLine* line) const {
    // The wrap width is floored at 1, so a collapsed text area never passes zero or a negative
    // width.
    const int wrap = std::max(textArea.right - textArea.left, 1);
    if (line->wide) {
        const size_t lines = line->wrapped.Lines(line->wideText.data(), wrap).size();
        return static_cast<int>(lines) * UNICODE_LINE_HEIGHT;
    }
    int w = 0, h = 0, baseline = 0;
    // An empty 8-bit line is measured as a blank, so it still takes a row's height.
    FontManager::CalcInfoWrap(kJournalFont, line->text.empty() ? " " : line->text.c_str(), wrap, &w,
                              &h, &baseline, 0);
    return std::max(h, 0);
}

// Walks back from the newest line, summing heights. The line at which the sum first reaches the
// room (area height less 4) becomes firstLine, and the overflow becomes offset. With room 200 and
// newest heights 30, 90, 100, the sums are 30, 120, 220, giving the third line and offset 20. An
// empty journal leaves firstLine null.
void CTextGump::Reflow() {
    firstLine = Journal::head;
    offset = 0;
    const int room = textArea.bottom - textArea.top - 4;
    int sum = 0;
    for (JournalLine* line = Journal::tail; line; line = line->prev) {
        sum += LineHeight(line);
        if (sum >= room) {
            firstLine = line;
            offset = sum - room;
            return;
        }
    }
}

void CTextGump::Refresh() {
    Reflow();
    UpdateThumb();
    RedrawFrame();
}

// The thumb gets the pixels before firstLine plus offset, out of the total wrapped height; if
// firstLine is null, before stays 0. Each call walks the whole journal.
void CTextGump::UpdateThumb() {
    if (!thumb) return;
    long long before = 0, total = 0;
    for (JournalLine* line = Journal::head; line; line = line->next) {
        if (line == firstLine) before = total;
        total += LineHeight(line);
    }
    thumb->UpdateFromText(static_cast<int>(before), offset, static_cast<int>(total));
}

// Frame block 0 is rebuilt from the parchment art. Lines are then drawn from firstLine, starting
// offset pixels above the area top, until one would start at or below the bottom.
void CTextGump::RedrawFrame() {
    M_WORD* pixels = NewFrameBlock(0, width, height);
    if (!pixels) return;
    const BlitTarget target(pixels, pitch, width, height);
    DrawArtColumn(target, height);
    const int T = TopGap(), B = BottomGap();
    DrawGumpPixels(CopySpanTransparent, kDecorationArt, 30, T + 34, target);
    DrawGumpPixels(CopySpanTransparent, kDecorationArt, 31, height - B - 48, target);
    DrawGumpPixels(CopySpanTransparent, kHeaderArt, 111, T + 10, target);

    const BlitTarget area = target.Clipped(textArea);
    const int wrap = textArea.right - textArea.left;
    // A text area with no width draws only the frame art.
    if (area.Empty() || wrap <= 0) return;
    int y = textArea.top - offset;
    for (JournalLine* line = firstLine; line && y < textArea.bottom; line = line->next) {
        const int h = LineHeight(line);
        if (!line->wide)
            FontManager::DrawstringBuf(textArea.left, y, kJournalFont,
                                       static_cast<int>(line->colour), line->text.c_str(), wrap,
                                       area, 0, 0, FALSE);
        else
            DrawWideLine(*line, y, pixels);
        y += h;
    }
}

// A wide line whose first row lies at y: only the rows of the text area it
// can reach are drawn, and of its wrapped lines only those whose pixels
// reach them, as the wrapping drawer would draw them.  Wide text is drawn
// in 5-5-5 and widened for a 5-6-5 screen.
void CTextGump::DrawWideLine(const JournalLine& line, int y, M_WORD* pixels) {
    const int wrap = textArea.right - textArea.left;
    const std::vector<UnicodeWrappedLine>& lines = line.wrapped.Lines(line.wideText.data(), wrap);
    const long count = static_cast<long>(lines.size());
    // The band runs from the area top, or the glyph reach above the line if that is lower, down to
    // the area bottom, or the reach below its last row if that is higher.
    const long from = std::max<long>(textArea.top, y - UNICODE_GLYPH_REACH_ABOVE);
    const long to = std::min<long>(textArea.bottom,
                                   y + count * UNICODE_LINE_HEIGHT + UNICODE_GLYPH_REACH_BELOW);
    if (from >= to) return;
    const int rows = static_cast<int>(to - from);
    // Drawing goes into a zeroed scratch band of full pitch. Zero units then count as transparent
    // when the band is copied to the frame at row from, so the parchment shows between glyphs.
    std::vector<M_WORD> scratch(static_cast<size_t>(pitch) * rows, 0);
    const BlitTarget band = BlitTarget(scratch.data(), pitch, width, rows)
                                .Clipped(RECT{textArea.left, 0, textArea.right, rows});
    const M_WORD colour = WideColour(line.colour);
    UnicodeDrawLinesReaching(band, line.wideText.data(), lines, textArea.left, y - from, rows,
                             colour);
    const bool widen = resource_settings::Display565();
    M_WORD* out = pixels + static_cast<size_t>(pitch) * from;
    for (size_t i = 0; i < scratch.size(); ++i)
        if (scratch[i]) out[i] = widen ? To565(scratch[i]) : scratch[i];
}

// A point hits where the current frame (frame 1 while minimized) has a non-zero pixel. Otherwise
// children are tested in their own coordinates, but only when the window is not minimized.
BOOL CTextGump::HitTest(int px, int py) {
    const int frame = minimized ? 1 : 0;
    const M_WORD* pixels = FramePixels(frame);
    if (pixels && px >= 0 && py >= 0 && px < FrameWidth(frame) && py < FrameHeight(frame) &&
        pixels[static_cast<long>(py) * FramePitch(FrameWidth(frame)) + px])
        return TRUE;
    if (minimized) return FALSE;
    for (CGump* c = firstChild; c; c = c->next)
        if (px >= c->x && py >= c->y && c->HitTest(px - c->x, py - c->y)) return TRUE;
    return FALSE;
}

// Moves firstLine by whole entries and stops following. Between middle lines the offset is kept;
// at the head it becomes 0, and at the tail it becomes that line's height less 1, so a row stays
// shown.
void CTextGump::PageBy(int entries) {
    if (!firstLine) return;
    if (followToggle) followToggle->SetState(CButtonGump::PRESSED);
    JournalLine* line = firstLine;
    if (entries < 0) {
        for (int i = 0; i < -entries && line->prev; ++i) line = line->prev;
        firstLine = line;
        if (!line->prev) offset = 0;
    } else {
        for (int i = 0; i < entries && line->next; ++i) line = line->next;
        firstLine = line;
        if (!line->next) offset = std::max(LineHeight(line) - 1, 0);
    }
}

void CTextGump::ScrollBarClick(int px, int py) {
    // Only clicks in the strip 25 to 48 pixels from the right edge, within the text area's rows,
    // count.
    if (px < width - 48 || px > width - 25 || py < textArea.top || py > textArea.bottom) return;
    if (!firstLine || !thumb) return;
    // The click point less 8 is the thumb's goal: a click above the thumb pages back 10 entries, a
    // click below pages forward, and ChaseThumb is given the goal and the direction.
    const int wanted = py - 8;
    const bool upward = wanted < thumb->y;
    PageBy(upward ? -PAGE_ENTRIES : PAGE_ENTRIES);
    UpdateThumb();
    ChaseThumb(thumb, wanted, upward);
    RedrawFrame();
}

// Maps the thumb to a pixel of the whole wrapped journal. With heights 40, 60, 50 (total 150) and
// position 50 of 100, the pixel is 75; passing 40 leaves 35, and 35 < 60 gives the second line
// with offset 35. Only the frame is redrawn here; the thumb is not updated.
void CTextGump::HandleScroll(int position, int range, CGump*) {
    if (followToggle) followToggle->SetState(CButtonGump::PRESSED);
    if (!Journal::head) return;
    // Below 2 snaps to the head; at or past the range, to the tail's last row.
    if (position < 2) {
        firstLine = Journal::head;
        offset = 0;
    } else if (position >= range) {
        firstLine = Journal::tail;
        offset = std::max(LineHeight(firstLine) - 1, 0);
    } else {
        long long total = 0;
        for (JournalLine* line = Journal::head; line; line = line->next) total += LineHeight(line);
        long long pixel = Scaled(total, position, range);
        firstLine = Journal::head;
        for (JournalLine* line = Journal::head; line; line = line->next) {
            const int h = LineHeight(line);
            firstLine = line;
            if (pixel < h || !line->next) break;
            pixel -= h;
        }
        offset = static_cast<int>(std::clamp<long long>(pixel, 0, LineHeight(firstLine)));
    }
    RedrawFrame();
}

// Moves back ARROW_STEP pixels and borrows previous lines while the offset is negative. Offset 2
// with a previous line of height 14 gives -4, then the previous line at offset 10. At the head the
// offset stops at 0.
void CTextGump::ScrollUp() {
    if (!firstLine) return;
    if (followToggle) followToggle->SetState(CButtonGump::PRESSED);
    offset -= ARROW_STEP;
    while (offset < 0 && firstLine->prev) {
        firstLine = firstLine->prev;
        offset += LineHeight(firstLine);
    }
    offset = std::max(offset, 0);
    UpdateThumb();
    RedrawFrame();
}

// Moves on to the next lines while the offset reaches the current line's height. On the last line
// the offset is capped at its height less 1.
void CTextGump::ScrollDown() {
    if (!firstLine) return;
    if (followToggle) followToggle->SetState(CButtonGump::PRESSED);
    offset += ARROW_STEP;
    while (offset >= LineHeight(firstLine) && firstLine->next) {
        offset -= LineHeight(firstLine);
        firstLine = firstLine->next;
    }
    offset = std::min(offset, std::max(LineHeight(firstLine) - 1, 0));
    UpdateThumb();
    RedrawFrame();
}

// Runs on a toggle click; the view jumps to the newest lines only when the toggle now reads as
// following.
void CTextGump::ToggleFollow() {
    if (!Following()) return;
    Reflow();
    UpdateThumb();
    RedrawFrame();
}

void CTextGump::RunCallback(DialogCallback which) {
    switch (which) {
        case DialogCallback::TextReflow:
            ToggleFollow();
            break;
        case DialogCallback::TextScrollUp:
            ScrollUp();
            break;
        case DialogCallback::TextScrollDown:
            ScrollDown();
            break;
        default:
            break;
    }
}

// After TakeSize, the text area is laid out from the new size. A following view jumps to the
// newest lines; a scrolled view keeps firstLine and offset even though line heights change with
// the width.
void CTextGump::Resize(int newWidth, int newHeight, int) {
    TakeSize(newWidth, newHeight, thumb, followToggle);
    Layout();
    if (Following()) Reflow();
    UpdateThumb();
    RedrawFrame();
}

// Odd bounds round up to even (201 becomes 202), and the minimum height is at least 1. The gump
// itself takes the maximum size, so the edges can move anywhere inside it.
CResizeGump::CResizeGump(int xIn, int yIn, int w, int h, int minW, int minH, int maxW, int maxH,
                         CGump* targetIn, int extraIn)
    : CGump(xIn, yIn, nullptr, nullptr, 0, 0, 0),
      minWidth(minW + (minW & 1)),
      minHeight(std::max(minH, 1)),
      maxWidth(maxW + (maxW & 1)),
      maxHeight(maxH),
      extra(extraIn),
      target_(targetIn) {
    name = "resize gump";
    // A maximum below the minimum (a window near the screen's foot) would
    // make the clamp below ask for a negative size.
    maxWidth = std::max(maxWidth, minWidth);
    maxHeight = std::max(maxHeight, minHeight);
    width = maxWidth;
    height = maxHeight;
    pitch = FramePitch(width);
    // & ~1 rounds down to even; with even bounds the result stays in range.
    currentWidth = std::clamp(w, minWidth, maxWidth) & ~1;
    currentHeight = std::clamp(h, minHeight, maxHeight);
    edges_[0] = new CDumbGump(0, 0, 0, maxWidth, 2, -1, nullptr, -1);
    edges_[1] = new CDumbGump(currentWidth - 2, 0, 0, 2, maxHeight, -1, nullptr, -1);
    edges_[2] = new CDumbGump(0, currentHeight - 2, 0, maxWidth, 2, -1, nullptr, -1);
    edges_[3] = new CDumbGump(0, 0, 0, 2, maxHeight, -1, nullptr, -1);
    for (CGump* edge : edges_) edge->PutInGump(this);
    // If the target still exists, the rectangle starts at the target's grab point. Capturing the
    // mouse sends the drags and the release here.
    if (CGump* target = Target()) SetSize(target->grabX, target->grabY);
    MouseManager::SetCapture(this);
}

// Each call repaints all four edges: top and bottom are currentWidth by 2, left and right are 2 by
// currentHeight. The right and bottom edges move to the new far side.
void CResizeGump::SetSize(int px, int py) {
    previousWidth = currentWidth;
    previousHeight = currentHeight;
    currentWidth = std::clamp(px, minWidth, maxWidth) & ~1;
    currentHeight = std::clamp(py, minHeight, maxHeight);
    // The edges hold the display's pixels: a 5-6-5 display takes the white
    // widened.
    M_WORD white = GraphicManager::MakeColor(255, 255, 255);
    if (resource_settings::Display565()) white = To565(white);
    const int sizes[4][2] = {
        {currentWidth, 2}, {2, currentHeight}, {currentWidth, 2}, {2, currentHeight}};
    for (int i = 0; i < 4; ++i) {
        CGump* edge = edges_[i];
        edge->width = sizes[i][0];
        edge->height = sizes[i][1];
        edge->pitch = FramePitch(edge->width);
        if (M_WORD* pixels = edge->NewFrameBlock(0, edge->width, edge->height))
            std::fill_n(pixels, static_cast<size_t>(edge->pitch) * edge->height, white);
    }
    edges_[1]->x = currentWidth - 2;
    edges_[2]->y = currentHeight - 2;
}

void CResizeGump::HandleLButtonUp(int, int) {
    // Capture is released and the target resized before the gump deletes itself; no member may be
    // touched after delete this.
    MouseManager::SetCapture(nullptr);
    if (CGump* target = Target()) target->Resize(currentWidth, currentHeight, extra);
    delete this;
}

// Any window showing the departing line moves to the next line, or to null if it was the last, so
// no window keeps a pointer to the removed line.
void JournalWindowsLineGoing(JournalLine* line) {
    for (CGump* g = g_gumpList; g; g = g->next)
        if (g->IsTextGump()) {
            auto* window = static_cast<CTextGump*>(g);
            if (window->firstLine == line) {
                window->firstLine = line->next;
                window->offset = 0;
            }
        }
}

// Only following windows refresh; a scrolled window keeps its view and its thumb.
void JournalWindowsRefresh() {
    for (CGump* g = g_gumpList; g; g = g->next)
        if (g->IsTextGump()) {
            auto* window = static_cast<CTextGump*>(g);
            if (window->Following()) window->Refresh();
        }
}
