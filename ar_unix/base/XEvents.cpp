// The event pump: every pending X event becomes one queued input event
// (InputEvents.h), with what only the window system can tell about it (the
// keysym, the text a key types, the alt modifier).  The main loop and the
// credits roll decide what the events do.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "InputEvents.h"
#include "MainLoop.h"
#include "X11Lock.h"
#include "X_FrameBuf.h"
#include "config/Config.h"

namespace {

// The keysyms of the Latin-1 characters above ASCII, no-break space to
// y-diaeresis, equal to their character codes.
constexpr KeySym kLatin1First = 0xA0;
constexpr KeySym kLatin1Last = 0xFF;

// A held key.  Unless a client asks otherwise, the X server sends a key held
// down as press, release, press, release ... at its repeat rate, so that
// whatever acts on a key's press and on its release (Tab's war mode) acted
// at every repeat.  Where the server has the keyboard extension the client
// asks it for presses alone while a key is held, and a press of a key that
// is down is a repeat; elsewhere a release that its key's press follows at
// once is the first half of a repeat and is not queued.
constexpr unsigned kKeyCodes = 256;
// The two halves of a repeat are made together; their times differ by one
// millisecond tick at most.
constexpr Time kRepeatPairMs = 1;
// A key's release can miss the window: the keyboard moves to another
// window while the key is down.  The window hears of that (FocusOut), and
// every key down is up from then on.  Should a release still be lost, no
// keyboard waits this long before its first repeat, so a press that comes
// later than this after the key's last one is a new press, not a repeat.
constexpr Time kLongestRepeatWaitMs = 2000;

struct KeyHold {
    Display* display = nullptr;  // the connection the keys below are of
    bool pressesAlone = false;   // the server sends no release between repeats
    bool down[kKeyCodes] = {};
    Time pressedAt[kKeyCodes] = {};
    M_DWORD keysym[kKeyCodes] = {};  // what the key's press was queued as
};

// The mark the event pump leaves on a connection, among its extension
// data, which Xlib frees with the connection: a display opened again, even
// at the same address, comes without it.
constexpr int kHoldMark = 0x746B6579;

// Under the X11 lock: whether the connection is one the pump has not seen;
// it is marked seen from now on.
bool FirstSeen(Display* display) {
    XEDataObject object;
    object.display = display;
    XExtData** head = XEHeadOfExtensionList(object);
    if (XFindOnExtensionList(head, kHoldMark) != nullptr) return false;
    // Xlib frees it with free() when the connection closes.
    auto* mark = static_cast<XExtData*>(calloc(1, sizeof(XExtData)));
    if (mark == nullptr) return true;
    mark->number = kHoldMark;
    XAddToExtensionList(head, mark);
    return true;
}

// Under the X11 lock.  A new connection starts with no key down and is
// asked for presses alone.
KeyHold& HoldOn(Display* display) {
    static KeyHold hold;
    if (FirstSeen(display) || hold.display != display) {
        hold = KeyHold{};
        hold.display = display;
        Bool supported = False;
        hold.pressesAlone = X_FrameBuf::s_repeatPressesAlone &&
                            XkbSetDetectableAutoRepeat(display, True, &supported) && supported;
    }
    return hold;
}

// Under the X11 lock: whether the release is the first half of a repeat,
// its key pressed again by the next event, already here, at the same time.
bool ReleaseBeforeRepeat(Display* display, const XKeyEvent& release) {
    if (XEventsQueued(display, QueuedAfterReading) == 0) return false;
    XEvent next;
    XPeekEvent(display, &next);
    return next.type == KeyPress && !next.xkey.send_event && next.xkey.keycode == release.keycode &&
           next.xkey.time - release.time <= kRepeatPairMs;
}

}  // namespace

bool X_FrameBuf::s_repeatPressesAlone = true;

int X_FrameBuf::FindAltModifier() {
    // A configured number wins; it must name one of the eight modifiers.
    if (AltKeyModNum >= 0 && AltKeyModNum < 8) return AltKeyModNum;
    int found = 3;
    X11Lock lock;
    if (!Live()) return found;
    XModifierKeymap* map = XGetModifierMapping(display_);
    if (map == nullptr) return found;
    const KeyCode altL = XKeysymToKeycode(display_, XK_Alt_L);
    const KeyCode altR = XKeysymToKeycode(display_, XK_Alt_R);
    const int entries = 8 * map->max_keypermod;
    for (int i = 0; i < entries; ++i) {
        const KeyCode code = map->modifiermap[i];
        // Empty slots hold 0, which is also what a keysym without a key
        // gives: never match on it.
        if (code != 0 && (code == altL || code == altR)) {
            found = i / map->max_keypermod;
            break;
        }
    }
    XFreeModifiermap(map);
    return found;
}

