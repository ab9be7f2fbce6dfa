// Bulletin boards.  A board is a world container whose messages are server
// objects inside it.  CBBGump shows the board with a list of one-line
// summaries (CBBLineGump) in a two-level thread tree under a scroll bar;
// CBBMsgGump shows one message for reading, or a blank one for writing a
// post.  Everything travels as message 0x71 with a subcommand byte: the
// server opens the board (0), sends one summary per message (1) and on
// request the body of one message (2); the client asks for a body (3),
// posts (5) and removes (6).
//
// Links: the board container's gump is its CBBGump and each message object's
// gump is its summary line, so that the object's deletion removes the line
// (CBBGump::RemoveMessage).  A message gump keeps its object as its owner
// only; the gump framework clears that when the object goes.
#pragma once

#include <string>
#include <vector>

#include "gumps/ClickTiming.h"
#include "gumps/Gump.h"

class CDynamicObj;
class CThumbGump;
class CButtonGump;
class CInputControlGump;
class CBBLineGump;

// One message request may be outstanding: set when a line asks for a
// message body, cleared when a body arrives (also one for a message that
// has gone meanwhile); the reply-to serial remembered with the request goes
// to the message gump.  A request the server leaves unanswered for
// kBoardAnswerWait no longer holds the next one back.  The request lives for
// the world.
extern BOOL g_bbReadPending;
extern M_DWORD g_bbReplyTo;
extern M_DWORD g_bbRequestTime;
constexpr M_DWORD kBoardAnswerWait = 5000;
// No request pending: when the world ends (and between tests).
void ResetBoardState();

class CBBGump : public CGump {
public:
    static constexpr int kBoardArt = 2170;
    static constexpr int kLineHeight = 18;
    static constexpr int kReplyIndent = 20;
    // A board lists at most this many messages: each line is a window of
    // its own picture, and a server may put any number of messages on a
    // board.
    static constexpr int kMaxMessages = 500;
    // The list area (inclusive edges).
    static constexpr int kListLeft = 109, kListTop = 159, kListRight = 354, kListBottom = 324;

    // A board for the object with its name, centred on the screen; null
    // (logged) when the board art is missing.
    static CBBGump* Create(CDynamicObj* board, const char* name);
    ~CBBGump() override;

    BOOL HitTest(int x, int y) override;
    void HandleLButtonDown(int x, int y) override;
    void HandleLButtonUp(int x, int y) override;
    void HandleRButtonUp(int x, int y) override;
    void HandleMouseMove(int, int) override {}
    void HandleMouseDrag(int x, int y) override;
    void HandleScroll(int position, int range, CGump* thumb) override;
    BOOL IsBBGump() override { return TRUE; }
    WindowKind CapKind() override { return WindowKind::Board; }
    // The line of a message whose object goes.
    void RemoveMessage(CGump* line) override;
    // The new-post button and the list's arrows.
    void RunCallback(DialogCallback which) override;

    void AddMessage(CDynamicObj* message, CDynamicObj* parent, const char* poster,
                    const char* subject, const char* time);
    // A post gump for the board (the player as author).
    static void OpenPostGump(CBBGump* board, M_DWORD replyTo, const char* subject);
    void ScrollUp();
    void ScrollDown();
    // Flips a line's thread open or shut when the point (line coordinates)
    // lies in its expand box.
    void Toggle(CBBLineGump* line, int x, int y);
    // Asks for a line's message body, unless a request is pending.
    void RequestMessage(CBBLineGump* line);

    CDynamicObj* Board() const;
    // The lines in display order.
    const std::vector<CBBLineGump*>& Lines() const { return lines_; }
    CBBLineGump* TopLine() const { return top_; }
    // A line is shown when it has no parent or its parent's line is shown
    // and expanded.
    BOOL IsShown(const CBBLineGump* line) const;
    CBBLineGump* FindLine(M_DWORD messageSerial) const;

    int messageCount = 0;
    BOOL closing = FALSE;
    CThumbGump* thumb = nullptr;

private:
    CBBGump(CDynamicObj* board, const char* name, int width, int height);
    // Places every line from the top line down, 18 pixels apart among the
    // shown lines, and shows those inside the list area.
    void Layout();
    void UpdateThumb();
    std::vector<CBBLineGump*> ShownLines() const;

    std::vector<CBBLineGump*> lines_;
    CBBLineGump* top_ = nullptr;
    int pressX_ = 0, pressY_ = 0;
    BOOL held_ = FALSE;
};

class CBBLineGump : public CGump {
public:
    static constexpr int kIconArt = 5411, kBoxArt = 5401;
    static constexpr int kCollapsedArt = 55, kExpandedArt = 56;
    // A press this close to the line's left edge toggles at once.
    static constexpr int kToggleEdge = 21;

