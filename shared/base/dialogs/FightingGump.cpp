/*
 * Runs the fighting-style window: two toggles choose between two styles, and two sliders, live
 * only under the second style, set two values that are stored through dialog_links and sent to the
 * server. Frame 0 holds the open picture and frame 1 the minimized one, and drawing and
 * hit-testing follow minimized. Button presses return through RunCallback, with each step button's
 * value naming its slider and direction. The gump records itself in CGumpManager::fightingGump
 * while it lives.
 */
#include "dialogs/FightingGump.h"

#include <algorithm>
#include <vector>

#include "TWReport.h"
#include "dialogs/DialogLinks.h"
#include "gumps/ButtonGump.h"
#include "gumps/DesktopFile.h"
#include "gumps/GumpManager.h"
#include "gumps/MouseManager.h"
#include "net/ClientSock.h"
#include "net/PacketManager.h"
#include "resources/GumpArt.h"
#include "world/Player.h"

namespace {

constexpr int kFightingGumpThumbArt = 2117, kFightingGumpThumbHeldArt = 2118;
constexpr int kFightingGumpSliderX = 92, kFightingGumpSlider1Y = 107, kFightingGumpSlider2Y = 150,
              kFightingGumpTrackEnd = 197;
constexpr int kFightingGumpSecondStyle = 1;
// The step buttons' values: slider * 2 + (right ? 1 : 0).
struct FightingGumpStepArea {
    RECT r;
    int slider, direction;
};
// Click rectangles with no art: slider 1 left and right, then slider 2, giving button values 2, 3,
// 4 and 5.
constexpr FightingGumpStepArea kFightingGumpSteps[] = {{{81, 108, 91, 121}, 1, -1},
                                                       {{198, 108, 206, 121}, 1, 1},
                                                       {{81, 150, 91, 164}, 2, -1},
                                                       {{198, 150, 206, 164}, 2, 1}};
constexpr RECT kFightingGumpMinimize{254, 20, 277, 44};

// The button shows art when up, art + 1 when pressed and art + 2 under the pointer, and is linked
// into its owner before it is returned.
CButtonGump* FightingGumpArtButton(CGump* owner, int x, int y, int type, GumpCallback callback,
                                   int art) {
    auto* button = new CButtonGump(x, y, owner, type, CButtonGump::UP, callback, art, art + 1, 0);
    button->hoverArt = art + 2;
    button->PutInGump(owner);
    return button;
}

}  // namespace

CFightingGump* CFightingGump::Create(int x, int y) {
    // Both pictures are checked, since the constructor draws each into its own frame.
    for (int art : {kArt, kMinimizedArt})
        if (GetGumpArtSize(art, nullptr, nullptr) <= 0) {
            TWReport::warning("CFightingGump::CFightingGump: gump art %d is missing; not opened.\n",
                              art);
            return nullptr;
        }
    return new CFightingGump(x, y);
}

