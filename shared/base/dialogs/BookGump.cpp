/*
 * Shows an open book as a gump: the constructor builds the frame from the book art, creates the
 * title and author input controls, and allocates the page records, and RedrawFrame paints art,
 * headings, page text, caret and page numbers into that frame. A writable book keeps one record
 * per page, while a read-only book keeps only two records for the spread on view and asks the game
 * socket for those pages whenever the spread changes. Page turns come from clicks on the corner
 * art: a press starts the click timer, Tick turns an expired press into a single click or a hold,
 * and the release handles double clicks. Edits are sent by FlushEdits, which runs before every
 * page turn and in the destructor.
 */
#include "dialogs/BookGump.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "SoundManager.h"
#include "TWReport.h"
#include "gumps/GumpManager.h"
#include "gumps/GumpObjects.h"
#include "gumps/InputControlGump.h"
#include "gumps/MouseManager.h"
#include "net/ClientSock.h"
#include "net/PacketManager.h"
#include "resources/BlitTarget.h"
#include "resources/FontManager.h"
#include "resources/GumpArt.h"
#include "resources/SpanHandlers.h"
#include "world/Obj.h"

namespace {

// Hues for the headings and page numbers, the page text, and the "_" caret.
constexpr int kBookHeadingHue = 902, kBookTextHue = 18, kBookCursorHue = 8;
constexpr int kBookNumberFont = 9;

// Without a game socket the packet is dropped.
void SendBookMessage(PDSTRUCT* packet) {
    if (g_pGameSocket) g_pGameSocket->Write(packet);
}

// Copies at most size - 1 characters and ends the copy.
void CopyBookText(char* out, size_t size, const char* text) {
    // Needs size of at least 1; a null text gives an empty string, and with size 60 a 70-character
    // text keeps its first 59 characters and a NUL at index 59.
    const size_t n = text ? strnlen(text, size - 1) : 0;
    if (n) memcpy(out, text, n);
    out[n] = 0;
}

}  // namespace

int CBookGump::LineHeight() {
    int w = 0, h = 0, d = 0;
    // "Aq" measures both a tall letter and a descender, so h covers a full line; the floor of 1
    // keeps PlaceCursor's division by the line height from dividing by zero.
    FontManager::GetStringSize(kTextFont, "Aq", &w, &h, &d);
    return std::max(h, 1);
}

BOOL CBookGump::LineFits(int i) {
    // With line height 9, index 18 needs 19 * 9 = 171 <= 178 and fits, while index 19 needs 180
    // and does not.
    return i >= 0 && i < CBookPage::MAX_LINES && (i + 1) * LineHeight() <= kTextHeight;
}

BOOL CBookGump::IsPlayersOwn() {
    return ObjectIsPlayersOwn(owner);
}

CDynamicObj* CBookGump::Book() const {
    return owner && owner->IsDynamic() ? static_cast<CDynamicObj*>(owner) : nullptr;
}

CBookGump::CBookGump(Empty, int xIn, int yIn, int art, CDynamicObj* book)
    : CGump(xIn, yIn, nullptr, book, 2, 0, 0) {
    artId = art;
}

CBookGump::CBookGump(int xIn, int yIn, int art, CDynamicObj* book, const char* titleIn,
                     const char* authorIn, int pageCountIn, BOOL writableIn, BOOL editableIn)
    : CGump(xIn, yIn, nullptr, book, 1, 0, 0),
      writable(writableIn),
      editable(editableIn),
      pageCount(static_cast<M_WORD>(
          std::clamp(pageCountIn, 0, writableIn ? kMaxWritablePages : 0xFFFF))) {
    name = "book gump";
    if (writable && pageCountIn > kMaxWritablePages)
        TWReport::warning("CBookGump::CBookGump: a writable book of %d pages keeps its first %d.\n",
                          pageCountIn, kMaxWritablePages);
    artId = art;
    if (book) TakeObjectLink(book->gump);
    GetGumpArtSize(art, &width, &height);
    pitch = FramePitch(width);
    NewFrameBlock(0, width, height);

    CopyBookText(title, sizeof title, titleIn);
    CopyBookText(author, sizeof author, authorIn);

    // Writable books use record p - 1 for page p; read-only books use record 0 for the left page
    // and record 1 for the right. The max keeps the array non-empty for a writable book of zero
    // pages.
    recordCount = writable ? pageCount : 2;
    pages = new CBookPage[std::max(recordCount, 1)];
    if (pageCount >= 1) rightPage = writable ? &pages[0] : &pages[1];

    const int h = LineHeight();
    // The title box is two lines tall and wraps; the author box is one line.
    titleControl = new CInputControlGump(38, 62, this, 157, 2 * (h + 4), CInputControlGump::TEXT,
                                         kTitleMax, kTextFont, kBookTextHue, TRUE, FALSE, 0);
    titleControl->wrap = TRUE;
    titleControl->fitWidth = TRUE;
    titleControl->SetText(title);
    authorControl = new CInputControlGump(38, 156, this, 157, h + 4, CInputControlGump::TEXT,
                                          kAuthorMax, kTextFont, kBookTextHue, TRUE, FALSE, 0);
    authorControl->fitWidth = TRUE;
    authorControl->SetText(author);
    for (CInputControlGump* control : {titleControl, authorControl}) {
        // Both controls stay read-only unless the book is writable and editable.
        control->readOnly = Editable() ? FALSE : TRUE;
        control->RedrawText();
        control->PutInGump(this);
    }

    RedrawFrame();
    // The first spread shows page 1 on the right, so a read-only book asks for it at once; later
    // spreads ask through ShowSpread.
    if (!writable && pageCount >= 1) RequestPage(1);
    SoundManager::Get().PlaySound(kSound, 0, 0);
}

