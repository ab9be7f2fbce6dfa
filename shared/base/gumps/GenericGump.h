// CGenericGump: a window whose whole content the server describes in a small
// text layout language (message 0xB0): pictures, framed backgrounds, text,
// buttons, check boxes, radio buttons and text entries, spread over pages and
// nested groups.  The layout is parsed once into a tree of
// CGenericGumpElement nodes, drawn into the gump's own frame, and answered
// with the generic gump reply (message 0xB1) when a reply button is pressed
// or the gump is closed with the right button.
//
// Layout commands, each in braces ("{page 2}", "{button 10 20 1 2 1 0 5}"):
//   page p | nodispose | nomove | noclose | group g
//   gumppic x y art | tilepic x y art | resizepic x y art w h
//   text x y hue line | textentry x y w h hue id line
//   button x y released pressed reply page id
//   checkbox x y off on state id | radio x y off on state id
// Everything in the layout comes from the server: positions are clamped to
// 0..MAX_EXTENT and sizes to the screen, a layout of more than MAX_ELEMENTS
// elements leaves the rest out, a text keeps only the characters that can
// show, text line numbers outside the list give empty text, groups nest at
// most MAX_GROUP_DEPTH deep, and a command longer than its buffer is cut.
// What is drawn is bounded too: the frame is no larger than the screen, an
// element costs what it shows (a text its glyphs, not its box), a layout
// that covers the screen more than MAX_LAYERS times leaves the rest out,
// and a click or a key repaints only what it changed, once.  Main thread
// only.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "TWTypes.h"
#include "gumps/Gump.h"

struct PDSTRUCT;

class CGenericGumpElement {
public:
    enum Kind {
        GROUP = 0,
        GUMP_PICTURE = 1,
        TILE_PICTURE = 2,
        RESIZE_FRAME = 3,
        TEXT = 4,
        BUTTON = 5,
        CHECKBOX = 6,
        RADIO = 7,
        TEXT_ENTRY = 8,
    };
    ~CGenericGumpElement();

    CGenericGumpElement* parent = nullptr;
    int page = 0;
    int groupPage = 1;
    int group = 0;
    int x = 0, y = 0, width = 0, height = 0;
    int art = 0;
    int secondArt = 0;
    CGenericGumpElement* firstChild = nullptr;
    CGenericGumpElement* next = nullptr;
    int kind = GROUP;
    // Text and text entries: the text, zero-terminated.
    std::vector<M_WORD> text;
    int buttonFlags = 0;
    int id = 0;
    int value = 0;
    int state = 0;
    // Left out: it lies beyond the gump's drawing budget, and is neither
    // drawn nor hit.
    bool leftOut = false;
    // The tail of the child list, where the next child goes.
    CGenericGumpElement* lastChild = nullptr;
    // The order in which the nodes were placed: a list holds its nodes in
    // rising order, since each goes at its tail.
    int order = 0;
    // While a click is handled: its state changed, and this is the state
    // the frame shows.
    bool changing = false;
    int shownState = 0;

    // The node (or a visible descendant, the last in list order) under the
    // point, or null.
    CGenericGumpElement* HitTest(int px, int py);
    // The first group node of the number in tree order, this node or below;
    // each node it looks at is counted in *visited.
    CGenericGumpElement* FindGroup(int number, long long* visited);
    // The number of group nodes above this node.
    int Depth() const;
    // Whether this node comes before the other in tree order (each node
    // before its children); both in the same tree.
    bool ComesBefore(const CGenericGumpElement* other) const;
};

class CGenericGump : public CGump {
public:
    static constexpr int MAX_EXTENT = 4096;
    // Far more than a window the player can use lays out (a few hundred),
    // and few enough that a click, which visits every element under the
    // pointer, stays quick.
    static constexpr int MAX_ELEMENTS = 2048;
    static constexpr int MAX_GROUP_DEPTH = 16;
    static constexpr int COMMAND_BUFFER = 1024;
    static constexpr int MAX_ENTRY_LENGTH = 239;
    static constexpr int REPLY_BUTTON = 1;
    static constexpr int PAGE_BUTTON = 2;
    // The elements drawn cover at most this many screens, laid over each
    // other; the elements beyond are left out.
    static constexpr int MAX_LAYERS = 16;

    // layout: zero-terminated 8-bit text; lines: count zero-terminated
    // M_WORD texts (the caller's; each text element copies its line).
    // Parses, draws and links itself at the front of the top-level gumps.
    CGenericGump(int x, int y, const char* layout, const M_WORD* const* lines, int lineCount,
                 M_DWORD serial, M_DWORD gumpId);
    ~CGenericGump() override;

