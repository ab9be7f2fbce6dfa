/*
 * Builds and runs the spellbook window: an open frame redrawn from the book container's child list
 * and a minimized frame drawn once, both in frame blocks whose nonzero pixels decide hits. Spreads
 * up to 8 show two circle index pages, and later spreads show two spells, where the left page
 * holds the object at position spread - 9. Every redraw records the serial and spell behind each
 * page and index row. Clicks, casts and drags go through those records and confirm the object is
 * still held, rather than reusing a stored position. Object arrivals and departures only set a
 * flag, and FollowContents re-anchors and redraws before the next draw or page turn.
 */
#include <algorithm>
#include <cstdio>
#include <vector>

#include "SoundManager.h"
#include "TWReport.h"
#include "config/Color.h"
#include "dialogs/SpellBook.h"
#include "dialogs/SpellIconGump.h"
#include "gumps/ButtonGump.h"
#include "gumps/MouseManager.h"
#include "net/ClientSock.h"
#include "net/PacketManager.h"
#include "resources/BlitTarget.h"
#include "resources/FontManager.h"
#include "resources/GraphicManager.h"
#include "resources/GumpArt.h"
#include "resources/SpanHandlers.h"
#include "world/Obj.h"

namespace {

// Left edges of the eight circle tabs. A click hits tab c when x lies in [kSpellTabX[c-1],
// kSpellTabX[c-1] + tab width).
constexpr int kSpellTabX[8] = {58, 93, 130, 164, 227, 260, 297, 332};
constexpr int kSpellTabY = 175;
constexpr int kSpellHeadingFont = 6, kSpellRuneFont = 8, kSpellEntryFont = 9;
constexpr int kSpellHeadingHue = 0, kSpellEntryHue = 648;
// Clip areas for index entries and the spell page rule. IndexEntryAt tests the matching columns as
// x 62-182 and 225-348.
constexpr RECT kSpellLeftPage{62, 10, 183, 195};
constexpr RECT kSpellRightPage{225, 10, 349, 195};
constexpr int kSpellLeftPageX = 62, kSpellRightPageX = 225, kSpellIconY = 40;

// Both sizes start at 0; callers treat a width not above 0 as missing art.
struct SpellArtSize {
    int w = 0, h = 0;
    explicit SpellArtSize(int art) { GetGumpArtSize(art, &w, &h); }
};

// Baseline of "Aq" in font 7, and the height of "Aq" in font 9 (at least 1,
// so that a missing font never divides by 0).
int SpellHeadingBaseline() {
    int w = 0, h = 0, d = 0;
    FontManager::GetStringSize(7, "Aq", &w, &h, &d);
    return d;
}

int SpellEntryHeight() {
    int w = 0, h = 0, d = 0;
    FontManager::GetStringSize(kSpellEntryFont, "Aq", &w, &h, &d);
    return std::max(h, 1);
}

// Null for a null or non-container book; the spells are then walked through worldNext.
CObj* FirstSpellOf(CDynamicObj* book) {
    return book && book->IsContainer() ? static_cast<CContainerObj*>(book)->firstChild : nullptr;
}

// The amount carries spell + 1, so amount 1 is spell 0. Amount 0 gives -1, and amount 65 gives 64,
// which is outside the table and also gives -1.
int SpellOfObject(const CObj* object) {
    const int spell = static_cast<int>(object->amount) - 1;
    return IsSpellNumber(spell) ? spell : -1;
}

// Zero means nothing shown in ShownSpell, so PositionOf never finds an object that has no serial.
M_DWORD SerialOf(CObj* object) {
    return object && object->IsDynamic() ? static_cast<CDynamicObj*>(object)->GetSerial() : 0;
}

}  // namespace

