// The open windows of each capped kind, and the closing of the oldest.
#include "gumps/WindowCaps.h"

#include <algorithm>
#include <array>

#include "TWReport.h"
#include "gumps/Gump.h"
#include "gumps/GumpHandle.h"
#include "gumps/MouseManager.h"

namespace {

constexpr int kWindowKindCount = static_cast<int>(WindowKind::Count);

// The open windows of each kind, oldest first.
std::array<std::vector<CGump*>, kWindowKindCount> g_openWindows;

int KindIndex(WindowKind kind) {
    const int index = static_cast<int>(kind);
    return index > 0 && index < kWindowKindCount ? index : 0;
}

// The top-level window a gump is part of.
CGump* WindowOf(CGump* gump) {
    while (gump && gump->parent) gump = gump->parent;
    return gump;
}

// The front-most window counted under the kind, the new one aside.
CGump* FrontOfKind(WindowKind kind, const CGump* opened) {
    for (CGump* g = g_gumpList; g; g = g->next)
        if (g != opened && g->countedKind == kind) return g;
    return nullptr;
}

// The window the cap closes for the new one: the oldest that the player is
// not using, another's before the player's own, and one of the player's own
// only for a new window of the player's own; null when every other window
// is spared.
CGump* ClosingFor(CGump* opened, const std::vector<CGump*>& open) {
    const CGump* front = FrontOfKind(opened->countedKind, opened);
    // A window that takes the keyboard as it opens (a text query, even the
    // new one, whose constructor takes it before it is linked) holds it
    // without the player having typed a key there.
    const CGump* keyboard = WindowOf(g_focusGump);
    const CGump* held = WindowOf(MouseManager::GetCapture());
    CGump* ownOldest = nullptr;
    for (CGump* g : open) {
        if (g == opened || g == front || g == keyboard || g == held) continue;
        if (window_caps::WasTypedInto(g)) continue;
        if (!g->IsPlayersOwn()) return g;
        if (!ownOldest) ownOldest = g;
    }
    return ownOldest && opened->IsPlayersOwn() ? ownOldest : nullptr;
}

}  // namespace

namespace window_caps {

int Limit(WindowKind kind) {
    return kWindowCaps[KindIndex(kind)].limit;
}

const std::vector<CGump*>& Open(WindowKind kind) {
    return g_openWindows[static_cast<size_t>(KindIndex(kind))];
}

void Linked(CGump* gump) {
    if (!gump || gump->countedKind != WindowKind::Uncapped) return;
    const int index = KindIndex(gump->CapKind());
    if (index == 0) return;
    std::vector<CGump*>& open = g_openWindows[static_cast<size_t>(index)];
    gump->countedKind = static_cast<WindowKind>(index);
    open.push_back(gump);
    const WindowCap& cap = kWindowCaps[index];
    // Closing a window may close others (its children, a shop's bill), and
    // in a hostile world even the new one: it is held, and each round must
    // shorten the list.
    GumpHandle opened(gump);
    while (opened && static_cast<int>(open.size()) > cap.limit) {
        CGump* closing = ClosingFor(gump, open);
        if (!closing) break;
        {
            // A flood logs a line per tenfold, not a line per window.
            TWReport::RepeatScope repeats(&kWindowCaps, static_cast<unsigned>(index));
            TWReport::notice("CGumpManager: more than %d %s open; the oldest closes.\n", cap.limit,
                             cap.name);
        }
        const size_t before = open.size();
        // The answer goes before the window: the server hears of the close
        // as it would of the player's.
        GumpHandle answered(closing);
        closing->AnswerClose();
        delete answered.get();
        if (open.size() >= before) break;
    }
}

void TypedInto(CGump* gump) {
    if (CGump* window = WindowOf(gump)) window->typedInto = TRUE;
}

bool WasTypedInto(const CGump* window) {
    return window && window->typedInto;
}

void Closing(CGump* gump) {
    if (!gump || gump->countedKind == WindowKind::Uncapped) return;
    std::vector<CGump*>& open = g_openWindows[static_cast<size_t>(KindIndex(gump->countedKind))];
    open.erase(std::remove(open.begin(), open.end(), gump), open.end());
    gump->countedKind = WindowKind::Uncapped;
}

void reset() {
    for (std::vector<CGump*>& open : g_openWindows) open.clear();
}

}  // namespace window_caps
