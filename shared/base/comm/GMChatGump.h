// The game-master help chat: a window in which the player talks with a
// game master about one help request.  It speaks over the message service,
// not the chat protocol: command 10 announces it (the request id in
// decimal, a blank, the peer name), command 12 carries each typed line
// after the same two words, and command 11 says goodbye when it closes.
// One at most, registered as CGumpManager::pGMChatGump.
#pragma once

#include "comm/ChatIconWindow.h"
#include "comm/ChatParts.h"
#include "net/PacketManager.h"

class CButtonGump;

// ---- The service's help-chat replies (message-service record handler) ------
// "/i": a game master takes up a help request ("<id> <name>"): the request
// is kept and the player asked whether to open the help chat for it.
void OfferGameMasterChat(const M_WORD* request);
// "/c": the game master's line, one history line per line of the text, when
// the help chat is open.
void ShowGameMasterLine(const M_WORD* text);

class GMChatGump : public ChatIconWindow {
public:
    static constexpr int kOpenCommand = 10, kCloseCommand = 11, kLineCommand = 12;
    // The peer name's field: 255 units and the terminator.
    static constexpr int kNameUnits = 256;
    static constexpr int kBottomRow = 120;

    GMChatGump(int x, int y, int width, int height, int requestId, const M_WORD* peerName);
    ~GMChatGump() override;

    // A line of the game master (or of any kind of chat line).
    void AddMessage(const M_WORD* text, int kind, int first, int last, const char* language);
    void SetSize(int width, int height);

    // A release elsewhere than on the title activates the input.
    void HandleLButtonUp(int x, int y) override;
    void Resize(int width, int height, int flag) override;
    void HandleButtonPress(int) override {}
    BOOL IsGMChatGump() override { return TRUE; }
    // Its desktop record: its kept place.
    void SaveToDesktop(DesktopWriter& writer) override;
    // The input keeps its caret when another gump becomes active.
    BOOL IsChatDialog() override { return FALSE; }
    void NotifyParent(const void* value, CGump* sender) override;
    void OnScrollTo(int position, int range, int boxId) override;
    BOOL HandleEnter(const M_WORD* text, CGump* sender) override;
    void OnScrollBarMoved(int position, int range, CGump* bar) override;
    void OnScrollBarStep(int direction, CGump* bar) override;

    ChatTextBox* Title() const { return title_; }
    ChatTextBox* History() const { return history_; }
    ChatScrollBar* Bar() const { return bar_; }
    CButtonGump* CloseButton() const { return close_; }
    const M_WORD* PeerName() const { return peer_; }

    // The help request the next window talks about (the id and the peer's
    // name), kept until a window is made for it.
    static void SetRequest(int requestId, const M_WORD* peerName);
    // The window for the kept request (the gump manager's factory).
    static CGump* Open(int x, int y, int width, int height);

private:
    // "<id> <peer>" and, when given, " <line>", as the service takes it.
    PacketManager::ServiceSend SendCommand(int code, const M_WORD* line,
                                           BOOL connectedOnly = FALSE);
    void Layout();

    CButtonGump* minimize_ = nullptr;
    CButtonGump* resizeGrip_ = nullptr;
    CButtonGump* close_ = nullptr;
    ChatTextBox* title_ = nullptr;
    ChatTextBox* history_ = nullptr;
    ChatScrollBar* bar_ = nullptr;
    ChatBorder* borders_[7] = {};
    int bottomRow_ = kBottomRow;
    int requestId_;
    M_WORD peer_[kNameUnits] = {};
};