CFightingGump::CFightingGump(int xIn, int yIn) : CGump(xIn, yIn, nullptr, nullptr, 2, 0, 0) {
    name = "fightingstyle gump";
    // The destructor clears this only while it still points here.
    CGumpManager::fightingGump = this;
    GetGumpArtSize(kArt, &width, &height);
    GetGumpArtSize(kMinimizedArt, &minimizedWidth, &minimizedHeight);
    pitch = FramePitch(width);
    if (M_WORD* open = NewFrameBlock(0, width, height))
        DrawGumpArt(CopySpanTransparent, kArt, 0, 0,
                    BlitTarget(open, FramePitch(width), width, height));
    if (M_WORD* small = NewFrameBlock(1, minimizedWidth, minimizedHeight))
        DrawGumpArt(CopySpanTransparent, kMinimizedArt, 0, 0,
                    BlitTarget(small, FramePitch(minimizedWidth), minimizedWidth, minimizedHeight));
    int style = 0, value1 = 0, value2 = 0;
    dialog_links::GetFightSettings(&style, &value1, &value2);
    slider1_ = new CThumbGump(kFightingGumpSliderX, kFightingGumpSlider1Y, FALSE,
                              kFightingGumpTrackEnd, this, kFightingGumpThumbArt);
    slider2_ = new CThumbGump(kFightingGumpSliderX, kFightingGumpSlider2Y, FALSE,
                              kFightingGumpTrackEnd, this, kFightingGumpThumbArt);
    // Stored values are clamped to 0..kRange so no thumb starts past its track.
    slider1_->SetValue(std::clamp(value1, 0, kRange), kRange);
    slider2_->SetValue(std::clamp(value2, 0, kRange), kRange);
    for (CThumbGump* slider : {slider1_, slider2_}) {
        slider->heldArt = kFightingGumpThumbHeldArt;
        slider->PutInGump(this);
    }
    for (const FightingGumpStepArea& step : kFightingGumpSteps) {
        auto* button =
            new CButtonGump(step.r.left, step.r.top, step.r.right, step.r.bottom, this,
                            CButtonGump::AUTO_REPEAT, CButtonGump::UP, &CGump::FightSliderStep, 0);
        button->ownerValue = step.slider * 2 + (step.direction > 0 ? 1 : 0);
        button->setOwnerValue = TRUE;
        button->PutInGump(this);
    }
    secondStyle_ = FightingGumpArtButton(this, 151, 64, CButtonGump::TOGGLE, nullptr, 2111);
    firstStyle_ = FightingGumpArtButton(this, 85, 64, CButtonGump::TOGGLE, nullptr, 2114);
    // Exactly one style starts pressed, the second only when the stored style is 1, and the
    // sliders follow it.
    secondStyle_->SetState(style == kFightingGumpSecondStyle);
    firstStyle_->SetState(style != kFightingGumpSecondStyle);
    EnableSliders(style == kFightingGumpSecondStyle);
    (new CButtonGump(kFightingGumpMinimize.left, kFightingGumpMinimize.top,
                     kFightingGumpMinimize.right, kFightingGumpMinimize.bottom, this,
                     CButtonGump::PUSH, CButtonGump::UP, &CGump::Minimize, 0))
        ->PutInGump(this);
    FightingGumpArtButton(this, 25, 177, CButtonGump::PUSH, &CGump::Close, 2119);
    FightingGumpArtButton(this, 88, 178, CButtonGump::PUSH, &CGump::FightApply, 2122);
    FightingGumpArtButton(this, 151, 177, CButtonGump::PUSH, &CGump::FightReset, 2125);
    FightingGumpArtButton(this, 213, 177, CButtonGump::PUSH, &CGump::FightOkay, 2128);
}

void CFightingGump::SaveToDesktop(DesktopWriter& writer) {
    writer.AddPlaced(DSK_FIGHTING, *this);
}

CFightingGump::~CFightingGump() {
    if (CGumpManager::fightingGump == this) CGumpManager::fightingGump = nullptr;
}

void CFightingGump::EnableSliders(BOOL on) {
    for (CThumbGump* slider : {slider1_, slider2_})
        if (slider) slider->enabled = on;
}

BOOL CFightingGump::SlidersEnabled() const {
    // Both sliders are switched together, so the first stands for both.
    return slider1_ && slider1_->enabled;
}

int CFightingGump::Value(int n) const {
    const CThumbGump* slider = Slider(n);
    if (!slider || slider->Range() <= 0) return 0;
    // Maps the thumb position onto 0..kRange with integer division: a thumb halfway along gives
    // kRange / 2, rounded down; an empty track gives 0 rather than dividing by zero.
    return slider->Position() * kRange / slider->Range();
}

void CFightingGump::Step(int n, int direction) {
    CThumbGump* slider = Slider(n);
    if (!slider || !slider->enabled) return;
    // One pixel per press, kept inside the track; Value reads the setting back from the position.
    slider->x = std::clamp(slider->x + direction, slider->minX, slider->maxX);
}

void CFightingGump::Apply() {
    // Style 1 when the second toggle is on, else 0, whatever was stored before.
    const int style = secondStyle_ && secondStyle_->State() ? kFightingGumpSecondStyle : 0;
    const int value1 = Value(1), value2 = Value(2);
    dialog_links::SetFightSettings(style, value1, value2);
    SendFightMode(style, value1, value2);
}

void CFightingGump::Reset() {
    if (!firstStyle_) return;
    // Routed through HandleButton so the second style is released and the sliders disabled; slider
    // positions stay as they are.
    firstStyle_->SetState(CButtonGump::PRESSED);
    HandleButton(firstStyle_);
}