    // Builds message 0xB1 for that button into packet.  A reply whose
    // entries' texts pass what one message holds names every entry still,
    // with the texts that fit whole in tree order and the rest empty, and
    // says in the report which went empty.
    BOOL BuildReply(PDSTRUCT* packet, M_DWORD button);
    // Sends 0xB1 to the game connection (nothing for serial 0 or with no
    // connection); the gump counts as replied once the reply is written.
    void SendReply(M_DWORD button);
    // The whole tree again, into a frame of the size the current pages need
    // (no larger than the screen).
    void Redraw();
    // Only the area (gump coordinates) again: what lies over it, in order.
    // A change of one element's state repaints that element's area.
    void RedrawArea(const RECT& area);
    void EndTextEntry();
    void SetPage(int newPage) { currentPage = newPage; }
    // Never beyond the screen's size: what lies further is not drawn.
    void GrowFrame(int minWidth, int minHeight);
    static int MaxFrameWidth();
    static int MaxFrameHeight();
    // The first group node of the number in tree order, found by a walk of
    // the tree (its nodes counted as placement visits): the parse keeps an
    // index instead.
    CGenericGumpElement* FindGroup(int number);

    BOOL HitTest(int x, int y) override;
    void HandleLButtonDown(int x, int y) override;
    void HandleLButtonUp(int x, int y) override;
    void HandleRButtonUp(int x, int y) override;
    void HandleMouseDrag(int x, int y) override;
    int HandleKey(int code) override;
    void Deactivate() override { EndTextEntry(); }
    BOOL IsGenericGump() override { return TRUE; }
    WindowKind CapKind() override { return WindowKind::ServerGump; }
    // The right click's reply: button 0 with the switches and entries, unless
    // a reply went already.
    void AnswerClose() override;
    // Before a logout: the entries go with the close's answer, as they would
    // with a right click (the windows close after the logout, unanswered).
    void SendWhatWasWritten() override { AnswerClose(); }
    BOOL IsDisposable() override { return disposable; }

    int currentPage = 1;
    BOOL buttonHeld = FALSE;
    int pressX = 0, pressY = 0;
    BOOL movable = TRUE;
    BOOL disposable = TRUE;
    BOOL closable = TRUE;
    M_DWORD serial;
    M_DWORD gumpId;
    CGenericGumpElement* firstElement = nullptr;
    CGenericGumpElement* pressedElement = nullptr;
    CGenericGumpElement* focusedEntry = nullptr;
    // A reply was written to the connection: the gump answers once.
    BOOL replied = FALSE;

    // What the gump's work came to, counted for its tests and benchmarks:
    // the nodes looked at to place the layout's nodes in the tree, the
    // elements drawn into the frame and the pixels of the frame their
    // drawing went over.
    struct Work {
        long long placementVisits = 0;
        long long elementsDrawn = 0;
        long long pixelsDrawn = 0;
    };
    const Work& work() const { return work_; }

private:
    void Parse(const char* layout, const M_WORD* const* lines, int lineCount);
    void Command(const char* word, const char* arguments, const M_WORD* const* lines,
                 int lineCount);
    // Appends node to the list the current group chooses; deletes it and
    // returns null when that group is not found.
    CGenericGumpElement* Append(CGenericGumpElement* node);
    // FindGroup while the layout is parsed, from the index below.
    CGenericGumpElement* ParsedGroup(int number);
    struct Paint;
    // Counts a new element; FALSE (said once) when the layout has
    // MAX_ELEMENTS already.
    BOOL Room();
    // A size the layout gives, no larger than the screen (said once).
    int LayoutSize(int value, int screen);
    // Repaints the area, or, while a click is handled, adds it to what the
    // click repaints once it is done.
    void Repaint(const RECT& area);
    // Gives the node a state and repaints what that changes; while a click
    // is handled, what it changes is repainted once the click is done, and
    // only when the state differs then from what the frame shows.
    void SetState(CGenericGumpElement* node, int state);
    // The area that changes when the node shows the state instead of the
    // one shown.
    static RECT ChangeArea(const CGenericGumpElement* node, int shown);
    // Ends a click: repaints what its changes of state changed.
    void RepaintChanges();
    void PaintList(CGenericGumpElement* list, int page, Paint& paint);
    void PaintElement(CGenericGumpElement* node, Paint& paint);
    void DrawElement(CGenericGumpElement* node, const Paint& paint);
    // The area a change of the node's state repaints.
    static RECT StateArea(const CGenericGumpElement* node);
    void Press(CGenericGumpElement* node);
    // FALSE when the gump was closed.
    BOOL Release(CGenericGumpElement* node, int px, int py);

    int parsePage_ = 0;
    int parseGroup_ = 0;
    // While the layout is parsed: the tail of the top-level list, and for
    // each group number the group node FindGroup answers, kept as nodes
    // are placed, so that placing one costs the same in any tree.
    CGenericGumpElement* lastElement_ = nullptr;
    std::unordered_map<int, CGenericGumpElement*> firstGroups_;
    int placed_ = 0;
    int elementCount_ = 0;
    BOOL budgetReported_ = FALSE;
    BOOL countReported_ = FALSE;
    BOOL sizeReported_ = FALSE;
    // While a click is handled: what it changed, repainted when it is done.
    BOOL deferRepaint_ = FALSE;
    RECT pendingRepaint_{0, 0, 0, 0};
    std::vector<CGenericGumpElement*> changing_;
    Work work_;
    friend class DeferredRepaint;
};

// The layout's numbers: up to count decimal fields separated by blanks;
// fields that are missing or not numbers are 0.
void ScanLayoutNumbers(const char* text, int* values, int count);
