// The keyboard side of a writable book: text flows over the pages as the
// player types.  Words wrap to the next line at the page width, lines that
// no longer fit move to the top of the next page, and deleting pulls text
// back from the following lines and pages.  Text pushed past the end of the
// last page is dropped.
//
// Lines live in 80-byte slots.  Joining two lines (a wrap carrying text in
// front of the next line, Backspace at a line's start) goes through a work
// buffer that holds both, and each piece is cut to 79 characters when it is
// stored, so no slot is ever overrun.
#include <algorithm>
#include <cstring>

#include "dialogs/BookGump.h"
#include "gumps/GumpManager.h"
#include "resources/FontManager.h"

namespace {

constexpr int kEditorBackspace = 8, kEditorEnter = 13;
// Editing keys arrive as codes above the byte range, so Type's limit of 32 to 255 never inserts
// them as text.
constexpr int kEditorPageUp = 0xE021, kEditorPageDown = 0xE022, kEditorEnd = 0xE023,
              kEditorHome = 0xE024, kEditorLeft = 0xE025, kEditorUp = 0xE026, kEditorRight = 0xE027,
              kEditorDown = 0xE028, kEditorDelete = 0xE02E;

// Two joined lines and a NUL.
constexpr int kEditorWorkSize = 2 * CBookPage::LINE_SIZE;

// Stores at most MAX_CHARS characters and always ends the slot with a NUL; memmove lets the text
// lie inside the slot itself.
void StoreBookLine(char* slot, const char* text, size_t length) {
    const size_t n = std::min<size_t>(length, CBookPage::MAX_CHARS);
    memmove(slot, text, n);
    slot[n] = 0;
}

void StoreBookLine(char* slot, const char* text) {
    StoreBookLine(slot, text, strlen(text));
}

// text + slot into the slot.
void PutInFrontOfLine(char* slot, const char* text) {
    // The work buffer holds two full lines, so snprintf keeps both in full before the result is
    // cut to the slot's limit: 50 characters put in front of 40 store the first 79 of the 90.
    char work[kEditorWorkSize];
    snprintf(work, sizeof work, "%s%s", text, slot);
    StoreBookLine(slot, work);
}

// Where a line breaks at the page width: the length when it all fits;
// otherwise after the last character kept, and past one space there.
int BookWrapPoint(const char* line) {
    // For "hello world" with the break found at index 4, the line breaks at 5 and skips the space,
    // so the next line starts with "world". A negative or out-of-range break keeps the whole line.
    const int length = static_cast<int>(strlen(line));
    const int last = FontManager::FindLineBreak(CBookGump::kTextFont, line, CBookGump::kTextWidth);
    if (last < 0 || last >= length) return length;
    int w = last + 1;
    if (line[w] == ' ') ++w;
    return w;
}

}  // namespace

CBookPage* CBookGump::CursorRecord() {
    const int p = CursorPage();
    // Pages are numbered from 1. Returns null when the book has no pages or the cursor's page is
    // outside 1..pageCount.
    if (!pages || p < 1 || p > pageCount) return nullptr;
    return &Page(p);
}

void CBookGump::ClampColumn() {
    CBookPage* page = CursorRecord();
    if (!page) return;
    // The line may equal lineCount, the empty line after the last, where only column 0 exists.
    cursorLine = std::clamp(cursorLine, 0, static_cast<int>(page->lineCount));
    const int length =
        cursorLine < page->lineCount ? static_cast<int>(strlen(page->lines[cursorLine])) : 0;
    cursorColumn = std::clamp(cursorColumn, 0, length);
}

void CBookGump::TurnForwardKeepingFocus() {
    // Turning the page can change the active gump; focus is set back so the next key still reaches
    // the book.
    NextPage();
    CGumpManager::SetActiveGump(this);
}

void CBookGump::TurnBackKeepingFocus() {
    PrevPage();
    CGumpManager::SetActiveGump(this);
}

