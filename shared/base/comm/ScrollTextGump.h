// The scrolling text popup: one Unicode text in a framed box with a scroll
// bar on its left, opened by the server's popup help.  One at a time (the
// opener replaces it); the last place of any popup is remembered for the
// next one when the remember-position option (PopupHelpSticky) is on.
#pragma once

#include "comm/ChatParts.h"

class CScrollTextGump : public ChatDialogBase {
public:
    static constexpr int kBorderH = 2700, kBorderV = 2701;

    CScrollTextGump(int x, int y, int width, int height, const M_WORD* text);
    ~CScrollTextGump() override;

    void SetText(const M_WORD* text);

    void DrawContents(const RECT& dirty) override;
    BOOL HitTest(int x, int y) override;
    void HandleLButtonDown(int x, int y) override;
    void HandleLButtonUp(int x, int y) override;
    void HandleRButtonUp(int, int) override {}
    void HandleMouseDrag(int x, int y) override;
    void OnScrollTo(int position, int range, int boxId) override;
    void OnScrollBarMoved(int position, int range, CGump* bar) override;
    void OnScrollBarStep(int direction, CGump* bar) override;

    ChatTextBox* Box() const { return box_; }
    ChatScrollBar* Bar() const { return bar_; }

    // The place of the last popup moved or opened (process lifetime).
    static int savedX;
    static int savedY;

private:
    ChatTextBox* box_ = nullptr;
    ChatScrollBar* bar_ = nullptr;
    ChatBorder* top_ = nullptr;
    ChatBorder* bottom_ = nullptr;
    ChatBorder* left_ = nullptr;
    ChatBorder* right_ = nullptr;
    BOOL dragging_ = FALSE;
};
