// The window edge pieces and the scroll bar of the Unicode windows.
#include <algorithm>

#include "comm/ChatParts.h"
#include "gumps/ButtonGump.h"
#include "gumps/MouseManager.h"
#include "gumps/TiledDraw.h"
#include "resources/GumpArt.h"

// Starts as a 1x1 placeholder frame attached to the parent; its real position, size and art come
// only from Resize.
ChatBorder::ChatBorder(CGump* parentGump) : ChatDialogBase(0, 0, nullptr, 1, 1, 1) {
    name = "chat border";
    NewSizedFrame(0, 1, 1);
    PutInGump(parentGump);
}

// Takes the art's own size, then replaces the dimension along the edge with length. For example,
// 8x20 art placed vertically with length 300 gives an 8x300 frame tiled with that art, while a
// horizontal piece keeps the art's height.
void ChatBorder::Resize(BOOL vertical, int art, int px, int py, int length) {
    x = px;
    y = py;
    int w = 0, h = 0;
    GetGumpArtSize(art, &w, &h);
    (vertical ? h : w) = length;
    NewSizedFrame(0, w, h);
    // The test uses w and h before NewSizedFrame raises them to at least 1, so art that reports a
    // zero size leaves a blank 1-pixel frame undrawn.
    if (w > 0 && h > 0) DrawTiledArtPixels(art, FramePixels(0), width, height, pitch);
}

// ---- The scroll bar ----

ChatScrollBar::ChatScrollBar(CGump* parentGump, int extraWidth)
    : ChatDialogBase(0, 0, nullptr, 1, 1, 1), extraWidth_(extraWidth) {
    name = "chat scroll bar";
    NewSizedFrame(0, 1, 1);
    // The arrows forward their presses with owner values 0 and 1. These come back to
    // HandleButtonPress as the step id for the owner.
    up_ = new CButtonGump(0, 0, this, CButtonGump::AUTO_REPEAT, CButtonGump::UP,
                          &CGump::ForwardButtonPress, kUpArt, kUpPressedArt, 0);
    up_->ownerValue = 0;
    up_->setOwnerValue = TRUE;
    up_->PutInGump(this);
    down_ = new CButtonGump(0, 0, this, CButtonGump::AUTO_REPEAT, CButtonGump::UP,
                            &CGump::ForwardButtonPress, kDownArt, kDownPressedArt, 0);
    down_->ownerValue = 1;
    down_->setOwnerValue = TRUE;
    down_->PutInGump(this);
    // The bar is still 1 pixel tall here, so the thumb gets the smallest range, up_->height to
    // up_->height + 1, until Place rebuilds it.
    thumb_ = new CThumbGump(0, up_->height, TRUE, up_->height + 1, this, kThumbArt);
    thumb_->PutInGump(this);
    PutInGump(parentGump);
}

// The frame is the track width plus extraWidth_, but only the track columns are tiled. The thumb
// is rebuilt for the new height. With h=100 and 20-pixel arrows it runs from 20 to 80; with h=30
// the max keeps the range at 20 to 21.
void ChatScrollBar::Place(int px, int py, int h) {
    x = px;
    y = py;
    int trackWidth = 0, trackHeight = 0;
    GetGumpArtSize(kTrackArt, &trackWidth, &trackHeight);
    NewSizedFrame(0, trackWidth + extraWidth_, h);
    if (trackWidth > 0) DrawTiledArtPixels(kTrackArt, FramePixels(0), trackWidth, height, pitch);
    down_->y = h - down_->height;
    // A thumb that holds the mouse is let go before it is made anew.
    if (MouseManager::GetCapture() == thumb_) MouseManager::SetCapture(nullptr);
    // Clearing pressed_ keeps Tick and HandleLButtonUp from using the deleted thumb.
    if (pressed_ == thumb_) pressed_ = nullptr;
    delete thumb_;
    thumb_ = new CThumbGump(0, up_->height, TRUE, std::max(h - down_->height, up_->height + 1),
                            this, kThumbArt);
    thumb_->PutInGump(this);
}

void ChatScrollBar::SetPosition(int position, int range) {
    // A zero or negative range becomes 1, and the position is clamped into it. For example,
    // position 7 in range 5 becomes 5.
    if (range <= 0) range = 1;
    thumb_->SetValue(std::clamp(position, 0, range), range);
}

void ChatScrollBar::HandleLButtonDown(int px, int py) {
    // A press on the track steps like the arrow on its side of the thumb.
    CButtonGump* button = py < thumb_->y ? up_ : down_;
    pressed_ = button;
    // While pressing_ is set, Tick passes ticks to this arrow until the button is released.
    pressing_ = TRUE;
    button->HandleLButtonDown(px - button->x, py - button->y);
}

void ChatScrollBar::HandleLButtonUp(int px, int py) {
    pressing_ = FALSE;
    MouseManager::SetCapture(nullptr);
    CGump* button = pressed_;
    pressed_ = nullptr;
    if (button) button->HandleLButtonUp(px - button->x, py - button->y);
}

void ChatScrollBar::Tick() {
    if (pressing_ && pressed_) pressed_->Tick();
}

void ChatScrollBar::HandleButtonPress(int id) {
    // Each id is the arrow's owner value, 0 for up and 1 for down. When the parent is not a chat
    // control, ChatOwner gives null and the step is dropped.
    if (ChatDialogBase* owner = ChatOwner(parent)) owner->OnScrollBarStep(id, this);
}

void ChatScrollBar::HandleScroll(int position, int range, CGump*) {
    if (ChatDialogBase* owner = ChatOwner(parent)) owner->OnScrollBarMoved(position, range, this);
}