CBookGump::~CBookGump() {
    // Edits made since the last page turn are sent before the records are freed.
    FlushEdits();
    SoundManager::Get().PlaySound(kSound, 0, 0);
    // The book's gump pointer is cleared only while it still points here.
    if (CDynamicObj* book = Book(); book && book->gump == this) book->gump = nullptr;
    delete[] pages;
    pages = nullptr;
}

void CBookGump::SetHeader(const char* newTitle, const char* newAuthor) {
    CopyBookText(title, sizeof title, newTitle);
    CopyBookText(author, sizeof author, newAuthor);
    RedrawFrame();
}

CBookPage* CBookGump::RecordForPage(int p) {
    if (!pages || p < 1 || p > pageCount) return nullptr;
    if (writable) return &pages[p - 1];
    // For a read-only book at spread 4, page 4 maps to record 0, page 5 to record 1, and page 6 to
    // null.
    const int index = p - currentSpread;
    return index == 0 || index == 1 ? &pages[index] : nullptr;
}

void CBookGump::RequestPage(int page) {
    CDynamicObj* book = Book();
    if (!book) return;
    PDSTRUCT packet;
    PacketManager::BuildBookPages(&packet, book->GetSerial(), static_cast<M_WORD>(page));
    SendBookMessage(&packet);
}

void CBookGump::ShowControls(BOOL shown) {
    if (titleControl) titleControl->visible = shown;
    if (authorControl) authorControl->visible = shown;
}

void CBookGump::ShowSpread(BOOL request) {
    const int current = currentSpread;
    const bool rightExists = current + 1 <= pageCount;
    if (writable) {
        // Spread n shows page n on the left (none for n = 0) and page n + 1 on the right when it
        // exists.
        leftPage = current == 0 ? nullptr : &pages[current - 1];
        rightPage = rightExists ? &pages[current] : nullptr;
        return;
    }
    if (request) {
        if (current > 0) RequestPage(current);
        if (rightExists) RequestPage(current + 1);
    }
    leftPage = current == 0 ? nullptr : &pages[0];
    rightPage = rightExists ? &pages[1] : nullptr;
    // Read-only records are emptied so the previous spread's text is not shown in place of the
    // pages just requested.
    pages[0].lineCount = 0;
    pages[1].lineCount = 0;
}

void CBookGump::NextPage() {
    BringToFront(this, 0);
    // With 5 pages, spread 4 already shows page 5 on the right and stays put, while spread 2 moves
    // on to 4.
    if (currentSpread + 1 >= pageCount) return;
    FlushEdits();
    currentSpread = static_cast<M_WORD>(currentSpread + 2);
    ShowControls(FALSE);
    ShowSpread(TRUE);
    RedrawFrame();
    SoundManager::Get().PlaySound(kSound, 0, 0);
}

void CBookGump::PrevPage() {
    BringToFront(this, 0);
    if (currentSpread == 0) return;
    FlushEdits();
    currentSpread = static_cast<M_WORD>(currentSpread - 2);
    if (currentSpread == 0) ShowControls(TRUE);
    ShowSpread(TRUE);
    RedrawFrame();
    SoundManager::Get().PlaySound(kSound, 0, 0);
}

void CBookGump::HandleClick(int px, int py) {
    // artId + 1 is the back corner drawn at the top left, and artId + 2 the forward corner drawn
    // at the top right; only the art's bounding box is tested.
    const int prev = artId + 1, next = artId + 2;
    if (px < GumpArtWidth(prev) && py < GumpArtHeight(prev)) {
        PrevPage();
    } else if (px >= width - GumpArtWidth(next) && py < GumpArtHeight(next)) {
        NextPage();
    }
}

