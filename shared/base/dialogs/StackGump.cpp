// The amount gump of a stack: its keys, its slider and the pick-up of the
// chosen amount.
#include "dialogs/StackGump.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "TWReport.h"
#include "gumps/ButtonGump.h"
#include "gumps/GumpManager.h"
#include "gumps/GumpObjects.h"
#include "gumps/MouseManager.h"
#include "resources/FontManager.h"
#include "resources/GumpArt.h"
#include "world/Obj.h"
#include "world/ObjectManager.h"

namespace {

constexpr int kThumbArt = 2117;
constexpr int kThumbHoverArt = 2118;
// The thumb starts at (28, 16), and 136 is the end of its track passed to the slider.
constexpr int kThumbX = 28, kThumbY = 16, kTrackEnd = 136;
constexpr int kButtonArt = 2141, kButtonPressedArt = 2142, kButtonHoverArt = 2076;
constexpr int kButtonX = 102, kButtonY = 37;
constexpr int kStackTextFont = 1;
constexpr int kStackTextHue = 902;
constexpr int kTextX = 29, kTextY = 42;

}  // namespace

CStackGump* CStackGump::Create(int x, int y, CObj* stack) {
    // The static_cast to CDynamicObj below relies on this IsDynamic test, and a null object is
    // refused before that test.
    if (!stack || !stack->IsDynamic()) {
        TWReport::warning("CStackGump: no stack to take an amount of; not opened.\n");
        return nullptr;
    }
    // An art size of zero or less counts as missing art, and no gump is built.
    if (GetGumpArtSize(kBackgroundArt, nullptr, nullptr) <= 0) {
        TWReport::warning("CStackGump: gump art %d is missing; not opened.\n", kBackgroundArt);
        return nullptr;
    }
    return new CStackGump(x, y, static_cast<CDynamicObj*>(stack));
}

CStackGump::CStackGump(int xIn, int yIn, CDynamicObj* stack)
    : CGump(xIn, yIn, nullptr, stack, 1, 0, 0) {
    name = "stack gump";
    artId = -1;
    GetGumpArtSize(kBackgroundArt, &width, &height);
    width = FramePitch(width);
    pitch = width;
    NewFrameBlock(0, width, height);
    // The amount starts at the whole stack, which is also the most that can be chosen; with no
    // stack both are 0.
    current_ = maximum_ = stack ? stack->amount : 0;
    snprintf(text_, sizeof text_, "%d", current_);
    if (stack) stack->gump2 = this;
    // A server's amount window (0x24) waits for the player to type nowhere
    // else; the player's own pick-up gives it the keys (OpenAmountGump).
    if (!CGumpManager::PlayerIsTyping()) CGumpManager::SetActiveGump(this);
    // The background and text are drawn before the slider and button are added as children.
    Redraw();
    slider_ = new CThumbGump(kThumbX, kThumbY, FALSE, kTrackEnd, this, kThumbArt);
    slider_->hoverArt = kThumbHoverArt;
    // Places the thumb at current_ out of maximum_, which at opening is the far end of the track.
    slider_->SetValue(current_, maximum_);
    slider_->PutInGump(this);
    auto* button = new CButtonGump(kButtonX, kButtonY, this, CButtonGump::PUSH, CButtonGump::UP,
                                   &CGump::PickUpAmount, kButtonArt, kButtonPressedArt, 0);
    button->hoverArt = kButtonHoverArt;
    button->PutInGump(this);
}

// The base destructor clears the stack's link to the gump.
CStackGump::~CStackGump() = default;

CDynamicObj* CStackGump::Stack() const {
    // The owner is checked again on each call because the object manager clears it when the stack
    // goes; the result is then null and nothing is picked up.
    return owner && owner->IsDynamic() ? static_cast<CDynamicObj*>(owner) : nullptr;
}

BOOL CStackGump::IsPlayersOwn() {
    return ObjectIsPlayersOwn(owner);
}

void CStackGump::DrawContents(const RECT& dirty) {
    // Only frame 0 is ever allocated, so drawing always uses it.
    currentFrame = 0;
    CGump::DrawContents(dirty);
}

BOOL CStackGump::HitTest(int px, int py) {
    return px >= 0 && py >= 0 && px < width && py < height;
}