    CBBLineGump(CBBGump* board, CDynamicObj* message, M_DWORD parentSerial, int x, int width,
                const char* poster, const char* subject, const char* time);
    ~CBBLineGump() override;

    BOOL HitTest(int x, int y) override;
    void HandleLButtonDown(int x, int y) override;
    void HandleLButtonUp(int x, int y) override;
    void HandleRButtonUp(int x, int y) override;
    void HandleMouseMove(int, int) override {}
    void HandleMouseDrag(int x, int y) override;
    void Tick() override;
    BOOL IsBBLineGump() override { return TRUE; }
    // A click on the line asks for its message.
    void RunCallback(DialogCallback which) override;
    void CloseWithOwner() override;

    // -1 no replies, 0 collapsed, 1 expanded; the box follows it.
    void SetExpand(int state);
    CBBGump* Board() const { return board_; }
    CDynamicObj* Message() const;

    M_DWORD messageSerial = 0;
    M_DWORD parentSerial = 0;  // 0: a top-level message
    int expand = -1;
    std::string subject;

private:
    void DrawBox();

    CBBGump* board_;
    ClickTiming click_;
    BOOL pendingClick_ = FALSE;
};

class CBBMsgGump : public CGump {
public:
    static constexpr int kBackgroundArt = 2080, kResizeArt = 2094, kResizeOverArt = 2095;
    static constexpr int kMaxItems = 25;
    static constexpr int kMaxLines = 80;
    // A line being written holds at most 80 characters, and a post at most
    // 79 text lines (the line after them is where the caret may stand).
    static constexpr int kMaxLineChars = 80;
    static constexpr int kMaxPostLines = kMaxLines - 1;
    static constexpr int kTextFont = 9, kTextHue = 902;

    CBBMsgGump(CDynamicObj* object, M_DWORD replyTo, const char* author, const char* subject,
               const char* time, M_WORD body, M_WORD hue, M_BYTE count, const M_WORD* items,
               BOOL post);
    ~CBBMsgGump() override;

    BOOL HitTest(int x, int y) override;
    void HandleLButtonDown(int x, int y) override;
    void HandleLButtonUp(int x, int y) override;
    void HandleRButtonUp(int x, int y) override;
    void HandleMouseMove(int, int) override {}
    void HandleMouseDrag(int x, int y) override;
    void HandleScroll(int position, int range, CGump* thumb) override;
    void Resize(int newWidth, int newHeight, int flag) override;
    int HandleKey(int code) override;
    BOOL IsBBMsgGump() override { return TRUE; }
    // The arrows, reply, post and remove.
    void RunCallback(DialogCallback which) override;
    // A post is the player's own writing, opened by the player's Post or
    // Reply: no cap closes it.  The messages read are the server's.
    WindowKind CapKind() override { return post ? WindowKind::Uncapped : WindowKind::BoardMessage; }
    // The close button and a right click ask the discard question while a
    // post holds what the player wrote.
    void CloseByPlayer() override;
    // A post whose subject differs from the one it opened with (a reply's
    // "RE: ...") or whose body holds a character.
    BOOL HoldsUnsentText() const override;

    // Appends a body line (at most 80 lines are kept).
    void SetText(const char* line);
    void RedrawFrame() override;

    // The buttons' work.
    void Reply();
    void Post();
    void Remove();
    void ScrollLines(int delta);
    // A reply arrived for the message: its Remove button goes.
    void DropRemoveButton();

    const std::vector<std::string>& Lines() const { return lines_; }
    const char* Subject() const;

    M_DWORD replyTo = 0;
    BOOL post = FALSE;
    std::string author, subject, time;
    M_WORD bodyGraphic = 0, bodyHue = 0;
    M_BYTE itemCount = 0;
    M_WORD items[2 * kMaxItems] = {};
    int scrollLine = 0;
    int cursorLine = 0;
    int cursorColumn = 0;
    RECT textArea{30, 120, 245, 0};
    CThumbGump* thumb = nullptr;
    CButtonGump* removeButton = nullptr;
    CInputControlGump* subjectControl = nullptr;

private:
    void Build();
    void DrawBackground();
    int LineStep() const;
    int ShownLineCount() const;
    void KeepCursorShown();
    void UpdateThumb();
    BOOL Type(int code);
    BOOL SplitLine();
    void Backspace();
    void MoveCursor(int code);

    std::vector<std::string> lines_;
    std::vector<M_WORD> background_;
    BOOL held_ = FALSE;
    // The subject the post opened with, as its field took it.
    std::string openedSubject_;
    // A post's board, by the serial that names it to the server.
    M_DWORD boardSerial_ = 0;
};