void CBookGump::HandleDoubleClick(int px, int py) {
    const int prev = artId + 1, next = artId + 2;
    int target = -1;
    if (px < GumpArtWidth(prev) && py < GumpArtHeight(prev)) {
        if (currentSpread != 0) target = 0;
    } else if (px >= width - GumpArtWidth(next) && py < GumpArtHeight(next)) {
        // Jumps to the last spread: 7 pages give spread 6 (pages 6 and 7), and 8 pages give spread
        // 8 with page 8 alone on the left.
        target = pageCount - (pageCount % 2);
    }
    if (target < 0) return;
    FlushEdits();
    currentSpread = static_cast<M_WORD>(target);
    ShowControls(currentSpread == 0);
    ShowSpread(TRUE);
    RedrawFrame();
    SoundManager::Get().PlaySound(kSound, 0, 0);
}

void CBookGump::FlushEdits() {
    CDynamicObj* book = Book();
    // Read-only books, a vanished book object, or missing records send nothing.
    if (!writable || !book || !pages) return;
    if (headerChanged) {
        // The header is taken from the controls only now, at send time.
        if (titleControl) CopyBookText(title, sizeof title, titleControl->text);
        if (authorControl) CopyBookText(author, sizeof author, authorControl->text);
        PDSTRUCT packet;
        PacketManager::BuildBookHeader(&packet, book->GetSerial(), title, author);
        SendBookMessage(&packet);
        headerChanged = FALSE;
    }
    for (int p = 1; p <= pageCount; ++p) {
        CBookPage& page = pages[p - 1];
        if (!page.changed) continue;
        PDSTRUCT packet;
        PacketManager::BuildBookPageText(&packet, book->GetSerial(), static_cast<M_WORD>(p),
                                         page.lines,
                                         std::min<size_t>(page.lineCount, CBookPage::MAX_LINES));
        SendBookMessage(&packet);
        page.changed = 0;
    }
}

void CBookGump::HandleButton(CGump*) {
    // Any notice from a child control marks the header as changed; it is sent at the next flush.
    headerChanged = TRUE;
}

void CBookGump::DrawPage(const CBookPage* page, int left, BOOL cursorHere, int h, int d, int caret,
                         const BlitTarget& frame) {
    const BlitTarget text =
        frame.Clipped(RECT{left, kTextTop, left + kTextWidth + 1, kTextBottom + 1});
    const BOOL active = g_focusGump == this;
    const int count = std::min<int>(page->lineCount, CBookPage::MAX_LINES);
    for (int i = 0; i < count; ++i) {
        const int y = kTextTop + i * h;
        // A line whose bottom would pass kTextBottom is not drawn, nor is any line after it.
        if (y + h > kTextBottom) break;
        FontManager::DrawString(left, y + d, kTextFont, kBookTextHue, page->lines[i], text);
        if (active && cursorHere && cursorLine == i) {
            const int cx =
                left + FontManager::GetStringWidth(kTextFont, cursorColumn, page->lines[i]);
            FontManager::DrawString(cx, y + caret, kTextFont, kBookCursorHue, "_", frame);
        }
    }
    // A cursor one past the last line draws the caret at the start of that empty line.
    if (active && cursorHere && cursorLine == page->lineCount)
        FontManager::DrawString(left, kTextTop + cursorLine * h + caret, kTextFont, kBookCursorHue,
                                "_", frame);
}

void CBookGump::RedrawFrame() {
    M_WORD* pixels = FramePixels(0);
    if (!pixels) return;
    std::fill_n(pixels, static_cast<size_t>(FramePitch(FrameWidth(0))) * FrameHeight(0), M_WORD{0});
    const BlitTarget frame(pixels, FramePitch(FrameWidth(0)), FrameWidth(0), FrameHeight(0));
    DrawGumpArt(CopySpanTransparent, artId, 0, 0, frame);
    // The back corner is drawn only off the title spread, and the forward corner only when pages
    // lie beyond the right page.
    if (currentSpread != 0) DrawGumpArt(CopySpanTransparent, artId + 1, 0, 0, frame);
    if (currentSpread + 1 < pageCount)
        DrawGumpArt(CopySpanTransparent, artId + 2, width - GumpArtWidth(artId + 2), 0, frame);

    int w = 0, h = 0, d = 0;
    FontManager::GetStringSize(kTextFont, "Aq", &w, &h, &d);
    h = std::max(h, 1);
    if (!leftPage && currentSpread == 0) {
        const BlitTarget text =
            frame.Clipped(RECT{kLeftX, kTextTop, kLeftX + kTextWidth + 1, kTextBottom + 1});
        FontManager::DrawString(78, 32 + d, kTextFont, kBookHeadingHue, "TITLE", text);
        FontManager::DrawString(88, 132 + d, kTextFont, kBookHeadingHue, "by", text);
    }
    // The caret, "_", goes 4 pixels below the text's baseline, but never so
    // low that it leaves its line: with a font whose lines are close, it
    // stood in the top of the next line's letters.
    int uw = 0, uh = 0, ub = 0;
    FontManager::GetStringSize(kTextFont, "_", &uw, &uh, &ub);
    // With d = 10, h = 14, uh = 12 and ub = 10, the lift is 12 - 10 - 1 = 1, so the caret sits at
    // min(14, 12) = 12.
    const int caret = std::min(d + 4, h - 1 - std::max(uh - ub - 1, 0));
    if (leftPage) DrawPage(leftPage, kLeftX, cursorOnLeft, h, d, caret, frame);
    if (rightPage) DrawPage(rightPage, kRightX, !cursorOnLeft, h, d, caret, frame);

    char number[16];
    int d9 = 0;
    // Page numbers are centred under the pages at x 116 and 302; the title spread has no left
    // number.
    if (currentSpread != 0 && currentSpread <= pageCount) {
        snprintf(number, sizeof number, "%d", currentSpread);
        FontManager::GetStringSize(kBookNumberFont, number, &w, &h, &d9);
        FontManager::DrawString(116 - w / 2, 202 + d9, kBookNumberFont, kBookHeadingHue, number,
                                frame);
    }
    if (currentSpread + 1 <= pageCount) {
        snprintf(number, sizeof number, "%d", currentSpread + 1);
        FontManager::GetStringSize(kBookNumberFont, number, &w, &h, &d9);
        FontManager::DrawString(302 - w / 2, 202 + d9, kBookNumberFont, kBookHeadingHue, number,
                                frame);
    }
}