CSpellBookGump::CSpellBookGump(int xIn, int yIn, CDynamicObj* book)
    : CBookGump(Empty{}, xIn, yIn, kBookArt, book) {
    name = "spellbook gump";
    const SpellArtSize open(kBookArt), small(kMinimizedArt);
    // The error names the first missing piece in this order, but construction still goes on with
    // sizes held at 0 or above.
    if (open.w <= 0 || small.w <= 0 || !book)
        TWReport::error("CSpellBookGump::CSpellBookGump: %s missing.\n", open.w <= 0 ? "frame_width"
                                                                         : small.w <= 0
                                                                             ? "min_width"
                                                                             : "pAssocObj");
    width = std::max(open.w, 0);
    height = std::max(open.h, 0) + 20;
    pitch = FramePitch(width);
    minimizedWidth = small.w;
    minimizedHeight = small.h;
    if (book && book->IsContainer())
        TakeObjectLink(static_cast<CContainerObj*>(book)->containerGump);

    // Opens on the index spread for the circle of the last cast spell when the book holds that
    // spell, else on spread 1. Index spreads are odd (circle n left, n+1 right), so circle 3 gives
    // spread 3 and circle 4 also gives spread 3.
    currentSpread = 1;
    if (LastSpellCast != -1) {
        for (CObj* o = FirstSpellOf(book); o; o = o->worldNext) {
            if (SpellOfObject(o) != LastSpellCast) continue;
            const int circle = GetSpellCircle(LastSpellCast);
            currentSpread = static_cast<M_WORD>(circle % 2 ? circle : circle - 1);
            break;
        }
    }
    // Block 0 is the open book and is filled by RedrawFrame. Block 1 is the minimized art, drawn
    // here once and never redrawn.
    NewFrameBlock(0, width, height);
    if (M_WORD* pixels = NewFrameBlock(1, small.w, small.h))
        DrawGumpArt(CopySpanTransparent, kMinimizedArt, 0, 0,
                    BlitTarget(pixels, FramePitch(small.w), small.w, small.h));
    // An x of -1 centres the window on the gameplay window.
    if (xIn == -1) {
        x = GraphicManager::getGameplayWindowCenterX() - width / 2;
        y = GraphicManager::getGameplayWindowCenterY() - height / 2;
    }
    auto* minimize = new CButtonGump(3, 100, 21, 118, this, CButtonGump::PUSH, CButtonGump::UP,
                                     &CGump::Minimize, 0);
    minimize->PutInGump(this);
    RedrawFrame();
    SoundManager::Get().PlaySound(kSound, 0, 0);
}

BOOL CSpellBookGump::ArtPresent() {
    return SpellArtSize(kBookArt).w > 0 && SpellArtSize(kMinimizedArt).w > 0 ? TRUE : FALSE;
}

CSpellBookGump::~CSpellBookGump() {
    SoundManager::Get().PlaySound(kSound, 0, 0);
}

// Capped at 0xFFFF so the count fits the M_WORD spellCount.
int CSpellBookGump::CountSpells() {
    int count = 0;
    for (CObj* o = FirstSpellOf(Book()); o && count < 0xFFFF; o = o->worldNext) ++count;
    return count;
}

// Walks k links from the first spell on each call; null for a negative k or one past the end.
CObj* CSpellBookGump::ObjectAt(int k) {
    if (k < 0) return nullptr;
    CObj* o = FirstSpellOf(Book());
    for (int i = 0; o && i < k; ++i) o = o->worldNext;
    return o;
}

int CSpellBookGump::GetSpellAt(int k) {
    CObj* o = ObjectAt(k);
    return o ? SpellOfObject(o) : -1;
}

// The position in the contents as they stand now. It is -1 for serial 0 or for an object that has
// left.
int CSpellBookGump::PositionOf(M_DWORD serial) {
    if (!serial) return -1;
    int position = 0;
    for (CObj* o = FirstSpellOf(Book()); o; o = o->worldNext, ++position)
        if (SerialOf(o) == serial) return position;
    return -1;
}

int CSpellBookGump::StillHeld(const ShownSpell& shown) {
    if (shown.spell < 0) return -1;
    for (CObj* o = FirstSpellOf(Book()); o; o = o->worldNext)
        if (SerialOf(o) == shown.serial) return SpellOfObject(o) == shown.spell ? shown.spell : -1;
    return -1;
}

const CSpellBookGump::ShownSpell* CSpellBookGump::IndexEntryAt(int px, int py) {
    // Index entries exist only on an open index spread (1-8) and within the page band y 10-194.
    if (minimized || currentSpread < 1 || currentSpread > kIndexPages || py < 10 || py > 194)
        return nullptr;
    int column;
    if (px >= 62 && px < 183)
        column = 0;
    else if (px >= 225 && px <= 348)
        column = 1;
    else
        return nullptr;
    // Rows are recorded in drawing order, one entry height apart. With an entry height of 12, py
    // 70 gives (70-48)/12 = row 1, the column's second entry.
    const int row = (py - 48) / SpellEntryHeight();
    const std::vector<ShownSpell>& rows = shownRows_[column];
    return row >= 0 && row < static_cast<int>(rows.size()) ? &rows[static_cast<size_t>(row)]
                                                           : nullptr;
}

