// The parts the Unicode windows are assembled from: a piece of window edge
// (ChatBorder), a vertical scroll bar (ChatScrollBar) and a store of Unicode
// lines that draws itself like a log anchored at its bottom edge, scrolls in
// 18-pixel steps, serves as an input line with a caret or as a list whose
// lines can be clicked (ChatTextBox).  Each reports to its owner only
// through ChatDialogBase's operations.
#pragma once

#include <climits>
#include <cstdint>
#include <deque>
#include <vector>

#include "comm/ChatDialogBase.h"

class CButtonGump;
class CThumbGump;

// Raised while a window fills its text boxes: they do not redraw until it
// is lowered and they are told to.
extern BOOL g_chatBoxBuilding;

// A 15-bit colour as the frames hold it (5-6-5 when the display is).
M_WORD ChatPixel(int colour555);

class ChatBorder : public ChatDialogBase {
public:
    explicit ChatBorder(CGump* parent);
    using CGump::Resize;
    // Moves the piece to (x, y) and tiles art along length, down (vertical)
    // or across.
    void Resize(BOOL vertical, int art, int x, int y, int length);
};

class ChatScrollBar : public ChatDialogBase {
public:
    static constexpr int kUpArt = 250, kUpPressedArt = 251;
    static constexpr int kDownArt = 252, kDownPressedArt = 253;
    static constexpr int kThumbArt = 254, kTrackArt = 256;

    // extraWidth: pixels added right of the track art (the help chat's bar).
    explicit ChatScrollBar(CGump* parent, int extraWidth = 0);
    void Place(int x, int y, int height);
    void SetPosition(int position, int range);

    void HandleLButtonDown(int x, int y) override;
    void HandleLButtonUp(int x, int y) override;
    void Tick() override;
    void HandleButtonPress(int id) override;
    void HandleScroll(int position, int range, CGump* thumb) override;

    CThumbGump* Thumb() const { return thumb_; }
    CButtonGump* Button(int id) const { return id == 0 ? up_ : down_; }

private:
    CButtonGump* up_ = nullptr;
    CButtonGump* down_ = nullptr;
    CGump* pressed_ = nullptr;
    CThumbGump* thumb_ = nullptr;
    BOOL pressing_ = FALSE;
    int extraWidth_ = 0;
};

// One line of a text box.
struct ChatLine {
    std::vector<M_WORD> text;  // with its terminator
    int colour = 0;
    int secondColour = 0;
    int first = -1;  // characters first..last drawn in the second colour
    int last = -1;
    int height = 18;
    char language[4] = {};

    const M_WORD* Text() const { return text.data(); }
    int Length() const { return static_cast<int>(text.size()) - 1; }
};

class ChatTextBox : public ChatDialogBase {
public:
    static constexpr int kStep = 18;
    // Characters an input line takes.
    static constexpr int kMaxInput = 1023;
    // Key codes of the key translation.
    static constexpr int kHome = 0xE024, kUp = 0xE026, kEnd = 0xE023, kDown = 0xE028;
    static constexpr int kLeft = 0xE025, kRight = 0xE027, kDelete = 0xE02E;
    static constexpr int kBackspace = 8, kTab = 9, kEnter = 13, kEscape = 27;

    // background: a 15-bit colour, or minus a gump art id tiled over the box.
    ChatTextBox(CGump* parent, BOOL wrap, BOOL listMode, int lineLimit, int boxId, int background);

    void AddLine(const M_WORD* text, int colour, int secondColour, int first, int last,
                 const char* language);
    void AppendToLast(const M_WORD* text);
    void SetLastText(const M_WORD* text);
    void RemoveLine(const M_WORD* text);
    void SetOrAddLine(const M_WORD* text, int colour, int secondColour, int first, int last,
                      const char* language);
    void Clear();
    using CGump::Resize;
    void Resize(int x, int y, int width, int height);
    void ScrollLine(int down);
    void ScrollToFraction(int position, int range);
    void SetScrollPos(int position);
    void ShowCaret();
    void KillFocus() override;
    const M_WORD* GetText() const;
    int GetLastHeight() const;
    int GetTextWidth() const;
    // The line under the pointer and its top y in the box, or null.
    const ChatLine* GetLineAt(int* top) const;
    // Draws the box into its frame (nothing while the building flag is up).
    void Redraw();

    int HandleKey(int code) override;
    void HandleLButtonDown(int x, int y) override;
    void HandleLButtonUp(int x, int y) override;
    void HandleMouseMove(int x, int y) override;
    void HandleMouseMoveAway() override;
    void HandleMouseDrag(int x, int y) override;

    int Count() const { return static_cast<int>(lines_.size()); }
    int Range() const { return range_; }
    int Position() const { return position_; }
    int Caret() const { return caret_; }
    int Background() const { return background_; }
    // The box measures and draws in the popup help font instead of the chat
    // font (the scrolling text popup's box).
    BOOL alternativeFont = FALSE;
    const ChatLine& Line(int i) const { return lines_[static_cast<size_t>(i)]; }  // 0 oldest

private:
    // The measured height of a text (at least one row).
    int Measure(const M_WORD* text) const;
    void Report();
    void EditedLast();
    void Submit();
    void SetLast(const M_WORD* text, BOOL append);
    void FollowPointer(int y);

    int boxId_;
    BOOL wrap_;
    BOOL listMode_;
    int limit_;
    int range_ = 0;
    int position_ = 0;
    int caret_ = -1;
    int background_;
    // Oldest first; the newest line is the back.
    std::deque<ChatLine> lines_;
    // The pointer's y in the box while it is over the box, else -1, and the
    // top of the line under it when last drawn (INT_MIN: none).
    int hoverY_ = -1;
    int hoveredTop_ = INT_MIN;
};

// Font selection of the text boxes: the chat font (or the popup help font
// for a box that asks for it), space width 6, draw option 0, restored when
// the scope ends.
class ChatFontScope {
public:
    explicit ChatFontScope(BOOL alternative);
    ~ChatFontScope();
    ChatFontScope(const ChatFontScope&) = delete;
    ChatFontScope& operator=(const ChatFontScope&) = delete;

private:
    int font_;
    int space_;
    M_BYTE option_;
};

// A wide copy of an 8-bit text, with its terminator.
std::vector<M_WORD> Widen(const char* text);
// A copy of a wide text with its terminator (an empty one for null), and
// a wide text appended to such a copy.
std::vector<M_WORD> ChatCopy(const M_WORD* text);
void ChatAppend(std::vector<M_WORD>& to, const M_WORD* text);

// The empty wide text, and the edge pieces every Unicode window is framed
// with: a horizontal piece (its height is the edge's thickness) and a
// vertical one (its width is).
inline constexpr M_WORD kChatEmpty[1] = {0};
constexpr int kChatEdgeArtH = 2700, kChatEdgeArtV = 2701;