BOOL CBookGump::WrapLine(int p, int i, BOOL* wentToNextPage) {
    *wentToNextPage = FALSE;
    if (p < 1 || p > pageCount) return FALSE;
    CBookPage& page = Page(p);
    page.changed = 1;
    if (i < 0 || i >= page.lineCount) return FALSE;
    char* line = page.lines[i];
    const int w = BookWrapPoint(line);
    if (w >= static_cast<int>(strlen(line))) return FALSE;
    // The cursor moves with the tail only if it stood at or after the break: with the break at 6
    // and the cursor at 9, it lands at column 3 of the next line.
    const BOOL cursorFollows =
        CursorPage() == p && cursorLine == i && cursorColumn >= w ? TRUE : FALSE;
    const int followColumn = std::max(cursorColumn - w, 0);

    // If this is the page's last line and the page has no room for another, the tail goes to the
    // next page. On the last page the tail is cut instead, and the cursor moves to the last kept
    // character.
    if (i == page.lineCount - 1 && !LineFits(page.lineCount)) {
        if (p >= pageCount) {
            line[w] = 0;
            if (cursorFollows) cursorColumn = std::max(w - 1, 0);
            return FALSE;
        }
        CBookPage& next = Page(p + 1);
        // An empty next page gets an empty first line to receive the tail.
        if (next.lineCount == 0) {
            next.lineCount = 1;
            next.lines[0][0] = 0;
        }
        PutInFrontOfLine(next.lines[0], line + w);
        line[w] = 0;
        next.changed = 1;
        *wentToNextPage = TRUE;
        // The cursor crosses to the following page. From a right page the book turns and the
        // cursor lands on the new left page; from a left page it moves to the right page of the
        // same spread.
        if (cursorFollows) {
            if (!cursorOnLeft) {
                TurnForwardKeepingFocus();
                cursorOnLeft = TRUE;
            } else {
                cursorOnLeft = FALSE;
            }
            cursorLine = 0;
            cursorColumn = followColumn;
            RedrawFrame();
        }
        return TRUE;
    }
    // When the last line wraps and another line still fits, an empty line is appended to take the
    // tail.
    if (i == page.lineCount - 1) {
        page.lines[page.lineCount][0] = 0;
        ++page.lineCount;
    }
    PutInFrontOfLine(page.lines[i + 1], line + w);
    line[w] = 0;
    if (cursorFollows) {
        cursorLine = i + 1;
        cursorColumn = followColumn;
    }
    return TRUE;
}

// Returns TRUE when the page's last line no longer fitted and was moved to the top of the next
// page, whose own last line may now overflow in turn. On the last page the line is dropped and the
// chain ends.
BOOL CBookGump::PushOverflowLine(int p) {
    if (p < 1 || p > pageCount) return FALSE;
    CBookPage& page = Page(p);
    page.changed = 1;
    if (page.lineCount == 0 || LineFits(page.lineCount - 1)) return FALSE;
    --page.lineCount;
    char* leaving = page.lines[page.lineCount];
    if (p >= pageCount) {
        leaving[0] = 0;
        return FALSE;
    }
    CBookPage& next = Page(p + 1);
    // The spare slot takes the next page's last line until it moves on.
    const int count = std::min<int>(next.lineCount, CBookPage::MAX_LINES);
    // The next page's lines shift down one slot, starting from the last, so none is overwritten
    // before it is copied.
    for (int k = count; k > 0; --k) memcpy(next.lines[k], next.lines[k - 1], CBookPage::LINE_SIZE);
    StoreBookLine(next.lines[0], leaving);
    leaving[0] = 0;
    next.lineCount = static_cast<M_WORD>(count + 1);
    next.changed = 1;
    return TRUE;
}