int CSpellBookGump::GetIndexEntryAt(int px, int py) {
    const ShownSpell* entry = IndexEntryAt(px, py);
    return entry ? PositionOf(entry->serial) : -1;
}

CSpellBookGump::ShownSpell CSpellBookGump::ShownAt(int px, int py) {
    if (currentSpread > kIndexPages) {
        const int icon = IconAt(px, py);
        // Spell spreads hit only on an icon. Spread 0 falls to IndexEntryAt, which finds nothing
        // there.
        return icon < 0 ? ShownSpell{} : shownPage_[icon];
    }
    const ShownSpell* entry = IndexEntryAt(px, py);
    return entry ? *entry : ShownSpell{};
}

void CSpellBookGump::AddToGump(CObj*) {
    // Only marks the change; the pages follow through FollowContents before the next draw, turn or
    // corner double click.
    contentsChanged_ = TRUE;
}

void CSpellBookGump::ObjectLeft(const RECT&) {
    contentsChanged_ = TRUE;
}

void CSpellBookGump::FollowContents() {
    if (contentsChanged_) Refresh();
}

M_WORD CSpellBookGump::SpreadOf(int position) {
    // Maps position p to page p + 9, then to its odd spread. Positions 0 and 1 give spread 9, and
    // position 2 gives spread 11.
    const int page = position + 9;
    return static_cast<M_WORD>(std::min(page % 2 ? page : page - 1, 0xFFFF));
}

void CSpellBookGump::Refresh() {
    // The spread stays with the spell the player turned to, wherever the
    // contents moved it; when that one left the book, with the left page's
    // spell on view (or the right page's), which it keeps from then on.
    if (contentsChanged_ && currentSpread > kIndexPages) {
        // The anchor is tried first, then the left page's spell, then the right page's. The first
        // one still in the book becomes the anchor and sets the spread. If none remain, the spread
        // stays put.
        for (M_DWORD serial : {anchor_, shownPage_[0].serial, shownPage_[1].serial}) {
            const int position = PositionOf(serial);
            if (position < 0) continue;
            anchor_ = serial;
            currentSpread = SpreadOf(position);
            break;
        }
    }
    // Clears contentsChanged_, so later FollowContents calls do nothing until the contents change
    // again.
    RedrawFrame();
}

void CSpellBookGump::TurnTo(int spread) {
    // Follows first so the requested spread is judged against the current pageCount.
    FollowContents();
    currentSpread = static_cast<M_WORD>(std::clamp(spread, 0, 0xFFFF));
    RedrawFrame();
    // Set after the redraw because RedrawFrame fills shownPage_. An empty left page leaves the
    // anchor 0.
    anchor_ = shownPage_[0].serial;
}

void CSpellBookGump::DrawContents(const RECT& dirty) {
    // Following before the base draw keeps a frame of outdated contents from being shown.
    FollowContents();
    CBookGump::DrawContents(dirty);
}

void CSpellBookGump::DrawIndexPage(int circle, int left, const BlitTarget& frame) {
    const bool right = left == kSpellRightPageX;
    const int d = SpellHeadingBaseline(), h9 = SpellEntryHeight();
    FontManager::DrawString(right ? 269 : 106, d + 10, kSpellHeadingFont, kSpellHeadingHue, "INDEX",
                            frame);
    FontManager::DrawString(left, d + 30, kSpellHeadingFont, kSpellHeadingHue,
                            GetCircleName(circle), frame);
    const BlitTarget page = frame.Clipped(right ? kSpellRightPage : kSpellLeftPage);
    // The caller cleared this column, so rows match the drawn entries one for one, in contents
    // order.
    std::vector<ShownSpell>& rows = shownRows_[right ? 1 : 0];
    int y = 46;
    for (CObj* o = FirstSpellOf(Book()); o; o = o->worldNext) {
        const int spell = SpellOfObject(o);
        if (spell < 0 || GetSpellCircle(spell) != circle) continue;
        rows.push_back(ShownSpell{SerialOf(o), spell});
        FontManager::DrawStringBufEllips(left, y + d, kSpellEntryFont, kSpellEntryHue,
                                         StripParenthesis(SpellTable[spell].name), page);
        // The last cast spell gets corner art at the page top and a mark beside its entry.
        if (spell == LastSpellCast) {
            DrawGumpArt(CopySpanTransparent, right ? 2222 : 2221, right ? 203 : 184, right ? 3 : 2,
                        frame);
            DrawGumpArt(CopySpanTransparent, right ? 2224 : 2223, right ? 203 : 184, y + 6, frame);
        }
        y += h9;
    }
}

