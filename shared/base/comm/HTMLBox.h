// The text control of the HTML and mail windows: a gump that lays out an
// HTMLDocument into its own 16-bit frame, scrolls it with a scroll bar,
// follows links (anchors scroll the box, internal links ask the message
// service for the page, the rest go to the web browser), and, when it is
// not read-only, edits the plain text of its first run with a caret, a
// selection and the navigation keys.  Every text field of the mail windows
// is one of these with a suitable combination of box flags
// (comm/HTMLDocument.h).
//
// The layout routines are free functions over a document and a pixel
// target so that they can be measured and tested without a gump.  Lines are
// 18 pixels high; the pen starts at the margins inside the clip rectangle
// and every pixel written, selection and caret included, stays inside the
// clip.  Scroll offsets are pixels from the top of the content.
//
// The visited links are one ring of 500 hrefs for the whole run of the
// client (main thread only).
#pragma once

#include <string>

#include "TWTypes.h"
#include "comm/ChatDialogBase.h"
#include "comm/HTMLDocument.h"
#include "resources/BlitTarget.h"

class ChatScrollBar;

constexpr int HTML_LINE_HEIGHT = 18;
constexpr int HTML_VISITED_SLOTS = 500;
constexpr int HTMLBOX_SINGLE_LINE_LIMIT = 100;
constexpr int HTMLBOX_TEXT_LIMIT = 30000;
constexpr int HTMLBOX_MAX_ROWS = 500;

// The hrefs of the links followed so far, oldest overwritten first; it is
// also the HTML window's page history, whose current index is `last` (the
// entry before the newest, -1 = none).
struct VisitedLinkRing {
    HTMLText slots[HTML_VISITED_SLOTS];
    int count = 0;
    int last = -1;

    bool Contains(const M_WORD* href) const;
    void Add(const M_WORD* href);
    void Reset();
};
extern VisitedLinkRing VisitedLinks;

// Lays the document out into target (its clip: where text may go; the whole
// buffer when empty), scrolled up by scroll pixels, with the characters
// [min(selStart, selEnd), max(...)) inverted or a caret at selStart when
// the two are equal; fill paints the clip in the background colour first.
// Fills the links' rectangles and tops.  Returns the content height, 0 when
// no font can be loaded or there are no runs.
int LayoutHTMLDocument(HTMLDocument& document, const BlitTarget& target, int scroll, int selStart,
                       int selEnd, BOOL fill);
// The x offset, from the left edge of the text, at which the line that
// starts at (run, index) begins: the run's indent, moved right for right
// aligned and centred lines.
int GetLineStartX(const HTMLDocument& document, int run, int index, int available);
// The width of the word at (run, index), into the following runs.
int GetWordWidth(const HTMLDocument& document, int run, int index);
// TRUE when the run, in style, fits one line of the available width.
BOOL RunFitsWidth(const HTMLDocument& document, int run, M_DWORD style, int available);
// The link under (x, y) (box coordinates), marked visited: -1 for none or
// an empty href; for an anchor ("#name") the top of the named link (href
// stays empty) or -1; else 1 for an internal link and 0 for another, with
// the href copied to href.
int FindLinkAt(HTMLDocument& document, int x, int y, HTMLText& href);
// The character index under (x, y) in the first run's text laid out in
// area, or -1.
int HitTestText(const HTMLDocument& document, int x, int y, const RECT& area, int scroll);
// The top-left pixel of the character at index.
void GetCaretPosition(const HTMLDocument& document, int index, int* x, int* y, const RECT& area,
                      int scroll);

class HTMLBox : public ChatDialogBase {
public:
    // A 1 x 1 box in owner; the owner then calls Resize and SetText.
    HTMLBox(CGump* owner, int id, M_DWORD flags, BOOL tabToOwner);
    ~HTMLBox() override;

    using ChatDialogBase::Resize;
    void Resize(int x, int y, int width, int height);
    void SetText(const M_WORD* text);
    void SetText(const char* text);
    // The edited text as it stands, not read as markup, followed by the
    // markup after (empty, or starting with a tag).  Unlike SetText it
    // keeps the caret, the selection and the scroll offset.
    void SetEditedText(const M_WORD* edited, const M_WORD* after);
    void Redraw();
    void SetScroll(int offset);
    // Takes the keys with the caret at the start (the compose window's
    // body when Tab reaches it).
    void Focus();
    // Takes the keys with the caret where it stands, as a click in the text
    // does.
    void TakeKeyboard();
    void InsertText(const M_WORD* text);
    void InsertChar(M_WORD c);
    void DeleteSelection();
    void DeleteAtCaret();
    void ScrollCaretIntoView();
    void InvertRect(const RECT& rect);

    // Drawn with pixel 0 transparent (the frame art's holes, the text area
    // of a box without frame); hit over its whole rectangle all the same.
    BOOL UsesPixelHitTest() override { return TRUE; }
    BOOL HitTest(int x, int y) override;
    void HandleLButtonDown(int x, int y) override;
    void HandleLButtonUp(int x, int y) override;
    void HandleMouseDrag(int x, int y) override;
    int HandleKey(int code) override;
    void OnScrollBarMoved(int position, int range, CGump* bar) override;
    void OnScrollBarStep(int direction, CGump* bar) override;
    // Losing the keys hides the caret.
    void KillFocus() override;
    BOOL IsHTMLBox() override { return TRUE; }

    int Id() const { return id_; }
    M_DWORD Flags() const { return flags_; }
    HTMLDocument* Document() const { return document_; }
    // The text of the first run (the edited text); empty without one.
    const M_WORD* Text() const;
    int ScrollOffset() const { return scrollOffset_; }
    int ScrollRange() const { return scrollRange_; }
    int SelectionStart() const { return selStart_; }
    int SelectionEnd() const { return selEnd_; }
    void SetSelection(int start, int end);
    ChatScrollBar* ScrollBar() const { return scrollBar_; }

    BOOL inverted = FALSE;
    BOOL clearOnFirstUse = TRUE;

private:
    bool Editable() const { return !(flags_ & HTMLBOX_READ_ONLY); }
    bool InTextArea(int x, int y) const;
    int TextLength() const;
    void ReplaceText(HTMLText text);
    void ClearOnFirstUse();
    void ClampSelection();
    void DrawFrameArt(const BlitTarget& target, int width);
    void MoveCaretTo(int index);
    void MoveCaretVertically(int dy);
    void PassToOwner(bool down, int x, int y);

    int id_;
    BOOL tabToOwner_;
    int scrollRange_ = 100;
    int scrollOffset_ = 0;
    int selStart_ = -1;
    int selEnd_ = -1;
    int art_[9];
    M_DWORD flags_;
    RECT textArea_{0, 0, 1, 1};
    HTMLDocument* document_ = nullptr;
    ChatScrollBar* scrollBar_ = nullptr;
};

class HTMLBoxMaker;

// The maker of the creation gumps' description boxes (login/DescriptionBox.h);
// InstallComm installs it.
HTMLBoxMaker& CommHTMLBoxMaker();