BOOL CBookGump::DeleteLine(int p, int i) {
    if (p < 1 || p > pageCount) return FALSE;
    CBookPage& page = Page(p);
    page.changed = 1;
    const BOOL full = LineFits(page.lineCount) ? FALSE : TRUE;
    // An index outside the page changes nothing, but the call still returns whether the page is
    // full.
    if (i < 0 || i >= page.lineCount) return full;
    for (int k = i + 1; k < page.lineCount; ++k)
        memcpy(page.lines[k - 1], page.lines[k], CBookPage::LINE_SIZE);
    char* last = page.lines[page.lineCount - 1];
    if (full && p < pageCount && Page(p + 1).lineCount > 0) {
        CBookPage& next = Page(p + 1);
        StoreBookLine(last, next.lines[0]);
        next.lines[0][0] = 0;
        next.changed = 1;
        return TRUE;
    }
    last[0] = 0;
    --page.lineCount;
    return FALSE;
}

int CBookGump::HandleKey(int code) {
    // Returns 0, leaving the key unhandled, when the book cannot be edited or has no pages.
    if (!Editable() || !pages) return 0;
    switch (code) {
        case kEditorDelete:
            // Delete is a move right followed by Backspace.
            MoveCursor(kEditorRight);
            Backspace();
            break;
        case kEditorBackspace:
            Backspace();
            break;
        case kEditorEnter:
            Enter();
            break;
        case kEditorPageUp:
        case kEditorPageDown:
        case kEditorEnd:
        case kEditorHome:
        case kEditorLeft:
        case kEditorUp:
        case kEditorRight:
        case kEditorDown:
            // Movement keys return at once: MoveCursor redraws by itself and skips the redraw when
            // nothing moved.
            MoveCursor(code);
            return 1;
        default:
            Type(code);
            break;
    }
    RedrawFrame();
    return 1;
}

void CBookGump::MoveCursor(int code) {
    CBookPage* page = CursorRecord();
    if (!page) return;
    const int length =
        cursorLine < page->lineCount ? static_cast<int>(strlen(page->lines[cursorLine])) : 0;
    switch (code) {
        // The cursor is on the left or right page of the shown spread. Page Up goes to the first
        // line, or, when already there and currentSpread is not 0, to the page before: from a left
        // page the book turns back and the cursor lands on a right page; from a right page it
        // moves to the left page.
        case kEditorPageUp:
            if (cursorLine > 0) {
                cursorLine = 0;
            } else if (currentSpread != 0) {
                if (cursorOnLeft) {
                    TurnBackKeepingFocus();
                    cursorOnLeft = FALSE;
                } else {
                    cursorOnLeft = TRUE;
                }
                cursorLine = 0;
            }
            break;
        // Page Down goes to the last line, then to the right page, then turns forward; afterwards
        // the line is limited to the new page's last line.
        case kEditorPageDown:
            if (cursorLine < page->lineCount - 1) {
                cursorLine = page->lineCount - 1;
            } else if (cursorOnLeft) {
                if (currentSpread < pageCount) cursorOnLeft = FALSE;
            } else if (currentSpread + 1 < pageCount) {
                TurnForwardKeepingFocus();
                cursorOnLeft = TRUE;
            }
            if (CBookPage* now = CursorRecord())
                cursorLine = std::min(cursorLine, std::max(now->lineCount - 1, 0));
            break;
        case kEditorHome:
            // Home and End return without redrawing when the column is already there.
            if (cursorColumn <= 0) return;
            cursorColumn = 0;
            break;
        case kEditorEnd:
            if (cursorColumn >= length) return;
            cursorColumn = length;
            break;
        case kEditorLeft:
            if (cursorColumn > 0) {
                --cursorColumn;
            } else if (cursorLine > 0) {
                --cursorLine;
                cursorColumn = static_cast<int>(strlen(page->lines[cursorLine]));
            }
            break;
        case kEditorRight:
            // At a line's end, Right moves to the start of the next line, including the empty one
            // after the last, unless the page has no room for it.
            if (cursorColumn < length) {
                ++cursorColumn;
            } else if (cursorLine < page->lineCount) {
                ++cursorLine;
                if (!LineFits(cursorLine))
                    --cursorLine;
                else
                    cursorColumn = 0;
            }
            break;
        case kEditorUp:
            if (cursorLine > 0) {
                --cursorLine;
            } else if (!cursorOnLeft && leftPage) {
                cursorOnLeft = TRUE;
                cursorLine = leftPage->lineCount;
                if (!LineFits(cursorLine)) --cursorLine;
            } else {
                return;
            }
            break;
        case kEditorDown:
            // Down on a left page moves to its next line and past the end to the top of the right
            // page; on a right page it stops at the last line that fits.
            if (cursorOnLeft) {
                if (cursorLine < page->lineCount) {
                    ++cursorLine;
                    if (!LineFits(cursorLine)) {
                        if (rightPage) {
                            cursorOnLeft = FALSE;
                            cursorLine = 0;
                        } else {
                            --cursorLine;
                        }
                    }
                } else if (currentSpread < pageCount) {
                    cursorOnLeft = FALSE;
                    cursorLine = 0;
                }
            } else if (cursorLine < page->lineCount) {
                ++cursorLine;
                if (!LineFits(cursorLine)) {
                    --cursorLine;
                    return;
                }
            }
            break;
        default:
            return;
    }
    ClampColumn();
    RedrawFrame();
}