void CSpellBookGump::DrawSpellPage(int spell, BOOL right, const BlitTarget& frame) {
    // A page with no spell (past the end, or an amount naming none) stays blank.
    if (!IsSpellNumber(spell)) return;
    const SpellTableRow& row = SpellTable[spell];
    const int left = right ? kSpellRightPageX : kSpellLeftPageX;
    const int d = SpellHeadingBaseline();
    const SpellArtSize icon(kFirstIconArt);
    const int iw = icon.w + 4, ih = icon.h;

    const char* circle = GetCircleName(GetSpellCircle(spell));
    const int cw = FontManager::GetStringWidth(kSpellEntryFont, 255, circle);
    int cx;
    // The circle name is centred over the page. On the right with a width of 40, (123-40)/2 + 225
    // = 266, kept to end by x 321 and start at 225 or later. The left page starts no earlier than
    // the previous-page corner width + 50.
    if (right) {
        cx = (123 - cw) / 2 + kSpellRightPageX;
        if (cx + cw > 321) cx = 321 - cw;
        cx = std::max(cx, kSpellRightPageX);
    } else {
        cx = std::max((120 - cw) / 2 + kSpellLeftPageX, SpellArtSize(kPrevCornerArt).w + 50);
    }
    FontManager::DrawString(cx, d + 10, kSpellHeadingFont, kSpellHeadingHue, circle, frame);

    const char* spellName = StripParenthesis(row.name);
    const int textX = right ? iw + 227 : iw + 64;
    const int nameWidth = right ? 123 - iw - 2 : 120 - iw - 2;
    int nw = 0, r = 0, nb = 0;
    // The wrap pass yields r, and the runes are placed at r + 38 from it.
    FontManager::CalcInfoWrap(kSpellHeadingFont, spellName, nameWidth, &nw, &r, &nb, 0);
    FontManager::DrawstringBuf(textX, 34, kSpellHeadingFont, kSpellHeadingHue, spellName, nameWidth,
                               frame, 0, 0, FALSE);
    FontManager::DrawstringBuf(textX, r + 38, kSpellRuneFont, kSpellEntryHue, row.runes,
                               right ? 121 - iw : 118 - iw, frame, 0, 0, FALSE);
    DrawGumpArt(CopySpan, kFirstIconArt + spell, left, kSpellIconY, frame);

    const BlitTarget page = frame.Clipped(right ? kSpellRightPage : kSpellLeftPage);
    const int ruleWidth = SpellArtSize(kRuleArt).w;
    const int ruleEnd = right ? 349 : 183;
    // The rule art is tiled across the page and clipped at the page edge. A zero width draws
    // nothing, so the loop cannot run forever.
    for (int x0 = left; ruleWidth > 0 && x0 < ruleEnd; x0 += ruleWidth)
        DrawGumpArt(CopySpanTransparent, kRuleArt, x0, ih + 44, page);

    FontManager::DrawString(left, d + 48 + ih, kSpellHeadingFont, kSpellHeadingHue,
                            "Reagents:", frame);
    int y = ih + 64;
    // One reagent per 14-pixel line, one line per code character.
    for (const char* code = row.reagents; *code; ++code, y += 14)
        FontManager::DrawString(left, y + d, kSpellEntryFont, kSpellEntryHue, GetReagentName(*code),
                                frame);

    if (spell == LastSpellCast) {
        DrawGumpArt(CopySpanTransparent, right ? 2222 : 2221, right ? 203 : 184, right ? 3 : 2,
                    frame);
        DrawGumpArt(CopySpanTransparent, right ? 2224 : 2223, right ? 203 : 184, kSpellIconY,
                    frame);
    }
}