void CStackGump::HandleLButtonDown(int px, int py) {
    held_ = TRUE;
    pressX_ = px;
    pressY_ = py;
    BringToFront(this, 0);
    CGumpManager::SetActiveGump(this);
    // Redrawing after the keys are taken lets the caret appear, since Redraw draws it only while
    // this gump has focus.
    Redraw();
}

void CStackGump::HandleLButtonUp(int, int) {
    held_ = FALSE;
    MouseManager::SetCapture(nullptr);
}

void CStackGump::HandleRButtonUp(int, int) {
    MouseManager::SetCapture(nullptr);
    delete this;
}

void CStackGump::HandleMouseDrag(int px, int py) {
    if (!held_) return;
    // Passing the press point keeps the same spot of the gump under the pointer while it moves.
    DragMove(px, py, pressX_, pressY_);
}

void CStackGump::HandleScroll(int position, int range, CGump*) {
    // A slider without a track has nowhere to move to: the amount stays.
    if (range <= 0) return;
    // The position is scaled to the amount in 64 bits so that position × maximum cannot overflow.
    // For example, position 54 of range 108 with maximum 200 gives 100.
    current_ = static_cast<int>(static_cast<long long>(position) * maximum_ / range);
    snprintf(text_, sizeof text_, "%d", current_);
    Redraw();
}

void CStackGump::SetCurrent(int amount) {
    current_ = amount;
    snprintf(text_, sizeof text_, "%d", current_);
    if (slider_) slider_->SetValue(current_, maximum_);
    Redraw();
}

void CStackGump::CenterAmountSlider() {
    // Integer division rounds down, so a stack of 7 starts at 3.
    SetCurrent(maximum_ / 2);
}

int CStackGump::HandleKey(int code) {
    // Returning 1 means the key was used; any key other than Enter, backspace or a digit returns 0
    // and is left for others.
    if (code == kEnter) {
        PickUpAmount();
        return 1;
    }
    if (code != kBackspace && (code < '0' || code > '9')) return 0;
    if (!edited_) {
        // Typing replaces the amount the gump opened with.
        edited_ = TRUE;
        text_[0] = 0;
    }
    size_t length = strlen(text_);
    if (code == kBackspace) {
        if (length > 0) text_[length - 1] = 0;
    } else if (!(code == '0' && length == 0) && length + 1 < sizeof text_) {
        text_[length] = static_cast<char>(code);
        text_[length + 1] = 0;
        if (atol(text_) > maximum_) text_[length] = 0;
    }
    // An empty text reads as 0, which RunCallback treats as nothing to pick up.
    current_ = static_cast<int>(atol(text_));
    Redraw();
    if (slider_) slider_->SetValue(current_, maximum_);
    return 1;
}

void CStackGump::Deactivate() {
    Redraw();
}

void CStackGump::Redraw() {
    M_WORD* pixels = FramePixels(0);
    if (!pixels) return;
    const int w = FrameWidth(0), h = FrameHeight(0);
    // The whole frame is cleared first, so old digits and the old caret do not show through.
    std::fill_n(pixels, static_cast<size_t>(pitch) * h, 0);
    const BlitTarget frame(pixels, pitch, w, h);
    DrawGumpArt(CopySpanTransparent, kBackgroundArt, 0, 0, frame);
    int textWidth = 0, textHeight = 0, baseline = 0;
    // The string "Aq" is measured only to get the font's baseline for placing the text.
    FontManager::GetStringSize(kStackTextFont, "Aq", &textWidth, &textHeight, &baseline);
    if (text_[0])
        FontManager::DrawString(kTextX, baseline + kTextY, kStackTextFont, kStackTextHue, text_,
                                frame);
    if (g_focusGump == this) {
        // The caret is drawn one pixel past the end of the typed text.
        const int caretX = kTextX + 1 + FontManager::GetStringWidth(kStackTextFont, 255, text_);
        FontManager::DrawString(caretX, baseline + kTextY, kStackTextFont, kStackTextHue, "_",
                                frame);
    }
}

// The amount gump's button (and Enter): the gump closes, then the amount is
// picked up.  The stack and the amount are read before the gump is gone.
void CStackGump::RunCallback(DialogCallback which) {
    if (which != DialogCallback::PickUpAmount) return;
    CDynamicObj* stack = Stack();
    const int amount = Current();
    // Deleting the gump frees its members, so the stack pointer and amount must already be held in
    // locals.
    delete this;
    // An amount of 0, or a stack already gone, picks up nothing.
    if (stack && amount != 0) CObjectManager::GetObject(stack, amount);
}