void CBookGump::Backspace() {
    const int p = CursorPage();
    CBookPage* page = CursorRecord();
    if (!page) return;
    ClampColumn();
    // Inside a line, the character before the cursor is removed. A page whose only line becomes
    // empty then counts as having no lines.
    if (cursorColumn > 0) {
        char* line = page->lines[cursorLine];
        memmove(line + cursorColumn - 1, line + cursorColumn, strlen(line + cursorColumn) + 1);
        --cursorColumn;
        if (page->lineCount == 1 && page->lines[0][0] == 0) page->lineCount = 0;
        page->changed = 1;
        return;
    }
    if (cursorLine > 0) {
        char* above = page->lines[cursorLine - 1];
        const int back = static_cast<int>(strlen(above));
        // The line after the last one is not a line yet: nothing to join,
        // and deleting it would take a line of the next page.
        if (cursorLine < page->lineCount) {
            // The cursor's line is joined to the one above in the work buffer and rewrapped. If
            // the joined text still breaks, both lines are rewritten around the new break. If it
            // all fits, the cursor's line is deleted and DeleteLine pulls text back across the
            // following pages.
            char work[kEditorWorkSize];
            snprintf(work, sizeof work, "%s%s", above, page->lines[cursorLine]);
            const int w = BookWrapPoint(work);
            if (w < static_cast<int>(strlen(work))) {
                StoreBookLine(page->lines[cursorLine], work + w);
                StoreBookLine(above, work, static_cast<size_t>(w));
            } else {
                StoreBookLine(above, work);
                int q = p, i = cursorLine;
                while (DeleteLine(q, i)) {
                    ++q;
                    i = 0;
                }
            }
        }
        --cursorLine;
        // The cursor goes to the join point, which is the old end of the line above.
        cursorColumn = back;
        if (page->lineCount == 1 && page->lines[0][0] == 0) page->lineCount = 0;
        page->changed = 1;
        return;
    }
    // At the start of the first page there is nothing to join.
    if (p <= 1) return;
    CBookPage& previous = Page(p - 1);
    const char* cursorText = cursorLine < page->lineCount ? page->lines[cursorLine] : "";
    const int back =
        previous.lineCount ? static_cast<int>(strlen(previous.lines[previous.lineCount - 1])) : 0;
    // An empty previous page gets an empty line when there is text to carry back to it.
    if (previous.lineCount == 0 && cursorText[0]) {
        previous.lineCount = 1;
        previous.lines[0][0] = 0;
    }
    if (previous.lineCount > 0) {
        char* last = previous.lines[previous.lineCount - 1];
        char work[kEditorWorkSize];
        snprintf(work, sizeof work, "%s%s", last, cursorText);
        const int w = BookWrapPoint(work);
        if (w < static_cast<int>(strlen(work))) {
            StoreBookLine(page->lines[cursorLine], work + w);
            StoreBookLine(last, work, static_cast<size_t>(w));
        } else {
            StoreBookLine(last, work);
            int q = p;
            while (DeleteLine(q, 0)) ++q;
        }
    }
    previous.changed = 1;
    page->changed = 1;
    // The cursor follows to the previous page. From a left page the book turns back and the cursor
    // lands on a right page; from a right page it moves to the left page.
    if (cursorOnLeft) {
        TurnBackKeepingFocus();
        cursorOnLeft = FALSE;
    } else {
        cursorOnLeft = TRUE;
    }
    cursorLine = std::max(previous.lineCount - 1, 0);
    cursorColumn = back;
}