void CBookGump::DrawContents(const RECT& dirty) {
    // The second frame is used only while minimized and only if it exists.
    currentFrame = minimized && frameCount > 1 ? 1 : 0;
    CGump::DrawContents(dirty);
}

void CBookGump::HandleLButtonDown(int px, int py) {
    const BOOL wasActive = g_focusGump == this;
    // Clicking the book takes the focus from the title or author control.
    if (g_focusGump && (g_focusGump == titleControl || g_focusGump == authorControl))
        CGumpManager::DeactivateGump();
    BringToFront(this, 0);
    click_.Press(px, py);
    grabX = px;
    grabY = py;
    if (Editable()) PlaceCursor(px, py);
    if (wasActive && !g_focusGump) {
        CGumpManager::SetActiveGump(this);
        RedrawFrame();
    }
}

void CBookGump::PlaceCursor(int px, int py) {
    if (py < kTextTop || py > kTextBottom) return;
    BOOL left;
    CBookPage* page;
    int textX;
    if (px >= kLeftX && px <= kLeftX + kTextWidth && leftPage) {
        left = TRUE;
        page = leftPage;
        textX = px - kLeftX;
    } else if (px >= kRightX && px <= kRightX + kTextWidth && rightPage) {
        left = FALSE;
        page = rightPage;
        textX = px - kRightX;
    } else {
        return;
    }
    CGumpManager::SetActiveGump(this);
    cursorOnLeft = left;
    // The line comes from the click's height, capped at lineCount so the cursor can stand on the
    // line after the last; with line height 9, py = 113 gives (113 - 32) / 9 = 9.
    int line = std::min<int>((py - kTextTop) / LineHeight(), page->lineCount);
    // A page holding only one empty line puts the cursor on that line.
    if (page->lineCount == 1 && page->lines[0][0] == 0) line = 0;
    // A line that would not fit on the page moves the cursor back one line.
    if (!LineFits(line)) line = std::max(line - 1, 0);
    cursorLine = line;
    cursorColumn = line < page->lineCount
                       ? FontManager::CountCharsInWidth(kTextFont, page->lines[line], textX)
                       : 0;
    RedrawFrame();
}

void CBookGump::Tick() {
    // Once the click timer expires, a press still held becomes a hold whose release does nothing;
    // otherwise it counts as a single click at the press point.
    if (!click_.Expired()) return;
    if (click_.held)
        holdPending_ = TRUE;
    else
        HandleClick(click_.pressX, click_.pressY);
}

void CBookGump::HandleLButtonUp(int px, int py) {
    click_.held = FALSE;
    if (holdPending_) {
        holdPending_ = FALSE;
        click_.state = 0;
    } else if (click_.state == 2) {
        click_.state = 0;
        HandleDoubleClick(px, py);
    } else if (click_.state == 0) {
        HandleClick(px, py);
    }
    MouseManager::SetCapture(nullptr);
}

void CBookGump::HandleRButtonUp(int, int) {
    MouseManager::SetCapture(nullptr);
    // Closing deletes the gump, and the destructor sends the pending edits; no member may be used
    // after this.
    delete this;
}

void CBookGump::HandleMouseDrag(int px, int py) {
    // The gump moves only while the press is held.
    if (!click_.held) return;
    DragMove(px, py);
}
