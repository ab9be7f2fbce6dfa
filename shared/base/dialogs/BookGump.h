// The book gump: an open book of two facing pages with a title page in
// front of page 1, page corners that turn the pages, and in a writable book
// an editor over the pages (BookEditor.cpp) and editable title and author
// fields.  The server opens it with the book header (0x93) and fills its
// pages with the pages message (0x66, BookMessages.cpp); what the player
// changed goes back, header first, when a page is turned or the book closes.
// The spellbook (SpellBook.h) derives from it.
#pragma once

#include "gumps/ClickTiming.h"
#include "gumps/Gump.h"

class CDynamicObj;
class CInputControlGump;

// One page of text.  The spare slot past the 20 lines holds a line that an
// edit has just pushed off a full page, until it moves on to the next page
// or is dropped on the last one; a page never keeps more than 20 lines.
struct CBookPage {
    static constexpr int MAX_LINES = 20;
    static constexpr int LINE_SIZE = 80;  // at most 79 characters and a NUL
    static constexpr int MAX_CHARS = LINE_SIZE - 1;

    M_WORD lineCount = 0;
    char lines[MAX_LINES + 1][LINE_SIZE] = {};
    M_DWORD changed = 0;
};

class CBookGump : public CGump {
public:
    static constexpr int kBookArt = 510;
    static constexpr int kSound = 85;
    static constexpr int kTextFont = 4;
    static constexpr int kTitleSize = 60;
    static constexpr int kAuthorSize = 32;
    static constexpr int kTitleMax = 59, kAuthorMax = 29;
    // The pages' text rectangles (inclusive edges) and their size.
    static constexpr int kLeftX = 38, kRightX = 224, kTextTop = 32, kTextBottom = 210;
    static constexpr int kTextWidth = 156, kTextHeight = 178;
    // A writable book holds a record of 1.7 KB for every page: the pages
    // past this many are not kept (0x93 may claim 65535, 110 MB of
    // records).  A read-only book holds two records whatever its count.
    static constexpr int kMaxWritablePages = 256;

    CBookGump(int x, int y, int art, CDynamicObj* book, const char* title, const char* author,
              int pageCount, BOOL writable, BOOL editable);
    ~CBookGump() override;

    // The open frame, or the minimized one while minimized.
    void DrawContents(const RECT& dirty) override;
    void HandleLButtonDown(int x, int y) override;
    void HandleLButtonUp(int x, int y) override;
    void HandleRButtonUp(int x, int y) override;
    void HandleMouseMove(int, int) override {}
    void HandleMouseDrag(int x, int y) override;
    void Tick() override;
    int HandleKey(int code) override;
    void HandleButton(CGump* child) override;
    void SendWhatWasWritten() override { FlushEdits(); }
    BOOL IsBookGump() override { return TRUE; }
    WindowKind CapKind() override { return WindowKind::Book; }
    // A book (or spellbook) the player carries.
    BOOL IsPlayersOwn() override;

    void RedrawFrame() override;
    virtual void NextPage();
    virtual void PrevPage();
    virtual void HandleClick(int x, int y);
    virtual void HandleDoubleClick(int x, int y);

    // Sends the changed header, then every changed page.
    void FlushEdits();

    // The page editor (page numbers from 1; page p is record p - 1).
    BOOL WrapLine(int p, int i, BOOL* wentToNextPage);
    BOOL PushOverflowLine(int p);
    BOOL DeleteLine(int p, int i);

    // The header message for an open book: new title and author, redrawn.
    void SetHeader(const char* newTitle, const char* newAuthor);
    // The record a pages message for page p fills, or null when the gump
    // holds no record for that page (outside the book, or off the spread on
    // view of a read-only book).
    CBookPage* RecordForPage(int p);
    // A writable book holds every page; a read-only one only the spread on
    // view.
    BOOL HoldsWholeBook() const { return writable; }
    // The line height of the page font, at least 1 (a missing font has
    // none), and whether line index i fits on a page.
    static int LineHeight();
    static BOOL LineFits(int i);

    // The book object; null once it is gone (the gump framework forgets a
    // deleted object in the gumps that show it).
    CDynamicObj* Book() const;

    CBookPage* leftPage = nullptr;
    CBookPage* rightPage = nullptr;
    CBookPage* pages = nullptr;
    int recordCount = 0;
    BOOL writable = FALSE;
    BOOL headerChanged = FALSE;
    BOOL editable = FALSE;
    // The left page's number: 0 is the title spread.  The spellbook keeps
    // its (odd) current page here.
    M_WORD currentSpread = 0;
    M_WORD pageCount = 0;
    char title[kTitleSize] = {};
    char author[kAuthorSize] = {};
    CInputControlGump* titleControl = nullptr;
    CInputControlGump* authorControl = nullptr;
    // The text cursor.
    BOOL cursorOnLeft = FALSE;
    int cursorLine = 0;
    int cursorColumn = 0;

protected:
    // The spellbook's base: no pages, no controls, no frame yet.
    struct Empty {};
    CBookGump(Empty, int x, int y, int art, CDynamicObj* book);

    // Shows the records of the spread on view and, for a read-only book,
    // asks for its pages.
    void ShowSpread(BOOL request);
    void RequestPage(int page);
    void ShowControls(BOOL shown);
    BOOL Editable() const { return writable && editable; }

    ClickTiming click_;
    BOOL holdPending_ = FALSE;

private:
    CBookPage& Page(int p) { return pages[p - 1]; }
    int CursorPage() const { return cursorOnLeft ? currentSpread : currentSpread + 1; }
    CBookPage* CursorRecord();
    void PlaceCursor(int x, int y);
    void ClampColumn();
    void MoveCursor(int code);
    void Backspace();
    void Enter();
    void Type(int code);
    void TurnForwardKeepingFocus();
    void TurnBackKeepingFocus();
    // d: the text's baseline in a line of height h; caret: the caret's.
    void DrawPage(const CBookPage* page, int left, BOOL cursorHere, int h, int d, int caret,
                  const struct BlitTarget& frame);
};