void CBookGump::Enter() {
    CBookPage* page = CursorRecord();
    if (!page) return;
    const int p = CursorPage();
    ClampColumn();
    // The line after the last one becomes a line before it is split.
    if (cursorLine >= page->lineCount) {
        page->lines[page->lineCount][0] = 0;
        cursorLine = page->lineCount;
        ++page->lineCount;
    }
    const int count = page->lineCount;
    // Lines below the cursor move down one slot, starting at the bottom, and the text after the
    // cursor becomes the new line.
    for (int k = count; k > cursorLine + 1; --k)
        memcpy(page->lines[k], page->lines[k - 1], CBookPage::LINE_SIZE);
    char* line = page->lines[cursorLine];
    StoreBookLine(page->lines[cursorLine + 1], line + cursorColumn);
    line[cursorColumn] = 0;
    page->lineCount = static_cast<M_WORD>(count + 1);
    // Each page whose last line no longer fits pushes that line to the next page, stopping at the
    // first page that had room.
    for (int q = p; q <= pageCount && PushOverflowLine(q);) ++q;
    page->changed = 1;
    ++cursorLine;
    // If the new cursor line does not fit, the cursor moves to the top of the following page,
    // turning the book when on a right page. When there is no following page, it stays on the last
    // line.
    if (!LineFits(cursorLine)) {
        if (cursorOnLeft) {
            if (currentSpread < pageCount) {
                cursorOnLeft = FALSE;
                cursorLine = 0;
            } else {
                --cursorLine;
            }
        } else if (currentSpread + 1 < pageCount) {
            TurnForwardKeepingFocus();
            cursorOnLeft = TRUE;
            cursorLine = 0;
        } else {
            --cursorLine;
        }
    }
    cursorColumn = 0;
}

void CBookGump::Type(int code) {
    // Only codes 32 to 255 that the text font can draw are inserted.
    if (code < 32 || code > 255 || !FontManager::HasGlyph(kTextFont, code)) return;
    CBookPage* page = CursorRecord();
    if (!page) return;
    const int p = CursorPage();
    ClampColumn();
    // At the line after the last, a new line is made if the page has room; otherwise the key does
    // nothing.
    if (cursorLine >= page->lineCount) {
        if (!LineFits(page->lineCount)) return;
        page->lines[page->lineCount][0] = 0;
        cursorLine = page->lineCount;
        ++page->lineCount;
    }
    char* line = page->lines[cursorLine];
    const int length = static_cast<int>(strlen(line));
    // A full slot takes no more; the wrap would have moved text on long
    // before with any real font.
    if (length >= CBookPage::MAX_CHARS) return;
    memmove(line + cursorColumn + 1, line + cursorColumn,
            static_cast<size_t>(length - cursorColumn) + 1);
    line[cursorColumn] = static_cast<char>(code);
    ++cursorColumn;
    int q = p, i = cursorLine;
    BOOL wentOn = FALSE;
    while (WrapLine(q, i, &wentOn)) {
        if (wentOn) {
            ++q;
            i = 0;
        } else {
            ++i;
        }
    }
    Page(p).changed = 1;
}
