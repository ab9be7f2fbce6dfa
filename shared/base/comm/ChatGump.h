// The chat window: the conference title, the history of chat lines, the
// users of the conference, the input box, drop-down lists of the known
// conferences and of the chat commands, a splitter between the panes, a
// resize grip, and a minimized icon that lights up when a user line of
// message 39 arrives.  One at most, registered as CGumpManager::pChatGump.
#pragma once

#include <utility>
#include <vector>

#include "comm/Chat.h"
#include "comm/ChatIconWindow.h"
#include "comm/ChatParts.h"

class CButtonGump;

// A drop-down list of the chat window: a list box of texts in a frame with
// a scroll bar.  A click on a line reaches the owner as NotifyParent (the
// line's text, the drop-down); when it is deleted it tells the owner with
// NotifyParent (null, the drop-down).
class ChatPopupList : public ChatDialogBase {
public:
    static constexpr int kVisibleRows = 11;

    ChatPopupList(CGump* owner, const std::vector<std::vector<M_WORD>>& texts, int background);
    ~ChatPopupList() override;

    // Sizes the list for its texts within the owner's size and lays it out.
    void Fit();
    ChatTextBox* List() const { return list_; }

    BOOL HitTest(int x, int y) override;
    void HandleRButtonUp(int x, int y) override;
    void OnScrollTo(int position, int range, int boxId) override;
    void OnScrollBarMoved(int position, int range, CGump* bar) override;
    void OnScrollBarStep(int direction, CGump* bar) override;

private:
    ChatBorder* borders_[4] = {};
    ChatTextBox* list_ = nullptr;
    ChatScrollBar* bar_ = nullptr;
    int widest_ = 0;
    int count_ = 0;
};

class ChatGump : public ChatIconWindow, public ChatWindow {
public:
    static constexpr int kDropArt = 252, kDropPressedArt = 253;
    static constexpr int kMinPaneWidth = 34, kMinPaneHeight = 90;
    static constexpr int kBottomRow = 120, kRightColumn = 200;
    static constexpr int kMenuEntries = 10;
    // The conferences a server may list, entry 0 ("New conference")
    // included: each is a line of the drop-down list, and the list is
    // searched for every name the server sends.
    static constexpr int kMaxConferences = 200;
    // The menu: chat strings of the label and of the command text.
    static constexpr int kMenu[kMenuEntries][2] = {{3, 68}, {4, 71},  {5, 84},  {6, 83},  {7, 80},
                                                   {9, 72}, {10, 73}, {11, 75}, {12, 76}, {14, 85}};

    ChatGump(int x, int y, int width, int height, const M_WORD* chatName);
    ~ChatGump() override;

    // The actions of the numbered messages.
    void AddText(const M_WORD* text, int kind, int first, int last, const char* language) override;
    void AddConference(const M_WORD* name, BOOL needsPassword) override;
    void RemoveConference(const M_WORD* name) override;
    void SetUser(const M_WORD* name, int kind) override;
    void RemoveUser(const M_WORD* name) override;
    void ClearUsers() override;
    void SetConference(const M_WORD* name) override;
    void AddUserLine(const char* language, int kind, int number, const M_WORD* name,
                     const M_WORD* message) override;
    void LightIcon() override { ChatIconWindow::LightIcon(); }
    const M_WORD* GetChatName() override { return chatName_.data(); }
    CGump* CommandBox() override { return input_; }

    void SetSize(int width, int height);
    // The pane split a saved desktop gives.
    void SetSplit(int rightColumn, int bottomRow);
    void LayoutBorders();
    void LayoutChildren();
    int PaneWidth() const;
    int PaneHeight() const;

    // A release on the title opens the conference list, on the second
    // label the menu, and elsewhere activates the input.
    void HandleLButtonUp(int x, int y) override;
    void Resize(int width, int height, int splitter) override;
    void HandleButtonPress(int id) override;
    BOOL IsChatGump() override { return TRUE; }
    // The manager's chat window keeps its place and pane split for the desktop.
    void SaveToDesktop(DesktopWriter& writer) override;
    void NotifyParent(const void* value, CGump* sender) override;
    void OnScrollTo(int position, int range, int boxId) override;
    BOOL HandleEnter(const M_WORD* text, CGump* sender) override;
    void OnScrollBarMoved(int position, int range, CGump* bar) override;
    void OnScrollBarStep(int direction, CGump* bar) override;
    void OnDialogAccept(CGump* dialog, const M_WORD* text1, const M_WORD* text2) override;

    // What tests and the desktop read.
    ChatTextBox* Title() const { return title_; }
    ChatTextBox* Label() const { return label_; }
    ChatTextBox* History() const { return history_; }
    ChatTextBox* Users() const { return users_; }
    ChatScrollBar* HistoryBar() const { return historyBar_; }
    ChatPopupList* ConferenceDrop() const { return conferenceDrop_; }
    ChatPopupList* MenuDrop() const { return menuDrop_; }
    CButtonGump* Button(int which) const;  // 0 conference, 1 menu, 2 close, 3 minimize
    int RightColumn() const { return rightColumn_; }
    int BottomRow() const { return bottomRow_; }
    // Name and command text of each conference entry.
    const std::vector<std::pair<std::vector<M_WORD>, std::vector<M_WORD>>>& Conferences() const {
        return conferences_;
    }

private:
    void ToggleDrop(int which);

    CButtonGump* minimize_ = nullptr;
    CButtonGump* resizeGrip_ = nullptr;
    CButtonGump* splitterGrip_ = nullptr;
    CButtonGump* close_ = nullptr;
    CButtonGump* conferenceButton_ = nullptr;
    CButtonGump* menuButton_ = nullptr;
    ChatTextBox* title_ = nullptr;
    ChatTextBox* label_ = nullptr;
    ChatTextBox* users_ = nullptr;
    ChatTextBox* history_ = nullptr;
    ChatScrollBar* historyBar_ = nullptr;
    ChatScrollBar* usersBar_ = nullptr;
    ChatBorder* borders_[9] = {};
    ChatPopupList* conferenceDrop_ = nullptr;
    ChatPopupList* menuDrop_ = nullptr;
    int bottomRow_ = kBottomRow;
    int rightColumn_ = kRightColumn;
    std::vector<std::pair<std::vector<M_WORD>, std::vector<M_WORD>>> conferences_;
    std::vector<std::pair<std::vector<M_WORD>, std::vector<M_WORD>>> menu_;
    std::vector<M_WORD> chatName_;
};
