// ChatIconWindow is what the chat window (ChatGump.h) and the game-master
// help chat (GMChatGump.h) share: the minimized icon, the press, drag and
// release that move the window and restore it from its icon, and the input
// box that takes the keys.  Each adds its panes and what a release on the
// open window does.
#pragma once

#include "TWTypes.h"
#include "comm/ChatDialogBase.h"
#include "gumps/Gump.h"

class ChatTextBox;

class ChatIconWindow : public ChatDialogBase {
public:
    // The window's own buttons and its icon, the same in both windows.
    static constexpr int kMinimizeArt = 2710, kMinimizePressedArt = 2711;
    static constexpr int kGripArt = 2703;
    static constexpr int kCloseArt = 2708, kClosePressedArt = 2709;
    static constexpr int kIconArt = 2642, kLitIconArt = 2643;

    // Minimized, only the icon's non-zero pixels are hit and drawn, and the
    // window answers for its parts; open, the parts answer.
    CGump* GetGumpAt(int x, int y, CGump* excluded, int flag) override;
    void DrawContents(const RECT& dirty) override;
    BOOL HitTest(int x, int y) override;
    // A press raises the window and starts its drag; clicks are counted only
    // while it is minimized.
    void HandleLButtonDown(int x, int y) override;
    // Ends the drag and releases the capture; a double click on the icon
    // restores the window and unlights the icon.  A window that acts on a
    // release over its open panes does so after this.
    void HandleLButtonUp(int x, int y) override;
    void HandleRButtonUp(int, int) override {}
    void HandleMouseDrag(int x, int y) override;
    void Tick() override;
    int HandleKey(int code) override;
    BOOL IsDisposable() override { return FALSE; }
    // A line typed into the input and not yet sent is not dropped unasked:
    // the window asks inside itself and closes only on OK.
    void CloseByPlayer() override;
    void KillFocus() override;

    ChatTextBox* Input() const { return input_; }
    BOOL IconLit() const { return iconLit_; }
    // Lights the icon of a minimized window, once until it is restored.
    void LightIcon();

protected:
    // A top-level window of two frames, the window's and the icon's (drawn
    // here); the derived window makes its parts, input_ among them.
    ChatIconWindow(int x, int y, int width, int height);
    // The window becomes the active gump and the input shows its caret.
    void Activate();

    ChatTextBox* input_ = nullptr;

private:
    void DrawIcon(int art);

    BOOL dragging_ = FALSE;
    int clickState_ = 0;
    M_DWORD firstClick_ = 0;
    BOOL iconLit_ = FALSE;
};