void X_FrameBuf::QueueKey(XKeyEvent& event, bool press) {
    InputEvent input;
    input.kind = press ? InputEvent::kKeyPress : InputEvent::kKeyRelease;
    input.state = event.state;
    {
        X11Lock lock;
        input.keysym = static_cast<M_DWORD>(XLookupKeysym(&event, 0));
        // Another client's events (sent with XSendEvent) are never a
        // repeat, nor are they the keyboard's state.
        if (Live() && !event.send_event) {
            KeyHold& hold = HoldOn(display_);
            const unsigned key = event.keycode % kKeyCodes;
            if (!press) {
                if (!hold.pressesAlone && ReleaseBeforeRepeat(display_, event)) return;
                hold.down[key] = false;
            } else {
                input.repeat =
                    hold.down[key] && event.time - hold.pressedAt[key] <= kLongestRepeatWaitMs;
                hold.down[key] = true;
                hold.pressedAt[key] = event.time;
                hold.keysym[key] = input.keysym;
            }
        }
        if (press) {
            char text[256];
            KeySym typed = NoSymbol;
            const int length = XLookupString(&event, text, 255, &typed, nullptr);
            // A Latin-1 letter's keysym is its character: it types that one
            // byte, whatever encoding the locale would give its text (two
            // bytes of UTF-8, say, which would type two other letters).
            if (typed >= kLatin1First && typed <= kLatin1Last)
                input.text.assign(1, static_cast<char>(typed));
            else if (length > 0)
                input.text.assign(text, static_cast<size_t>(length));
        }
    }
    // The modifier map says which state bit is the alt key; it is read once,
    // before the first key press needs it.
    if (press && (g_altModNum < 0 || g_altModNum > 7)) g_altModNum = FindAltModifier();
    PushInputEvent(input);
}

void X_FrameBuf::ReleaseHeldKeys() {
    std::vector<InputEvent> releases;
    {
        X11Lock lock;
        if (!Live()) return;
        KeyHold& hold = HoldOn(display_);
        for (unsigned key = 0; key < kKeyCodes; ++key) {
            if (!hold.down[key]) continue;
            hold.down[key] = false;
            InputEvent release;
            release.kind = InputEvent::kKeyRelease;
            release.keysym = hold.keysym[key];
            releases.push_back(release);
        }
    }
    for (const InputEvent& release : releases) PushInputEvent(release);
}

void X_FrameBuf::PumpEvents() {
    TakeQuitSignal();
    for (;;) {
        XEvent event;
        {
            X11Lock lock;
            if (!Live()) return;
            // Before the first key of a new connection: the server is asked
            // for presses alone in time for it.
            HoldOn(display_);
            if (XPending(display_) == 0) return;
            XNextEvent(display_, &event);
        }
        InputEvent input;
        switch (event.type) {
            case ButtonPress:
            case ButtonRelease:
                input.kind = event.type == ButtonPress ? InputEvent::kButtonPress
                                                       : InputEvent::kButtonRelease;
                input.x = event.xbutton.x;
                input.y = event.xbutton.y;
                input.button = event.xbutton.button;
                PushInputEvent(input);
                break;
            case MotionNotify:
                input.kind = InputEvent::kMotion;
                input.x = event.xmotion.x;
                input.y = event.xmotion.y;
                PushInputEvent(input);
                break;
            case Expose:
                input.kind = InputEvent::kExpose;
                PushInputEvent(input);
                break;
            case ResizeRequest:
                input.kind = InputEvent::kResize;
                // Any client of the display may ask; a window larger than
                // the screen shows nothing more and its image could be
                // gigabytes.
                input.width = std::min(event.xresizerequest.width, static_cast<int>(rootWidth_));
                input.height = std::min(event.xresizerequest.height, static_cast<int>(rootHeight_));
                PushInputEvent(input);
                // The reader may close and re-open the display: what is
                // still pending on this connection is left to it.
                return;
            case ClientMessage:
                if (event.xclient.format == 32 &&
                    static_cast<Atom>(event.xclient.data.l[0]) == deleteWindowAtom_) {
                    input.kind = InputEvent::kClose;
                    PushInputEvent(input);
                    // Nothing after the close request is taken.
                    return;
                }
                break;
            case FocusOut:
                // The keys go to another window (or to one inside this
                // one, which this window has not): what is down now is
                // released there, unseen here.  Each such key is released
                // here at once, so that its next press is no repeat and a
                // held Tab's war ends.
                if (event.xfocus.detail != NotifyInferior) ReleaseHeldKeys();
                break;
            case KeyRelease:
                QueueKey(event.xkey, false);
                break;
            case KeyPress:
                QueueKey(event.xkey, true);
                break;
            default:
                break;
        }
    }
}