void CSpellBookGump::RedrawFrame() {
    // Clearing the flag and all records first keeps them true to this frame, even when the frame
    // block is missing and nothing gets drawn.
    contentsChanged_ = FALSE;
    shownPage_[0] = shownPage_[1] = ShownSpell{};
    shownRows_[0].clear();
    shownRows_[1].clear();
    spellCount = static_cast<M_WORD>(CountSpells());
    // Eight index pages plus one page per spell. For 5 spells that is 13 pages: spreads 9 and 11
    // are full, and spread 13 shows only its left page.
    pageCount = static_cast<M_WORD>(std::min(spellCount + kIndexPages, 0xFFFF));
    M_WORD* pixels = FramePixels(0);
    if (!pixels) return;
    const int w = FrameWidth(0), h = FrameHeight(0);
    // Zeroed first, so pixels the art leaves uncovered stay 0 and HitTest passes through them.
    std::fill_n(pixels, static_cast<size_t>(FramePitch(w)) * h, M_WORD{0});
    const BlitTarget frame(pixels, FramePitch(w), w, h);
    DrawGumpArt(CopySpanTransparent, kBookArt, 0, 0, frame);
    if (currentSpread > 1) DrawGumpArt(CopySpanTransparent, kPrevCornerArt, 50, 8, frame);
    // Spread 11 of 13 pages gets the next-page corner (12 < 13), but spread 13 does not.
    if (currentSpread + 1 < pageCount)
        DrawGumpArt(CopySpanTransparent, kNextCornerArt, 321, 8, frame);
    for (int c = 0; c < 8; ++c)
        DrawGumpArt(CopySpanTransparent, kFirstTabArt + c, kSpellTabX[c], kSpellTabY, frame);

    if (currentSpread >= 1 && currentSpread <= kIndexPages) {
        DrawIndexPage(currentSpread, kSpellLeftPageX, frame);
        DrawIndexPage(currentSpread + 1, kSpellRightPageX, frame);
    } else if (currentSpread > kIndexPages) {
        for (int side = 0; side < 2; ++side) {
            if (side == 1 && currentSpread + 1 > pageCount) break;
            // Spread 9 shows positions 0 and 1.
            CObj* o = ObjectAt(currentSpread - 9 + side);
            const int spell = o ? SpellOfObject(o) : -1;
            // Only a valid spell is recorded, so a blank page cannot be clicked, cast or dragged.
            if (spell >= 0) shownPage_[side] = ShownSpell{SerialOf(o), spell};
            DrawSpellPage(spell, side == 1 ? TRUE : FALSE, frame);
        }
    }
}

void CSpellBookGump::NextPage() {
    // Turned from the spread on view.
    FollowContents();
    // With 13 pages, spread 11 turns to 13, and spread 13 stays.
    if (currentSpread + 1 >= pageCount) return;
    TurnTo(currentSpread + 2);
    SoundManager::Get().PlaySound(kSound, 0, 0);
}

void CSpellBookGump::PrevPage() {
    FollowContents();
    // Spreads 0 and 1 have nothing before them.
    if (currentSpread < 2) return;
    TurnTo(currentSpread - 2);
    SoundManager::Get().PlaySound(kSound, 0, 0);
}

BOOL CSpellBookGump::HitTest(int px, int py) {
    const int frame = minimized ? 1 : 0;
    const M_WORD* pixels = FramePixels(frame);
    const int w = FrameWidth(frame), h = FrameHeight(frame);
    if (!pixels || px < 0 || py < 0 || px >= w || py >= h) return FALSE;
    // A hit is any nonzero pixel of the frame on view, which is block 1 while minimized.
    return pixels[static_cast<long>(py) * FramePitch(w) + px] != 0;
}

int CSpellBookGump::IconAt(int px, int py) {
    if (minimized || currentSpread <= kIndexPages) return -1;
    const SpellArtSize icon(kFirstIconArt);
    if (py < kSpellIconY || py > kSpellIconY + icon.h) return -1;
    if (px >= kSpellLeftPageX && px <= kSpellLeftPageX + icon.w) return 0;
    // The right icon counts only when that page exists, so the last spread of an odd page count
    // has none.
    if (px >= kSpellRightPageX && px <= kSpellRightPageX + icon.w && currentSpread + 1 <= pageCount)
        return 1;
    return -1;
}

void CSpellBookGump::HandleClick(int px, int py) {
    if (minimized) return;
    const SpellArtSize tab(kFirstTabArt);
    if (py > kSpellTabY - 1 && py < kSpellTabY + tab.h) {
        int hit = 0;
        // The last tab whose range holds x wins. Tab c turns to its odd spread, so tab 4 turns to
        // 3.
        for (int c = 1; c <= 8; ++c)
            if (px > kSpellTabX[c - 1] - 1 && px < kSpellTabX[c - 1] + tab.w) hit = c;
        if (hit) {
            TurnTo(hit % 2 ? hit : hit - 1);
            return;
        }
    }
    const SpellArtSize prev(kPrevCornerArt), next(kNextCornerArt);
    if (px > 49 && px < 50 + prev.w && py >= 8 && py < 8 + prev.h) return PrevPage();
    if (px > 320 && px < 321 + next.w && py >= 8 && py < 8 + next.h) return NextPage();
    if (currentSpread <= kIndexPages) {
        // The entry's spell, wherever it stands among the contents now; the
        // book stays with it while spells come and go.
        const ShownSpell* entry = IndexEntryAt(px, py);
        const int k = entry ? PositionOf(entry->serial) : -1;
        if (k < 0) return;
        // Copied before TurnTo, whose redraw clears shownRows_ and leaves entry pointing at
        // nothing.
        const M_DWORD serial = entry->serial;
        TurnTo(SpreadOf(k));
        // Anchors the clicked spell even when SpreadOf puts it on the right page, overriding the
        // left-page anchor that TurnTo set.
        anchor_ = serial;
    }
}

