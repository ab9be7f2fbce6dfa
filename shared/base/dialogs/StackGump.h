// CStackGump: asks how much of a stack to pick up.  The object manager opens
// it (gump id 49, at the pointer) when the player picks up a stack of more
// than one; the player types an amount or moves the slider, then presses
// the button or Enter, and that amount is picked up.
//
// The stack names the gump in its stack-gump link while it is open; the
// gump keeps the stack as its owner, which the object manager clears when
// the stack goes, so the button then picks up nothing.
#pragma once

#include "TWTypes.h"
#include "gumps/Gump.h"

class CDynamicObj;
class CThumbGump;

class CStackGump : public CGump {
public:
    static constexpr int kBackgroundArt = 2140;
    // Keys: Enter picks up, backspace takes the last digit back.
    static constexpr int kEnter = 13;
    static constexpr int kBackspace = 8;

    CStackGump(int x, int y, CDynamicObj* stack);
    ~CStackGump() override;

    // The gump the gump manager opens for a stack; null, with one log line,
    // when its art is missing or the object is not a stack.
    static CStackGump* Create(int x, int y, CObj* stack);

    void DrawContents(const RECT& dirty) override;
    BOOL HitTest(int x, int y) override;
    void HandleLButtonDown(int x, int y) override;
    void HandleLButtonUp(int x, int y) override;
    void HandleRButtonUp(int x, int y) override;
    void HandleMouseDrag(int x, int y) override;
    void HandleScroll(int position, int range, CGump* thumb) override;
    int HandleKey(int code) override;
    // The caret goes when the keyboard leaves the gump.
    void Deactivate() override;
    // The object manager puts the slider at half the amount.
    void CenterAmountSlider() override;
    BOOL IsStackGump() override { return TRUE; }
    // A server opens one for any container it names (0x24 with gump 49):
    // capped, the amounts of what the player carries being the player's.
    WindowKind CapKind() override { return WindowKind::AmountWindow; }
    BOOL IsPlayersOwn() override;
    // The button (and Enter): the amount is picked up.
    void RunCallback(DialogCallback which) override;

    int Current() const { return current_; }
    int Maximum() const { return maximum_; }
    const char* Text() const { return text_; }
    CThumbGump* Slider() const { return slider_; }
    CDynamicObj* Stack() const;

private:
    void SetCurrent(int amount);
    void Redraw();

    BOOL held_ = FALSE;
    BOOL edited_ = FALSE;
    int current_ = 0;
    int maximum_ = 0;
    // Decimal digits of an amount of at most 65535.
    char text_[12] = {};
    CThumbGump* slider_ = nullptr;
    int pressX_ = 0;
    int pressY_ = 0;
};
