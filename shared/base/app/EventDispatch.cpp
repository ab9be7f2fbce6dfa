// The queued input events reach the client: keys go to a key-capture field,
// then the macros, then as navigation codes to the focused gump, then to the
// speech line and the character handler; buttons and motion go to the mouse
// entry points; a resize request re-creates the window; a close request
// ends the run.
#include <algorithm>

#include "App.h"
#include "FrameBuf.h"
#include "InputEvents.h"
#include "Macros.h"
#include "Platform.h"
#include "config/Config.h"
#include "gumps/Gump.h"
#include "gumps/GumpHandle.h"
#include "gumps/GumpManager.h"
#include "gumps/InputWindow.h"
#include "login/FrontEnd.h"

namespace {

constexpr M_DWORD kTabCode = 9;
constexpr M_DWORD kExtendedBit = 0x40000000;
constexpr int kNavigationBase = 0xE000;
constexpr int kMinWidth = 640;
constexpr int kMinHeight = 480;
// The largest window the client makes, whatever the screen: a buffer of 128
// MB.
constexpr int kMaxWidth = 8192;
constexpr int kMaxHeight = 8192;
constexpr int kLeftButton = 1;
// Buttons 4 to 7 are the steps of a wheel (up, down, left, right).  A step
// is not a click: taken as the right button, as every other button is, one
// turn of the wheel closed the window under the pointer and all the player
// had written in it.  The windows take no wheel, so a step does nothing.
constexpr unsigned kFirstWheelButton = 4, kLastWheelButton = 7;

bool IsWheelStep(const InputEvent& event) {
    return event.button >= kFirstWheelButton && event.button <= kLastWheelButton;
}

constexpr M_DWORD kFunctionKeySyms = 0xFF00;

// Page up and down, end, home, the arrows and Delete.  Only keys of the
// function-key table navigate: the character table gives '.' the same code
// 46 as Delete, and '>' arrives as '.' with Shift held; both must reach the
// focused field as text.
bool IsNavigationKey(M_DWORD keysym, M_DWORD code) {
    return keysym >= kFunctionKeySyms && ((code >= 33 && code <= 40) || code == 46);
}

// The war mode in effect for the Tab hold: the pending request when there
// is one, else the player's own flag.
bool AtWarForTab() {
    int request = CApp::WarModeRequest();
    if (request == -1) return CApp::PlayerAtWar() != 0;
    return request == 1;
}

// A macro that walks and does nothing else: held, its key keeps walking, as
// the arrow keys do.  Any other macro runs once for a held key: its repeats
// would say a line, cast a spell or toggle war mode at the repeat rate.
bool WalksOnly(const CMacro& macro) {
    if (macro.actionCount == 0) return false;
    for (M_DWORD i = 0; i < macro.actionCount && i < MAX_MACRO_ACTIONS; ++i)
        if (macro.actions[i].action != MACRO_WALK) return false;
    return true;
}

// Where the held key went down.  The key's repeats go on there alone: a
// held letter repeats in its field, but a held Enter or Esc that closed its
// dialog, or a held Tab that moved to the next field, does not go on to
// answer the next dialog or to step through the fields.  The gump is held
// by a handle, which forgets it as it closes: a dialog the server opens
// next may be made at the closed one's address.
struct HeldKey {
    GumpHandle gump;
    // The press went to a gump (which may have closed since), not to the
    // speech line.
    bool inGump = false;