void CSpellBookGump::HandleDoubleClick(int px, int py) {
    if (minimized) {
        CGump::Restore(this);
        return;
    }
    const SpellArtSize prev(kPrevCornerArt), next(kNextCornerArt);
    if (px > 49 && px < 50 + prev.w && py >= 8 && py < 8 + prev.h) {
        // A double click on the previous corner jumps to index spread 1.
        if (currentSpread < 2) return;
        TurnTo(1);
        SoundManager::Get().PlaySound(kSound, 0, 0);
        return;
    }
    if (px > 320 && px < 321 + next.w && py >= 8 && py < 8 + next.h) {
        // The last spread of the contents as they stand.
        FollowContents();
        // A double click on the next corner goes to the last odd spread: 13 pages give 13, and 14
        // pages also give 13.
        TurnTo(pageCount % 2 ? pageCount : pageCount - 1);
        SoundManager::Get().PlaySound(kSound, 0, 0);
        return;
    }
    // The spell shown under the pointer, while the book still holds it.
    const int spell = StillHeld(ShownAt(px, py));
    if (spell >= 0) CastSpell(spell);
}

void CSpellBookGump::CastSpell(int spell) {
    CDynamicObj* book = Book();
    if (!IsSpellNumber(spell) || !book) return;
    char text[32];
    // Sends the spell number + 1 and the book's serial, so spell 4 in book 1000 sends "5 1000".
    snprintf(text, sizeof text, "%d %u", spell + 1, static_cast<unsigned>(book->GetSerial()));
    PDSTRUCT packet;
    PacketManager::BuildTextCommand(&packet, kCastCommand, text);
    // With no socket nothing is sent, yet the book still minimizes and marks the spell.
    if (g_pGameSocket) g_pGameSocket->Write(&packet);
    CGump::Minimize(this);
    LastSpellCast = spell;
    // Redraws so the last-cast marks move to the new spell.
    Refresh();
}

void CSpellBookGump::HandleLButtonDown(int px, int py) {
    BringToFront(this, 0);
    click_.Press(px, py);
    grabX = px;
    grabY = py;
    // A drag can start only from a spell page icon whose spell is still held, never from an index
    // entry.
    grabbedSpell = IconAt(px, py) < 0 ? -1 : StillHeld(ShownAt(px, py));
}

void CSpellBookGump::HandleMouseDrag(int px, int py) {
    if (!click_.held) return;
    if (grabbedSpell < 0) {
        DragMove(px, py);
        return;
    }
    // Until the pointer passes the click threshold, the drag neither moves the book nor pulls the
    // icon.
    if (!click_.MovedFrom(px, py)) return;
    int sx = px, sy = py;
    GumpToScreenCoords(this, &sx, &sy);
    CSpellIconGump* icon = CSpellIconGump::Find(grabbedSpell);
    if (!icon) {
        // A new icon is placed 20 pixels up and left of the pointer. An existing icon for the
        // spell is raised instead, so each spell has at most one icon.
        icon = new CSpellIconGump(sx - 20, sy - 20, grabbedSpell);
        icon->PutInGump(nullptr);
    } else {
        BringToFront(icon, 0);
    }
    icon->grabX = icon->width / 2;
    icon->grabY = icon->height / 2;
    icon->click.held = TRUE;
    MouseManager::SetCapture(icon);
    // Hands the drag over: the icon is marked held and captures the mouse, and the book stops
    // tracking it.
    click_.held = FALSE;
}

void CSpellBookGump::HandleLButtonUp(int px, int py) {
    click_.held = FALSE;
    // A pending hold consumes the release and resets the click state, so no double click fires.
    if (holdPending_) {
        holdPending_ = FALSE;
        click_.state = 0;
    } else if (click_.state == 2) {
        click_.state = 0;
        HandleDoubleClick(px, py);
    }
    MouseManager::SetCapture(nullptr);
}