void CFightingGump::HandleButton(CGump* child) {
    if (child != firstStyle_ && child != secondStyle_) return;
    auto* pressed = static_cast<CButtonGump*>(child);
    // One style is always chosen: pressing the one that is on keeps it on.
    if (!pressed->State()) {
        pressed->SetState(CButtonGump::PRESSED);
        return;
    }
    // The button just turned on releases the other, and the sliders are enabled only while the
    // second style is on.
    CButtonGump* other = pressed == firstStyle_ ? secondStyle_ : firstStyle_;
    other->SetState(CButtonGump::UP);
    EnableSliders(secondStyle_->State() != 0);
}

void CFightingGump::DrawContents(const RECT& dirty) {
    currentFrame = minimized ? 1 : 0;
    if (!minimized) {
        CGump::DrawContents(dirty);
        return;
    }
    // The minimized picture alone.
    std::vector<CGump*> hidden;
    // Each visible child is hidden for this one draw and only those are shown again, so children
    // hidden on purpose stay hidden.
    for (CGump* c = firstChild; c; c = c->next)
        if (c->visible) {
            c->visible = FALSE;
            hidden.push_back(c);
        }
    CGump::DrawContents(dirty);
    for (CGump* c : hidden) c->visible = TRUE;
}

BOOL CFightingGump::HitTest(int px, int py) {
    const int frame = minimized ? 1 : 0;
    // Outside the current frame is a miss; inside, the art's own pixels decide.
    if (px < 0 || py < 0 || px >= FrameWidth(frame) || py >= FrameHeight(frame)) return FALSE;
    return GumpArtHitTest(minimized ? kMinimizedArt : kArt, px, py) != 0;
}

void CFightingGump::HandleLButtonDown(int px, int py) {
    BringToFront(this, 0);
    click_.Press(px, py);
}

void CFightingGump::HandleLButtonUp(int, int) {
    click_.held = FALSE;
    // A release that ends a drag does nothing more; otherwise a click state of 2 restores a
    // minimized window.
    if (click_.dragging) {
        click_.dragging = FALSE;
        click_.state = 0;
    } else if (click_.state == 2) {
        click_.state = 0;
        if (minimized) Restore(this);
    }
    MouseManager::SetCapture(nullptr);
}

void CFightingGump::HandleRButtonUp(int, int) {
    // Capture is released first, since the gump is gone after the delete.
    MouseManager::SetCapture(nullptr);
    delete this;
}

void CFightingGump::HandleMouseDrag(int px, int py) {
    if (!click_.held) return;
    // A press turns into a drag only once the pointer moves while the click state is 1.
    if (click_.state == 1 && click_.MovedFrom(px, py)) {
        click_.state = 0;
        click_.dragging = TRUE;
    }
    if (!click_.dragging) return;
    DragMove(px, py, click_.pressX, click_.pressY);
}

void CFightingGump::Tick() {
    // A button held past the click's time limit starts dragging even without movement.
    if (click_.Expired() && click_.held) click_.dragging = TRUE;
}

void SendFightMode(int style, int value1, int value2) {
    // The war flag is read at send time and is 0 with no player; each value is cut to a byte.
    const int war = pPlayerObject && pPlayerObject->GetWarMode() ? 1 : 0;
    PDSTRUCT packet;
    PacketManager::BuildFightMode(&packet, static_cast<M_BYTE>(war), static_cast<M_BYTE>(style),
                                  static_cast<M_BYTE>(value1), static_cast<M_BYTE>(value2));
    WriteToOpenGame(&packet, "SendFightMode");
}

// ---- The fighting style's buttons -------------------------------------------------------

void CFightingGump::RunCallback(DialogCallback which) {
    switch (which) {
        case DialogCallback::FightSliderStep:
            // Worked: value 5 is slider 2 (5 / 2) stepping right (5 % 2 is 1); value 2 is slider 1
            // stepping left.
            Step(buttonValue / 2, buttonValue % 2 ? 1 : -1);
            break;
        case DialogCallback::FightApply:
            Apply();
            break;
        case DialogCallback::FightOkay:
            Apply();
            // Applied first; nothing touches the gump after the delete.
            delete this;
            break;
        case DialogCallback::FightReset:
            Reset();
            break;
        default:
            break;
    }
}