    void Pressed(CGump* focus) {
        gump.set(focus);
        inGump = focus != nullptr;
    }
    bool RepeatsIn(CGump* focus) const {
        return inGump ? gump && gump.get() == focus : focus == nullptr;
    }
};
HeldKey s_heldKey;

void HandleKeyRelease(const InputEvent& event) {
    if (TranslateKeySym(event.keysym) == kTabCode && HoldTabForCombat && AtWarForTab())
        CApp::SetWarMode(0);
}

void HandleKeyPress(const InputEvent& event) {
    const M_DWORD code = TranslateKeySym(event.keysym);
    const M_DWORD extended = event.keysym | kExtendedBit;

    CGump* focus = CGumpManager::KeyboardGump();
    if (event.repeat) {
        if (!s_heldKey.RepeatsIn(focus)) return;
    } else {
        s_heldKey.Pressed(focus);
    }

    // Tab held is war mode: its press starts it and its release ends it,
    // whatever the repeats between.
    if (code == kTabCode && HoldTabForCombat && !event.repeat && !AtWarForTab())
        CApp::SetWarMode(1);

    if (focus != nullptr && focus->parent != nullptr && focus->parent->CapturesKeys() &&
        focus->parent->GetKeyCaptureField() == focus) {
        g_lastCapturedKey = code;
        g_lastCapturedKeySym = extended;
        focus->parent->HandleButton(focus);
        return;
    }

    g_keyControl = (event.state & InputEvent::kControlBit) != 0;
    g_keyShift = (event.state & InputEvent::kShiftBit) != 0;
    // The pump found the alt modifier's number before it queued the key.
    g_keyAlt = g_altModNum >= 0 && g_altModNum <= 7 && (event.state & (1u << g_altModNum)) != 0;

    int index = 0;
    for (CMacro* macro = g_macroList; macro != nullptr; macro = macro->next, ++index) {
        if (macro->keyCode == code && macro->control == static_cast<M_DWORD>(g_keyControl) &&
            macro->alt == static_cast<M_DWORD>(g_keyAlt) &&
            macro->shift == static_cast<M_DWORD>(g_keyShift)) {
            if (!event.repeat || WalksOnly(*macro)) CApp::RunMacro(index);
            return;
        }
    }

    if (focus != nullptr && IsNavigationKey(event.keysym, code)) {
        focus->HandleKey(kNavigationBase + static_cast<int>(code));
        return;
    }

    CInputWindow::HandleSpecialKey(static_cast<int>(code), extended);

    // The text of a key is typed: o-slash to y-diaeresis share their bytes
    // with the character handler's walking codes -8 to -1, and a player
    // typing them means the letters (the arrow keys walk through the speech
    // line above).  A byte above 127 is its Latin-1 character.
    for (const char c : event.text) CApp::OnTypedChar(static_cast<unsigned char>(c));
}

void HandleResize(const InputEvent& event) {
    if (!AllowWindowResize) return;
    // The play view needs 640x480; a smaller request would leave the view
    // offset negative.  The width is kept even: a shared-memory image pads
    // its rows to whole 32-bit words, and the drawing code takes a row to be
    // width pixels long.  The platform has already held the size to the
    // screen.
    g_displayWidth = std::clamp(event.width, kMinWidth, kMaxWidth) & ~1;
    g_displayHeight = std::clamp(event.height, kMinHeight, kMaxHeight);
    ClampViewOffset();
    CGumpManager::RecreateMainBitmap();
}

}  // namespace

void CApp::DispatchInputEvents() {
    // One event at a time: what an event runs (the credits roll) may take
    // the rest of the queue itself.
    InputEvent event;
    while (PopInputEvent(&event)) {
        const short x = static_cast<short>(event.x);
        const short y = static_cast<short>(event.y);
        switch (event.kind) {
            case InputEvent::kButtonPress:
                if (IsWheelStep(event)) break;
                if (event.button == kLeftButton)
                    OnLButtonDown(x, y);
                else
                    OnRButtonDown(x, y);
                break;
            case InputEvent::kButtonRelease:
                if (IsWheelStep(event)) break;
                if (event.button == kLeftButton)
                    OnLButtonUp(x, y);
                else
                    OnRButtonUp(x, y);
                break;
            case InputEvent::kMotion:
                OnMouseMove(x, y);
                break;
            case InputEvent::kKeyPress:
                HandleKeyPress(event);
                break;
            case InputEvent::kKeyRelease:
                HandleKeyRelease(event);
                break;
            case InputEvent::kResize:
                HandleResize(event);
                break;
            case InputEvent::kClose:
                // Closing the window in the world leaves the world as the
                // logout does: the server hears of it and the windows'
                // places are saved.
                if (inWorld) LogoutFromWorld();
                g_quitFlag = 1;
                return;
            case InputEvent::kExpose:
                // The window lost part of its picture: the next frame shows
                // the whole of it again.
                CGumpManager::ForgetShownFrame();
                break;
        }
    }
}
